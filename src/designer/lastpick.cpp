/*
 * Looks the project up in lastpick by trimmed name and overwrites sformname only on a hit, so
 * opening a designer never adds a row.
 */
#include "designer/lastpick.h"

namespace calendra::designer {

void recordLastPick(db::DataSession& session, const QString& calname, const QString& form) {
    db::Cursor& lp = session.use(QStringLiteral("lastpick"));
    lp.setOrder(QStringLiteral("scalname"));
    const QString name = calname.trimmed();
    if (lp.locate([name](const db::Record& r) {
            return r.value(QStringLiteral("scalname")).toString().trimmed() == name;
        }))
        lp.replace(QStringLiteral("sformname"), form);
}

} // namespace calendra::designer

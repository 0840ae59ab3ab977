#include "printing/sponsorswitch.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include <QRegularExpression>

namespace calendra::printing {

bool sponsorSwitchedOff(db::Database& database) {
    db::Cursor days(database, QStringLiteral("days"), QStringLiteral("sponsorswitch"));
    days.goTop();
    return !days.eof() && days.value(QStringLiteral("cooption1")).toDouble() != 0;
}

report::Layout withoutSponsor(report::Layout layout) {
    layout.rows.removeIf([](const report::LayoutObject& o) {
        const QString& e = o.objtype == report::Picture ? o.picexpr : o.expr;
        return (o.objtype == report::Field || o.objtype == report::Picture) &&
               e.trimmed().startsWith(QLatin1String("CWALLIMAGES.WL_CO"), Qt::CaseInsensitive);
    });
    // A print condition that asks whether the page has a sponsor sees none, so what prints in
    // the sponsor's place without one (a photo grown into its band) prints here too.
    static const QRegularExpression line(QStringLiteral("\\bcwallimages\\.wl_co\\w*"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (report::LayoutObject& o : layout.rows)
        if (o.printwhen.contains(line))
            o.printwhen.replace(line, QStringLiteral("\"\""));
    return layout;
}

} // namespace calendra::printing

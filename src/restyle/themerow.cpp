/*
 * Finds the theme row to restyle from: the current csettings row if that cursor exists and is not
 * at its end, else the default theme's row found by name, else nothing.
 */
#include "restyle/themerow.h"
#include "platform/db/datasession.h"

namespace calendra::restyle {

std::optional<db::Record> themeRow(db::DataSession& session) {
    if (db::Cursor* c = session.cursor(QStringLiteral("csettings")); c && !c->eof())
        return c->record();

    // A private cursor, so the host's csettings position and selection stay as they are.
    db::Cursor* before = session.selected();
    const QString beforeAlias = before ? before->alias() : QString();
    const QString alias = QStringLiteral("restyle_defaulttheme");
    std::optional<db::Record> row;
    {
        db::Cursor& c = session.use(QStringLiteral("csettings"), alias);
        const QString name = QString::fromLatin1(defaultTheme);
        if (c.locate([&](const db::Record& r) { return r.text(QStringLiteral("themename")) == name; }))
            row = c.record();
    }
    // The record is already held in row, so the private cursor can be closed before the earlier
    // selection is restored.
    session.close(alias);
    if (!beforeAlias.isEmpty())
        session.select(beforeAlias);
    return row;
}

} // namespace calendra::restyle

/*
 * Limits the project tables of a host's session to the rows of one calendar, by setting a filter
 * on each table's cursor.
 */
#include "calendar/projectfilters.h"
#include "kinds/registry.h"
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"

namespace calendra::calendar {

void setthefilters(Host& host) {
    const QString name = host.props().get(QStringLiteral("calname")).toString().trimmed();
    QVector<std::pair<QString, QString>> tables{{"cdata", "calname"}, {"cdates", "dt_calname"}};
    // Kinds marked heldOpen bring their own table and name field, so the list follows the
    // registry.
    for (const kinds::Kind* k : kinds::all())
        if (k->heldOpen)
            tables.append({k->tableName(), k->nameField()});
    tables.append({{"phonenumbers", "calname"}, {"thumbnail", "tt_calname"}});
    for (const auto& [table, field] : tables) {
        db::Cursor& cursor = host.session().at(table);
        // name and field are captured by copy because the filter outlives this loop. A later
        // change of calname takes effect when this function runs again.
        cursor.setFilter([name, field](const db::Record& row) { return row.text(field) == name; });
    }
}

} // namespace calendra::calendar

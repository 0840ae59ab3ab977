#include "calendar/projectfilters.h"
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"

namespace calendra::calendar {

void setthefilters(Host& host) {
    const QString name = host.props().get(QStringLiteral("calname")).toString().trimmed();
    const struct {
        const char* table;
        const char* field;
    } tables[] = {{"cdata", "calname"},
                  {"cdates", "dt_calname"},
                  {"cmonthlyimages", "it_calname"},
                  {"cannualimages", "it_calname"},
                  {"phonenumbers", "calname"},
                  {"thumbnail", "tt_calname"}};
    for (const auto& t : tables) {
        db::Cursor& cursor = host.session().at(QString::fromLatin1(t.table));
        const QString field = QString::fromLatin1(t.field);
        cursor.setFilter([name, field](const db::Record& row) { return row.text(field) == name; });
    }
}

} // namespace calendra::calendar

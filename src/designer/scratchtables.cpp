#include "designer/scratchtables.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

namespace calendra::designer {

void ensureScratchTables(db::Database& db) {
    using db::Field;
    auto& schema = db::Schema::global();
    for (const char* name : {"ucaldata", "tcaldata"}) {
        const QString n = QString::fromLatin1(name);
        if (!schema.find(n))
            schema.declare(
                {n,
                 {Field::logical(QStringLiteral("c_checked")), Field::text(QStringLiteral("calname"), 30)},
                 {}});
    }
    if (!schema.find(QStringLiteral("tdateset")))
        schema.declare(
            {QStringLiteral("tdateset"),
             {Field::text(QStringLiteral("ds_id"), 40), Field::text(QStringLiteral("ds_desc"), 40),
              Field::date(QStringLiteral("ds_date")), Field::number(QStringLiteral("ds_year"), 4),
              Field::date(QStringLiteral("ds_expire")), Field::logical(QStringLiteral("ds_checked"))},
             {}});
    for (const char* name : {"ucaldata", "tcaldata", "tdateset"})
        db.ensure(QString::fromLatin1(name));
}

} // namespace calendra::designer

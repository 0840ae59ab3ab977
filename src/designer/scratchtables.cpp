/*
 * Keeps the columns of three work tables in a single list and carries that list into the schema
 * and the database. One path drops and rebuilds the tables empty; the other can run at a later
 * time, filling in a declaration or table that is not there yet.
 */
#include "designer/scratchtables.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

namespace calendra::designer {

using db::Field;

QVector<db::TableDef> scratchTableDefs() {
    const QVector<Field> checkList{Field::logical(QStringLiteral("c_checked")),
                                   Field::text(QStringLiteral("calname"), 30)};
    return {
        {QStringLiteral("tcaldata"), checkList, {}, QStringLiteral("calname")},
        {QStringLiteral("ucaldata"), checkList, {}, QStringLiteral("calname")},
        {QStringLiteral("tdateset"),
         {Field::text(QStringLiteral("ds_id"), 40), Field::text(QStringLiteral("ds_desc"), 40),
          Field::date(QStringLiteral("ds_date")), Field::number(QStringLiteral("ds_year"), 4, 0),
          Field::date(QStringLiteral("ds_expire")), Field::logical(QStringLiteral("ds_checked"))},
         {}},
    };
}

void registerScratchTables() {
    for (const auto& def : scratchTableDefs())
        db::Schema::global().declare(def);
}

void recreateScratchTables(db::Database& database) {
    database.transaction([&] { // one commit (and sync) at every start, not one a table
        // These names repeat those of scratchTableDefs(), so a table added there must be added
        // here too, or create() would meet last run's copy.
        for (const char* name : {"tcaldata", "tdateset", "ucaldata"})
            database.drop(QString::fromLatin1(name));
        for (const auto& def : scratchTableDefs())
            database.create(def);
    });
}

void ensureScratchTables(db::Database& db) {
    auto& schema = db::Schema::global();
    for (const auto& def : scratchTableDefs()) {
        // ensure() is given just a name, so the definition has to be in the schema before it.
        if (!schema.find(def.name))
            schema.declare(def);
        db.ensure(def.name);
    }
}

} // namespace calendra::designer

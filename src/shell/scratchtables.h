#pragma once
#include "platform/db/field.h"
#include <QVector>

namespace calendra::db {
class Database;
}

namespace calendra::shell {

// The three scratch tables: deleted and created anew, empty, at every start.
//   tcaldata, ucaldata: the "My Dates" check lists (c_checked, calname)
//   tdateset:           the date-set check list
QVector<db::TableDef> scratchTableDefs(); // tcaldata, ucaldata, tdateset
void registerScratchTables();             // declares them in db::Schema::global()

// Drops tcaldata, tdateset and ucaldata (a missing one is skipped), then creates tcaldata,
// ucaldata and tdateset, empty.
void recreateScratchTables(db::Database& database);

} // namespace calendra::shell

#pragma once
#include "platform/db/field.h"
#include <QVector>

namespace calendra::db {
class Database;
}

namespace calendra::designer {

// The scratch print-choice lists the designers fill, declared here once:
//   tcaldata, ucaldata: the "My Dates" check lists (c_checked, calname)
//   tdateset:           the date-set check list
QVector<db::TableDef> scratchTableDefs(); // tcaldata, ucaldata, tdateset
void registerScratchTables();             // declares them in db::Schema::global()

// Start-up: drops tcaldata, tdateset and ucaldata (a missing one is skipped), then creates
// tcaldata, ucaldata and tdateset, empty.
void recreateScratchTables(db::Database& database);

// Declares them when start-up has not, and creates those missing.
void ensureScratchTables(db::Database& db);

} // namespace calendra::designer

#pragma once

namespace calendra::db {
class Database;
}

namespace calendra::designer {

// The scratch print-choice lists the designers fill: `ucaldata` and `tcaldata` (c_checked,
// calname) and `tdateset`. Declared here when start-up has not declared them, and created
// when missing.
void ensureScratchTables(db::Database& db);

} // namespace calendra::designer

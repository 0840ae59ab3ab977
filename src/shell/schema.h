#pragma once

namespace calendra::shell {

// Declares the project tables, the shipped tables (names, settings, holidays, date sets) and
// the import table in db::Schema::global(). Safe to call more than once.
void registerTables();

} // namespace calendra::shell

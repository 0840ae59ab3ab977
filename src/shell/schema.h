#pragma once

namespace calendra::shell {

// Declares the project tables, the shipped tables (names, settings, holidays, date sets) and
// the import table in db::Schema::global(). Safe to call more than once. Throws std::logic_error
// when the registered kinds fail kinds::check().
void registerTables();

} // namespace calendra::shell

#pragma once
#include <QString>

namespace calendra::db {
class Database;
}

namespace calendra::shell {

// Makes the installation root ready: the sources, data and pdf folders; the shipped files laid
// down where missing; the database opened; every declared table that is missing created and,
// when the shipped copy holds its rows, filled. Nothing the user has is overwritten.
// Throws calendra::Error with a message for the user when the root cannot be used.
void prepareInstallRoot();

// Copies every file under `from` (sub-folders included) that is missing under `to`; an existing
// file, whatever its content, is left alone. Returns the number of files copied.
int layDownMissing(const QString& from, const QString& to);

// Creates each table declared in the schema that the database lacks, loading
// `shippedData`/<table>.json into it when that file exists.
void createMissingTables(db::Database& database, const QString& shippedData);

} // namespace calendra::shell

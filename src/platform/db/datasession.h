#pragma once
#include "platform/db/cursor.h"
#include <QStringList>
#include <memory>
#include <vector>

namespace calendra::db {

class Database;

// What a screen has open: cursors by alias (case-insensitive) and the selected one.
// Closing the session closes its cursors.
class DataSession {
  public:
    explicit DataSession(Database& db);
    DataSession(); // on Database::instance()
    ~DataSession();
    DataSession(const DataSession&) = delete;
    DataSession& operator=(const DataSession&) = delete;

    Database& database();

    // Opens `table` under `alias` (default: the table name), reading its rows as `read` says, and
    // selects it; when the alias is already open it is selected and returned as it stands.
    Cursor& use(const QString& table, const QString& alias = {}, Cursor::Read read = Cursor::Read::Now);
    Cursor* cursor(const QString& alias) const; // nullptr when not open
    Cursor& at(const QString& alias) const;     // throws when not open
    void select(const QString& alias);
    Cursor* selected() const;
    void close(const QString& alias);
    void closeAll();
    QStringList aliases() const;

    // Runs a SELECT with bound parameters (deleted rows are not seen) into a read-only
    // temporary result set under `alias`, replacing one of that name; selected.
    Cursor& query(const QString& sql, const QVariantList& params, const QString& alias);

  private:
    Database& db_;
    std::vector<std::unique_ptr<Cursor>> cursors_;
    Cursor* selected_ = nullptr;
};

} // namespace calendra::db

#pragma once
#include "platform/db/field.h"
#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace calendra::db {

// The one SQLite connection holding every table (data/calendra.db, WAL journal).
// A table's physical columns describe themselves (kind, width, decimals), so a table of an
// older layout reads back with the columns it really has. The layer's own bookkeeping
// (the deleted mark, storage order) is never a column: columns() lists only real columns.
// Deleted rows are hidden from every cursor and every query.
// Failures throw calendra::Error with a message naming the table.
class Database {
public:
    static Database& instance();

    void open(const QString& file);  // creates the file when missing
    void close();
    bool isOpen() const;
    QString fileName() const;
    QSqlDatabase connection() const;

    bool exists(const QString& table) const;
    void create(const TableDef& def);      // empty table; throws when it exists
    void create(const QString& name);      // from Schema::global()
    void ensure(const QString& name);      // create from the schema when missing
    void drop(const QString& table);       // a table that is not there is skipped
    QVector<Field> columns(const QString& table) const; // physical columns, in order
    void addColumn(const QString& table, const Field& field); // at the end; rows get it blank
    void zap(const QString& table);        // remove every row
    void pack(const QString& table);       // remove deleted rows for good
    void reindex(const QString& table);    // rebuild the table's tags
    int physicalRowCount(const QString& table, bool includeDeleted) const;

    // Runs `work` in one transaction: commits when it returns normally, rolls back and
    // rethrows when it throws, so a failed multi-row write leaves the previous rows whole.
    void transaction(const std::function<void()>& work);

    // Shipped contents: a JSON array of objects {column: value} (dates "YYYY-MM-DD" or "",
    // logicals true/false). Appends the rows to the table.
    void loadRows(const QString& table, const QString& jsonFile);

private:
    Database() = default;
    QString connectionName_ = QStringLiteral("calendra");
    QString file_;
};

// Comparisons as the screens make them (non-exact): true when `right`, as given, is a prefix
// of `left`; an empty right side matches anything.
bool textStartsEq(const QString& left, const QString& right);

} // namespace calendra::db

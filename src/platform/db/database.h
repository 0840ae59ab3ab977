#pragma once
#include "platform/core/error.h"
#include "platform/db/field.h"
#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>

class QThread;

namespace calendra::db {

// Internal to the table layer: an open cursor hears of the writes that other cursors and the
// Database make to its table, so every cursor reads what the table holds without a refresh.
class TableListener {
  public:
    virtual ~TableListener() = default;
    virtual void rowAdded(qint64 rid, const QHash<QString, QVariant>& values) = 0;
    virtual void rowChanged(qint64 rid, const QHash<QString, QVariant>& changes) = 0;
    virtual void rowRemoved(qint64 rid) = 0;
    // The contents changed wholesale (zap, pack, new column, load, rollback); `renumbered`
    // maps old record numbers to new ones after a pack.
    virtual void tableReset(const QHash<qint64, qint64>& renumbered) = 0;
};

// The one SQLite connection holding every table (data/calendra.db, WAL journal).
// A table's physical columns describe themselves (kind, width, decimals), so a table of an
// older layout reads back with the columns it really has. The layer's own bookkeeping
// (the deleted mark, storage order) is never a column: columns() lists only real columns.
// Deleted rows are hidden from every cursor and every query.
// Failures throw calendra::Error with a message naming the table.
// In SQL (DataSession::query) a table is its plain name and shows only live rows and real
// columns. Stored forms: fixed-width text without trailing blanks, compared ignoring them
// (so a padded or bare parameter both match); dates as 'YYYY-MM-DD' text, '' for the empty
// date (bind a QDate); logicals as 0/1 (bind a bool); numbers as numbers.
// Database::open's refusal of a file that is damaged or no database at all; the message names
// the file and says what to do. The file is never overwritten.
class DamagedDatabase : public Error {
  public:
    using Error::Error;
};

class Database {
  public:
    static Database& instance();
    // Another connection, named `connectionName`, for work on a thread of its own (only that
    // thread uses it, from open to close); the program's tables live in instance().
    explicit Database(const QString& connectionName)
        : connectionName_(connectionName), ownName_(connectionName) {}
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void open(const QString& file); // creates the file when missing
    void close();
    bool isOpen() const;

    // A connection opened on one thread and used on another from then on: the thread that opened
    // it calls handOver(target) as its last use of it (no transaction open, no RelaxedCommits
    // alive), and then another Database, closed, takes it on `target` with adopt(from), opened on
    // the same file; `from` is left closed and holds nothing. The connection keeps its name until
    // closed.
    void handOver(QThread* target);
    void adopt(Database& from);
    QString fileName() const;
    QSqlDatabase connection() const;

    bool exists(const QString& table) const;
    void create(const TableDef& def);                             // empty table; throws when it exists
    void create(const QVector<TableDef>& defs);                   // the same for each, in one go
    void create(const QString& name);                             // from Schema::global()
    void ensure(const QString& name);                             // create from the schema when missing
    void drop(const QString& table);                              // a table that is not there is skipped
    QVector<Field> columns(const QString& table) const;           // physical columns, in order
    QVector<Tag> tags(const QString& table) const;                // the table's index tags
    void addColumn(const QString& table, const Field& field);     // at the end; rows get it blank
    void zap(const QString& table);                               // remove every row
    void pack(const QString& table);                              // remove deleted rows for good
    void reindex(const QString& table);                           // rebuild the table's tags
    void reindex(const QString& table, const QVector<Tag>& tags); // drop every tag, build exactly these
    int physicalRowCount(const QString& table, bool includeDeleted) const;

    // Runs `work` in one transaction: commits when it returns normally, rolls back and
    // rethrows when it throws, so a failed multi-row write leaves the previous rows whole.
    void transaction(const std::function<void()>& work);

    // While a RelaxedCommits lives, commits do not wait for the disk (SQLite synchronous=NORMAL
    // in WAL mode): a crash of the program loses nothing, and the file stays consistent even
    // across a power loss, which can only undo those commits back to the last one that waited.
    // Meant for writes that lose nothing if undone (lists rebuilt at every opening, values
    // written back as they were read). Begun inside a transaction it leaves that one durable.
    class RelaxedCommits {
      public:
        explicit RelaxedCommits(Database& db);
        ~RelaxedCommits();
        RelaxedCommits(const RelaxedCommits&) = delete;
        RelaxedCommits& operator=(const RelaxedCommits&) = delete;

      private:
        Database& db_;
    };

    // Shipped contents: a JSON array of objects {column: value} (dates "YYYY-MM-DD" or "",
    // logicals true/false). Appends the rows to the table.
    void loadRows(const QString& table, const QString& jsonFile);
    // The same in two steps: the rows read from the file for the columns `fields` (as columns()
    // gives them), in their stored form, on any thread, as they read only the file; then appended
    // to the table, which has those columns.
    struct ShippedRows {
        QVector<Field> fields;
        QVector<QVariantList> values;
    };
    static ShippedRows readShippedRows(const QString& table, const QVector<Field>& fields,
                                       const QString& jsonFile);
    void loadRows(const QString& table, const ShippedRows& rows);

    // Internal to the table layer (cursors). Values are in the form Cursor::value gives them,
    // for every column of `fields`; each write reaches every listener of the table.
    void watch(const QString& table, TableListener* l);
    void unwatch(const QString& table, TableListener* l);
    // The visible rows in storage order; with `where`, only those the SQL condition (on the
    // stored values, its ? marks bound to `params`) keeps.
    void readRows(const QString& table, const QVector<Field>& fields,
                  const std::function<void(qint64, QHash<QString, QVariant>&&)>& row,
                  const QString& where = {}, const QVariantList& params = {}) const;
    qint64 insertRow(const QString& table, const QVector<Field>& fields,
                     const QHash<QString, QVariant>& values);
    void updateRow(const QString& table, qint64 rid, const QVector<Field>& fields,
                   const QHash<QString, QVariant>& changes);
    void deleteRow(const QString& table, qint64 rid);

  private:
    Database() = default;
    void exec(const QString& sql, const QString& table, const QVariantList& params = {}) const;
    void rebuildView(const QString& table);
    QStringList createStatements(const TableDef& def) const;
    void createTag(const QString& table, const Tag& tag);
    void requireTable(const QString& table) const;
    void resetListeners(const QString& table, const QHash<qint64, qint64>& renumbered = {});
    void resetAllListeners();
    void notify(const QString& table, const std::function<void(TableListener*)>& call);

    QString connectionName_ = QStringLiteral("calendra");
    QString ownName_ = connectionName_; // the name it opens under, after an adopted one is closed
    QString file_;
    QSqlQuery& statement(const QString& sql, const QString& table);
    void forgetStatements();

    // What the file's schema says of each table (whether it is there, its columns, its tags),
    // kept while the schema stays as it was: every cursor opening and re-read asks for it.
    struct SchemaCache {
        qint64 version = -1;      // the file's schema version the entries were read at
        bool objectsRead = false; // tables and views below read
        QSet<QString> tables;     // by physical name
        QSet<QString> views;
        QHash<QString, QVector<Field>> columns;
        QHash<QString, QVector<Tag>> tags;
    };
    // The cache, emptied first when the schema changed since it was filled.
    SchemaCache& schemaCache() const;
    const SchemaCache& schemaObjects() const; // the cache with its tables and views read
    mutable SchemaCache schema_;
    mutable QSqlQuery schemaVersion_;

    void relaxCommits(bool on);
    void restoreSync();
    int relaxed_ = 0;   // RelaxedCommits alive
    QString syncLevel_; // the connection's own synchronous level while relaxed; empty: not relaxed

    QMultiHash<QString, TableListener*> listeners_;
    QHash<QString, QSqlQuery> statements_; // prepared row writes, by SQL text
    QHash<QString, QString> insertSql_;
    int savepoints_ = 0;
};

// Comparisons as the screens make them (non-exact): true when `right`, as given, is a prefix
// of `left`; an empty right side matches anything.
bool textStartsEq(const QString& left, const QString& right);

} // namespace calendra::db

/*
 * Runs the SQLite store behind the cursors: opens and checks the file, builds and alters tables,
 * and writes rows. A table name stands for a physical table with a record number and a deleted
 * mark, a view of its undeleted rows, and an index per tag. Row writes go to SQLite first and then
 * to the listeners watching the table, which patch or drop their caches. Changes of several steps
 * run inside transaction(), which nests through savepoints. Prepared statements are kept by their
 * text, and the cached schema is checked against SQLite's schema version when it is used.
 */
#include "platform/db/database.h"
#include "platform/core/error.h"
#include "platform/db/schema.h"
#include "platform/db/values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <sqlite3.h>

namespace calendra::db {

using namespace detail;

namespace {

// What an SQLite result code means for the user; empty for codes with nothing useful to add.
QString meaningOf(const QSqlError& e) {
    bool ok = false;
    // An extended code carries its primary code in the low byte: 2067 & 0xff is 19, a constraint.
    const int code = e.nativeErrorCode().toInt(&ok) & 0xff; // the primary code of an extended one
    // An error without a numeric code gets no explanation.
    if (!ok)
        return {};
    switch (code) {
    case 13: // SQLITE_FULL
        return QStringLiteral("the disk is full; make room on it and try again");
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return QStringLiteral("the database file is damaged");
    case 8:  // SQLITE_READONLY
    case 23: // SQLITE_AUTH
        return QStringLiteral("the database file cannot be written to; check that it and its folder are "
                              "writable");
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return QStringLiteral("the database is in use by another program; close it and try again");
    case 10: // SQLITE_IOERR
        return QStringLiteral("the disk could not be read or written");
    case 14: // SQLITE_CANTOPEN
        return QStringLiteral("the database file cannot be opened");
    case 19: // SQLITE_CONSTRAINT
        return QStringLiteral("the row breaks a rule of the table");
    default:
        return {};
    }
}

// "YYYY-MM-DD" in ASCII digits: a valid date of that form is stored as it is written.
bool isIsoDate(const QString& s) {
    // Checks the form only: "2005-02-30" passes here and is caught by isoDate().
    if (s.size() != 10)
        return false;
    for (qsizetype i = 0; i < 10; ++i) {
        const char16_t c = s.at(i).unicode();
        // Positions 4 and 7 must hold a hyphen, the other eight a digit.
        if (i == 4 || i == 7 ? c != u'-' : (c < u'0' || c > u'9'))
            return false;
    }
    return true;
}

// The date an isIsoDate() text names; invalid for one that does not exist (2005-02-30).
QDate isoDate(const QString& s) {
    // Reads digits without checking them, so isIsoDate() must have accepted the text. "2005"
    // builds up as 2, 20, 200, 2005.
    auto number = [&](qsizetype from, qsizetype n) {
        int v = 0;
        for (qsizetype i = from; i < from + n; ++i)
            v = v * 10 + (s.at(i).unicode() - u'0');
        return v;
    };
    return QDate(number(0, 4), number(5, 2), number(8, 2));
}

// Decides in open() between a damaged file and one that merely cannot be opened. A code that is no
// number reads as 0 and counts as not damaged.
bool damaged(const QSqlError& e) {
    const int code = e.nativeErrorCode().toInt() & 0xff;
    return code == 11 || code == 26;
}

// "Table t: what failed: what it means. (SQLite: its own text)".
[[noreturn]] void fail(const QString& table, const QString& what, const QSqlError& e) {
    QString msg = table.isEmpty() ? what : QStringLiteral("Table %1: %2").arg(table, what);
    const QString meaning = meaningOf(e);
    if (!meaning.isEmpty())
        msg += QStringLiteral(": ") + meaning;
    msg += QLatin1Char('.');
    const QString detail = e.text().trimmed();
    if (!detail.isEmpty())
        msg += QStringLiteral(" (SQLite: %1)").arg(detail);
    throw Error(msg);
}

QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QString& table,
              const QVariantList& params = {}) {
    // For statements used once. The query comes back executed and standing before its first row,
    // so the caller starts with next().
    QSqlQuery q(db);
    // Rows are read once from front to back, which spares the driver from keeping those already
    // passed.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(table, QStringLiteral("cannot prepare the statement"), q.lastError());
    for (const QVariant& p : params)
        q.addBindValue(p);
    if (!q.exec())
        fail(table, QStringLiteral("the statement failed"), q.lastError());
    return q;
}

QString tableIdent(const QString& table) {
    // Called for its check of the name; its result is not needed here.
    ident(table, QStringLiteral("table"));
    return quoted(physical(table));
}

QString columnList(const QVector<Field>& fields) {
    QStringList cols;
    for (const Field& f : fields)
        cols << ident(f.name, QStringLiteral("column"));
    return cols.join(QLatin1Char(','));
}

QString columnDef(const Field& f, const QString& table) {
    const QString name = ident(f.name, QStringLiteral("column"));
    // Decimals must be fewer than the width: width 5 with 2 decimals passes, width 2 with 2
    // decimals does not.
    const bool badWidth = (f.type == FieldType::Char && (f.width < 1 || f.width > 65535)) ||
                          (f.type == FieldType::Numeric &&
                           (f.width < 1 || f.width > 20 || f.decimals < 0 || f.decimals >= f.width));
    if (badWidth)
        throw Error(QStringLiteral("Table %1: column %2 has a bad width").arg(table, f.name));
    // Fixed-width text compares without its trailing blanks, so SQL finds a stored value
    // whether it is given bare or padded as a cursor reads it.
    const QString collate = f.type == FieldType::Char ? QStringLiteral(" COLLATE RTRIM") : QString();
    // SQLite accepts a new NOT NULL column on a table that has rows only with a default that is
    // not null, so addColumn() depends on this default.
    return QStringLiteral("%1 %2 NOT NULL DEFAULT %3%4").arg(name, sqlType(f), sqlDefault(f), collate);
}

} // namespace

Database& Database::instance() {
    static Database db;
    return db;
}

Database::~Database() {
    // The shared instance goes at program exit and does not close its connection here; other
    // instances close theirs.
    if (this != &instance() && isOpen())
        close();
}

// Gives the open connection up to another thread, where a second Database takes it with adopt().
// It must run on the thread that owns the driver, as moveToThread() demands.
void Database::handOver(QThread* target) {
    // An open savepoint or a lowered sync level is tracked by counters in this object, which do
    // not travel with the connection.
    if (savepoints_ > 0 || relaxed_ > 0)
        throw Error(QStringLiteral("The database is in use: it cannot be handed over"));
    // Throws when nothing is open, before listeners or statements are touched.
    const QSqlDatabase db = connection();
    resetAllListeners();
    listeners_.clear();
    // Prepared queries belong to the connection, so they are released on this thread before the
    // driver leaves it.
    forgetStatements();
    db.driver()->moveToThread(target);
}

void Database::adopt(Database& from) {
    if (isOpen())
        close();
    // The source is left with an empty name, so closing it later cannot close the connection now
    // held here.
    connectionName_ = std::exchange(from.connectionName_, QString());
    file_ = std::exchange(from.file_, QString());
    // Qt gives no valid connection to a thread that does not own the driver, so this also catches
    // a connection that was never moved to this thread.
    if (!isOpen()) { // none handed over
        // The file name is kept for the message only. With its own connection name back, this
        // object can be opened in the usual way.
        const QString file = std::exchange(file_, QString());
        connectionName_ = ownName_;
        throw Error(QStringLiteral("Cannot open the database %1: its connection was not handed over")
                        .arg(QDir::toNativeSeparators(file)));
    }
}

void Database::open(const QString& file) {
    if (isOpen())
        close();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString error;
    {
        // The handle lives in this inner block because removeDatabase() below expects no handle to
        // the connection to be in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        db.setDatabaseName(file);
        // Milliseconds: a statement that meets another program's lock waits up to five seconds
        // before it fails as busy.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            error = db.lastError().text();
    }
    bool isDamaged = false;
    if (error.isEmpty()) {
        // The first statements read the file: a file that is not a database, or a damaged one, shows here.
        QSqlQuery q(connection());
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
            isDamaged = damaged(q.lastError());
            error = q.lastError().text();
        } else if (!q.next() || q.value(0).toString().toLower() != QLatin1String("wal")) {
            error = QStringLiteral("the WAL journal cannot be used");
        } else {
            q.finish();
            // The argument stops the check at the first problem. A sound file gives the single row
            // "ok"; otherwise the row describes the damage and goes into the message.
            if (!q.exec(QStringLiteral("PRAGMA quick_check(1)"))) {
                isDamaged = damaged(q.lastError());
                error = q.lastError().text();
            } else if (q.next() && q.value(0).toString() != QLatin1String("ok")) {
                isDamaged = true;
                error = q.value(0).toString();
            }
        }
    }
    if (!error.isEmpty()) {
        // A failed opening leaves no connection registered. The false argument keeps Qt from
        // trying to open it once more.
        QSqlDatabase::database(connectionName_, false).close();
        QSqlDatabase::removeDatabase(connectionName_);
        const QString shown = QDir::toNativeSeparators(file);
        // Damage has its own exception type, so that a caller can tell it from a file that is
        // locked or out of reach.
        if (isDamaged)
            throw DamagedDatabase(
                QStringLiteral("The database file %1 is damaged, or is not a Calendra database. "
                               "Calendra never overwrites it.\n\n"
                               "Move the file away (or put back a copy you saved) and start Calendra again: "
                               "without it, Calendra starts with a new, empty database.\n\n(SQLite: %2)")
                    .arg(shown, error));
        throw Error(QStringLiteral("Cannot open the database %1: %2").arg(shown, error));
    }
    file_ = file;
}

void Database::close() {
    // Cursors are marked stale first, then the prepared queries go, and the connection is removed
    // last, when none of them holds it.
    resetAllListeners();
    listeners_.clear();
    forgetStatements();
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase::database(connectionName_, false).close();
        QSqlDatabase::removeDatabase(connectionName_);
    }
    file_.clear();
    savepoints_ = 0;
    syncLevel_.clear(); // a new connection starts at its own level
    // Returns from an adopted connection name to this object's own. A database that gave its
    // connection away has an empty name and keeps it.
    if (!connectionName_.isEmpty())
        connectionName_ = ownName_;
}

bool Database::isOpen() const {
    return QSqlDatabase::contains(connectionName_) && QSqlDatabase::database(connectionName_, false).isOpen();
}

QString Database::fileName() const {
    return file_;
}

QSqlDatabase Database::connection() const {
    if (!isOpen())
        throw Error(QStringLiteral("The database is not open"));
    // The false argument means the connection is handed out as it stands and not opened by Qt.
    return QSqlDatabase::database(connectionName_, false);
}

// Gives a prepared query for the text, made on first use. The reference points into the cache, so
// use it before the next call of statement() or forgetStatements().
QSqlQuery& Database::statement(const QString& sql, const QString& table) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        // Bounds the cache by emptying it as a whole once it has grown past 256 texts.
        if (statements_.size() > 256)
            statements_.clear();
        QSqlQuery q(connection());
        if (!q.prepare(sql))
            fail(table, QStringLiteral("cannot prepare the statement"), q.lastError());
        it = statements_.insert(sql, q);
    }
    return *it;
}

// Needed when the layout changes or the connection goes away. The schema version query is a
// prepared one too, so it is replaced along with the rest.
void Database::forgetStatements() {
    statements_.clear();
    insertSql_.clear();
    schemaVersion_ = QSqlQuery();
    schema_ = {};
}

Database::SchemaCache& Database::schemaCache() const {
    // An empty query text means it has not been prepared on this connection yet.
    if (schemaVersion_.lastQuery().isEmpty()) {
        QSqlQuery q(connection());
        if (!q.prepare(QStringLiteral("PRAGMA schema_version")))
            fail({}, QStringLiteral("cannot read the schema version"), q.lastError());
        schemaVersion_ = std::move(q);
    }
    // Run at each call. SQLite raises the number whenever the schema changes, through another
    // connection too, so the cache notices changes made outside this object.
    if (!schemaVersion_.exec() || !schemaVersion_.next())
        fail({}, QStringLiteral("cannot read the schema version"), schemaVersion_.lastError());
    const qint64 version = schemaVersion_.value(0).toLongLong();
    // Ends the read, so that this query does not stay active between calls.
    schemaVersion_.finish();
    if (version != schema_.version) {
        // Names, columns and tags are dropped together, as one number vouches for them all.
        schema_ = {};
        schema_.version = version;
    }
    return schema_;
}

void Database::exec(const QString& sql, const QString& table, const QVariantList& params) const {
    run(connection(), sql, table, params);
}

bool Database::exists(const QString& table) const {
    // A name that could not be a table answers false instead of throwing.
    if (!isIdent(table))
        return false;
    return schemaObjects().tables.contains(physical(table));
}

const Database::SchemaCache& Database::schemaObjects() const {
    SchemaCache& cache = schemaCache();
    if (!cache.objectsRead) { // every name at once: start-up asks after some thirty tables in a row
        QSqlQuery q =
            run(connection(),
                QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'view')"), {});
        while (q.next())
            (q.value(0).toString() == QLatin1String("view") ? cache.views : cache.tables)
                .insert(q.value(1).toString());
        cache.objectsRead = true;
    }
    return cache;
}

void Database::requireTable(const QString& table) const {
    if (!exists(table))
        throw Error(QStringLiteral("Table %1 does not exist").arg(table));
}

// Checks a declaration and returns the SQL for its table, view and indexes without running it, so
// create() can collect several tables before the first one is made.
QStringList Database::createStatements(const TableDef& def) const {
    const QString t = def.name.toLower();
    const QString phys = tableIdent(t);
    if (def.fields.isEmpty())
        throw Error(QStringLiteral("Table %1 has no columns").arg(t));
    QSet<QString> seen;
    // An INTEGER PRIMARY KEY is SQLite's own row number, so the record number needs no separate
    // index.
    QStringList cols{QStringLiteral("%1 INTEGER PRIMARY KEY").arg(quoted(kRowId)),
                     QStringLiteral("%1 INTEGER NOT NULL DEFAULT 0").arg(quoted(kDeleted))};
    for (const Field& f : def.fields) {
        cols << columnDef(f, t);
        if (seen.contains(f.name.toLower()))
            throw Error(QStringLiteral("Table %1: column %2 is declared twice").arg(t, f.name));
        seen.insert(f.name.toLower());
    }
    for (const Tag& tag : def.tags) {
        ident(tag.name, QStringLiteral("tag"));
        // The index statements below would fail on a column that does not exist; checking here
        // gives an error that names the tag.
        if (!seen.contains(tag.column.toLower()))
            throw Error(QStringLiteral("Table %1: tag %2 is on no column of the table").arg(t, tag.name));
    }
    if (exists(t))
        throw Error(QStringLiteral("Table %1 already exists").arg(t));
    // The view lists the declared columns, as columns() reads them back from the new table.
    QStringList out{QStringLiteral("CREATE TABLE %1 (%2)").arg(phys, cols.join(QLatin1Char(',')))};
    if (schemaObjects().views.contains(t)) // one left of a table dropped outside the layer
        out << QStringLiteral("DROP VIEW %1").arg(quoted(t));
    out << QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %3 WHERE %4 = 0")
               .arg(quoted(t), columnList(def.fields), phys, quoted(kDeleted));
    // The record number follows the tag column, which matches the cursors' tag order: equal values
    // stand in record order.
    for (const Tag& tag : def.tags)
        out << QStringLiteral("CREATE INDEX %1 ON %2 (%3, %4)")
                   .arg(quoted(tagIndex(t, tag.name)), phys, ident(tag.column, QStringLiteral("column")),
                        quoted(kRowId));
    return out;
}

void Database::create(const TableDef& def) {
    create(QVector<TableDef>{def});
}

void Database::create(const QVector<TableDef>& defs) {
    QStringList script;
    QStringList names;
    for (const TableDef& def : defs) {
        const QString t = def.name.toLower();
        // createStatements() looks in the database and cannot see a table declared earlier in the
        // same batch.
        if (names.contains(t))
            throw Error(QStringLiteral("Table %1 already exists").arg(t));
        script << createStatements(def);
        names << t;
    }
    if (script.isEmpty())
        return;
    const QString table = names.join(QStringLiteral(", "));
    // One script straight through SQLite, not a prepared statement apiece.
    transaction([&] {
        const QVariant handle = connection().driver()->handle();
        // The handle comes as an untyped QVariant. Its type name is tested before the cast,
        // because another driver would put something else in it.
        sqlite3* con = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                           ? *static_cast<sqlite3* const*>(handle.constData())
                           : nullptr;
        if (!con)
            throw Error(QStringLiteral("Table %1: the database is no SQLite database").arg(table));
        char* message = nullptr;
        // The statements are joined by semicolons and run in one call that stops at the first
        // failure; the transaction then takes back the tables already made.
        if (sqlite3_exec(con, script.join(QStringLiteral(";\n")).toUtf8().constData(), nullptr, nullptr,
                         &message) != SQLITE_OK) {
            // The code goes in as the native error code, which is where meaningOf() looks for it.
            const QSqlError e({}, QString::fromUtf8(message ? message : sqlite3_errmsg(con)),
                              QSqlError::StatementError, QString::number(sqlite3_extended_errcode(con)));
            // Freed before fail(), which throws. The error object already has its own copy of the
            // text.
            sqlite3_free(message);
            fail(table, QStringLiteral("the statement failed"), e);
        }
    });
    forgetStatements();
}

void Database::create(const QString& name) {
    const TableDef* def = Schema::global().find(name);
    if (!def)
        throw Error(QStringLiteral("Table %1 is not declared").arg(name));
    create(*def);
}

void Database::ensure(const QString& name) {
    // An existing table is left alone; its layout is not compared with the declaration.
    if (!exists(name))
        create(name);
}

void Database::drop(const QString& table) {
    const QString t = table.toLower();
    const QString phys = tableIdent(t);
    // Cached inserts and updates name this table, so they are let go before it is dropped.
    forgetStatements();
    transaction([&] {
        // View and table go in one transaction, so a failure leaves both. A missing one is no
        // error.
        exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(quoted(t)), t);
        exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(phys), t);
    });
    // Cursors on the table become stale, and their next use reports the missing table.
    resetListeners(t);
}

// A view keeps the column list it was created with, so it has to be made again after the table
// gains a column. The table name must come in lower case.
void Database::rebuildView(const QString& table) {
    // Comes first, so that columns() reads the new layout and later inserts build their text with
    // the new column.
    forgetStatements();
    const QVector<Field> cols = columns(table);
    exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(quoted(table)), table);
    exec(QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %3 WHERE %4 = 0")
             .arg(quoted(table), columnList(cols), quoted(physical(table)), quoted(kDeleted)),
         table);
}

void Database::createTag(const QString& table, const Tag& tag) {
    ident(tag.name, QStringLiteral("tag"));
    exec(QStringLiteral("CREATE INDEX %1 ON %2 (%3, %4)")
             .arg(quoted(tagIndex(table, tag.name)), quoted(physical(table)),
                  ident(tag.column, QStringLiteral("column")), quoted(kRowId)),
         table);
}

QVector<Field> Database::columns(const QString& table) const {
    const QString t = table.toLower();
    requireTable(t);
    // Taken after requireTable(), which may itself have emptied a cache of an older schema
    // version.
    SchemaCache& cache = schemaCache();
    if (auto it = cache.columns.constFind(t); it != cache.columns.cend())
        return *it;
    QSqlQuery q =
        run(connection(), QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), t,
            {physical(t)});
    QVector<Field> out;
    while (q.next()) {
        const QString name = q.value(0).toString();
        // Names with a leading underscore do not reach the cursors or the view.
        if (name.startsWith(QLatin1Char('_')))
            continue; // bookkeeping
        out << fieldFromSqlType(name, q.value(1).toString());
    }
    cache.columns.insert(t, out);
    return out;
}

QVector<Tag> Database::tags(const QString& table) const {
    const QString t = table.toLower();
    requireTable(t);
    SchemaCache& cache = schemaCache();
    if (auto it = cache.tags.constFind(t); it != cache.tags.cend())
        return *it;
    // With an empty tag name tagIndex() gives the part that the table's tag indexes share. What
    // follows it in an index name is the tag.
    const QString prefix = tagIndex(t, QString());
    // Sequence number 0 is the first column of an index, the tag's own; the record number behind
    // it is left out.
    QSqlQuery q = run(
        connection(),
        QStringLiteral("SELECT il.name, ii.name FROM pragma_index_list(?) il, pragma_index_info(il.name) ii "
                       "WHERE ii.seqno = 0 ORDER BY il.name"),
        t, {physical(t)});
    QVector<Tag> out;
    while (q.next()) {
        const QString index = q.value(0).toString();
        if (index.startsWith(prefix))
            out << Tag{index.mid(prefix.size()), q.value(1).toString().toLower()};
    }
    cache.tags.insert(t, out);
    return out;
}

void Database::addColumn(const QString& table, const Field& field) {
    const QString t = table.toLower();
    const QString phys = tableIdent(t);
    // Built before the transaction, so a bad name or width throws while the table is still
    // untouched.
    const QString def = columnDef(field, t);
    for (const Field& f : columns(t))
        if (f.name == field.name.toLower())
            throw Error(QStringLiteral("Table %1 already has a column %2").arg(t, f.name));
    // Table and view change together; otherwise a failure between the two would leave a view
    // without the new column.
    transaction([&] {
        exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(phys, def), t);
        rebuildView(t);
    });
    // Cursors are reset after the change is complete, so that their next reading finds the new
    // column.
    resetListeners(t);
}

void Database::zap(const QString& table) {
    const QString t = table.toLower();
    const QString phys = tableIdent(t);
    requireTable(t);
    // Removes the rows themselves, marked ones included. In the empty table SQLite starts again
    // with record number 1.
    exec(QStringLiteral("DELETE FROM %1").arg(phys), t);
    resetListeners(t);
}

// Removes the rows marked deleted and renumbers the rest from 1 without gaps, keeping their order.
void Database::pack(const QString& table) {
    const QString t = table.toLower();
    const QString phys = tableIdent(t);
    requireTable(t);
    QHash<qint64, qint64> renumbered;
    transaction([&] {
        QSqlQuery q = run(connection(),
                          QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 0 ORDER BY %1")
                              .arg(quoted(kRowId), phys, quoted(kDeleted)),
                          t);
        qint64 n = 0;
        // Numbers the live rows as the SQL below does, and both must agree. With rows 1, 2 and 5,
        // and 2 deleted, the map is 1 to 1 and 5 to 2.
        while (q.next())
            renumbered.insert(q.value(0).toLongLong(), ++n);
        // Ends the read before the table it reads from is changed.
        q.finish();
        exec(QStringLiteral("DELETE FROM %1 WHERE %2 <> 0").arg(phys, quoted(kDeleted)), t);
        // Storage positions close up: through negative numbers, so no two rows ever share one.
        exec(QStringLiteral("DROP TABLE IF EXISTS temp._packmap"), t);
        // The new numbers are fixed in a table of their own first; worked out during the update,
        // they would shift as rows are renumbered.
        exec(QStringLiteral(
                 "CREATE TEMP TABLE _packmap AS SELECT %1 AS o, row_number() OVER (ORDER BY %1) AS n FROM %2")
                 .arg(quoted(kRowId), phys),
             t);
        // In the example rows 1 and 5 become -1 and -2 here, and the next statement turns them
        // into 1 and 2.
        exec(QStringLiteral("UPDATE %1 SET %2 = -(SELECT n FROM temp._packmap WHERE o = %1.%2)")
                 .arg(phys, quoted(kRowId)),
             t);
        exec(QStringLiteral("UPDATE %1 SET %2 = -%2").arg(phys, quoted(kRowId)), t);
        exec(QStringLiteral("DROP TABLE temp._packmap"), t);
    });
    // Cursors get the map along with the reset, so a current row is found again under its new
    // number.
    resetListeners(t, renumbered);
}

void Database::reindex(const QString& table) {
    const QString t = table.toLower();
    tableIdent(t);
    // Starts from the tags the table has, so those missing from the declaration survive.
    QVector<Tag> wanted = tags(t);
    // Tags the declaration gives and the table lacks are built too, when their column is there.
    if (const TableDef* def = Schema::global().find(t)) {
        QSet<QString> names;
        for (const Tag& tag : wanted)
            names.insert(tag.name.toLower());
        QSet<QString> cols;
        for (const Field& f : columns(t))
            cols.insert(f.name);
        // A tag the table already has keeps its present column, even if the declaration names
        // another.
        for (const Tag& tag : def->tags)
            if (!names.contains(tag.name.toLower()) && cols.contains(tag.column.toLower()))
                wanted << tag;
    }
    transaction([&] {
        for (const Tag& tag : wanted) {
            // Dropping and creating rebuilds the index from the rows.
            exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(tagIndex(t, tag.name))), t);
            createTag(t, tag);
        }
    });
    resetListeners(t);
}

void Database::reindex(const QString& table, const QVector<Tag>& tags) {
    const QString t = table.toLower();
    tableIdent(t);
    QSet<QString> cols;
    for (const Field& f : columns(t))
        cols.insert(f.name);
    // All the new tags are checked before the first index is dropped.
    for (const Tag& tag : tags) {
        ident(tag.name, QStringLiteral("tag"));
        if (!cols.contains(tag.column.toLower()))
            throw Error(QStringLiteral("Table %1 has no column %2 for tag %3").arg(t, tag.column, tag.name));
    }
    // The parameter hides the method of the same name, hence this->. The list is read before the
    // indexes go.
    const QVector<Tag> before = this->tags(t);
    transaction([&] {
        for (const Tag& tag : before)
            exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoted(tagIndex(t, tag.name))), t);
        for (const Tag& tag : tags)
            createTag(t, tag);
    });
    resetListeners(t);
}

int Database::physicalRowCount(const QString& table, bool includeDeleted) const {
    const QString t = table.toLower();
    const QString phys = tableIdent(t);
    requireTable(t);
    QString sql = QStringLiteral("SELECT count(*) FROM %1").arg(phys);
    if (!includeDeleted)
        sql += QStringLiteral(" WHERE %1 = 0").arg(quoted(kDeleted));
    QSqlQuery q = run(connection(), sql, t);
    return q.next() ? q.value(0).toInt() : 0;
}

void Database::transaction(const std::function<void()>& work) {
    // The name is the nesting depth: an outer call uses sp1 and a call made inside its work sp2,
    // so a failing inner call can be undone alone.
    const QString sp = QStringLiteral("sp%1").arg(++savepoints_);
    try {
        exec(QStringLiteral("SAVEPOINT %1").arg(sp), {});
    } catch (...) {
        // No savepoint was opened, so there is nothing to roll back and only the count is
        // corrected.
        --savepoints_;
        throw;
    }
    auto rollback = [&] {
        try {
            // ROLLBACK TO undoes the writes but leaves the savepoint open, so it has to be
            // released as well.
            exec(QStringLiteral("ROLLBACK TO %1").arg(sp), {});
            exec(QStringLiteral("RELEASE %1").arg(sp), {});
        } catch (...) {
        }
        // Counted down even when the rollback failed. Its error is swallowed so that the caller
        // sees the first one.
        --savepoints_;
        schema_ = {};        // an undone change of the schema may leave it at a version seen before
        resetAllListeners(); // cursors drop what they cached of the undone writes
    };
    try {
        work();
    } catch (...) {
        rollback();
        // Follows the rollback, because restoreSync() does nothing while a savepoint is counted.
        restoreSync();
        throw;
    }
    try {
        // Releasing the outermost savepoint is the commit, which can fail by itself, for instance
        // on a full disk; the work is then undone like any other failure.
        exec(QStringLiteral("RELEASE %1").arg(sp), {});
    } catch (...) {
        rollback();
        restoreSync();
        throw;
    }
    --savepoints_;
    restoreSync();
}

// Lowers the sync level for as long as the object lives. Such objects may nest, since
// relaxCommits() counts them.
Database::RelaxedCommits::RelaxedCommits(Database& db) : db_(db) {
    db_.relaxCommits(true);
}

Database::RelaxedCommits::~RelaxedCommits() {
    db_.relaxCommits(false);
}

void Database::relaxCommits(bool on) {
    // Counted before the tests below, so on and off stay paired even when the level itself is left
    // alone.
    relaxed_ += on ? 1 : -1;
    if (!on) {
        restoreSync();
        return;
    }
    // The level can only change between transactions; inside one the commit stays as it was.
    if (!syncLevel_.isEmpty() || savepoints_ > 0 || !isOpen())
        return;
    try {
        QSqlQuery q = run(connection(), QStringLiteral("PRAGMA synchronous"), {});
        const QString level = q.next() ? q.value(0).toString() : QString();
        q.finish();
        // SQLite numbers the levels 0 off, 1 normal, 2 full and 3 extra, so there is something to
        // lower from 2 upwards.
        if (level.isEmpty() || level.toInt() <= 1)
            return; // already off or normal
        exec(QStringLiteral("PRAGMA synchronous=NORMAL"), {});
        // Stored after the change has succeeded. An empty syncLevel_ means there is nothing to put
        // back.
        syncLevel_ = level;
    } catch (const Error&) {
        // Commits simply stay durable.
    }
}

// Waits for both the last RelaxedCommits and the outermost transaction to end, and is called from
// either side. If the object goes away inside a transaction, transaction() restores the level when
// it finishes.
void Database::restoreSync() {
    if (relaxed_ > 0 || syncLevel_.isEmpty() || savepoints_ > 0 || !isOpen())
        return;
    try {
        exec(QStringLiteral("PRAGMA synchronous=%1").arg(syncLevel_.toInt()), {});
        syncLevel_.clear();
    } catch (const Error&) {
        // Tried again after the next transaction.
    }
}

void Database::loadRows(const QString& table, const QString& jsonFile) {
    loadRows(table, readShippedRows(table, columns(table.toLower()), jsonFile));
}

// Turns a JSON file into rows ready for storage. It uses neither the connection nor any state of
// the object, so the file can be read before the load.
Database::ShippedRows Database::readShippedRows(const QString& table, const QVector<Field>& fields,
                                                const QString& jsonFile) {
    const QString t = table.toLower();
    QFile f(jsonFile);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Table %1: cannot read %2").arg(t, QDir::toNativeSeparators(jsonFile)));
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isArray())
        throw Error(QStringLiteral("Table %1: %2 is no JSON array of rows (%3)")
                        .arg(t, QDir::toNativeSeparators(jsonFile), pe.errorString()));
    // Column name to position, which is also the position of the value in a row's parameter list.
    QHash<QString, int> index;
    for (int i = 0; i < fields.size(); ++i)
        index.insert(fields[i].name, i);

    const QJsonArray rows = doc.array();
    QVariantList blanks;
    // A row starts as a copy of these, so a column that its JSON object leaves out is stored as
    // blank.
    for (const Field& fd : fields)
        blanks << toStorage(fd, blank(fd));
    QVector<QVariantList> params;
    params.reserve(rows.size());
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (!rows[r].isObject())
            throw Error(
                QStringLiteral("Table %1: row %2 of %3 is no object").arg(t).arg(r + 1).arg(jsonFile));
        QVariantList values = blanks;
        const QJsonObject obj = rows[r].toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            QString col = it.key();
            // The spelling as given is tried first; the name is folded to lower case only when
            // that finds nothing.
            int i = index.value(col, -1);
            if (i < 0) {
                col = col.toLower();
                i = index.value(col, -1);
            }
            if (i < 0)
                throw Error(QStringLiteral("Table %1 has no column %2 (row %3 of %4)")
                                .arg(t, col)
                                .arg(r + 1)
                                .arg(jsonFile));
            const Field& fd = fields[i];
            const QJsonValue v = it.value();
            auto bad = [&] {
                return Error(QStringLiteral("Table %1, column %2: bad value in row %3 of %4")
                                 .arg(t, col)
                                 .arg(r + 1)
                                 .arg(jsonFile));
            };
            QVariant in;
            if (v.isNull()) {
                in = QVariant();
            } else {
                // JSON types must fit the column and are not converted: the text "5" in a numeric
                // column is refused.
                switch (fd.type) {
                case FieldType::Char:
                case FieldType::Memo:
                    if (!v.isString())
                        throw bad();
                    in = v.toString();
                    break;
                case FieldType::Numeric:
                    if (!v.isDouble())
                        throw bad();
                    in = v.toDouble();
                    break;
                case FieldType::Logical:
                    if (!v.isBool())
                        throw bad();
                    in = v.toBool();
                    break;
                case FieldType::Date: {
                    if (!v.isString())
                        throw bad();
                    const QString s = v.toString();
                    // An empty text leaves the value invalid, the same as a JSON null.
                    if (!s.isEmpty()) {
                        if (isIsoDate(s)) { // a valid one is stored as it is written
                            if (!isoDate(s).isValid())
                                throw bad();
                            // The text is already in its stored form, so this column skips
                            // storageOf() and goes on to the next one.
                            values[i] = s;
                            continue;
                        }
                        const QDate d = QDate::fromString(s, Qt::ISODate);
                        // The length test refuses a text that holds more than a date.
                        if (!d.isValid() || s.size() != 10)
                            throw bad();
                        in = d;
                    }
                    break;
                }
                }
            }
            values[i] = storageOf(fd, in, t);
        }
        params << values;
    }
    return {fields, params};
}

// Appends the rows in one transaction, so one bad row takes back the whole load.
void Database::loadRows(const QString& table, const ShippedRows& rows) {
    const QString t = table.toLower();
    const QVector<Field>& fields = rows.fields;
    const QVector<QVariantList>& params = rows.values;
    QStringList marks;
    for (qsizetype i = 0; i < fields.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tableIdent(t), columnList(fields), marks.join(QLatin1Char(',')));
    transaction([&] {
        // Straight through SQLite: one statement, its values bound in place, no result kept.
        const QVariant handle = connection().driver()->handle();
        sqlite3* con = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                           ? *static_cast<sqlite3* const*>(handle.constData())
                           : nullptr;
        // Also covers a missing handle, in which case the error has neither text nor code.
        auto failed = [&](const QString& what) {
            fail(t, what,
                 QSqlError({}, con ? QString::fromUtf8(sqlite3_errmsg(con)) : QString(),
                           QSqlError::StatementError,
                           con ? QString::number(sqlite3_extended_errcode(con)) : QString()));
        };
        sqlite3_stmt* stmt = nullptr;
        if (!con || sqlite3_prepare_v2(con, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            failed(QStringLiteral("cannot prepare the insert"));
        // Releases the statement when an exception leaves the loop too. The guard must be gone
        // before the transaction is released, and it is, since it lives inside the work.
        const auto finalized = qScopeGuard([stmt] { sqlite3_finalize(stmt); });
        for (const QVariantList& values : params) {
            for (int i = 0; i < values.size(); ++i) {
                const QVariant& v = values[i];
                int rc = SQLITE_OK;
                switch (v.typeId()) {
                case QMetaType::Double:
                    // SQLite counts parameters from 1, the list from 0.
                    rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
                    break;
                case QMetaType::Int:
                    rc = sqlite3_bind_int(stmt, i + 1, v.toInt());
                    break;
                default: {
                    const QString text = v.toString();
                    // The length is in bytes, so three UTF-16 units give 6. SQLITE_TRANSIENT makes
                    // SQLite take its own copy, which is needed because text ends with this block.
                    rc = sqlite3_bind_text16(stmt, i + 1, text.utf16(), int(text.size() * sizeof(char16_t)),
                                             SQLITE_TRANSIENT);
                }
                }
                if (rc != SQLITE_OK)
                    failed(QStringLiteral("a row cannot be written"));
            }
            // An insert gives no rows, so a successful step is done at once.
            if (sqlite3_step(stmt) != SQLITE_DONE)
                failed(QStringLiteral("a row cannot be written"));
            // Makes the statement ready to run again. Bindings survive a reset, but the next row
            // overwrites them.
            sqlite3_reset(stmt);
        }
    });
    // Cursors are told once for the whole load instead of row by row, and read the table again on
    // next use.
    resetListeners(t);
}

void Database::watch(const QString& table, TableListener* l) {
    // Several listeners may watch one table. They are not owned and must be taken out with
    // unwatch() before they are destroyed.
    listeners_.insert(table.toLower(), l);
}

void Database::unwatch(const QString& table, TableListener* l) {
    listeners_.remove(table.toLower(), l);
}

void Database::resetListeners(const QString& table, const QHash<qint64, qint64>& renumbered) {
    // values() returns a list of its own, so the loop does not depend on the hash staying
    // unchanged. The table name must be in lower case, as watch() stores it.
    for (TableListener* l : listeners_.values(table))
        l->tableReset(renumbered);
}

void Database::notify(const QString& table, const std::function<void(TableListener*)>& call) {
    for (TableListener* l : listeners_.values(table)) {
        try {
            call(l);
        } catch (...) {
            // A cursor whose filter fails on the new row re-reads the table when next used,
            // and the failure shows there; the other cursors still hear of the write.
            l->tableReset({});
        }
    }
}

void Database::resetAllListeners() {
    for (TableListener* l : listeners_.values())
        l->tableReset({});
}

void Database::readRows(const QString& table, const QVector<Field>& fields,
                        const std::function<void(qint64, QHash<QString, QVariant>&&)>& row,
                        const QString& where, const QVariantList& params) const {
    const QString t = table.toLower();
    const QString phys = tableIdent(t);
    // The record number is column 0 of the result, which is why field i is read from i + 1 below.
    QString sql = QStringLiteral("SELECT %1").arg(quoted(kRowId));
    if (!fields.isEmpty())
        sql += QLatin1Char(',') + columnList(fields);
    sql += QStringLiteral(" FROM %1 WHERE %2 = 0").arg(phys, quoted(kDeleted));
    // The parentheses keep an OR in the condition from letting deleted rows through.
    if (!where.isEmpty())
        sql += QStringLiteral(" AND (%1)").arg(where);
    sql += QStringLiteral(" ORDER BY %1").arg(quoted(kRowId));
    QSqlQuery q = run(connection(), sql, t, params);
    while (q.next()) {
        QHash<QString, QVariant> values;
        values.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            values.insert(fields[i].name, fromStorage(fields[i], q.value(i + 1)));
        row(q.value(0).toLongLong(), std::move(values));
    }
}

qint64 Database::insertRow(const QString& table, const QVector<Field>& fields,
                           const QHash<QString, QVariant>& values) {
    const QString t = table.toLower();
    QVariantList params;
    // A column without a value is written as its blank.
    for (const Field& f : fields)
        params << toStorage(f, values.value(f.name, blank(f)));
    // The text is kept per table: the columns only change with the table's layout.
    const QString key = t + QLatin1Char('/') + QString::number(fields.size());
    QString sql = insertSql_.value(key);
    if (sql.isEmpty()) {
        QStringList marks;
        for (qsizetype i = 0; i < fields.size(); ++i)
            marks << QStringLiteral("?");
        // SQL has no form for an insert with an empty column list, so a table without columns
        // takes its defaults.
        sql = fields.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tableIdent(t))
                               : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(tableIdent(t), columnList(fields), marks.join(QLatin1Char(',')));
        insertSql_.insert(key, sql);
    }
    QSqlQuery& q = statement(sql, t);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        fail(t, QStringLiteral("a row cannot be written"), q.lastError());
    // This is the record number SQLite has just given, and the new row is known by it from here
    // on.
    const qint64 rid = q.lastInsertId().toLongLong();
    q.finish();
    // Listeners get the values as cursors hold them, not in the stored form of params, with blanks
    // for what the caller left out.
    QHash<QString, QVariant> full;
    for (const Field& f : fields)
        full.insert(f.name, values.value(f.name, blank(f)));
    notify(t, [&](TableListener* l) { l->rowAdded(rid, full); });
    return rid;
}

void Database::updateRow(const QString& table, qint64 rid, const QVector<Field>& fields,
                         const QHash<QString, QVariant>& changes) {
    const QString t = table.toLower();
    QStringList sets;
    QVariantList params;
    // Walks fields and not changes, so the same set of columns gives the same SQL text whatever
    // the hash order, and the prepared statement is found again. Names that are not in fields are
    // passed over.
    for (const Field& f : fields) {
        auto it = changes.constFind(f.name);
        if (it == changes.cend())
            continue;
        sets << ident(f.name, QStringLiteral("column")) + QStringLiteral(" = ?");
        params << toStorage(f, *it);
    }
    // With nothing to set there is no statement to run and no listener to tell.
    if (sets.isEmpty())
        return;
    // Last in the list, to match the mark in the WHERE clause behind those of the columns.
    params << rid;
    QSqlQuery& q = statement(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                 .arg(tableIdent(t), sets.join(QLatin1Char(',')), quoted(kRowId)),
                             t);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        fail(t, QStringLiteral("a row cannot be written"), q.lastError());
    // Finished before the listeners run, as they may use the database themselves.
    q.finish();
    notify(t, [&](TableListener* l) { l->rowChanged(rid, changes); });
}

void Database::deleteRow(const QString& table, qint64 rid) {
    const QString t = table.toLower();
    // Sets the mark and leaves the row in storage, so the other rows keep their record numbers
    // until pack().
    QSqlQuery& q = statement(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 = ?")
                                 .arg(tableIdent(t), quoted(kDeleted), quoted(kRowId)),
                             t);
    q.bindValue(0, rid);
    if (!q.exec())
        fail(t, QStringLiteral("a row cannot be removed"), q.lastError());
    q.finish();
    notify(t, [&](TableListener* l) { l->rowRemoved(rid); });
}

bool textStartsEq(const QString& left, const QString& right) {
    // An empty right side matches whatever stands on the left. "abc" matches "ab", but "ab" does
    // not match "abc", and case counts.
    return right.isEmpty() || left.startsWith(right, Qt::CaseSensitive);
}

} // namespace calendra::db

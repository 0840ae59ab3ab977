/*
 * Keeps a screen's open cursors in a list it owns, with at most one selected. Opening a table or
 * running a query appends a cursor and selects it; lookups compare lower-cased aliases. The
 * selected pointer is null or points into that list, so code that removes a cursor has to clear it
 * first. A query is checked, run and copied into memory before its cursor replaces one of the same
 * alias.
 */
#include "platform/db/datasession.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/values.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace calendra::db {

// The session holds a reference, so the Database must outlive it.
DataSession::DataSession(Database& db) : db_(db) {}
DataSession::DataSession() : db_(Database::instance()) {}
DataSession::~DataSession() {
    closeAll();
}

Database& DataSession::database() {
    return db_;
}

// An alias already open wins: `table` and `read` are then ignored, even when they differ from what
// it was opened with. If building a new cursor throws, the list and the selection stay as they
// were.
Cursor& DataSession::use(const QString& table, const QString& alias, Cursor::Read read) {
    const QString name = (alias.isEmpty() ? table : alias).toLower();
    if (Cursor* c = cursor(name)) {
        selected_ = c;
        return *c;
    }
    cursors_.push_back(std::make_unique<Cursor>(db_, table, name, read));
    selected_ = cursors_.back().get();
    return *selected_;
}

Cursor* DataSession::cursor(const QString& alias) const {
    const QString name = alias.toLower();
    for (const auto& c : cursors_)
        if (c->alias() == name)
            return c.get();
    return nullptr;
}

Cursor& DataSession::at(const QString& alias) const {
    Cursor* c = cursor(alias);
    if (!c)
        throw Error(QStringLiteral("Alias %1 is not open").arg(alias));
    return *c;
}

void DataSession::select(const QString& alias) {
    // at() throws before the assignment, so an unknown alias leaves the selection alone.
    selected_ = &at(alias);
}

Cursor* DataSession::selected() const {
    return selected_;
}

// Closing the selected cursor leaves nothing selected; an unknown alias is ignored. References and
// pointers to the closed cursor are dead afterwards.
void DataSession::close(const QString& alias) {
    const QString name = alias.toLower();
    for (auto it = cursors_.begin(); it != cursors_.end(); ++it) {
        if ((*it)->alias() == name) {
            if (selected_ == it->get())
                selected_ = nullptr;
            cursors_.erase(it);
            return;
        }
    }
}

void DataSession::closeAll() {
    selected_ = nullptr;
    cursors_.clear();
}

QStringList DataSession::aliases() const {
    QStringList out;
    for (const auto& c : cursors_)
        out << c->alias();
    return out;
}

namespace {

// The declared type of each result column (a plain column of a table or view gives its
// table's type); empty for expressions.
QStringList declaredTypes(const QSqlQuery& q, int columns) {
    QStringList out;
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    sqlite3_stmt* stmt = nullptr;
    // The handle is a QVariant around a raw pointer, so its type name is checked before the cast.
    // Without a SQLite statement each type comes back empty.
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0)
        stmt = *static_cast<sqlite3_stmt* const*>(h.constData());
    for (int i = 0; i < columns; ++i) {
        // SQLite owns this text and frees it with the statement, hence the copy into a QString.
        const char* t = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
        out << (t ? QString::fromUtf8(t) : QString());
    }
    return out;
}

bool readOnly(const QSqlQuery& q) {
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    // A statement that cannot be inspected counts as writing, so query() refuses it.
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return false;
    sqlite3_stmt* stmt = *static_cast<sqlite3_stmt* const*>(h.constData());
    return stmt && sqlite3_stmt_readonly(stmt);
}

} // namespace

Cursor& DataSession::query(const QString& sql, const QVariantList& params, const QString& alias) {
    if (!detail::isIdent(alias))
        throw Error(QStringLiteral("Invalid alias name \"%1\"").arg(alias));
    QSqlQuery q(db_.connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw Error(QStringLiteral("Query into %1 cannot be prepared: %2").arg(alias, q.lastError().text()));
    // Checked between prepare and exec, so a writing statement is refused before it runs.
    if (!readOnly(q))
        throw Error(QStringLiteral("Query into %1 must only read (SELECT)").arg(alias));
    for (const QVariant& p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw Error(QStringLiteral("Query into %1 failed: %2").arg(alias, q.lastError().text()));

    const QSqlRecord rec = q.record();
    const int n = rec.count();
    const QStringList types = declaredTypes(q, n);
    QVector<Field> fields;
    QStringList names;
    for (int i = 0; i < n; ++i) {
        QString name = rec.fieldName(i).toLower();
        // Rows are keyed by column name, so a repeated name gets its position: selecting code
        // twice gives "code" and "code_2".
        if (name.isEmpty() || names.contains(name))
            name = QStringLiteral("%1_%2").arg(name.isEmpty() ? QStringLiteral("exp") : name).arg(i + 1);
        names << name;
        fields << (types[i].isEmpty() ? Field::memo(name) : detail::fieldFromSqlType(name, types[i]));
    }
    QVector<QHash<QString, QVariant>> rows;
    QVector<bool> guessed(n, false);
    for (int i = 0; i < n; ++i)
        guessed[i] = types[i].isEmpty();
    while (q.next()) {
        QHash<QString, QVariant> row;
        for (int i = 0; i < n; ++i) {
            const QVariant v = q.value(i);
            if (guessed[i] && !v.isNull()) {
                // An expression column takes its kind from its first value.
                const int t = v.typeId();
                // count(*) arrives as an integer and gives width 20 with no decimals; an average
                // arrives as a double and gives 6 decimals. Text stays memo, as does a column with
                // nothing but nulls.
                if (t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::Double)
                    fields[i] = Field::number(names[i], 20, t == QMetaType::Double ? 6 : 0);
                guessed[i] = false;
            }
            row.insert(names[i], v);
        }
        rows << row;
    }
    // Closed this late so that a query that cannot be prepared or run leaves the earlier result
    // open.
    close(alias);
    cursors_.push_back(std::make_unique<Cursor>(alias, fields, rows));
    selected_ = cursors_.back().get();
    return *selected_;
}

} // namespace calendra::db

#pragma once
// Conversions between the values screens see, the values stored in SQLite, and the column
// descriptions kept in the declared types of the physical tables. Internal to the table layer.
#include "platform/db/field.h"
#include <QVariant>

namespace calendra::db::detail {

// Bookkeeping columns of every physical table (never shown as columns).
inline constexpr const char* kRowId = "_rid";
inline constexpr const char* kDeleted = "_del";

// A declared identifier, lower-cased and quoted for SQL text; throws when it is not made of
// letters, digits and underscores starting with a letter. `what` names it in the message.
QString ident(const QString& name, const QString& what);
bool isIdent(const QString& name);
QString quoted(const QString& name);    // an identifier already checked
QString physical(const QString& table); // the name of the table that holds the rows
QString tagIndex(const QString& table, const QString& tag);

QString sqlType(const Field& f);    // "CHAR(30)", "NUMERIC(4,0)", ...
QString sqlDefault(const Field& f); // the blank as SQL literal
Field fieldFromSqlType(const QString& name, const QString& declType);

QVariant blank(const Field& f);
// A value written by the program, made into what the column holds (padded, cut, rounded,
// lenient date); throws calendra::Error for a number that is no number.
QVariant normalize(const Field& f, const QVariant& v, const QString& table);
QVariant toStorage(const Field& f, const QVariant& normalized);
// toStorage(f, normalize(f, v, table)), without padding fixed-width text only to strip it again.
QVariant storageOf(const Field& f, const QVariant& v, const QString& table);
QVariant fromStorage(const Field& f, const QVariant& raw);
// Tag order of two values of one column kind: <0, 0, >0.
int compare(FieldType t, const QVariant& a, const QVariant& b);
QString padText(QString s, int width);
QString textOf(const QVariant& v); // as Record::text gives it

} // namespace calendra::db::detail

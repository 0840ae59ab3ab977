#pragma once
#include <QString>
#include <QVector>

namespace calendra::db {

// Column kinds of a table. Values travel as QVariant:
//   Char    QString, padded with blanks to `width` on read, cut at `width` on write
//   Numeric double (width and decimals describe the column; values are rounded to decimals)
//   Date    QDate; a null QDate is the empty date
//   Logical bool
//   Memo    QString of any length, as stored
enum class FieldType { Char, Numeric, Date, Logical, Memo };

struct Field {
    QString name; // lower case
    FieldType type = FieldType::Char;
    int width = 0;    // Char: characters; Numeric: digits in all
    int decimals = 0; // Numeric only

    static Field text(const QString& name, int width) { return {name, FieldType::Char, width, 0}; }
    static Field number(const QString& name, int width, int decimals = 0) {
        return {name, FieldType::Numeric, width, decimals};
    }
    static Field date(const QString& name) { return {name, FieldType::Date, 8, 0}; }
    static Field logical(const QString& name) { return {name, FieldType::Logical, 1, 0}; }
    static Field memo(const QString& name) { return {name, FieldType::Memo, 0, 0}; }
};

// An index tag: named, on one column's stored value. Tag order sorts by that value,
// then by storage order.
struct Tag {
    QString name;
    QString column;
};

struct TableDef {
    QString name;          // lower case
    QVector<Field> fields; // in column order
    QVector<Tag> tags;
    QString projectField = {}; // the column naming a row's project ("" none)
};

} // namespace calendra::db

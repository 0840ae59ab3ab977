#pragma once
#include "platform/db/field.h"
#include <QDate>
#include <QHash>
#include <QVariant>
#include <functional>
#include <memory>

namespace calendra::db {

class Database;

// One row's values by column name (lower case), typed and padded as Cursor::value gives them.
class Record {
  public:
    QVariant value(const QString& field) const; // throws calendra::Error for an unknown field
    QString text(const QString& field) const;   // value as text, trimmed
    double number(const QString& field) const;
    bool logical(const QString& field) const;
    QHash<QString, QVariant> values;
    QString origin; // the table (or result alias) named in errors
};

using RowPredicate = std::function<bool(const Record&)>;

// An open table (or a read-only query result) in a data session: storage order or tag order,
// an optional filter, and a current row with bof/eof as the screens use them. Deleted rows are
// never visible. Writes go to the table at once, and every open cursor on the table sees them
// at once (refresh() is only needed after writes made past the layer, e.g. raw SQL).
// The current row is held by its record number: after append (even outside the filter),
// remove, or a replace that moves it out of the filter, it stays current, readable and
// writable until the cursor moves; skip(1) then goes to the visible row after it.
class Cursor {
  public:
    // When a table cursor reads its rows: at once, or on its first use (of any call below but
    // alias() and isResult()), for a cursor that is held open but may never be read.
    // Either way it reads what the table holds then; a table that is missing throws at once with
    // Now, and on first use with OnFirstUse.
    enum class Read { Now, OnFirstUse };
    Cursor(Database& db, const QString& table, const QString& alias, Read read = Read::Now); // a table
    Cursor(const QString& alias, QVector<Field> fields,
           QVector<QHash<QString, QVariant>> rows); // a result set
    ~Cursor();

    QString alias() const;
    bool isResult() const;
    QVector<Field> fields() const;
    int fieldCount() const;
    bool hasField(const QString& name) const;

    // Navigation over the visible rows (filter and order applied).
    void goTop(); // first row, or eof when there is none (bof too)
    void goBottom();
    void skip(int n = 1);  // past the last row: eof; before the first: bof (on the first row)
    bool go(qint64 recno); // by record number; false (and eof) when not visible
    bool bof() const;
    bool eof() const;
    qint64 recno() const; // record number (storage position, 1-based) of the current row; at eof
                          // the record count, deleted rows included, plus one
    int count() const;    // visible rows

    // The current row. At eof a value reads as the column's blank (padded blanks, 0, empty date, false).
    QVariant value(const QString& field) const;
    QString text(const QString& field) const; // trimmed
    Record record() const;
    void replace(const QString& field, const QVariant& v); // current row; throws at eof
    void replace(const QHash<QString, QVariant>& values);
    void append(); // new blank row at the end, made current
    void append(const QHash<QString, QVariant>& values);
    void remove(); // marks the current row deleted; it is hidden from then on
                   // (it stays current until the cursor moves)
    void zap();    // empties the table

    // Order and filter. setOrder keeps the current row when it is still visible, else goes to
    // the top; setFilter moves no row pointer (a row it hides stays current until the next move).
    void setOrder(const QString& tag); // "" for storage order; throws for an unknown tag
    QString order() const;
    void setFilter(RowPredicate filter);   // nullptr clears
    bool locate(const RowPredicate& pred); // first visible match from the top; else eof
    bool continueLocate();                 // next match after the current row
    // A locate() done when the rows are first read (at once when they are read already), so a
    // cursor read on first use stands where a locate right after opening would have left it.
    void locateOnFirstRead(RowPredicate pred);
    bool seek(const QVariant& key); // in tag order: first row whose tag value matches
                                    // (text: key is a prefix, as textStartsEq); else eof
    void refresh();                 // re-read after changes made through another cursor

  private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace calendra::db

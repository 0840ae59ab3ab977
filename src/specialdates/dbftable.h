#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

namespace calendra::specialdates {

// A bounded reader of dBase tables (.dbf, with FoxPro .fpt or dBase .dbt memo files): character,
// numeric, float, date, logical and memo fields, the per-row deletion mark and the code page
// byte. Every length and offset read from the file is checked against the file itself, so a
// damaged or foreign file gives an error text instead of reading past its end.
class DbfTable {
  public:
    struct Field {
        QString name; // lower case
        char type = 'C';
        int offset = 0; // in the record, after the deletion mark
        int length = 0;
    };
    struct Row {
        bool deleted = false;
        QHash<QString, QVariant> values; // by lower-case field name; texts right-trimmed
    };

    // Reads the whole table; nullopt with `error` set when it cannot be read as a table.
    static std::optional<DbfTable> read(const QString& path, QString* error);

    const QVector<Field>& fields() const { return fields_; }
    bool hasField(const QString& name) const;
    const QVector<Row>& rows() const { return rows_; }

  private:
    QVector<Field> fields_;
    QVector<Row> rows_;
};

} // namespace calendra::specialdates

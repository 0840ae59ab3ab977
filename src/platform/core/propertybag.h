#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

namespace calendra {

// The named properties of a host form: scalars and one- or two-dimensional arrays with
// 1-based indexes, reachable by name (names are case-insensitive) so that routines and
// report layouts can read and write them.
class PropertyBag {
  public:
    bool has(const QString& name) const;
    QVariant get(const QString& name) const; // scalar; invalid QVariant when absent
    void set(const QString& name, const QVariant& value);

    // (Re)creates an array of rows x cols (cols 0: one-dimensional), every element `fill`.
    void dimension(const QString& name, int rows, int cols = 0, const QVariant& fill = false);
    bool isArray(const QString& name) const;
    int rows(const QString& name) const;
    int cols(const QString& name) const;                          // 0 for one-dimensional
    QVariant at(const QString& name, int row, int col = 0) const; // invalid when out of range
    void setAt(const QString& name, int row, const QVariant& value);
    void setAt(const QString& name, int row, int col, const QVariant& value);

    QStringList names() const;

  private:
    struct Array {
        int rows = 0;
        int cols = 0;
        QVector<QVariant> cells;
    };
    QHash<QString, QVariant> scalars_;
    QHash<QString, Array> arrays_;
};

} // namespace calendra

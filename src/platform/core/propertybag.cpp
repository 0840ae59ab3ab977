/*
 * Stores named values, each either a single scalar or an array of cells, in two maps. Every lookup
 * passes its name through key(), and element access goes through cellIndex(), which turns 1-based
 * positions into a place in a flat list. A name is in one map at most: dimension() removes the
 * scalar it replaces, and set() on an array fills its cells instead of adding a scalar.
 */
#include "platform/core/propertybag.h"
#include "platform/core/error.h"

#include <QStringList>

namespace calendra {

namespace {
// " Title" and "title" are the same property, and names() returns this lower-case form.
QString key(const QString& name) {
    return name.trimmed().toLower();
}

// Index of element (row, col) in an array's cells; -1 when out of range. A two-dimensional
// array read with one index takes it as the element number in row order.
qsizetype cellIndex(int rows, int cols, int row, int col) {
    // Zero columns marks a one-dimensional array, where a column of 1 is accepted and ignored.
    if (cols == 0) {
        if (col > 1 || row < 1 || row > rows)
            return -1;
        return row - 1;
    }
    // In a 3 x 4 array, index 5 alone is cell 4, the same element as (2, 1).
    if (col == 0)
        return (row >= 1 && row <= rows * cols) ? row - 1 : -1;
    if (row < 1 || row > rows || col < 1 || col > cols)
        return -1;
    // In a 3 x 4 array, (2, 3) gives 1 * 4 + 2 = 6.
    return qsizetype(row - 1) * cols + (col - 1);
}
} // namespace

bool PropertyBag::has(const QString& name) const {
    const QString k = key(name);
    return scalars_.contains(k) || arrays_.contains(k);
}

QVariant PropertyBag::get(const QString& name) const {
    const QString k = key(name);
    if (auto it = scalars_.constFind(k); it != scalars_.cend())
        return *it;
    // An array read without an index gives its first element.
    if (auto it = arrays_.constFind(k); it != arrays_.cend() && !it->cells.isEmpty())
        return it->cells.first();
    return {};
}

void PropertyBag::set(const QString& name, const QVariant& value) {
    const QString k = key(name);
    if (k.isEmpty())
        throw Error(QStringLiteral("A property needs a name"));
    // Assigning to an array without an index sets every element.
    if (auto it = arrays_.find(k); it != arrays_.end()) {
        it->cells.fill(value);
        return;
    }
    scalars_.insert(k, value);
}

void PropertyBag::dimension(const QString& name, int rows, int cols, const QVariant& fill) {
    const QString k = key(name);
    if (k.isEmpty())
        throw Error(QStringLiteral("A property needs a name"));
    // Zero columns is allowed, since it asks for one dimension.
    if (rows < 1 || cols < 0)
        throw Error(QStringLiteral("Bad dimensions %1 x %2 for array %3").arg(rows).arg(cols).arg(name));
    Array a;
    a.rows = rows;
    a.cols = cols;
    // A one-dimensional array still needs one cell per row, hence the 1 in place of 0.
    a.cells = QVector<QVariant>(qsizetype(rows) * (cols == 0 ? 1 : cols), fill);
    // get() looks at scalars first, so one left here would hide the array. An earlier array of
    // this name is replaced, its values lost.
    scalars_.remove(k);
    arrays_.insert(k, a);
}

bool PropertyBag::isArray(const QString& name) const {
    return arrays_.contains(key(name));
}

int PropertyBag::rows(const QString& name) const {
    auto it = arrays_.constFind(key(name));
    return it == arrays_.cend() ? 0 : it->rows;
}

int PropertyBag::cols(const QString& name) const {
    // Zero means either no such array or a one-dimensional one; isArray() tells them apart.
    auto it = arrays_.constFind(key(name));
    return it == arrays_.cend() ? 0 : it->cols;
}

QVariant PropertyBag::at(const QString& name, int row, int col) const {
    auto it = arrays_.constFind(key(name));
    if (it == arrays_.cend())
        return {};
    // Reading outside the array gives an empty value, whereas setAt() throws for the same index.
    const qsizetype i = cellIndex(it->rows, it->cols, row, col);
    return i < 0 ? QVariant() : it->cells.at(i);
}

void PropertyBag::setAt(const QString& name, int row, const QVariant& value) {
    // Column 0 means no column was given, so on a two-dimensional array row is the element number.
    setAt(name, row, 0, value);
}

void PropertyBag::setAt(const QString& name, int row, int col, const QVariant& value) {
    auto it = arrays_.find(key(name));
    if (it == arrays_.end())
        throw Error(QStringLiteral("%1 is not an array").arg(name));
    const qsizetype i = cellIndex(it->rows, it->cols, row, col);
    if (i < 0)
        throw Error(QStringLiteral("Index %1,%2 is outside array %3 (%4 x %5)")
                        .arg(row)
                        .arg(col)
                        .arg(name)
                        .arg(it->rows)
                        .arg(it->cols));
    it->cells[i] = value;
}

QStringList PropertyBag::names() const {
    QStringList out = scalars_.keys();
    out += arrays_.keys();
    out.sort();
    return out;
}

} // namespace calendra

#pragma once
#include "platform/db/cursor.h"
#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QVariant>

namespace calendra::themes {

// Reads of a theme or product row straight from its values (trimmed text, numbers, logicals).
QString rowText(const db::Record& r, const QString& column);
double rowNumber(const db::Record& r, const QString& column);
bool rowLogical(const db::Record& r, const QString& column);
// The colour held in three columns of a row, each clamped to 0..255.
QColor rowColor(const db::Record& r, const QString& red, const QString& green, const QString& blue);

// A colour dialog's integer c split into red = c mod 256, green = (c div 256) mod 256, blue = c div 65536.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};
Rgb splitColor(int c);

// Font style letters as the font dialog gives them ("N", "B", "I", "BI") and the stored code 0..3.
// Only whole letters match; anything else is normal (0).
int fontStyleCode(const QString& letters);
// The letters a font dialog opens with for a stored code: a single blank for 0.
QString fontStyleLetters(int code);

// The font dialog's result as one text "name,size,letters"; the parse of that text
// (an empty text, the cancelled dialog, gives an empty name, size 0 and "N").
QString fontDialogText(const QFont& f);
struct FontChoice {
    QString name;
    double size = 0;
    QString style = QStringLiteral("N");
};
FontChoice parseFontDialogText(const QString& text);
// The font a dialog opens on: the face, a size in points and the style letters.
QFont dialogFont(const QString& face, double size, const QString& letters);

// "January" .. "December" for 1..12; a single blank for any other number.
QString englishMonthName(int month);

// The chooser's row filters. Prefix tests are plain text comparisons, so '%' and '_' in a
// name are ordinary characters.
struct ThemeFilter {
    enum Kind { None, All, Favorites, Category, Color };
    Kind kind = None;
    QString text;
    bool passes(const db::Record& r) const;
    db::RowPredicate predicate() const; // nullptr for None
};

// The values a new theme row gets from "Add".
QHash<QString, QVariant> newThemeDefaults();

// The one choice-flag group a column belongs to: the columns of the group in button order.
QStringList choiceGroup(const QString& column);

} // namespace calendra::themes

namespace calendra::themes {

// The product row of a calendar kind: the table, how the row is searched, and its columns.
struct ProductKind {
    QString kind; // "wall", "annual", "desk", "cd", "mini"
    QString table;
    QString nameColumn;
    QString monthColumn; // empty: one row a project
    QString photoColumn;
    QString captionColumn;
    QString themeColumn;
};
// The product row description of a kind given as exact lower-case text; nullptr for any other.
const ProductKind* productKind(const QString& kind);

} // namespace calendra::themes

/*
 * Declares the columns of the theme table and supplies the category and colour words for its rows.
 * Small helpers append fields to one list, registerThemeTable calls them in column order, and the
 * finished list goes to the global schema in a single declaration. The column names are plain text
 * shared with newThemeDefaults and choiceGroup, so a rename here has to be made there as well.
 */
#include "themes/themetable.h"
#include "platform/db/schema.h"

namespace calendra::themes {

using db::Field;

namespace {

// One text group: font name, size, style code and red/green/blue colour.
void textGroup(QVector<Field>& f, const char* font, const char* size, const char* style, const char* r,
               const char* g, const char* b) {
    f << Field::text(QString::fromLatin1(font), 40);
    // A null size leaves the column out, so such a group adds five columns instead of six.
    if (size)
        f << Field::number(QString::fromLatin1(size), 5, 1);
    // One digit is enough for the style codes 0..3, and three digits hold a colour part of 0..255.
    f << Field::number(QString::fromLatin1(style), 1) << Field::number(QString::fromLatin1(r), 3)
      << Field::number(QString::fromLatin1(g), 3) << Field::number(QString::fromLatin1(b), 3);
}

void colour(QVector<Field>& f, const char* r, const char* g, const char* b) {
    f << Field::number(QString::fromLatin1(r), 3) << Field::number(QString::fromLatin1(g), 3)
      << Field::number(QString::fromLatin1(b), 3);
}

void flags(QVector<Field>& f, std::initializer_list<const char*> names) {
    for (const char* n : names)
        f << Field::number(QString::fromLatin1(n), 1);
}

} // namespace

void registerThemeTable() {
    // The order of the appends is the column order. The text groups give 59 columns, the colours
    // and gridsize 19, the flags 13, the seven mixed columns 7, the reserved ones 5 and primec 1:
    // 104 in all.
    QVector<Field> f;
    textGroup(f, "yearfont", "yearsize", "yearstyle", "ayrpenr", "ayrpeng", "ayrpenb");
    textGroup(f, "monthtype", "monthsize", "monthstyle", "amopenr", "amopeng", "amopenb");
    textGroup(f, "weekstype", "adowfsize", "weeksstyle", "adowpenr", "adowpeng", "adowpenb");
    textGroup(f, "daystype", "adatfsize", "daysstyle", "adatpenr", "adatpeng", "adatpenb");
    textGroup(f, "meventfont", "meventsize", "meventstyl", "meventred", "meventgree", "meventblue");
    textGroup(f, "captiontyp", "captionsiz", "captionsty", "captionr", "captiong", "captionb");
    textGroup(f, "conametype", "conamesize", "conamesty", "conamer", "conameg", "conameb");
    textGroup(f, "coaddtype", "coaddsize", "coaddstyle", "coaddr", "coaddg", "coaddb");
    textGroup(f, "cotagtype", "cotagsize", "cotagstyle", "cotagr", "cotagg", "cotagb");
    textGroup(f, "narrtype", nullptr, "narrstyle", "narrativer", "narrativeg", "narrativeb");

    colour(f, "ahdfillr", "ahdfillg", "ahdfillb");
    colour(f, "gridred", "gridgreen", "gridblue");
    f << Field::number(QStringLiteral("gridsize"), 3);
    colour(f, "bordercolr", "bordercolg", "bordercolb");
    colour(f, "datesbackr", "datesbackg", "datesbackb");
    colour(f, "imagebordr", "imagebordg", "imagebordb");
    colour(f, "aevntred", "aevntgreen", "aevntblue");

    // Each flag is a one-digit number, not a logical, and the columns of one choice group stand
    // next to each other in button order.
    flags(f, {"bordertypa", "bordertypb", "bordertypc", "borderstya", "borderstyb", "dateback", "dateback2",
              "weekdaybar", "weekdayba2", "gridlinesy", "gridlinesn", "prevon", "prevoff"});

    f << Field::text(QStringLiteral("themename"), 40) << Field::text(QStringLiteral("category"), 30)
      << Field::logical(QStringLiteral("fav")) << Field::number(QStringLiteral("nodistort"), 1)
      << Field::text(QStringLiteral("imagem"), 254) << Field::logical(QStringLiteral("headerbar"))
      << Field::logical(QStringLiteral("printborde"));

    // Reserved columns: kept so the table has its full width; nothing reads or writes them.
    for (int i = 1; i <= 5; ++i)
        f << Field::text(QStringLiteral("reserve%1").arg(i), 10);

    // This is appended after the reserved columns because it has to stay last in the table.
    f << Field::text(QStringLiteral("primec"), 30);

    db::Schema::global().declare(
        {QStringLiteral("csettings"), f, {{QStringLiteral("themename"), QStringLiteral("themename")}}});
}

// ThemeFilter compares by case-sensitive prefix, so these words must match the stored text letter
// for letter. No entry is the beginning of another, so a full word selects one category. The
// longest has 24 characters and fits the 30 of the category column.
QStringList themeCategories() {
    return {QStringLiteral("Holiday and Seasonal"),
            QStringLiteral("Solid Color and Gradient"),
            QStringLiteral("Photo Background"),
            QStringLiteral("Baby"),
            QStringLiteral("General Texture"),
            QStringLiteral("Plaid"),
            QStringLiteral("Stripes"),
            QStringLiteral("Stone and Brick"),
            QStringLiteral("Plaster"),
            QStringLiteral("Grain"),
            QStringLiteral("Other")};
}

// The same prefix rule applies to primec: a new word must not begin with an existing one, or the
// shorter word's filter would also pass its rows.
QStringList themeColorWords() {
    return {QStringLiteral("Blue"),     QStringLiteral("Green"),  QStringLiteral("Red"),
            QStringLiteral("Orange"),   QStringLiteral("Black"),  QStringLiteral("Teal"),
            QStringLiteral("Burgundy"), QStringLiteral("Gray"),   QStringLiteral("Copper"),
            QStringLiteral("Tan"),      QStringLiteral("Brown"),  QStringLiteral("Pink"),
            QStringLiteral("Purple"),   QStringLiteral("Yellow"), QStringLiteral("White")};
}

} // namespace calendra::themes

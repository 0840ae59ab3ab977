/*
 * Reads typed values out of theme and product rows, converts fonts and colours between their
 * dialog and stored forms, and supplies row filters, new-row values and product descriptions. The
 * row readers go straight to the record's value map, so a missing column comes back as empty text,
 * 0 or false. A font choice travels as one text: fontDialogText writes what parseFontDialogText
 * splits, and the style conversions share the codes 0 to 3. Apart from productKind, whose table is
 * rebuilt when the number of kinds changes, the functions keep no changing state.
 */
#include "themes/themelogic.h"
#include "kinds/registry.h"
#include <QFontInfo>
#include <algorithm>

namespace calendra::themes {

QString rowText(const db::Record& r, const QString& column) {
    return r.values.value(column).toString().trimmed();
}

double rowNumber(const db::Record& r, const QString& column) {
    const QVariant v = r.values.value(column);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    return v.toDouble();
}

bool rowLogical(const db::Record& r, const QString& column) {
    const QVariant v = r.values.value(column);
    // Logicals held as text count as true only when they begin with T in either case: " true"
    // gives true, while "Y" and "1" give false.
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toUpper().startsWith(QLatin1Char('T'));
    return v.toBool();
}

QColor rowColor(const db::Record& r, const QString& red, const QString& green, const QString& blue) {
    // The fraction is cut off before the clamp: 254.9 gives 254, 300 gives 255 and -5 gives 0. A
    // missing column counts as 0.
    auto c = [&](const QString& col) { return std::clamp(int(rowNumber(r, col)), 0, 255); };
    return QColor(c(red), c(green), c(blue));
}

Rgb splitColor(int c) {
    if (c < 0)
        c = 0;
    // Red sits in the lowest byte: 197121 = 1 + 2 * 256 + 3 * 65536 gives red 1, green 2, blue 3.
    // The last remainder drops bits above the third byte, so blue also stays within 0..255.
    return {c % 256, (c / 256) % 256, (c / 65536) % 256};
}

int fontStyleCode(const QString& letters) {
    const QString l = letters.trimmed().toUpper();
    if (l == QLatin1String("B"))
        return 1;
    if (l == QLatin1String("I"))
        return 2;
    if (l == QLatin1String("BI"))
        return 3;
    return 0;
}

QString fontStyleLetters(int code) {
    switch (code) {
    case 1:
        return QStringLiteral("B");
    case 2:
        return QStringLiteral("I");
    case 3:
        return QStringLiteral("BI");
    default:
        // fontStyleCode trims its input, so this blank turns back into code 0.
        return QStringLiteral(" ");
    }
}

QString fontDialogText(const QFont& f) {
    QString letters;
    if (f.bold())
        letters += QLatin1Char('B');
    if (f.italic())
        letters += QLatin1Char('I');
    if (letters.isEmpty())
        letters = QStringLiteral("N");
    // Qt reports a point size of -1 for a font that was sized in pixels; such a font is stored as
    // 10 points.
    const double size = f.pointSizeF() > 0 ? f.pointSizeF() : 10;
    // Families that several foundries provide come back as "Name [foundry]": store the name alone.
    QString family = f.family();
    const int bracket = family.indexOf(QStringLiteral(" ["));
    if (bracket > 0 && family.endsWith(QLatin1Char(']')))
        family.truncate(bracket);
    // QString::number writes a point as the decimal sign in every locale, so the size can't add a
    // comma that would upset the split in parseFontDialogText.
    return QStringLiteral("%1,%2,%3").arg(family, QString::number(size), letters);
}

FontChoice parseFontDialogText(const QString& text) {
    FontChoice fc;
    if (text.isEmpty())
        return fc;
    const int first = text.indexOf(QLatin1Char(','));
    // For "Arial,10.5,BI" the commas are at 5 and 10, which gives the name "Arial", size 10.5 and
    // style "BI". With fewer than two commas the whole text becomes the name, and size 0 and style
    // "N" remain.
    const int second = first < 0 ? -1 : text.indexOf(QLatin1Char(','), first + 1);
    if (first < 0 || second < 0) {
        fc.name = text;
        return fc;
    }
    fc.name = text.left(first);
    fc.size = text.mid(first + 1, second - first - 1).trimmed().toDouble();
    fc.style = text.mid(second + 1);
    return fc;
}

QFont dialogFont(const QString& face, double size, const QString& letters) {
    QFont f(face);
    // Qt refuses a point size of zero or less, so the size 0 of an empty choice opens as 10
    // points.
    f.setPointSizeF(size > 0 ? size : 10);
    const int code = fontStyleCode(letters);
    f.setBold(code == 1 || code == 3);
    f.setItalic(code == 2 || code == 3);
    return f;
}

QString englishMonthName(int month) {
    static const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    if (month < 1 || month > 12)
        return QStringLiteral(" ");
    return QString::fromLatin1(names[month - 1]);
}

bool ThemeFilter::passes(const db::Record& r) const {
    switch (kind) {
    case None:
        return true;
    case All: {
        const QString name = r.values.value(QStringLiteral("themename")).toString();
        // The name is tested untrimmed on purpose of this rule: a row whose name is empty or
        // starts with a blank is left out.
        return !name.isEmpty() && name.front() != QLatin1Char(' ');
    }
    case Favorites:
        return rowLogical(r, QStringLiteral("fav"));
    case Category:
        // Every text starts with an empty prefix, so without the first test an empty filter text
        // would pass all rows. The comparison is case-sensitive: "Stone" passes "Stone and Brick",
        // "stone" does not.
        return !text.isEmpty() && r.values.value(QStringLiteral("category")).toString().startsWith(text);
    case Color:
        return !text.isEmpty() && r.values.value(QStringLiteral("primec")).toString().startsWith(text);
    }
    return true;
}

db::RowPredicate ThemeFilter::predicate() const {
    if (kind == None)
        return nullptr;
    // The lambda holds its own copy, so the predicate stays usable after this filter has changed
    // or gone.
    const ThemeFilter copy = *this;
    return [copy](const db::Record& r) { return copy.passes(r); };
}

QHash<QString, QVariant> newThemeDefaults() {
    QHash<QString, QVariant> v;
    auto group = [&](const char* font, const char* size, const char* style, const char* r, const char* g,
                     const char* b, double sz, int st, int red, int green, int blue) {
        v.insert(QString::fromLatin1(font), QStringLiteral("Arial"));
        v.insert(QString::fromLatin1(size), sz);
        // Style 0 is not entered at all, so the map has no meventstyl or coaddstyle key; code that
        // reads the map must treat an absent style as normal.
        if (st)
            v.insert(QString::fromLatin1(style), st);
        v.insert(QString::fromLatin1(r), red);
        v.insert(QString::fromLatin1(g), green);
        v.insert(QString::fromLatin1(b), blue);
    };
    group("yearfont", "yearsize", "yearstyle", "ayrpenr", "ayrpeng", "ayrpenb", 28, 1, 0, 0, 0);
    group("monthtype", "monthsize", "monthstyle", "amopenr", "amopeng", "amopenb", 16, 1, 255, 255, 255);
    group("weekstype", "adowfsize", "weeksstyle", "adowpenr", "adowpeng", "adowpenb", 10, 1, 255, 255, 255);
    group("daystype", "adatfsize", "daysstyle", "adatpenr", "adatpeng", "adatpenb", 9, 1, 0, 0, 0);
    group("meventfont", "meventsize", "meventstyl", "meventred", "meventgree", "meventblue", 8, 0, 102, 102,
          102);
    group("captiontyp", "captionsiz", "captionsty", "captionr", "captiong", "captionb", 11, 1, 255, 255, 255);
    group("conametype", "conamesize", "conamesty", "conamer", "conameg", "conameb", 14, 1, 0, 0, 0);
    group("coaddtype", "coaddsize", "coaddstyle", "coaddr", "coaddg", "coaddb", 8, 0, 128, 128, 128);
    group("cotagtype", "cotagsize", "cotagstyle", "cotagr", "cotagg", "cotagb", 12, 1, 0, 0, 0);
    auto rgb = [&](const char* r, const char* g, const char* b, int red, int green, int blue) {
        v.insert(QString::fromLatin1(r), red);
        v.insert(QString::fromLatin1(g), green);
        v.insert(QString::fromLatin1(b), blue);
    };
    rgb("ahdfillr", "ahdfillg", "ahdfillb", 153, 153, 153);
    rgb("gridred", "gridgreen", "gridblue", 192, 192, 192);
    v.insert(QStringLiteral("gridsize"), 1);
    rgb("bordercolr", "bordercolg", "bordercolb", 128, 128, 128);
    rgb("datesbackr", "datesbackg", "datesbackb", 255, 255, 255);
    rgb("imagebordr", "imagebordg", "imagebordb", 255, 255, 255);
    v.insert(QStringLiteral("headerbar"), true);
    v.insert(QStringLiteral("printborde"), true);
    // These are the first columns of the six groups in choiceGroup. The other columns of each
    // group get no entry, so a new row starts with one choice set per group.
    for (const char* first : {"bordertypa", "borderstya", "dateback", "weekdaybar", "gridlinesy", "prevon"})
        v.insert(QString::fromLatin1(first), 1);
    return v;
}

QStringList choiceGroup(const QString& column) {
    static const QList<QStringList> groups = {
        {QStringLiteral("bordertypa"), QStringLiteral("bordertypb"), QStringLiteral("bordertypc")},
        {QStringLiteral("borderstya"), QStringLiteral("borderstyb")},
        {QStringLiteral("dateback"), QStringLiteral("dateback2")},
        {QStringLiteral("weekdaybar"), QStringLiteral("weekdayba2")},
        {QStringLiteral("gridlinesy"), QStringLiteral("gridlinesn")},
        {QStringLiteral("prevon"), QStringLiteral("prevoff")},
    };
    // A column is listed in one group at most, so the first match is the answer. A column outside
    // the groups gives an empty list.
    for (const auto& g : groups)
        if (g.contains(column))
            return g;
    return {};
}

} // namespace calendra::themes

namespace calendra::themes {

const ProductKind* productKind(const QString& kind) {
    // Made again when a kind has been registered since (kinds::add).
    static QVector<ProductKind> products;
    // The start value -1 can't equal a size, so the first call builds the table.
    static qsizetype madeFor = -1;
    if (madeFor != kinds::all().size()) {
        products.clear();
        // Kinds without a chooser word are skipped, so an empty kind text finds nothing.
        for (const kinds::Kind* k : kinds::all())
            if (!k->chooserWord.isEmpty())
                products.append({k->chooserWord, k->tableName(), k->nameField(), k->pageField, k->photo(1),
                                 k->captionField, k->themeField});
        madeFor = kinds::all().size();
    }
    for (const auto& k : products)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

} // namespace calendra::themes

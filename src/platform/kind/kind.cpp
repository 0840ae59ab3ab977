/*
 * Builds table definitions for kinds, answers lookups on a kind's description, and checks that
 * description for gaps. addNumbered() supplies the photo columns of monthRowsTable(). problems()
 * gathers its findings as text instead of stopping at the first, so an empty list means that each
 * check passed.
 */
#include "platform/kind/kind.h"
#include <algorithm>

namespace calendra::kinds {

// Both ends are included, and from > to adds nothing. The name in `like` is overwritten, so it may
// be empty.
void addNumbered(QVector<db::Field>& fields, const QString& prefix, int from, int to, const db::Field& like) {
    for (int i = from; i <= to; ++i) {
        db::Field f = like;
        f.name = prefix + QString::number(i);
        fields.append(f);
    }
}

// With photos = 2 and themed set, the columns are it_calname, it_month, it_img1, it_img2,
// it_style, it_theme, it_caption, in that order.
db::TableDef monthRowsTable(const QString& name, int photos, bool themed) {
    using db::Field;
    db::TableDef t{name,
                   {Field::text("it_calname", nameWidth), Field::number("it_month", 2)},
                   {db::Tag{"it_calname", "it_calname"}},
                   "it_calname"};
    addNumbered(t.fields, "it_img", 1, photos, Field::text({}, pathWidth));
    t.fields << Field::text("it_style", styleWidth);
    if (themed)
        t.fields << Field::text("it_theme", themeWidth) << Field::text("it_caption", captionWidth);
    return t;
}

QString Kind::layoutCaption() const {
    return captionField.isEmpty() ? QString() : (table.name + QLatin1Char('.') + captionField).toUpper();
}

// An unknown code falls back to the first style, so null means that the kind has no styles. The
// pointer leads into this Kind's own list and lives no longer than that.
const StyleLayout* Kind::style(const QString& code) const {
    if (styles.isEmpty())
        return nullptr;
    QString c = code;
    // Fixed-width column values arrive padded with blanks, while the comparison below is exact.
    while (c.endsWith(QLatin1Char(' ')))
        c.chop(1);
    for (const StyleLayout& s : styles)
        if (s.code == c)
            return &s;
    return &styles.first();
}

QStringList problems(const Kind& k) {
    QStringList out;
    const QString who = k.word.isEmpty() ? QStringLiteral("a kind") : k.word;
    auto missing = [&](const QString& what, const QString& value) {
        if (value.isEmpty())
            out << QStringLiteral("%1: no %2").arg(who, what);
    };
    missing(QStringLiteral("word"), k.word);
    missing(QStringLiteral("table"), k.table.name);
    missing(QStringLiteral("project column"), k.table.projectField);
    missing(QStringLiteral("photo column"), k.photoField);
    missing(QStringLiteral("style column"), k.styleField);
    missing(QStringLiteral("designer form"), k.form);
    missing(QStringLiteral("print form"), k.printForm);
    missing(QStringLiteral("hub title"), k.hub.title);
    missing(QStringLiteral("hub picture"), k.hub.picture);
    missing(QStringLiteral("hub tip"), k.hub.goTip);
    missing(QStringLiteral("hub notice title"), k.hub.noticeTitle);
    if (k.photos < 1)
        out << QStringLiteral("%1: no photos").arg(who);
    if (!k.themeField.isEmpty() && k.chooserWord.isEmpty())
        out << QStringLiteral("%1: a theme column without a chooser word").arg(who);
    // True when exactly one of the two is set; both or neither is fine.
    if (k.startMonthField.isEmpty() != k.startYearField.isEmpty())
        out << QStringLiteral("%1: a start month without a start year, or the other way").arg(who);
    if (!k.order.caltype.isEmpty() && k.order.uploadForm.isEmpty())
        out << QStringLiteral("%1: ordered without an upload form").arg(who);
    // Both pages count, so first = last is a valid range of one page.
    if (!k.pageField.isEmpty() && k.newRows.firstPage > k.newRows.lastPage)
        out << QStringLiteral("%1: no pages for a new project").arg(who);

    for (const StyleLayout& s : k.styles)
        if (s.code.isEmpty() || s.layout.isEmpty())
            out << QStringLiteral("%1: a style without its code or layout").arg(who);

    // The match is exact, so a column named in another letter case is reported as absent.
    auto has = [&](const QString& column) {
        return std::any_of(k.table.fields.cbegin(), k.table.fields.cend(),
                           [&](const db::Field& f) { return f.name == column; });
    };
    // Empty names are skipped in the loop below: some of these columns are optional, and the
    // required ones were reported above.
    QStringList columns{k.table.projectField, k.pageField,       k.styleField,    k.themeField,
                        k.captionField,       k.startMonthField, k.startYearField};
    for (int i = 1; i <= k.photos; ++i)
        columns << k.photo(i);
    // The keys of these preset values are column names, so a misspelt one shows up here.
    columns << k.newRows.values.keys() << k.newRows.firstPageValues.keys();
    for (const QString& c : columns)
        if (!c.isEmpty() && !has(c))
            out << QStringLiteral("%1: %2 has no column %3").arg(who, k.table.name, c);
    return out;
}

} // namespace calendra::kinds

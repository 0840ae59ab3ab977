#pragma once
// Fixture theme rows: every csettings column the restyle and the colouring read, each with a
// value of its own, so a test can tell which group a layout row was given.
#include "platform/db/cursor.h"
#include "platform/db/field.h"
#include <QStringList>

namespace calendra::testing {

inline QStringList themeFontColumns() {
    return {"yearfont",   "monthtype",  "weekstype", "daystype", "meventfont",
            "captiontyp", "conametype", "coaddtype", "cotagtype"};
}

inline QStringList themeNumberColumns() {
    return {"yearsize",   "yearstyle",  "ayrpenr",    "ayrpeng",    "ayrpenb",    "monthsize",  "monthstyle",
            "amopenr",    "amopeng",    "amopenb",    "adowfsize",  "weeksstyle", "adowpenr",   "adowpeng",
            "adowpenb",   "adatfsize",  "daysstyle",  "adatpenr",   "adatpeng",   "adatpenb",   "meventsize",
            "meventstyl", "meventred",  "meventgree", "meventblue", "ahdfillr",   "ahdfillg",   "ahdfillb",
            "gridred",    "gridgreen",  "gridblue",   "gridsize",   "bordercolr", "bordercolg", "bordercolb",
            "datesbackr", "datesbackg", "datesbackb", "imagebordr", "imagebordg", "imagebordb", "captionsiz",
            "captionsty", "captionr",   "captiong",   "captionb",   "conamesize", "conamesty",  "conamer",
            "conameg",    "conameb",    "coaddsize",  "coaddstyle", "coaddr",     "coaddg",     "coaddb",
            "cotagsize",  "cotagstyle", "cotagr",     "cotagg",     "cotagb",     "aevntred",   "aevntgreen",
            "aevntblue"};
}

// The fixture csettings table.
inline db::TableDef themeTable() {
    db::TableDef def{QStringLiteral("csettings"), {db::Field::text(QStringLiteral("themename"), 40)}, {}};
    for (const QString& c : themeFontColumns())
        def.fields << db::Field::text(c, 40);
    for (const QString& c : themeNumberColumns())
        def.fields << db::Field::number(c, 5);
    def.fields << db::Field::number(QStringLiteral("bordertypb"), 1)
               << db::Field::number(QStringLiteral("bordertypc"), 1)
               << db::Field::text(QStringLiteral("imagem"), 254);
    return def;
}

// A theme row whose every value tells its theme (seed) and column apart: numbers 1-250, fonts
// " Font<seed><column> " (with blanks, which the restyle trims).
inline QHash<QString, QVariant> themeValues(int seed, const QString& name) {
    QHash<QString, QVariant> v;
    v.insert(QStringLiteral("themename"), name);
    const QStringList nums = themeNumberColumns();
    for (int i = 0; i < nums.size(); ++i)
        v.insert(nums[i], (seed * 61 + i * 7) % 250 + 1);
    for (const QString& c : themeFontColumns())
        v.insert(c, QStringLiteral(" Font%1%2 ").arg(seed).arg(c));
    // Odd seeds have a picture border, even seeds a colour border.
    v.insert(QStringLiteral("bordertypb"), seed % 2);
    v.insert(QStringLiteral("bordertypc"), 0);
    v.insert(QStringLiteral("imagem"), QStringLiteral("images/borders/theme%1.jpg ").arg(seed));
    return v;
}

inline db::Record themeRecord(int seed, const QString& name = QStringLiteral("fixture")) {
    db::Record r;
    r.values = themeValues(seed, name);
    return r;
}

} // namespace calendra::testing

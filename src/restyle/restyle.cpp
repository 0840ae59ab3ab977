#include "restyle/restyle.h"
#include "kinds/registry.h"
#include "platform/core/host.h"
#include "platform/db/datasession.h"
#include "platform/report/expression.h"
#include "restyle/themerow.h"
#include <QStringList>

namespace calendra::restyle {

using report::LayoutObject;

namespace {

// A text element group of the theme: size, font name, style code, red, green, blue.
struct TextGroup {
    const char* size;
    const char* face;
    const char* style;
    const char* red;
    const char* green;
    const char* blue;
};

const TextGroup yearGroup{"yearsize", "yearfont", "yearstyle", "ayrpenr", "ayrpeng", "ayrpenb"};
const TextGroup monthGroup{"monthsize", "monthtype", "monthstyle", "amopenr", "amopeng", "amopenb"};
const TextGroup weekdayGroup{"adowfsize", "weekstype", "weeksstyle", "adowpenr", "adowpeng", "adowpenb"};
const TextGroup dayGroup{"adatfsize", "daystype", "daysstyle", "adatpenr", "adatpeng", "adatpenb"};
const TextGroup eventGroup{"meventsize", "meventfont", "meventstyl", "meventred", "meventgree", "meventblue"};
const TextGroup captionGroup{"captionsiz", "captiontyp", "captionsty", "captionr", "captiong", "captionb"};
const TextGroup sponsorGroup{"conamesize", "conametype", "conamesty", "conamer", "conameg", "conameb"};
const TextGroup addressGroup{"coaddsize", "coaddtype", "coaddstyle", "coaddr", "coaddg", "coaddb"};
const TextGroup sloganGroup{"cotagsize", "cotagtype", "cotagstyle", "cotagr", "cotagg", "cotagb"};
const TextGroup cornerGroup{"wl_fsize", "wl_fname", "wl_ftype", "wl_r", "wl_g", "wl_b"};

int num(const db::Record& r, const char* col) {
    return static_cast<int>(r.number(QLatin1String(col)));
}

void writeText(LayoutObject& o, const db::Record& r, const TextGroup& g) {
    o.fontsize = r.number(QLatin1String(g.size));
    o.fontface = r.text(QLatin1String(g.face));
    o.fontstyle = num(r, g.style);
    o.penred = num(r, g.red);
    o.pengreen = num(r, g.green);
    o.penblue = num(r, g.blue);
}

void writeFill(LayoutObject& o, const db::Record& r, const char* red, const char* green, const char* blue) {
    o.fillred = num(r, red);
    o.fillgreen = num(r, green);
    o.fillblue = num(r, blue);
}

void writeGridPen(LayoutObject& o, const db::Record& r) {
    o.penred = num(r, "gridred");
    o.pengreen = num(r, "gridgreen");
    o.penblue = num(r, "gridblue");
}

// The weekday bar (and, in the monthly restyle, every rectangle): the theme's weekday fill, framed
// in the grid colour and width.
void weekdayBar(LayoutObject& o, const db::Record& t) {
    writeFill(o, t, "ahdfillr", "ahdfillg", "ahdfillb");
    writeGridPen(o, t);
    o.pensize = t.number(QStringLiteral("gridsize"));
}

// Every line: in the grid colour, pen width 1.
void gridLine(LayoutObject& o, const db::Record& t) {
    writeGridPen(o, t);
    writeFill(o, t, "gridred", "gridgreen", "gridblue");
    o.pensize = 1;
    o.offset = 1;
}

QStringList numbered(const QString& stem, int last) {
    QStringList out;
    for (int i = 1; i <= last; ++i)
        out << stem + QString::number(i);
    return out;
}

struct Tests {
    QString startyear = report::hostReference(QStringLiteral("startyear")).toUpper();
    QString coveryear = report::hostReference(QStringLiteral("coveryear")).toUpper();
    QString pickedmonth = report::hostReference(QStringLiteral("pickedmonth")).toUpper();
    QString monthYear = QString::fromLatin1(monthYearExpression).toUpper();
    QStringList monthNames = numbered(QStringLiteral("MONTHS.MO_NAME"), 12);
    QStringList weekdays{"DAYS.MON", "DAYS.TUE", "DAYS.WED", "DAYS.THU", "DAYS.FRI", "DAYS.SAT", "DAYS.SUN"};
    QString sday = report::hostReference(QStringLiteral("sday")).toUpper();
    QStringList grids = [] {
        QStringList g;
        for (const char* m :
             {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"})
            g << report::hostReference(QLatin1String(m)).toUpper();
        return g;
    }();
    QStringList cells = numbered(QStringLiteral("PHONENUMBERS.SEDIT"), 38);
    QStringList corners{"CWALLIMAGES.WL_ULTXT", "CWALLIMAGES.WL_URTXT", "CWALLIMAGES.WL_LLTXT",
                        "CWALLIMAGES.WL_LRTXT"};
};

const Tests& tests() {
    static const Tests t;
    return t;
}

bool startsAny(const QString& e, const QStringList& list) {
    for (const QString& s : list)
        if (e.startsWith(s))
            return true;
    return false;
}

// The theme's border picture when its border flags say picture, as the screen decides them (the
// last of the three flags at 1 wins); empty for a colour or no border.
QString borderPicture(const db::Record& t) {
    QString picture;
    if (num(t, "bordertypb") == 1)
        picture = t.text(QStringLiteral("imagem")).trimmed();
    if (num(t, "bordertypc") == 1)
        picture.clear();
    return picture;
}

void restyleRow(LayoutObject& o, const db::Record& t, const Variant& v, const db::Record* wall) {
    const Tests& k = tests();
    const bool field = o.objtype == report::Field;
    const bool label = o.objtype == report::Label;
    const bool line = o.objtype == report::Line;
    const bool rect = o.objtype == report::Rectangle;
    if (!field && !label && !line && !rect)
        return;
    const QString e = o.expr.toUpper(); // prefix tests: upper case, not trimmed

    // The texts of the calendar itself: the year, the month name, the weekday names, the day
    // numbers and the day-cell texts, each in the theme's font and colour for it.
    if (field && e.startsWith(k.startyear))
        writeText(o, t, yearGroup);
    if (field && (e.startsWith(k.pickedmonth) || e.startsWith(k.monthYear) || startsAny(e, k.monthNames)))
        writeText(o, t, monthGroup);
    if (field && startsAny(e, k.weekdays))
        writeText(o, t, weekdayGroup);
    if ((field && e.startsWith(k.sday)) || (label && e.startsWith(QLatin1Char('1'))) ||
        (field && startsAny(e, k.grids)))
        writeText(o, t, dayGroup);
    if (field && startsAny(e, k.cells))
        writeText(o, t, eventGroup);

    // Every variant: the calendar border shows the theme's picture where the theme has one.
    if (rect && o.objcode == 4)
        o.fillpicture = borderPicture(t);

    if (v.kind == Variant::Monthly) {
        if (rect)
            weekdayBar(o, t);
        if (line)
            gridLine(o, t);
        return;
    }

    if (rect && o.objcode == 6)
        weekdayBar(o, t);
    if (line)
        gridLine(o, t);
    if (rect && o.objcode == 4)
        writeFill(o, t, "bordercolr", "bordercolg", "bordercolb");
    if (rect && o.objcode == 5)
        writeFill(o, t, "datesbackr", "datesbackg", "datesbackb");
    if (rect && (o.objcode == 9 || o.objcode == 8))
        writeFill(o, t, "imagebordr", "imagebordg", "imagebordb");
    if (field && !v.caption.isEmpty() && e.startsWith(v.caption))
        writeText(o, t, captionGroup);
    // The cover's year (blank on month pages) stands beside the title on the border, in its colours.
    if (field && e.startsWith(k.coveryear))
        writeText(o, t, captionGroup);
    if (field && e.startsWith(QLatin1String("CWALLIMAGES.WL_CO1TXT")))
        writeText(o, t, sponsorGroup);
    if (field && (e.startsWith(QLatin1String("CWALLIMAGES.WL_CO2TXT")) ||
                  e.startsWith(QLatin1String("CWALLIMAGES.WL_CO3TXT"))))
        writeText(o, t, addressGroup);
    if (field && e.startsWith(QLatin1String("CWALLIMAGES.WL_CO4TXT")))
        writeText(o, t, sloganGroup);
    if (v.kind == Variant::Wall && wall && field && startsAny(e, k.corners))
        writeText(o, *wall, cornerGroup);
}

} // namespace

void commoncode(report::Layout& layout, const db::Record& theme, const Variant& variant,
                const db::Record* wallRow) {
    for (LayoutObject& o : layout.rows)
        restyleRow(o, theme, variant, wallRow);
}

namespace {

// The restyle of `layout` from the theme row found, with the wall's corner texts for its kind.
void restyleFrom(Host& host, report::Layout& layout, const db::Record& theme, const Variant& variant) {
    std::optional<db::Record> wall;
    if (variant.kind == Variant::Wall) {
        if (db::Cursor* c = host.session().cursor(kinds::wall().tableName()); c && !c->eof())
            wall = c->record();
    }
    commoncode(layout, theme, variant, wall ? &*wall : nullptr);
}

} // namespace

bool commoncode(Host& host, report::Layout& layout, const Variant& variant) {
    const std::optional<db::Record> theme = themeRow(host.session());
    if (!theme)
        return false;
    restyleFrom(host, layout, *theme, variant);
    return true;
}

bool commoncode(Host& host, const QString& layoutName, const Variant& variant) {
    const std::optional<db::Record> theme = themeRow(host.session());
    if (!theme)
        return false; // the file is not even read
    report::Layout layout = report::Layout::open(layoutName);
    restyleFrom(host, layout, *theme, variant);
    layout.save();
    return true;
}

} // namespace calendra::restyle

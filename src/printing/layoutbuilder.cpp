/*
 * Builds report layouts object by object, then fits their type sizes to the themes. The drawing
 * calls each fill in a LayoutObject and end in add(), which appends it to l.rows, so call order is
 * row order. printOnlyWhere() works on rows already added, and proportionType() on a finished
 * layout, which it compares with a copy styled by a made-up theme.
 */
#include "printing/layoutbuilder.h"
#include <cmath>

namespace calendra::printing {

using report::LayoutObject;

LayoutBuilder::LayoutBuilder(const QString& name, int width, int height, QColor rectPen, QColor linePen)
    : rectPen_(rectPen), linePen_(linePen) {
    l.name = name;
    l.pageWidth = width;
    l.pageHeight = height;
    // Only the third band has a height, and it takes the whole page.
    l.bandHeight = {0, 0, height, 0, 0};
}

// A band set in `o` is replaced by the current one. The returned reference lets the caller adjust
// the row, but only until the next add, since appending may move the rows in memory.
LayoutObject& LayoutBuilder::add(LayoutObject o) {
    o.band = band;
    l.rows.append(o);
    return l.rows.last();
}

LayoutObject& LayoutBuilder::rect(LayoutBox b, int tag, QColor fill, double pen) {
    return rect(b, tag, fill, pen, rectPen_);
}

LayoutObject& LayoutBuilder::rect(LayoutBox b, int tag, QColor fill, double pen, QColor penColor,
                                  int radius) {
    LayoutObject o;
    o.objtype = report::Rectangle;
    o.objcode = tag;
    o.hpos = b.x, o.vpos = b.y, o.width = b.w, o.height = b.h;
    o.fillpat = 1;
    o.fillred = fill.red(), o.fillgreen = fill.green(), o.fillblue = fill.blue();
    o.pensize = pen;
    o.penred = penColor.red(), o.pengreen = penColor.green(), o.penblue = penColor.blue();
    o.radius = radius;
    return add(o);
}

LayoutObject& LayoutBuilder::line(int x, int y, int w, int h) {
    return line(x, y, w, h, linePen_);
}

LayoutObject& LayoutBuilder::line(int x, int y, int w, int h, QColor color, double pen) {
    LayoutObject o;
    o.objtype = report::Line;
    o.hpos = x, o.vpos = y, o.width = w, o.height = h;
    o.pensize = pen;
    o.offset = 1;
    o.penred = color.red(), o.pengreen = color.green(), o.penblue = color.blue();
    return add(o);
}

// `expr` is stored as an expression, not as wording to print; fixed wording goes through label(),
// which puts it in quotes.
LayoutObject& LayoutBuilder::text(const QString& expr, LayoutBox b, const QString& face, double size,
                                  int style, report::Align align, QColor pen, int type) {
    LayoutObject o;
    o.objtype = type;
    o.expr = expr;
    o.hpos = b.x, o.vpos = b.y, o.width = b.w, o.height = b.h;
    o.fontface = face;
    o.fontsize = size;
    o.fontstyle = style;
    o.align = align;
    o.penred = pen.red(), o.pengreen = pen.green(), o.penblue = pen.blue();
    o.fillpat = 0;
    return add(o);
}

LayoutObject& LayoutBuilder::label(const QString& literal, LayoutBox b, const QString& face, double size,
                                   int style, report::Align align, QColor pen) {
    return text(QLatin1Char('"') + literal + QLatin1Char('"'), b, face, size, style, align, pen,
                report::Label);
}

LayoutObject& LayoutBuilder::picture(const QString& expr, LayoutBox b, report::Scaling scaling) {
    LayoutObject o;
    o.objtype = report::Picture;
    o.picexpr = expr;
    o.hpos = b.x, o.vpos = b.y, o.width = b.w, o.height = b.h;
    o.scaling = scaling;
    o.fillpat = 0;
    o.pensize = 0;
    return add(o);
}

const std::vector<TextSize>& standardTextSizes() {
    static const std::vector<TextSize> sizes = {{"yearsize", 28},   {"monthsize", 18}, {"adowfsize", 10},
                                                {"adatfsize", 10},  {"meventsize", 8}, {"captionsiz", 12},
                                                {"conamesize", 14}, {"coaddsize", 8},  {"cotagsize", 11}};
    return sizes;
}

namespace {
// A theme row with the text sizes of the shipped themes; every font is a marker, so the rows the
// restyle gives a theme size can be told apart.
const char kMarker[] = "\x01standard";
// The sizes are real because proportionType() divides by them. Colours and styles can be 0, since
// it reads back only the face and the size.
db::Record standardTheme() {
    db::Record t;
    for (const auto& [column, size] : standardTextSizes())
        t.values.insert(QLatin1String(column), size);
    for (const char* face : {"yearfont", "monthtype", "weekstype", "daystype", "meventfont", "captiontyp",
                             "conametype", "coaddtype", "cotagtype"})
        t.values.insert(QLatin1String(face), QLatin1String(kMarker));
    for (const char* n :
         {"yearstyle",  "ayrpenr",    "ayrpeng",    "ayrpenb",    "monthstyle", "amopenr",    "amopeng",
          "amopenb",    "weeksstyle", "adowpenr",   "adowpeng",   "adowpenb",   "daysstyle",  "adatpenr",
          "adatpeng",   "adatpenb",   "meventstyl", "meventred",  "meventgree", "meventblue", "captionsty",
          "captionr",   "captiong",   "captionb",   "conamesty",  "conamer",    "conameg",    "conameb",
          "coaddstyle", "coaddr",     "coaddg",     "coaddb",     "cotagstyle", "cotagr",     "cotagg",
          "cotagb",     "ahdfillr",   "ahdfillg",   "ahdfillb",   "gridred",    "gridgreen",  "gridblue",
          "gridsize",   "bordercolr", "bordercolg", "bordercolb", "datesbackr", "datesbackg", "datesbackb",
          "imagebordr", "imagebordg", "imagebordb", "bordertypb", "bordertypc"})
        t.values.insert(QLatin1String(n), 0);
    t.values.insert(QStringLiteral("imagem"), QString());
    return t;
}
} // namespace

void proportionType(report::Layout& layout, const restyle::Variant& variant) {
    proportionType(layout, [&variant](report::Layout& l, const db::Record& theme) {
        restyle::commoncode(l, theme, variant);
    });
}

// Rows are matched by index, so `restyle` must not add, remove or reorder them. Run this once per
// layout: a second pass would find the standard size already in place and set the scale to 1.
void proportionType(report::Layout& layout,
                    const std::function<void(report::Layout&, const db::Record&)>& restyle) {
    report::Layout themed = layout;
    restyle(themed, standardTheme());
    for (int i = 0; i < layout.rows.size(); ++i) {
        const report::LayoutObject& t = themed.rows[i];
        report::LayoutObject& o = layout.rows[i];
        // Rows that took no face from the theme keep their drawn size. The size check also rules
        // out a division by zero below.
        if (t.fontface != QLatin1String(kMarker) || t.fontsize <= 0)
            continue;
        // Text drawn at 13.5 in a group with standard size 18 gets 13.5 / 18 = 0.75, then a
        // fontsize of 18. The scale must be worked out before the size is overwritten.
        o.typescale = std::round(o.fontsize / t.fontsize * 1000) / 1000;
        o.fontsize = t.fontsize;
    }
}

// Wraps the condition each row already has, so calls can be stacked. A `first` equal to the row
// count changes nothing.
void LayoutBuilder::printOnlyWhere(qsizetype first, const QString& condition, bool holds) {
    for (qsizetype i = first; i < l.rows.size(); ++i) {
        QString& when = l.rows[i].printwhen;
        const QString own = when.trimmed().isEmpty() ? QStringLiteral("\"1\"") : when;
        // With `holds`, a row without its own condition simply takes `condition`. Otherwise an own
        // condition X becomes iif(condition, X, "") with `holds` and iif(condition, "", X)
        // without. One arg() call fills all three places, so a %1 inside a condition stays as it
        // is.
        when = holds && own == QLatin1String("\"1\"")
                   ? condition
                   : QStringLiteral("iif(%1, %2, %3)")
                         .arg(condition, holds ? own : QStringLiteral("\"\""),
                              holds ? QStringLiteral("\"\"") : own);
    }
}

} // namespace calendra::printing

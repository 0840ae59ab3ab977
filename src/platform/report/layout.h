#pragma once
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

namespace calendra::report {

// The sheet of a layout, in ten-thousandths of an inch, as a page size for printers and PDF.
QPageSize pageSizeOf(int widthTenThousandths, int heightTenThousandths);
// The sheet with zero margins, the layout owning the whole of it; landscape when wider than high.
QPageLayout pageLayoutOf(int widthTenThousandths, int heightTenThousandths);

// Object types of a layout row.
enum ObjType { Label = 5, Line = 6, Rectangle = 7, Field = 8, Picture = 17 };

// Bands of a layout, in the order the columns and the file list them.
enum class Band { Title, PageHeader, Detail, PageFooter, Summary };
constexpr int bandCount = 5;
QString bandName(Band band); // "title", "pageheader", "detail", "pagefooter", "summary"
bool bandFromName(const QString& name, Band* band);

// How a picture fills its frame.
// Keep: scaled to fit, aspect kept, centred; Fill: scaled to cover the frame, aspect kept, centred
// and cut at the frame.
enum class Scaling { Clip = 0, Stretch = 1, Keep = 2, Fill = 3 };

// Horizontal alignment of a label's or field's text.
enum class Align { Left = 0, Right = 1, Center = 2 };

// One layout object: a row of the layout table. Positions and sizes are in ten-thousandths of
// an inch; the vertical position is measured from the top of the object's band.
struct LayoutObject {
    // Columns that the restyle reads or writes.
    int objtype = Label;
    int objcode = 0; // rectangle tag (weekday bar 6, border 4, dates box 5, photo border 8/9)
    QString expr;    // a field's expression; a label's text as a literal ("\"May\"")
    QString fontface;
    double fontsize = 10;                      // points
    int fontstyle = 0;                         // 0 normal, 1 bold, 2 italic, 3 bold italic
    int penred = 0, pengreen = 0, penblue = 0; // text colour; outline of lines and rectangles
    int fillred = 255, fillgreen = 255, fillblue = 255;
    double pensize = 1; // line width in points; 0 draws no outline
    int offset = 0;     // kept for the restyle (it sets 1 on lines); drawing does not use it

    // Columns that drawing needs.
    Band band = Band::Detail;
    int hpos = 0, vpos = 0, width = 0, height = 0;
    int fillpat = 0; // rectangles: 0 no fill, 1 solid fill
    int radius = 0;  // rectangles: corner radius (ten-thousandths of an inch)
    Align align = Align::Left;
    bool stretch = false; // fields: grow downward to hold all of their word-wrapped text
    QString picture;      // pictures: a file (relative paths start from sources)
    QString picexpr;      // pictures: an expression giving the file; used instead of `picture` when set
    Scaling scaling = Scaling::Keep;
    QString comment; // a designer's note; never printed
    // Rectangles: a picture (the theme's border picture) stretched over the whole sheet and seen
    // through the rectangle, over its fill. Written by the restyle; empty: the fill alone.
    QString fillpicture;
    // Labels and fields: the text prints at fontsize times this, so a layout keeps its own type
    // sizes in proportion to its sheet while the restyle writes the theme's sizes.
    double typescale = 1;
    // An expression; when set, the object prints only when it holds (a non-blank text, a
    // non-zero number, true), so a photo's frame prints with its photo and not without it.
    QString printwhen;

    bool operator==(const LayoutObject&) const = default;
};

// A report layout: page size, band heights and its table of objects, kept in
// sources/<name>.layout.json. Reading checks the format; rewriting is atomic.
class Layout {
  public:
    QString name;          // lower case, e.g. "walldates1"
    int pageWidth = 85000; // ten-thousandths of an inch
    int pageHeight = 110000;
    std::array<int, bandCount> bandHeight{0, 0, 110000, 0, 0};
    QVector<LayoutObject> rows;

    int bandHeightOf(Band b) const { return bandHeight[static_cast<int>(b)]; }

    // sources/<name>.layout.json
    static QString pathFor(const QString& name);
    static bool exists(const QString& name);

    // Reads the layout of that name from sources; throws calendra::Error naming the layout
    // when the file is missing, unreadable or not a valid layout.
    static Layout open(const QString& name);
    static Layout read(const QString& path, const QString& name = {});

    // Rewrites the layout's file (sources/<name>.layout.json) through a temporary file and a
    // rename, so an interrupted write leaves the previous file whole. Throws calendra::Error.
    void save() const;
    void write(const QString& path) const;

    // The file text: fixed key order, one object per line, so a change diffs as the rows it touched.
    QByteArray toJson() const;
    static Layout fromJson(const QByteArray& json, const QString& name);

    bool operator==(const Layout&) const = default;
};

} // namespace calendra::report

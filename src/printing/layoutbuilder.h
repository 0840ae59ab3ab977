#pragma once
#include "platform/report/layout.h"
#include "restyle/restyle.h"
#include <QColor>
#include <QString>
#include <functional>
#include <vector>

namespace calendra::printing {

// Rectangle tags (objcode) that the restyle colours: the calendar border (also every band that
// carries month names and captions, which the themes colour to stand out on it), the dates box
// (where day numbers, the year and the sponsor lines sit), the weekday bar, the photo border and
// the photo mat.
inline constexpr int kTagBorder = 4, kTagDatesBox = 5, kTagWeekdayBar = 6, kTagPhotoBorder = 8,
                     kTagPhotoMat = 9;

// A rectangle on a page, in ten-thousandths of an inch.
struct LayoutBox {
    int x, y, w, h;
};

// A page under construction for the layout generators. Objects go into `band` (the detail band
// unless changed); the one row of `days` prints the detail band once, so a run gives one sheet.
// `rectPen` and `linePen` are the pen colours a rectangle or line takes when none is given.
class LayoutBuilder {
  public:
    LayoutBuilder(const QString& name, int width, int height, QColor rectPen, QColor linePen);
    int width() const { return l.pageWidth; }
    int height() const { return l.pageHeight; }

    report::LayoutObject& add(report::LayoutObject o);
    report::LayoutObject& rect(LayoutBox b, int tag, QColor fill, double pen = 0);
    report::LayoutObject& rect(LayoutBox b, int tag, QColor fill, double pen, QColor penColor,
                               int radius = 0);
    report::LayoutObject& line(int x, int y, int w, int h);
    report::LayoutObject& line(int x, int y, int w, int h, QColor color, double pen = 1);
    report::LayoutObject& text(const QString& expr, LayoutBox b, const QString& face, double size,
                               int style = 0, report::Align align = report::Align::Left,
                               QColor pen = QColor(40, 40, 40), int type = report::Field);
    report::LayoutObject& label(const QString& literal, LayoutBox b, const QString& face, double size,
                                int style = 0, report::Align align = report::Align::Left,
                                QColor pen = QColor(40, 40, 40));
    report::LayoutObject& picture(const QString& expr, LayoutBox b,
                                  report::Scaling scaling = report::Scaling::Keep);
    // The rows from `first` on print only where `condition` holds (`holds`) or only where it does
    // not, beside their own print conditions: a page may hold a part twice, one for each case.
    void printOnlyWhere(qsizetype first, const QString& condition, bool holds);

    report::Layout l;
    report::Band band = report::Band::Detail;

  private:
    QColor rectPen_, linePen_;
};

// The type scale of a built layout. Each generator draws a text at the size it wants on its sheet;
// the restyle writes the theme's sizes over them. So every row that the restyle `variant` gives a
// theme size keeps the shipped themes' standard size for it, and the typescale (drawn size /
// standard size) that the renderer applies: the page prints as drawn in a standard theme, and a
// theme with larger sizes prints proportionally larger.
// The text sizes every shipped theme gives its type groups (theme column, points): what a
// layout's type is proportioned against.
struct TextSize {
    const char* column;
    double size;
};
const std::vector<TextSize>& standardTextSizes();

void proportionType(report::Layout& layout, const restyle::Variant& variant);
// The same for a layout that a restyle of its own themes (the theme row as the second argument).
void proportionType(report::Layout& layout,
                    const std::function<void(report::Layout&, const db::Record&)>& restyle);

} // namespace calendra::printing

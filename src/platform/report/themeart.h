#pragma once
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

class QPainter;
class QPainterPath;

namespace calendra::report {

// How a theme's sheet picture (its border or background picture) lies on a sheet, the same on
// paper and on screen. A tile (a picture whose text "Tile" gives the pixels an inch it prints at)
// repeats from the sheet's corner at that size; any other picture covers the sheet with its
// proportions kept, centred, what overhangs cut off. Neither is ever stretched unevenly.
struct SheetArt {
    QSize full;      // the picture's pixels, oriented
    int tilePpi = 0; // > 0: a tile printed at that many pixels an inch

    bool isNull() const { return full.isEmpty(); }

    // The picture's places on `sheet` (device pixels at `dpiX` x `dpiY` dots an inch) that meet `area`.
    QList<QRectF> places(const QRectF& sheet, double dpiX, double dpiY, const QRectF& area) const;
    // The pixels the picture needs to be drawn at its places at no more than `capDpi` dots an inch
    // of the sheet (never more than its own).
    QSize pixelsFor(const QRectF& sheet, double dpiX, double dpiY, double capDpi) const;
    // Draws `img` (the picture at any size) at its places within `area`. `whole`: `img` stands for
    // the whole picture and is drawn whole at each place, seen through a clip (a PDF file's
    // stand-in); otherwise only the part of it under `area` is drawn.
    void draw(QPainter& p, const QImage& img, const QRectF& sheet, double dpiX, double dpiY,
              const QRectF& area, bool whole) const;
    // The same within the shape `area` (several boxes drawn at once: each place once).
    void draw(QPainter& p, const QImage& img, const QRectF& sheet, double dpiX, double dpiY,
              const QPainterPath& area, bool whole) const;
};

// The "Tile" text of a picture file's header: the pixels an inch it prints at; 0 for none.
int tileResolutionOf(const QString& path);

// The art of `path` over a box of `box` pixels that stands for a sheet of `sheetInches` (its
// proportions may differ from the box's; the box shows the sheet's top left part at the same
// scale on both axes, px per inch = box.width() / sheetInches.width() unless the height asks
// more). Null when the picture cannot be read.
QImage sheetArtImage(const QString& path, QSize box, QSizeF sheetInches);

} // namespace calendra::report

namespace calendra::report {

// WCAG relative luminance of a colour (0 black .. 1 white), and the contrast of two luminances.
double luminance(const QColor& c);
double contrast(double l1, double l2);

// What keeps a text readable (4.5 : 1) on a ground whose luminance runs from `low` to `high`: the
// text's own colour where it reads; else that colour darkened or lightened, the least change that
// reads; invalid when no colour reads against the whole range (then a band goes behind the text).
QColor readableOn(const QColor& text, double low, double high, double least = 4.5);

// The band for a text no colour reads on: a colour of the ground (`mean`) darkened or lightened
// until `text` reads on it.
QColor bandFor(const QColor& text, const QColor& mean, double least = 4.5);

// How a text of colour `text` reads on a ground of which `ground` holds colours sampled under its
// letters, the same on paper and on screen: the ground runs from its 2nd to its 98th percentile of
// luminance; the text takes readableOn()'s colour, or keeps its own with a band of the ground's
// mean tone (bandFor()) behind it where no colour reads. An empty `ground` is the bare sheet.
struct Legible {
    QColor pen;  // the colour the text is drawn in
    QColor band; // valid: a band of this colour goes behind the text
};
Legible legibleOn(const QColor& text, const std::vector<QColor>& ground, double least = 5);

} // namespace calendra::report

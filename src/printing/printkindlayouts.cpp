#include "printing/printkindlayouts.h"
#include "annual/annualkind.h"
#include "cdcase/cdcasekind.h"
#include "miniwall/miniwallkind.h"
#include "platform/core/error.h"
#include "printing/layoutbuilder.h"
#include "printing/printdesk.h"
#include <QColor>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace calendra::printing {

using report::Align;
using report::Band;
using report::Layout;
using report::LayoutObject;
using report::Scaling;

QStringList annualLayoutNames() {
    return {"annual1", "annual2", "annual3", "annual4", "annual5", "annual6",
            "annual7", "annual8", "annual9", "annuala", "annualb", "printAlldates"};
}

QStringList cdLayoutNames() {
    return {"cdcalendar",     "cdcalendar1",    "cdcalendar2",   "cdcalendar3",    "cdcalendar5",
            "cdcalendar6",    "cdcalendar4",    "cdcalendarpdf", "cdcalendarpdf1", "cdcalendarpdf2",
            "cdcalendarpdf3", "cdcalendarpdf5", "cdcalendarpdf6"};
}

QStringList deskLayoutNames() {
    return {"deskcalendar", "deskcover"};
}

QStringList miniwallLayoutNames() {
    return {"miniwall1", "miniwall2", "miniwall3", "miniwall4"};
}

QStringList monthlyLayoutNames() {
    return {"monthly1", "monthly2", "monthly3", "monthly4",     "monthly5",    "monthly6",
            "monthly7", "monthly8", "monthly9", "monthly4save", "familyplanit"};
}

QStringList kindLayoutNames() {
    return annualLayoutNames() + cdLayoutNames() + deskLayoutNames() + miniwallLayoutNames() +
           monthlyLayoutNames();
}

namespace {

using Box = LayoutBox;

const QString kSerif = QStringLiteral("EB Garamond");
const QString kSans = QStringLiteral("Lato");
// The colours a layout carries until its first restyle (the shipped default theme's look).
const QColor kBorder(38, 38, 38), kPaper(255, 255, 255), kLight(245, 245, 245), kInk(40, 40, 40),
    kGrid(150, 150, 150);

// A page of one of these kinds; unset rectangle pens take the ink, lines the grid colour.
class Sheet : public LayoutBuilder {
  public:
    Sheet(const QString& name, int w, int h) : LayoutBuilder(name, w, h, kInk, kGrid) {}
    // The type factor of the sheet: the annual pieces draw their texts this much larger (and
    // their title rows taller) on the 11 by 17 inch poster than on a letter sheet.
    double k = 1;
    LayoutObject& frameOnly(Box b, double pen, QColor color) {
        LayoutObject& o = rect(b, 0, kPaper, pen, color);
        o.fillpat = 0;
        return o;
    }
};

// The calendar border over the whole sheet.
void border(Sheet& p) {
    p.rect({0, 0, p.width(), p.height()}, kTagBorder, kBorder).comment = QStringLiteral("calendar border");
}

// A dates box: the light panel that day numbers, years and sponsor lines are printed on.
LayoutObject& datesBox(Sheet& p, Box b) {
    LayoutObject& o = p.rect(b, kTagDatesBox, kPaper);
    o.comment = QStringLiteral("dates box");
    return o;
}

// One photo slot: the photo border and the photo (an expression giving the file) inside it,
// cropped to fill the slot as a printed calendar's photos do. The border prints with its photo
// only, so a slot left empty leaves the page's own background.
void photo(Sheet& p, Box b, const QString& expr, int frame = 450, int tag = kTagPhotoBorder) {
    LayoutObject& border = p.rect(b, tag, kLight);
    border.comment = QStringLiteral("photo border");
    border.printwhen = expr;
    p.picture(expr, {b.x + frame, b.y + frame, b.w - 2 * frame, b.h - 2 * frame}, Scaling::Fill);
}

// Where a designer's layout page stands its photos: fractions of its photo frame, inside the
// margin (mx, my) that the frame keeps around them. The print maps that inner area onto the
// photo area of the sheet, so each photo keeps its place and shape (the designers' photo frames
// have the sheet's photo areas' proportions); slot N is photo N.
struct Place {
    double x, y, w, h;
};
struct Arrangement {
    QVector<Place> places;
    double mx = 0.03, my = 0.03;
    // The height of an area `width` wide with the arrangement's proportions, given the
    // designer's photo frame of `fw` by `fh` pixels.
    static int heightFor(int width, double fw, double fh, double mx, double my) {
        return int(std::lround(width * (fh * (1 - 2 * my)) / (fw * (1 - 2 * mx))));
    }
};
// The photos of an arrangement in `area`: each picture where the designer's slot stands, its
// border `frame` around it.
void arrange(Sheet& p, Box area, const Arrangement& a, const std::function<QString(int)>& expr, int frame,
             int tag = kTagPhotoBorder, int radius = 0) {
    const double iw = 1 - 2 * a.mx, ih = 1 - 2 * a.my;
    for (int i = 0; i < a.places.size(); ++i) {
        const Place& f = a.places[i];
        const int x = area.x + int(std::lround((f.x - a.mx) / iw * area.w));
        const int y = area.y + int(std::lround((f.y - a.my) / ih * area.h));
        const int w = int(std::lround(f.w / iw * area.w)), h = int(std::lround(f.h / ih * area.h));
        const QString e = expr(i + 1);
        LayoutObject& border =
            p.rect({x - frame, y - frame, w + 2 * frame, h + 2 * frame}, tag, kLight, 0, kInk, radius);
        border.comment = QStringLiteral("photo border");
        border.printwhen = e;
        p.picture(e, {x, y, w, h}, Scaling::Fill);
    }
}

// Photo slots of an area in columns and rows, each cell {col, row, colspan, rowspan}.
struct Cell {
    int c, r, cs, rs;
};
QVector<Box> split(Box a, int cols, int rows, const QVector<Cell>& cells, int gap) {
    const double cw = (a.w - gap * (cols - 1)) / double(cols);
    const double rh = (a.h - gap * (rows - 1)) / double(rows);
    QVector<Box> out;
    for (const Cell& c : cells)
        out.append({a.x + int(c.c * (cw + gap)), a.y + int(c.r * (rh + gap)),
                    int(c.cs * cw + (c.cs - 1) * gap), int(c.rs * rh + (c.rs - 1) * gap)});
    return out;
}
void photos(Sheet& p, const QVector<Box>& boxes, const std::function<QString(int)>& expr, int frame = 450) {
    for (int i = 0; i < boxes.size(); ++i)
        photo(p, boxes[i], expr(i + 1), frame);
}

// ---- month grid of a month page ------------------------------------------------------------

const char* const kWeekdayFull[] = {"sunday",   "monday", "tuesday", "wednesday",
                                    "thursday", "friday", "saturday"};
const char* const kWeekdayShort[] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
const char* const kInitials[] = {"su", "m", "t", "w", "th", "f", "s"};

struct GridSpec {
    Box area;              // weekday bar and the six week rows
    int bar = 2200;        // weekday bar height
    bool fullNames = true; // "Sunday" or "SUN" in the bar
    double weekdaySize = 10, daySize = 10, textSize = 8;
    bool texts = true;       // the cell texts phonenumbers.sedit1 .. 38
    bool neighbours = false; // small grids of the previous and next month in the free cells
    bool lanes = false;      // family planner: four lanes per week, names at the left
    // The sponsor lines in the free cells of the sixth week (between the neighbour grids when
    // they show, stacked one a line): scaled by `sponsorSize`, stacked when `sponsorStacked` too.
    bool sponsor = false, sponsorStacked = false;
    double sponsorSize = 1;
    int nameColumn = 0;
    QString dayField = QStringLiteral("host.sday%1");
};

// A small grid of the previous ("pmw") or next ("nmw") month: its name, the weekday initials and
// six weeks, one line each.
void neighbourGrid(Sheet& p, const QString& prefix, const QString& nameProperty, Box b) {
    p.text(QStringLiteral("host.") + nameProperty, {b.x, b.y, b.w, 1100}, kSans, 6.5, 1, Align::Center);
    const int cw = b.w / 7, top = b.y + 1100, rh = (b.h - 1100 - 900) / 6;
    for (int d = 0; d < 7; ++d)
        p.text(QStringLiteral("days.") + kInitials[d], {b.x + d * cw, top, cw, 900}, kSans, 6, 1,
               Align::Center);
    for (int w = 1; w <= 6; ++w)
        for (int d = 1; d <= (w == 6 ? 3 : 7); ++d)
            p.text(QStringLiteral("host.%1%2s%3").arg(prefix).arg(w).arg(d),
                   {b.x + (d - 1) * cw, top + 900 + (w - 1) * rh, cw, rh}, kSans, 6, 0, Align::Center);
}

// The sponsor lines without the logo, for the free cells of a grid or a narrow column: the name
// over the address and the phone (side by side, or stacked one a line) and the slogan.
void sponsorLines(Sheet& p, Box b, double size, bool stacked) {
    const int n = stacked ? 4 : 3;
    const int h1 = b.h * (stacked ? 30 : 38) / 100, hl = (b.h - h1) / (n - 1);
    p.text(QStringLiteral("cwallimages.wl_co1txt"), {b.x, b.y, b.w, h1}, kSerif, 11 * size, 1, Align::Center);
    if (stacked) {
        p.text(QStringLiteral("cwallimages.wl_co2txt"), {b.x, b.y + h1, b.w, hl}, kSans, 7 * size, 0,
               Align::Center);
        p.text(QStringLiteral("cwallimages.wl_co3txt"), {b.x, b.y + h1 + hl, b.w, hl}, kSans, 7 * size, 0,
               Align::Center);
    } else {
        p.text(QStringLiteral("cwallimages.wl_co2txt"), {b.x, b.y + h1, b.w / 2 - 300, hl}, kSans, 7 * size,
               0, Align::Right);
        p.text(QStringLiteral("cwallimages.wl_co3txt"), {b.x + b.w / 2 + 300, b.y + h1, b.w / 2 - 300, hl},
               kSans, 7 * size, 0, Align::Left);
    }
    p.text(QStringLiteral("cwallimages.wl_co4txt"), {b.x, b.y + b.h - hl, b.w, hl}, kSerif, 8.5 * size, 2,
           Align::Center);
}

void monthGrid(Sheet& p, const GridSpec& g) {
    const int x0 = g.area.x + g.nameColumn;
    const int cw = (g.area.w - g.nameColumn) / 7;
    const int top = g.area.y + g.bar;
    const int rh = (g.area.h - g.bar) / 6;
    const int right = x0 + 7 * cw, bottom = top + 6 * rh;
    p.rect({g.area.x, g.area.y, right - g.area.x, g.bar}, kTagWeekdayBar, kBorder, 1, kBorder).comment =
        QStringLiteral("weekday bar");
    for (int d = 0; d < 7; ++d)
        p.text(QStringLiteral("days.") + (g.fullNames ? kWeekdayFull[d] : kWeekdayShort[d]),
               {x0 + d * cw, g.area.y + (g.bar - int(g.weekdaySize * 150)) / 2, cw, int(g.weekdaySize * 170)},
               kSans, g.weekdaySize, 1, Align::Center, Qt::white);
    const int number = int(g.daySize * 165);
    // The family planner's head row over each day's lanes: two lines of its text (in the tallest
    // faces the themes name, 1.4 em a line) beside its number.
    const int headText = int(g.textSize * 2 * 195), head = std::max(number, headText) + 300;
    for (int n = 1; n <= 38; ++n) {
        const int cx = x0 + ((n - 1) % 7) * cw, cy = top + ((n - 1) / 7) * rh;
        const int pad = std::min(450, cw / 10);
        if (g.lanes) { // the day's head row: its text at the left, its number (two digits) at the right
            const int nw = int(g.daySize * 190);
            p.text(g.dayField.arg(n), {cx + cw - pad - nw, cy + 150, nw, number}, kSans, g.daySize, 1,
                   Align::Right);
            p.text(QStringLiteral("phonenumbers.sedit%1").arg(n),
                   {cx + pad, cy + 150, cw - 3 * pad - nw, headText}, kSans, g.textSize);
        } else {
            p.text(g.dayField.arg(n), {cx + pad, cy + 250, cw - 2 * pad, number}, kSans, g.daySize, 1);
            if (g.texts)
                p.text(QStringLiteral("phonenumbers.sedit%1").arg(n),
                       {cx + pad, cy + 250 + number, cw - 2 * pad, rh - number - 450}, kSans, g.textSize);
        }
    }
    // Rules: week rows and day columns; the sixth week holds cells 36 to 38 only.
    const int freeLeft = x0 + 3 * cw;
    for (int r = 0; r <= 5; ++r)
        p.line(g.area.x, top + r * rh, right - g.area.x, 0);
    p.line(g.area.x, bottom, freeLeft - g.area.x, 0);
    p.line(g.area.x, top, 0, 6 * rh);
    for (int c = g.nameColumn ? 0 : 1; c <= 3; ++c)
        p.line(x0 + c * cw, top, 0, 6 * rh);
    for (int c = 4; c <= 7; ++c)
        p.line(x0 + c * cw, top, 0, 5 * rh);
    if (g.lanes) { // under each day's head row, a lane per family member
        const int lane = (rh - head) / 4;
        for (int r = 0; r < 6; ++r) {
            const int cy = top + r * rh + head, laneRight = r == 5 ? freeLeft : right;
            for (int k = 1; k <= 4; ++k) {
                p.text(QStringLiteral("days.name%1").arg(k),
                       {g.area.x + 400, cy + (k - 1) * lane + 250, g.nameColumn - 600, lane - 250}, kSans,
                       6.5, 1);
                p.line(g.area.x, cy + (k - 1) * lane, laneRight - g.area.x, 0, kGrid, 0.5);
            }
        }
    }
    const int freeW = right - freeLeft, top6 = bottom - rh + 300, h6 = rh - 500;
    if (g.neighbours && g.sponsor) {
        // In a week row about 0.6 in tall the two grids take the row's whole height and a column
        // 0.15 in wide a day, so their 6-pt figures stand apart; the sponsor lines stack between.
        const int gw = std::min(7 * 1500, freeW * 3 / 10), gap = 500, t = bottom - rh + 100, h = rh - 200;
        neighbourGrid(p, QStringLiteral("pmw"), QStringLiteral("sprevmonth"), {freeLeft + gap, t, gw, h});
        sponsorLines(p, {freeLeft + gw + 2 * gap, t, freeW - 2 * gw - 4 * gap, h}, g.sponsorSize, true);
        neighbourGrid(p, QStringLiteral("nmw"), QStringLiteral("snextmonth"), {right - gap - gw, t, gw, h});
    } else if (g.neighbours) {
        const int half = freeW / 2;
        neighbourGrid(p, QStringLiteral("pmw"), QStringLiteral("sprevmonth"),
                      {freeLeft + 1200, top6, half - 2400, h6});
        neighbourGrid(p, QStringLiteral("nmw"), QStringLiteral("snextmonth"),
                      {freeLeft + half + 1200, top6, half - 2400, h6});
    } else if (g.sponsor) {
        sponsorLines(p, {freeLeft + 900, top6, freeW - 1800, h6}, g.sponsorSize, g.sponsorStacked);
    }
}

// The sponsor lines of the month's wall row: name, address, phone and web site, slogan, with
// the logo at the left when `logo` is set.
void sponsorBlock(Sheet& p, Box b, bool logo, double size = 1) {
    int tx = b.x, tw = b.w;
    if (logo) {
        p.picture(QStringLiteral("cwallimages.wl_coimg"), {b.x, b.y, b.h * 3 / 2, b.h});
        tx += b.h * 3 / 2 + 800;
        tw -= 2 * (b.h * 3 / 2 + 800);
    }
    const int h1 = b.h * 36 / 100, h2 = b.h * 20 / 100, h4 = b.h * 24 / 100;
    p.text(QStringLiteral("cwallimages.wl_co1txt"), {tx, b.y, tw, h1}, kSerif, 14 * size, 1, Align::Center);
    p.text(QStringLiteral("cwallimages.wl_co2txt"), {tx, b.y + h1, tw / 2 - 300, h2}, kSans, 8 * size, 0,
           Align::Right);
    p.text(QStringLiteral("cwallimages.wl_co3txt"), {tx + tw / 2 + 300, b.y + h1, tw / 2 - 300, h2}, kSans,
           8 * size, 0, Align::Left);
    p.text(QStringLiteral("cwallimages.wl_co4txt"), {tx, b.y + h1 + h2, tw, h4}, kSerif, 11 * size, 2,
           Align::Center);
}

// ---- annual calendar -------------------------------------------------------------------------

const char* const kAnnualGrids[] = {"jan",  "feb", "march", "april", "may", "june",
                                    "july", "aug", "sep",   "oct",   "nov", "dec"};

// One month of the annual page: its name on the border over a dates box holding the weekday
// initials and the 38 cells of the month's grid (host.jan[1] .. host.dec[38]), which the date
// colouring gives the event colour on special dates.
void annualMonth(Sheet& p, Box b, int m, bool nameBand) {
    const int head = int(3200 * p.k);
    if (nameBand)
        p.rect({b.x, b.y, b.w, head}, kTagBorder, kBorder);
    const Box box{b.x, b.y + head, b.w, b.h - head};
    datesBox(p, box);
    // Set high in its band: faces with a tall line put their letters low.
    p.text(QStringLiteral("months.mo_name%1").arg(m), {b.x, b.y - 150, b.w, head + 150}, kSerif, 18 * p.k, 1,
           Align::Center, Qt::white);
    const int cw = (box.w - 600) / 7, x0 = box.x + (box.w - 7 * cw) / 2;
    // The sixth week holds two days at most (the 30th and 31st of a long month): a shorter row, so
    // the month's weeks fill its box rather than end above an empty band.
    const int initials = int(1400 * p.k), rows = box.h - initials - 500, line6 = int(1500 * p.k);
    const int rh = rows * 45 / 545 >= line6 ? rows * 100 / 545 : (rows - line6) / 5;
    for (int d = 0; d < 7; ++d)
        p.text(QStringLiteral("days.") + kInitials[d], {x0 + d * cw, box.y + 250, cw, initials - 150}, kSans,
               7 * p.k, 1, Align::Center, QColor(110, 110, 110));
    p.line(x0 + 200, box.y + initials + 50, 7 * cw - 400, 0, QColor(200, 200, 200), 0.5);
    for (int n = 1; n <= 38; ++n) {
        const int cx = x0 + ((n - 1) % 7) * cw, cy = box.y + initials + 150 + ((n - 1) / 7) * rh;
        const int ch = n > 35 ? box.y + box.h - cy - 100 : rh;
        p.text(QStringLiteral("host.%1[%2]").arg(QLatin1String(kAnnualGrids[m - 1])).arg(n), {cx, cy, cw, ch},
               kSans, 10 * p.k, 1, Align::Center, QColor(26, 26, 26));
    }
}

// Twelve months in the slots of an area (cols x rows, `skip` the slots left to a photo).
void annualMonths(Sheet& p, Box a, int cols, int rows, int gap, const QVector<int>& skip = {},
                  bool nameBand = false, int photoHeight = 0) {
    const int cw = (a.w - gap * (cols - 1)) / cols, rh = (a.h - gap * (rows - 1)) / rows;
    int m = 0;
    for (int slot = 0; slot < cols * rows && m < 12; ++slot) {
        if (skip.contains(slot))
            continue;
        ++m;
        const int x = a.x + (slot % cols) * (cw + gap), y = a.y + (slot / cols) * (rh + gap);
        if (photoHeight > 0) {
            photo(p, {x, y, cw, photoHeight}, QStringLiteral("host.image%1filelocation").arg(m), 300);
            annualMonth(p, {x, y + photoHeight + 300, cw, rh - photoHeight - 300}, m, nameBand);
        } else {
            annualMonth(p, {x, y, cw, rh}, m, nameBand);
        }
    }
}

// Whether the calendar has a caption, and whether it has none.
const QString kAnnualHasCaption = QStringLiteral("trim(cannualimages.it_caption)");
const QString kAnnualNoCaption = QStringLiteral("iif(trim(cannualimages.it_caption), \"\", \"1\")");

// The heading, one band across the page: the year set large on a dates box at the left and the
// caption beside it on the border, so neither leaves the band's width bare; without a caption the
// year's box takes the band and the year stands in its middle.
void annualHeading(Sheet& p, Box b, double yearSize = 60, int yearShare = 34) {
    const int yearW = b.w * yearShare / 100;
    datesBox(p, {b.x, b.y, yearW, b.h}).printwhen = kAnnualHasCaption;
    datesBox(p, b).printwhen = kAnnualNoCaption;
    // The line starts at the box's top: some faces set their figures as high as their line.
    const int pad = int(200 * p.k);
    const Box year{b.x, b.y + pad, yearW, b.h - pad};
    p.text(QStringLiteral("host.startyear"), year, kSerif, yearSize * p.k, 1, Align::Center,
           QColor(26, 26, 26))
        .printwhen = kAnnualHasCaption;
    p.text(QStringLiteral("host.startyear"), {b.x, year.y, b.w, year.h}, kSerif, yearSize * p.k, 1,
           Align::Center, QColor(26, 26, 26))
        .printwhen = kAnnualNoCaption;
    // The caption, level with the year's figures (a little above the band's middle): one large
    // line when it is short enough to fit, else two smaller lines, so a long caption still prints
    // whole (shortened only past what two lines hold).
    const QString caption = QStringLiteral("cannualimages.it_caption");
    const int cx = b.x + yearW + 1200, cw = b.w - yearW - 1200;
    const int fits = int(cw / (30 * p.k * 139 * 0.55)); // characters of a wide face's line
    const QString fitsOne = QStringLiteral("trim(left(%1, %2)) = trim(%1)").arg(caption).arg(fits);
    const int line = int(30 * 190 * p.k), small = int(20 * 190 * p.k);
    p.text(caption, {cx, b.y + (b.h - line) / 2 - b.h / 10, cw, line}, kSerif, 30 * p.k, 2, Align::Center,
           Qt::white)
        .printwhen = fitsOne;
    p.text(caption, {cx, b.y + (b.h - 2 * small) / 2, cw, 2 * small}, kSerif, 20 * p.k, 2, Align::Center,
           Qt::white)
        .printwhen = QStringLiteral("iif(%1, \"\", \"1\")").arg(fitsOne);
}

// Whether the calendar has a sponsor: any of its lines or its logo.
const QString kAnnualHasSponsor = QStringLiteral(
    "trim(cwallimages.wl_co1txt) + trim(cwallimages.wl_co2txt) + trim(cwallimages.wl_co3txt) + "
    "trim(cwallimages.wl_co4txt) + trim(cwallimages.wl_coimg)");

// The sponsor lines and logo on a dates box that prints with them only, so a calendar without a
// sponsor ends in its border rather than an empty white band.
void annualSponsor(Sheet& p, Box b) {
    datesBox(p, b).printwhen = kAnnualHasSponsor;
    sponsorBlock(p, {b.x + 800, b.y + 400, b.w - 1600, b.h - 600}, true, p.k);
}

// The part of a page that `build` draws, twice: above the `sponsor` band (build(0)), printing with
// the band and a sponsor only, and grown by `grow` into it (build(grow)), printing without one; so the
// months take the whole page when no sponsor line prints. A row's own print condition still holds.
// The shapes of both come first, so neither's panels are drawn over the other's texts.
void aboveSponsor(Sheet& p, Box sponsor, int grow, const std::function<void(int)>& build) {
    const qsizetype start = p.l.rows.size();
    for (const bool sponsored : {true, false}) {
        const qsizetype first = p.l.rows.size();
        build(sponsored ? 0 : grow);
        if (sponsored)
            annualSponsor(p, sponsor);
        p.printOnlyWhere(first, kAnnualHasSponsor, sponsored);
    }
    std::stable_partition(p.l.rows.begin() + start, p.l.rows.end(),
                          [](const LayoutObject& o) { return o.objtype == report::Rectangle; });
}

// The project's phone list on a dates box: one line per field, phonenumbers.sedit1 .. 27, which
// the print runs fill with the numbered lines of phonenumbers.numbers; as cell texts they print
// in the theme's event-text type, made for the dates background.
void phoneList(Sheet& p, Box b) {
    datesBox(p, b);
    const int pad = 900, line = (b.h - 2 * pad) / kPhoneLines;
    // A writing line under each entry, as a printed list has for the numbers added by hand.
    for (int n = 1; n <= kPhoneLines; ++n) {
        p.text(QStringLiteral("phonenumbers.sedit%1").arg(n),
               {b.x + 1200, b.y + pad + (n - 1) * line, b.w - 2400, line}, kSans, 7.5, 0, Align::Left, kInk);
        p.line(b.x + 1200, b.y + pad + n * line, b.w - 2400, 0, QColor(200, 200, 200), 0.5);
    }
}

QString annualImage(int n) {
    return QStringLiteral("host.image%1filelocation").arg(n);
}

// The shapes (width over height) of the annual designer's slots, whose pages the templates
// share: one photo (A1, A7, B8), four in a row (B2), four in a square (C3), four down the side
// (A4), two beside the phone list (C6), one over each month (C9). Each page prints its photos in
// these shapes.
constexpr double kAnnualOne = 1.8031, kAnnualRow = 0.6987, kAnnualSquare = 2.2454, kAnnualColumn = 1.1350,
                 kAnnualPhone = 2.1241, kAnnualTwelve = 2.2560;
// A picture `frame` inside its border of `h` height and the given shape: the border's width.
int widthFor(int h, double aspect, int frame) {
    return int(std::lround((h - 2 * frame) * aspect)) + 2 * frame;
}
int heightFor(int w, double aspect, int frame) {
    return int(std::lround((w - 2 * frame) / aspect)) + 2 * frame;
}

Layout annualPage(const QString& name) {
    const bool tabloid = name == QLatin1String("annual9");
    const bool landscape = name == QLatin1String("annuala");
    Sheet p(name,
            tabloid     ? kTabloidWidth
            : landscape ? kLetterHeight
                        : kLetterWidth,
            tabloid     ? kTabloidHeight
            : landscape ? kLetterWidth
                        : kLetterHeight);
    if (tabloid)
        p.k = 1.45;
    else if (landscape) // twelve months beside the photos: narrower month boxes
        p.k = 0.85;
    border(p);
    // The margin: the pages whose photos go by it (the landscape page, the photo behind the page)
    // keep a wider one. The heading stands at the top's margin, and without a sponsor the months
    // reach a little nearer the foot.
    const bool framed = landscape || name == QLatin1String("annualb");
    const int e = framed ? 4000 : 3200, w = p.width() - 2 * e;
    const int edge = 2800, foot = 2800;
    const Box heading{e, edge, w, 11000};
    const Box sponsor{e, p.height() - e - 7200, w, 7200};
    // Without a sponsor the months reach down to the margin, over the sponsor band and its gap.
    const int top = edge + 11000 + 1500, bottom = sponsor.y - 1500, grow = sponsor.h + 1500 + e - foot;
    if (name == QLatin1String("annual2")) { // one photo across the page over four columns of months
        annualHeading(p, heading);
        aboveSponsor(p, sponsor, grow, [&](int g) {
            // As wide as the page without a sponsor; with one, shorter and centred, so the months
            // keep room for their weeks above the sponsor band.
            const int ph = g ? heightFor(w, kAnnualOne, 450) : 35000;
            const int pw = g ? w : widthFor(ph, kAnnualOne, 450);
            photo(p, {e + (w - pw) / 2, top, pw, ph}, annualImage(1));
            p.k = 0.85;
            annualMonths(p, {e, top + ph + 1500, w, bottom + g - top - ph - 1500}, 4, 3, 1500);
            p.k = 1;
        });
    } else if (name == QLatin1String("annual1")) { // four photos in a row
        annualHeading(p, heading);
        const int band = heightFor((w - 3 * 1500) / 4, kAnnualRow, 450);
        photos(p,
               split({e, top, w, band}, 4, 1, {{0, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}, {3, 0, 1, 1}}, 1500),
               annualImage);
        aboveSponsor(p, sponsor, grow, [&](int g) {
            annualMonths(p, {e, top + band + 1500, w, bottom + g - top - band - 1500}, 4, 3, 1500);
        });
    } else if (name == QLatin1String("annual4")) { // four photos in a square
        annualHeading(p, heading);
        const int pw = (w - 1200) / 2, ph = heightFor(pw, kAnnualSquare, 450), band = 2 * ph + 1200;
        photos(p,
               split({e, top, w, band}, 2, 2, {{0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}}, 1200),
               annualImage);
        aboveSponsor(p, sponsor, grow, [&](int g) {
            annualMonths(p, {e, top + band + 1500, w, bottom + g - top - band - 1500}, 4, 3, 1300);
        });
    } else if (name == QLatin1String("annual5")) { // four photos down the left, months beside them
        annualHeading(p, heading);
        aboveSponsor(p, sponsor, grow, [&](int g) {
            // The photos take the column's height; its width follows from their shape.
            const int h = bottom + g - top, cell = (h - 3 * 1500) / 4,
                      col = widthFor(cell, kAnnualColumn, 450);
            photos(
                p,
                split({e, top, col, h}, 1, 4, {{0, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {0, 3, 1, 1}}, 1500),
                annualImage);
            annualMonths(p, {e + col + 1500, top, w - col - 1500, h}, 3, 4, 1300);
        });
    } else if (name == QLatin1String("annual6")) { // the twelve months alone, no photo
        annualHeading(p, heading);
        aboveSponsor(p, sponsor, grow, [&](int g) {
            p.k = 1.3; // the months' boxes have the page: larger type fills their weeks
            annualMonths(p, {e, top, w, bottom + g - top}, 3, 4, 1600, {}, true);
            p.k = 1;
        });
    } else if (name == QLatin1String("annual7")) { // two photos and the phone list over the months
        annualHeading(p, heading);
        const int half = (w - 1500) / 2, ph = heightFor(half, kAnnualPhone, 450), band = 2 * ph + 1500;
        photos(p, split({e, top, half, band}, 1, 2, {{0, 0, 1, 1}, {0, 1, 1, 1}}, 1500), annualImage);
        phoneList(p, {e + half + 1500, top, w - half - 1500, band});
        aboveSponsor(p, sponsor, grow, [&](int g) {
            p.k = 0.85; // shorter month boxes under the taller band
            annualMonths(p, {e, top + band + 1500, w, bottom + g - top - band - 1500}, 4, 3, 1500);
            p.k = 1;
        });
    } else if (name == QLatin1String("annual3")) { // a photo over every month
        annualHeading(p, heading);
        aboveSponsor(p, {e, p.height() - e - 5800, w, 5800}, 6600 + e - foot, [&](int g) {
            const int ph = heightFor((w - 3 * 1400) / 4, kAnnualTwelve, 300);
            annualMonths(p, {e, top, w, p.height() - e - top - 6600 + g}, 4, 3, 1400, {}, false, ph);
        });
    } else if (name == QLatin1String("annual8")) { // the months on a plain page, no photo
        annualHeading(p, heading, 66);
        aboveSponsor(p, sponsor, grow, [&](int g) {
            p.k = 1.3; // as annual6: larger type for the larger boxes
            annualMonths(p, {e, top, w, bottom + g - top}, 4, 3, 1800, {}, true);
            p.k = 1;
        });
    } else if (name == QLatin1String("annual9")) { // the 11 by 17 inch poster
        annualHeading(p, {e, e, w, 16000});
        const int ph = heightFor(w, kAnnualOne, 700), my = e + 17500 + ph + 2000;
        photo(p, {e, e + 17500, w, ph}, annualImage(1), 700);
        aboveSponsor(p, {e, p.height() - e - 9000, w, 9000}, 10500 + e - foot, [&](int g) {
            annualMonths(p, {e, my, w, p.height() - e - my - 9000 - 1500 + g}, 4, 3, 1800);
        });
    } else if (name == QLatin1String("annuala")) { // landscape: two photos beside the months
        // Template E2 shows two photos down the side, A7 (which shares the page) one wide photo.
        const int col = 36000;
        const QString a7 = QStringLiteral("left(cannualimages.it_style, 2) = \"A7\"");
        photos(
            p, split({e, e, col, p.height() - 2 * e}, 1, 2, {{0, 0, 1, 1}, {0, 1, 1, 1}}, 1800),
            [&a7](int n) { return QStringLiteral("iif(%1, \"\", %2)").arg(a7, annualImage(n)); }, 600);
        photo(p, {e, e, col, heightFor(col, kAnnualOne, 600)},
              QStringLiteral("iif(%1, %2, \"\")").arg(a7, annualImage(1)), 600);
        const int rx = e + col + 1800, rw = p.width() - e - rx;
        annualHeading(p, {rx, e, rw, 12000}); // level with the photos' tops
        aboveSponsor(p, {rx, p.height() - e - 6200, rw, 6200}, 7400 + e - foot, [&](int g) {
            annualMonths(p, {rx, e + 13500, rw, p.height() - 2 * e - 13500 - 7400 + g}, 4, 3, 1200);
        });
    } else if (name == QLatin1String("annualb")) { // one photo behind the whole page
        p.picture(annualImage(1), {e, e, w, p.height() - 2 * e}, Scaling::Fill);
        const Box head{e + 14000, e + 2000, w - 28000, 10500};
        p.rect({head.x - 1000, head.y - 1000, head.w + 2000, head.h + 2000}, kTagBorder, kBorder);
        annualHeading(p, {head.x, head.y, head.w, head.h}, 52, 40);
        // Without a sponsor the months reach down over the sponsor's band, near the photo's edges.
        aboveSponsor(p, {e + 1200, sponsor.y, w - 2400, sponsor.h}, 7600, [&](int g) {
            annualMonths(p, {e + 1200, 44000, w - 2400, 53000 + g}, 4, 3, 1500, {}, true);
        });
    }
    return p.l;
}

// The dates list for the back of the annual sheet: one band per `tempdates` row, in the
// fonts of this file (it is never restyled).
Layout datesList() {
    Sheet p(QStringLiteral("printAlldates"), kLetterWidth, kLetterHeight);
    const QColor accent(38, 62, 92), soft(120, 120, 120);
    const int left = 8000, w = kLetterWidth - 2 * left;
    p.l.bandHeight = {17000, 4200, 2700, 6000, 0};
    p.band = Band::Title;
    p.text(QStringLiteral("trim(str(host.startyear))"), {left, 5000, w, 6500}, kSerif, 34, 1, Align::Center,
           accent);
    p.text(QStringLiteral("cannualimages.it_caption"), {left, 11500, w, 3200}, kSerif, 14, 2, Align::Center,
           soft);
    p.line(left + 20000, 15800, w - 40000, 0, accent, 1.5);
    p.band = Band::PageHeader;
    p.label(QStringLiteral("Date"), {left, 1200, 14000, 2200}, kSans, 9, 1, Align::Left, accent);
    p.label(QStringLiteral("Event"), {left + 15500, 1200, w - 15500, 2200}, kSans, 9, 1, Align::Left, accent);
    p.line(left, 3800, w, 0, accent, 1);
    p.band = Band::Detail;
    p.text(QStringLiteral("tempdates.t_date"), {left, 500, 14000, 2000}, kSans, 10, 1, Align::Left, kInk);
    p.text(QStringLiteral("tempdates.t_desc"), {left + 15500, 500, w - 15500, 2000}, kSerif, 11, 0,
           Align::Left, kInk);
    p.line(left, 2650, w, 0, QColor(215, 215, 215), 0.5);
    p.band = Band::PageFooter;
    p.line(left, 1500, w, 0, accent, 0.75);
    p.text(QStringLiteral("cwallimages.wl_co1txt"), {left, 2200, w, 2400}, kSans, 8, 0, Align::Center, soft);
    return p.l;
}

// ---- CD-case cards ---------------------------------------------------------------------------

// A day number of the CD cards followed by the holiday symbol (days.holiday, blank for none) when
// the day is a holiday of the month (a name in column 2 of host.holidayarray, by day of month).
// It starts with the day number's field, so the restyle gives it the day numbers' type.
const QString kDayWithHolidaySymbol =
    QStringLiteral("host.sday%1 + iif(days.holiday = \" \", \"\", iif(host.sday%1 = \" \", \"\", "
                   "iif(host.holidayarray[host.sday%1, 2] = \" \", \"\", \" \" + trim(days.holiday))))");

// A month card of the CD case. `photoCells` lays photos 1 .. n out in the photo area; the
// dates box below holds the month grid and the event list (host.sEventDates), its texts hanging
// beside their day numbers; the PDF twins print the same.
Layout cdCard(const QString& name, const Arrangement& photoPlaces, bool gridRight) {
    Sheet p(name, kCdWidth, kCdHeight);
    border(p);
    const int e = 1500, w = kCdWidth - 2 * e;
    // The designer's photo frame of the card is 413 by 210 pixels.
    const int photoH = Arrangement::heightFor(w, 413, 210, photoPlaces.mx, photoPlaces.my);
    arrange(
        p, {e, e, w, photoH}, photoPlaces,
        [](int n) { return QStringLiteral("ccdcaseimages.it_img%1").arg(n); }, 300);
    // Title row on the border: the card's month name and the caption.
    const int ty = e + photoH + 500;
    p.text(QStringLiteral("host.pickedmonthname"), {e, ty, w / 2, 3300}, kSerif, 18, 1, Align::Left,
           Qt::white);
    p.text(QStringLiteral("ccdcaseimages.it_caption"), {e + w * 2 / 5, ty + 900, w * 3 / 5 - 300, 2400},
           kSerif, 12, 2, Align::Center, Qt::white);
    const Box box{e, ty + 3600, w, kCdHeight - e - ty - 3600};
    datesBox(p, box);
    const int gw = 25500, listW = w - gw - 2400;
    const int gx = gridRight ? box.x + box.w - gw - 600 : box.x + 600;
    const int lx = gridRight ? box.x + 900 : box.x + gw + 1500;
    GridSpec g;
    g.area = {gx, box.y + 600, gw, box.h - 1200};
    g.bar = 1600;
    g.fullNames = false;
    g.texts = false;
    g.daySize = 10;
    g.weekdaySize = 6.5;
    g.dayField = kDayWithHolidaySymbol;
    monthGrid(p, g);
    // The year stands high in its box, whose foot clears the figures of the tallest face a theme
    // names (C059's line is 1.55 em), so the year never reaches into the event list below it.
    p.text(QStringLiteral("host.startyear"), {lx, box.y + 100, listW, 4700}, kSerif, 28, 1,
           gridRight ? Align::Left : Align::Right, QColor(26, 26, 26));
    // The sponsor lines at the foot of the list's column, beside the grid, which takes the box's height.
    const int sponsorH = 5600, listY = box.y + 5000;
    p.text(QStringLiteral("host.sEventDates"), {lx, listY, listW, box.y + box.h - listY - sponsorH - 700},
           kSans, 7, 0, Align::Left, QColor(60, 60, 60));
    sponsorLines(p, {lx, box.y + box.h - sponsorH - 400, listW, sponsorH}, 1, true);
    return p.l;
}

// The CD designer's layout pages: A1 and B2 one photo (B2's second slot never shows), A2 and B1
// a large photo beside two, C1 and C2 one narrower photo in the middle.
Layout cdCardFor(const QString& name) {
    const bool pdf = name.startsWith(QLatin1String("cdcalendarpdf"));
    const QString kind = pdf ? name.mid(13) : name.mid(10); // "", "1", "2", "3", "5", "6"
    Arrangement one, three, narrow;
    one.places = {{0.03, 0.03, 0.94, 0.94}};
    three.places = {{0.03, 0.03, 0.62, 0.94}, {0.67, 0.03, 0.30, 0.455}, {0.67, 0.515, 0.30, 0.455}};
    narrow.places = {{0.15, 0.03, 0.70, 0.94}};
    if (kind.isEmpty())
        return cdCard(name, one, true);
    if (kind == QLatin1String("1"))
        return cdCard(name, three, false);
    if (kind == QLatin1String("2"))
        return cdCard(name, three, true);
    if (kind == QLatin1String("3"))
        return cdCard(name, one, false);
    if (kind == QLatin1String("5"))
        return cdCard(name, narrow, true);
    return cdCard(name, narrow, false);
}

// The dates-on-back card: the month's cell texts in a full-card grid, never restyled.
Layout cdBack() {
    Sheet p(QStringLiteral("cdcalendar4"), kCdWidth, kCdHeight);
    const QColor accent(38, 62, 92);
    const int e = 1800, w = kCdWidth - 2 * e;
    p.frameOnly({e - 600, e - 600, w + 1200, kCdHeight - 2 * e + 1200}, 0.75, accent);
    p.text(QStringLiteral("trim(host.pickedmonthname) + \"  \" + trim(str(host.startyear))"), {e, e, w, 3600},
           kSerif, 16, 1, Align::Center, accent);
    GridSpec g;
    g.area = {e, e + 4200, w, kCdHeight - 2 * e - 4200};
    g.bar = 1500;
    g.fullNames = false;
    g.weekdaySize = 7;
    g.daySize = 8;
    g.textSize = 6.5;
    monthGrid(p, g);
    // The bar keeps its stored colours: a quiet blue with white names.
    for (LayoutObject& o : p.l.rows)
        if (o.objtype == report::Rectangle && o.objcode == kTagWeekdayBar) {
            o.fillred = accent.red(), o.fillgreen = accent.green(), o.fillblue = accent.blue();
            o.penred = accent.red(), o.pengreen = accent.green(), o.penblue = accent.blue();
        }
    return p.l;
}

// ---- desk calendar ---------------------------------------------------------------------------

// The desk prints one layout for every style: the month's style code picks which of the
// designer's three layout pages its photos take (by the code's first two characters, as the
// designer shows it): A2 and B1 a wide photo over two, B2 two wide photos, any other one photo.
// The designer's photo frame is 276 by 270 pixels.
QString deskPhoto(int page, int n) {
    const QString code = QStringLiteral("left(cdeskimages.it_style, 2)");
    auto of = [n](int p) {
        static const int photos[] = {0, 1, 3, 2};
        return n <= photos[p] ? QStringLiteral("cdeskimages.it_img%1").arg(n) : QStringLiteral("\"\"");
    };
    const QString none = QStringLiteral("\"\"");
    auto pick = [&](int p) { return p == page ? of(p) : none; };
    return QStringLiteral("iif(%1 = \"A2\", %2, iif(%1 = \"B1\", %2, iif(%1 = \"B2\", %3, %4)))")
        .arg(code, pick(2), pick(3), pick(1));
}

Layout deskMonth() {
    Sheet p(QStringLiteral("deskcalendar"), kDeskWidth, kDeskHeight);
    border(p);
    const int e = 1700;
    const int ph = kDeskHeight - 2 * e;
    Arrangement pages[3];
    pages[0].places = {{0.03, 0.03, 0.94, 0.94}};
    pages[1].places = {{0.03, 0.03, 0.94, 0.46}, {0.03, 0.51, 0.46, 0.46}, {0.51, 0.51, 0.46, 0.46}};
    pages[2].places = {{0.03, 0.03, 0.94, 0.46}, {0.03, 0.51, 0.94, 0.46}};
    const int pw = int(std::lround(ph * 276.0 / 270.0));
    for (int page = 1; page <= 3; ++page)
        arrange(
            p, {e, e, pw, ph}, pages[page - 1], [page](int n) { return deskPhoto(page, n); }, 500);
    const int rx = e + pw + 1700, rw = kDeskWidth - e - rx;
    p.text(QStringLiteral("host.pickedmonth"), {rx, e - 300, rw / 2, 4700}, kSerif, 26, 1, Align::Left,
           Qt::white);
    p.text(QStringLiteral("cdeskimages.it_caption"), {rx + rw * 2 / 5, e + 1200, rw * 3 / 5, 2800}, kSerif,
           12, 2, Align::Right, Qt::white);
    const Box box{rx, e + 4400, rw, kDeskHeight - 2 * e - 4400};
    datesBox(p, box);
    // The year's box holds a whole line of the tallest faces the themes name (C059's is 1.55 em),
    // so the year never reaches the weekday bar.
    p.text(QStringLiteral("host.startyear"), {box.x + 600, box.y + 50, box.w - 1200, 5200}, kSerif, 24, 1,
           Align::Right, QColor(26, 26, 26));
    GridSpec g;
    g.area = {box.x + 600, box.y + 5300, box.w - 1200, box.h - 5900};
    g.bar = 1800;
    g.fullNames = false;
    g.weekdaySize = 8.5;
    g.daySize = 11;
    g.textSize = 6;
    monthGrid(p, g);
    // The sponsor lines in the sixth week's free cells, in the desk restyle's groups: the company
    // name and the slogan (wl_co3txt), the two address lines (wl_co1txt, wl_co2txt), and
    // wl_co4txt, which keeps the type drawn here. So no band waits for lines a calendar may not have.
    const int cw = g.area.w / 7, rh = (g.area.h - g.bar) / 6;
    const int fx = g.area.x + 3 * cw + 500, fy = g.area.y + g.bar + 5 * rh + 250, fw = 4 * cw - 1000;
    const int lh = (rh - 400) / 4;
    p.text(QStringLiteral("days.coname"), {fx, fy, fw / 2, lh + 300}, kSerif, 9, 1, Align::Left);
    p.text(QStringLiteral("cwallimages.wl_co3txt"), {fx + fw / 2, fy, fw / 2, lh + 300}, kSerif, 7.5, 2,
           Align::Right);
    p.text(QStringLiteral("cwallimages.wl_co1txt"), {fx, fy + lh + 300, fw, lh - 100}, kSans, 6.5, 0,
           Align::Center);
    p.text(QStringLiteral("cwallimages.wl_co2txt"), {fx, fy + 2 * lh + 200, fw, lh - 100}, kSans, 6.5, 0,
           Align::Center);
    p.text(QStringLiteral("cwallimages.wl_co4txt"), {fx, fy + 3 * lh + 100, fw, lh - 100}, kSans, 6.5, 0,
           Align::Center, QColor(90, 90, 90));
    return p.l;
}

// The base of the desk calendar on a letter sheet of card stock: folded at the two rules into
// a stand, its front panel carrying the calendar's title and year.
Layout deskBase() {
    Sheet p(QStringLiteral("deskcover"), kLetterWidth, kLetterHeight);
    const QColor accent(38, 62, 92), soft(150, 150, 150);
    const int fold1 = 42500, fold2 = 85000;
    p.line(0, fold1, kLetterWidth, 0, soft, 0.5);
    p.line(0, fold2, kLetterWidth, 0, soft, 0.5);
    p.label(QStringLiteral("fold"), {1500, fold1 - 1500, 5000, 1300}, kSans, 6, 2, Align::Left, soft);
    p.label(QStringLiteral("fold"), {1500, fold2 - 1500, 5000, 1300}, kSans, 6, 2, Align::Left, soft);
    const Box front{5000, fold1 + 5000, kLetterWidth - 10000, fold2 - fold1 - 10000};
    p.rect(front, 0, QColor(246, 243, 236), 1.5, accent, 1200);
    p.frameOnly({front.x + 1200, front.y + 1200, front.w - 2400, front.h - 2400}, 0.5, accent);
    p.text(QStringLiteral("packrat.covertext"), {front.x + 3000, front.y + 8500, front.w - 6000, 12000},
           kSerif, 34, 1, Align::Center, accent);
    p.line(front.x + 20000, front.y + 22000, front.w - 40000, 0, accent, 1);
    p.text(QStringLiteral("trim(str(host.startyear))"),
           {front.x + 3000, front.y + 23500, front.w - 6000, 5500}, kSerif, 22, 0, Align::Center,
           QColor(90, 90, 90));
    return p.l;
}

// The year on a tab of the dates box that rises into the border beside the month name.
void yearTab(Sheet& p, Box b) {
    datesBox(p, {b.x, b.y, b.w, b.h + 600});
    p.text(QStringLiteral("host.startyear"), {b.x + 600, b.y + 300, b.w - 1200, b.h - 300}, kSerif, 30, 1,
           Align::Center, QColor(26, 26, 26));
}

// The month grid of a letter page: day numbers and cell texts sized for cells an inch wide.
GridSpec letterGrid(Box area) {
    GridSpec g;
    g.area = area;
    g.daySize = 13;
    g.textSize = 8.5;
    return g;
}

// ---- mini wall calendar --------------------------------------------------------------------

// The mini wall designer's layout pages (its photo frame is 554 by 300 pixels, its slots keep
// 0.02 from its sides and 0.03 from its top and bottom): A1 one photo, B1 two side by side, B2
// four, A2 a large photo beside two.
Arrangement miniwallArrangement(const QString& name) {
    Arrangement a;
    a.mx = 0.02;
    if (name == QLatin1String("miniwall2"))
        a.places = {{0.02, 0.03, 0.47, 0.94}, {0.51, 0.03, 0.47, 0.94}};
    else if (name == QLatin1String("miniwall3"))
        a.places = {{0.02, 0.03, 0.47, 0.455},
                    {0.51, 0.03, 0.47, 0.455},
                    {0.02, 0.515, 0.47, 0.455},
                    {0.51, 0.515, 0.47, 0.455}};
    else if (name == QLatin1String("miniwall4"))
        a.places = {{0.02, 0.03, 0.62, 0.94}, {0.66, 0.03, 0.32, 0.455}, {0.66, 0.515, 0.32, 0.455}};
    else
        a.places = {{0.02, 0.03, 0.96, 0.94}};
    return a;
}

// Under the photos: the caption, then the month name and the year tab on the border, then the
// dates box with the month grid and the sponsor lines down to the margin.
Layout miniwallPage(const QString& name) {
    Sheet p(name, kLetterWidth, kLetterHeight);
    border(p);
    const int e = 3500, w = kLetterWidth - 2 * e;
    const Arrangement a = miniwallArrangement(name);
    const int photoH = Arrangement::heightFor(w, 554, 300, a.mx, a.my);
    arrange(
        p, {e, e, w, photoH}, a, [](int n) { return QStringLiteral("cminiwall.it_img%1").arg(n); },
        a.places.size() == 1 ? 600 : 450);
    const int ty = e + photoH + 700;
    p.text(QStringLiteral("cminiwall.it_caption"), {e, ty, w, 2600}, kSerif, 13, 2, Align::Center, Qt::white);
    p.text(QStringLiteral("host.pickedmonth"), {e, ty + 2500, w / 2, 5200}, kSerif, 30, 1, Align::Left,
           Qt::white);
    yearTab(p, {e + w - 20000, ty + 2700, 20000, 5000});
    const Box box{e, ty + 8300, w, kLetterHeight - e - ty - 8300};
    datesBox(p, box);
    // The grid fills the dates box; its sixth week's free cells hold the neighbour months with
    // the sponsor lines between them, so no band waits for sponsor lines a calendar may not have.
    GridSpec g = letterGrid({box.x + 900, box.y + 900, box.w - 1800, box.h - 1800});
    g.neighbours = true;
    g.sponsor = true;
    monthGrid(p, g);
    return p.l;
}

// ---- monthly calendar ----------------------------------------------------------------------

// The monthly restyle gives every rectangle the weekday bar's colour, and the themes colour day
// numbers, the year and cell texts for the dates background. So the page keeps its grid off every
// rectangle but the weekday bar: the calendar border is a band across the top holding the photos
// and the month name (the themes colour the month name to stand on the border), and the year, the
// caption and the month grid stand on the bare paper below it.
//
// The photos stand where the monthly designer's layout pages stand them (its photo frame is 540
// by 277 pixels, its slots 0.03 inside it): A1 and A3 one photo (A3's to the sheet's edges), A2
// two wide photos one above the other on a mat, B1 and C2 two side by side, B2 and C1 four (the C
// styles in rounded borders); C3 and D1 show no photo. monthly4 and monthly9 print for no style.
// monthly4save (C3) is restyled by no theme, so it carries quiet colours of its own.
Layout monthlyPage(const QString& name) {
    Sheet p(name, kLetterWidth, kLetterHeight);
    const int e = 3500, w = kLetterWidth - 2 * e;
    const bool planner = name == QLatin1String("familyplanit");
    const bool plain = name == QLatin1String("monthly4save");
    const bool noPhotos = planner || plain || name == QLatin1String("monthly9");
    const int photoH = noPhotos ? 0 : Arrangement::heightFor(w, 540, 277, 0.03, 0.03);
    const int ty = e + photoH + (noPhotos ? 0 : 500);
    const int paper = ty + 5800; // where the border band ends
    const QColor accent(38, 62, 92);
    if (!plain)
        p.rect({0, 0, kLetterWidth, paper}, kTagBorder, kBorder).comment = QStringLiteral("calendar border");
    const Box area{e, e, w, photoH};
    auto img = [](int n) { return QStringLiteral("cmonthlyimages.it_img%1").arg(n); };
    Arrangement one, stacked, sideBySide, four;
    one.places = {{0.03, 0.03, 0.94, 0.94}};
    stacked.places = {{0.03, 0.03, 0.94, 0.455}, {0.03, 0.515, 0.94, 0.455}};
    sideBySide.places = {{0.03, 0.03, 0.455, 0.94}, {0.515, 0.03, 0.455, 0.94}};
    four.places = {{0.03, 0.03, 0.455, 0.455},
                   {0.515, 0.03, 0.455, 0.455},
                   {0.03, 0.515, 0.455, 0.455},
                   {0.515, 0.515, 0.455, 0.455}};
    if (name == QLatin1String("monthly6")) {
        arrange(p, area, one, img, 600);
    } else if (name == QLatin1String("monthly7")) {
        // The mat behind the two photos prints when either of them does.
        LayoutObject& mat = p.rect({e - 1500, e - 1500, w + 3000, photoH + 3000}, kTagPhotoMat, kLight);
        mat.comment = QStringLiteral("photo mat");
        mat.printwhen = QStringLiteral("trim(cmonthlyimages.it_img1) + trim(cmonthlyimages.it_img2)");
        arrange(p, area, stacked, img, 300);
    } else if (name == QLatin1String("monthly8")) { // the photo to the sheet's top and side edges
        p.picture(img(1), {0, 0, kLetterWidth, int(std::lround(kLetterWidth * double(photoH) / w))},
                  Scaling::Fill);
    } else if (name == QLatin1String("monthly5")) {
        arrange(p, area, sideBySide, img, 500);
    } else if (name == QLatin1String("monthly3")) {
        arrange(p, area, sideBySide, img, 700, kTagPhotoBorder, 1500);
    } else if (name == QLatin1String("monthly1")) {
        arrange(p, area, four, img, 450);
    } else if (name == QLatin1String("monthly2")) {
        arrange(p, area, four, img, 600, kTagPhotoBorder, 1200);
    } else if (name == QLatin1String("monthly4")) {
        photos(p, split(area, 3, 2, {{0, 0, 2, 2}, {2, 0, 1, 1}, {2, 1, 1, 1}}, 1200), img, 400);
    }
    p.text(QStringLiteral("host.pickedmonth"), {e, ty, w * 3 / 5, 5400}, kSerif, 32, 1, Align::Left,
           plain ? accent : QColor(Qt::white));
    const int row = paper + 900;
    p.text(QStringLiteral("packrat.caption"), {e, row + 700, w - 21000, 2800}, kSerif, 13, 2, Align::Left,
           QColor(90, 90, 90));
    // The planner, with no photos in its band, prints the year there beside the month name, and its
    // grid starts under the caption.
    if (planner)
        p.text(QStringLiteral("host.startyear"), {e + w - 20000, ty, 20000, 5400}, kSerif, 30, 1,
               Align::Right, QColor(26, 26, 26));
    else
        p.text(QStringLiteral("host.startyear"), {e + w - 20000, row, 20000, 4400}, kSerif, 30, 1,
               Align::Right, QColor(26, 26, 26));
    const int top = planner ? row + 3900 : row + 4900;
    GridSpec g = letterGrid({e, top, w, kLetterHeight - e - top});
    g.neighbours = true;
    if (planner) {
        g.lanes = true;
        g.nameColumn = 7000;
        g.fullNames = false;
        g.daySize = 11;
        g.textSize = 6.5;
    }
    monthGrid(p, g);
    if (plain) // the weekday bar in the page's own colour, as no theme restyles it
        for (LayoutObject& o : p.l.rows)
            if (o.objtype == report::Rectangle && o.objcode == kTagWeekdayBar) {
                o.fillred = accent.red(), o.fillgreen = accent.green(), o.fillblue = accent.blue();
                o.penred = accent.red(), o.pengreen = accent.green(), o.penblue = accent.blue();
            }
    return p.l;
}

Layout buildNamed(const QString& name) {
    if (name == QLatin1String("printAlldates"))
        return datesList();
    if (annualLayoutNames().contains(name))
        return annualPage(name);
    if (name == QLatin1String("cdcalendar4"))
        return cdBack();
    if (cdLayoutNames().contains(name))
        return cdCardFor(name);
    if (name == QLatin1String("deskcalendar"))
        return deskMonth();
    if (name == QLatin1String("deskcover"))
        return deskBase();
    if (miniwallLayoutNames().contains(name))
        return miniwallPage(name);
    if (monthlyLayoutNames().contains(name))
        return monthlyPage(name);
    throw Error(QStringLiteral("There is no layout named \"%1\".").arg(name));
}

} // namespace

// The restyle each layout takes before it prints; none for the pages that are never restyled
// (monthly4save, which no theme restyles, prints as drawn either way).
static std::optional<restyle::Variant> restyleOf(const QString& name) {
    if (annualLayoutNames().contains(name) && name != QLatin1String("printAlldates"))
        return restyle::Variant::product(annual::kindDescriptor().layoutCaption());
    if (cdLayoutNames().contains(name) && name != QLatin1String("cdcalendar4"))
        return restyle::Variant::product(cd::kindDescriptor().layoutCaption());
    if (miniwallLayoutNames().contains(name))
        return restyle::Variant::product(mini::kindDescriptor().layoutCaption());
    if (monthlyLayoutNames().contains(name)) // monthly4save prints as drawn unrestyled, or proportioned
        return restyle::Variant::monthly();
    return std::nullopt;
}

Layout buildKindLayout(const QString& name) {
    Layout l = buildNamed(name);
    // The sizes drawn print in a theme of the standard sizes.
    if (const auto variant = restyleOf(name))
        proportionType(l, *variant);
    else if (name == QLatin1String("deskcalendar"))
        proportionType(l, deskRestyle);
    l.name = name.toLower(); // layout files are named in lower case
    return l;
}

} // namespace calendra::printing

#include "printing/walllayouts.h"
#include "platform/core/error.h"
#include "platform/db/padding.h"
#include "printing/layoutbuilder.h"
#include "restyle/restyle.h"
#include <QColor>
#include <QHash>
#include <cmath>
#include <functional>

namespace calendra::printing {

using report::Align;
using report::Band;
using report::Layout;
using report::LayoutObject;
using report::Scaling;

QStringList wallLayoutNames() {
    return {"walldates1",    "walldates2",     "walldates3",     "wallcalendar1",     "wallcalendar2",
            "wallcalendar3", "wallcalendar4",  "wallcalendar5",  "wallcalendar7",     "wallcalendar8",
            "wallcalendar9", "wallcalendar10", "wallcalendar11", "wallcalendarcover", "wallcover1",
            "wallcover2",    "wallcover3",     "wallcover4",     "wallcover5",        "wallportrait"};
}

QString datesLayoutForStyle(QChar letter) {
    switch (letter.toUpper().unicode()) {
    case 'A':
        return QStringLiteral("walldates1");
    case 'C':
        return QStringLiteral("walldates3");
    default:
        return QStringLiteral("walldates2");
    }
}

QString coverLayoutForStyle(const QString& code) {
    // C1 to C5 print cover layouts of their own (a title band over the photos), under names that no
    // earlier release shipped, so they are laid down beside a user's existing layouts.
    static const QHash<QString, QString> table{{"C1", "wallcover1"}, {"C2", "wallcover2"},
                                               {"C3", "wallcover3"}, {"C4", "wallcover4"},
                                               {"C5", "wallcover5"}, {"C6", "wallcalendarcover"}};
    return table.value(db::unpadded(code), QStringLiteral("wallcover1"));
}

QString photoLayoutForStyle(const QString& code) {
    static const QHash<QString, QString> table{{"M1A", "wallcalendar1"},  {"M1B", "wallcalendar2"},
                                               {"M2A", "wallcalendar3"},  {"M2B", "wallcalendar4"},
                                               {"M3A", "wallcalendar5"},  {"M3B", "wallcalendar7"},
                                               {"M4A", "wallportrait"},   {"M4B", "wallcalendar9"},
                                               {"M5A", "wallcalendar10"}, {"M5B", "wallcalendar11"}};
    return table.value(db::unpadded(code), QStringLiteral("wallcalendar1"));
}

namespace {

using Box = LayoutBox;

// A wall page: one sheet; unset rectangle pens are black, grid lines mid grey.
class Page : public LayoutBuilder {
  public:
    explicit Page(const QString& name)
        : LayoutBuilder(name, kWallWidth, kWallHeight, QColor(Qt::black), QColor(90, 90, 90)) {}
    LayoutObject& hline(int x, int y, int w) { return line(x, y, w, 0); }
    LayoutObject& vline(int x, int y, int h) { return line(x, y, 0, h); }
};

const QString kSerif = QStringLiteral("EB Garamond");
const QString kSans = QStringLiteral("Lato");
const QColor kBorder(38, 62, 92), kPaper(255, 255, 255), kInk(40, 40, 40);
constexpr int kEdge = 3500;     // the calendar border's width at the sides
constexpr int kHoles = 5000;    // the strip of border kept free for the binding holes
constexpr int kYearTab = 32000; // a tab of the sheet that holds the year

// The calendar border over the whole sheet; the theme's colour or picture shows around the rest.
void border(Page& p) {
    p.rect({0, 0, kWallWidth, kWallHeight}, kTagBorder, kBorder).comment = QStringLiteral("calendar border");
}

// ---- photo arrangements -------------------------------------------------------------------

const char* const kWeekdays[] = {"sunday",   "monday", "tuesday", "wednesday",
                                 "thursday", "friday", "saturday"};

// One photo slot: the photo border, and photo N of the page's row inside it, cropped to fill.
// The border prints with its photo only, so an empty slot leaves the calendar border.
void photoSlot(Page& p, Box b, const QString& expr, int frame = 500) {
    LayoutObject& border = p.rect(b, kTagPhotoBorder, kBorder);
    border.comment = QStringLiteral("photo border");
    border.printwhen = expr;
    p.picture(expr, {b.x + frame, b.y + frame, b.w - 2 * frame, b.h - 2 * frame}, Scaling::Fill);
}
void photoSlot(Page& p, Box b, int n, int frame = 500) {
    photoSlot(p, b, QStringLiteral("cwallimages.wl_img%1").arg(n), frame);
}

// Where the designer stands each photo of a layout page, as fractions of its photo area (the
// designer keeps a margin of 0.02 at the sides and 0.03 above and below, which the print gives to
// the calendar border instead).
struct Place {
    double x, y, w, h;
};
QVector<Place> gridPlaces(int cols, int rows) {
    QVector<Place> r;
    const double g = 0.02, w = (1.0 - g * (cols + 1)) / cols, h = (1.0 - g * (rows + 1)) / rows;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            r.append({g + x * (w + g), g + y * (h + g), w, h});
    return r;
}
QVector<Place> designerPlaces(const QString& name) {
    if (name == "wallcalendar2")
        return gridPlaces(2, 2);
    if (name == "wallcalendar3")
        return gridPlaces(3, 3);
    if (name == "wallcalendar4")
        return {{0.02, 0.03, 0.56, 0.94},
                {0.60, 0.03, 0.38, 0.30},
                {0.60, 0.35, 0.38, 0.30},
                {0.60, 0.67, 0.38, 0.30}};
    if (name == "wallcalendar5") // a large middle photo framed by eight
        return {{0.27, 0.26, 0.46, 0.48}, {0.02, 0.03, 0.23, 0.21}, {0.27, 0.03, 0.22, 0.21},
                {0.51, 0.03, 0.22, 0.21}, {0.75, 0.03, 0.23, 0.21}, {0.02, 0.26, 0.23, 0.71},
                {0.75, 0.26, 0.23, 0.71}, {0.27, 0.76, 0.22, 0.21}, {0.51, 0.76, 0.22, 0.21}};
    if (name == "wallcalendar8") // one portrait, half the sheet's width
        return {{0.25, 0.03, 0.50, 0.94}};
    if (name == "wallcalendar9") // two portraits side by side, filling the sheet
        return {{0.02, 0.03, 0.47, 0.94}, {0.51, 0.03, 0.47, 0.94}};
    if (name == "wallcalendar10") // a large photo and a tall one beside it
        return {{0.02, 0.03, 0.62, 0.94}, {0.66, 0.03, 0.32, 0.94}};
    if (name == "wallcalendar11") // a large photo beside two
        return {{0.02, 0.03, 0.62, 0.94}, {0.66, 0.03, 0.32, 0.455}, {0.66, 0.515, 0.32, 0.455}};
    return {{0.02, 0.03, 0.96, 0.94}};
}

// The designer's places mapped onto the photo area of the sheet.
void arrange(Page& p, const QVector<Place>& places, Box a) {
    int n = 0;
    for (const Place& f : places) {
        const double x = (f.x - 0.02) / 0.96, y = (f.y - 0.03) / 0.94, w = f.w / 0.96, h = f.h / 0.94;
        photoSlot(p, {a.x + int(x * a.w), a.y + int(y * a.h), int(w * a.w), int(h * a.h)}, ++n);
    }
}

// Corner text of the page's row: ul, ur, ll or lr.
void cornerText(Page& p, const QString& corner, Box b, Align align) {
    p.text(QStringLiteral("cwallimages.wl_%1txt").arg(corner), b, kSans, 11, 0, align, kInk);
}

// The photo area of a photo page and the band below it that holds the caption on the border.
constexpr int kPhotoTop = kEdge, kCaptionTop = 99300, kCaptionH = kWallHeight - kHoles - kCaptionTop;

// The strip below a month page's photo area: the caption in the middle, the lower corner texts at
// its sides (`w` is the sheet's width inside its border).
void captionStrip(Page& p, int w) {
    const int ty = kCaptionTop + 400;
    p.text(QStringLiteral("cwallimages.wl_caption"), {kEdge + 30000, ty, w - 60000, kCaptionH - 400}, kSerif,
           30, 2, Align::Center, kInk);
    cornerText(p, QStringLiteral("ll"), {kEdge, ty + 1200, 29000, 2600}, Align::Left);
    cornerText(p, QStringLiteral("lr"), {kWallWidth - kEdge - 29000, ty + 1200, 29000, 2600}, Align::Right);
}

// A photo page: the photos take the sheet inside an even border; the caption stands on the border
// below them, above the binding holes along the bottom edge.
Layout photoPage(const QString& name) {
    Page p(name);
    border(p);
    const int w = kWallWidth - 2 * kEdge;
    cornerText(p, QStringLiteral("ul"), {kEdge, 600, w / 2, kEdge - 900}, Align::Left);
    cornerText(p, QStringLiteral("ur"), {kEdge + w / 2, 600, w / 2, kEdge - 900}, Align::Right);
    if (name == "wallcalendar7") // full bleed: the photo to the sheet's top and side edges
        p.picture(QStringLiteral("cwallimages.wl_img1"), {0, 0, kWallWidth, kCaptionTop - 400},
                  Scaling::Fill);
    else
        arrange(p, designerPlaces(name), {kEdge, kPhotoTop, w, kCaptionTop - 800 - kPhotoTop});
    captionStrip(p, w);
    return p.l;
}

// The month style M4A: one portrait (3 : 4) at the left of the photo area, and beside it the
// month at a glance: its name and year on the border, its days on a card of the white sheet
// below them (the full month with its texts is the dates page below). The caption and the corner texts stand
// as on every photo page.
constexpr double kPortraitShape = 3.0 / 4.0;
// A small grid of the previous ("pm") or next ("nm") month (defined with the dates pages).
void neighbourGrid(Page& p, const QString& prefix, const QString& nameProperty, Box b, double size = 6.5);
Layout portraitPage() {
    Page p(QStringLiteral("wallportrait"));
    border(p);
    const int w = kWallWidth - 2 * kEdge, ph = kCaptionTop - 800 - kPhotoTop, frame = 500;
    cornerText(p, QStringLiteral("ul"), {kEdge, 600, w / 2, kEdge - 900}, Align::Left);
    cornerText(p, QStringLiteral("ur"), {kEdge + w / 2, 600, w / 2, kEdge - 900}, Align::Right);
    const int pw = int(std::lround((ph - 2 * frame) * kPortraitShape)) + 2 * frame;
    photoSlot(p, {kEdge, kPhotoTop, pw, ph}, 1, frame);
    const int x0 = kEdge + pw + kEdge, bw = kWallWidth - kEdge - x0;
    // "January 2027" in the month name's face and colour, which the themes make read on the border.
    p.text(QString::fromLatin1(restyle::monthYearExpression), {x0, kPhotoTop - 700, bw, 10500}, kSerif, 60, 1,
           Align::Left);
    const int cardTop = kPhotoTop + 11000, cardBottom = kPhotoTop + ph;
    p.rect({x0, cardTop, bw, cardBottom - cardTop}, 0, kPaper, 0, kPaper, 1200).comment =
        QStringLiteral("month card");
    const int gx = x0 + 1500, gw = bw - 3000, cw = gw / 7, bar = 3800;
    p.rect({gx, cardTop + 1500, 7 * cw, bar}, kTagWeekdayBar, kBorder, 1, kBorder).comment =
        QStringLiteral("weekday bar");
    for (int d = 0; d < 7; ++d)
        p.text(QStringLiteral("days.") + kWeekdays[d], {gx + d * cw, cardTop + 2300, cw, bar - 800}, kSans,
               12, 1, Align::Center, Qt::white);
    const int gridTop = cardTop + 1500 + bar, rh = (cardBottom - 1500 - gridTop) / 6;
    for (int n = 1; n <= 38; ++n) {
        const int col = (n - 1) % 7, row = (n - 1) / 7;
        p.text(QStringLiteral("host.sday%1").arg(n),
               {gx + col * cw, gridTop + row * rh + (rh - 5200) / 2, cw, 5200}, kSans, 28, 0, Align::Center);
    }
    for (int r = 1; r <= 5; ++r)
        p.hline(gx, gridTop + r * rh, 7 * cw);
    // The neighbour months in the sixth week's free cells, as on the dates pages.
    const int top6 = gridTop + 5 * rh + 300, h6 = rh - 600, side = 2 * cw;
    neighbourGrid(p, QStringLiteral("pm"), QStringLiteral("sprevmonth"),
                  {gx + 3 * cw + 1500, top6, side - 3000, h6}, 8);
    neighbourGrid(p, QStringLiteral("nm"), QStringLiteral("snextmonth"),
                  {gx + 5 * cw + 1500, top6, side - 3000, h6}, 8);
    captionStrip(p, w);
    return p.l;
}

// The cover styles C1 to C5: the binding holes along the top edge, as on every cover; the corner
// texts above a title band that holds the caption at the left and the year at the right in the
// caption's colours, both large; the photos below in the arrangement of the month style that
// shares the designer's layout page, on the sheet down to its bottom border, where the lower
// corner texts stand.
constexpr int kCoverTitleTop = kHoles + 2500, kCoverTitleH = 10800;
constexpr int kCoverPhotoTop = kCoverTitleTop + kCoverTitleH + 500, kCoverPhotoBottom = kWallHeight - kEdge;
// The shape of the covers' one photo (C1, and C6 on the same designer layout page): C1's photo
// fills the photo area below the title band inside its 0.05 in frame, and C6's takes that shape.
constexpr double kOnePhotoShape =
    double(kWallWidth - 2 * kEdge - 1000) / (kCoverPhotoBottom - kCoverPhotoTop - 1000);

Layout photoCover(const QString& name) {
    Page p(name);
    border(p);
    const int w = kWallWidth - 2 * kEdge;
    const Box area{kEdge, kCoverPhotoTop, w, kCoverPhotoBottom - kCoverPhotoTop};
    int left = kEdge, right = kWallWidth - kEdge; // the title's and the corner texts' extent
    if (name == QLatin1String("wallcover1")) {
        const int frame = 500;
        const int pw = int(std::lround((area.h - 2 * frame) * kOnePhotoShape)) + 2 * frame;
        left = (kWallWidth - pw) / 2;
        right = left + pw;
        photoSlot(p, {left, area.y, pw, area.h}, 1, frame);
    } else {
        arrange(p, designerPlaces(QStringLiteral("wallcalendar") + name.right(1)), area);
    }
    const int tw = right - left, yearW = 30000;
    cornerText(p, QStringLiteral("ul"), {left, kHoles + 100, tw / 2, 2600}, Align::Left);
    cornerText(p, QStringLiteral("ur"), {left + tw / 2, kHoles + 100, tw - tw / 2, 2600}, Align::Right);
    p.text(QStringLiteral("cwallimages.wl_caption"), {left, kCoverTitleTop, tw - yearW - 2000, kCoverTitleH},
           kSerif, 60, 1, Align::Left, kInk);
    p.text(QStringLiteral("host.coveryear"), {right - yearW, kCoverTitleTop, yearW, kCoverTitleH}, kSerif, 60,
           1, Align::Right, kInk);
    const int ly = kCoverPhotoBottom + 400;
    cornerText(p, QStringLiteral("ll"), {left, ly, tw / 2, 2600}, Align::Left);
    cornerText(p, QStringLiteral("lr"), {left + tw / 2, ly, tw - tw / 2, 2600}, Align::Right);
    return p.l;
}

// The front cover of style C6: the binding holes along the top edge, the title and the year on
// the border, one photo in the middle of the sheet in the shape of the designer's one-photo slot
// (C1's photo), the sponsor's name and slogan at the foot. Without those two lines
// the photo (and the year tab on its frame) grows down into the foot, so no band waits for them.
Layout coverPage() {
    Page p(QStringLiteral("wallcalendarcover"));
    border(p);
    const int w = kWallWidth - 2 * kEdge;
    p.text(QStringLiteral("cwallimages.wl_caption"), {kEdge, kHoles + 500, w * 3 / 4, 11000}, kSerif, 66, 1,
           Align::Left);
    const int top = kHoles + 12500, foot = kWallHeight - kEdge - 7000;
    const double shape = kOnePhotoShape;
    const QString sponsor = QStringLiteral("trim(cwallimages.wl_co1txt) + trim(cwallimages.wl_co4txt)");
    for (const bool sponsored : {true, false}) {
        const qsizetype first = p.l.rows.size();
        const int ph = (sponsored ? foot - 700 : kWallHeight - kEdge) - top;
        const int pw = int(std::lround((ph - 1200) * shape)) + 1200, px = kEdge + (w - pw) / 2;
        // The year on a tab of the photo's frame, where the themes' year colour reads.
        p.rect({px + pw - kYearTab, kHoles + 2000, kYearTab, top - kHoles - 1900}, kTagPhotoBorder, kPaper, 0,
               kPaper, 1200)
            .comment = QStringLiteral("year tab");
        p.rect({px + pw - kYearTab, top - 1500, kYearTab, 1600}, kTagPhotoBorder, kPaper);
        p.text(QStringLiteral("host.startyear"),
               {px + pw - kYearTab + 1000, kHoles + 2600, kYearTab - 2000, 9000}, kSerif, 48, 1,
               Align::Center);
        photoSlot(p, {px, top, pw, ph}, 1, 600);
        p.printOnlyWhere(first, sponsor, sponsored);
    }
    p.text(QStringLiteral("cwallimages.wl_co1txt"), {kEdge, foot, w, 3800}, kSans, 18, 1, Align::Center);
    p.text(QStringLiteral("cwallimages.wl_co4txt"), {kEdge, foot + 3900, w, 3000}, kSans, 12, 2,
           Align::Center);
    return p.l;
}

// ---- dates pages --------------------------------------------------------------------------

const char* const kInitials[] = {"su", "m", "t", "w", "th", "f", "s"};

// A small grid of the previous ("pm") or next ("nm") month: host.pmw1s1 and on, its day numbers
// and initials `size` points.
void neighbourGrid(Page& p, const QString& prefix, const QString& nameProperty, Box b, double size) {
    p.text(QStringLiteral("host.") + nameProperty, {b.x, b.y, b.w, 2000}, kSans, 9, 1, Align::Center);
    const int ih = int(std::lround(1400 * size / 6.5));
    const int cw = b.w / 7, top = b.y + 2100, rh = (b.h - 2100 - ih) / 6;
    for (int d = 0; d < 7; ++d)
        p.text(QStringLiteral("days.") + kInitials[d], {b.x + d * cw, top, cw, ih}, kSans, size, 1,
               Align::Center);
    for (int w = 1; w <= 6; ++w)
        for (int d = 1; d <= (w == 6 ? 3 : 7); ++d)
            p.text(QStringLiteral("host.%1w%2s%3").arg(prefix).arg(w).arg(d),
                   {b.x + (d - 1) * cw, top + ih + (w - 1) * rh, cw, rh}, kSans, size, 0, Align::Center);
}

// The sponsor block: logo beside (or above) the four sponsor lines of the month's row.
void sponsorBlock(Page& p, Box b, bool logoAbove = false) {
    int tx = b.x, tw = b.w, ty = b.y;
    if (logoAbove) {
        p.picture(QStringLiteral("cwallimages.wl_coimg"), {b.x, b.y, b.w, 7000});
        ty += 7500;
    } else {
        p.picture(QStringLiteral("cwallimages.wl_coimg"), {b.x, b.y + 1000, 8000, b.h - 2000});
        tx += 8500;
        tw -= 8500;
    }
    p.text(QStringLiteral("cwallimages.wl_co1txt"), {tx, ty, tw, 3600}, kSans, 16, 1, Align::Center);
    p.text(QStringLiteral("cwallimages.wl_co2txt"), {tx, ty + 3700, tw, 2300}, kSans, 10, 0, Align::Center);
    p.text(QStringLiteral("cwallimages.wl_co3txt"), {tx, ty + 6100, tw, 2300}, kSans, 10, 0, Align::Center);
    p.text(QStringLiteral("cwallimages.wl_co4txt"), {tx, ty + 8500, tw, 2400}, kSans, 11, 2, Align::Center);
}

// The month grid block: weekday bar, 38 day cells (day number, cell text, day picture), the
// grid lines, and in the free end of the sixth week the two neighbour grids (and, when asked,
// the sponsor block between them).
struct GridSpec {
    Box area; // weekday bar and grid
    int barHeight = 3800;
    int nameColumn = 0; // family planner: width of the names column at the left
    bool lanes = false; // family planner: each week row in four lanes, one per name
    bool datesBox = false;
    bool sponsor = false;
};

void monthGrid(Page& p, const GridSpec& g) {
    const int x0 = g.area.x + g.nameColumn;
    const int cw = (g.area.w - g.nameColumn) / 7;
    const int gridTop = g.area.y + g.barHeight;
    const int rh = (g.area.h - g.barHeight) / 6;
    const int right = x0 + 7 * cw, bottom = gridTop + 6 * rh;
    if (g.datesBox)
        p.rect({g.area.x - 1500, g.area.y - 1500, right - g.area.x + 3000, g.area.h + 3000}, kTagDatesBox,
               QColor(242, 238, 228), 0)
            .comment = QStringLiteral("dates box");
    p.rect({g.area.x, g.area.y, right - g.area.x, g.barHeight}, kTagWeekdayBar, kBorder, 1, kBorder).comment =
        QStringLiteral("weekday bar");
    for (int d = 0; d < 7; ++d)
        p.text(QStringLiteral("days.") + kWeekdays[d], {x0 + d * cw, g.area.y + 800, cw, g.barHeight - 800},
               kSans, 13, 1, Align::Center, Qt::white);
    const int lane = rh / 4;
    for (int n = 1; n <= 38; ++n) {
        const int col = (n - 1) % 7, row = (n - 1) / 7;
        const int cx = x0 + col * cw, cy = gridTop + row * rh;
        if (g.lanes) { // day number and cell text share the first lane; the picture sits in the last
            p.text(QStringLiteral("host.sday%1").arg(n), {cx + 400, cy + 150, 3800, lane}, kSans, 18, 1);
            p.text(QStringLiteral("phonenumbers.sedit%1").arg(n),
                   {cx + 4300, cy + 250, cw - 4600, lane - 350}, kSans, 9);
            if (n <= 37)
                p.picture(QStringLiteral("host.dimg%1").arg(n), {cx + cw - 2900, cy + rh - 2900, 2600, 2600});
        } else { // day number at the top left, the picture at the top right, the cell text below
            const int pic = std::min(4400, rh / 3);
            p.text(QStringLiteral("host.sday%1").arg(n), {cx + 600, cy + 300, cw - pic - 1200, 3600}, kSans,
                   22, 1);
            p.text(QStringLiteral("phonenumbers.sedit%1").arg(n), {cx + 600, cy + 4000, cw - 1200, rh - 4300},
                   kSans, 9);
            if (n <= 37)
                p.picture(QStringLiteral("host.dimg%1").arg(n),
                          {cx + cw - pic - 500, cy + 400, pic, pic - 400});
        }
    }
    // Rules: the week rows and the day columns, short of the free end of the sixth week.
    const int freeLeft = x0 + 3 * cw; // the sixth week holds cells 36 to 38 only
    for (int r = 0; r <= 5; ++r)
        p.hline(g.area.x, gridTop + r * rh, right - g.area.x);
    p.hline(g.area.x, bottom, freeLeft - g.area.x);
    p.vline(g.area.x, gridTop, 6 * rh);
    for (int c = g.nameColumn ? 0 : 1; c <= 3; ++c)
        p.vline(x0 + c * cw, gridTop, 6 * rh);
    for (int c = 4; c <= 7; ++c)
        p.vline(x0 + c * cw, gridTop, 5 * rh);
    if (g.lanes) {
        p.label(QStringLiteral("Family"),
                {g.area.x + 500, g.area.y + 800, g.nameColumn - 800, g.barHeight - 800}, kSans, 12, 1,
                Align::Left, Qt::white);
        for (int r = 0; r < 6; ++r) {
            const int cy = gridTop + r * rh;
            const int laneRight = r == 5 ? freeLeft : right;
            for (int k = 1; k <= 4; ++k) {
                p.text(QStringLiteral("days.name%1").arg(k),
                       {g.area.x + 500, cy + (k - 1) * lane + 600, g.nameColumn - 800, lane - 600}, kSans, 9,
                       1);
                if (k > 1)
                    p.hline(g.area.x, cy + (k - 1) * lane, laneRight - g.area.x).pensize = 0.5;
            }
        }
    }
    const int freeW = right - freeLeft, top6 = bottom - rh + 700, h6 = rh - 1000;
    if (g.sponsor) {
        const int side = freeW / 4;
        neighbourGrid(p, QStringLiteral("pm"), QStringLiteral("sprevmonth"),
                      {freeLeft + 1500, top6, side - 2500, h6});
        sponsorBlock(p, {freeLeft + side, top6, 2 * side, h6});
        neighbourGrid(p, QStringLiteral("nm"), QStringLiteral("snextmonth"),
                      {freeLeft + 3 * side + 1000, top6, side - 2500, h6});
    } else {
        const int half = freeW / 2;
        neighbourGrid(p, QStringLiteral("pm"), QStringLiteral("sprevmonth"),
                      {freeLeft + 3000, top6, half - 6000, h6});
        neighbourGrid(p, QStringLiteral("nm"), QStringLiteral("snextmonth"),
                      {freeLeft + half + 3000, top6, half - 6000, h6});
    }
}

// The title block of a dates page below the binding holes: the month name on the calendar border
// at the left (the themes give it the border's contrast colour), the year at the right on a tab
// of the white sheet, where the themes' year colour reads.
constexpr int kTitleH = 10500;
void titleBlock(Page& p, double size) {
    const int w = kWallWidth - 2 * kEdge, tabX = kWallWidth - kEdge - kYearTab;
    p.rect({tabX, kHoles + 1500, kYearTab, kTitleH - 1400}, 0, kPaper, 0, kPaper, 1200).comment =
        QStringLiteral("year tab");
    p.rect({tabX, kHoles + kTitleH - 1500, kYearTab, 1600}, 0, kPaper);
    p.text(QStringLiteral("host.pickedmonth"), {kEdge, kHoles, w - kYearTab - 2000, kTitleH}, kSerif, size, 1,
           Align::Left);
    p.text(QStringLiteral("host.startyear"), {tabX + 1500, kHoles + 2300, kYearTab - 3000, kTitleH - 2300},
           kSerif, size * 0.75, 1, Align::Center);
}

Layout datesPage(const QString& name) {
    Page p(name);
    border(p);
    const int top = kHoles + kTitleH, bottom = kWallHeight - kEdge;
    const int w = kWallWidth - 2 * kEdge;
    if (name == "walldates1") { // Designer: a side panel with title, photo, caption and sponsor
        const int panel = 44000;
        // The month name and year on the border over the panel; the photo and caption below them
        // on the border too; the sponsor on a white card at the panel's foot.
        p.text(QStringLiteral("host.pickedmonth"), {kEdge, kHoles, panel, 9500}, kSerif, 56, 1, Align::Left);
        photoSlot(p, {kEdge, kHoles + 11000, panel, 38000}, QStringLiteral("cwallimages.wl_img1"), 500);
        p.text(QStringLiteral("cwallimages.wl_caption"), {kEdge, kHoles + 50000, panel, 9000}, kSerif, 22, 2,
               Align::Left);
        p.rect({kEdge, bottom - 29000, panel, 29000}, 0, kPaper, 0, kPaper, 1200).comment =
            QStringLiteral("year and sponsor card");
        p.text(QStringLiteral("host.startyear"), {kEdge + 1000, bottom - 28500, panel - 2000, 7500}, kSerif,
               44, 1, Align::Center);
        sponsorBlock(p, {kEdge + 1000, bottom - 20000, panel - 2000, 19000}, true);
        const int gx = kEdge + panel + 3000;
        p.rect({gx, kHoles, kWallWidth - kEdge - gx, bottom - kHoles}, 0, kPaper);
        GridSpec g;
        g.area = {gx + 2000, kHoles + 2000, kWallWidth - kEdge - gx - 4000, bottom - kHoles - 4000};
        g.datesBox = true;
        monthGrid(p, g);
    } else if (name == "walldates2") { // Standard: a large title over a full grid
        titleBlock(p, 60);
        p.rect({kEdge, top, w, bottom - top}, 0, kPaper);
        GridSpec g;
        g.area = {kEdge + 1500, top + 1500, w - 3000, bottom - top - 3000};
        g.sponsor = true;
        monthGrid(p, g);
    } else { // Family Planner: a lane per family member in every week
        titleBlock(p, 56);
        p.rect({kEdge, top, w, bottom - top}, 0, kPaper);
        GridSpec g;
        g.area = {kEdge + 1500, top + 1500, w - 3000, bottom - top - 3000};
        g.nameColumn = 13000;
        g.lanes = true;
        g.sponsor = true;
        monthGrid(p, g);
    }
    return p.l;
}

} // namespace

Layout buildWallLayout(const QString& name) {
    if (!wallLayoutNames().contains(name))
        throw Error(QStringLiteral("There is no wall layout named \"%1\".").arg(name));
    Layout l = name.startsWith(QLatin1String("walldates"))   ? datesPage(name)
               : name == QLatin1String("wallcalendarcover")  ? coverPage()
               : name.startsWith(QLatin1String("wallcover")) ? photoCover(name)
               : name == QLatin1String("wallportrait")       ? portraitPage()
                                                             : photoPage(name);
    proportionType(l, restyle::Variant::wall());
    return l;
}

} // namespace calendra::printing

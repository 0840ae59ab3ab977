#include "printing/walllayouts.h"
#include "platform/core/error.h"
#include "printing/layoutbuilder.h"
#include <QColor>
#include <QHash>
#include <functional>

namespace calendra::printing {

using report::Align;
using report::Band;
using report::Layout;
using report::LayoutObject;
using report::Scaling;

QStringList wallLayoutNames() {
    return {"walldates1",    "walldates2",     "walldates3",     "wallcalendar1",    "wallcalendar2",
            "wallcalendar3", "wallcalendar4",  "wallcalendar5",  "wallcalendar7",    "wallcalendar8",
            "wallcalendar9", "wallcalendar10", "wallcalendar11", "wallcalendarcover"};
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
    static const QHash<QString, QString> table{{"C1", "wallcalendar1"}, {"C2", "wallcalendar2"},
                                               {"C3", "wallcalendar3"}, {"C4", "wallcalendar4"},
                                               {"C5", "wallcalendar5"}, {"C6", "wallcalendarcover"}};
    QString c = code;
    while (c.endsWith(QLatin1Char(' ')))
        c.chop(1);
    return table.value(c, QStringLiteral("wallcalendar1"));
}

QString photoLayoutForStyle(const QString& code) {
    static const QHash<QString, QString> table{{"M1A", "wallcalendar1"},  {"M1B", "wallcalendar2"},
                                               {"M2A", "wallcalendar3"},  {"M2B", "wallcalendar4"},
                                               {"M3A", "wallcalendar5"},  {"M3B", "wallcalendar7"},
                                               {"M4A", "wallcalendar8"},  {"M4B", "wallcalendar9"},
                                               {"M5A", "wallcalendar10"}, {"M5B", "wallcalendar11"}};
    QString c = code;
    while (c.endsWith(QLatin1Char(' ')))
        c.chop(1);
    return table.value(c, QStringLiteral("wallcalendar1"));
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
const QColor kBorder(38, 62, 92), kPaper(255, 255, 255), kFrame(250, 250, 246), kInk(40, 40, 40);
constexpr int kEdge = 3500; // the calendar border's width

// The coloured calendar border and the white sheet inside it (by default all of the page but the
// border's width; a dates page keeps its month title on the border, above or beside the sheet).
void sheet(Page& p, Box paper = {kEdge, kEdge, kWallWidth - 2 * kEdge, kWallHeight - 2 * kEdge}) {
    p.rect({0, 0, kWallWidth, kWallHeight}, kTagBorder, kBorder).comment = QStringLiteral("calendar border");
    p.rect(paper, 0, kPaper);
}

// ---- photo arrangements -------------------------------------------------------------------

// One photo slot: the photo border, a light mat, and photo N of the page's row on it.
void photoSlot(Page& p, Box b, int n, int frame = 700, int tag = kTagPhotoBorder) {
    p.rect(b, tag, kBorder).comment = QStringLiteral("photo border");
    const Box mat{b.x + frame, b.y + frame, b.w - 2 * frame, b.h - 2 * frame};
    p.rect(mat, 0, kFrame);
    p.picture(QStringLiteral("cwallimages.wl_img%1").arg(n), mat);
}

// Slots of a photo area in columns and rows (units), each slot {col, row, colspan, rowspan}.
// The unit takes the proportions of a camera picture (3:2) and the arrangement is centred in
// the area, so photos fill their slots with little mat.
struct Cell {
    int c, r, cs, rs;
};
void arrange(Page& p, Box area, int cols, int rows, const QVector<Cell>& cells, int gap = 2500) {
    double cw = (area.w - gap * (cols - 1)) / double(cols);
    double rh = (area.h - gap * (rows - 1)) / double(rows);
    if (cw > rh * 1.5)
        cw = rh * 1.5;
    else
        rh = cw / 1.5;
    const int usedW = int(cols * cw + (cols - 1) * gap), usedH = int(rows * rh + (rows - 1) * gap);
    const int x0 = area.x + (area.w - usedW) / 2, y0 = area.y + (area.h - usedH) / 2;
    int n = 0;
    for (const Cell& c : cells) {
        const int x = x0 + int(c.c * (cw + gap));
        const int y = y0 + int(c.r * (rh + gap));
        const int w = int(c.cs * cw + (c.cs - 1) * gap);
        const int h = int(c.rs * rh + (c.rs - 1) * gap);
        photoSlot(p, {x, y, w, h}, ++n);
    }
}

// The arrangement that each photo layout shows, as the style thumbnails draw it.
void photoArrangement(Page& p, const QString& name, Box a) {
    if (name == "wallcalendar1") {
        arrange(p, a, 1, 1, {{0, 0, 1, 1}});
    } else if (name == "wallcalendar2") {
        arrange(p, a, 2, 2, {{0, 0, 1, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 1, 1}});
    } else if (name == "wallcalendar3") {
        QVector<Cell> cells;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                cells.append({c, r, 1, 1});
        arrange(p, a, 3, 3, cells);
    } else if (name == "wallcalendar4") { // one large photo beside a column of three
        arrange(p, a, 4, 3, {{0, 0, 3, 3}, {3, 0, 1, 1}, {3, 1, 1, 1}, {3, 2, 1, 1}});
    } else if (name == "wallcalendar5") { // a large photo, four beside it, four below
        arrange(p, a, 4, 3,
                {{0, 0, 2, 2},
                 {2, 0, 1, 1},
                 {3, 0, 1, 1},
                 {2, 1, 1, 1},
                 {3, 1, 1, 1},
                 {0, 2, 1, 1},
                 {1, 2, 1, 1},
                 {2, 2, 1, 1},
                 {3, 2, 1, 1}});
    } else if (name == "wallcalendar7") { // one photo on a wide mat
        photoSlot(p, {a.x + (a.w - 112500) / 2, a.y, 112500, a.h}, 1, 5000, kTagPhotoMat);
    } else if (name == "wallcalendar8") { // one photo without a frame, as large as the page allows
        p.picture(QStringLiteral("cwallimages.wl_img1"),
                  {kEdge + 1500, a.y, kWallWidth - 2 * kEdge - 3000, a.h});
    } else if (name == "wallcalendar9") {
        arrange(p, a, 2, 1, {{0, 0, 1, 1}, {1, 0, 1, 1}});
    } else if (name == "wallcalendar10") { // a large photo and a small one at its foot
        const int big = a.h * 3 / 2, small = a.w - big - 2500;
        photoSlot(p, {a.x, a.y, big, a.h}, 1);
        photoSlot(p, {a.x + big + 2500, a.y + a.h - small * 2 / 3, small, small * 2 / 3}, 2);
    } else if (name == "wallcalendar11") { // one large photo beside two
        arrange(p, a, 3, 2, {{0, 0, 2, 2}, {2, 0, 1, 1}, {2, 1, 1, 1}});
    }
}

// Corner text of the page's row: ul, ur, ll or lr.
void cornerText(Page& p, const QString& corner, Box b, Align align) {
    p.text(QStringLiteral("cwallimages.wl_%1txt").arg(corner), b, kSans, 11, 0, align, kInk);
}

constexpr int kHoles = 9000; // the band kept free for the binding holes
const int kLeft = 6500, kWidth = kWallWidth - 2 * kLeft;

// A photo page (also the cover styles C1 to C5): binding holes along the bottom edge.
Layout photoPage(const QString& name) {
    Page p(name);
    // The caption stands on a band of the calendar border between the photos and the foot of
    // the sheet (the themes colour it for the border).
    sheet(p, {kEdge, kEdge, kWallWidth - 2 * kEdge, 84800 - kEdge});
    p.rect({kEdge, 92700, kWallWidth - 2 * kEdge, kWallHeight - kEdge - 92700}, 0, kPaper);
    cornerText(p, QStringLiteral("ul"), {kLeft, 5000, kWidth / 2, 3400}, Align::Left);
    cornerText(p, QStringLiteral("ur"), {kLeft + kWidth / 2, 5000, kWidth / 2, 3400}, Align::Right);
    photoArrangement(p, name, {kLeft, 9000, kWidth, 75000});
    p.text(QStringLiteral("cwallimages.wl_caption"), {kLeft, 85500, kWidth, 6500}, kSerif, 24, 2,
           Align::Center, kInk);
    const int foot = kWallHeight - kEdge - kHoles - 3400;
    cornerText(p, QStringLiteral("ll"), {kLeft, foot, kWidth / 2, 3400}, Align::Left);
    cornerText(p, QStringLiteral("lr"), {kLeft + kWidth / 2, foot, kWidth / 2, 3400}, Align::Right);
    return p.l;
}

// The front cover of style C6: a title block (caption and year) over one framed photo.
Layout coverPage() {
    Page p(QStringLiteral("wallcalendarcover"));
    const int top = kEdge + kHoles;
    // The caption on the calendar border over the sheet, which starts with the year.
    sheet(p, {kEdge, top + 8500, kWallWidth - 2 * kEdge, kWallHeight - kEdge - top - 8500});
    p.text(QStringLiteral("cwallimages.wl_caption"), {kLeft, top, kWidth, 8000}, kSerif, 40, 2,
           Align::Center);
    p.text(QStringLiteral("host.startyear"), {kLeft, top + 9500, kWidth, 10000}, kSerif, 72, 1,
           Align::Center);
    photoSlot(p, {(kWallWidth - 96000) / 2, top + 20000, 96000, 64000}, 1, 1000);
    p.text(QStringLiteral("cwallimages.wl_co1txt"), {kLeft, top + 85500, kWidth, 4000}, kSans, 16, 1,
           Align::Center);
    p.text(QStringLiteral("cwallimages.wl_co4txt"), {kLeft, top + 89500, kWidth, 3400}, kSans, 11, 2,
           Align::Center);
    return p.l;
}

// ---- dates pages --------------------------------------------------------------------------

const char* const kWeekdays[] = {"sunday",   "monday", "tuesday", "wednesday",
                                 "thursday", "friday", "saturday"};
const char* const kInitials[] = {"su", "m", "t", "w", "th", "f", "s"};

// A small grid of the previous ("pm") or next ("nm") month: host.pmw1s1 and on.
void neighbourGrid(Page& p, const QString& prefix, const QString& nameProperty, Box b) {
    p.text(QStringLiteral("host.") + nameProperty, {b.x, b.y, b.w, 1900}, kSans, 8, 1, Align::Center);
    const int cw = b.w / 7, top = b.y + 1900, rh = (b.h - 1900 - 1300) / 6;
    for (int d = 0; d < 7; ++d)
        p.text(QStringLiteral("days.") + kInitials[d], {b.x + d * cw, top, cw, 1300}, kSans, 5.5, 1,
               Align::Center);
    for (int w = 1; w <= 6; ++w)
        for (int d = 1; d <= (w == 6 ? 3 : 7); ++d)
            p.text(QStringLiteral("host.%1w%2s%3").arg(prefix).arg(w).arg(d),
                   {b.x + (d - 1) * cw, top + 1300 + (w - 1) * rh, cw, rh}, kSans, 5.5, 0, Align::Center);
}

// The sponsor block: logo beside the four sponsor lines of the month's row.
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
    p.text(QStringLiteral("cwallimages.wl_co2txt"), {tx, ty + 3700, tw, 2200}, kSans, 10, 0, Align::Center);
    p.text(QStringLiteral("cwallimages.wl_co3txt"), {tx, ty + 6000, tw, 2200}, kSans, 10, 0, Align::Center);
    p.text(QStringLiteral("cwallimages.wl_co4txt"), {tx, ty + 8300, tw, 2400}, kSans, 11, 2, Align::Center);
}

// The month grid block: weekday bar, 38 day cells (day number, cell text, day picture), the
// grid lines, and in the free end of the sixth week the two neighbour grids (and, when asked,
// the sponsor block between them).
struct GridSpec {
    Box area; // weekday bar and grid
    int barHeight = 3600;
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
        p.text(QStringLiteral("days.") + kWeekdays[d], {x0 + d * cw, g.area.y + 700, cw, g.barHeight - 700},
               kSans, 12, 1, Align::Center, Qt::white);
    const int lane = rh / 4;
    for (int n = 1; n <= 38; ++n) {
        const int col = (n - 1) % 7, row = (n - 1) / 7;
        const int cx = x0 + col * cw, cy = gridTop + row * rh;
        if (g.lanes) { // day number and cell text share the first lane; the picture sits in the last
            p.text(QStringLiteral("host.sday%1").arg(n), {cx + 500, cy + 200, 3000, lane}, kSans, 12, 1);
            p.text(QStringLiteral("phonenumbers.sedit%1").arg(n),
                   {cx + 3400, cy + 300, cw - 3800, lane - 300}, kSans, 6);
            if (n <= 37)
                p.picture(QStringLiteral("host.dimg%1").arg(n), {cx + cw - 2900, cy + rh - 2900, 2600, 2600});
        } else { // day number at the top left, the picture at the top right, the cell text below
            const int pic = std::min(4200, rh / 3);
            p.text(QStringLiteral("host.sday%1").arg(n), {cx + 600, cy + 300, cw - pic - 1200, 3200}, kSans,
                   20, 1);
            p.text(QStringLiteral("phonenumbers.sedit%1").arg(n), {cx + 600, cy + 3600, cw - 1200, rh - 3900},
                   kSans, 7.5);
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
                {g.area.x + 500, g.area.y + 700, g.nameColumn - 800, g.barHeight - 700}, kSans, 11, 1,
                Align::Left, Qt::white);
        for (int r = 0; r < 6; ++r) {
            const int cy = gridTop + r * rh;
            const int laneRight = r == 5 ? freeLeft : right;
            for (int k = 1; k <= 4; ++k) {
                p.text(QStringLiteral("days.name%1").arg(k),
                       {g.area.x + 500, cy + (k - 1) * lane + 700, g.nameColumn - 800, lane - 700}, kSans, 8,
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

// The title block of a dates page over the top of the sheet: the month name on the calendar
// border (the themes give it the border's contrast colour), the year on a tab of the sheet that
// rises at the right.
constexpr int kYearTab = 26000;
void titleBlock(Page& p, Box b, double size) {
    const int tabX = kWallWidth - kEdge - kYearTab;
    p.rect({tabX, b.y - 1500, kYearTab, b.h + 1600}, 0, kPaper).comment = QStringLiteral("year tab");
    p.text(QStringLiteral("host.pickedmonth"), {b.x, b.y, tabX - b.x - 2000, b.h}, kSerif, size, 1,
           Align::Left);
    p.text(QStringLiteral("host.startyear"),
           {tabX + 1500, b.y + b.h / 5, b.x + b.w - tabX - 1500, b.h - b.h / 5}, kSerif, size * 0.75, 0,
           Align::Right);
}

Layout datesPage(const QString& name) {
    Page p(name);
    const int top = kEdge + kHoles, bottom = kWallHeight - kEdge - 3000;
    if (name == "walldates1") { // Designer: a side panel with title, photo, caption and sponsor
        const int panel = 42000;
        // The month name on the border over the panel; the panel's sheet starts with the year
        // and breaks below the photo, so the caption stands on the border too.
        sheet(p, {kLeft - 1500, top + 8500, panel + 3000, 48000 - 8500});
        p.rect({kLeft - 1500, top + 58000, panel + 3000, bottom - top - 58000}, 0, kPaper);
        p.text(QStringLiteral("host.pickedmonth"), {kLeft, top, panel, 8500}, kSerif, 50, 1, Align::Left);
        p.text(QStringLiteral("host.startyear"), {kLeft, top + 9500, panel, 6500}, kSerif, 36, 0,
               Align::Left);
        photoSlot(p, {kLeft, top + 17000, panel, 30000}, 1, 800);
        p.text(QStringLiteral("cwallimages.wl_caption"), {kLeft, top + 48500, panel, 9000}, kSerif, 16, 2,
               Align::Left);
        sponsorBlock(p, {kLeft, bottom - 19000, panel, 19000}, true);
        GridSpec g;
        g.area = {kLeft + panel + 4500, top + 1500, kWidth - panel - 6000, bottom - top - 3000};
        g.datesBox = true;
        monthGrid(p, g);
    } else if (name == "walldates2") { // Standard: a large title over a full grid
        sheet(p, {kEdge, top + 10500, kWallWidth - 2 * kEdge, kWallHeight - kEdge - top - 10500});
        titleBlock(p, {kLeft, top, kWidth, 10500}, 60);
        GridSpec g;
        g.area = {kLeft, top + 11500, kWidth, bottom - top - 11500};
        g.sponsor = true;
        monthGrid(p, g);
    } else { // Family Planner: a lane per family member in every week
        sheet(p, {kEdge, top + 10000, kWallWidth - 2 * kEdge, kWallHeight - kEdge - top - 10000});
        titleBlock(p, {kLeft, top, kWidth, 10000}, 54);
        GridSpec g;
        g.area = {kLeft, top + 11000, kWidth, bottom - top - 11000};
        g.nameColumn = 13000;
        g.lanes = true;
        g.sponsor = true;
        monthGrid(p, g);
    }
    return p.l;
}

} // namespace

Layout buildWallLayout(const QString& name) {
    if (name.startsWith(QLatin1String("walldates")) && wallLayoutNames().contains(name))
        return datesPage(name);
    if (name == QLatin1String("wallcalendarcover"))
        return coverPage();
    if (wallLayoutNames().contains(name))
        return photoPage(name);
    throw Error(QStringLiteral("There is no wall layout named \"%1\".").arg(name));
}

} // namespace calendra::printing

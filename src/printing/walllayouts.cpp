#include "printing/walllayouts.h"
#include "platform/core/error.h"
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
    return {"walldates1",     "walldates2",     "walldates3",     "wallcalendar1",     "wallcalendar2",
            "wallcalendar3",  "wallcalendar4",  "wallcalendar5",  "wallcalendar7",     "wallcalendar8",
            "wallcalendar9",  "wallcalendar10", "wallcalendar11", "wallcalendarcover"};
}

QString datesLayoutForStyle(QChar letter) {
    switch (letter.toUpper().unicode()) {
    case 'A': return QStringLiteral("walldates1");
    case 'C': return QStringLiteral("walldates3");
    default: return QStringLiteral("walldates2");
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
    static const QHash<QString, QString> table{
        {"M1A", "wallcalendar1"}, {"M1B", "wallcalendar2"}, {"M2A", "wallcalendar3"}, {"M2B", "wallcalendar4"},
        {"M3A", "wallcalendar5"}, {"M3B", "wallcalendar7"}, {"M4A", "wallcalendar8"}, {"M4B", "wallcalendar9"},
        {"M5A", "wallcalendar10"}, {"M5B", "wallcalendar11"}};
    QString c = code;
    while (c.endsWith(QLatin1Char(' ')))
        c.chop(1);
    return table.value(c, QStringLiteral("wallcalendar1"));
}

namespace {

// Rectangle tags that the restyle colours.
constexpr int kTagBorder = 4, kTagDatesBox = 5, kTagWeekdayBar = 6, kTagPhotoBorder = 8, kTagPhotoMat = 9;

struct Box {
    int x, y, w, h;
};

// A page under construction: every object goes into the detail band, which the one row of
// `days` prints once, so a run gives exactly one sheet.
class Page {
public:
    explicit Page(const QString& name) {
        l.name = name;
        l.pageWidth = kWallWidth;
        l.pageHeight = kWallHeight;
        l.bandHeight = {0, 0, kWallHeight, 0, 0};
    }

    LayoutObject& add(LayoutObject o) {
        o.band = Band::Detail;
        l.rows.append(o);
        return l.rows.last();
    }
    LayoutObject& rect(Box b, int tag, QColor fill, double pen = 0, QColor penColor = Qt::black, int radius = 0) {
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
    LayoutObject& hline(int x, int y, int w) { return line(x, y, w, 0); }
    LayoutObject& vline(int x, int y, int h) { return line(x, y, 0, h); }
    LayoutObject& text(const QString& expr, Box b, const QString& face, double size, int style = 0,
                       Align align = Align::Left, QColor pen = QColor(40, 40, 40), int type = report::Field) {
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
    LayoutObject& label(const QString& literal, Box b, const QString& face, double size, int style = 0,
                        Align align = Align::Left, QColor pen = QColor(40, 40, 40)) {
        return text(QLatin1Char('"') + literal + QLatin1Char('"'), b, face, size, style, align, pen, report::Label);
    }
    LayoutObject& picture(const QString& expr, Box b, Scaling scaling = Scaling::Keep) {
        LayoutObject o;
        o.objtype = report::Picture;
        o.picexpr = expr;
        o.hpos = b.x, o.vpos = b.y, o.width = b.w, o.height = b.h;
        o.scaling = scaling;
        o.fillpat = 0;
        o.pensize = 0;
        return add(o);
    }

    Layout l;

private:
    LayoutObject& line(int x, int y, int w, int h) {
        LayoutObject o;
        o.objtype = report::Line;
        o.hpos = x, o.vpos = y, o.width = w, o.height = h;
        o.pensize = 1;
        o.offset = 1;
        o.penred = o.pengreen = o.penblue = 90;
        return add(o);
    }
};

const QString kSerif = QStringLiteral("EB Garamond");
const QString kSans = QStringLiteral("Lato");
const QColor kBorder(38, 62, 92), kPaper(255, 255, 255), kFrame(250, 250, 246), kInk(40, 40, 40);
constexpr int kEdge = 3500; // the calendar border's width

// The coloured calendar border and the white sheet inside it.
void sheet(Page& p) {
    p.rect({0, 0, kWallWidth, kWallHeight}, kTagBorder, kBorder).comment = QStringLiteral("calendar border");
    p.rect({kEdge, kEdge, kWallWidth - 2 * kEdge, kWallHeight - 2 * kEdge}, 0, kPaper);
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
struct Cell {
    int c, r, cs, rs;
};
void arrange(Page& p, Box area, int cols, int rows, const QVector<Cell>& cells, int gap = 2500) {
    const double cw = (area.w - gap * (cols - 1)) / double(cols);
    const double rh = (area.h - gap * (rows - 1)) / double(rows);
    int n = 0;
    for (const Cell& c : cells) {
        const int x = area.x + int(c.c * (cw + gap));
        const int y = area.y + int(c.r * (rh + gap));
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
    } else if (name == "wallcalendar4") { // one large photo over a strip of three
        arrange(p, a, 3, 3, {{0, 0, 3, 2}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 2, 1, 1}});
    } else if (name == "wallcalendar5") { // a large photo, two beside it, six below
        arrange(p, a, 3, 4,
                {{0, 0, 2, 2}, {2, 0, 1, 1}, {2, 1, 1, 1}, {0, 2, 1, 1}, {1, 2, 1, 1}, {2, 2, 1, 1},
                 {0, 3, 1, 1}, {1, 3, 1, 1}, {2, 3, 1, 1}});
    } else if (name == "wallcalendar7") { // one photo on a wide mat
        photoSlot(p, a, 1, 6000, kTagPhotoMat);
    } else if (name == "wallcalendar8") { // one photo over the whole sheet inside the border
        p.picture(QStringLiteral("cwallimages.wl_img1"), {kEdge, kEdge, kWallWidth - 2 * kEdge, a.y + a.h - kEdge});
    } else if (name == "wallcalendar9") {
        arrange(p, a, 2, 1, {{0, 0, 1, 1}, {1, 0, 1, 1}});
    } else if (name == "wallcalendar10") {
        arrange(p, a, 1, 2, {{0, 0, 1, 1}, {0, 1, 1, 1}});
    } else if (name == "wallcalendar11") { // one large photo over two
        arrange(p, a, 2, 3, {{0, 0, 2, 2}, {0, 2, 1, 1}, {1, 2, 1, 1}});
    }
}

// Corner text of the page's row: ul, ur, ll or lr.
void cornerText(Page& p, const QString& corner, Box b, Align align) {
    p.text(QStringLiteral("cwallimages.wl_%1txt").arg(corner), b, kSans, 11, 0, align, kInk);
}

// A photo page (also the cover styles C1 to C5): binding holes along the bottom edge.
Layout photoPage(const QString& name) {
    Page p(name);
    sheet(p);
    const int left = 6500, width = kWallWidth - 2 * left;
    cornerText(p, QStringLiteral("ul"), {left, 5200, width / 2, 3600}, Align::Left);
    cornerText(p, QStringLiteral("ur"), {left + width / 2, 5200, width / 2, 3600}, Align::Right);
    photoArrangement(p, name, {left, 9500, width, 128000});
    p.text(QStringLiteral("cwallimages.wl_caption"), {left, 139500, width, 9500}, kSerif, 24, 2, Align::Center, kInk);
    cornerText(p, QStringLiteral("ll"), {left, 150000, width / 2, 3600}, Align::Left);
    cornerText(p, QStringLiteral("lr"), {left + width / 2, 150000, width / 2, 3600}, Align::Right);
    return p.l;
}

// The front cover of style C6: a title block (caption and year) over one framed photo.
Layout coverPage() {
    Page p(QStringLiteral("wallcalendarcover"));
    sheet(p);
    const int left = 6500, width = kWallWidth - 2 * left;
    p.text(QStringLiteral("cwallimages.wl_caption"), {left, 16000, width, 11000}, kSerif, 40, 2, Align::Center);
    p.text(QStringLiteral("host.startyear"), {left, 27500, width, 17000}, kSerif, 96, 1, Align::Center);
    p.hline(30000, 46000, kWallWidth - 60000);
    photoSlot(p, {left + 3000, 49000, width - 6000, 99000}, 1, 1000);
    p.text(QStringLiteral("cwallimages.wl_co1txt"), {left, 151000, width, 5000}, kSans, 16, 1, Align::Center);
    p.text(QStringLiteral("cwallimages.wl_co4txt"), {left, 156500, width, 4000}, kSans, 11, 2, Align::Center);
    return p.l;
}

// ---- dates pages --------------------------------------------------------------------------

const char* const kWeekdays[] = {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"};
const char* const kInitials[] = {"su", "m", "t", "w", "th", "f", "s"};

// A small grid of the previous ("pm") or next ("nm") month: host.pmw1s1 and on.
void neighbourGrid(Page& p, const QString& prefix, const QString& nameProperty, Box b) {
    p.text(QStringLiteral("host.") + nameProperty, {b.x, b.y, b.w, 2300}, kSans, 9, 1, Align::Center);
    const int cw = b.w / 7, top = b.y + 2400, rh = (b.h - 2400 - 1700) / 6;
    for (int d = 0; d < 7; ++d)
        p.text(QStringLiteral("days.") + kInitials[d], {b.x + d * cw, top, cw, 1600}, kSans, 6, 1, Align::Center);
    for (int w = 1; w <= 6; ++w)
        for (int d = 1; d <= (w == 6 ? 3 : 7); ++d)
            p.text(QStringLiteral("host.%1w%2s%3").arg(prefix).arg(w).arg(d),
                   {b.x + (d - 1) * cw, top + 1700 + (w - 1) * rh, cw, rh}, kSans, 6.5, 0, Align::Center);
}

// The month grid block: weekday bar, 38 day cells (day number, cell text, day picture), the
// grid lines, and the two neighbour grids in the free end of the sixth week.
struct GridSpec {
    Box area;          // weekday bar and grid
    int barHeight = 4200;
    int nameColumn = 0; // family planner: width of the names column at the left
    bool lanes = false; // family planner: each week row in four lanes, one per name
    bool datesBox = false;
};

void monthGrid(Page& p, const GridSpec& g) {
    const int x0 = g.area.x + g.nameColumn;
    const int cw = (g.area.w - g.nameColumn) / 7;
    const int gridTop = g.area.y + g.barHeight;
    const int rh = (g.area.h - g.barHeight) / 6;
    const int right = x0 + 7 * cw, bottom = gridTop + 6 * rh;
    if (g.datesBox)
        p.rect({g.area.x - 1200, g.area.y - 1200, g.area.w + 2400, g.area.h + 2400}, kTagDatesBox,
               QColor(242, 238, 228), 0)
            .comment = QStringLiteral("dates box");
    p.rect({g.area.x, g.area.y, right - g.area.x, g.barHeight}, kTagWeekdayBar, kBorder, 1, kBorder)
        .comment = QStringLiteral("weekday bar");
    for (int d = 0; d < 7; ++d)
        p.text(QStringLiteral("days.") + kWeekdays[d], {x0 + d * cw, g.area.y + 900, cw, g.barHeight - 900}, kSans,
               12, 1, Align::Center, Qt::white);
    // Cells: day number at the top left, the cell text under it, the day picture at the foot.
    for (int n = 1; n <= 38; ++n) {
        const int col = (n - 1) % 7, row = (n - 1) / 7;
        const int cx = x0 + col * cw, cy = gridTop + row * rh;
        if (g.lanes) {
            const int lane = rh / 4;
            p.text(QStringLiteral("host.sday%1").arg(n), {cx + 500, cy + 300, 3200, lane}, kSans, 13, 1);
            p.text(QStringLiteral("phonenumbers.sedit%1").arg(n), {cx + 3600, cy + 400, cw - 4000, lane - 400}, kSans,
                   6);
            if (n <= 37)
                p.picture(QStringLiteral("host.dimg%1").arg(n), {cx + cw - 3300, cy + rh - 3300, 3000, 3000});
        } else {
            p.text(QStringLiteral("host.sday%1").arg(n), {cx + 600, cy + 400, cw - 1200, 3300}, kSans, 20, 1);
            p.text(QStringLiteral("phonenumbers.sedit%1").arg(n), {cx + 600, cy + 3900, cw - 1200, rh - 4400}, kSans,
                   7.5);
            if (n <= 37)
                p.picture(QStringLiteral("host.dimg%1").arg(n), {cx + cw - 5200, cy + 500, 4600, 4600});
        }
    }
    // Rules: the outline, the week rows, and the day columns (short of the neighbour grids).
    const int freeLeft = x0 + 3 * cw; // the sixth week holds cells 36 to 38 only
    p.hline(g.area.x, gridTop, right - g.area.x);
    for (int r = 1; r <= 5; ++r)
        p.hline(g.area.x, gridTop + r * rh, right - g.area.x);
    p.hline(g.area.x, bottom, freeLeft - g.area.x);
    p.vline(g.area.x, gridTop, 6 * rh);
    for (int c = (g.nameColumn ? 0 : 1); c <= 3; ++c)
        p.vline(x0 + c * cw, gridTop, 6 * rh);
    for (int c = 4; c <= 7; ++c)
        p.vline(x0 + c * cw, gridTop, (c == 7 ? 5 : 5) * rh);
    if (g.lanes) {
        // Four lanes per week, each headed by a family member's name in the names column.
        for (int r = 0; r < 6; ++r) {
            const int lane = rh / 4, cy = gridTop + r * rh;
            const int laneRight = r == 5 ? freeLeft : right;
            for (int k = 1; k <= 4; ++k) {
                p.text(QStringLiteral("days.name%1").arg(k), {g.area.x + 500, cy + (k - 1) * lane + 900,
                                                              g.nameColumn - 800, lane - 900},
                       kSans, 8, 1);
                if (k > 1)
                    p.hline(g.area.x, cy + (k - 1) * lane, laneRight - g.area.x).pensize = 0.5;
            }
        }
    }
    const int half = (right - freeLeft) / 2;
    neighbourGrid(p, QStringLiteral("pm"), QStringLiteral("sprevmonth"),
                  {freeLeft + 1800, bottom - rh + 900, half - 3000, rh - 1200});
    neighbourGrid(p, QStringLiteral("nm"), QStringLiteral("snextmonth"),
                  {freeLeft + half + 1200, bottom - rh + 900, half - 3000, rh - 1200});
}

// The sponsor block: logo beside the four sponsor lines of the month's row.
void sponsorBlock(Page& p, Box b) {
    p.picture(QStringLiteral("cwallimages.wl_coimg"), {b.x, b.y, 12000, b.h});
    const int tx = b.x + 13000, tw = b.w - 26000;
    p.text(QStringLiteral("cwallimages.wl_co1txt"), {tx, b.y, tw, 4200}, kSans, 18, 1, Align::Center);
    p.text(QStringLiteral("cwallimages.wl_co2txt"), {tx, b.y + 4400, tw, 2800}, kSans, 11, 0, Align::Center);
    p.text(QStringLiteral("cwallimages.wl_co3txt"), {tx, b.y + 7300, tw, 2800}, kSans, 11, 0, Align::Center);
    p.text(QStringLiteral("cwallimages.wl_co4txt"), {tx, b.y + 10300, tw, 3000}, kSans, 12, 2, Align::Center);
}

// The title block of a dates page: the month name and the year.
void titleBlock(Page& p, Box b, double size) {
    p.text(QStringLiteral("host.pickedmonth"), {b.x, b.y, b.w * 2 / 3, b.h}, kSerif, size, 1, Align::Left);
    p.text(QStringLiteral("host.startyear"), {b.x + b.w / 2, b.y + b.h / 6, b.w / 2, b.h}, kSerif, size * 0.75, 0,
           Align::Right);
}

constexpr int kHoles = 15000; // the binding holes along the top edge of a dates page
const int kLeft = 6500, kWidth = kWallWidth - 2 * kLeft;

Layout datesPage(const QString& name) {
    Page p(name);
    sheet(p);
    if (name == "walldates1") { // Designer: the month's photo beside the title, the grid on a dates box
        photoSlot(p, {kLeft, kHoles, 36000, 27000}, 1, 800);
        titleBlock(p, {kLeft + 39000, kHoles + 1000, kWidth - 39000, 14000}, 50);
        p.text(QStringLiteral("cwallimages.wl_caption"), {kLeft + 39000, kHoles + 17000, kWidth - 39000, 9000},
               kSerif, 16, 2, Align::Left);
        GridSpec g;
        g.area = {kLeft + 1200, 46000, kWidth - 2400, 96000};
        g.datesBox = true;
        monthGrid(p, g);
        sponsorBlock(p, {kLeft, 148000, kWidth, 13500});
    } else if (name == "walldates2") { // Standard: a large title over a full grid
        titleBlock(p, {kLeft, kHoles + 500, kWidth, 15000}, 60);
        GridSpec g;
        g.area = {kLeft, 33000, kWidth, 112000};
        monthGrid(p, g);
        sponsorBlock(p, {kLeft, 148500, kWidth, 13500});
    } else { // Family Planner: a lane per family member in every week
        titleBlock(p, {kLeft, kHoles + 500, kWidth, 14000}, 54);
        GridSpec g;
        g.area = {kLeft, 32000, kWidth, 114000};
        g.nameColumn = 12500;
        g.lanes = true;
        monthGrid(p, g);
        sponsorBlock(p, {kLeft, 148500, kWidth, 13500});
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

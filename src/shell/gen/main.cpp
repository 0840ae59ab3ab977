// Renders the hub's pictures: the product card illustrations, the project button pictures,
// the tools picture and the window icon. Run at build time: hubimages <sources folder> [<icons folder>];
// with an icons folder, the program's icon also in the sizes of the desktop's icon theme,
// <icons folder>/hicolor/<n>x<n>/apps/calendra.png.
#include "gen/gifwriter.h"
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

// The scenes below fill these by position and every member is a QColor, so two colours in the
// wrong order still compile and show only in the picture. drawPhoto uses them in this order, from
// the sky down to the foreground.
struct Scene {
    QColor skyTop, skyBottom, sun, far, nearHill, ground;
};

const Scene kSummer{{70, 140, 220},  {190, 225, 250}, {255, 236, 150},
                    {110, 150, 190}, {60, 140, 70},   {95, 170, 80}};
const Scene kSunset{{60, 50, 120},  {250, 160, 90}, {255, 220, 120},
                    {120, 70, 110}, {70, 50, 80},   {50, 40, 60}};
const Scene kWinter{{120, 160, 210}, {225, 235, 245}, {255, 250, 225},
                    {170, 185, 210}, {235, 240, 248}, {250, 252, 255}};
const Scene kAutumn{{90, 150, 200},  {235, 220, 190}, {255, 230, 160},
                    {150, 120, 100}, {190, 100, 40},  {210, 140, 50}};
const Scene kSea{{40, 110, 190}, {170, 215, 240}, {255, 245, 190},
                 {90, 160, 200}, {30, 120, 170},  {230, 210, 160}};

// A landscape photograph: sky, sun, two ranges of hills and a foreground.
void drawPhoto(QPainter& p, const QRectF& r, const Scene& s) {
    // The clip cuts off the sun's glow, which overshoots the picture: its centre lies 0.32 of the
    // height below the top and its radius is 0.35, so it rises 0.03 above the edge. setClipRect
    // replaces any clip the caller has set, such as the one in deskCard, and restore() brings that
    // one back.
    p.save();
    p.setClipRect(r);
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, s.skyTop);
    // The last stop is at 0.7, so the lowest 30 percent of the sky stays at skyBottom.
    sky.setColorAt(0.7, s.skyBottom);
    p.fillRect(r, sky);
    QRadialGradient glow(QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.32),
                         r.height() * 0.35);
    // The three stops share the sun's RGB and differ only in alpha: nearly solid out to a quarter
    // of the radius, then fading to nothing, so the disc has no visible rim.
    glow.setColorAt(0, QColor(s.sun.red(), s.sun.green(), s.sun.blue(), 230));
    glow.setColorAt(0.25, QColor(s.sun.red(), s.sun.green(), s.sun.blue(), 200));
    glow.setColorAt(1, QColor(s.sun.red(), s.sun.green(), s.sun.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(glow.center(), r.height() * 0.35, r.height() * 0.35);
    // Draws one range of hills down to the bottom edge; base and amp are fractions of the height,
    // measured from the top. The two sine weights add up to 1, so the ridge stays between base -
    // amp and base + amp: 0.46 to 0.78 for the far range, 0.68 to 0.88 for the near one.
    auto range = [&](double base, double amp, double phase, const QColor& c) {
        QPainterPath path(QPointF(r.left(), r.bottom()));
        const int steps = 24;
        for (int i = 0; i <= steps; ++i) {
            const double x = r.left() + r.width() * i / steps;
            // 6.283 is about one full turn, so the first sine makes a single wave across the
            // width. The 2.3 factor keeps the second from closing at the same point, which leaves
            // the two ends of the ridge at different heights.
            const double t = i / double(steps) * 6.283 + phase;
            const double y =
                r.top() + r.height() * (base - amp * (0.6 * std::sin(t) + 0.4 * std::sin(2.3 * t + 1)));
            path.lineTo(x, y);
        }
        path.lineTo(r.right(), r.bottom());
        path.closeSubpath();
        // The gradient starts at the highest level the ridge can reach, not at the ridge itself,
        // so the shading is level across the range and crests come out lighter than dips.
        QLinearGradient g(QPointF(0, r.top() + r.height() * (base - amp)), QPointF(0, r.bottom()));
        g.setColorAt(0, c.lighter(115));
        g.setColorAt(1, c.darker(130));
        p.setBrush(g);
        p.drawPath(path);
    };
    // Back to front: the near range must be painted over the far one, and the foreground over
    // both. NoPen from the sun still holds, so none of them gets an outline.
    range(0.62, 0.16, 0.4, s.far);
    range(0.78, 0.10, 2.1, s.nearHill);
    // The gradient begins slightly above the strip it fills, at 0.88 against 0.9. The strip starts
    // below the near range's lowest possible ridge, so hill shows all along its upper edge.
    QLinearGradient fg(QPointF(0, r.top() + r.height() * 0.88), r.bottomLeft());
    fg.setColorAt(0, s.ground);
    fg.setColorAt(1, s.ground.darker(125));
    p.setBrush(fg);
    p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.9, r.width(), r.height() * 0.1));
    p.restore();
}

// A month grid: a weekday band and six rows of day numbers.
void drawGrid(QPainter& p, const QRectF& r, const QColor& accent, int firstDay = 3, int days = 31,
              bool numbers = true) {
    // firstDay is the column of day 1 counted from 1 for Sunday, so 3 starts the month on Tuesday.
    // With numbers off, the band, its letters and the grid lines are still drawn.
    p.save();
    const double band = r.height() * 0.16;
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), band));
    // The rows share what the band leaves. For wallCard's grid of 74 by 50 the band is 8 and a row
    // (50 - 8) / 6 = 7 high; 7 * 0.55 = 3.85 is cut to 3, and the minimum lifts the font to 4
    // pixels. Smaller grids, such as those of annualCard, rest on that minimum too.
    const double cw = r.width() / 7, ch = (r.height() - band) / 6;
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(4, int(std::min(cw, ch) * 0.55)));
    p.setFont(f);
    const char* letters = "SMTWTFS";
    p.setPen(Qt::white);
    for (int c = 0; c < 7; ++c)
        p.drawText(QRectF(r.left() + c * cw, r.top(), cw, band), Qt::AlignCenter, QString(QChar(letters[c])));
    p.setPen(QPen(QColor(200, 200, 200), 0.6));
    // Both loops include their upper bound because the lines bound the cells: seven lines for six
    // rows, eight for seven columns.
    for (int row = 0; row <= 6; ++row)
        p.drawLine(QPointF(r.left(), r.top() + band + row * ch),
                   QPointF(r.right(), r.top() + band + row * ch));
    for (int c = 0; c <= 7; ++c)
        p.drawLine(QPointF(r.left() + c * cw, r.top() + band), QPointF(r.left() + c * cw, r.bottom()));
    if (numbers) {
        for (int d = 1; d <= days; ++d) {
            // Turns the date into a cell counted from 0: the 1 of firstDay and the 1 of d both
            // come off. With firstDay 3, day 1 is cell 2 (row 0, Tuesday) and day 31 is cell 32
            // (row 4, Thursday).
            const int cell = firstDay + d - 2;
            const int row = cell / 7, col = cell % 7;
            // A 31-day month starting on Saturday ends in cell 7 + 31 - 2 = 36, row 5, so real
            // months fit; the check keeps larger arguments from drawing below the grid.
            if (row > 5)
                break;
            // Column 0 is Sunday, set in red.
            p.setPen(col == 0 ? QColor(190, 40, 40) : QColor(60, 60, 60));
            p.drawText(QRectF(r.left() + col * cw + 1, r.top() + band + row * ch, cw - 2, ch),
                       Qt::AlignRight | Qt::AlignTop, QString::number(d));
        }
    }
    p.restore();
}

// Paints a soft shadow and then the white page over it, so whatever belongs on the page has to be
// drawn after this call.
void shadowedPage(QPainter& p, const QRectF& r, double radius = 2) {
    p.save();
    p.setPen(Qt::NoPen);
    // Six faint layers, the largest first, overlap so that the shadow is darkest near the page, at
    // about 21 percent black, and thins outwards. Each moves right and down by more than it grows:
    // at i = 6 it shifts 4.2 and 5.4 but grows 2.4 a side, so the page hides it at the left and
    // top and it shows at the right and bottom.
    for (int i = 6; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 10));
        p.drawRoundedRect(r.translated(i * 0.7, i * 0.9).adjusted(-i * 0.4, -i * 0.4, i * 0.4, i * 0.4),
                          radius + i, radius + i);
    }
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, radius, radius);
    p.restore();
}

// Draws loops centred on y, one every 5 pixels from x0 for as long as x does not pass x1. In
// wallCard x runs from 84 to 154, which gives 15 loops.
void spiral(QPainter& p, double x0, double x1, double y) {
    p.save();
    // wire loops over a thin dark band: the binding of a wall or desk calendar
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 70));
    // The band runs 4 pixels past x1 because the last loop may start right at x1 and is 2.4 wide.
    p.drawRect(QRectF(x0 - 2, y - 1, x1 - x0 + 6, 2));
    for (double x = x0; x <= x1; x += 5) {
        QLinearGradient wire(x, 0, x + 2.5, 0);
        wire.setColorAt(0, QColor(200, 200, 210));
        wire.setColorAt(1, QColor(90, 90, 100));
        p.setBrush(wire);
        p.drawRoundedRect(QRectF(x, y - 4.5, 2.4, 9), 1.2, 1.2);
    }
    p.restore();
}

// A new QImage has undefined pixels; the gradient covers the whole rectangle with opaque colour,
// so no separate fill is needed.
QImage canvas(int w, int h, const QColor& top, const QColor& bottom) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    return img;
}

// The wall behind the hanging calendars, top and bottom colour. miniwallCard also paints its
// punched hole with kWall2, so a change here has to suit both uses.
const QColor kWall1(236, 230, 218), kWall2(214, 204, 186);

// Like the other cards, this is painted from back to front in fixed pixel positions on a 240 by
// 170 canvas; moving a part or changing its height means adjusting those below it by hand.
QImage wallCard() {
    QImage img = canvas(240, 170, kWall1, kWall2);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF page(78, 10, 84, 150);
    // nail and string
    p.setPen(QPen(QColor(120, 110, 100), 1));
    // The string's ends lie at y = 12, two pixels below the page's top edge, so the page painted
    // next covers them and the string seems to come from behind it.
    p.drawLine(QPointF(120, 4), QPointF(100, 12));
    p.drawLine(QPointF(120, 4), QPointF(140, 12));
    p.setBrush(QColor(90, 80, 70));
    p.drawEllipse(QPointF(120, 4), 2, 2);
    shadowedPage(p, page);
    drawPhoto(p, QRectF(page.left() + 5, page.top() + 6, page.width() - 10, 62), kSummer);
    spiral(p, page.left() + 6, page.right() - 8, page.top() + 75);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(120, 30, 30));
    p.drawText(QRectF(page.left(), page.top() + 80, page.width(), 12), Qt::AlignCenter,
               QStringLiteral("JULY"));
    drawGrid(p, QRectF(page.left() + 5, page.top() + 94, page.width() - 10, 50), QColor(150, 40, 40), 3, 31);
    return img;
}

QImage annualCard() {
    QImage img = canvas(240, 170, kWall1, kWall2);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF page(68, 8, 106, 154);
    shadowedPage(p, page);
    drawPhoto(p, QRectF(page.left() + 5, page.top() + 5, page.width() - 10, 38), kSea);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(30, 70, 120));
    p.drawText(QRectF(page.left(), page.top() + 44, page.width(), 13), Qt::AlignCenter,
               QStringLiteral("2027"));
    // Twelve small grids in three columns and four rows. The 14 is a margin of 5 on each side and
    // two gaps of 2, leaving (106 - 14) / 3 = 30.67 for a grid's width. Rows step by gh + 1 =
    // 23.5, so the last ends 59 + 3 * 23.5 + 20.5 = 150 below the page's top, inside its 154.
    const double gw = (page.width() - 14) / 3, gh = (page.height() - 64) / 4;
    // Weekday of the first of each month of 2027, 1 for Sunday, as drawGrid wants it. Each follows
    // from the month before: January starts on 6 and has 31 days, 37 leaves 2 over whole weeks, so
    // February starts on 2. Another year in the caption needs new values here and, in a leap year,
    // 29 for February.
    const int firsts[] = {6, 2, 2, 5, 7, 3, 5, 1, 4, 6, 2, 4};
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 0; m < 12; ++m) {
        // The months run across before they run down: m = 7, August, goes to column 1 of row 2.
        const int col = m % 3, row = m / 3;
        drawGrid(p, QRectF(page.left() + 5 + col * (gw + 2), page.top() + 59 + row * (gh + 1), gw, gh - 2),
                 QColor(30, 90, 150), firsts[m], lengths[m], true);
    }
    return img;
}

QImage cdcaseCard() {
    QImage img = canvas(240, 170, QColor(225, 228, 232), QColor(190, 192, 198));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // the desk surface
    p.fillRect(QRectF(0, 138, 240, 32), QColor(160, 120, 85));
    p.fillRect(QRectF(0, 138, 240, 3), QColor(130, 95, 65));
    // stand behind the case
    QPainterPath stand;
    // The card painted next spans 72 to 168 across and 20 to 132 down, so only the stand's foot,
    // the last 8 pixels, is left to show below it.
    stand.moveTo(88, 140);
    stand.lineTo(120, 30);
    stand.lineTo(170, 140);
    stand.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 45, 160));
    p.drawPath(stand);
    const QRectF card(72, 20, 96, 112);
    shadowedPage(p, card, 1);
    drawPhoto(p, QRectF(card.left() + 4, card.top() + 4, card.width() - 8, 52), kAutumn);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(150, 70, 20));
    p.drawText(QRectF(card.left(), card.top() + 57, card.width(), 10), Qt::AlignCenter,
               QStringLiteral("OCTOBER"));
    drawGrid(p, QRectF(card.left() + 4, card.top() + 68, card.width() - 8, 40), QColor(190, 100, 40), 6, 31);
    // the clear case over it
    p.setBrush(QColor(255, 255, 255, 40));
    // The case is 4 pixels larger than the card on each side and translucent; it has to come after
    // the photo and the grid to lie over them.
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    p.drawRoundedRect(card.adjusted(-4, -4, 4, 4), 3, 3);
    QLinearGradient shine(card.topLeft(), card.bottomRight());
    // A reflection from the top left corner that is gone at 40 percent of the diagonal.
    shine.setColorAt(0, QColor(255, 255, 255, 90));
    shine.setColorAt(0.4, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(card.adjusted(-4, -4, 4, 4), 3, 3);
    return img;
}

QImage miniwallCard() {
    QImage img = canvas(240, 170, kWall1, kWall2);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF page(74, 14, 92, 142);
    p.setBrush(QColor(90, 80, 70));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(120, 9), 2, 2);
    shadowedPage(p, page);
    p.setBrush(kWall2);
    // The hole is a dot in the wall's colour, so it must follow shadowedPage, which would paint
    // over it.
    p.drawEllipse(QPointF(120, page.top() + 5), 2.5, 2.5);
    drawPhoto(p, QRectF(page.left() + 6, page.top() + 11, page.width() - 12, 62), kWinter);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(40, 80, 130));
    p.drawText(QRectF(page.left(), page.top() + 76, page.width(), 12), Qt::AlignCenter,
               QStringLiteral("JANUARY"));
    drawGrid(p, QRectF(page.left() + 6, page.top() + 90, page.width() - 12, 46), QColor(50, 100, 160), 6, 31);
    return img;
}

QImage deskCard() {
    QImage img = canvas(240, 170, QColor(232, 228, 222), QColor(205, 198, 188));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 128, 240, 42), QColor(150, 110, 75));
    p.fillRect(QRectF(0, 128, 240, 3), QColor(120, 85, 55));
    // shadow of the tent on the desk
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(QRectF(22, 124, 200, 14));
    // the tent: back edge, then the front face in slight perspective
    QPolygonF face;
    // The face widens from 152 pixels at the top to 180 at the bottom, which gives the
    // perspective; the photo and grid on it are drawn upright, without any slant.
    face << QPointF(30, 130) << QPointF(44, 44) << QPointF(196, 44) << QPointF(210, 130);
    p.setBrush(QColor(245, 245, 245));
    p.drawPolygon(face);
    p.setBrush(QColor(70, 70, 80));
    p.drawRect(QRectF(44, 40, 152, 5));
    spiral(p, 48, 190, 42);
    p.save();
    // Keeps what is printed on the face within its outline. The save() before it lets restore()
    // lift the clip again.
    p.setClipRegion(QRegion(face.toPolygon()));
    drawPhoto(p, QRectF(50, 52, 68, 72), kSunset);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(110, 50, 90));
    p.drawText(QRectF(122, 50, 76, 12), Qt::AlignCenter, QStringLiteral("MAY"));
    drawGrid(p, QRectF(124, 63, 72, 58), QColor(120, 60, 110), 7, 31);
    p.restore();
    return img;
}

QImage monthlyCard() {
    QImage img = canvas(240, 170, kWall1, kWall2);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // a stack of pages behind the top one
    shadowedPage(p, QRectF(80, 16, 100, 144));
    shadowedPage(p, QRectF(74, 12, 100, 144));
    const QRectF page(68, 8, 100, 144);
    shadowedPage(p, page);
    // The photo takes only the corner, and the month and year stand to its right: their text
    // starts at 48, past the photo's right edge at 45.
    drawPhoto(p, QRectF(page.left() + 5, page.top() + 5, 40, 30), kSummer);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(30, 110, 80));
    p.drawText(QRectF(page.left() + 48, page.top() + 6, page.width() - 52, 16),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("APRIL"));
    f.setPixelSize(8);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(100, 100, 100));
    p.drawText(QRectF(page.left() + 48, page.top() + 22, page.width() - 52, 12),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("2027"));
    // April 2027 starts on Thursday, 5, the same value annualCard has for that month.
    drawGrid(p, QRectF(page.left() + 5, page.top() + 40, page.width() - 10, 96), QColor(40, 130, 90), 5, 30);
    return img;
}

// App-style tiles for the JPEG button pictures.
QImage tile(const QColor& a, const QColor& b) {
    QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
    // The pixels outside the rounded square need an opaque colour, because these pictures are
    // saved as JPEG, which has no transparency.
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    // A faint white layer over the upper part only makes the gloss.
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(QRectF(2, 2, 60, 28), 12, 12);
    return img;
}

QImage openPicture() {
    QImage img = tile(QColor(250, 190, 80), QColor(220, 130, 30));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 90, 20), 1.2));
    p.setBrush(QColor(255, 225, 140));
    QPainterPath back;
    back.moveTo(12, 48);
    back.lineTo(12, 18);
    back.lineTo(26, 18);
    back.lineTo(30, 23);
    back.lineTo(50, 23);
    back.lineTo(50, 48);
    back.closeSubpath();
    p.drawPath(back);
    // The sheet lies between the folder's back and its front flap: the flap starts at y = 30 and
    // covers the sheet's lower part, so just the strip from 20 to 30 shows.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(18, 20, 26, 20));
    p.setBrush(QColor(255, 240, 190));
    QPainterPath front;
    front.moveTo(10, 50);
    front.lineTo(16, 30);
    front.lineTo(56, 30);
    front.lineTo(50, 50);
    front.closeSubpath();
    p.drawPath(front);
    return img;
}

QImage newPicture() {
    QImage img = tile(QColor(120, 200, 120), QColor(40, 140, 60));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 90, 40), 1.2));
    p.setBrush(Qt::white);
    QPainterPath sheet;
    sheet.moveTo(16, 10);
    sheet.lineTo(38, 10);
    // The corner from (38, 10) to (48, 20) is left off the sheet, and the grey triangle drawn
    // afterwards fills its inner half as the folded paper.
    sheet.lineTo(48, 20);
    sheet.lineTo(48, 54);
    sheet.lineTo(16, 54);
    sheet.closeSubpath();
    p.drawPath(sheet);
    p.setBrush(QColor(220, 220, 220));
    QPainterPath fold;
    fold.moveTo(38, 10);
    fold.lineTo(38, 20);
    fold.lineTo(48, 20);
    fold.closeSubpath();
    p.drawPath(fold);
    drawGrid(p, QRectF(20, 24, 24, 18), QColor(190, 50, 50), 3, 31, false);
    // the plus badge
    p.setPen(Qt::NoPen);
    // The badge is centred near the sheet's lower right corner and painted last, so it covers that
    // corner and part of the grid's surroundings.
    p.setBrush(QColor(230, 60, 50));
    p.drawEllipse(QPointF(46, 46), 10, 10);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(41, 46), QPointF(51, 46));
    p.drawLine(QPointF(46, 41), QPointF(46, 51));
    return img;
}

QImage transparentCanvas(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // The fill is needed: a new QImage holds undefined pixels, and what is not painted here must
    // come out transparent in the GIF and icon files.
    img.fill(Qt::transparent);
    return img;
}

QImage toolsPicture() {
    QImage img = transparentCanvas(48);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // a gear
    QPainterPath gear;
    const QPointF c(20, 20);
    const int teeth = 8;
    // Each pass adds one arc of the rim as a straight edge, in turn at radius 16 for a tooth and
    // 12.5 for a gap, so 16 passes give 8 teeth.
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = i * 3.14159265 / teeth;
        const double rr = (i % 2 == 0) ? 16 : 12.5;
        const QPointF p0(c.x() + rr * std::cos(a0 - 0.12), c.y() + rr * std::sin(a0 - 0.12));
        // The offsets add up to a0 + pi / 8 - 0.12, the angle at which the next pass puts its p0.
        // Each tooth's flank is therefore a radial line between the two radii, and the 0.12 only
        // turns the whole gear by about 7 degrees.
        const QPointF p1(c.x() + rr * std::cos(a0 + 0.12 + 3.14159265 / teeth - 0.24),
                         c.y() + rr * std::sin(a0 + 0.12 + 3.14159265 / teeth - 0.24));
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    gear.addEllipse(c, 5, 5);
    // With odd-even filling the inner circle is a hole, through which the transparent canvas
    // shows.
    gear.setFillRule(Qt::OddEvenFill);
    QLinearGradient g(0, 4, 0, 36);
    g.setColorAt(0, QColor(170, 180, 195));
    g.setColorAt(1, QColor(90, 100, 120));
    p.setPen(QPen(QColor(60, 65, 80), 1));
    p.setBrush(g);
    p.drawPath(gear);
    // a wrench across it
    p.save();
    // The wrench is laid out upright around its own origin, then turned and moved to (31, 31). Its
    // head at (0, -7) lands near (36, 26) and the handle points to the lower left.
    p.translate(31, 31);
    p.rotate(45);
    QPainterPath wrench;
    wrench.addRoundedRect(QRectF(-3.5, -4, 7, 20), 2, 2);
    wrench.addEllipse(QPointF(0, -7), 7, 7);
    QPainterPath jaw;
    // The slot runs from above the head, whose top is at -14, down to its centre at -7, so
    // subtracting it opens the jaw at the top.
    jaw.addRect(QRectF(-2.5, -16, 5, 9));
    wrench = wrench.subtracted(jaw);
    QLinearGradient wg(-7, 0, 7, 0);
    wg.setColorAt(0, QColor(230, 120, 40));
    wg.setColorAt(1, QColor(180, 70, 20));
    p.setBrush(wg);
    p.setPen(QPen(QColor(120, 50, 10), 1));
    p.drawPath(wrench);
    p.restore();
    return img;
}

QImage satellitePicture() {
    QImage img = transparentCanvas(48);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // a satellite: a body between two solar panels, a dish sending two waves
    p.translate(24, 24);
    // From here on the coordinates are centred on the satellite, which is tilted 35 degrees
    // counterclockwise as a whole. The painter ends with the function, so the transform needs no
    // restoring.
    p.rotate(-35);
    p.setPen(QPen(QColor(40, 50, 70), 1));
    QLinearGradient panel(0, -6, 0, 6);
    panel.setColorAt(0, QColor(70, 110, 190));
    panel.setColorAt(1, QColor(30, 60, 130));
    p.setBrush(panel);
    // The panels reach from -21 to -7 and from 7 to 21, and the line at x + 7 halves each.
    for (const qreal x : {-21.0, 7.0}) {
        p.drawRect(QRectF(x, -5, 14, 10));
        p.drawLine(QPointF(x + 7, -5), QPointF(x + 7, 5));
    }
    p.setPen(QPen(QColor(90, 90, 100), 2));
    // The strut joins the panels; the body, 5 to either side, is painted over its middle, so 2
    // pixels stay visible at each side.
    p.drawLine(QPointF(-7, 0), QPointF(7, 0));
    p.setPen(QPen(QColor(60, 60, 70), 1));
    QLinearGradient body(-5, 0, 5, 0);
    body.setColorAt(0, QColor(235, 235, 240));
    body.setColorAt(1, QColor(160, 160, 175));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(-5, -7, 10, 14), 2, 2);
    p.setBrush(QColor(220, 180, 60));
    // Qt takes these angles in sixteenths of a degree, counterclockwise from three o'clock. 0 to
    // 180 is the upper half, so the dish's flat side faces away from the body; the arcs below,
    // around 270 degrees, bulge the same way as waves leaving it.
    p.drawChord(QRectF(-6, 5, 12, 10), 0, 180 * 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 45, 45), 1.6));
    p.drawArc(QRectF(-6, 12, 12, 8), 200 * 16, 140 * 16);
    p.drawArc(QRectF(-9, 14, 18, 10), 205 * 16, 130 * 16);
    return img;
}

// Flattens a transparent picture for JPEG. Converting it straight to RGB32, as save does, would
// turn the clear pixels black.
QImage onWhite(const QImage& img) {
    QImage out(img.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    // The temporary painter ends with this statement, so the drawing is finished before out is
    // returned.
    QPainter(&out).drawImage(0, 0, img);
    return out;
}

// Drawn on a 64-pixel grid, scaled to `size`.
QImage appIcon(int size = 64) {
    QImage img = transparentCanvas(size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes are drawn anew at each size rather than resampled: at 16 the factor is 0.25, so
    // the 52-wide sheet becomes 13 pixels and the 26-pixel digits 6.5.
    p.scale(size / 64.0, size / 64.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(QRectF(7, 9, 52, 52), 8, 8);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(5, 6, 52, 52), 8, 8);
    QPainterPath top;
    top.addRoundedRect(QRectF(5, 6, 52, 18), 8, 8);
    top.addRect(QRectF(5, 16, 52, 8));
    p.setBrush(QColor(200, 45, 45));
    p.drawPath(top.simplified());
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(50, 50, 60));
    p.drawText(QRectF(5, 24, 52, 34), Qt::AlignCenter, QStringLiteral("31"));
    p.setBrush(QColor(80, 80, 90));
    p.setPen(Qt::NoPen);
    // The two rings stand 4 pixels above the sheet and 11.5 to either side of its middle at x =
    // 31; they come last so as to lie over the red band.
    p.drawRoundedRect(QRectF(17, 2, 5, 10), 2, 2);
    p.drawRoundedRect(QRectF(40, 2, 5, 10), 2, 2);
    return img;
}

// The format must be spelled in capitals, as compared here. JPG loses its alpha first, GIF goes
// through the project's own palette and writer and ignores quality, and the rest is left to
// QImage. A failure is printed with its path and returned, so callers need only collect the
// result.
bool save(const QImage& img, const QString& path, const char* format, int quality = 92) {
    QImage out = img;
    if (qstrcmp(format, "JPG") == 0)
        out = img.convertToFormat(QImage::Format_RGB32);
    const bool ok = qstrcmp(format, "GIF") == 0
                        ? calendra::gen::writeGif(calendra::gen::toFixedPalette(img), path)
                        : out.save(path, format, quality);
    if (!ok)
        std::fprintf(stderr, "hubimages: cannot write %s\n", qPrintable(path));
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before QGuiApplication is made, since that is when Qt picks its platform plugin;
    // offscreen lets a build run without a display. The application object itself is needed for
    // drawing text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after Qt has taken its own options out of argc and argv. The exit code is 2 for a
    // missing folder, 1 when something could not be written and 0 otherwise.
    if (argc < 2) {
        std::fprintf(stderr, "usage: hubimages <sources folder>\n");
        return 2;
    }
    const QDir sources(QString::fromLocal8Bit(argv[1]));
    // The result is not looked at here: if the folder cannot be made, the saves into it fail and
    // report it.
    QDir().mkpath(sources.filePath(QStringLiteral("images")));
    const QString images = sources.filePath(QStringLiteral("images"));
    bool ok = true;
    // With &= the right side runs whatever ok already holds, so one failed picture does not stop
    // the others and each failure gets its own message.
    ok &= save(wallCard(), images + "/wallcalendar.jpg", "JPG");
    ok &= save(annualCard(), images + "/annualcalendar.jpg", "JPG");
    ok &= save(cdcaseCard(), images + "/cdcasecalendar.jpg", "JPG");
    ok &= save(miniwallCard(), images + "/miniwallcalendar.jpg", "JPG");
    ok &= save(deskCard(), images + "/deskcalendar.jpg", "JPG");
    ok &= save(monthlyCard(), images + "/monthlycalendar.jpg", "JPG");
    ok &= save(toolsPicture(), images + "/tools.gif", "GIF");
    // The send buttons of the order and upload screens.
    ok &= save(satellitePicture(), images + "/satelite.gif", "GIF");
    ok &= save(onWhite(satellitePicture()), images + "/satelite.jpg", "JPG");
    ok &= save(openPicture(), sources.filePath(QStringLiteral("open.jpg")), "JPG");
    ok &= save(newPicture(), sources.filePath(QStringLiteral("new.jpg")), "JPG");
    ok &= save(appIcon(), sources.filePath(QStringLiteral("icon.ico")), "ICO");
    if (argc > 2) {
        const QDir icons(QString::fromLocal8Bit(argv[2]));
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            // Both %1 take the same number, so 16 gives hicolor/16x16/apps.
            const QString folder = icons.filePath(QStringLiteral("hicolor/%1x%1/apps").arg(size));
            // && skips the save when the size's folder cannot be made, and the loop goes on with
            // the next size. Quality 0 asks for the smallest file; PNG is lossless, so the picture
            // does not suffer.
            ok &= QDir().mkpath(folder) &&
                  save(appIcon(size), folder + QStringLiteral("/calendra.png"), "PNG", 0);
        }
    }
    return ok ? 0 : 1;
}

// Draws the day pictures that ship with the program, one PNG per holiday or common event, into
// the folder given: calendra_dateimages_gen <sources/dateimages>.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The pictures below use fixed coordinates laid out for a square of 240. Changing this value alone
// resizes the canvas and the backdrops but leaves most figures where they are.
constexpr int kSize = 240;
constexpr double kPi = 3.14159265358979;

// Two mirrored curves run from the bottom tip up to the notch and back. The tip lies `r` below the
// centre and the notch 0.45 r above it: for centre (120, 125) and r = 75 they are at y = 200 and y
// = 91.25.
QPainterPath heart(QPointF c, double r) {
    QPainterPath p;
    p.moveTo(c.x(), c.y() + r);
    p.cubicTo(c.x() - r * 1.6, c.y() - r * 0.1, c.x() - r * 0.7, c.y() - r * 1.3, c.x(), c.y() - r * 0.45);
    p.cubicTo(c.x() + r * 0.7, c.y() - r * 1.3, c.x() + r * 1.6, c.y() - r * 0.1, c.x(), c.y() + r);
    return p;
}

QPainterPath star(QPointF c, double outer, double inner, int points = 5) {
    QPainterPath p;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the two radii, starting straight up because y grows downwards.
        // Five points give ten corners, 36 degrees apart.
        const double a = -kPi / 2 + i * kPi / points;
        const double r = i % 2 ? inner : outer;
        const QPointF q(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        // The first corner must be a moveTo(), or the outline would begin with a line from the
        // origin.
        i ? p.lineTo(q) : p.moveTo(q);
    }
    p.closeSubpath();
    return p;
}

void backdrop(QPainter& p, QColor inner, QColor outer) {
    // The radius is 168 and the corners lie about 170 from the centre, so the outer colour is
    // reached just short of the corners.
    QRadialGradient g(QPointF(kSize / 2.0, kSize / 2.0), kSize * 0.7);
    g.setColorAt(0, inner);
    g.setColorAt(1, outer);
    p.fillRect(QRectF(0, 0, kSize, kSize), g);
}

void fill(QPainter& p, const QPainterPath& path, QColor c, QColor pen = Qt::transparent, double width = 0) {
    // Width 0 must become NoPen, since a QPen of width 0 still draws a one-pixel line. The pen and
    // brush stay set afterwards, so code that draws lines after a fill() sets its own pen first.
    p.setPen(width > 0 ? QPen(pen, width) : QPen(Qt::NoPen));
    p.setBrush(c);
    p.drawPath(path);
}

// `rx` and `ry` are radii, so the shape is twice as wide and high as the numbers passed.
QPainterPath ellipse(QPointF c, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(c, rx, ry);
    return p;
}

QPainterPath rect(double x, double y, double w, double h, double round = 0) {
    QPainterPath p;
    p.addRoundedRect(QRectF(x, y, w, h), round, round);
    return p;
}

// Twelve rays, 30 degrees apart, leave the middle open: with r = 55 each runs from 16.5 to 55 from
// the centre.
void fireworks(QPainter& p, QPointF c, double r, QColor col) {
    p.setPen(QPen(col, 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        p.drawLine(QPointF(c.x() + r * 0.3 * std::cos(a), c.y() + r * 0.3 * std::sin(a)),
                   QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a)));
    }
}

const QColor kGold(240, 196, 60);

struct Picture {
    const char* file;
    std::function<void(QPainter&)> draw;
};

// Each entry pairs a file name with the function that draws it, and main() walks the table, so a
// new picture needs only a new entry. Shapes are painted in call order and later ones cover
// earlier ones, so the order inside each function matters.
const Picture kPictures[] = {
    {"newyear.png",
     [](QPainter& p) {
         backdrop(p, QColor(40, 50, 110), QColor(10, 12, 40));
         fireworks(p, {80, 80}, 55, kGold);
         fireworks(p, {170, 110}, 45, QColor(230, 90, 160));
         fireworks(p, {110, 175}, 35, QColor(120, 210, 240));
     }},
    {"valentine.png",
     [](QPainter& p) {
         backdrop(p, QColor(255, 230, 236), QColor(246, 170, 190));
         fill(p, heart({120, 125}, 75), QColor(210, 30, 60), QColor(140, 10, 30), 4);
         fill(p, heart({175, 70}, 25), QColor(240, 90, 120));
     }},
    {"stpatrick.png",
     [](QPainter& p) {
         backdrop(p, QColor(225, 245, 220), QColor(150, 205, 140));
         p.setPen(QPen(QColor(40, 110, 40), 10, Qt::SolidLine, Qt::RoundCap));
         // The stalk comes first so that the leaves cover its upper end.
         p.drawLine(QPointF(120, 130), QPointF(140, 215));
         // Each leaf is the same heart turned by 0, 120 or 240 degrees about (120, 120). Its tip
         // lies 5 above that pivot, so the three meet in the middle. save() and restore() keep the
         // turns from adding up.
         for (int i = 0; i < 3; ++i) {
             p.save();
             p.translate(120, 120);
             p.rotate(i * 120);
             fill(p, heart({0, -45}, 40), QColor(40, 150, 60), QColor(20, 90, 30), 3);
             p.restore();
         }
     }},
    {"easter.png",
     [](QPainter& p) {
         backdrop(p, QColor(255, 250, 225), QColor(200, 230, 250));
         fill(p, ellipse({120, 125}, 62, 82), QColor(180, 150, 230), QColor(110, 80, 170), 4);
         p.setPen(QPen(QColor(255, 240, 120), 10));
         p.drawLine(QPointF(62, 105), QPointF(178, 105));
         p.setPen(QPen(QColor(120, 200, 160), 10));
         p.drawLine(QPointF(60, 150), QPointF(180, 150));
     }},
    {"mothersday.png",
     [](QPainter& p) {
         backdrop(p, QColor(255, 240, 245), QColor(230, 190, 215));
         p.setPen(QPen(QColor(60, 130, 60), 8));
         p.drawLine(QPointF(120, 130), QPointF(120, 225));
         // Petal centres lie 38 from the middle and 38 from each other, so petals of radius 30
         // overlap. They leave a gap of about 8 around the middle, which the gold disc drawn last
         // covers.
         for (int i = 0; i < 6; ++i) {
             const double a = i * kPi / 3;
             fill(p, ellipse({120 + 38 * std::cos(a), 100 + 38 * std::sin(a)}, 30, 30),
                  QColor(235, 110, 160));
         }
         fill(p, ellipse({120, 100}, 24, 24), kGold);
     }},
    {"fathersday.png",
     [](QPainter& p) {
         backdrop(p, QColor(230, 240, 250), QColor(140, 170, 210));
         fill(p, rect(60, 30, 120, 30, 6), QColor(245, 245, 245), QColor(150, 150, 150), 2);
         // The tie starts at y = 60, where the collar ends. The knot narrows from 24 to 12 wide,
         // then the blade widens to 60 at y = 190 and ends in a point at y = 220.
         QPainterPath tie;
         tie.moveTo(108, 60);
         tie.lineTo(132, 60);
         tie.lineTo(126, 80);
         tie.lineTo(150, 190);
         tie.lineTo(120, 220);
         tie.lineTo(90, 190);
         tie.lineTo(114, 80);
         tie.closeSubpath();
         fill(p, tie, QColor(30, 70, 150), QColor(15, 35, 90), 3);
     }},
    {"independence.png",
     [](QPainter& p) {
         backdrop(p, QColor(40, 50, 110), QColor(15, 20, 60));
         fireworks(p, {75, 90}, 50, QColor(230, 50, 60));
         fireworks(p, {165, 80}, 50, QColor(250, 250, 250));
         fill(p, star({120, 175}, 45, 18), QColor(70, 110, 230), Qt::white, 3);
     }},
    {"halloween.png",
     [](QPainter& p) {
         backdrop(p, QColor(90, 60, 110), QColor(25, 15, 35));
         fill(p, rect(112, 40, 16, 34, 4), QColor(70, 110, 40));
         // The middle lobe is drawn last so that it lies over both side lobes.
         for (double dx : {-40.0, 40.0, 0.0})
             fill(p, ellipse({120 + dx, 140}, 55, 70), QColor(240, 130, 20), QColor(170, 80, 10), 3);
         // One path holds three closed triangles, two eyes and a mouth; each moveTo() starts a new
         // one, and a single fill() paints them all.
         QPainterPath face;
         face.moveTo(85, 120);
         face.lineTo(105, 120);
         face.lineTo(95, 100);
         face.closeSubpath();
         face.moveTo(135, 120);
         face.lineTo(155, 120);
         face.lineTo(145, 100);
         face.closeSubpath();
         face.moveTo(80, 160);
         face.lineTo(160, 160);
         face.lineTo(120, 190);
         face.closeSubpath();
         fill(p, face, QColor(60, 30, 10));
     }},
    {"thanksgiving.png",
     [](QPainter& p) {
         backdrop(p, QColor(250, 230, 190), QColor(210, 150, 80));
         const QColor feathers[] = {
             {200, 60, 30}, {230, 150, 30}, {150, 90, 40}, {220, 110, 40}, {180, 40, 30}};
         // The feathers fan out at -60, -30, 0, 30 and 60 degrees about (120, 150). Each begins 15
         // from that pivot, and the body drawn afterwards hides the inner ends.
         for (int i = 0; i < 5; ++i) {
             p.save();
             p.translate(120, 150);
             p.rotate(-60 + i * 30);
             fill(p, ellipse({0, -70}, 22, 55), feathers[i]);
             p.restore();
         }
         fill(p, ellipse({120, 160}, 48, 50), QColor(120, 70, 30));
         fill(p, ellipse({120, 110}, 24, 24), QColor(140, 85, 40));
         fill(p, ellipse({128, 104}, 4, 4), Qt::black);
     }},
    {"christmas.png",
     [](QPainter& p) {
         backdrop(p, QColor(230, 245, 255), QColor(170, 200, 230));
         fill(p, rect(108, 190, 24, 35), QColor(110, 70, 30));
         // The tiers start at y = 40, 85 and 130 and are each 80 high, so each overlaps the one
         // above by 35. Their half widths are 45, 63 and 81. The last ends at y = 210, which
         // leaves 15 of the trunk in view.
         for (int i = 0; i < 3; ++i) {
             QPainterPath tier;
             const double top = 40 + i * 45, half = 45 + i * 18;
             tier.moveTo(120, top);
             tier.lineTo(120 + half, top + 80);
             tier.lineTo(120 - half, top + 80);
             tier.closeSubpath();
             fill(p, tier, QColor(30, 120 + i * 10, 50));
         }
         fill(p, star({120, 40}, 22, 9), kGold);
         for (QPointF b : {QPointF(100, 110), QPointF(145, 150), QPointF(95, 185), QPointF(160, 195)})
             fill(p, ellipse(b, 7, 7), QColor(220, 40, 40));
     }},
    {"birthday.png",
     [](QPainter& p) {
         backdrop(p, QColor(255, 250, 230), QColor(250, 210, 160));
         fill(p, rect(45, 130, 150, 80, 10), QColor(250, 180, 200), QColor(200, 110, 140), 3);
         fill(p, rect(45, 125, 150, 22, 10), QColor(255, 245, 250));
         // Candles stand at x = 80, 120 and 160. Each ends at y = 125, where the icing begins, and
         // its flame spans y = 56 to 80, down to the candle's top.
         for (int i = 0; i < 3; ++i) {
             const double x = 80 + i * 40;
             fill(p, rect(x - 6, 80, 12, 45, 3), QColor(120, 170, 240));
             fill(p, ellipse({x, 68}, 7, 12), QColor(255, 170, 30));
         }
     }},
    {"anniversary.png",
     [](QPainter& p) {
         backdrop(p, QColor(255, 250, 240), QColor(235, 215, 180));
         p.setBrush(Qt::NoBrush);
         p.setPen(QPen(kGold, 14));
         // The ring centres are 55 apart with radii of 48, so the rings cross, and the silver one
         // lies on top at both crossings.
         p.drawEllipse(QPointF(95, 130), 48, 48);
         p.setPen(QPen(QColor(220, 220, 225), 14));
         p.drawEllipse(QPointF(150, 130), 48, 48);
         fill(p, heart({120, 55}, 18), QColor(210, 40, 70));
     }},
    {"graduation.png",
     [](QPainter& p) {
         backdrop(p, QColor(235, 240, 250), QColor(170, 185, 215));
         QPainterPath board;
         board.moveTo(120, 60);
         board.lineTo(210, 100);
         board.lineTo(120, 140);
         board.lineTo(30, 100);
         board.closeSubpath();
         // The cap is filled before the board, although the board's path is built first, so that
         // the board covers the cap's upper edge.
         fill(p, rect(80, 110, 80, 55, 8), QColor(30, 30, 40));
         fill(p, board, QColor(20, 20, 30));
         p.setPen(QPen(kGold, 4));
         p.drawLine(QPointF(120, 100), QPointF(190, 120));
         p.drawLine(QPointF(190, 120), QPointF(190, 175));
         fill(p, ellipse({190, 180}, 8, 10), kGold);
     }},
    {"vacation.png",
     [](QPainter& p) {
         QLinearGradient sky(0, 0, 0, kSize);
         sky.setColorAt(0, QColor(90, 170, 235));
         sky.setColorAt(1, QColor(200, 235, 250));
         p.fillRect(QRectF(0, 0, kSize, kSize), sky);
         fill(p, ellipse({180, 60}, 28, 28), QColor(255, 220, 80));
         fill(p, rect(0, 150, kSize, 40), QColor(40, 120, 200));
         // The sand starts 5 above the lower edge of the sea, so no strip of sky shows between
         // them.
         fill(p, rect(0, 185, kSize, 55), QColor(240, 215, 160));
         p.setPen(QPen(QColor(120, 80, 40), 9));
         p.drawLine(QPointF(70, 200), QPointF(85, 95));
         // Four leaves spread from the top of the trunk at (85, 95), turned by -150, -90, -30 and
         // 30 degrees.
         for (int i = 0; i < 4; ++i) {
             p.save();
             p.translate(85, 95);
             p.rotate(-150 + i * 60);
             fill(p, ellipse({0, -30}, 10, 32), QColor(40, 150, 60));
             p.restore();
         }
     }},
};

} // namespace

int main(int argc, char** argv) {
    // Qt takes its own options, such as the platform choice, out of argc and argv here, so the
    // folder is looked for only afterwards.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: calendra_dateimages_gen <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath() also creates missing parent folders and succeeds when the folder is already there.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const Picture& pic : kPictures) {
        // A new QImage holds undefined pixels, so it is filled before drawing. Image and painter
        // are made anew for each entry, so no pen, brush or transform carries over to the next
        // picture.
        QImage img(kSize, kSize, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        pic.draw(p);
        // Painting is ended before the image is saved. A failed save stops the run with code 1 and
        // leaves the files written so far in place.
        p.end();
        const QString path = out.filePath(QString::fromLatin1(pic.file));
        if (!img.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}

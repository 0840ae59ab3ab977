// Generates the shipped theme pictures: the border and background pictures that the theme rows
// name (from a recipe list), the sample photo and the small button pictures of the theme screens.
// Usage: calendra_themes_gen <recipes.json> <sources folder>
#include "gen/gifwriter.h"
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

// The recipes draw in units of 1/100 inch on a canvas of kW x kH units, kS pixels a unit. A
// pattern is drawn as a tile that repeats seamlessly over the sheet at its print size (300 pixels
// an inch); a landscape or a gradient, which cannot repeat, as one picture that covers the largest
// sheet (17 x 11 in, either way up) at 200 pixels an inch and is cut to fill each sheet.
thread_local int kW = 1100;
thread_local int kH = 850;
// Thread-local because main() runs makeRecipe() on several threads, each with a canvas of its own
// size. makeRecipe() sets all three values before it calls a generator; a generator run on a new
// thread without that would draw with the defaults.
thread_local double kS = 1;
// 300 pixels an inch makes kS 3 for tiles, and the 200 below makes it 2 for covering pictures.
constexpr int kTilePpi = 300;
constexpr int kCoverPpi = 200;
constexpr int kSeam = 40; // units of overlap that the tile's edges are blended over

// Smooth value noise in 0..1, tileable enough for textures, deterministic by seed.
class Noise {
  public:
    // Fills a grid x grid lattice with random values in 0..1; at() interpolates between them. The
    // same seed gives the same lattice, so a recipe's texture stays the same from run to run.
    explicit Noise(quint32 seed, int grid = 256) : n_(grid), v_(grid * grid) {
        QRandomGenerator g(seed);
        for (auto& x : v_)
            x = float(g.generateDouble());
    }
    // Blends the four lattice values around the point. The double modulo brings negative indices
    // back into range as well, for example -1 to 255 on a 256 lattice, so the noise repeats every
    // n_ steps.
    float at(double x, double y) const {
        const int xi = int(std::floor(x)), yi = int(std::floor(y));
        const double fx = x - xi, fy = y - yi;
        auto v = [&](int a, int b) { return v_[((b % n_ + n_) % n_) * n_ + ((a % n_ + n_) % n_)]; };
        // The smoothstep curve is flat at 0 and 1, which hides the lattice lines that plain linear
        // blending would show as creases.
        auto s = [](double t) { return t * t * (3 - 2 * t); };
        const double sx = s(fx), sy = s(fy);
        const double top = v(xi, yi) * (1 - sx) + v(xi + 1, yi) * sx;
        const double bot = v(xi, yi + 1) * (1 - sx) + v(xi + 1, yi + 1) * sx;
        return float(top * (1 - sy) + bot * sy);
    }
    // Adds finer and weaker layers of at(). With four octaves the weights are 0.5, 0.25, 0.125 and
    // 0.0625; dividing by their sum, 0.9375, keeps the result in 0..1.
    float fbm(double x, double y, int octaves = 4) const {
        double sum = 0, amp = 0.5, norm = 0, f = 1;
        for (int i = 0; i < octaves; ++i) {
            sum += amp * at(x * f, y * f);
            norm += amp;
            amp *= 0.5;
            // Slightly more than double, so the lattice points of the layers do not keep falling
            // on each other. It also means that fbm() does not repeat with the lattice, and tiles
            // rely on seamless() to hide their edges.
            f *= 2.03;
        }
        return float(sum / norm);
    }

  private:
    int n_;
    std::vector<float> v_;
};

// t = 0 gives a and t = 1 gives b; values outside are clamped, so callers may pass noise sums that
// overshoot. Alpha is not carried over: the result is opaque.
QColor mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() * (1 - t) + b.redF() * t),
                            float(a.greenF() * (1 - t) + b.greenF() * t),
                            float(a.blueF() * (1 - t) + b.blueF() * t));
}

QColor shade(const QColor& c, double amount) // -1 darker .. +1 lighter
{
    // An amount of 0.25 goes a quarter of the way to white, -0.25 a quarter of the way to black.
    return amount >= 0 ? mix(c, Qt::white, amount) : mix(c, Qt::black, -amount);
}

// One entry of the recipe list. What `param` means depends on the kind: a count, a size in units
// or a choice of variant; for the counts and sizes, 0 selects the generator's own default.
struct Recipe {
    QString file;
    QString kind;
    QVector<QColor> colors;
    quint32 seed = 1;
    double param = 0;
    // An index past the end gives the last colour, so a recipe may list fewer colours than its
    // generator asks for: brick() with two colours draws its joints in the second. An empty list
    // gives grey.
    QColor color(int i) const {
        return colors.isEmpty() ? QColor(Qt::gray) : colors[std::min<int>(i, colors.size() - 1)];
    }
};

// Every pixel from its centre in units.
void perPixel(QImage& img, const std::function<QColor(double, double)>& f) {
    for (int y = 0; y < img.height(); ++y) {
        // The cast needs 32-bit pixels, so the image must be Format_RGB32, as makeRecipe() creates
        // it.
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        // The half pixel moves from the corner to the centre: at kS = 3 the first pixel lies at
        // 0.5 / 3, about 0.17 units.
        const double yu = (y + 0.5) / kS;
        for (int x = 0; x < img.width(); ++x)
            line[x] = f((x + 0.5) / kS, yu).rgb();
    }
}

// Every pixel in whole-pixel coordinates (the small fixed pictures).
void perPixelInt(QImage& img, const std::function<QColor(int, int)>& f) {
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = f(x, y).rgb();
    }
}

// A painter on the canvas that draws in units.
void toUnits(QPainter& p) {
    p.scale(kS, kS);
}

// Draws `f` at the point and at its copies a tile away, so what crosses an edge comes back at the
// opposite one. The tile is the canvas less its seam.
void wrapped(const QPointF& c, const std::function<void(const QPointF&)>& f) {
    // On a canvas of 370 units the tile is 330 wide, so a shape at x = 328 also appears at -2 and
    // at 658. The function runs nine times for one point; random values must be drawn before the
    // call, or the copies would differ and the edges would not match.
    const double w = kW - kSeam, h = kH - kSeam;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            f(c + QPointF(dx * w, dy * h));
}

// A base colour mottled by noise and sprinkled with specks of the other colours.
void speckle(QImage& img, const Recipe& r) {
    // Mottling changes the base by at most 0.125 towards white or black, since the noise less 0.5
    // lies within 0.5 of zero.
    Noise n(r.seed);
    const QColor base = r.color(0);
    perPixel(img, [&](double x, double y) { return shade(base, (n.fbm(x / 60.0, y / 60.0) - 0.5) * 0.25); });
    QPainter p(&img);
    toUnits(p);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator g(r.seed * 7 + 3);
    // The recipe's count is for 1100 x 850 units.
    const int count = int((r.param > 0 ? r.param : 9000) * (kW - kSeam) * (kH - kSeam) / (1100.0 * 850.0));
    // At the default of 9000, a tile of 330 x 330 units gets 1048 specks, the same density as the
    // full 1100 x 850 area.
    for (int i = 0; i < count; ++i) {
        // Picks among the colours after the base. With a single colour the index is 1 and color()
        // falls back to the base itself.
        const QColor c = r.color(1 + int(g.bounded(std::max<qsizetype>(1, r.colors.size() - 1))));
        // The product of two random numbers is small more often than large, so fine specks
        // outnumber coarse ones within the range of 0.6 to 3.8 units.
        const double rad = 0.6 + g.generateDouble() * g.generateDouble() * 3.2;
        QColor cc = c;
        cc.setAlphaF(float(0.35 + g.generateDouble() * 0.65));
        p.setPen(Qt::NoPen);
        p.setBrush(cc);
        // Centres are drawn over the tile only; wrapped() supplies the specks that belong in the
        // seam.
        const QPointF at(g.bounded(kW - kSeam), g.bounded(kH - kSeam));
        const double ry = rad * (0.6 + g.generateDouble() * 0.5);
        wrapped(at, [&](const QPointF& c) { p.drawEllipse(c, rad, ry); });
    }
}

void gradient(QImage& img, const Recipe& r) {
    QPainter p(&img);
    toUnits(p);
    const QRectF all(0, 0, kW, kH);
    // 1 is a radial gradient from the centre, 2 runs from corner to corner, and other values run
    // from top to bottom.
    const int mode = int(r.param);
    if (mode == 1) {
        QRadialGradient gr(QPointF(kW / 2.0, kH / 2.0), kW * 0.7);
        // Spreads the colours evenly: three colours sit at 0, 0.5 and 1. The maximum guards the
        // division when there is only one colour.
        for (int i = 0; i < r.colors.size(); ++i)
            gr.setColorAt(double(i) / std::max<qsizetype>(1, r.colors.size() - 1), r.colors[i]);
        p.fillRect(all, gr);
    } else {
        QLinearGradient gr(0, 0, mode == 2 ? kW : 0, kH);
        for (int i = 0; i < r.colors.size(); ++i)
            gr.setColorAt(double(i) / std::max<qsizetype>(1, r.colors.size() - 1), r.colors[i]);
        p.fillRect(all, gr);
    }
    // A faint grain keeps wide gradients from banding in print.
    p.end();
    // The painter has to be finished before this point, because the loop below writes to the
    // pixels directly.
    QRandomGenerator g(r.seed);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // One step of -1, 0 or 1 is added to all three channels alike, so the grain changes
            // brightness and not hue, apart from channels stopped at 0 or 255.
            const int d = int(g.bounded(3)) - 1;
            line[x] = qRgb(std::clamp(qRed(line[x]) + d, 0, 255), std::clamp(qGreen(line[x]) + d, 0, 255),
                           std::clamp(qBlue(line[x]) + d, 0, 255));
        }
    }
}

// Tartan: crossing bands of the colours over the base, with a woven twill look.
void plaid(QImage& img, const Recipe& r) {
    const QColor base = r.color(0);
    struct Band {
        int pos, width;
        QColor c;
    };
    QVector<Band> bands;
    // The period is also the tile size that tileOf() returns, so both must use the same default of
    // 220.
    const int period = int(r.param > 0 ? r.param : 220);
    QRandomGenerator g(r.seed);
    int pos = 0;
    for (int i = 1; i < r.colors.size(); ++i) {
        // At a period of 220 a band is 8 to 51 units wide, followed by a gap of 10 to 64 units of
        // base colour.
        const int w = 8 + int(g.bounded(period / 5));
        // A fifth of the base colour is mixed in, which ties the bands to the ground.
        bands.push_back({pos, w, mix(r.colors[i], base, 0.2)});
        pos += w + 10 + int(g.bounded(period / 4));
    }
    // Gives the band colour at a position within the period, or nothing on the bare base. The same
    // bands serve both directions, so the pattern is the same across and down.
    auto colourAt = [&](int t) -> std::optional<QColor> {
        const int m = t % period;
        for (const auto& b : bands)
            if (m >= b.pos && m < b.pos + b.width)
                return b.c;
        return std::nullopt;
    };
    perPixel(img, [&](double xu, double yu) {
        const int x = int(xu), y = int(yu);
        const auto cx = colourAt(x), cy = colourAt(y);
        // Diagonal lines eight units apart: where x + y is 0 to 3 the upright thread is on top, at
        // 4 to 7 the crossing one, then it starts again.
        const bool warp = ((x + y) / 2) % 4 < 2; // twill
        QColor c = base;
        // Two crossing bands blend half and half. A lone band shows its full colour where its own
        // thread is on top and is mixed with 45 percent of the base where it passes below.
        if (cx && cy)
            c = mix(*cx, *cy, 0.5);
        else if (cx)
            c = warp ? *cx : mix(*cx, base, 0.45);
        else if (cy)
            c = warp ? mix(*cy, base, 0.45) : *cy;
        return shade(c, warp ? 0.04 : -0.04);
    });
}

void stripes(QImage& img, const Recipe& r) {
    const int width = int(r.param > 0 ? r.param : 40);
    // The seed's parity chooses the direction: even seeds give diagonal stripes, odd ones upright
    // stripes. Changing a seed can therefore turn the pattern.
    const bool diagonal = r.seed % 2 == 0;
    Noise n(r.seed + 11);
    perPixel(img, [&](double x, double y) {
        const int t = int(diagonal ? (x + y) : x);
        // With a width of 40 and three colours, t = 130 falls in stripe 3, which wraps to the
        // first colour. tileOf() sizes the tile to whole runs of all colours, so the order carries
        // on across the edge, also for diagonal stripes.
        const int i = (t / width) % std::max<qsizetype>(1, r.colors.size());
        // The noise is stretched thirty times longer down than across, which gives faint upright
        // fibres of at most 0.04 in shade.
        return shade(r.colors[i], (n.at(x / 3.0, y / 90.0) - 0.5) * 0.08);
    });
}

// Cut stone: irregular cells (nearest of scattered centres) with dark joints and mottling.
void stone(QImage& img, const Recipe& r) {
    QRandomGenerator g(r.seed);
    // The centre of a stone and its place between the two stone colours. Copies made by wrapped()
    // keep the tone, so a stone cut by the tile's edge has the same colour on both sides.
    struct Cell {
        QPointF c;
        double tone;
    };
    QVector<Cell> cells;
    // The default of 140 stones becomes 16 on a tile of 330 x 330 units.
    const int count = int((r.param > 0 ? r.param : 140) * (kW - kSeam) * (kH - kSeam) / (1100.0 * 850.0));
    // The cells and their copies a tile away, so that the joints run on across the tile's edges.
    for (int i = 0; i < count; ++i) {
        const QPointF at(g.bounded(kW - kSeam), g.bounded(kH - kSeam));
        const double tone = g.generateDouble();
        wrapped(at, [&](const QPointF& c) {
            if (c.x() > -200 && c.y() > -200 && c.x() < kW + 200 && c.y() < kH + 200)
                cells.push_back({c, tone});
        });
    }
    Noise n(r.seed + 5);
    const QColor base = r.color(0), alt = r.color(1), joint = r.color(2);
    // Buckets keep the nearest-cell search to the cells around each pixel.
    const int bucket = 80, pad = 200, bw = (kW + 2 * pad) / bucket + 1, bh = (kH + 2 * pad) / bucket + 1;
    // Cells are kept only within 200 units of the canvas, the same distance as `pad`, so bucket
    // indices are neither negative nor too large. On a canvas 370 wide, bw is 770 / 80 + 1 = 10
    // and the largest column is 9. Change both distances together.
    QVector<QVector<int>> buckets(bw * bh);
    for (int i = 0; i < cells.size(); ++i)
        buckets[int(cells[i].c.y() + pad) / bucket * bw + int(cells[i].c.x() + pad) / bucket] << i;
    // The search radius in buckets follows the average spacing of the stones. For 16 stones on 370
    // x 370 units the spacing is about 92, times 2.2 makes 203 units, and that rounds up to 3
    // buckets. With fewer stones the radius grows, so that the two nearest are still found.
    const int reach =
        std::max(2, int(std::ceil(std::sqrt(double(kW) * kH / std::max(1, count)) * 2.2 / bucket)));
    perPixel(img, [&](double x, double y) {
        // Squared distances to the nearest and second nearest centre; the roots are taken once,
        // after the search.
        double d1 = 1e18, d2 = 1e18;
        int best = 0;
        const int bx = int(x + pad) / bucket, by = int(y + pad) / bucket;
        for (int yy = std::max(0, by - reach); yy <= std::min(bh - 1, by + reach); ++yy)
            for (int xx = std::max(0, bx - reach); xx <= std::min(bw - 1, bx + reach); ++xx)
                for (int i : buckets[yy * bw + xx]) {
                    const double dx = cells[i].c.x() - x, dy = cells[i].c.y() - y;
                    const double d = dx * dx + dy * dy;
                    if (d < d1) {
                        // The former nearest becomes the second nearest, so it must be saved
                        // before d1 is overwritten.
                        d2 = d1;
                        d1 = d;
                        best = i;
                    } else if (d < d2) {
                        d2 = d;
                    }
                }
        // Both distances are equal on the border between two stones, so the difference is 0 there
        // and grows towards the inside.
        const double edge = std::sqrt(d2) - std::sqrt(d1);
        const double mottle = n.fbm(x / 25.0, y / 25.0) - 0.5;
        QColor c = shade(mix(base, alt, cells[best].tone), mottle * 0.35);
        // The joint colour is pure on the border and still half present just short of 4, where the
        // stone begins; that step keeps the joint's edge crisp.
        if (edge < 4)
            c = mix(joint, c, edge / 4 * 0.5);
        return c;
    });
}

void brick(QImage& img, const Recipe& r) {
    // The default height of 42 gives bricks 98 units wide and joints of 4. Both sizes include the
    // joint, and tileOf() repeats the same formulas.
    const int bh = int(r.param > 0 ? r.param : 42), bw = bh * 2 + bh / 3, mortar = std::max(3, bh / 9);
    Noise n(r.seed);
    QRandomGenerator g(r.seed);
    QVector<double> tones(4096);
    for (auto& t : tones)
        t = g.generateDouble();
    // For the default brick the tile is 294 x 336 units, which gives 3 columns and 8 rows. The row
    // count is even because tileOf() counts rows in pairs; the half-brick offset of odd rows
    // depends on that to match at the edge.
    const int rows = (kH - kSeam) / bh, cols = (kW - kSeam) / bw; // the tile holds whole bricks
    perPixel(img, [&](double xu, double yu) {
        const int x = int(xu), y = int(yu);
        const int row = y / bh;
        // Odd rows are shifted by half a brick.
        const int xo = x + (row % 2 ? bw / 2 : 0);
        const int col = xo / bw;
        // The joint takes the first units at the top and left of each brick, so neighbouring
        // bricks share one joint.
        const bool isMortar = y % bh < mortar || xo % bw < mortar;
        const double mottle = n.fbm(xu / 14.0, yu / 14.0) - 0.5;
        if (isMortar)
            return shade(r.color(2), mottle * 0.3);
        // Row and column are wrapped to the tile first, so a brick in the seam gets the tone of
        // the brick it is blended with. The factors only scatter the lookups over the table.
        const double tone = tones[((row % rows) * 61 + (col % cols) * 17) % tones.size()];
        return shade(mix(r.color(0), r.color(1), tone), mottle * 0.3);
    });
}

// Plaster: a soft trowelled surface, lit from the upper left.
void plaster(QImage& img, const Recipe& r) {
    Noise n(r.seed);
    const double scale = r.param > 0 ? r.param : 90;
    perPixel(img, [&](double x, double y) {
        // The noise serves twice: its value mixes the two colours, and its change over 2 units
        // along the diagonal becomes light or shade.
        const double h = n.fbm(x / scale, y / scale, 5);
        const double hx = n.fbm((x + 2) / scale, (y + 2) / scale, 5);
        const double light = (h - hx) * 9.0;
        // The clamp keeps steep places within a quarter of the way to white or black.
        return shade(mix(r.color(0), r.color(1), h), std::clamp(light, -0.25, 0.25));
    });
}

// Wood grain: growth rings bent by noise, boards of slightly different tone.
void grain(QImage& img, const Recipe& r) {
    Noise n(r.seed);
    // 0 means one unbroken surface without board joints; tileOf() then uses its general tile size.
    const int board = int(r.param > 0 ? r.param : 0);
    // The rings run a whole number of times across the tile, so they meet at its edges.
    const double tile = kW - kSeam;
    // A tile of 330 units gives 330 * 0.153 / 2π, about 8.04, which rounds to 8 full waves. The
    // minimum of one wave keeps the rings from vanishing on a narrow tile.
    const double freq = 2 * M_PI * std::max(1.0, std::round(tile * 0.153 / (2 * M_PI))) / tile;
    const int boards = board > 0 ? std::max(1, int(std::lround(tile / board))) : 1;
    perPixel(img, [&](double x, double y) {
        // Boards are numbered across the whole canvas, and the remainder by `boards` below gives
        // those in the seam the same noise offset and ring phase as the boards at the tile's
        // start.
        const int b = board > 0 ? int(x) / board : 0;
        // The noise changes slowly in y, so the grain runs down the picture and bends only gently.
        const double warp = n.fbm(x / 140.0 + (b % boards) * 3.1, y / 600.0) * 18.0;
        const double ring = std::sin(x * freq + warp * 1.7 + (b % boards)) * 0.5 + 0.5;
        const double fine = n.at(x / 2.0, y / 40.0);
        // The power pushes middle values down, which leaves broad areas near the first colour and
        // narrower rings towards the second.
        QColor c = mix(r.color(0), r.color(1), std::pow(ring, 2.2) * 0.8 + fine * 0.2);
        // The first 2 units of each board are its joint, drawn in the third colour.
        if (board > 0 && int(x) % board < 2)
            c = r.color(2);
        return c;
    });
}

// Woven or paper-like textures: linen crosshatch over mottling.
void texture(QImage& img, const Recipe& r) {
    Noise n(r.seed);
    // 0 is linen, 1 leather, and other values denim.
    const int kind = int(r.param);
    const double tile = kW - kSeam;
    // On a tile of 330 units this gives 68 threads, each about 4.85 units wide. Without the
    // rounding the sine waves would meet out of step at the edges.
    const double thread = 2 * M_PI * std::round(tile * 1.3 / (2 * M_PI)) / tile; // whole threads a tile
    perPixel(img, [&](double x, double y) {
        const double m = n.fbm(x / 70.0, y / 70.0) - 0.5;
        double weave = 0;
        if (kind == 0) // linen
            weave =
                (std::sin(x * thread) + std::sin(y * thread)) * 0.025 + (n.at(x / 1.5, y / 30.0) - 0.5) * 0.1;
        else if (kind == 1) // leather
            weave = (n.fbm(x / 6.0, y / 6.0, 3) - 0.5) * 0.35;
        else // denim twill
            weave = ((int(x + y) % 6) < 3 ? 0.06 : -0.06) + (n.at(x / 1.2, y / 20.0) - 0.5) * 0.15;
        // `m` lies within 0.5 of zero; it picks the place between the two colours and shades that
        // colour too, while `weave` adds the fine structure.
        return shade(mix(r.color(0), r.color(1), m + 0.5), m * 0.2 + weave);
    });
}

// Draws one motif around the origin after moving to c and turning by `angle` degrees; `s` is
// roughly its radius. The numbers are the values a scatter recipe gives as `param`. save() and
// restore() keep the turns and pens made here away from the next motif.
void motif(QPainter& p, int kind, const QPointF& c, double s, const QColor& col, double angle) {
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    QPainterPath path;
    switch (kind) {
    case 0: { // snowflake
        p.setPen(QPen(col, std::max(1.5, s / 8), Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // One arm with two side twigs, drawn six times with a turn of 60 degrees between.
        for (int i = 0; i < 6; ++i) {
            p.drawLine(QPointF(0, 0), QPointF(0, -s));
            p.drawLine(QPointF(0, -s * 0.55), QPointF(s * 0.25, -s * 0.8));
            p.drawLine(QPointF(0, -s * 0.55), QPointF(-s * 0.25, -s * 0.8));
            p.rotate(60);
        }
        break;
    }
    case 1: // heart
        path.moveTo(0, s * 0.35);
        path.cubicTo(-s * 1.1, -s * 0.35, -s * 0.45, -s * 1.0, 0, -s * 0.45);
        path.cubicTo(s * 0.45, -s * 1.0, s * 1.1, -s * 0.35, 0, s * 0.35);
        p.drawPath(path);
        break;
    case 2: { // star
        for (int i = 0; i < 10; ++i) {
            // Starts at -90 degrees, which is straight up as y grows downwards, and alternates
            // between the full radius and 0.42 of it, so ten points give five tips.
            const double a = M_PI / 5 * i - M_PI / 2;
            const double rr = i % 2 ? s * 0.42 : s;
            if (i == 0)
                path.moveTo(rr * std::cos(a), rr * std::sin(a));
            else
                path.lineTo(rr * std::cos(a), rr * std::sin(a));
        }
        path.closeSubpath();
        p.drawPath(path);
        break;
    }
    case 3: // leaf
        path.moveTo(0, -s);
        path.quadTo(s * 0.7, 0, 0, s);
        path.quadTo(-s * 0.7, 0, 0, -s);
        p.drawPath(path);
        p.setPen(QPen(shade(col, -0.3), std::max(1.0, s / 12)));
        p.drawLine(QPointF(0, -s), QPointF(0, s * 1.2));
        break;
    case 4: // shamrock
        // Three turns of 120 degrees bring the painter back to its starting direction, so the stem
        // drawn after the loop is not skewed.
        for (int i = 0; i < 3; ++i) {
            p.drawEllipse(QPointF(0, -s * 0.45), s * 0.38, s * 0.45);
            p.rotate(120);
        }
        p.setPen(QPen(col, std::max(1.5, s / 8)));
        p.drawLine(QPointF(0, 0), QPointF(s * 0.2, s * 0.9));
        break;
    case 5: // pumpkin
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(QPointF(i * s * 0.35, 0), s * 0.45, s * 0.6);
        // The stalk has a fixed colour, as do the beak, the bauble's cap and the flower's centre;
        // only the body takes the recipe's colour.
        p.setBrush(QColor(70, 110, 40));
        p.drawRect(QRectF(-s * 0.08, -s * 0.85, s * 0.16, s * 0.3));
        break;
    case 6: // egg
        p.drawEllipse(QPointF(0, 0), s * 0.55, s * 0.75);
        p.setPen(QPen(Qt::white, std::max(1.5, s / 9)));
        p.drawLine(QPointF(-s * 0.5, 0), QPointF(s * 0.5, 0));
        break;
    case 7: // dot
        p.drawEllipse(QPointF(0, 0), s * 0.5, s * 0.5);
        break;
    case 8: { // duck-like rounded bird
        p.drawEllipse(QPointF(0, s * 0.1), s * 0.6, s * 0.42);
        p.drawEllipse(QPointF(s * 0.45, -s * 0.35), s * 0.28, s * 0.28);
        p.setBrush(QColor(245, 160, 60));
        QPainterPath beak;
        beak.moveTo(s * 0.68, -s * 0.38);
        beak.lineTo(s * 0.95, -s * 0.3);
        beak.lineTo(s * 0.68, -s * 0.25);
        p.drawPath(beak);
        break;
    }
    case 9: // ornament bauble
        p.drawEllipse(QPointF(0, 0), s * 0.6, s * 0.6);
        p.setBrush(QColor(210, 180, 90));
        p.drawRect(QRectF(-s * 0.15, -s * 0.78, s * 0.3, s * 0.2));
        // A translucent white spot serves as the highlight.
        p.setBrush(QColor(255, 255, 255, 110));
        p.drawEllipse(QPointF(-s * 0.2, -s * 0.2), s * 0.15, s * 0.12);
        break;
    case 10: { // flower
        for (int i = 0; i < 5; ++i) {
            p.drawEllipse(QPointF(0, -s * 0.45), s * 0.28, s * 0.42);
            p.rotate(72);
        }
        p.setBrush(QColor(250, 220, 90));
        p.drawEllipse(QPointF(0, 0), s * 0.22, s * 0.22);
        break;
    }
    // Values outside 0 to 10 also end here.
    default: // confetti
        p.drawRect(QRectF(-s * 0.5, -s * 0.2, s, s * 0.4));
        break;
    }
    p.restore();
}

// Scattered motifs over a soft base. param = motif kind; colours: base, base2, motif colours...
void scatter(QImage& img, const Recipe& r) {
    Noise n(r.seed);
    perPixel(img,
             [&](double x, double y) { return mix(r.color(0), r.color(1), n.fbm(x / 200.0, y / 200.0)); });
    QPainter p(&img);
    toUnits(p);
    p.setRenderHint(QPainter::Antialiasing);
    // A seed other than the noise's, so that the placing does not reuse the random series that
    // made the background.
    QRandomGenerator g(r.seed + 1);
    const int kind = int(r.param);
    // Muted motifs keep titles printed over the pattern readable.
    p.setOpacity(0.7);
    // A jittered grid spreads the motifs evenly, as printed wrapping paper does.
    const int step = kind == 7 ? 60 : 95;
    // tileOf() returns a whole and even number of steps: 4 x 4 places of 95 units, or 6 x 6 of 60
    // for dots. The even count lets the shifted rows match at the lower edge.
    for (int gy = 0; gy < (kH - kSeam) / step; ++gy)
        for (int gx = 0; gx < (kW - kSeam) / step; ++gx) {
            // Odd rows move right by half a step, and each motif by up to a third of a step either
            // way down and across. A motif pushed past the tile's edge reappears opposite through
            // wrapped().
            const QPointF c(gx * step + (gy % 2) * step / 2.0 + g.bounded(step / 3),
                            gy * step + g.bounded(step / 3));
            // The size is 0.22 to 0.38 of a step, about 21 to 36 units on the 95-unit grid.
            const double size = step * (0.22 + g.generateDouble() * 0.16);
            const QColor col = r.color(2 + int(g.bounded(std::max<qsizetype>(1, r.colors.size() - 2))));
            // 99 mixes the motifs: each place picks one of the kinds 0 to 10.
            const int shape = kind == 99 ? int(g.bounded(11)) : kind;
            const double angle = g.bounded(360);
            // Shape, size, colour and angle are drawn beforehand, so all copies of a motif are
            // identical.
            wrapped(c, [&](const QPointF& at) { motif(p, shape, at, size, col, angle); });
        }
}

// Generated landscapes for the photo-background themes. param picks the scene.
void scene(QImage& img, const Recipe& r) {
    QPainter p(&img);
    toUnits(p);
    p.setRenderHint(QPainter::Antialiasing);
    // 1 is the sea, 2 a forest, 3 a night sky over hills, and other values plain hills. Colours 0
    // to 2 are the sky from top to bottom, 3 and 4 the farthest and nearest layer.
    const int kind = int(r.param);
    QLinearGradient sky(0, 0, 0, kH);
    sky.setColorAt(0, r.color(0));
    sky.setColorAt(0.65, r.color(1));
    sky.setColorAt(1, r.color(2));
    p.fillRect(QRectF(0, 0, kW, kH), sky);
    QRandomGenerator g(r.seed);
    if (kind == 3) { // night sky
        for (int i = 0; i < 700; ++i) {
            // Small radii are more frequent here too, between 0.4 and 3 units, so a few bright
            // stars stand among many faint ones.
            const double s = g.generateDouble() * g.generateDouble() * 2.6 + 0.4;
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 240, 120 + int(g.bounded(135))));
            p.drawEllipse(QPointF(g.bounded(kW), g.bounded(kH * 0.8)), s, s);
        }
        p.setBrush(QColor(250, 245, 220));
        p.drawEllipse(QPointF(kW * 0.78, kH * 0.2), 46, 46);
    } else {
        // A glow that fades to full transparency at half the picture's height, so no rim shows
        // against the sky.
        QRadialGradient sun(QPointF(kW * 0.7, kH * 0.35), kH * 0.5);
        sun.setColorAt(0, QColor(255, 250, 225, 220));
        sun.setColorAt(0.12, QColor(255, 240, 200, 160));
        sun.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillRect(QRectF(0, 0, kW, kH), sun);
    }
    Noise n(r.seed + 3);
    // Layers of hills or waves, nearer ones darker.
    const int layers = 4;
    // Layers are painted from back to front, each lower edge filled to the bottom, so a nearer one
    // covers the one behind. Their base lines lie at 0.5, 0.62, 0.74 and 0.86 of the height.
    for (int l = 0; l < layers; ++l) {
        const double base = kH * (0.5 + l * 0.12);
        QPainterPath path;
        path.moveTo(0, kH);
        for (int x = 0; x <= kW; x += 5) {
            double h;
            if (kind == 1) // sea: low waves
                h = base + 6 * std::sin(x / (30.0 + l * 10) + l) + (n.fbm(x / 90.0, l * 7.0) - 0.5) * 20;
            else
                h = base - (n.fbm(x / (260.0 - l * 40), l * 9.0) - 0.3) * (kH * (0.35 - l * 0.06));
            path.lineTo(x, h);
        }
        // The outline is closed along the bottom edge, which makes the ridge line a filled area.
        path.lineTo(kW, kH);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(mix(r.color(3), r.color(4), double(l) / (layers - 1)));
        p.drawPath(path);
        if (kind == 2 && l >= 2) { // forest: trees on the near hills
            for (int i = 0; i < 40; ++i) {
                const double x = g.bounded(kW);
                // This must stay the same formula as the ridge above, or the trees would float or
                // sink. Their feet reach 4 units below the ridge to hide the join.
                const double y =
                    base - (n.fbm(x / (260.0 - l * 40), l * 9.0) - 0.3) * (kH * (0.35 - l * 0.06));
                const double th = 40 + g.bounded(50);
                QPainterPath tree;
                tree.moveTo(x, y - th);
                tree.lineTo(x + th * 0.28, y + 4);
                tree.lineTo(x - th * 0.28, y + 4);
                p.drawPath(tree);
            }
        }
    }
}

// Geometric: hexagon tiles (param 0) or chevrons (param 1).
void geometric(QImage& img, const Recipe& r) {
    QPainter p(&img);
    toUnits(p);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, kW, kH), r.color(0));
    QRandomGenerator g(r.seed);
    if (int(r.param) == 1) {
        // Rows are 70 units apart and a full zigzag is 160 long, so the 320 x 280 tile holds two
        // zigzags and four rows. The even number of rows keeps the two alternating colours in
        // order.
        const int h = 70;
        for (int row = 0; row < kH / h + 2; ++row) {
            QPainterPath path;
            path.moveTo(0, row * h);
            for (int x = 0; x <= kW + 80; x += 80)
                path.lineTo(x + 40, row * h + ((x / 80) % 2 ? 0 : 35));
            p.setPen(QPen(r.color(1 + row % 2), 22, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
        }
        return;
    }
    // Hexagons 80 units across; a tile holds whole rows and columns of them, their colours repeating with it.
    const double w = 80, s = w / std::sqrt(3.0);
    // For the 320 x 277 tile this gives 4 columns and 4 rows. Rows are counted in pairs, as every
    // second one is shifted by half a hexagon.
    const int cols = int(std::lround((kW - kSeam) / w)), rows = 2 * int(std::lround((kH - kSeam) / (3 * s)));
    QVector<int> tones(cols * rows);
    for (int& t : tones)
        t = 1 + int(g.bounded(std::max<qsizetype>(1, r.colors.size() - 1)));
    // Starts one row and column outside the canvas and ends beyond it, so the shifted rows leave
    // no gaps along the edges.
    for (int row = -1; row < kH / (1.5 * s) + 2; ++row)
        for (int col = -1; col < kW / w + 2; ++col) {
            // Rows lie 1.5 side lengths apart because pointed hexagons interlock.
            const QPointF c(col * w + ((row + 2) % 2 ? w / 2 : 0), row * 1.5 * s);
            QPolygonF hex;
            // The extra 30 degrees put a corner at the top and upright sides left and right, 80
            // units apart.
            for (int i = 0; i < 6; ++i)
                hex << c + QPointF(s * std::cos(M_PI / 3 * i + M_PI / 6),
                                   s * std::sin(M_PI / 3 * i + M_PI / 6));
            p.setPen(QPen(r.color(0), 4));
            // Adding the counts before the remainder turns row or column -1 into the last one, so
            // hexagons beyond the tile take the colour of their counterpart inside it.
            p.setBrush(r.color(tones[((row + rows) % rows) * cols + (col + cols) % cols]));
            p.drawPolygon(hex);
        }
}

// The tile of a pattern in units, whole repeats of the recipe's own pattern where it has one;
// empty for the pictures that cover the sheet.
QSize tileOf(const Recipe& r) {
    const int near = 330; // about 3.3 inches
    // Rounds to the number of repeats that comes nearest to 330 units, but at least one: a period
    // of 98 gives 3 repeats, or 294 units, and a period of 400 stays 400.
    auto whole = [&](double period) {
        return int(std::lround(period * std::max(1.0, std::round(near / period))));
    };
    if (r.kind == QLatin1String("gradient") || r.kind == QLatin1String("scene"))
        return {};
    if (r.kind == QLatin1String("plaid")) {
        // The defaults here and in the branches below repeat those in the generators. If one side
        // changes alone, the tile no longer holds whole repeats.
        const int period = int(r.param > 0 ? r.param : 220);
        return {period, period};
    }
    if (r.kind == QLatin1String("stripes")) {
        const int w = whole(int(r.param > 0 ? r.param : 40) * std::max<qsizetype>(1, r.colors.size()));
        return {w, w};
    }
    if (r.kind == QLatin1String("brick")) {
        const int bh = int(r.param > 0 ? r.param : 42);
        // Two rows make one vertical repeat, because every second row is shifted.
        return {whole(bh * 2 + bh / 3), whole(2 * bh)};
    }
    if (r.kind == QLatin1String("grain") && r.param > 0) {
        const int w = whole(r.param);
        return {w, w};
    }
    if (r.kind == QLatin1String("scatter")) {
        const int step = int(r.param) == 7 ? 60 : 95;
        // With 95-unit steps, 330 / 95 is 3, which becomes 4 steps or 380 units; with 60 it is 5,
        // which becomes 6 steps or 360 units. The result is even in both cases.
        return {step * (near / step / 2 * 2 + 2), step * (near / step / 2 * 2 + 2)};
    }
    if (r.kind == QLatin1String("geometric")) {
        if (int(r.param) == 1)
            return {320, 280};
        return {320, int(std::lround(4 * 1.5 * 80 / std::sqrt(3.0)))};
    }
    return {near, near};
}

// The tile of `w` x `h` pixels that repeats without a seam: the canvas's overlap beyond the tile
// is blended into the tile's first pixels, so its last pixels run on into its first.
QImage seamless(const QImage& canvas, int w, int h) {
    // The overlap in pixels: 40 units at 3 pixels each make 120.
    const int mx = canvas.width() - w, my = canvas.height() - h;
    // The sides are blended first, over the full canvas height. The second pass needs the rows
    // below the tile already blended, so that the corners match in both directions.
    QImage across(w, canvas.height(), QImage::Format_RGB32);
    auto blend = [](QRgb a, QRgb b, double t) {
        return qRgb(int(qRed(a) * (1 - t) + qRed(b) * t + 0.5),
                    int(qGreen(a) * (1 - t) + qGreen(b) * t + 0.5),
                    int(qBlue(a) * (1 - t) + qBlue(b) * t + 0.5));
    };
    for (int y = 0; y < canvas.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(across.scanLine(y));
        // At x = 0 the pixel comes entirely from column w, the one that follows the tile's last
        // column on the canvas, so the repeat runs on without a jump. By x = mx it has faded over
        // to the canvas's own column. With no overlap the condition is never true and nothing is
        // divided by zero.
        for (int x = 0; x < w; ++x)
            out[x] = x < mx ? blend(in[x + w], in[x], double(x) / mx) : in[x];
    }
    QImage tile(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(across.constScanLine(y));
        // The same fade from top to bottom, with the row h further down; past the overlap there is
        // no such row and pixels are copied.
        const QRgb* below = y < my ? reinterpret_cast<const QRgb*>(across.constScanLine(y + h)) : nullptr;
        QRgb* out = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < w; ++x)
            out[x] = below ? blend(below[x], in[x], double(y) / my) : in[x];
    }
    return tile;
}

// Draws one recipe from start to end: sets this thread's canvas, runs the generator on it, blends
// a pattern's overlap into its tile and saves the picture under `root`. It runs on several threads
// at once, so it shares only data that is not changed.
void makeRecipe(const Recipe& r, const QString& root) {
    const QSize tile = tileOf(r);
    if (tile.isEmpty()) { // square: it covers the 17 x 11 inch sheets either way up
        // 1700 units at 2 pixels each make a square of 3400 pixels.
        kW = 1700;
        kH = 1700;
        kS = kCoverPpi / 100.0;
    } else {
        kW = tile.width() + kSeam;
        kH = tile.height() + kSeam;
        // For a tile of 330 units the canvas is 370 units or 1110 pixels, from which seamless()
        // makes 990.
        kS = kTilePpi / 100.0;
    }
    QImage img(int(std::lround(kW * kS)), int(std::lround(kH * kS)), QImage::Format_RGB32);
    img.fill(Qt::white);
    // C++ initialises a local static once even when several threads arrive together, and the table
    // is only read afterwards. A new generator needs an entry here and, if it has a period of its
    // own, a branch in tileOf().
    static const QHash<QString, std::function<void(QImage&, const Recipe&)>> kinds = {
        {QStringLiteral("speckle"), speckle}, {QStringLiteral("gradient"), gradient},
        {QStringLiteral("plaid"), plaid},     {QStringLiteral("stripes"), stripes},
        {QStringLiteral("stone"), stone},     {QStringLiteral("brick"), brick},
        {QStringLiteral("plaster"), plaster}, {QStringLiteral("grain"), grain},
        {QStringLiteral("texture"), texture}, {QStringLiteral("scatter"), scatter},
        {QStringLiteral("scene"), scene},     {QStringLiteral("geometric"), geometric},
    };
    auto f = kinds.value(r.kind);
    if (!f) {
        std::fprintf(stderr, "unknown recipe %s\n", qPrintable(r.kind));
        // Ends the whole program, not just this picture.
        std::exit(2);
    }
    f(img, r);
    if (!tile.isEmpty()) {
        // A tile says so, and at how many pixels an inch it prints: the pages repeat it at that size.
        img = seamless(img, int(std::lround(tile.width() * kS)), int(std::lround(tile.height() * kS)));
        img.setText(QStringLiteral("Tile"), QString::number(kTilePpi));
    }
    // Set after seamless(), which returns a new image without the canvas's settings. 300 pixels an
    // inch become 11811 a metre, and 200 become 7874.
    img.setDotsPerMeterX(int(std::lround(kS * 100 / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(kS * 100 / 0.0254)));
    const QString out = QDir(root).filePath(r.file);
    QDir().mkpath(QFileInfo(out).absolutePath());
    // Without a format name, Qt takes the format from the file's suffix.
    if (!img.save(out, nullptr, 88)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        std::exit(1);
    }
}

// Gives `draw` a painter on a light grey square and the edge length, so the shapes below are
// written as fractions of the size.
QImage icon(int size, const std::function<void(QPainter&, double)>& draw) {
    QImage img(size, size, QImage::Format_RGB32);
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, size);
    return img;
}

void save(const QImage& img, const QString& root, const QString& rel) {
    const QString out = QDir(root).filePath(rel);
    QDir().mkpath(QFileInfo(out).absolutePath());
    // GIF holds at most 256 colours, so the picture is converted to a palette first; the flags
    // choose plain nearest colours over dither dots, which would show on small icons. Other
    // suffixes go through Qt's own writers.
    const bool ok =
        rel.endsWith(QLatin1String(".gif"))
            ? calendra::gen::writeGif(
                  img.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither), out)
            : img.save(out, nullptr, 92);
    if (!ok) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        std::exit(1);
    }
}

// Draws the pictures that do not depend on the recipes. Sizes are in pixels, so neither the canvas
// values nor toUnits() is involved.
void fixedPictures(const QString& root) {
    save(icon(32,
              [](QPainter& p, double s) { // pencil
                  // With the origin in the middle, the pencil can be drawn upright and turned as a
                  // whole by 45 degrees.
                  p.translate(s / 2, s / 2);
                  p.rotate(45);
                  p.setPen(Qt::NoPen);
                  p.setBrush(QColor(240, 180, 40));
                  p.drawRect(QRectF(-s * 0.12, -s * 0.42, s * 0.24, s * 0.62));
                  p.setBrush(QColor(230, 120, 130));
                  p.drawRect(QRectF(-s * 0.12, -s * 0.48, s * 0.24, s * 0.1));
                  QPainterPath tip;
                  tip.moveTo(-s * 0.12, s * 0.2);
                  tip.lineTo(s * 0.12, s * 0.2);
                  tip.lineTo(0, s * 0.42);
                  p.setBrush(QColor(60, 60, 60));
                  p.drawPath(tip);
              }),
         root, QStringLiteral("images/editbutton.jpg"));
    save(icon(32,
              [](QPainter& p, double s) {
                  p.setPen(Qt::NoPen);
                  p.setBrush(QColor(200, 40, 40));
                  p.drawEllipse(QRectF(s * 0.08, s * 0.08, s * 0.84, s * 0.84));
                  p.setPen(QPen(Qt::white, s * 0.14, Qt::SolidLine, Qt::RoundCap));
                  p.drawLine(QPointF(s * 0.33, s * 0.33), QPointF(s * 0.67, s * 0.67));
                  p.drawLine(QPointF(s * 0.67, s * 0.33), QPointF(s * 0.33, s * 0.67));
              }),
         root, QStringLiteral("images/delete.gif"));
    save(icon(32,
              [](QPainter& p, double s) {
                  p.setPen(Qt::NoPen);
                  p.setBrush(QColor(40, 150, 60));
                  p.drawEllipse(QRectF(s * 0.08, s * 0.08, s * 0.84, s * 0.84));
                  p.setBrush(Qt::white);
                  p.drawRect(QRectF(s * 0.42, s * 0.24, s * 0.16, s * 0.52));
                  p.drawRect(QRectF(s * 0.24, s * 0.42, s * 0.52, s * 0.16));
              }),
         root, QStringLiteral("images/add.gif"));
    save(icon(32,
              [](QPainter& p, double s) { // disk
                  p.setPen(Qt::NoPen);
                  p.setBrush(QColor(40, 80, 160));
                  p.drawRoundedRect(QRectF(s * 0.12, s * 0.12, s * 0.76, s * 0.76), 2, 2);
                  p.setBrush(Qt::white);
                  p.drawRect(QRectF(s * 0.25, s * 0.12, s * 0.5, s * 0.3));
                  p.setBrush(QColor(200, 200, 210));
                  p.drawRect(QRectF(s * 0.25, s * 0.58, s * 0.5, s * 0.3));
              }),
         root, QStringLiteral("images/save.jpg"));
    save(icon(32,
              [](QPainter& p, double s) {
                  p.setPen(Qt::NoPen);
                  p.setBrush(QColor(40, 110, 200));
                  p.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
                  // Qt substitutes another font if this one is not installed, so the question mark
                  // may then look different.
                  QFont f(QStringLiteral("DejaVu Sans"));
                  f.setBold(true);
                  f.setPixelSize(int(s * 0.7));
                  p.setFont(f);
                  p.setPen(Qt::white);
                  p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("?"));
              }),
         root, QStringLiteral("images/help.jpg"));
    save(icon(32,
              [](QPainter& p, double s) { // small calendar
                  p.setPen(QPen(QColor(90, 90, 90), 1));
                  p.setBrush(Qt::white);
                  p.drawRect(QRectF(s * 0.12, s * 0.16, s * 0.76, s * 0.72));
                  p.fillRect(QRectF(s * 0.12, s * 0.16, s * 0.76, s * 0.2), QColor(200, 50, 50));
                  for (int i = 0; i < 3; ++i)
                      for (int j = 0; j < 3; ++j)
                          p.fillRect(QRectF(s * (0.22 + j * 0.2), s * (0.45 + i * 0.13), s * 0.1, s * 0.07),
                                     QColor(90, 90, 90));
              }),
         root, QStringLiteral("images/dates.gif"));
    save(icon(32,
              [](QPainter& p, double s) { // painter's palette: the themes
                  p.setPen(QPen(QColor(120, 90, 50), 1));
                  p.setBrush(QColor(230, 200, 150));
                  p.drawEllipse(QRectF(s * 0.08, s * 0.16, s * 0.84, s * 0.68));
                  p.setBrush(Qt::white);
                  p.drawEllipse(QRectF(s * 0.56, s * 0.5, s * 0.14, s * 0.14));
                  p.setPen(Qt::NoPen);
                  // Colours and places belong together by index, and the loop count must match
                  // both arrays.
                  const QColor dabs[] = {QColor(200, 40, 40), QColor(40, 110, 200), QColor(40, 150, 60),
                                         QColor(240, 180, 40)};
                  const QPointF at[] = {{0.28, 0.34}, {0.46, 0.28}, {0.64, 0.34}, {0.3, 0.56}};
                  for (int i = 0; i < 4; ++i) {
                      p.setBrush(dabs[i]);
                      p.drawEllipse(QPointF(s * at[i].x(), s * at[i].y()), s * 0.08, s * 0.08);
                  }
              }),
         root, QStringLiteral("images/themes.gif"));

    // The soft shadow cast behind a photo: dark in the middle, fading at the edges.
    {
        QImage img(400, 280, QImage::Format_RGB32);
        perPixelInt(img, [&](int x, int y) {
            // Distance to the nearest edge in steps of 30 pixels, so the fade is finished 30
            // pixels inside.
            const double dx = std::min(x, 399 - x) / 30.0, dy = std::min(y, 279 - y) / 30.0;
            const double t = std::clamp(std::min(dx, dy), 0.0, 1.0);
            // At 15 pixels from the edge t is 0.5 and the grey is 165, halfway between 235 and 95.
            // The smooth curve avoids a visible line where the fade ends.
            return mix(QColor(235, 235, 235), QColor(95, 95, 95), t * t * (3 - 2 * t));
        });
        save(img, root, QStringLiteral("images/shadow.jpg"));
    }
    // The chooser's sample photo: a lake below mountains.
    {
        QImage img(1100, 733, QImage::Format_RGB32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, 420);
        sky.setColorAt(0, QColor(70, 130, 200));
        sky.setColorAt(1, QColor(190, 215, 235));
        p.fillRect(img.rect(), sky);
        Noise n(42);
        // Fills one mountain range down to the bottom edge. `seed` is the row read from the shared
        // noise, which gives each range its own outline.
        auto ridge = [&](double base, double amp, double freq, double seed, const QColor& c) {
            QPainterPath path;
            path.moveTo(0, 733);
            for (int x = 0; x <= 1100; x += 4)
                path.lineTo(x, base - (n.fbm(x / freq, seed) - 0.3) * amp);
            path.lineTo(1100, 733);
            path.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawPath(path);
        };
        // Painted from the farthest to the nearest, each range lower, flatter and darker than the
        // one before. The first one peaks at most at y = 64 and dips at most to 444.
        ridge(330, 380, 220, 1, QColor(120, 140, 170));
        ridge(390, 260, 160, 5, QColor(70, 95, 90));
        ridge(430, 140, 90, 9, QColor(40, 70, 55));
        QLinearGradient lake(0, 440, 0, 733);
        lake.setColorAt(0, QColor(60, 120, 160));
        lake.setColorAt(1, QColor(20, 70, 110));
        // Drawn after the mountains, so it cuts them off in a straight shoreline at y = 440.
        p.fillRect(QRectF(0, 440, 1100, 293), lake);
        p.setPen(QPen(QColor(255, 255, 255, 60), 2));
        QRandomGenerator g(7);
        for (int i = 0; i < 90; ++i) {
            const double x = g.bounded(1100), y = 450 + g.bounded(280);
            p.drawLine(QPointF(x, y), QPointF(x + 20 + g.bounded(40), y));
        }
        // The painter must finish before save() reads the image.
        p.end();
        save(img, root, QStringLiteral("pictures/pa183539.jpg"));
    }
}

} // namespace

// Reads the recipes, draws them on worker threads and then adds the fixed pictures. The exit code
// is 2 for wrong arguments or an unknown recipe kind and 1 for a file that cannot be read or
// written.
int main(int argc, char** argv) {
    // Has to be set before QGuiApplication is constructed, which is when Qt chooses its platform
    // plugin; offscreen lets the generator run without a display. The application object is needed
    // for drawing text.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: calendra_themes_gen <recipes.json> <sources folder>\n");
        return 2;
    }
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QJsonArray list = QJsonDocument::fromJson(f.readAll()).array();
    const QString root = QString::fromLocal8Bit(argv[2]);
    QVector<Recipe> recipes;
    for (const auto& v : list) {
        const QJsonObject o = v.toObject();
        Recipe r;
        r.file = o.value(QStringLiteral("file")).toString();
        r.kind = o.value(QStringLiteral("recipe")).toString();
        for (const auto& c : o.value(QStringLiteral("colors")).toArray())
            r.colors << QColor(c.toString());
        // A missing seed becomes 1 and a missing param 0.
        r.seed = quint32(o.value(QStringLiteral("seed")).toInt(1));
        r.param = o.value(QStringLiteral("param")).toDouble();
        recipes << r;
    }
    // Each picture is independent: spread them over the cores.
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    // hardware_concurrency() may return 0 when the count is unknown, so at least one worker is
    // kept; eight is the upper limit.
    const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < n; ++i)
        workers.emplace_back([&] {
            // The atomic increment hands each index to one worker only. The recipe list must not
            // change while the workers read it.
            for (int k = next++; k < recipes.size(); k = next++)
                makeRecipe(recipes[k], root);
        });
    // The workers use local variables by reference, so all must be finished before main() goes on
    // to leave this scope.
    for (auto& w : workers)
        w.join();
    fixedPictures(root);
    return 0;
}

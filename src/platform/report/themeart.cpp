/*
 * Places a sheet picture as tiles or as one covering image, and picks text and band colours that
 * stay readable on a ground. places() does the geometry that both pixelsFor() and draw() build on;
 * sheetArtImage() reads the file, asks pixelsFor() how many pixels to decode, draws and keeps the
 * result. For text, legibleOn() reduces colour samples to a luminance range, tries readableOn(),
 * and falls back to bandFor(). Two mutex-guarded caches, keyed by path, size and modification
 * time, spare repeated reads of unchanged files.
 */
#include "platform/report/themeart.h"
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace calendra::report {

// Places are returned uncut and may reach past the area or the sheet, so the drawing has to clip
// them. An empty overlap or a resolution of zero or less gives no places.
QList<QRectF> SheetArt::places(const QRectF& sheet, double dpiX, double dpiY, const QRectF& area) const {
    QList<QRectF> out;
    const QRectF want = area.intersected(sheet);
    if (isNull() || want.isEmpty() || dpiX <= 0 || dpiY <= 0)
        return out;
    if (tilePpi > 0) {
        const double w = full.width() * dpiX / tilePpi, h = full.height() * dpiY / tilePpi;
        // This also keeps the loops below from running over a huge number of tiny tiles.
        if (w < 0.5 || h < 0.5) // a tile below a device pixel: one place that covers the area
            return {want};
        // Columns and rows count from the sheet's corner, not the area's, so areas drawn
        // separately line up. With tiles 600 wide and an area from 700 to 1300, c0 is 1 and c1 is
        // 3: columns 1 and 2.
        const int c0 = int(std::floor((want.left() - sheet.left()) / w));
        const int c1 = int(std::ceil((want.right() - sheet.left()) / w));
        const int r0 = int(std::floor((want.top() - sheet.top()) / h));
        const int r1 = int(std::ceil((want.bottom() - sheet.top()) / h));
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c) {
                const QRectF place(sheet.left() + c * w, sheet.top() + r * h, w, h);
                if (place.intersects(want))
                    out << place;
            }
        return out;
    }
    // Cover: the same scale on both axes in inches, the larger of the two the sheet asks.
    const double sw = sheet.width() / dpiX, sh = sheet.height() / dpiY; // inches
    // A 1000 x 1000 picture on an 8.5 x 11 inch sheet takes 0.011 from the height, becomes 11 x 11
    // inches and overhangs 1.25 inches left and right.
    const double s = std::max(sw / full.width(), sh / full.height());   // inches a picture pixel
    const QSizeF size(full.width() * s * dpiX, full.height() * s * dpiY);
    out << QRectF(sheet.center() - QPointF(size.width() / 2, size.height() / 2), size);
    return out;
}

QSize SheetArt::pixelsFor(const QRectF& sheet, double dpiX, double dpiY, double capDpi) const {
    if (isNull())
        return {};
    double f = 1;
    if (tilePpi > 0) {
        // A tile of 300 pixels an inch under a cap of 150 needs half its pixels each way.
        f = std::min(1.0, capDpi / tilePpi);
    } else {
        const QList<QRectF> at = places(sheet, dpiX, dpiY, sheet);
        if (at.isEmpty())
            return {};
        // The width alone decides, as both axes share one scale: 4400 pixels placed 11 inches wide
        // under a cap of 300 need 3300, so f is 0.75.
        f = std::min(1.0, at.first().width() / dpiX * capDpi / full.width());
    }
    // Rounding up, with a floor of one pixel, keeps a very small result from becoming an empty
    // size.
    return QSize(std::max(1, int(std::ceil(full.width() * f))),
                 std::max(1, int(std::ceil(full.height() * f))));
}

void SheetArt::draw(QPainter& p, const QImage& img, const QRectF& sheet, double dpiX, double dpiY,
                    const QRectF& area, bool whole) const {
    QPainterPath path;
    path.addRect(area);
    draw(p, img, sheet, dpiX, dpiY, path, whole);
}

void SheetArt::draw(QPainter& p, const QImage& img, const QRectF& sheet, double dpiX, double dpiY,
                    const QPainterPath& area, bool whole) const {
    if (img.isNull())
        return;
    const QRectF want = area.boundingRect().intersected(sheet);
    QList<QRectF> at = places(sheet, dpiX, dpiY, want);
    // The bounding box of several separate boxes also spans the gaps between them; places lying
    // only in a gap are dropped here.
    at.removeIf([&](const QRectF& place) { return !area.intersects(place); });
    if (at.isEmpty())
        return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Intersecting keeps a clip the caller has already set.
    p.setClipPath(area, Qt::IntersectClip);
    if (whole) {
        // Tiles overlap by a hair, so no viewer shows a hairline between them; the next tile,
        // the same pixels, covers the overlap.
        const double hair = at.size() > 1 ? 0.5 : 0;
        for (const QRectF& place : at)
            p.drawImage(place.adjusted(0, 0, hair, hair), img);
    } else {
        for (const QRectF& place : at) {
            const QRectF shown = place.intersected(want);
            if (shown.isEmpty())
                continue;
            // The scale comes from the image's own size, not from `full`, so a reduced decode
            // works too. An image 500 wide on a place 1000 wide gives 0.5, and a part starting 200
            // in is read from pixel 100.
            const double fx = img.width() / place.width(), fy = img.height() / place.height();
            p.drawImage(shown, img,
                        QRectF((shown.x() - place.x()) * fx, (shown.y() - place.y()) * fy, shown.width() * fx,
                               shown.height() * fy));
        }
    }
    p.restore();
}

int tileResolutionOf(const QString& path) {
    static QMutex mutex;
    static QHash<QString, int> known;
    const QFileInfo fi(path);
    // A file rewritten with another size or time gets a new key and is read again.
    const QString key = path + QLatin1Char('|') + QString::number(fi.size()) + QLatin1Char('|') +
                        QString::number(fi.lastModified().toMSecsSinceEpoch());
    {
        QMutexLocker lock(&mutex);
        if (const auto it = known.constFind(key); it != known.constEnd())
            return *it;
    }
    QImageReader reader(path);
    // A missing, non-numeric or negative text ends as 0, which means no tile.
    const int ppi = std::max(0, reader.text(QStringLiteral("Tile")).trimmed().toInt());
    // The lock is not held while the file is read, so two threads may read the same file; both
    // then store the same number.
    QMutexLocker lock(&mutex);
    if (known.size() > 4096)
        known.clear();
    known.insert(key, ppi);
    return ppi;
}

namespace {

QImage drawSheetArt(const QString& path, QSize box, QSizeF sheetInches) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The reader reports the size before the orientation is applied, so a quarter turn swaps the
    // sides to match the picture as read() returns it.
    QSize full = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        full.transpose();
    if (full.isEmpty())
        return {};
    const SheetArt art{full, std::max(0, reader.text(QStringLiteral("Tile")).trimmed().toInt())};
    // The box is the sheet at one scale on both axes.
    const double dpi = std::max(box.width() / sheetInches.width(), box.height() / sheetInches.height());
    const QRectF sheet(0, 0, box.width(), box.height());
    const QSize need = art.pixelsFor(sheet, dpi, dpi, dpi);
    // Scaling comes before the turn, so the wanted size is swapped back for a turned picture.
    if (need != full)
        reader.setScaledSize(
            (reader.transformation() & QImageIOHandler::TransformationRotate90) ? need.transposed() : need);
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    QImage out(box, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    art.draw(p, picture, sheet, dpi, dpi, sheet, false);
    p.end();
    return out;
}

} // namespace

QImage sheetArtImage(const QString& path, QSize box, QSizeF sheetInches) {
    if (box.isEmpty() || sheetInches.isEmpty() || path.isEmpty())
        return {};
    // Screens repaint and reopen their pages often: each art is drawn once and kept.
    static QMutex mutex;
    static QHash<QString, QImage> kept;
    const QFileInfo fi(path);
    // The box and sheet sizes belong to the key because the drawn result depends on both.
    const QString key = QStringLiteral("%1|%2|%3|%4x%5|%6x%7")
                            .arg(path)
                            .arg(fi.size())
                            .arg(fi.lastModified().toMSecsSinceEpoch())
                            .arg(box.width())
                            .arg(box.height())
                            .arg(sheetInches.width())
                            .arg(sheetInches.height());
    {
        QMutexLocker lock(&mutex);
        if (const auto it = kept.constFind(key); it != kept.constEnd())
            return *it;
    }
    const QImage out = drawSheetArt(path, box, sheetInches);
    QMutexLocker lock(&mutex);
    if (kept.size() > 64)
        kept.clear();
    // A null result is kept as well, so an unreadable file is not tried again until its size or
    // time changes or the cache is emptied.
    kept.insert(key, out);
    return out;
}

} // namespace calendra::report

namespace calendra::report {

// Components are made linear before they are weighted: a grey of 0.5 gives about 0.21.
double luminance(const QColor& c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

// The order of the arguments does not matter; black against white gives 1.05 / 0.05 = 21.
double contrast(double l1, double l2) {
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

namespace {

// Mixes the stored components linearly, from `c` at 0 to `to` at 1; the result is opaque.
QColor toward(const QColor& c, const QColor& to, double t) {
    return QColor::fromRgbF(float(c.redF() * (1 - t) + to.redF() * t),
                            float(c.greenF() * (1 - t) + to.greenF() * t),
                            float(c.blueF() * (1 - t) + to.blueF() * t));
}

// A luminance inside the range may equal some tone of the ground, hence 1; outside it, the nearer
// end has the lowest contrast.
double worst(double l, double low, double high) {
    if (l >= low && l <= high)
        return 1;
    return std::min(contrast(l, low), contrast(l, high));
}

} // namespace

// Expects `low` <= `high`. Steps are a fortieth of the way, ending at pure black or white. A
// ground from 0 to 1 holds every luminance, so no step can read and the result is invalid.
QColor readableOn(const QColor& text, double low, double high, double least) {
    if (worst(luminance(text), low, high) >= least)
        return text;
    // The least step toward black or toward white that reads.
    for (int i = 1; i <= 40; ++i) {
        const double t = i / 40.0;
        const QColor dark = toward(text, Qt::black, t), light = toward(text, Qt::white, t);
        const bool darkReads = worst(luminance(dark), low, high) >= least;
        const bool lightReads = worst(luminance(light), low, high) >= least;
        // When both read at the same step, a text lighter than the middle of the range goes
        // lighter and a darker one darker.
        if (darkReads && lightReads)
            return luminance(text) > (low + high) / 2 ? light : dark;
        if (darkReads)
            return dark;
        if (lightReads)
            return light;
    }
    return {};
}

QColor bandFor(const QColor& text, const QColor& mean, double least) {
    const double lt = luminance(text);
    // Near 0.18 black and white contrast about equally (4.6 and 4.57), so this picks the end that
    // stands out more from the text.
    const QColor to = lt > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
    for (int i = 0; i <= 40; ++i) {
        const QColor band = toward(mean, to, i / 40.0);
        if (contrast(lt, luminance(band)) >= least)
            return band;
    }
    // Where even the last step falls short of `least`, the pure end is still returned.
    return to;
}

Legible legibleOn(const QColor& text, const std::vector<QColor>& ground, double least) {
    const std::vector<QColor> sheet{QColor(Qt::white)};
    const std::vector<QColor>& g = ground.empty() ? sheet : ground;
    std::vector<double> lum;
    lum.reserve(g.size());
    double r = 0, gr = 0, b = 0;
    for (const QColor& c : g) {
        lum.push_back(luminance(c));
        r += c.redF(), gr += c.greenF(), b += c.blueF();
    }
    std::sort(lum.begin(), lum.end());
    const size_t n = lum.size();
    // With 200 samples these are entries 4 and 196, so a few stray pixels do not widen the range;
    // with 10 they are the first and last.
    const QColor reads = readableOn(text, lum[size_t(double(n) * 0.02)],
                                    lum[std::min(n - 1, size_t(double(n) * 0.98))], least);
    if (reads.isValid())
        return {reads, {}};
    const double d = double(n);
    // The mean is taken over all samples, including those left out of the range.
    return {text, bandFor(text, QColor::fromRgbF(float(r / d), float(gr / d), float(b / d)), least)};
}

} // namespace calendra::report

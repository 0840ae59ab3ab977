#include "platform/report/picturecache.h"
#include "platform/report/jpegcodec.h"
#include <QFile>
#include <QImageReader>

namespace calendra::report {

// Costs are counted in KiB to fit the cache's int: 256 MiB becomes 262144, and a budget below 1
// KiB still counts as 1.
PictureCache::PictureCache(qint64 maxBytes) : images_(static_cast<int>(qMax<qint64>(1, maxBytes / 1024))) {}

// The pointer leads into infos_, where a later insertion may move entries, so use it before asking
// about another path.
const PictureCache::Source* PictureCache::info(const QString& path) {
    const PictureStamp stamp = stampOf(path);
    if (stamp.bytes < 0) {
        lastFault_ = pictureFileFault(path);
        return nullptr;
    }
    auto it = infos_.find(path);
    if (it == infos_.end() || !(it->stamp == stamp)) {
        Source src;
        src.stamp = stamp;
        src.fault = pictureFileFault(path); // a regular file whose header names a picture within bounds
        QFile file;
        if (src.fault == PictureFault::None && openRegular(path, file)) {
            QImageReader reader(&file);
            src.stored = reader.size();
            src.turn = reader.transformation();
            src.jpeg = reader.format() == "jpeg";
            // A palette may hold transparent colours; the other formats say whether they have alpha.
            const QImage::Format f = reader.imageFormat();
            src.opaque = src.jpeg || (f != QImage::Format_Invalid && f != QImage::Format_Indexed8 &&
                                      f != QImage::Format_Mono && f != QImage::Format_MonoLSB &&
                                      !QImage(1, 1, f).hasAlphaChannel());
        }
        // Unreadable files are remembered too, so their headers are not read again until the stamp
        // changes.
        it = infos_.insert(path, src);
    }
    lastFault_ = it->fault;
    return it->stored.isValid() ? &*it : nullptr;
}

QSize PictureCache::orientedSize(const QString& path) {
    const Source* src = info(path);
    if (!src)
        return {};
    // Rotate270 includes the Rotate90 bit, so one test covers both quarter turns: 4000x3000 stored
    // shows as 3000x4000.
    return (src->turn & QImageIOHandler::TransformationRotate90) ? src->stored.transposed() : src->stored;
}

QImage PictureCache::picture(const QString& path, QSize size, int page) {
    if (standIns_) {
        if (!orientedSize(path).isValid() || size.width() <= 0 || size.height() <= 0)
            return {};
        QImage marker = standIn(path, size, QRectF(0, 0, 1, 1), page);
        if (!marker.isNull())
            return marker;
    }
    return pixels(path, size);
}

QImage PictureCache::standIn(const QString& path, QSize size, const QRectF& part, int page) {
    if (!standIns_)
        return {};
    const QSize full = orientedSize(path);
    if (!full.isValid() || size.width() <= 0 || size.height() <= 0)
        return {};
    size = size.boundedTo(full);
    // Clamping leaves at least one pixel inside the size: at width 10, a part from 1.0 to 1.0
    // gives x0 = 9 and x1 = 10.
    const int x0 = std::clamp(qRound(part.left() * size.width()), 0, size.width() - 1);
    const int y0 = std::clamp(qRound(part.top() * size.height()), 0, size.height() - 1);
    const int x1 = std::clamp(qRound(part.right() * size.width()), x0 + 1, size.width());
    const int y1 = std::clamp(qRound(part.bottom() * size.height()), y0 + 1, size.height());
    return standIns_->standIn(*info(path), size, QRect(x0, y0, x1 - x0, y1 - y0), page);
}

QImage PictureCache::pixels(const QString& path, QSize size) {
    const QSize full = orientedSize(path);
    if (!full.isValid() || size.width() <= 0 || size.height() <= 0)
        return {};
    size = size.boundedTo(full);
    const Source* src = info(path);
    // With the stamp in the key, images of a changed file are no longer found and simply age out.
    const QString key = QStringLiteral("%1|%2|%3|%4x%5")
                            .arg(path)
                            .arg(src->stamp.bytes)
                            .arg(src->stamp.modified)
                            .arg(size.width())
                            .arg(size.height());
    if (QImage* hit = images_.object(key))
        return *hit;

    // The scaled size applies to the pixels as stored, before the orientation turns them.
    const bool turned = src->turn & QImageIOHandler::TransformationRotate90;
    PictureFault fault = PictureFault::None;
    QImage img = decodePicture(path, turned ? size.transposed() : size, src->turn, &fault);
    // Failed decodes count as well; they are not stored, so the next call tries again.
    ++decodes_;
    lastFault_ = fault;
    if (img.isNull())
        return {};
    if (img.size() != size)
        img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int cost = static_cast<int>(qMax<qint64>(1, img.sizeInBytes() / 1024));
    // The cache owns the copy and deletes it at once if its cost exceeds the whole budget, so the
    // local image is returned instead.
    images_.insert(key, new QImage(img), cost);
    return img;
}

} // namespace calendra::report

#include "platform/report/picturecache.h"
#include "platform/report/jpegcodec.h"
#include <QFile>
#include <QImageReader>

namespace calendra::report {

PictureCache::PictureCache(qint64 maxBytes) : images_(static_cast<int>(qMax<qint64>(1, maxBytes / 1024))) {}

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
        }
        it = infos_.insert(path, src);
    }
    lastFault_ = it->fault;
    return it->stored.isValid() ? &*it : nullptr;
}

QSize PictureCache::orientedSize(const QString& path) {
    const Source* src = info(path);
    if (!src)
        return {};
    return (src->turn & QImageIOHandler::TransformationRotate90) ? src->stored.transposed() : src->stored;
}

QImage PictureCache::picture(const QString& path, QSize size) {
    if (standIns_) {
        const QSize full = orientedSize(path);
        if (!full.isValid() || size.width() <= 0 || size.height() <= 0)
            return {};
        QImage marker = standIns_->standIn(*info(path), size.boundedTo(full));
        if (!marker.isNull())
            return marker;
    }
    return pixels(path, size);
}

QImage PictureCache::pixels(const QString& path, QSize size) {
    const QSize full = orientedSize(path);
    if (!full.isValid() || size.width() <= 0 || size.height() <= 0)
        return {};
    size = size.boundedTo(full);
    const Source* src = info(path);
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
    ++decodes_;
    lastFault_ = fault;
    if (img.isNull())
        return {};
    if (img.size() != size)
        img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int cost = static_cast<int>(qMax<qint64>(1, img.sizeInBytes() / 1024));
    images_.insert(key, new QImage(img), cost);
    return img;
}

} // namespace calendra::report

#include "platform/report/picturecache.h"
#include <QDateTime>
#include <QFileInfo>

namespace calendra::report {

PictureCache::PictureCache(qint64 maxBytes) : images_(static_cast<int>(qMax<qint64>(1, maxBytes / 1024))) {}

const PictureCache::Info* PictureCache::info(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.isFile()) {
        lastFault_ = pictureFileFault(path);
        return nullptr;
    }
    const qint64 stamp = fi.lastModified().toMSecsSinceEpoch() ^ (fi.size() << 20);
    auto it = infos_.find(path);
    if (it == infos_.end() || it->stamp != stamp) {
        Info inf;
        inf.stamp = stamp;
        const QSize shown = pictureSize(path, &inf.fault);
        inf.stored = shown; // picture() scales the oriented pixels; only the sides are kept here
        it = infos_.insert(path, inf);
    }
    lastFault_ = it->fault;
    return it->stored.isValid() ? &*it : nullptr;
}

QSize PictureCache::orientedSize(const QString& path) {
    const Info* inf = info(path);
    return inf ? inf->stored : QSize();
}

QImage PictureCache::picture(const QString& path, QSize size) {
    const QSize full = orientedSize(path);
    if (!full.isValid() || size.width() <= 0 || size.height() <= 0)
        return {};
    size = size.boundedTo(full);
    const Info* inf = info(path);
    const QString key =
        QStringLiteral("%1|%2|%3x%4").arg(path).arg(inf->stamp).arg(size.width()).arg(size.height());
    if (QImage* hit = images_.object(key))
        return *hit;

    PictureFault fault = PictureFault::None;
    QImage img = readPicture(path, size == full ? QSize() : size, &fault);
    ++decodes_;
    lastFault_ = fault;
    if (img.isNull())
        return {};
    const int cost = static_cast<int>(qMax<qint64>(1, img.sizeInBytes() / 1024));
    images_.insert(key, new QImage(img), cost);
    return img;
}

} // namespace calendra::report

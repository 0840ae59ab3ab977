#include "platform/report/picturecache.h"
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>

namespace calendra::report {

PictureCache::PictureCache(qint64 maxBytes) : images_(static_cast<int>(qMax<qint64>(1, maxBytes / 1024))) {}

const PictureCache::Info* PictureCache::info(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.isFile())
        return nullptr;
    const qint64 stamp = fi.lastModified().toMSecsSinceEpoch() ^ (fi.size() << 20);
    auto it = infos_.find(path);
    if (it != infos_.end() && it->stamp == stamp)
        return it->stored.isValid() ? &*it : nullptr;
    QImageReader reader(path);
    Info inf;
    inf.stamp = stamp;
    inf.stored = reader.size();
    inf.transposed = reader.transformation() & QImageIOHandler::TransformationRotate90;
    it = infos_.insert(path, inf);
    return it->stored.isValid() ? &*it : nullptr;
}

QSize PictureCache::orientedSize(const QString& path) {
    const Info* inf = info(path);
    if (!inf)
        return {};
    return inf->transposed ? inf->stored.transposed() : inf->stored;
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

    QImageReader reader(path);
    reader.setAutoTransform(true);
    // The scaled size applies to the pixels as stored, before the orientation turns them.
    if (size != full)
        reader.setScaledSize(inf->transposed ? size.transposed() : size);
    QImage img = reader.read();
    ++decodes_;
    if (img.isNull())
        return {};
    if (img.size() != size) // a format without scaled decoding, or rounding in it
        img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const int cost = static_cast<int>(qMax<qint64>(1, img.sizeInBytes() / 1024));
    images_.insert(key, new QImage(img), cost);
    return img;
}

} // namespace calendra::report

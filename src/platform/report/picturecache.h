#pragma once
#include <QCache>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

namespace calendra::report {

// Decoded pictures of a run. A picture is decoded with its camera orientation applied and at
// the pixel size its placement needs (never above the file's own size), so a photo that
// appears on several pages at the same size is decoded once. Oldest entries go first when the
// decoded pictures exceed the byte budget.
class PictureCache {
  public:
    explicit PictureCache(qint64 maxBytes = qint64(256) * 1024 * 1024);

    // Pixel size of the picture as it shows, orientation applied; invalid when the file
    // cannot be read as a picture.
    QSize orientedSize(const QString& path);

    // The picture scaled to `size` (oriented pixels; the aspect is the caller's choice).
    // A size beyond the picture's own is cut back to it on each axis. Null when unreadable.
    QImage picture(const QString& path, QSize size);

    int decodes() const { return decodes_; }

  private:
    struct Info {
        QSize stored;            // as the file stores the pixels
        bool transposed = false; // orientation turns the picture by 90 or 270 degrees
        qint64 stamp = 0;
    };
    const Info* info(const QString& path);

    QHash<QString, Info> infos_;
    QCache<QString, QImage> images_;
    int decodes_ = 0;
};

} // namespace calendra::report

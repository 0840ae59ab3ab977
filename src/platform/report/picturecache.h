#pragma once
#include "platform/core/picturefile.h"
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

    // Why the last orientedSize() or picture() call found nothing (None when it did).
    PictureFault lastFault() const { return lastFault_; }

  private:
    struct Info {
        QSize stored; // as the picture shows, orientation applied
        PictureFault fault = PictureFault::None;
        qint64 stamp = 0; // modification time and size: a changed or replaced file is read again
    };
    const Info* info(const QString& path);

    QHash<QString, Info> infos_;
    QCache<QString, QImage> images_;
    int decodes_ = 0;
    PictureFault lastFault_ = PictureFault::None;
};

} // namespace calendra::report

#pragma once
#include "platform/core/picturefile.h"
#include "platform/report/pictureworkers.h"
#include <QCache>
#include <QHash>
#include <QImage>
#include <QImageIOHandler>
#include <QRect>
#include <QSize>
#include <QString>

namespace calendra::report {

// Decoded pictures of a run. A picture is decoded with its camera orientation applied and at
// the pixel size its placement needs (never above the file's own size), so a photo that
// appears on several pages at the same size is decoded once. JPEGs are decoded at the largest
// DCT scale that covers the size. Pictures are known by path, file size and modification time,
// so a file changed or removed since is read again (or found missing). Oldest entries go first
// when the decoded pictures exceed the byte budget.
class PictureCache {
  public:
    explicit PictureCache(qint64 maxBytes = qint64(256) * 1024 * 1024);

    // Pixel size of the picture as it shows, orientation applied; invalid when the file
    // cannot be read as a picture.
    QSize orientedSize(const QString& path);

    // The picture scaled to `size` (oriented pixels; the aspect is the caller's choice).
    // A size beyond the picture's own is cut back to it on each axis. Null when unreadable.
    // With stand-ins set, the stand-in's picture when it gives one. `page`: as for standIn().
    QImage picture(const QString& path, QSize size, int page = 0);

    // As picture(), always the decoded pixels (for drawing a part of the picture).
    QImage pixels(const QString& path, QSize size);

    // With stand-ins set: the stand-in for the part of the picture scaled to `size` (as picture()
    // cuts it back) that `part` gives in fractions of the picture's width and height (rounded to
    // whole pixels), to be drawn where that part shows. Null without one: draw pixels(). `page` is
    // the run's page (from 1) whose photo it is, for the stand-ins to tell should the picture fail
    // later; 0 for a picture that is no photo of a page (a theme's sheet picture).
    QImage standIn(const QString& path, QSize size, const QRectF& part = QRectF(0, 0, 1, 1), int page = 0);

    int decodes() const { return decodes_; }

    // Why the last orientedSize(), picture() or pixels() call found nothing (None when it did).
    PictureFault lastFault() const { return lastFault_; }

    // What the file is, for stand-ins.
    struct Source {
        PictureStamp stamp;
        QSize stored;                               // as the file stores the pixels
        QImageIOHandler::Transformations turn = {}; // the camera orientation
        bool jpeg = false;
        bool opaque = false; // by its header, the picture has no transparent pixels
        PictureFault fault = PictureFault::None;
    };
    // A maker of stand-ins: a PDF file draws a marker and puts the picture's own bytes in later.
    // `part` is the part of the picture at `size` that shows (whole pixels); `page` as above. A null
    // image from standIn means: draw the decoded picture.
    class StandIns {
      public:
        virtual ~StandIns() = default;
        virtual QImage standIn(const Source& source, QSize size, QRect part, int page) = 0;
    };
    void setStandIns(StandIns* s) { standIns_ = s; }
    StandIns* standIns() const { return standIns_; }

  private:
    const Source* info(const QString& path);

    QHash<QString, Source> infos_;
    QCache<QString, QImage> images_;
    StandIns* standIns_ = nullptr;
    int decodes_ = 0;
    PictureFault lastFault_ = PictureFault::None;
};

} // namespace calendra::report

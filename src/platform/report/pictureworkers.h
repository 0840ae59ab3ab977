#pragma once
#include "platform/core/picturefile.h"
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageIOHandler>
#include <QRect>
#include <QSize>
#include <QString>
#include <atomic>
#include <future>

namespace calendra::report {

// Which file a picture is read from, as it was when looked at: a changed or replaced file
// (another size or modification time) is another picture.
struct PictureStamp {
    QString path;
    qint64 bytes = -1;
    qint64 modified = 0; // ms since the epoch
    bool operator==(const PictureStamp&) const = default;
};
PictureStamp stampOf(const QString& path); // bytes -1 when no regular file is there

// Opens the file for reading only when it is a regular file, without blocking on a named pipe
// (the type is taken from the opened file, so a file swapped since a check is refused too).
bool openRegular(const QString& path, QFile& file);

// The picture with its camera orientation applied.
QImage oriented(QImage image, QImageIOHandler::Transformations t);

// A picture decoded from its file at `target` pixels as stored (before orientation), then turned
// by `t`. JPEGs go through the scaled JPEG decoder; other formats through readPicture. Only a
// regular file is opened. Null when the file cannot be read (`fault`, when given, says why).
QImage decodePicture(const QString& path, QSize storedTarget, QImageIOHandler::Transformations t,
                     PictureFault* fault = nullptr);

// JPEG bytes for a picture placed in a PDF file.
struct EmbeddedJpeg {
    QByteArray bytes; // empty: the picture could not be made (`fault` says why)
    PictureFault fault = PictureFault::None;
    QSize size;            // its pixel size
    bool original = false; // the file's own bytes, unchanged
    bool decoded = false;  // a decode was needed
};

// The pool of worker threads (one per core) that decode, scale and encode photos ahead of the
// pages that need them, within a memory budget for the pictures being worked on at once. A
// photo asked for again at the same size (in the same or another file of the run) is made once.
class PictureWorkers {
  public:
    static PictureWorkers& instance();

    // The JPEG to embed for the file drawn at `target` oriented pixels, or for the `part` of it
    // (pixels of the picture at `target`) that shows. The file's own bytes when it is a baseline
    // colour JPEG (YCbCr) needing no turn and the whole of it shows at its own size; otherwise the
    // picture (any format the readers take) decoded at the target size, cut to the part and
    // encoded at quality 90, 4:2:0.
    std::shared_future<EmbeddedJpeg> jpegFor(const PictureStamp& stamp, QSize storedSize, QSize target,
                                             QImageIOHandler::Transformations t, QRect part = {});

  private:
    PictureWorkers();
    struct Impl;
    Impl* d;
};

} // namespace calendra::report

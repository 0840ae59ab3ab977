#include "platform/core/picturefile.h"
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace calendra {

namespace {

// Opens `path` for reading only when it is a regular file. The open does not block (a named
// pipe would wait for a writer), and the type is taken from the opened file itself, so a file
// swapped for a pipe between a test and the open is still refused.
PictureFault openRegular(const QString& path, QFile& file) {
    if (path.isEmpty())
        return PictureFault::Missing;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        struct stat st {};
        if (::stat(name.constData(), &st) != 0)
            return PictureFault::Missing;
        return S_ISREG(st.st_mode) ? PictureFault::Damaged : PictureFault::NotAFile;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return PictureFault::NotAFile;
    }
    // Reads of a regular file are not affected by O_NONBLOCK; clear it all the same.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return PictureFault::Damaged;
    }
    return PictureFault::None;
}

PictureFault headerFault(QImageReader& reader) {
    if (!reader.canRead())
        return PictureFault::NotAPicture;
    const QSize s = reader.size();
    if (!s.isValid() || s.isEmpty())
        return PictureFault::Damaged;
    if (s.width() > kMaxPictureSide || s.height() > kMaxPictureSide ||
        qint64(s.width()) * s.height() > kMaxPicturePixels)
        return PictureFault::TooLarge;
    return PictureFault::None;
}

} // namespace

QString pictureFaultText(PictureFault fault) {
    switch (fault) {
    case PictureFault::None:
        return {};
    case PictureFault::Missing:
        return QStringLiteral("missing");
    case PictureFault::NotAFile:
        return QStringLiteral("not a picture file");
    case PictureFault::NotAPicture:
        return QStringLiteral("not a picture");
    case PictureFault::Damaged:
        return QStringLiteral("damaged");
    case PictureFault::TooLarge:
        return QStringLiteral("too large");
    case PictureFault::Truncated:
        return QStringLiteral("data ends early");
    }
    return {};
}

PictureFault pictureFileFault(const QString& path) {
    PictureFault f;
    pictureSize(path, &f);
    return f;
}

QSize pictureSize(const QString& path, PictureFault* fault) {
    PictureFault f = PictureFault::None;
    QSize s;
    QFile file;
    f = openRegular(path, file);
    if (f == PictureFault::None) {
        QImageReader reader(&file);
        f = headerFault(reader);
        if (f == PictureFault::None) {
            s = reader.size();
            if (reader.transformation() & QImageIOHandler::TransformationRotate90)
                s.transpose();
        }
    }
    if (fault)
        *fault = f;
    return s;
}

PictureFault diagnosePicture(const QString& path) {
    PictureFault f = PictureFault::None;
    readPicture(path, {}, &f);
    return f;
}

QImage readPicture(const QString& path, QSize size, PictureFault* fault) {
    PictureFault f = PictureFault::None;
    QImage img;
    QFile file;
    f = openRegular(path, file);
    if (f == PictureFault::None) {
        QImageReader reader(&file);
        f = headerFault(reader);
        if (f == PictureFault::None) {
            reader.setAutoTransform(true);
            // Every picture within the bounds above can be decoded at its full size (4 bytes a pixel).
            reader.setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 1);
            if (size.isValid() && !size.isEmpty()) {
                // The reader scales the pixels as stored, before the orientation turns them.
                QSize target = size;
                if (reader.transformation() & QImageIOHandler::TransformationRotate90)
                    target.transpose();
                reader.setScaledSize(target);
            }
            img = reader.read();
            if (img.isNull())
                f = PictureFault::Damaged;
            else if (size.isValid() && !size.isEmpty() && img.size() != size)
                img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    if (fault)
        *fault = f;
    return img;
}

QRectF coverCrop(const QSizeF& picture, const QSizeF& frame) {
    if (picture.isEmpty() || frame.isEmpty())
        return {};
    const double s = std::max(frame.width() / picture.width(), frame.height() / picture.height());
    const QSizeF part(std::min(picture.width(), frame.width() / s),
                      std::min(picture.height(), frame.height() / s));
    return QRectF(QPointF((picture.width() - part.width()) / 2, (picture.height() - part.height()) / 2),
                  part);
}

} // namespace calendra

#include "platform/report/pictureworkers.h"
#include "platform/report/jpegcodec.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThreadPool>
#include <QTransform>
#include <condition_variable>
#include <fcntl.h>
#include <list>
#include <malloc.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace calendra::report {

PictureStamp stampOf(const QString& path) {
    const QFileInfo fi(path);
    if (!fi.isFile())
        return {path, -1, 0};
    return {path, fi.size(), fi.lastModified().toMSecsSinceEpoch()};
}

QImage oriented(QImage image, QImageIOHandler::Transformations t) {
    if (image.isNull() || t == QImageIOHandler::TransformationNone)
        return image;
    if (t == QImageIOHandler::TransformationRotate270)
        return image.transformed(QTransform().rotate(270));
    image = std::move(image).mirrored(t & QImageIOHandler::TransformationMirror,
                                      t & QImageIOHandler::TransformationFlip);
    if (t & QImageIOHandler::TransformationRotate90)
        image = image.transformed(QTransform().rotate(90));
    return image;
}

bool openRegular(const QString& path, QFile& file) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return true;
}

QImage decodePicture(const QString& path, QSize storedTarget, QImageIOHandler::Transformations t,
                     PictureFault* fault) {
    if (fault)
        *fault = PictureFault::None;
    {
        QFile f;
        if (openRegular(path, f) && jpeg::looksLikeJpeg(f.peek(4))) {
            const QByteArray data = f.readAll();
            if (jpeg::readHeader(data).readable) {
                bool endedEarly = false;
                QImage img = jpeg::decodeScaled(data, storedTarget, &endedEarly);
                if (!img.isNull())
                    return oriented(std::move(img), t);
                if (endedEarly) { // Qt's reader would make up the missing rows without a word
                    if (fault)
                        *fault = PictureFault::Truncated;
                    return {};
                }
            }
        }
    }
    // Other formats, and JPEGs this decoder does not take (CMYK): Qt's readers.
    const bool turned = t & QImageIOHandler::TransformationRotate90;
    return readPicture(path, turned ? storedTarget.transposed() : storedTarget, fault);
}

namespace {

EmbeddedJpeg makeJpeg(const QString& path, QSize storedSize, QSize target, QImageIOHandler::Transformations t,
                      QRect part) {
    EmbeddedJpeg out;
    QFile f;
    if (!openRegular(path, f)) {
        out.fault = PictureFault::Missing;
        return out;
    }
    // The file mapped, not read: the pages come from the page cache, nothing is copied.
    const qint64 length = f.size();
    uchar* mapped = length > 0 ? f.map(0, length) : nullptr;
    const QByteArray data =
        mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(length))
               : f.readAll();
    const jpeg::Header h = jpeg::readHeader(data);
    const QSize storedTarget = (t & QImageIOHandler::TransformationRotate90) ? target.transposed() : target;
    const bool whole = part == QRect(QPoint(0, 0), target);
    // A file cut short is decoded instead, which tells.
    if (h.readable && h.passable && h.size == storedSize && t == QImageIOHandler::TransformationNone &&
        storedTarget == storedSize && whole && jpeg::endsWithEndMarker(data)) {
        out.bytes = QByteArray(data.constData(), data.size()); // a copy of its own: the file is unmapped
        out.size = storedSize;
        out.original = true;
        return out;
    }
    out.decoded = true;
    bool endedEarly = false;
    if (h.readable && t == QImageIOHandler::TransformationNone) { // straight from rows to rows
        out.bytes = jpeg::transcodeScaled(data, target, 90, part, &endedEarly);
        if (!out.bytes.isEmpty()) {
            out.size = part.size();
            return out;
        }
    }
    QImage img;
    if (h.readable && !endedEarly)
        img = jpeg::decodeScaled(data, storedTarget, &endedEarly);
    if (endedEarly) { // left out, and said so: never the grey rows libjpeg makes up for it
        out.fault = PictureFault::Truncated;
        return out;
    }
    PictureFault fault = PictureFault::None;
    img = img.isNull() ? decodePicture(path, storedTarget, t, &fault) : oriented(std::move(img), t);
    if (img.isNull()) {
        out.fault = fault == PictureFault::None ? PictureFault::Damaged : fault;
        return out;
    }
    if (img.size() != target)
        img = img.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!whole)
        img = img.copy(part);
    out.bytes = jpeg::encode(img, 90);
    out.size = img.size();
    return out;
}

// Pictures being worked on may hold this many megabytes at once.
constexpr int kBudgetMb = 384;
// Finished JPEGs kept for a later file of the run, at most this many bytes.
constexpr qint64 kKeptBytes = qint64(96) * 1024 * 1024;

} // namespace

struct PictureWorkers::Impl {
    QThreadPool pool;
    std::mutex lock;
    std::condition_variable freed;
    int freeMb = kBudgetMb;
    struct Entry {
        QString key;
        std::shared_future<EmbeddedJpeg> result;
    };
    std::list<Entry> entries; // most recent first

    void acquire(int mb) {
        std::unique_lock g(lock);
        freed.wait(g, [&] { return freeMb >= mb; });
        freeMb -= mb;
    }
    void release(int mb) {
        {
            std::lock_guard g(lock);
            freeMb += mb;
        }
        freed.notify_all();
    }
    // Drops the oldest finished results beyond the kept bytes (lock held).
    void trim() {
        qint64 kept = 0;
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                ++it;
                continue;
            }
            kept += it->result.get().bytes.size();
            it = kept > kKeptBytes ? entries.erase(it) : std::next(it);
        }
    }
};

PictureWorkers& PictureWorkers::instance() {
    static PictureWorkers w;
    return w;
}

PictureWorkers::PictureWorkers() : d(new Impl) {
    d->pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    // Large buffers go back to the system when freed: otherwise each worker thread's heap keeps
    // the largest picture it has worked on, and the budget below would not bound the memory.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
    d->pool.setExpiryTimeout(5000);
}

std::shared_future<EmbeddedJpeg> PictureWorkers::jpegFor(const PictureStamp& stamp, QSize storedSize,
                                                         QSize target, QImageIOHandler::Transformations t,
                                                         QRect part) {
    part = part.isValid() ? part.intersected(QRect(QPoint(0, 0), target)) : QRect(QPoint(0, 0), target);
    const QString key = QStringLiteral("%1|%2|%3|%4x%5|%6|%7,%8,%9x%10")
                            .arg(stamp.path)
                            .arg(stamp.bytes)
                            .arg(stamp.modified)
                            .arg(target.width())
                            .arg(target.height())
                            .arg(int(t))
                            .arg(part.x())
                            .arg(part.y())
                            .arg(part.width())
                            .arg(part.height());
    std::lock_guard g(d->lock);
    for (auto it = d->entries.begin(); it != d->entries.end(); ++it) {
        if (it->key == key) {
            d->entries.splice(d->entries.begin(), d->entries, it);
            return it->result;
        }
    }
    auto promise = std::make_shared<std::promise<EmbeddedJpeg>>();
    std::shared_future<EmbeddedJpeg> result = promise->get_future().share();
    d->entries.push_front({key, result});
    d->trim();
    // The file's bytes and the output. A picture to turn is held whole, twice, and its part, and
    // the encoder holds its coefficients (its Huffman tables are fitted to the whole picture).
    const qint64 px = qint64(part.width()) * part.height();
    const qint64 whole = qint64(target.width()) * target.height();
    const qint64 need =
        px / 4 + stamp.bytes + (t == QImageIOHandler::TransformationNone ? 0 : whole * 8 + px * 7);
    const int mb = int(std::min<qint64>(kBudgetMb, need / 1048576 + 2));
    Impl* impl = d;
    const QString path = stamp.path;
    d->pool.start([impl, promise, path, storedSize, target, t, part, mb] {
        impl->acquire(mb);
        EmbeddedJpeg out;
        try {
            out = makeJpeg(path, storedSize, target, t, part);
        } catch (...) { // out of memory: the picture is left out
        }
        impl->release(mb);
        promise->set_value(std::move(out));
    });
    return result;
}

} // namespace calendra::report

#include "designer/photoslot.h"
#include "designer/clipboardformats.h"
#include "platform/core/paths.h"
#include "platform/core/picturefile.h"
#include "platform/report/jpegcodec.h"
#include "platform/report/pictureworkers.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include <QCache>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QMimeData>
#include <QMouseEvent>
#include <QMutex>
#include <QPainter>
#include <QSaveFile>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <future>
#include <memory>

namespace calendra::designer {

namespace {

// The screen-size pictures of every slot by file, stamp and size, and the decodes ahead on
// their way (worker threads), which a slot about to decode the same picture waits for.
// One file decoded once for the slot sizes asked of it, by whichever thread claims it first: a
// worker, or a slot that needs it before any worker took it up (it does not wait in the queue).
struct Decode {
    QString path;
    QVector<QPair<QString, QSize>> sizes; // cache key, size
    std::vector<std::promise<QImage>> promises;
    std::atomic<bool> started{false};

    bool claim() { return !started.exchange(true); }
    void run();
};

struct Coming {
    std::shared_future<QImage> image;
    std::shared_ptr<Decode> decode;
};

struct Pictures {
    QMutex mutex;
    QCache<QString, QImage> cache{64 * 1024 * 1024}; // cost in bytes
    QHash<QString, Coming> coming;
    QThreadPool pool;
    QThreadPool writes; // previews to disk, never dropped with the decodes not begun

    // A thread for every core: a page's nine photos decode side by side, each taking as long as
    // one decode alone while there are cores for them (the GUI thread takes up one not begun).
    Pictures() {
        pool.setMaxThreadCount(qBound(1, QThread::idealThreadCount(), 16));
        writes.setMaxThreadCount(2);
    }

    void insert(const QString& key, const QImage& img) {
        cache.insert(key, new QImage(img), int(qMax<qsizetype>(1, img.sizeInBytes())));
    }
};

Pictures& pictures() {
    static Pictures p;
    return p;
}

QString keyOf(const QString& path, qint64 stamp, const QSize& size) {
    return QStringLiteral("%1|%2|%3x%4").arg(path).arg(stamp).arg(size.width()).arg(size.height());
}

// The previews kept on disk between runs: the reduced decode of a photo (before any slot's fit),
// one JPEG file per photo as it is now and reduction, named by hashes of the photo's path and of
// its size, modification time and the reduced size, so a changed file is never shown from an old
// preview. Kept only under an installation root that exists.
QString previewDir() {
    return QDir(Paths::root()).filePath(QStringLiteral("cache/previews"));
}

QString hashOf(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(20));
}

QString previewFile(const QString& path, const report::PictureStamp& st, QSize box) {
    return QDir(previewDir())
        .filePath(QStringLiteral("%1-%2-%3x%4.jpg")
                      .arg(hashOf(QFileInfo(path).absoluteFilePath()),
                           hashOf(QStringLiteral("%1|%2").arg(st.bytes).arg(st.modified)))
                      .arg(box.width())
                      .arg(box.height()));
}

// The preview kept for a box, whole: a picture that covers the box.
QImage readPreview(const QString& file, QSize box) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    const report::jpeg::Header h = report::jpeg::readHeader(bytes);
    if (!h.readable || h.size.width() < box.width() || h.size.height() < box.height())
        return {};
    return report::jpeg::decodeScaled(bytes, h.size);
}

// Writes the preview (whole or not at all) and removes the previews of older versions of the
// same photo. Runs on a worker thread, after the slots that wait for the picture have it.
void keepPreview(const QString& file, const QImage& img) {
    if (!QFileInfo(Paths::root()).isDir() || !QDir().mkpath(previewDir()))
        return;
    const QByteArray bytes = report::jpeg::encode(img, 90);
    QSaveFile out(file);
    if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() ||
        !out.commit())
        return;
    const QString name = QFileInfo(file).fileName();
    const QString photo = name.section(QLatin1Char('-'), 0, 0) + QLatin1Char('-');
    const QString version = name.section(QLatin1Char('-'), 0, 1) + QLatin1Char('-');
    const QDir dir(previewDir());
    for (const QString& old : dir.entryList({photo + QStringLiteral("*.jpg")}, QDir::Files))
        if (!old.startsWith(version))
            QFile::remove(dir.filePath(old));
}

// One decode of `path` that covers `largest` on both axes: at the smallest reduction of 1/8, 1/4
// or 1/2 the JPEG decoder does while reading (never an odd scale, which would read slower than a
// whole decode) that is still at least that size, else whole; then scaled to cover `largest`
// when that is well under what was decoded, so the preview kept is the box's own size; camera
// orientation applied. From the preview on disk when one is kept for the file as it is; `keep`
// names the preview file to write when this one was decoded from the photo. Null when the fast
// path cannot read the file (the caller then decodes through readPicture, which says why).
QImage decodeCovering(const QString& path, const QSize& largest, QString* keep) {
    // The preview is named by the box, so it is found before the photo is opened: a later
    // process reads neither the photo nor its header (whose reader takes a while to load).
    const report::PictureStamp stamp = report::stampOf(path);
    const QString preview = stamp.bytes < 0 ? QString() : previewFile(path, stamp, largest);
    if (QImage kept = preview.isEmpty() ? QImage() : readPreview(preview, largest); !kept.isNull())
        return kept;
    QFile f;
    if (!report::openRegular(path, f))
        return {};
    QImageReader reader(&f);
    if (!reader.canRead())
        return {};
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty() || stored.width() > kMaxPictureSide ||
        stored.height() > kMaxPictureSide || qint64(stored.width()) * stored.height() > kMaxPicturePixels)
        return {};
    const QImageIOHandler::Transformations t = reader.transformation();
    const bool turned = t & QImageIOHandler::TransformationRotate90;
    const bool jpeg = reader.format() == "jpeg";
    const QSize full = turned ? stored.transposed() : stored;
    QSize reduced = full;
    for (int d : {8, 4, 2}) {
        const QSize r(full.width() / d, full.height() / d);
        if (r.width() >= largest.width() && r.height() >= largest.height() && !r.isEmpty()) {
            reduced = r;
            break;
        }
    }
    const QSize cover = full.scaled(largest, Qt::KeepAspectRatioByExpanding);
    const bool scales = !cover.isEmpty() && cover.width() * 4 <= reduced.width() * 3;
    const QSize result = scales ? cover : reduced;
    QImage img;
    if (jpeg) {
        // Straight through libjpeg at the DCT scale: the file mapped, not copied.
        const qint64 length = f.size();
        uchar* mapped = length > 0 ? f.map(0, length) : nullptr;
        const QByteArray data =
            mapped ? QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), qsizetype(length))
                   : (f.seek(0), f.readAll());
        if (report::jpeg::readHeader(data).readable)
            img = report::oriented(report::jpeg::decodeScaled(data, turned ? reduced.transposed() : reduced),
                                   t);
    }
    if (img.isNull())
        img = readPicture(path, reduced);
    if (scales && !img.isNull() && img.size() != result)
        img = img.scaled(result, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Kept when it saves a decode of the whole photo, and as JPEG only when nothing shows through.
    if (!img.isNull() && keep && !preview.isEmpty() && result != full && !img.hasAlphaChannel())
        *keep = preview;
    return img;
}

// What the cache keeps for a box of `size`: the picture scaled to cover it, its aspect kept, so
// that a slot can show the part the printed page shows and a border picture can be stretched.
QImage coverPicture(const QImage& base, const QSize& size) {
    if (base.isNull() || size.isEmpty())
        return base;
    const QSize cover = base.size().scaled(size, Qt::KeepAspectRatioByExpanding);
    return cover == base.size() ? base : base.scaled(cover, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The picture decoded to cover `size`, its aspect kept; null (and `fault` says why) when it
// cannot be read.
QImage decodeCover(const QString& path, const QSize& size, PictureFault* fault) {
    const QSize full = pictureSize(path, fault);
    if (!full.isValid() || full.isEmpty())
        return {};
    return readPicture(path, full.scaled(size, Qt::KeepAspectRatioByExpanding), fault);
}

void Decode::run() {
    QSize largest;
    for (const auto& s : sizes)
        largest = largest.expandedTo(s.second);
    QString keep;
    const QImage base = decodeCovering(path, largest, &keep);
    Pictures& pics = pictures();
    for (int i = 0; i < sizes.size(); ++i) {
        const QSize size = sizes[i].second;
        QImage img;
        if (!base.isNull())
            img = coverPicture(base, size);
        {
            QMutexLocker lock(&pics.mutex);
            if (!img.isNull())
                pics.insert(sizes[i].first, img);
            pics.coming.remove(sizes[i].first);
        }
        promises[i].set_value(img);
    }
    if (!keep.isEmpty())
        pics.writes.start([keep, base] { keepPreview(keep, base); });
}

// The file's modification time and size: a picture replaced or changed under the same name
// is decoded again. 0 when there is no file.
qint64 stampOf(const QString& path) {
    const QFileInfo fi(path);
    return fi.exists() ? fi.lastModified().toMSecsSinceEpoch() ^ (fi.size() << 20) : 0;
}

// The picture of `key` from the cache, else from its decode on the way (run here when no
// worker took it up yet); null when neither has it.
QImage takeCached(const QString& key) {
    Pictures& pics = pictures();
    Coming coming;
    {
        QMutexLocker lock(&pics.mutex);
        if (QImage* hit = pics.cache.object(key))
            return *hit;
        coming = pics.coming.value(key);
    }
    if (!coming.decode)
        return {};
    if (coming.decode->claim())
        coming.decode->run(); // still queued: decoded here rather than waited for
    try {
        return coming.image.get();
    } catch (const std::future_error&) {
        return {}; // dropped before it ran
    }
}

} // namespace

QImage slotView(const QImage& decoded, const QSize& slot) {
    if (decoded.isNull() || slot.isEmpty())
        return {};
    const QRect part = coverCrop(decoded.size(), slot).toRect().intersected(decoded.rect());
    const QImage shown = part == decoded.rect() ? decoded : decoded.copy(part);
    return shown.size() == slot ? shown : shown.scaled(slot, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage decodeScaled(const QString& path, const QSize& size) {
    if (path.trimmed().isEmpty() || size.isEmpty())
        return {};
    return readPicture(path, size);
}

PhotoSlot::PhotoSlot(PhotoSlotOwner& owner, int page, int number, const Options& options, QWidget* parent)
    : QWidget(parent), owner_(owner), page_(page), number_(number), options_(options) {
    setObjectName(QStringLiteral("Image%1").arg(number));
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    if (options_.hidden)
        setVisible(false);
}

void PhotoSlot::setPicture(const QString& path) {
    path_ = path;
    image_ = QImage();
    decodedOnce_ = false;
    fault_ = PictureFault::None;
    update();
}

QImage PhotoSlot::decoded() {
    const QString p = path_.trimmed();
    // A file that changed or went away since it was decoded is looked at again.
    const qint64 stamp = p.isEmpty() ? 0 : stampOf(p);
    if (!decodedOnce_ || stamp != stamp_) {
        decodedOnce_ = true;
        stamp_ = stamp;
        image_ = QImage();
        fault_ = PictureFault::None;
        if (!p.isEmpty()) {
            Pictures& pics = pictures();
            const QString key = keyOf(p, stamp, size());
            QImage cover = takeCached(key);
            // Decoded here when no decode ahead made it, the same way (kept in the cache).
            if (cover.isNull() && !size().isEmpty()) {
                // (A decode ahead that failed is tried once more here, then read to say why.)
                Decode here;
                here.path = p;
                here.sizes = {{key, size()}};
                here.promises.emplace_back();
                here.run();
                cover = here.promises.front().get_future().get();
            }
            // A picture that cannot be decoded: read as every picture check reads, to say why.
            if (cover.isNull() && !size().isEmpty()) {
                cover = decodeCover(p, size(), &fault_);
                if (!cover.isNull()) {
                    QMutexLocker lock(&pics.mutex);
                    pics.insert(key, cover);
                }
            }
            image_ = slotView(cover, size());
        }
    }
    return image_;
}

void PhotoSlot::clearCache() {
    Pictures& pics = pictures();
    QMutexLocker lock(&pics.mutex);
    pics.cache.clear();
}

void PhotoSlot::decodeAhead(const QVector<SlotPicture>& wanted, bool urgent) {
    Pictures& pics = pictures();
    // Per file: one decode for the sizes not cached nor on their way.
    QHash<QString, std::shared_ptr<Decode>> decodes;
    QVector<std::shared_ptr<Decode>> order;
    QSet<Decode*> bumped;
    {
        QHash<QString, qint64> stamps;
        QMutexLocker lock(&pics.mutex);
        for (const SlotPicture& w : wanted) {
            const QString path = w.path.trimmed();
            if (path.isEmpty() || w.size.isEmpty())
                continue;
            auto st = stamps.find(path);
            if (st == stamps.end())
                st = stamps.insert(path, stampOf(path));
            if (*st == 0)
                continue; // no file: the slot says so when it paints
            const QString key = keyOf(path, *st, w.size);
            if (pics.cache.contains(key))
                continue;
            if (auto c = pics.coming.constFind(key); c != pics.coming.constEnd()) {
                // On its way but perhaps still behind other pages' decodes: queued once more
                // ahead of them (whichever run claims it first decodes it).
                if (urgent && !c->decode->started && !bumped.contains(c->decode.get())) {
                    bumped.insert(c->decode.get());
                    order.append(c->decode);
                }
                continue;
            }
            std::shared_ptr<Decode>& d = decodes[path];
            if (!d) {
                d = std::make_shared<Decode>();
                d->path = path;
                order.append(d);
            }
            d->sizes.append({key, w.size});
            d->promises.emplace_back();
            pics.coming.insert(key, {d->promises.back().get_future().share(), d});
        }
    }
    for (const std::shared_ptr<Decode>& d : order)
        pics.pool.start(
            [d] {
                if (d->claim())
                    d->run();
            },
            urgent ? 1 : 0);
}

QImage PhotoSlot::picture(const QString& path, const QSize& size) {
    const QString p = path.trimmed();
    if (p.isEmpty() || size.isEmpty())
        return {};
    const qint64 stamp = stampOf(p);
    const QString key = keyOf(p, stamp, size);
    QImage img = stamp ? takeCached(key) : QImage();
    if (img.isNull()) {
        img = decodeCover(p, size, nullptr);
        if (!img.isNull() && stamp) {
            Pictures& pics = pictures();
            QMutexLocker lock(&pics.mutex);
            pics.insert(key, img);
        }
    }
    // A border picture is stretched over its box.
    return img.isNull() || img.size() == size
               ? img
               : img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString PhotoSlot::previewFolder() {
    return previewDir();
}

void PhotoSlot::waitForPreviews() {
    pictures().writes.waitForDone();
}

void PhotoSlot::dropDecodesAhead() {
    Pictures& pics = pictures();
    pics.pool.clear();
    pics.pool.waitForDone();
    QMutexLocker lock(&pics.mutex);
    pics.coming.clear();
}

void PhotoSlot::choose() {
    const QString path = ui::prompter().picture(this, QStringLiteral("Picture"), options_.filter, QString());
    // A chosen path sorts after a blank; a cancelled picker's empty answer does not.
    if (!(path > QStringLiteral(" ")) && !options_.cancelClears)
        return;
    owner_.setPhotoPath(page_, number_, path);
    setPicture(owner_.photoPath(page_, number_));
    if (options_.typeCheck)
        owner_.pictureTypeCheck(picturePath());
}

bool PhotoSlot::acceptsDrag(const QMimeData* data) const {
    return offersListedFormat(owner_.slotFormats(), data);
}

bool PhotoSlot::takeDrop(const QMimeData* data) {
    const QString file = firstDroppedFile(data);
    if (file.isEmpty())
        return false;
    setPicture(file);
    owner_.setPhotoPath(page_, number_, file);
    return true;
}

void PhotoSlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QImage img = decoded();
    if (!img.isNull()) {
        p.drawImage(rect(), img);
    } else {
        p.fillRect(rect(), QColor(245, 245, 245));
        p.setPen(QColor(170, 170, 170));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        if (hasPicture()) {
            p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                       fault_ == PictureFault::Missing ? tr("Picture file missing")
                                                       : tr("Picture not readable"));
        }
    }
}

void PhotoSlot::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        ui::runGuarded([this] { choose(); }); // writes the page's photo property
}

void PhotoSlot::mouseDoubleClickEvent(QMouseEvent* e) {
    if (options_.suppressDoubleClick) {
        e->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(e);
}

void PhotoSlot::dragEnterEvent(QDragEnterEvent* e) {
    if (!acceptsDrag(e->mimeData()))
        return;
    // Copy and link only: a drop never takes the file away from where it lies.
    if (e->possibleActions() & Qt::CopyAction)
        e->setDropAction(Qt::CopyAction);
    else if (e->possibleActions() & Qt::LinkAction)
        e->setDropAction(Qt::LinkAction);
    else
        return;
    e->accept();
}

void PhotoSlot::dragMoveEvent(QDragMoveEvent* e) {
    QWidget::dragMoveEvent(e);
}

void PhotoSlot::dragLeaveEvent(QDragLeaveEvent* e) {
    QWidget::dragLeaveEvent(e);
}

void PhotoSlot::dropEvent(QDropEvent* e) {
    bool taken = false;
    ui::runGuarded([&] { taken = takeDrop(e->mimeData()); });
    if (taken) {
        if (e->dropAction() == Qt::MoveAction)
            e->setDropAction(Qt::CopyAction);
        e->accept();
    }
}

} // namespace calendra::designer

#include "designer/photoslot.h"
#include "designer/clipboardformats.h"
#include "platform/core/picturefile.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include <QCache>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QHash>
#include <QMimeData>
#include <QMouseEvent>
#include <QMutex>
#include <QPainter>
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

    Pictures() { pool.setMaxThreadCount(qBound(1, QThread::idealThreadCount() - 1, 4)); }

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

// One decode of `path` that covers `largest`: at the smallest reduction of 1/8, 1/4 or 1/2
// the decoder does while reading (never an odd scale, which would read slower than a whole
// decode) that is still at least that size; else whole.
QImage decodeCovering(const QString& path, const QSize& largest) {
    const QSize full = pictureSize(path);
    if (!full.isValid())
        return {};
    for (int d : {8, 4, 2}) {
        const QSize reduced(full.width() / d, full.height() / d);
        if (reduced.width() >= largest.width() && reduced.height() >= largest.height())
            return readPicture(path, reduced);
    }
    return readPicture(path, full);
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
    const QImage base = decodeCovering(path, largest);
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
            // Decoded here when no decode ahead made it (or it failed: this one says why).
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

void PhotoSlot::decodeAhead(const QVector<SlotPicture>& wanted) {
    Pictures& pics = pictures();
    // Per file: one decode for the sizes not cached nor on their way.
    QHash<QString, std::shared_ptr<Decode>> decodes;
    QVector<std::shared_ptr<Decode>> order;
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
            if (pics.cache.contains(key) || pics.coming.contains(key))
                continue;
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
        pics.pool.start([d] {
            if (d->claim())
                d->run();
        });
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

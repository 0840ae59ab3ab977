#include "designer/photoslot.h"
#include "designer/clipboardformats.h"
#include "platform/core/picturefile.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include <QCache>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace calendra::designer {

namespace {

QCache<QString, QImage>& cache() {
    static QCache<QString, QImage> c(64 * 1024 * 1024); // cost in bytes
    return c;
}

// The file's modification time and size: a picture replaced or changed under the same name
// is decoded again. 0 when there is no file.
qint64 stampOf(const QString& path) {
    const QFileInfo fi(path);
    return fi.exists() ? fi.lastModified().toMSecsSinceEpoch() ^ (fi.size() << 20) : 0;
}

} // namespace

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
            const QString key = QStringLiteral("%1|%2|%3x%4").arg(p).arg(stamp).arg(width()).arg(height());
            if (QImage* hit = cache().object(key)) {
                image_ = *hit;
            } else if (!size().isEmpty()) {
                image_ = readPicture(p, size(), &fault_);
                if (!image_.isNull())
                    cache().insert(key, new QImage(image_), int(qMax<qsizetype>(1, image_.sizeInBytes())));
            }
        }
    }
    return image_;
}

void PhotoSlot::clearCache() {
    cache().clear();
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

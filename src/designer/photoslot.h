#pragma once
#include "platform/core/picturefile.h"
#include <QImage>
#include <QString>
#include <QWidget>

class QMimeData;

namespace calendra {
class PropertyBag;
}

namespace calendra::designer {

// What a photo slot needs of its designer: the photo property of (page, photo number), the
// drop-format table and the picture-type warning.
class PhotoSlotOwner {
  public:
    virtual ~PhotoSlotOwner() = default;
    virtual QString photoPath(int page, int number) const = 0;
    virtual void setPhotoPath(int page, int number, const QString& path) = 0;
    virtual const PropertyBag& slotFormats() const = 0; // holds the ClipboardFormats array
    virtual void pictureTypeCheck(const QString& path) = 0;
    // The photo of (page, number) as the page's row holds it since the last save.
    virtual QString savedPhotoPath(int page, int number) const { return photoPath(page, number); }
};

// A picture as a slot shows it: its file and the slot's size.
struct SlotPicture {
    QString path;
    QSize size;
};

// The picture box that stands for photo N of a page: a click chooses a picture file, a drop
// from the desktop takes the first dropped file; either writes the page's photo property and
// shows the part of the picture that the printed page shows (slotView). The picture is decoded at
// screen size, lazily when the slot is first painted, with the camera orientation applied; the
// reduced decode it is made from is kept on disk under the installation root for the next run
// (previewFolder()).
class PhotoSlot : public QWidget {
    Q_OBJECT
  public:
    struct Options {
        QString filter = QStringLiteral("Pictures (*.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP)");
        bool typeCheck = false;           // a click that takes a file runs the type warning
        bool suppressDoubleClick = false; // swallow the toolkit's double-click processing
        bool hidden = false;              // never shown: no click, no drop
        bool cancelClears = false;        // a cancelled picker empties the photo
    };

    PhotoSlot(PhotoSlotOwner& owner, int page, int number, const Options& options, QWidget* parent = nullptr);

    int page() const { return page_; }
    int number() const { return number_; }
    const Options& options() const { return options_; }

    // The picture shown: a path (blank or empty shows none). No file test.
    void setPicture(const QString& path);
    QString picturePath() const { return path_; }
    bool hasPicture() const { return !path_.trimmed().isEmpty(); }
    QImage decoded(); // the picture as shown, at the slot's size (decodes on first use and when
                      // the file changed); null when unreadable
    PictureFault fault() const { return fault_; } // why decoded() found no picture

    // The user actions, callable by tests: a click (picture picker) and a drop.
    void choose();
    bool acceptsDrag(const QMimeData* data) const;
    bool takeDrop(const QMimeData* data);

    // Decoded-picture cache shared by every slot (screen-size images by path and size).
    static void clearCache();
    // Decodes the pictures into the cache on worker threads, each file once for all its sizes;
    // a slot that paints one of them before it is ready waits for it instead of decoding it
    // again. Pictures already cached or on their way are skipped; `urgent` ones (a page coming
    // on show) go ahead of those queued before, their decodes on the way included.
    static void decodeAhead(const QVector<SlotPicture>& pictures, bool urgent = false);
    // Forgets the decodes not yet started (a closed designer no longer needs them).
    static void dropDecodesAhead();
    // A screen-size picture of another box (a theme's border picture) through the same cache:
    // taken from it or from a decode ahead on its way, else decodeScaled() here and kept.
    static QImage picture(const QString& path, const QSize& size);
    // Where the previews kept between runs lie: cache/previews under the installation root.
    static QString previewFolder();
    // Waits until the previews on their way to disk are written.
    static void waitForPreviews();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

  private:
    PhotoSlotOwner& owner_;
    int page_;
    int number_;
    Options options_;
    QString path_;
    QImage image_;
    bool decodedOnce_ = false;
    qint64 stamp_ = 0;
    PictureFault fault_ = PictureFault::None;
};

// What a slot of size `slot` draws of its decoded picture (any size, its aspect kept): the
// part that the printed page shows, the picture scaled to cover the slot and centred, the rest
// cut off (coverCrop), at the slot's size. Null for a null picture or an empty slot.
QImage slotView(const QImage& decoded, const QSize& slot);

// Decodes `path` scaled to `size` (width and height independently), orientation applied;
// never a full-size decode. Null image when the file cannot be read.
QImage decodeScaled(const QString& path, const QSize& size);

} // namespace calendra::designer

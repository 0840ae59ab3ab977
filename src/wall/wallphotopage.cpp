/*
 * Lays out one photo page of the wall designer, the cover or a month, wholly in the constructor:
 * the sheet areas, the header with theme and caption, and a stack holding one widget of photo
 * slots per layout. Controls that take part in theming are gathered in theme_, and the slots in
 * slots_. Creation order matters, because a later sibling is drawn over an earlier one. slot()
 * later finds a slot by its object name inside its layout widget.
 */
#include "wall/wallphotopage.h"
#include "platform/ui/basecontrols.h"
#include "wall/wallpictures.h"
#include <QLabel>
#include <QPixmap>

namespace calendra::wall {

using designer::PhotoSlot;
using designer::ShapeBox;

namespace {
// The areas start at x 14 and are 606 wide, so 634 leaves 14 pixels on both sides.
constexpr int kPageW = 634;
const QRect kUpper(14, 104, 606, 300);  // the photo page with its border
// Centred in kUpper, with 26 pixels left and right and 22 above and below.
const QRect kPhotos(40, 126, 554, 256); // the layout frame
const QRect kLower(14, 412, 606, 150);  // the dates page below (months)
} // namespace

WallPhotoPage::WallPhotoPage(const WallPageConfig& config, designer::PhotoSlotOwner& owner, QWidget* parent)
    : QWidget(parent), config_(config) {
    const bool cover = isCover();
    // The cover has no dates page, so border2 and picture2 are set for months only.
    if (!cover) {
        theme_.border2 = new ShapeBox(QStringLiteral("Shape23"), this);
        theme_.border2->setGeometry(kLower);
    }
    theme_.border = new ShapeBox(QStringLiteral("Shape15"), this);
    theme_.border->setGeometry(kUpper);
    theme_.picture = new QLabel(this);
    theme_.picture->setObjectName(QStringLiteral("Image2"));
    // Stretches the picture to the whole area, whatever its proportions.
    theme_.picture->setScaledContents(true);
    theme_.picture->setGeometry(kUpper);
    if (!cover) {
        theme_.picture2 = new QLabel(this);
        theme_.picture2->setObjectName(QStringLiteral("Image3"));
        theme_.picture2->setScaledContents(true);
        theme_.picture2->setGeometry(kLower);
    }
    auto* panel = new ShapeBox(QStringLiteral("Shape4"), this, 10);
    panel->setGeometry(14, 38, 606, 62);
    panel->setFillColor(QColor(236, 236, 240));
    auto* panel2 = new ShapeBox(QStringLiteral("Shape24"), this, 10);
    panel2->setFillColor(QColor(250, 250, 250));
    // On the cover the panel starts at x 280, clear of the button that ends at 264. On a month it
    // lies behind the "Dates page" label, which has the same rectangle.
    panel2->setGeometry(cover ? QRect(280, 418, 330, 40) : QRect(40, 440, 554, 110));

    // Binder rings along the top edge (their own size, not stretched).
    const QPixmap binder(
        wallPixmap(cover ? QStringLiteral("bindercover.gif") : QStringLiteral("bindersingle.gif")));
    int ring = 0;
    // The names skip Image2 and Image3, which the theme pictures use. Position therefore comes
    // from ring, not n: Image4 is the second ring, at x 44, and the last of the 23 starts at 590.
    for (int n : {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}) {
        auto* img = new QLabel(this);
        img->setObjectName(QStringLiteral("Image%1").arg(n));
        img->setPixmap(binder);
        img->setGeometry(18 + ring * 26, 4, 22, 30);
        ++ring;
    }

    theme_.title = new QLabel(config_.designTitle, this);
    theme_.title->setObjectName(QStringLiteral("Label3"));
    QFont tf = theme_.title->font();
    tf.setPointSize(15);
    tf.setBold(true);
    theme_.title->setFont(tf);
    theme_.title->setGeometry(24, 42, 300, 26);
    theme_.setsTitleFont = !cover;

    auto* l1 = new QLabel(QStringLiteral("Theme:"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    l1->setGeometry(330, 46, 48, 20);
    theme_.themeBox = new ui::stext(this);
    theme_.themeBox->setObjectName(QStringLiteral("Text2"));
    theme_.themeBox->setGeometry(380, 44, 170, 24);
    theme_.edit = new QPushButton(QStringLiteral("Edit"), this);
    theme_.edit->setObjectName(QStringLiteral("Command6"));
    theme_.edit->setGeometry(556, 43, 56, 26);
    auto* l4 = new QLabel(QStringLiteral("Caption:"), this);
    l4->setObjectName(QStringLiteral("Label4"));
    l4->setGeometry(24, 74, 56, 20);
    theme_.captionBox = new ui::stext(this);
    theme_.captionBox->setObjectName(QStringLiteral("Text1"));
    theme_.captionBox->setMaxLength(120);
    theme_.captionBox->setGeometry(82, 72, 530, 24);

    theme_.photoBorder = new ShapeBox(QStringLiteral("Shape16"), this);
    // Six pixels larger on each side than the frame, which is created later and covers its middle,
    // so just a rim shows.
    theme_.photoBorder->setGeometry(kPhotos.adjusted(-6, -6, 6, 6));

    frame_ = new QStackedWidget(this);
    frame_->setObjectName(QStringLiteral("Pageframe1"));
    frame_->setGeometry(kPhotos);
    const auto& layouts = cover ? coverLayouts() : monthLayouts();
    for (const LayoutPage& lp : layouts) {
        // Needs no parent here, as addWidget below makes the stack its owner.
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("Page%1").arg(lp.number));
        for (int i = 0; i < lp.places.size(); ++i) {
            const int n = i + 1;
            PhotoSlot::Options o;
            // Just slot 1 of layout page 1 can have the type check, and the double-click setting
            // applies to that slot alone.
            o.typeCheck = lp.number == 1 && n == 1;
            o.suppressDoubleClick = o.typeCheck && config_.suppressDoubleClick;
            // A hidden slot is still created, so the numbers after it do not shift.
            o.hidden = lp.hidden.contains(n);
            auto* s = new PhotoSlot(owner, config_.page, n, o, w);
            const QRectF& f = lp.places[i];
            // Places are fractions of the frame: a width of 0.5 gives 277 pixels of 554. Each
            // value is rounded by itself, so with thirds the second slot runs from 185 to 370
            // while the third starts at 369.
            s->setGeometry(QRect(qRound(f.x() * kPhotos.width()), qRound(f.y() * kPhotos.height()),
                                 qRound(f.width() * kPhotos.width()), qRound(f.height() * kPhotos.height())));
            slots_.append(s);
        }
        if (lp.places.isEmpty()) {
            auto* only = new QLabel(QStringLiteral("Title Caption Only (No Pictures)"), w);
            only->setObjectName(QStringLiteral("Label1"));
            only->setAlignment(Qt::AlignCenter);
            only->setGeometry(0, 0, kPhotos.width(), kPhotos.height());
        }
        // Stack indexes start at 0 and follow the order of the layout list.
        frame_->addWidget(w);
    }

    if (cover) {
        useCover_ = new ui::scommand(QStringLiteral("Use cover theme for all months"), this);
        useCover_->setObjectName(QStringLiteral("Scommand2"));
        useCover_->setGeometry(24, 422, 240, 30);
    } else {
        auto* hint = new QLabel(QStringLiteral("Dates page"), this);
        hint->setObjectName(QStringLiteral("Label5"));
        hint->setAlignment(Qt::AlignCenter);
        hint->setGeometry(40, 440, 554, 110);
    }
    setFixedWidth(kPageW);
}

designer::PhotoSlot* WallPhotoPage::slot(int layoutPage, int number) const {
    QWidget* w = layout(layoutPage);
    // The search stays among direct children of the layout widget, since the same Image names
    // recur in other layouts and on the rings. The result is null when the layout or the number is
    // not found.
    return w ? w->findChild<PhotoSlot*>(QStringLiteral("Image%1").arg(number), Qt::FindDirectChildrenOnly)
             : nullptr;
}

} // namespace calendra::wall

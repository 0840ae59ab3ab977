#include "designer/photopage.h"
#include "platform/ui/basecontrols.h"
#include <QLabel>

namespace calendra::designer {

PhotoPage::PhotoPage(const PageConfig& config, PhotoSlotOwner& owner, QWidget* parent)
    : QWidget(parent), config_(config), owner_(owner) {
    const PageLook& look = config_.look;
    if (!look.lower.isEmpty()) {
        theme_.border2 = new ShapeBox(QStringLiteral("Shape23"), this);
        theme_.border2->setGeometry(look.lower);
    }
    if (!look.border.isEmpty()) {
        theme_.border = new ShapeBox(QStringLiteral("Shape15"), this);
        theme_.border->setGeometry(look.border);
        theme_.picture = new QLabel(this);
        theme_.picture->setObjectName(QStringLiteral("Image2"));
        theme_.picture->setScaledContents(true);
        theme_.picture->setGeometry(look.border);
    }
    if (!look.lower.isEmpty()) {
        theme_.picture2 = new QLabel(this);
        theme_.picture2->setObjectName(QStringLiteral("Image3"));
        theme_.picture2->setScaledContents(true);
        theme_.picture2->setGeometry(look.lower);
    }
    if (look.background)
        look.background(*this);

    theme_.title = new QLabel(config_.designTitle, this);
    theme_.title->setObjectName(QStringLiteral("Label3"));
    QFont tf = theme_.title->font();
    tf.setPointSize(look.titlePointSize);
    tf.setBold(true);
    theme_.title->setFont(tf);
    theme_.title->setGeometry(look.title);
    theme_.setsTitleFont = look.setsTitleFont;

    auto* l1 = new QLabel(QStringLiteral("Theme:"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    l1->setGeometry(look.themeLabel);
    theme_.themeBox = new ui::stext(this);
    theme_.themeBox->setObjectName(QStringLiteral("Text2"));
    theme_.themeBox->setGeometry(look.themeBox);
    theme_.edit = new QPushButton(QStringLiteral("Edit"), this);
    theme_.edit->setObjectName(look.editName);
    theme_.edit->setGeometry(look.edit);
    auto* l4 = new QLabel(QStringLiteral("Caption:"), this);
    l4->setObjectName(QStringLiteral("Label4"));
    l4->setGeometry(look.captionLabel);
    theme_.captionBox = new ui::stext(this);
    theme_.captionBox->setObjectName(QStringLiteral("Text1"));
    if (look.captionMaxLength > 0)
        theme_.captionBox->setMaxLength(look.captionMaxLength);
    theme_.captionBox->setGeometry(look.captionBox);

    if (look.photoBorderMargin >= 0) {
        const int m = look.photoBorderMargin;
        theme_.photoBorder = new ShapeBox(QStringLiteral("Shape16"), this);
        theme_.photoBorder->setGeometry(look.photos.adjusted(-m, -m, m, m));
    }

    const QRect area = look.photos;
    frame_ = new QStackedWidget(this);
    frame_->setObjectName(QStringLiteral("Pageframe1"));
    frame_->setGeometry(area);
    for (const LayoutPage& lp : config_.layouts) {
        auto* w = new QWidget;
        w->setObjectName(lp.objectName.isEmpty() ? QStringLiteral("Page%1").arg(lp.number) : lp.objectName);
        for (int i = 0; i < lp.places.size(); ++i) {
            const int n = i < lp.photos.size() ? lp.photos[i] : i + 1;
            PhotoSlot::Options o;
            o.hidden = lp.hidden.contains(n);
            if (config_.slotOptions)
                config_.slotOptions(lp.number, n, o);
            auto* s = new PhotoSlot(owner, config_.page, n, o, w);
            const QRectF& f = lp.places[i];
            s->setGeometry(QRect(qRound(f.x() * area.width()), qRound(f.y() * area.height()),
                                 qRound(f.width() * area.width()), qRound(f.height() * area.height())));
            slots_.append(s);
        }
        if (lp.places.isEmpty() && !lp.emptyText.isEmpty()) {
            auto* only = new QLabel(lp.emptyText, w);
            only->setObjectName(QStringLiteral("Label1"));
            only->setAlignment(Qt::AlignCenter);
            only->setGeometry(0, 0, area.width(), area.height());
        }
        frame_->addWidget(w);
    }
    if (look.extras)
        look.extras(*this);
    setFixedWidth(look.width);
}

PhotoSlot* PhotoPage::slot(int layoutPage, int number) const {
    QWidget* w = layout(layoutPage);
    return w ? w->findChild<PhotoSlot*>(QStringLiteral("Image%1").arg(number), Qt::FindDirectChildrenOnly)
             : nullptr;
}

void PhotoPage::showLayout(int n, bool force) {
    if (n < 1 || n > frame_->count())
        return;
    const bool changed = n != layoutPage();
    frame_->setCurrentIndex(n - 1);
    if (changed || force)
        loadLayout(n);
}

void PhotoPage::loadLayout(int n) {
    if (n > config_.layouts.size())
        return;
    const SlotSource source = config_.layouts[n - 1].source;
    if (source == SlotSource::Kept)
        return;
    QWidget* w = layout(n);
    for (PhotoSlot* s : slots_) {
        if (s->parentWidget() != w)
            continue;
        s->setPicture(source == SlotSource::SavedRow ? owner_.savedPhotoPath(page(), s->number())
                                                     : owner_.photoPath(page(), s->number()));
    }
}

void PhotoPage::showProperties() {
    for (PhotoSlot* s : slots_)
        s->setPicture(owner_.photoPath(page(), s->number()));
}

} // namespace calendra::designer

/*
 * Plans a page's photo slots from its configuration and turns that plan into widgets only when
 * they are needed. The constructor computes the plan without making a control; build() then walks
 * it once, creating the slots in plan order, so one index addresses both lists. Until that moment
 * setters write into the plan and the kept texts, afterwards straight into the controls, with
 * built_ deciding which. Showing a layout page records its number, switches the stacked frame if
 * there is one, and reloads that page's slots through the owner according to the layout's source.
 * A first show builds the page and queues its pictures for decoding.
 */
#include "designer/photopage.h"
#include "platform/ui/basecontrols.h"
#include <QLabel>
#include <QPainter>

namespace calendra::designer {

namespace {
// The photo border drawn as it prints: a frame in the border's fill around each given place,
// nothing between them.
class SlotFrames : public ShapeBox {
  public:
    // The places are asked for anew at each paint, so a plain update() is enough to make the
    // frames follow a change of layout page.
    SlotFrames(QWidget* parent, std::function<QVector<QRect>()> places)
        : ShapeBox(QStringLiteral("Shape16"), parent), places_(std::move(places)) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (const QRect& r : places_())
            p.fillRect(r, fillColor());
    }

  private:
    std::function<QVector<QRect>()> places_;
};
} // namespace

// Slots come out grouped by layout page in ascending order; build() depends on that grouping.
QVector<PhotoPage::SlotPlan> PhotoPage::planOf(const PageConfig& config) {
    QVector<SlotPlan> plan;
    const QRect area = config.look.photos;
    for (int l = 0; l < config.layouts.size(); ++l) {
        const LayoutPage& lp = config.layouts[l];
        for (int i = 0; i < lp.places.size(); ++i) {
            SlotPlan s;
            s.layout = l + 1;
            // A place without a listed photo number takes its 1-based position: with photos {4, 5}
            // and three places, the third slot gets number 3.
            s.number = i < lp.photos.size() ? lp.photos[i] : i + 1;
            // Set before the callback runs, so slotOptions sees the configured value and can
            // override it.
            s.options.hidden = lp.hidden.contains(s.number);
            if (config.slotOptions)
                config.slotOptions(lp.number, s.number, s.options);
            // Places are fractions of the photo area, measured from the area's own corner because
            // the slots live inside the frame: x 0.25 of a 600 wide area gives 150.
            const QRectF& f = lp.places[i];
            s.place = QRect(qRound(f.x() * area.width()), qRound(f.y() * area.height()),
                            qRound(f.width() * area.width()), qRound(f.height() * area.height()));
            // A frame width of 3 turns a 100 x 80 place into a 94 x 74 slot; 0 leaves slot and
            // place equal.
            const int m = config.look.slotFrame;
            s.geometry = s.place.adjusted(m, m, -m, -m);
            plan.append(s);
        }
    }
    return plan;
}

// plan_ is computed from the member config_, which works because config_ is declared before it in
// the class.
PhotoPage::PhotoPage(const PageConfig& config, PhotoSlotOwner& owner, QWidget* parent)
    : QWidget(parent), config_(config), owner_(owner), plan_(planOf(config_)) {
    // 0 stands for a page without layouts; otherwise the first one is current from the start.
    layout_ = config_.layouts.isEmpty() ? 0 : 1;
    setFixedWidth(config_.look.width);
}

void PhotoPage::build() {
    if (built_)
        return;
    // Set before any control exists: the background and extras callbacks get this page, and a call
    // from them to theme() or layoutFrame() would otherwise build it again.
    built_ = true;
    // Made on a page already on show (its first show), the controls are shown here as the page's
    // own show would have shown them.
    const bool onShow = isVisible();

    const PageLook& look = config_.look;
    // Sibling widgets stack in the order they are made, so the shapes come first, the pictures
    // over them, and the photo frame later still, above its border.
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
    // Runs while the title, the boxes and the layout frame do not exist yet; what it adds lies
    // beneath them.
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
    theme_.sheet = look.sheet;
    theme_.titleLayout = look.titleLayout;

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

    if (look.slotFrame > 0) {
        // The frames of the slots on show (the slots lie over them, inset by the frame's width).
        theme_.photoBorder = new SlotFrames(this, [this] {
            // Places are relative to the photo area, and this control has exactly that geometry,
            // so they need no shifting.
            QVector<QRect> r;
            for (const SlotPlan& s : plan_)
                if (s.layout == layout_ && !s.options.hidden)
                    r.append(s.place);
            return r;
        });
        theme_.photoBorder->setGeometry(look.photos);
    } else if (look.photoBorderMargin >= 0) {
        // Used only when slots have no frames of their own. A margin of 5 makes the border 10
        // wider and higher than the photo area; a negative one means no border.
        const int m = look.photoBorderMargin;
        theme_.photoBorder = new ShapeBox(QStringLiteral("Shape16"), this);
        theme_.photoBorder->setGeometry(look.photos.adjusted(-m, -m, m, m));
    }

    const QRect area = look.photos;
    frame_ = new QStackedWidget(this);
    frame_->setObjectName(QStringLiteral("Pageframe1"));
    frame_->setGeometry(area);
    // Runs on across the layouts rather than restarting, which keeps slots_ parallel to plan_.
    int next = 0;
    for (int l = 0; l < config_.layouts.size(); ++l) {
        const LayoutPage& lp = config_.layouts[l];
        auto* w = new QWidget;
        w->setObjectName(lp.objectName.isEmpty() ? QStringLiteral("Page%1").arg(lp.number) : lp.objectName);
        for (; next < plan_.size() && plan_[next].layout == l + 1; ++next) {
            const SlotPlan& p = plan_[next];
            auto* s = new PhotoSlot(owner_, config_.page, p.number, p.options, w);
            s->setGeometry(p.geometry);
            // Hands over a picture set while the page was unbuilt.
            if (!p.path.isEmpty())
                s->setPicture(p.path);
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
    // showLayout() may have chosen another page before the frame existed.
    if (layout_ >= 1)
        frame_->setCurrentIndex(layout_ - 1);
    if (look.slotFrame > 0) // the frames follow the layout page on show
        connect(frame_, &QStackedWidget::currentChanged, theme_.photoBorder,
                qOverload<>(&QWidget::update)); // unguarded: QWidget::update, a Qt slot that throws nothing
    if (look.extras)
        look.extras(*this);
    theme_.themeBox->setText(themeText_);
    theme_.captionBox->setText(captionText_);
    // Qt does not show children added to a visible parent by itself. Those already shown or hidden
    // explicitly keep their state, so a control hidden by a callback stays hidden.
    if (onShow) {
        for (QObject* o : children())
            if (auto* w = qobject_cast<QWidget*>(o);
                w && !w->isWindow() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                w->show();
    }
    // Sent last, so receivers find the slots, pictures and texts in place.
    emit built(this);
}

void PhotoPage::showEvent(QShowEvent* e) {
    build();
    // The photos of a page coming on show decode ahead of other pages' (the slots paint next).
    PhotoSlot::decodeAhead(shownPictures(), true);
    QWidget::showEvent(e);
}

// Finds the slot by its photo number, not its position, through the object name PhotoSlot gives
// itself; null when the layout page or the number does not exist. Asking builds the page.
PhotoSlot* PhotoPage::slot(int layoutPage, int number) const {
    QWidget* w = layout(layoutPage);
    return w ? w->findChild<PhotoSlot*>(QStringLiteral("Image%1").arg(number), Qt::FindDirectChildrenOnly)
             : nullptr;
}

void PhotoPage::showLayout(int n, bool force) {
    if (n < 1 || n > config_.layouts.size())
        return;
    // Layout 1 is current from construction, so showLayout(1) on a new page loads nothing unless
    // forced.
    const bool changed = n != layout_;
    // Recorded before the frame switches, because the slot frames are painted from this number.
    layout_ = n;
    if (built_)
        frame_->setCurrentIndex(n - 1);
    if (changed || force)
        loadLayout(n);
}

// The index is one into plan_, valid for slots_ too once the page is built.
void PhotoPage::setSlotPicture(int index, const QString& path) {
    if (built_)
        slots_[index]->setPicture(path);
    else
        plan_[index].path = path;
}

void PhotoPage::loadLayout(int n) {
    if (n > config_.layouts.size())
        return;
    // A kept source leaves the slots' pictures untouched; the saved row and the photo property are
    // the two places a reload can read from.
    const SlotSource source = config_.layouts[n - 1].source;
    if (source == SlotSource::Kept)
        return;
    for (int i = 0; i < plan_.size(); ++i) {
        if (plan_[i].layout != n)
            continue;
        const int number = plan_[i].number;
        setSlotPicture(i, source == SlotSource::SavedRow ? owner_.savedPhotoPath(page(), number)
                                                         : owner_.photoPath(page(), number));
    }
}

// Covers the slots of every layout page, hidden ones included, and disregards each layout's
// source.
void PhotoPage::showProperties() {
    for (int i = 0; i < plan_.size(); ++i)
        setSlotPicture(i, owner_.photoPath(page(), plan_[i].number));
}

// Once built, the boxes alone hold the texts; the kept strings are not updated any more.
void PhotoPage::setBoxTexts(const QString& theme, const QString& caption) {
    if (built_) {
        theme_.themeBox->setText(theme);
        theme_.captionBox->setText(caption);
    } else {
        themeText_ = theme;
        captionText_ = caption;
    }
}

// Uses the same plan a real page would, so the sizes match its slots. Unlike the member version, 0
// does not mean the current layout here and matches no slot.
QVector<SlotPicture> PhotoPage::shownPictures(const PageConfig& config, int layout,
                                              const std::function<QString(int number)>& photo) {
    QVector<SlotPicture> out;
    for (const SlotPlan& p : planOf(config)) {
        if (p.options.hidden || p.layout != layout)
            continue;
        const QString path = photo(p.number);
        if (!path.trimmed().isEmpty())
            out.append({path, p.geometry.size()});
    }
    return out;
}

QVector<SlotPicture> PhotoPage::shownPictures(int layout) const {
    if (layout <= 0)
        layout = layout_;
    QVector<SlotPicture> out;
    for (int i = 0; i < plan_.size(); ++i) {
        const SlotPlan& p = plan_[i];
        if (p.options.hidden || p.layout != layout)
            continue;
        // A built slot is asked directly, since a picture chosen or dropped on it never reaches
        // the plan.
        const QString path = built_ ? slots_[i]->picturePath() : p.path;
        if (!path.trimmed().isEmpty())
            out.append({path, built_ ? slots_[i]->size() : p.geometry.size()});
    }
    return out;
}

} // namespace calendra::designer

/*
 * Builds a tabbed picker of style thumbnails from a table of rows, making each page's widgets on
 * first need. A Show event or an accessor leads to buildPage(), which uses the pictures, labels
 * and highlight remembered up to then. A click on a thumbnail is passed on as picked() and moves
 * no highlight by itself; that takes select() or highlight(). The pair in highlighted_ decides
 * which box shows, on pages built before or after it was set.
 */
#include "designer/stylepicker.h"
#include "platform/ui/guard.h"
#include <QMouseEvent>
#include <QPixmap>

namespace calendra::designer {

StyleThumbnail::StyleThumbnail(const QString& code, QWidget* parent) : QLabel(parent), code_(code) {
    setScaledContents(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(code);
    setFrameShape(QFrame::NoFrame);
}

// A release outside the thumbnail does nothing, so a press can be called off by dragging away.
void StyleThumbnail::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        click();
}

StylePicker::StylePicker(const QString& objectName, int pages, QVector<StyleRow> rows, StyleMatch match,
                         QWidget* parent, const QSize& thumbnailSize)
    : QTabWidget(parent), rows_(std::move(rows)), match_(match), thumbnailSize_(thumbnailSize) {
    setObjectName(objectName);
    for (int p = 1; p <= pages; ++p) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("Page%1").arg(p));
        page->installEventFilter(this);
        // The entry goes in before addTab(), because buildPage() takes a page without an entry as
        // already built.
        built_.append(false);
        addTab(page, QString::number(p));
    }
}

bool StylePicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show)
        for (int p = 1; p <= count(); ++p)
            if (widget(p - 1) == watched)
                buildPage(p);
    return QTabWidget::eventFilter(watched, event);
}

void StylePicker::buildPage(int p) const {
    QWidget* page = widget(p - 1);
    // Pages count from 1 and indexes from 0. A number outside the range finds no widget and ends
    // here.
    if (!page || built_.value(p - 1, true))
        return;
    auto* self = const_cast<StylePicker*>(this);
    // Set before any child is made, so that a picture function which asks for a thumbnail of this
    // page does not start a second build.
    self->built_[p - 1] = true;
    const bool onShow = page->isVisible();
    const int thumbW = thumbnailSize_.width(), thumbH = thumbnailSize_.height(), gap = 14;
    int slot = 0;
    for (const StyleRow& r : rows_) {
        // A row without a thumbnail of its own shares the box of another row of its page.
        if (r.pickerPage != p || r.thumbnail.isEmpty())
            continue;
        // With the default width of 96 and the gap of 14, thumbnails start at x = 14, 138 and 262.
        // Skipped rows take no slot, so they leave no hole.
        const int x = gap + slot * (thumbW + 2 * gap);
        // The highlight box sits behind its thumbnail, a pixel-wide frame around it.
        auto* frame = new QFrame(page);
        frame->setObjectName(QStringLiteral("Shape%1").arg(r.box));
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(1);
        frame->setStyleSheet(QStringLiteral("QFrame { border: 1px solid rgb(255, 0, 0); }"));
        frame->setGeometry(x - 4, 6, thumbW + 8, thumbH + 8);
        frame->hide();
        auto* thumb = new StyleThumbnail(r.code, page);
        thumb->setObjectName(r.thumbnail);
        thumb->setGeometry(x, 10, thumbW, thumbH);
        // Before loadRowPictures() has run there is no function to ask; it fills the pages built
        // by then itself.
        if (picture_)
            thumb->setPixmap(picture_(r));
        connect(thumb, &StyleThumbnail::clicked, self, ui::guarded(self, &StylePicker::picked));
        ++slot;
    }
    for (const Label& l : labels_) {
        if (l.page != p)
            continue;
        auto* label = new QLabel(l.text, page);
        label->setObjectName(l.objectName);
        label->setGeometry(l.geometry);
        label->setAlignment(Qt::AlignCenter);
    }
    applyHighlight(p);
    // Qt does not show children added to a page that is already visible, so they are shown here.
    // The boxes carry the explicit mark from hide() and setVisible() and are passed over,
    // otherwise every box would light up.
    if (onShow) {
        for (QObject* o : page->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                w->show();
    }
}

// Needs a built page. Rows that share a box compare the same pair, so visiting the box twice gives
// the same result.
void StylePicker::applyHighlight(int p) const {
    QWidget* page = widget(p - 1);
    for (const StyleRow& r : rows_) {
        if (r.pickerPage != p)
            continue;
        if (auto* b =
                page->findChild<QFrame*>(QStringLiteral("Shape%1").arg(r.box), Qt::FindDirectChildrenOnly))
            b->setVisible(qMakePair(r.pickerPage, r.box) == highlighted_);
    }
}

// The first hit in table order wins: under Prefix, a code "A" placed ahead of "AB" also takes the
// value "AB1". The leading-blank test comes before the rule, so " AB" selects the first row even
// under Whole. The result points into rows and is good as long as that vector is left unchanged.
const StyleRow* matchStyle(const QVector<StyleRow>& rows, const QString& value, StyleMatch rule,
                           bool unmatchedTakesFirst) {
    if (rows.isEmpty())
        return nullptr;
    if (value.isEmpty() || value.at(0) == QLatin1Char(' '))
        return &rows.first();
    for (const StyleRow& r : rows) {
        bool hit = false;
        switch (rule) {
        case StyleMatch::Prefix:
            hit = value.startsWith(r.code);
            break;
        case StyleMatch::FirstTwo:
            hit = value.left(2) == r.code.left(2);
            break;
        case StyleMatch::Whole:
            hit = value.trimmed() == r.code;
            break;
        }
        if (hit)
            return &r;
    }
    return unmatchedTakesFirst ? &rows.first() : nullptr;
}

const StyleRow* StylePicker::match(const QString& value, StyleMatch rule, bool unmatchedTakesFirst) const {
    return matchStyle(rows_, value, rule, unmatchedTakesFirst);
}

const StyleRow* StylePicker::select(const QString& value) {
    const StyleRow* r = match(value);
    if (r)
        highlight(*r);
    return r;
}

// Turning the page may build it while highlighted_ still holds the old pair. The closing loop
// therefore runs after the new pair is set, and over all built pages, so the box on the page left
// behind is hidden too.
void StylePicker::highlight(const StyleRow& row) {
    setCurrentIndex(row.pickerPage - 1);
    // Only a box some row names shows.
    highlighted_ = {0, 0};
    for (const StyleRow& r : rows_)
        if (r.pickerPage == row.pickerPage && r.box == row.box)
            highlighted_ = {r.pickerPage, r.box};
    for (int p = 1; p <= count(); ++p)
        if (built_.value(p - 1))
            applyHighlight(p);
}

// Rows without a thumbnail of their own are skipped, and asking builds the page of the row found.
StyleThumbnail* StylePicker::thumbnail(const QString& code) const {
    for (const StyleRow& r : rows_) {
        if (r.code == code && !r.thumbnail.isEmpty())
            if (QWidget* page = pickerPage(r.pickerPage))
                return page->findChild<StyleThumbnail*>(r.thumbnail, Qt::FindDirectChildrenOnly);
    }
    return nullptr;
}

QFrame* StylePicker::box(int pickerPage, int box) const {
    QWidget* page = this->pickerPage(pickerPage);
    // Box names repeat from page to page, so the search stays among this page's direct children.
    return page ? page->findChild<QFrame*>(QStringLiteral("Shape%1").arg(box), Qt::FindDirectChildrenOnly)
                : nullptr;
}

QWidget* StylePicker::pickerPage(int page) const {
    buildPage(page);
    return widget(page - 1);
}

QPair<int, int> StylePicker::visibleBox() const {
    for (int p = 1; p <= count(); ++p)
        buildPage(p);
    for (const StyleRow& r : rows_) {
        // isHidden() and not isVisible(): the highlighted box counts even when its page or the
        // whole picker is not on screen.
        if (QFrame* b = box(r.pickerPage, r.box); b && !b->isHidden())
            return {r.pickerPage, r.box};
    }
    return {0, 0};
}

void StylePicker::addLabel(int page, const QString& objectName, const QString& text, const QRect& geometry) {
    if (page < 1 || page > count())
        return;
    // A built page will not read labels_ again, so the label is made at once; for an unbuilt one
    // it waits in the list.
    if (built_.value(page - 1)) {
        auto* l = new QLabel(text, widget(page - 1));
        l->setObjectName(objectName);
        l->setGeometry(geometry);
        l->setAlignment(Qt::AlignCenter);
        if (widget(page - 1)->isVisible())
            l->show();
    } else {
        labels_.append({page, objectName, text, geometry});
    }
}

void StylePicker::loadPictures(const std::function<QPixmap(const QString&)>& picture) {
    loadRowPictures([picture](const StyleRow& r) { return picture(r.picture); });
}

void StylePicker::loadRowPictures(const std::function<QPixmap(const StyleRow&)>& picture) {
    picture_ = picture;
    for (int p = 1; p <= count(); ++p) {
        // Skipped here because thumbnail() would build the page; buildPage() takes its pictures
        // from picture_ later.
        if (!built_.value(p - 1))
            continue;
        for (const StyleRow& r : rows_)
            if (r.pickerPage == p)
                if (StyleThumbnail* t = thumbnail(r.code))
                    t->setPixmap(picture(r));
    }
}

} // namespace calendra::designer

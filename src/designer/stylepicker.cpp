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

void StyleThumbnail::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        click();
}

StylePicker::StylePicker(const QString& objectName, int pages, QVector<StyleRow> rows, StyleMatch match,
                         QWidget* parent, const QSize& thumbnailSize)
    : QTabWidget(parent), rows_(std::move(rows)), match_(match) {
    setObjectName(objectName);
    const int thumbW = thumbnailSize.width(), thumbH = thumbnailSize.height(), gap = 14;
    for (int p = 1; p <= pages; ++p) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("Page%1").arg(p));
        int slot = 0;
        for (const StyleRow& r : rows_) {
            // A row without a thumbnail of its own shares the box of another row of its page.
            if (r.pickerPage != p || r.thumbnail.isEmpty())
                continue;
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
            connect(thumb, &StyleThumbnail::clicked, this, ui::guarded(this, &StylePicker::picked));
            ++slot;
        }
        addTab(page, QString::number(p));
    }
}

const StyleRow* StylePicker::match(const QString& value, StyleMatch rule, bool unmatchedTakesFirst) const {
    if (rows_.isEmpty())
        return nullptr;
    if (value.isEmpty() || value.at(0) == QLatin1Char(' '))
        return &rows_.first();
    for (const StyleRow& r : rows_) {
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
    return unmatchedTakesFirst ? &rows_.first() : nullptr;
}

const StyleRow* StylePicker::select(const QString& value) {
    const StyleRow* r = match(value);
    if (r)
        highlight(*r);
    return r;
}

void StylePicker::highlight(const StyleRow& row) {
    setCurrentIndex(row.pickerPage - 1);
    for (const StyleRow& r : rows_) {
        if (QFrame* b = box(r.pickerPage, r.box))
            b->setVisible(r.pickerPage == row.pickerPage && r.box == row.box);
    }
}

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
    return page ? page->findChild<QFrame*>(QStringLiteral("Shape%1").arg(box), Qt::FindDirectChildrenOnly)
                : nullptr;
}

QWidget* StylePicker::pickerPage(int page) const {
    return widget(page - 1);
}

QPair<int, int> StylePicker::visibleBox() const {
    for (const StyleRow& r : rows_) {
        if (QFrame* b = box(r.pickerPage, r.box); b && !b->isHidden())
            return {r.pickerPage, r.box};
    }
    return {0, 0};
}

void StylePicker::addLabel(int page, const QString& objectName, const QString& text, const QRect& geometry) {
    if (QWidget* p = pickerPage(page)) {
        auto* l = new QLabel(text, p);
        l->setObjectName(objectName);
        l->setGeometry(geometry);
        l->setAlignment(Qt::AlignCenter);
    }
}

void StylePicker::loadPictures(const std::function<QPixmap(const QString&)>& picture) {
    for (const StyleRow& r : rows_) {
        if (StyleThumbnail* t = thumbnail(r.code))
            t->setPixmap(picture(r.picture));
    }
}

} // namespace calendra::designer

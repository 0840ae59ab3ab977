#include "platform/ui/widgets.h"
#include <QBoxLayout>

namespace calendra::ui {

namespace {

void apply(QWidget* w, const QString& name, const Look& look) {
    w->setObjectName(name);
    if (!look.tip.isEmpty())
        w->setToolTip(look.tip);
    if (look.geometry.isValid())
        w->setGeometry(look.geometry);
    if (look.font) {
        const FontLook& fl = *look.font;
        QFont f = w->font();
        if (fl.points > 0)
            f.setPointSizeF(fl.points);
        if (fl.morePoints != 0)
            f.setPointSize(f.pointSize() + fl.morePoints);
        if (fl.scale != 1)
            f.setPointSizeF(f.pointSizeF() * fl.scale);
        if (fl.bold)
            f.setBold(true);
        if (fl.underline)
            f.setUnderline(true);
        w->setFont(f);
    }
    if (look.hidden)
        w->hide();
    if (look.layout)
        look.layout->addWidget(w);
}

} // namespace

scommand* makeButton(QWidget* parent, const QString& name, const QString& caption, const Look& look) {
    auto* b = new scommand(caption, parent);
    if (!look.picture.isNull())
        b->setIcon(look.picture);
    if (look.pictureSize.isValid())
        b->setIconSize(look.pictureSize);
    apply(b, name, look);
    return b;
}

slabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, const Look& look) {
    auto* l = new slabel(caption, parent);
    if (look.wordWrap)
        l->setWordWrap(true);
    apply(l, name, look);
    return l;
}

} // namespace calendra::ui

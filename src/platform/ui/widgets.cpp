/*
 * Builds buttons and labels from a Look and wires option buttons to a single callback. makeButton
 * and makeLabel set what only their kind has, then hand the control to apply() for the name, tip,
 * geometry, font, visibility and layout. onChosen listens to both toggled and clicked and uses a
 * shared mark to tell a click that changed the state from one that did not.
 */
#include "platform/ui/widgets.h"
#include "platform/ui/guard.h"
#include <QAbstractButton>
#include <QBoxLayout>
#include <QTimer>
#include <memory>

namespace calendra::ui {

namespace {

void apply(QWidget* w, const QString& name, const Look& look) {
    w->setObjectName(name);
    if (!look.tip.isEmpty())
        w->setToolTip(look.tip);
    if (look.geometry.isValid())
        w->setGeometry(look.geometry);
    if (look.font) {
        // The steps build on each other: a default of 10 points with morePoints 2 and scale 1.5
        // becomes 12, then 18. A `points` above 0 replaces the default first.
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
    // An explicit hide() before the control joins the layout keeps it hidden when its parent is
    // shown.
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

void onChosen(QAbstractButton* option, std::function<void()> chosen) {
    // A click toggles first and reports the click after it; the mark, cleared once the events
    // of the moment are handled, keeps that click from running `chosen` a second time.
    auto justChosen = std::make_shared<bool>(false);
    QObject::connect(option, &QAbstractButton::toggled, option,
                     guarded([option, justChosen, chosen](bool on) {
                         // Losing the mark, as when another option of the group is chosen, is no
                         // choice.
                         if (!on)
                             return;
                         runGuarded(chosen);
                         // Set after `chosen`, which may wait in a dialog of its own.
                         *justChosen = true;
                         // After an arrow key or setChecked no click follows to use up the mark;
                         // without this timer the next real click would be swallowed.
                         QTimer::singleShot(0, option, [justChosen] { *justChosen = false; }); // cannot throw
                     }));
    QObject::connect(option, &QAbstractButton::clicked, option, guarded([justChosen, chosen] {
                         // Reads and clears the mark in one step, so only the click that caused
                         // the toggle is skipped.
                         if (std::exchange(*justChosen, false))
                             return;
                         chosen();
                     }));
}

} // namespace calendra::ui

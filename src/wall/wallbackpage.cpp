/*
 * Makes the back-cover page's controls from the backTemplates() list on first use and reports the
 * user's choices as signals carrying a template letter. Showing the page, option() and
 * showTemplate() all go through build(), which does its work once. The page stores no choice
 * itself: its owner passes the letter to showTemplate(), which sets the controls to match.
 */
#include "wall/wallbackpage.h"
#include "platform/ui/guard.h"
#include "platform/ui/widgets.h"
#include "wall/wallconfig.h"
#include "wall/wallpictures.h"
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace calendra::wall {

WallBackPage::WallBackPage(QWidget* parent) : QWidget(parent) {}

void WallBackPage::showEvent(QShowEvent* e) {
    // Built before the base class handles the event, so the page is complete when first seen.
    build();
    QWidget::showEvent(e);
}

void WallBackPage::build() {
    if (built_)
        return;
    // Set before the controls are made, so a call that comes back here meanwhile cannot make them
    // twice.
    built_ = true;
    const bool onShow = isVisible();
    const QPixmap binder(wallPixmap(QStringLiteral("bindercover.gif")));
    // Twenty-three rings, 26 pixels apart: the first at x = 18, the last at 18 + 22 * 26 = 590.
    for (int n = 6; n <= 28; ++n) {
        auto* img = new QLabel(this);
        img->setObjectName(QStringLiteral("Image%1").arg(n));
        img->setPixmap(binder);
        img->setGeometry(18 + (n - 6) * 26, 4, 22, 30);
    }
    ui::makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Back Cover (Optional)"),
                  {.geometry = {24, 44, 400, 28}, .font = ui::FontLook{.points = 15, .bold = true}});
    ui::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Choose an Option:"),
                  {.geometry = {24, 84, 200, 20}});

    options_ = new QGroupBox(this);
    options_->setObjectName(QStringLiteral("Optiongroup1"));
    options_->setGeometry(24, 106, 260, 170);
    int i = 0;
    for (const BackTemplate& t : backTemplates()) {
        auto* rb = new QRadioButton(t.caption, options_);
        rb->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // option() finds a button by this letter, not by its position: the letters skip D, so E is
        // the fourth option.
        rb->setProperty("letter", t.letter);
        rb->setGeometry(10, 10 + i * 30, 240, 24);
        group_.addButton(rb, i);
        ui::onChosen(rb, [this, letter = t.letter] { emit optionClicked(letter); });
        if (!t.goButton.isEmpty()) {
            // The GO buttons share one spot, as do the pictures, so they start hidden and
            // showTemplate() reveals at most one of each.
            auto* go = ui::makeButton(this, t.goButton, QStringLiteral("GO"),
                                      {.geometry = {300, 120, 70, 30}, .hidden = true});
            connect(go, &QPushButton::clicked, this,
                    ui::guarded([this, letter = t.letter] { emit goClicked(letter); }));
            auto* pic = new QLabel(this);
            pic->setObjectName(t.picture);
            pic->setScaledContents(true);
            pic->setPixmap(wallPixmap(t.pictureFile));
            pic->setGeometry(390, 106, 220, 300);
            pic->hide();
        }
        ++i;
    }
    ui::makeLabel(this, QStringLiteral("Label8"),
                  QStringLiteral("Click the \"GO\" Button, then click on the annual "
                                 "calendar style.  Now you can create an annual calendar."),
                  {.geometry = {24, 290, 340, 60}, .wordWrap = true, .hidden = true});
    {
        const QSignalBlocker shown(group_.button(0)); // shown, not chosen
        group_.button(0)->setChecked(true);
    }
    // Qt does not show children added to a parent that is already visible. Those hidden on purpose
    // carry the explicit flag and are left hidden.
    if (onShow) {
        for (QObject* o : children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                w->show();
    }
}

QRadioButton* WallBackPage::option(const QString& letter) const {
    const_cast<WallBackPage*>(this)->build();
    for (QAbstractButton* b : group_.buttons())
        if (b->property("letter").toString() == letter)
            return static_cast<QRadioButton*>(b);
    // Null for a letter without an option; callers must check.
    return nullptr;
}

void WallBackPage::showTemplate(const QString& value) {
    build();
    // A padded value such as "B  " must still match B.
    QString letter = value.trimmed();
    if (letter.isEmpty())
        letter = QStringLiteral("A");
    const BackTemplate* chosen = nullptr;
    for (const BackTemplate& t : backTemplates())
        if (t.letter == letter)
            chosen = &t;
    // Leaves before any control is touched, so the previous display stays whole.
    if (!chosen)
        return;
    if (QRadioButton* rb = option(letter)) {
        const QSignalBlocker shown(rb); // the stored choice, not a new one
        rb->setChecked(true);
    }
    for (const BackTemplate& t : backTemplates()) {
        if (t.goButton.isEmpty())
            continue;
        // Comparing addresses works because backTemplates() returns the same static list on each
        // call.
        const bool on = &t == chosen;
        if (auto* go = findChild<QPushButton*>(t.goButton, Qt::FindDirectChildrenOnly))
            go->setVisible(on);
        if (auto* pic = findChild<QLabel*>(t.picture, Qt::FindDirectChildrenOnly))
            pic->setVisible(on);
    }
    if (auto* ins = findChild<QLabel*>(QStringLiteral("Label8"), Qt::FindDirectChildrenOnly))
        ins->setVisible(chosen->instruction);
}

} // namespace calendra::wall

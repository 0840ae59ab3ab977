#include "platform/ui/basecontrols.h"

#include <QPalette>

namespace calendra::ui {

QColor& txbackcolor() {
    static QColor colour(255, 255, 255);
    return colour;
}

namespace {

// The control draws with its own palette so the colour set here is the colour that shows,
// whatever the style's scheme.
void paintBack(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Base, c);
        p.setColor(group, QPalette::Window, c);
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

stext::stext(QWidget* parent) : QLineEdit(parent) {
    paintBack(this, Qt::white);
}

QColor stext::backColor() const {
    return palette().color(QPalette::Active, QPalette::Base);
}
void stext::setBackColor(const QColor& c) {
    paintBack(this, c);
}

// Qt delivers the focus-out of the control left before the focus-in of the control entered,
// which is the order the one shared txbackcolor relies on.
void stext::focusInEvent(QFocusEvent* e) {
    txbackcolor() = backColor();
    setBackColor(kFocusColor);
    QLineEdit::focusInEvent(e);
}

void stext::focusOutEvent(QFocusEvent* e) {
    setBackColor(txbackcolor());
    QLineEdit::focusOutEvent(e);
}

sedit::sedit(QWidget* parent) : QPlainTextEdit(parent) {
    paintBack(this, Qt::white);
}

QColor sedit::backColor() const {
    return palette().color(QPalette::Active, QPalette::Base);
}
void sedit::setBackColor(const QColor& c) {
    paintBack(this, c);
    paintBack(viewport(), c);
}

void sedit::focusInEvent(QFocusEvent* e) {
    txbackcolor() = backColor();
    setBackColor(kFocusColor);
    QPlainTextEdit::focusInEvent(e);
}

void sedit::focusOutEvent(QFocusEvent* e) {
    setBackColor(txbackcolor());
    QPlainTextEdit::focusOutEvent(e);
}

sspin::sspin(QWidget* parent) : QSpinBox(parent) {}

// Labels show their text as it stands: a name or caption of the user's is never read as markup.
slabel::slabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}
slabel::slabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

scommand::scommand(QWidget* parent) : QPushButton(parent) {}
scommand::scommand(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

} // namespace calendra::ui

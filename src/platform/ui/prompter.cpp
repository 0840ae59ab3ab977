/*
 * Puts Qt's dialogs behind one replaceable object and turns their results into plain values, with
 * -1, nullopt or an empty string for a cancelled choice. Callers reach it through prompter(),
 * which picks the installed object or the built-in one anew at each call. The free message() takes
 * the same path, so a prompter set with setPrompter() receives those boxes too.
 */
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QUrl>

namespace calendra::ui {

namespace {

Prompter* installed = nullptr;

// Red sits in the lowest byte, then green, then blue: 33023 gives 255, 128, 0. The value must not
// be negative, which color() checks before it calls.
QColor fromInt(int c) {
    return QColor(c % 256, (c / 256) % 256, (c / 65536) % 256);
}
int toInt(const QColor& c) {
    return c.red() + c.green() * 256 + c.blue() * 65536;
}

} // namespace

Prompter& prompter() {
    static RealPrompter real;
    return installed ? *installed : real;
}

// The pointer is kept as it is, so `p` must stay alive until another call replaces it.
void setPrompter(Prompter* p) {
    installed = p;
}

QMessageBox::StandardButton RealPrompter::message(QWidget* parent, const QString& text,
                                                  QMessageBox::StandardButtons buttons,
                                                  QMessageBox::Icon icon, const QString& title,
                                                  QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText); // a message may quote names and captions of the user's: never markup
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

int RealPrompter::color(QWidget* parent, int initial) {
    // A negative `initial` stands for no colour yet and opens the dialog on white.
    const QColor c = QColorDialog::getColor(initial >= 0 ? fromInt(initial) : QColor(Qt::white), parent);
    // A cancelled dialog yields an invalid colour. Its -1 can't be mistaken for a choice, since
    // packed colours run from 0 to 16777215.
    return c.isValid() ? toInt(c) : -1;
}

std::optional<QFont> RealPrompter::font(QWidget* parent, const QFont& initial) {
    // A face that is not installed (a theme's "Arial") opens on the face that stands in for it,
    // keeping its style; confirmed unchanged, the requested name is kept.
    QFont shown = initial;
    shown.setFamily(QFontInfo(initial).family());
    bool ok = false;
    QFont f = QFontDialog::getFont(&ok, shown, parent);
    if (!ok)
        return std::nullopt;
    // Only the family is put back; a size or style picked in the dialog stays in `f`.
    if (f.family() == shown.family())
        f.setFamily(initial.family());
    return f;
}

QString RealPrompter::picture(QWidget* parent, const QString& caption, const QString& filter,
                              const QString& dir) {
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString RealPrompter::openFile(QWidget* parent, const QString& caption, const QString& filter,
                               const QString& dir) {
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString RealPrompter::saveFile(QWidget* parent, const QString& caption, const QString& filter,
                               const QString& dir) {
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString RealPrompter::folder(QWidget* parent, const QString& caption, const QString& dir) {
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

std::optional<QString> RealPrompter::text(QWidget* parent, const QString& caption, const QString& label,
                                          const QString& initial) {
    bool ok = false;
    const QString t = QInputDialog::getText(parent, caption, label, QLineEdit::Normal, initial, &ok);
    // `ok` tells a cancel from an empty line confirmed with OK, which comes back as an empty
    // string.
    if (!ok)
        return std::nullopt;
    return t;
}

int RealPrompter::exec(QDialog* dialog) {
    return dialog->exec();
}

// The file check comes first, so an existing file wins over a web address of the same spelling. A
// relative name is resolved against the current directory.
bool RealPrompter::openUrl(const QString& url) {
    // A local file opens in its viewer; anything with a scheme is handed over as a URL.
    const QUrl u = QFileInfo::exists(url) ? QUrl::fromLocalFile(QFileInfo(url).absoluteFilePath())
                                          : QUrl::fromUserInput(url);
    return QDesktopServices::openUrl(u);
}

QMessageBox::StandardButton message(const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::Icon icon, const QString& title) {
    // The parent is null when none of the program's windows is active; the box then opens without
    // one.
    return prompter().message(QApplication::activeWindow(), text, buttons, icon, title,
                              QMessageBox::NoButton);
}

} // namespace calendra::ui

/*
 * Answers the program's questions from queues filled beforehand, with nobody at the screen.
 * Messages, pickers, text questions and modal screens are logged as they arrive, then take()
 * serves them from the queue of their own kind, first in, first out. An empty queue sends the
 * question to `unanswered` and gives the caller the cancel value. The logs and queues are the
 * object's only state, so answers must be queued before the code that asks runs.
 */
#include "platform/ui/scriptedprompter.h"

#include <QDialog>

namespace calendra::ui {

namespace {

// The cancel answer of a message box: Cancel, else No, else the only (or Ok) button.
QMessageBox::StandardButton cancelButton(QMessageBox::StandardButtons buttons) {
    // The order decides: Yes|No gives No, and Ok|Cancel gives Cancel although Ok is there too.
    for (auto b :
         {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort, QMessageBox::Close, QMessageBox::Ok}) {
        if (buttons.testFlag(b))
            return b;
    }
    return QMessageBox::NoButton;
}

// Leaves `out` untouched when the queue is empty, so callers may read their uninitialised variable
// only after true.
template <class T> bool take(QQueue<T>& queue, T& out) {
    if (queue.isEmpty())
        return false;
    out = queue.dequeue();
    return true;
}

} // namespace

QMessageBox::StandardButton ScriptedPrompter::message(QWidget*, const QString& text,
                                                      QMessageBox::StandardButtons buttons, QMessageBox::Icon,
                                                      const QString& title, QMessageBox::StandardButton) {
    messages << text;
    titles << title;
    QMessageBox::StandardButton b;
    // A queued answer is returned as it is, without a check that `buttons` offers it.
    if (take(messageAnswers, b))
        return b;
    unanswered << QStringLiteral("message: ") + text;
    return cancelButton(buttons);
}

int ScriptedPrompter::color(QWidget*, int) {
    int c;
    if (take(colorAnswers, c))
        return c;
    unanswered << QStringLiteral("color");
    return -1;
}

std::optional<QFont> ScriptedPrompter::font(QWidget*, const QFont&) {
    std::optional<QFont> f;
    // A queued nullopt counts as an answer: the caller sees a cancelled choice, and nothing goes
    // to `unanswered`.
    if (take(fontAnswers, f))
        return f;
    unanswered << QStringLiteral("font");
    return std::nullopt;
}

QString ScriptedPrompter::picture(QWidget*, const QString& caption, const QString&, const QString&) {
    pickerCaptions << caption;
    QString p;
    if (take(pictureAnswers, p))
        return p;
    unanswered << QStringLiteral("picture: ") + caption;
    return {};
}

QString ScriptedPrompter::openFile(QWidget*, const QString& caption, const QString&, const QString&) {
    pickerCaptions << caption;
    QString p;
    if (take(openFileAnswers, p))
        return p;
    unanswered << QStringLiteral("openFile: ") + caption;
    return {};
}

QString ScriptedPrompter::saveFile(QWidget*, const QString& caption, const QString&, const QString&) {
    pickerCaptions << caption;
    QString p;
    if (take(saveFileAnswers, p))
        return p;
    unanswered << QStringLiteral("saveFile: ") + caption;
    return {};
}

QString ScriptedPrompter::folder(QWidget*, const QString& caption, const QString&) {
    pickerCaptions << caption;
    QString p;
    if (take(folderAnswers, p))
        return p;
    unanswered << QStringLiteral("folder: ") + caption;
    return {};
}

std::optional<QString> ScriptedPrompter::text(QWidget*, const QString& caption, const QString&,
                                              const QString&) {
    pickerCaptions << caption;
    std::optional<QString> t;
    if (take(textAnswers, t))
        return t;
    unanswered << QStringLiteral("text: ") + caption;
    return std::nullopt;
}

int ScriptedPrompter::exec(QDialog* dialog) {
    execed << dialog->objectName();
    std::function<int(QDialog*)> driver;
    // The driver leaves the queue before it runs, so a screen opened from inside it takes the next
    // driver.
    if (!take(execDrivers, driver)) {
        unanswered << QStringLiteral("exec: ") + dialog->objectName();
        dialog->reject();
        return QDialog::Rejected;
    }
    dialog->show();
    // The dialog must outlive the driver, since it is hidden afterwards; the driver's return value
    // counts, not the dialog's own result code.
    const int result = driver(dialog);
    dialog->hide();
    return result;
}

bool ScriptedPrompter::openUrl(const QString& url) {
    urls << url;
    return true;
}

} // namespace calendra::ui

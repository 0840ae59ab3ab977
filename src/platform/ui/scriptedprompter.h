#pragma once
#include "platform/ui/prompter.h"
#include <QQueue>
#include <QStringList>
#include <functional>

namespace calendra::ui {

// A prompter for tests: every question takes the next queued answer of its kind. A question
// with no queued answer is recorded in `unanswered` and gets the cancel answer (Cancel/No
// button, -1, empty text, rejected dialog). Install with ScriptedPrompter::Scope.
class ScriptedPrompter : public Prompter {
  public:
    void answerMessage(QMessageBox::StandardButton b) { messageAnswers.enqueue(b); }
    void answerColor(int c) { colorAnswers.enqueue(c); }
    void answerFont(std::optional<QFont> f) { fontAnswers.enqueue(f); }
    void answerPicture(const QString& p) { pictureAnswers.enqueue(p); }
    void answerFolder(const QString& p) { folderAnswers.enqueue(p); }
    void answerText(std::optional<QString> t) { textAnswers.enqueue(t); }
    // The next modal screen is handed to `driver`, which may press its controls; its return value
    // is the screen's result. The dialog is shown (not exec'd) while the driver runs.
    void onExec(std::function<int(QDialog*)> driver) { execDrivers.enqueue(std::move(driver)); }

    QMessageBox::StandardButton message(QWidget* parent, const QString& text,
                                        QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                        const QString& title,
                                        QMessageBox::StandardButton defaultButton) override;
    int color(QWidget* parent, int initial) override;
    std::optional<QFont> font(QWidget* parent, const QFont& initial) override;
    QString picture(QWidget* parent, const QString& caption, const QString& filter,
                    const QString& dir) override;
    QString openFile(QWidget* parent, const QString& caption, const QString& filter,
                     const QString& dir) override;
    QString saveFile(QWidget* parent, const QString& caption, const QString& filter,
                     const QString& dir) override;
    QString folder(QWidget* parent, const QString& caption, const QString& dir) override;
    std::optional<QString> text(QWidget* parent, const QString& caption, const QString& label,
                                const QString& initial) override;
    int exec(QDialog* dialog) override;
    bool openUrl(const QString& url) override;

    // What was asked, in order.
    QStringList messages;       // message texts
    QStringList titles;         // message titles
    QStringList pickerCaptions; // captions of file, folder, text questions
    QStringList urls;           // pages opened
    QStringList execed;         // object names of the modal screens run
    QStringList unanswered;     // questions that found no queued answer

    QQueue<QMessageBox::StandardButton> messageAnswers;
    QQueue<int> colorAnswers;
    QQueue<std::optional<QFont>> fontAnswers;
    QQueue<QString> pictureAnswers, openFileAnswers, saveFileAnswers, folderAnswers;
    QQueue<std::optional<QString>> textAnswers;
    QQueue<std::function<int(QDialog*)>> execDrivers;

    // Installs the prompter for the lifetime of the scope.
    class Scope {
      public:
        explicit Scope(ScriptedPrompter& p) { setPrompter(&p); }
        ~Scope() { setPrompter(nullptr); }
    };
};

} // namespace calendra::ui

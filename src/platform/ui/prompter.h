#pragma once
#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace calendra::ui {

// Every modal question, common dialog and modal screen goes through the one Prompter, so a
// test can install its own (see ScriptedPrompter) and answer without a person.
class Prompter {
  public:
    virtual ~Prompter() = default;

    // A message box; the title defaults to "Calendra". Returns the button pressed.
    virtual QMessageBox::StandardButton
    message(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::Icon icon = QMessageBox::Information,
            const QString& title = QStringLiteral("Calendra"),
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) = 0;

    // Colour dialog: the chosen colour as one integer c (red + green*256 + blue*65536), -1 when cancelled.
    virtual int color(QWidget* parent, int initial) = 0;
    virtual std::optional<QFont> font(QWidget* parent, const QFont& initial) = 0;
    // Picture-file picker: the chosen path, empty when cancelled. `filter` as QFileDialog takes it.
    virtual QString picture(QWidget* parent, const QString& caption, const QString& filter,
                            const QString& dir) = 0;
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& filter,
                             const QString& dir) = 0;
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& filter,
                             const QString& dir) = 0;
    virtual QString folder(QWidget* parent, const QString& caption, const QString& dir) = 0;
    // A one-line text question; nullopt when cancelled.
    virtual std::optional<QString> text(QWidget* parent, const QString& caption, const QString& label,
                                        const QString& initial) = 0;

    // Runs a modal screen and returns its result code. The default runs dialog->exec();
    // a test prompter can instead drive the dialog (press controls) and close it.
    virtual int exec(QDialog* dialog) = 0;

    // Opens a web page or a document in the default viewer (browser, help viewer).
    virtual bool openUrl(const QString& url) = 0;
};

// The program's prompter (the real dialogs until a test installs another). Never null.
Prompter& prompter();
// Installs `p` (not owned); nullptr restores the real dialogs.
void setPrompter(Prompter* p);

// The interactive prompter used when no test has installed one.
class RealPrompter : public Prompter {
  public:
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
};

// Shorthands over prompter().
QMessageBox::StandardButton message(const QString& text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::Icon icon = QMessageBox::Information,
                                    const QString& title = QStringLiteral("Calendra"));

// The transient status window: shows a short notice without waiting for a key; it goes away
// by itself after a few seconds or at the next notice. Every notice is also kept in a short
// history that tests read.
void status(const QString& text, int milliseconds = 2500);
QStringList statusHistory();
void clearStatusHistory();

} // namespace calendra::ui

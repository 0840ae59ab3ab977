/*
 * Builds the menu bar and connects each command to its action: leaving the program, editing text,
 * opening a web page or showing a dialog. definemenu() adds the pads from left to right, and
 * addCommand() gives each pop-up entry its object name, status text and shortcut. Edit commands
 * all pass through edit(), which looks up the focused control when the command is triggered and
 * hands it to apply(). The handlers are wrapped in ui::guarded, and status texts set here are what
 * the main window shows at its foot.
 */
#include "shell/menubar.h"
#include "platform/ui/guard.h"
#include "shell/helpviewer.h"
#include "shell/settings.h"
#include "shell/tessabout.h"
#include "shell/weblinks.h"
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace calendra::shell {

namespace {

enum class EditCommand { Undo, Redo, Cut, Copy, Paste, Clear, SelectAll };

// Clear removes only the selection: with none, QLineEdit::del() would take the character after
// the cursor.
void clearSelection(QLineEdit* e) {
    if (e->hasSelectedText())
        e->del();
}
// Serves QPlainTextEdit and QTextEdit. textCursor() returns a copy, but removing through it still
// edits the document, and with nothing selected it does nothing, so no check is needed.
template <class TextEdit> void clearSelection(TextEdit* e) {
    e->textCursor().removeSelectedText();
}

// One body fits all three control classes because they share these method names. Only Clear
// differs, and overload resolution picks the QLineEdit version of clearSelection() for a line edit
// and the template for the others.
template <class Control> void apply(EditCommand cmd, Control* e) {
    switch (cmd) {
    case EditCommand::Undo:
        e->undo();
        break;
    case EditCommand::Redo:
        e->redo();
        break;
    case EditCommand::Cut:
        e->cut();
        break;
    case EditCommand::Copy:
        e->copy();
        break;
    case EditCommand::Paste:
        e->paste();
        break;
    case EditCommand::Clear:
        clearSelection(e);
        break;
    case EditCommand::SelectAll:
        e->selectAll();
        break;
    }
}

// The editing commands act on the text control that has the focus.
void edit(EditCommand cmd) {
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return;
    // A spin box can hold the focus itself while its text lives in a child line edit, so the
    // command is redirected there. Without such a child w becomes null, the casts below yield null
    // too, and nothing happens.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        w = spin->findChild<QLineEdit*>();
    // A focused widget of another type, such as a button or a list, matches none of the casts and
    // the command is ignored.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        apply(cmd, e);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        apply(cmd, e);
    else if (auto* e = qobject_cast<QTextEdit*>(w))
        apply(cmd, e);
}

// The object name is set apart from the visible text, so a command can be found by name even if
// its caption changes. Empty status text or an empty key leaves that property unset.
QAction* addCommand(QMenu* menu, const QString& name, const QString& text, const QString& status,
                    const QKeySequence& key = {}) {
    QAction* a = menu->addAction(text);
    a->setObjectName(name);
    if (!status.isEmpty())
        a->setStatusTip(status);
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

} // namespace

void definemenu(QMainWindow& w) {
    QMenuBar* bar = w.menuBar();
    // Removing the present entries first lets definemenu() run again on the same window without
    // showing each pad twice.
    bar->clear();
    bar->setVisible(true);

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("padfile"));
    QAction* exitAction = addCommand(file, "barexit", "E&xit", "Quits Calendra");
    // exit(0) ends the event loop directly and does not itself send the window a close event, so
    // this path does not go through MainWindow::closeEvent().
    QObject::connect(exitAction, &QAction::triggered, ui::guarded([] { QCoreApplication::exit(0); }));

    QMenu* editMenu = bar->addMenu(QStringLiteral("&Edit"));
    editMenu->setObjectName(QStringLiteral("padedit"));
    // Each bar shows its key label as given, after a tab, in place of the key's own name.
    struct EditBar {
        const char* name;
        const char* text;
        const char* status;
        QKeySequence key;
        const char* label;
        EditCommand cmd;
    };
    // The row order is the menu order. A row with a null name stands for a separator, and its
    // other fields are not read.
    const EditBar editBars[] = {
        {"barundo", "Undo", "", QKeySequence(Qt::CTRL | Qt::Key_Z), "CTRL+Z", EditCommand::Undo},
        {"barredo", "Redo", "", QKeySequence(Qt::CTRL | Qt::Key_R), "CTRL+R", EditCommand::Redo},
        {nullptr, nullptr, nullptr, {}, nullptr, EditCommand::Undo},
        {"barcut", "Cu&t", "Removes the selection and places it onto the Clipboard",
         QKeySequence(Qt::CTRL | Qt::Key_X), "Ctrl+X", EditCommand::Cut},
        {"barcopy", "&Copy", "Copies the selection onto the Clipboard", QKeySequence(Qt::CTRL | Qt::Key_C),
         "Ctrl+C", EditCommand::Copy},
        {"barpaste", "&Paste", "Pastes the contents of the Clipboard", QKeySequence(Qt::CTRL | Qt::Key_V),
         "Ctrl+V", EditCommand::Paste},
        {"barclear",
         "Cle&ar",
         "Removes the selection and does not place it onto the Clipboard",
         {},
         "",
         EditCommand::Clear},
        {"barselectall", "Se&lect All", "Selects all text or items in the current window",
         QKeySequence(Qt::CTRL | Qt::Key_A), "Ctrl+A", EditCommand::SelectAll},
    };
    for (const EditBar& b : editBars) {
        if (!b.name) {
            editMenu->addSeparator();
            continue;
        }
        QString text = QString::fromLatin1(b.text);
        // A menu shows what follows a tab in its shortcut column: "Cu&t" with the label "Ctrl+X"
        // becomes "Cu&t", a tab, "Ctrl+X". Clear has an empty label and gets no tab. The label is
        // display text only; the working shortcut comes from b.key, so a change to one needs the
        // same change to the other.
        if (*b.label)
            text += QLatin1Char('\t') + QString::fromLatin1(b.label);
        QAction* a =
            addCommand(editMenu, QString::fromLatin1(b.name), text, QString::fromLatin1(b.status), b.key);
        // The focused control handles its own keys; the bar's key acts when it does not.
        a->setShortcutContext(Qt::WindowShortcut);
        // The command is copied so that the lambda holds a value of its own: b refers to the local
        // array, which is gone by the time the user triggers the action.
        const EditCommand cmd = b.cmd;
        QObject::connect(a, &QAction::triggered, ui::guarded([cmd] { edit(cmd); }));
    }

    QMenu* kits = bar->addMenu(QStringLiteral("&Calendar Kits"));
    kits->setObjectName(QStringLiteral("padkits"));
    const char* const kitBars[][2] = {{"barwallkit", "Wall Calendar Kit"},
                                      {"barminiwallkit", "Mini Wall Calendar Kit"},
                                      {"barcdcasekit", "CD Case Calendar Kit"},
                                      {"bardeskkit", "Desk Calendar Kit"}};
    for (const auto& k : kitBars) {
        QAction* a = addCommand(kits, QString::fromLatin1(k[0]), QString::fromLatin1(k[1]), {});
        // The four kits differ only in name and caption; each opens the same page with the same
        // second argument.
        QObject::connect(a, &QAction::triggered, ui::guarded([] {
                             openMakerPage(QStringLiteral("calendarkits.htm"),
                                           QStringLiteral("source=CalendraSoftware"));
                         }));
    }

    QMenu* printing = bar->addMenu(QStringLiteral("&Calendar Printing"));
    printing->setObjectName(QStringLiteral("padprinting"));
    const char* const printBars[][2] = {{"barwallprint", "Wall Calendar"},
                                        {"barannualprint", "Annual Calendar"},
                                        {"barcdcaseprint", "CD Case Calendar"}};
    for (const auto& p : printBars) {
        QAction* a = addCommand(printing, QString::fromLatin1(p[0]), QString::fromLatin1(p[1]), {});
        // As with the kits, the entry chosen makes no difference to the page that opens.
        QObject::connect(a, &QAction::triggered,
                         ui::guarded([] { openPrintPage(QStringLiteral("personalizedcalendars.htm")); }));
    }

    QMenu* other = bar->addMenu(QStringLiteral("&Other"));
    other->setObjectName(QStringLiteral("padother"));
    QObject::connect(addCommand(other, "barstockphotos", "Stock Photos on the Web", {}), &QAction::triggered,
                     ui::guarded([] { openMakerPage(QStringLiteral("pictures.htm")); }));
    other->addSeparator();
    QObject::connect(addCommand(other, "bartellafriend", "Tell a Friend", {}), &QAction::triggered,
                     ui::guarded([] { openMakerPage(QStringLiteral("tellafriend.htm")); }));
    QObject::connect(addCommand(other, "barnewsletter", "Join Newsletter", {}), &QAction::triggered,
                     ui::guarded([] { openMakerPage(QStringLiteral("newslettersubscribe.htm")); }));

    // Settings is a pad without a pop-up: choosing it opens the dialog at once.
    QAction* settingsPad = bar->addAction(QStringLiteral("&Settings"));
    settingsPad->setObjectName(QStringLiteral("padsettings"));
    // Handlers that need a parent window capture this pointer by value. They also pass win as the
    // connection's context object, so Qt drops the connection when the window is destroyed and the
    // pointer is not used after that.
    QMainWindow* win = &w;
    QObject::connect(settingsPad, &QAction::triggered, win, ui::guarded([win] {
                         // The dialog lives on the stack, so a new one is built at each choice and
                         // destroyed once execModal() returns.
                         settings d(win);
                         d.execModal();
                     }));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("padhelp"));
    QObject::connect(addCommand(help, "barhelp", "Help", {}), &QAction::triggered, win,
                     ui::guarded([win] { showHelp(win); }));
    help->addSeparator();
    QObject::connect(addCommand(help, "bartechsupport", "Tech Support", {}), &QAction::triggered,
                     ui::guarded([] { openMakerPage(QStringLiteral("calendrasupport.htm")); }));
    QObject::connect(addCommand(help, "barsuggestions", "Suggestions / Comments", {}), &QAction::triggered,
                     ui::guarded([] { openMakerPage(QStringLiteral("suggestions.htm")); }));
    QObject::connect(addCommand(help, "barupdates", "Check for Updates", {}), &QAction::triggered,
                     ui::guarded([] { openMakerPage(QStringLiteral("thankyoucalendra.htm")); }));
    help->addSeparator();
    QObject::connect(addCommand(help, "barabout", "About Calendra", {}), &QAction::triggered, win,
                     ui::guarded([win] {
                         // Built anew for each showing, like the settings dialog, with the main
                         // window as its parent.
                         AboutDialog d(win);
                         d.execModal();
                     }));
}

} // namespace calendra::shell

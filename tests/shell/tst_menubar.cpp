/*
 * Checks the menu bar that shell::definemenu puts on a window: its pads, key labels and status
 * texts, and what its commands do. Each test builds a ShellFixture first, then a window, then the
 * menu, and finds commands by object name. Where a command would open a web page or a modal
 * dialog, a ScriptedPrompter takes its place and records the address or the dialog's name for
 * comparison. The Scope has to exist before the command is triggered.
 */
#include "platform/ui/scriptedprompter.h"
#include "shell/helpviewer.h"
#include "shell/mainwindow.h"
#include "shell/menubar.h"
#include "shell/weblinks.h"
#include "support_shell.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTextBrowser>
#include <QtTest>

using namespace calendra;

namespace {

// The search goes through the menus below the bar as well, so a command is found whichever pad
// holds it. An unknown name gives null, and most callers use the result at once, so renaming an
// action in the menu means changing it here too.
QAction* action(QMainWindow& w, const QString& name) {
    return w.menuBar()->findChild<QAction*>(name);
}

// Texts come back in bar order with their ampersands, so a comparison fixes both the order of the
// pads and their access keys.
QStringList padTitles(QMainWindow& w) {
    QStringList out;
    for (QAction* a : w.menuBar()->actions())
        out << a->text();
    return out;
}

} // namespace

class tst_menubar : public QObject {
    Q_OBJECT
  private slots:
    void pads();
    void statusTextShowsWhileHighlighted();
    void editCommandsActOnFocusedBox();
    void webLinks_data();
    void webLinks();
    void siteAddressesAreSettings();
    void settingsPadOpensDialog();
    void aboutBox();
    void helpWindow();
};

void tst_menubar::pads() {
    ShellFixture f;
    QVERIFY(f.ok());
    QMainWindow w;
    // Put on the bar before definemenu runs. The expected list below has no "Stray", so definemenu
    // must replace what the bar already holds instead of adding to it.
    w.menuBar()->addMenu("Stray");
    shell::definemenu(w);
    QCOMPARE(padTitles(w), QStringList({"&File", "&Edit", "&Calendar Kits", "&Calendar Printing", "&Other",
                                        "&Settings", "&Help"}));
    QVERIFY(!action(w, "padsettings")->menu()); // no pop-up
    QCOMPARE(action(w, "barcut")->statusTip(),
             QString("Removes the selection and places it onto the Clipboard"));
    QCOMPARE(action(w, "barcut")->shortcut(), QKeySequence("Ctrl+X"));
    QCOMPARE(action(w, "barredo")->shortcut(), QKeySequence("Ctrl+R"));
    QCOMPARE(action(w, "barselectall")->statusTip(),
             QString("Selects all text or items in the current window"));
    QVERIFY(action(w, "barclear")->shortcut().isEmpty());
    // Key labels as the bars show them.
    QCOMPARE(action(w, "barundo")->text(), QString("Undo\tCTRL+Z"));
    // The part after the tab is what Qt draws in the key column of a menu. The comparison is
    // exact, so the capitals of "CTRL+R" here and "Ctrl+C" below both matter.
    QCOMPARE(action(w, "barredo")->text(), QString("Redo\tCTRL+R"));
    QCOMPARE(action(w, "barcopy")->text(), QString("&Copy\tCtrl+C"));
    QCOMPARE(action(w, "barclear")->text(), QString("Cle&ar"));
    QVERIFY(!action(w, "barexit")->statusTip().isEmpty());
}

// The main window has no status bar; a highlighted command's status text shows all the same.
void tst_menubar::statusTextShowsWhileHighlighted() {
    ShellFixture f;
    QVERIFY(f.ok());
    // A shell::MainWindow and not a plain QMainWindow, because statusText() belongs to it.
    shell::MainWindow w;
    shell::definemenu(w);
    w.resize(640, 480);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* edit = w.menuBar()->findChild<QMenu*>("padedit");
    // Making the pad active opens its pop-up, which has to be visible before a command in it can
    // be highlighted.
    w.menuBar()->setActiveAction(edit->menuAction());
    QTRY_VERIFY(edit->isVisible());
    edit->setActiveAction(action(w, "barcopy"));
    QTRY_COMPARE(w.statusText(), QString("Copies the selection onto the Clipboard"));
    edit->setActiveAction(action(w, "barselectall"));
    QTRY_COMPARE(w.statusText(), QString("Selects all text or items in the current window"));
    edit->close();
    // With no pad active and the menu closed, the text must go back to empty and not keep the last
    // command's description.
    w.menuBar()->setActiveAction(nullptr);
    QTRY_COMPARE(w.statusText(), QString());
}

void tst_menubar::editCommandsActOnFocusedBox() {
    ShellFixture f;
    QVERIFY(f.ok());
    QMainWindow w;
    shell::definemenu(w);
    auto* box = new QLineEdit("Smith Family", &w);
    w.setCentralWidget(box);
    w.show();
    // QApplication::focusWidget() reports a widget only in the active window, and activation may
    // arrive late, hence the wait below before a command is triggered.
    QApplication::setActiveWindow(&w);
    box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    // Clear without a selection leaves the text alone.
    box->setCursorPosition(0);
    // The cursor stands before the "S". If Clear fell back to deleting the next character, the box
    // would read "mith Family".
    action(w, "barclear")->trigger();
    QCOMPARE(box->text(), QString("Smith Family"));
    action(w, "barselectall")->trigger();
    QCOMPARE(box->selectedText(), QString("Smith Family"));
    action(w, "barclear")->trigger();
    QCOMPARE(box->text(), QString());
    // Undo has to bring the text back, so Clear must edit through the box's own undo history.
    // Emptying it with setText() would wipe that history and leave nothing to restore.
    action(w, "barundo")->trigger();
    QCOMPARE(box->text(), QString("Smith Family"));
}

void tst_menubar::webLinks_data() {
    QTest::addColumn<QString>("bar");
    // True expects the page under shell::makerSite(), false under shell::printSite().
    QTest::addColumn<bool>("maker");
    QTest::addColumn<QString>("page");
    const QString kits = "calendarkits.htm?source=CalendraSoftware";
    for (const char* b : {"barwallkit", "barminiwallkit", "barcdcasekit", "bardeskkit"})
        QTest::newRow(b) << b << true << kits;
    for (const char* b : {"barwallprint", "barannualprint", "barcdcaseprint"})
        QTest::newRow(b) << b << false << "personalizedcalendars.htm";
    QTest::newRow("stock photos") << "barstockphotos" << true << "pictures.htm";
    QTest::newRow("tell a friend") << "bartellafriend" << true << "tellafriend.htm";
    QTest::newRow("newsletter") << "barnewsletter" << true << "newslettersubscribe.htm";
    QTest::newRow("tech support") << "bartechsupport" << true << "calendrasupport.htm";
    QTest::newRow("suggestions") << "barsuggestions" << true << "suggestions.htm";
    QTest::newRow("updates") << "barupdates" << true << "thankyoucalendra.htm";
}

void tst_menubar::webLinks() {
    QFETCH(QString, bar);
    QFETCH(bool, maker);
    QFETCH(QString, page);
    ShellFixture f;
    QVERIFY(f.ok());
    QMainWindow w;
    shell::definemenu(w);
    ui::ScriptedPrompter sp;
    // Declared after sp and therefore destroyed before it, so the scope never outlives the
    // prompter it refers to.
    ui::ScriptedPrompter::Scope scope(sp);
    QAction* a = action(w, bar);
    QVERIFY(a);
    a->trigger();
    // The list must hold exactly one address, so a command that opened its page twice would fail.
    // The slash is added here, which means the site functions return addresses without one at the
    // end.
    QCOMPARE(sp.urls, QStringList{(maker ? shell::makerSite() : shell::printSite()) + "/" + page});
    QVERIFY(sp.urls.first().startsWith("https://"));
}

void tst_menubar::siteAddressesAreSettings() {
    ShellFixture f;
    QVERIFY(f.ok());
    const QString shipped = shell::makerSite();
    QVERIFY(!shipped.isEmpty());
    QVERIFY(!shell::printSite().isEmpty());
    {
        // The inner block matters: QSettings writes its changes to the file at the latest when it
        // is destroyed, so the new address is on disk before the command is triggered.
        QSettings ini(QDir(f.root()).filePath("data/calendra.ini"), QSettings::IniFormat);
        // The slash at the end is deliberate. The expected address has a single slash before
        // "suggestions.htm", so the one typed in the setting must be dropped before the page is
        // joined on.
        ini.setValue("web/makersite", "https://maker.test/");
    }
    QMainWindow w;
    shell::definemenu(w);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    action(w, "barsuggestions")->trigger();
    QCOMPARE(sp.urls, QStringList{"https://maker.test/suggestions.htm"});
}

void tst_menubar::settingsPadOpensDialog() {
    ShellFixture f;
    QVERIFY(f.ok());
    QMainWindow w;
    shell::definemenu(w);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    action(w, "padsettings")->trigger();
    QCOMPARE(sp.execed, QStringList{"settings"});
}

void tst_menubar::aboutBox() {
    ShellFixture f;
    QVERIFY(f.ok());
    QMainWindow w;
    shell::definemenu(w);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    bool stillOpen = false;
    QString title;
    // The callback runs in place of the modal loop, while trigger() is still busy. It therefore
    // only collects values in the captured locals, and the checks follow once the dialog is gone.
    sp.onExec([&](QDialog* d) {
        title = d->windowTitle();
        auto* b = d->findChild<QPushButton*>("Command1");
        b->click();
        // The second click shows that the button leaves the box open and opens the page again each
        // time, which is why the page is expected twice.
        b->click();
        stillOpen = d->isVisible();
        d->close();
        return 0;
    });
    action(w, "barabout")->trigger();
    QCOMPARE(sp.execed, QStringList{"tessabout"});
    QCOMPARE(title, QString("Version Information"));
    QVERIFY(stillOpen);
    const QString page = shell::makerSite() + "/thankyoucalendra.htm";
    QCOMPARE(sp.urls, QStringList({page, page}));
}

void tst_menubar::helpWindow() {
    ShellFixture f;
    QVERIFY(f.ok());
    QMainWindow w;
    shell::definemenu(w);
    // Help is not modal: trigger() returns with the window open, and it is then found as a child
    // of the main window.
    action(w, "barhelp")->trigger();
    auto* help = w.findChild<shell::helpviewer*>("helpviewer");
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(help->browser()->toPlainText().contains("Calendra Help"));
    // Pages of the help open in the window; outside addresses go to the browser.
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // Emitting the signal stands in for a click on a link. The relative name must resolve inside
    // the help folder.
    emit help->browser()->anchorClicked(QUrl("projects.html"));
    QVERIFY(help->browser()->source().toString().endsWith("help/projects.html"));
    QVERIFY(help->browser()->toPlainText().contains("New Project"));
    emit help->browser()->anchorClicked(QUrl("https://example.org/page.htm"));
    // One entry only, so the click on "projects.html" was not passed to the browser as well.
    QCOMPARE(sp.urls, QStringList{"https://example.org/page.htm"});
    help->close();
}

QTEST_MAIN(tst_menubar)
#include "tst_menubar.moc"

/*
 * Tests the Calendar Projects list: opening, closing and deleting, and which name the dialog hands
 * back. init() creates three projects in a new fixture, and each test then scripts the dialog
 * through a ScriptedPrompter callback that runs inside execModal(). Inside the callback a test
 * selects an entry and presses buttons; after it, the test checks returnValue() and the rows left
 * in the tables. The returned name follows the highlighted entry, not the button used to leave.
 */
#include "platform/db/cursor.h"
#include "platform/ui/application.h"
#include "platform/ui/scriptedprompter.h"
#include "shell/openproject.h"
#include "shell/projects.h"
#include "support_shell.h"
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

using namespace calendra;

namespace {

// Reads the entries from top to bottom, so comparing the result checks the sort order too.
QStringList entries(QDialog* d) {
    QStringList out;
    auto* list = d->findChild<QListWidget*>("List1");
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The exact match keeps "Smith" from also finding "Smith Family". If nothing is found, QVERIFY
// records the failure but leaves only this helper, and the calling callback carries on.
void select(QDialog* d, const QString& name) {
    auto* list = d->findChild<QListWidget*>("List1");
    const auto found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found.first());
}

} // namespace

class tst_openproject : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void openResults_data();
    void openResults();
    void doubleClickOpens();
    void deleteYesNo_data();
    void deleteYesNo();
    void deleteThenCloseIsBlank();
    void blankNamedRowsListedFirstAndDeletable();
    void focusAloneHighlightsNothing_data();
    void focusAloneHighlightsNothing();

  private:
    // Shared by the test functions but replaced for each one, so deletions do not carry over.
    std::unique_ptr<ShellFixture> f;
};

// Qt Test calls this before each test function and again before each data row, so every row starts
// with the same three projects.
void tst_openproject::init() {
    f = std::make_unique<ShellFixture>();
    QVERIFY(f->ok());
    // Neither created in list order nor alike in case, and one name is the start of another. That
    // exercises sorting as well as exact matching on delete.
    for (const char* n : {"Smith Family", "Smith", "adams"})
        QCOMPARE(shell::createProject(f->session(), n, 1, 2027), shell::CreateResult::Created);
}

void tst_openproject::cleanup() {
    f.reset();
}

void tst_openproject::openResults_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("result");
    QTest::newRow("open") << "Smith"
                          << "Command1"
                          << "Smith";
    // Closing still returns the highlighted name; Close is not a cancel in this dialog.
    QTest::newRow("close with selection") << "Smith Family"
                                          << "Command2"
                                          << "Smith Family";
    QTest::newRow("close box with selection") << "adams"
                                              << ""
                                              << "adams";
    QTest::newRow("open without selection") << ""
                                            << "Command1"
                                            << "";
}

void tst_openproject::openResults() {
    QFETCH(QString, selected);
    QFETCH(QString, button);
    QFETCH(QString, result);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QStringList listed;
    sp.onExec([&](QDialog* d) {
        listed = entries(d);
        if (!selected.isEmpty())
            select(d, selected);
        if (button.isEmpty())
            d->close();
        else
            d->findChild<QPushButton*>(button)->click();
        return d->result();
    });
    // Installed before the dialog opens, so the check after execModal() shows whether the dialog
    // left it in place.
    ui::installErrorHandler();
    shell::openproject dlg;
    QCOMPARE(dlg.windowTitle(), QString("Calendar Projects"));
    dlg.execModal();
    // The global error handler stays on whichever way the list is left.
    QVERIFY(ui::errorHandlerInstalled());
    // Removed before the comparisons below, because a failing QCOMPARE returns at once and would
    // leave the handler on for later tests.
    ui::removeErrorHandler();
    // Capitals sort before small letters, which puts "adams" last.
    QCOMPARE(listed, QStringList({"Smith", "Smith Family", "adams"}));
    QCOMPARE(dlg.returnValue(), result);
}

void tst_openproject::doubleClickOpens() {
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    bool closed = false;
    sp.onExec([&](QDialog* d) {
        auto* list = d->findChild<QListWidget*>("List1");
        QListWidgetItem* item = list->findItems("adams", Qt::MatchExactly).value(0);
        // Stands in for a real double click. Nothing was highlighted beforehand, so the name has
        // to come from the item the signal carries.
        emit list->itemDoubleClicked(item);
        closed = !d->isVisible();
        return d->result();
    });
    shell::openproject dlg;
    dlg.execModal();
    QVERIFY(closed);
    QCOMPARE(dlg.returnValue(), QString("adams"));
}

void tst_openproject::deleteYesNo_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("withSelection");
    QTest::newRow("yes") << true << true;
    QTest::newRow("no") << false << true;
    QTest::newRow("yes without selection") << true << false;
}

void tst_openproject::deleteYesNo() {
    QFETCH(bool, yes);
    QFETCH(bool, withSelection);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // The status history outlives a single test, so a "No Delete" from an earlier row would
    // otherwise be found again below.
    ui::clearStatusHistory();
    sp.answerMessage(yes ? QMessageBox::Yes : QMessageBox::No);
    QStringList after;
    sp.onExec([&](QDialog* d) {
        if (withSelection)
            select(d, "Smith");
        d->findChild<QPushButton*>("Command3")->click();
        after = entries(d);
        const bool open = d->isVisible();
        d->findChild<QPushButton*>("Command2")->click();
        return open ? 1 : 0;
    });
    shell::openproject dlg;
    QCOMPARE(dlg.execModal(), 1); // the dialog stays open after Delete
    QCOMPARE(sp.messages, QStringList{"Delete? Are you sure?"});
    QCOMPARE(sp.titles, QStringList{"Delete?"});
    // Both are needed. With Yes but no selection the question is still asked, yet all 14 "Smith"
    // rows stay.
    const bool deleted = yes && withSelection;
    QCOMPARE(after.contains("Smith"), !deleted);
    QVERIFY(after.contains("Smith Family"));
    QCOMPARE(f->rowsOf("cwallimages", "Smith"), deleted ? 0 : 14);
    QCOMPARE(f->rowsOf("cwallimages", "Smith Family"), 14);
    // Deleting a project leaves its lastpick row, so one row is expected in all three cases.
    QCOMPARE(f->rowsOf("lastpick", "Smith"), 1);
    // Depends on the answer alone: Yes without a selection deletes nothing but does not report "No
    // Delete" either.
    QCOMPARE(ui::statusHistory().contains("No Delete"), !yes);
}

void tst_openproject::deleteThenCloseIsBlank() {
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    sp.answerMessage(QMessageBox::Yes);
    sp.onExec([&](QDialog* d) {
        select(d, "adams");
        // Deleting must also forget the highlighted name. Close returns the current selection, so
        // otherwise the caller would be given a project that has just been removed.
        d->findChild<QPushButton*>("Command3")->click();
        d->findChild<QPushButton*>("Command2")->click();
        return d->result();
    });
    shell::openproject dlg;
    dlg.execModal();
    QCOMPARE(dlg.returnValue(), QString());

    // The next opening no longer lists it.
    sp.onExec([&](QDialog* d) {
        // QCOMPARE returns without a value when it fails, which does not compile in a callback
        // that returns int. The inner lambda returns nothing, so the macro can be used there.
        [&] { QCOMPARE(entries(d), QStringList({"Smith", "Smith Family"})); }();
        d->close();
        return 0;
    });
    shell::openproject again;
    again.execModal();
}

void tst_openproject::blankNamedRowsListedFirstAndDeletable() {
    // Rows with a blank name, as an older version could leave them.
    f->session().use("cannualimages").append({{"it_calname", ""}});
    f->session().use("cwallimages").append({{"wl_calname", ""}, {"wl_month", 0}});
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    sp.answerMessage(QMessageBox::Yes);
    QStringList before, after;
    sp.onExec([&](QDialog* d) {
        before = entries(d);
        // Chosen by position: the empty name sorts before the others and is therefore row 0.
        d->findChild<QListWidget*>("List1")->setCurrentRow(0);
        d->findChild<QPushButton*>("Command3")->click();
        after = entries(d);
        d->close();
        return 0;
    });
    shell::openproject dlg;
    dlg.execModal();
    QCOMPARE(before, QStringList({"", "Smith", "Smith Family", "adams"}));
    QCOMPARE(after, QStringList({"Smith", "Smith Family", "adams"}));
    QCOMPARE(f->rowsOf("cwallimages", ""), 0);
    // A blank name must match blank rows only and not act as the beginning of every name, which
    // would delete the other projects too.
    QCOMPARE(f->rowsOf("cwallimages", "Smith"), 14);
}

void tst_openproject::focusAloneHighlightsNothing_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("Close") << "Command2";
    QTest::newRow("Delete, Yes, Close") << "Command3";
}

void tst_openproject::focusAloneHighlightsNothing() {
    // The list takes the focus when the dialog opens and the view then marks its first entry
    // current, without highlighting it: that entry is not the selected name.
    QFETCH(QString, button);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    sp.answerMessage(QMessageBox::Yes);
    sp.onExec([&](QDialog* d) {
        auto* list = d->findChild<QListWidget*>("List1");
        // The list can take the focus only in an active window, so this comes before setFocus().
        QApplication::setActiveWindow(d);
        list->setFocus(Qt::TabFocusReason);
        [&] { QTRY_VERIFY(list->hasFocus()); }();
        // In the Delete row, Yes is answered with an entry current but not highlighted. Nothing
        // may be removed, and Close follows in both rows.
        if (button == "Command3")
            d->findChild<QPushButton*>(button)->click();
        d->findChild<QPushButton*>("Command2")->click();
        return d->result();
    });
    shell::openproject dlg;
    dlg.execModal();
    QCOMPARE(dlg.returnValue(), QString());
    QCOMPARE(f->rowsOf("cwallimages", "Smith"), 14); // the first entry
}

QTEST_MAIN(tst_openproject)
#include "tst_openproject.moc"

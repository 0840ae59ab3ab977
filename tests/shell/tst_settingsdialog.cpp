/*
 * Checks that the settings dialog shows the stored weekday and month names and writes edits back
 * when it closes, not before. The dialog runs modally without a user: a ScriptedPrompter hands it
 * to a callback, which edits the boxes and closes it. The tests then read the days and months
 * tables through the fixture's own session, which has to be refreshed to see what the dialog
 * wrote.
 */
#include "platform/db/cursor.h"
#include "platform/ui/application.h"
#include "platform/ui/scriptedprompter.h"
#include "shell/settings.h"
#include "support_shell.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace calendra;

class tst_settingsdialog : public QObject {
    Q_OBJECT
  private slots:
    void showsShippedNames();
    void writesOnlyOnClose_data();
    void writesOnlyOnClose();
    void untouchedNamesAreStoredUnchanged();
};

void tst_settingsdialog::showsShippedNames() {
    ShellFixture f;
    QVERIFY(f.ok());
    // The handler is global state: it is switched on to prove that building the dialog leaves it
    // on, then removed so that it does not carry over into the tests that follow.
    ui::installErrorHandler();
    shell::settings d;
    QVERIFY(ui::errorHandlerInstalled()); // the global error handler stays on
    ui::removeErrorHandler();
    QCOMPARE(d.windowTitle(), QString(" Calendar Settings"));
    QCOMPARE(d.box("monday")->text(), QString("Monday"));
    QCOMPARE(d.box("mon")->text(), QString("MON"));
    QCOMPARE(d.box("th")->text(), QString("T"));
    QCOMPARE(d.box("mo_name12")->text(), QString("December"));
    auto* outer = d.findChild<QTabWidget*>("Pageframe1");
    QCOMPARE(outer->tabText(0), QString("Weekday Names"));
    QCOMPARE(outer->tabText(1), QString("Monthly Names"));
    auto* inner = d.findChild<QTabWidget*>("Pageframe2");
    QCOMPARE(inner->count(), 3);
    QCOMPARE(inner->tabText(2), QString("Previous/Next Months"));
    QCOMPARE(d.findChild<QPushButton*>("Command1")->text(), QString("CLOSE"));
}

void tst_settingsdialog::writesOnlyOnClose_data() {
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("CLOSE") << false;
    QTest::newRow("close box") << true;
}

void tst_settingsdialog::writesOnlyOnClose() {
    QFETCH(bool, closeBox);
    ShellFixture f;
    QVERIFY(f.ok());
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QString duringEdit;
    // The cast holds because the settings dialog is the one dialog run under this prompter. The
    // three edits cover a short name, a month and a box emptied on purpose, which must be stored
    // as empty.
    sp.onExec([&](QDialog* dlg) {
        auto* d = static_cast<shell::settings*>(dlg);
        d->box("mon")->setText("LUN");
        d->box("mo_name1")->setText("Enero");
        d->box("sunday")->setText("");
        // Nothing reaches the table while the dialog is open.
        db::Cursor& days = f.session().use("days");
        days.refresh();
        days.goTop();
        // The value is carried out and compared later, because the QtTest macros leave with a
        // plain return, which does not fit a lambda that returns int.
        duringEdit = days.text("mon");
        if (closeBox)
            d->close();
        else
            d->findChild<QPushButton*>("Command1")->click();
        return 0;
    });
    {
        shell::settings d;
        d.execModal();
    }
    QCOMPARE(duringEdit, QString("MON"));
    db::Cursor& days = f.session().use("days");
    // This session already read the row as "MON" during the edit, so it must refresh before it can
    // see "LUN".
    days.refresh();
    days.goTop();
    QCOMPARE(days.text("mon"), QString("LUN"));
    QCOMPARE(days.text("monday"), QString("Monday"));
    QCOMPARE(days.text("m"), QString("M"));
    QCOMPARE(days.text("sunday"), QString());
    // Closing updates the existing row; a second one would mean the names had been appended.
    QCOMPARE(f.rows("days"), 1);
    db::Cursor& months = f.session().use("months");
    months.refresh();
    months.goTop();
    QCOMPARE(months.text("mo_name1"), QString("Enero"));
    QCOMPARE(months.text("mo_name2"), QString("February"));
}

// Leading blanks of stored names show in the boxes, and a name the user did not edit is not
// written back at all.
void tst_settingsdialog::untouchedNamesAreStoredUnchanged() {
    ShellFixture f;
    QVERIFY(f.ok());
    {
        db::Cursor& days = f.session().use("days");
        days.goTop();
        days.replace({{"monday", "  Lundi"}, {"mon", " LU"}});
        db::Cursor& months = f.session().use("months");
        months.goTop();
        months.replace("mo_name3", "   Mars");
    }
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    sp.onExec([&](QDialog* dlg) {
        auto* d = static_cast<shell::settings*>(dlg);
        // This edited name has a leading blank as well, so it shows that saving does not trim the
        // front of the text.
        d->box("tuesday")->setText(" Mardi");
        d->close();
        return 0;
    });
    {
        shell::settings d;
        QCOMPARE(d.box("monday")->text(), QString("  Lundi"));
        d.execModal();
    }
    db::Cursor& days = f.session().use("days");
    days.refresh();
    days.goTop();
    QCOMPARE(days.value("monday").toString().trimmed(), QString("Lundi"));
    // Raw values are compared by their beginning, which proves the leading blanks and leaves room
    // for padding at the end of the column.
    QVERIFY(days.value("monday").toString().startsWith("  Lundi"));
    QVERIFY(days.value("mon").toString().startsWith(" LU"));
    QVERIFY(days.value("tuesday").toString().startsWith(" Mardi"));
    db::Cursor& months = f.session().use("months");
    months.refresh();
    months.goTop();
    QVERIFY(months.value("mo_name3").toString().startsWith("   Mars"));
}

QTEST_MAIN(tst_settingsdialog)
#include "tst_settingsdialog.moc"

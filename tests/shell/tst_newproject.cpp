/*
 * Tests the New Calendar Project dialog together with the tables it fills. runDialog() scripts a
 * whole session: it registers a callback with the ScriptedPrompter, and execModal() then runs that
 * callback in place of waiting for a user. The tests compare the name the dialog returns, the
 * messages recorded and the rows left in the fixture's tables. Each test has its own ShellFixture,
 * so row counts start from an empty set of projects.
 */
#include "platform/db/cursor.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/scriptedprompter.h"
#include "shell/projects.h"
#include "shell/snewcalendar.h"
#include "support_shell.h"
#include <QComboBox>
#include <QDate>
#include <QtTest>

using namespace calendra;

namespace {

// Runs New Calendar Project: types `name`, picks the month and year, then presses `button`
// ("Command1" Create, "Command2" Close, "" the close box). Returns the dialog's result.
QString runDialog(ui::ScriptedPrompter& sp, const QString& name, const QString& button, int month = 0,
                  int year = 0) {
    // Registered before execModal() because it runs inside that call. The arguments are captured
    // by copy.
    sp.onExec([=](QDialog* d) {
        d->findChild<QLineEdit*>("Text1")->setText(name);
        // Month 0 leaves the dialog's default. Otherwise the month counts from 1 and the list from
        // 0, so 9 picks index 8, September.
        if (month)
            d->findChild<QComboBox*>("Combo1")->setCurrentIndex(month - 1);
        // Only 0 means "leave the default"; a negative year such as -5 is still passed on to the
        // box, which the clamping test relies on.
        if (year)
            d->findChild<QSpinBox*>("Spinner1")->setValue(year);
        if (button.isEmpty())
            d->close();
        else
            d->findChild<QPushButton*>(button)->click();
        // Read after the button press, so it carries the outcome of the click and becomes the
        // result of execModal().
        return d->result();
    });
    shell::NewProjectDialog dlg;
    dlg.execModal();
    return dlg.returnValue();
}

} // namespace

class tst_newproject : public QObject {
    Q_OBJECT
  private slots:
    void opensWithDefaults();
    void results_data();
    void results();
    void existingNameMessage();
    void chosenMonthAndYearStored();
    void nameBoxTakesThirty();
    void yearBoxKeepsToTheGregorianYears_data();
    void yearBoxKeepsToTheGregorianYears();
};

void tst_newproject::opensWithDefaults() {
    ShellFixture f;
    QVERIFY(f.ok());
    shell::NewProjectDialog dlg;
    QCOMPARE(dlg.objectName(), QString("snewcalendar"));
    QCOMPARE(dlg.windowTitle(), QString("New Calendar Project"));
    QVERIFY(dlg.findChild<QLineEdit*>("Text1")->text().isEmpty());
    auto* month = dlg.findChild<QComboBox*>("Combo1");
    QCOMPARE(month->count(), 12);
    QCOMPARE(month->itemText(8), QString("September"));
    QCOMPARE(month->currentIndex() + 1, QDate::currentDate().month());
    QCOMPARE(dlg.findChild<QSpinBox*>("Spinner1")->value(), QDate::currentDate().year());
    // The same object is reached as QSpinBox elsewhere; here it must also be the project's own
    // ui::sspin.
    QVERIFY(dlg.findChild<ui::sspin*>("Spinner1"));
}

void tst_newproject::results_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("result");
    // Rows expected in cannualimages and again in lastpick: creating a project adds one to each,
    // closing adds none even when a name was typed.
    QTest::addColumn<int>("projects");
    QTest::newRow("create") << "Smith"
                            << "Command1"
                            << "Smith" << 1;
    QTest::newRow("close after typing") << "Smith"
                                        << "Command2"
                                        << "" << 0;
    QTest::newRow("close box after typing") << "Smith"
                                            << ""
                                            << "" << 0;
    QTest::newRow("close without typing") << ""
                                          << "Command2"
                                          << "" << 0;
}

void tst_newproject::results() {
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QString, result);
    QFETCH(int, projects);
    ShellFixture f;
    QVERIFY(f.ok());
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QCOMPARE(runDialog(sp, typed, button), result);
    QCOMPARE(f.rows("cannualimages"), projects);
    QCOMPARE(f.rows("lastpick"), projects);
    QVERIFY(sp.messages.isEmpty());
}

void tst_newproject::existingNameMessage() {
    ShellFixture f;
    QVERIFY(f.ok());
    // Created directly, without the dialog, so the name is already taken when the dialog offers
    // it.
    QCOMPARE(shell::createProject(f.session(), "Smith", 1, 2027), shell::CreateResult::Created);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // The hub goes on with the existing project of that name.
    QCOMPARE(runDialog(sp, " Smith ", "Command1"), QString(" Smith "));
    // " Smith " counts as the existing "Smith", so the comparison ignores outer spaces, yet the
    // name returned above keeps them as typed.
    QCOMPARE(sp.messages, QStringList{"A project with this name already exists - please try again"});
    QCOMPARE(sp.titles, QStringList{"Calendra"});
    QCOMPARE(f.rows("cannualimages"), 1);
    // One project owns 14 rows here, so 28 would mean the refused name had been stored a second
    // time.
    QCOMPARE(f.rows("cwallimages"), 14);

    // A blank name is refused and the dialog stays open; Close then chooses nothing.
    sp.messages.clear();
    // Replaces the callback left by runDialog(). The messages were cleared just before, so the
    // count further down covers this dialog alone.
    sp.onExec([](QDialog* d) {
        d->findChild<QLineEdit*>("Text1")->setText("   ");
        d->findChild<QPushButton*>("Command1")->click();
        const bool stillOpen = d->isVisible();
        d->findChild<QPushButton*>("Command2")->click();
        // The answer travels out as the dialog's result: 7 if it was still visible after Create, 0
        // if not. QVERIFY cannot be used here, since it returns without a value and this callback
        // returns an int.
        return stillOpen ? 7 : 0;
    });
    shell::NewProjectDialog dlg;
    QCOMPARE(dlg.execModal(), 7);
    QCOMPARE(dlg.returnValue(), QString());
    QCOMPARE(sp.messages.size(), 1);
    QCOMPARE(f.rows("cannualimages"), 1);
}

void tst_newproject::chosenMonthAndYearStored() {
    ShellFixture f;
    QVERIFY(f.ok());
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // Differs from the year the box opens with, so the stored value can only match if the picked
    // year was used.
    const int nextYear = QDate::currentDate().year() + 1;
    QCOMPARE(runDialog(sp, "Jones", "Command1", 9, nextYear), QString("Jones"));
    db::Cursor& wall = f.session().use("cwallimages");
    int n = 0;
    for (wall.goTop(); !wall.eof(); wall.skip(), ++n) {
        QCOMPARE(wall.text("wl_stmonth"), QString("September"));
        QCOMPARE(wall.value("wl_styear").toInt(), nextYear);
    }
    // Without this count the loop above would also pass on an empty table, having compared
    // nothing.
    QCOMPARE(n, 14);

    // Renamed months do not change the English start month that is stored.
    db::Cursor& months = f.session().use("months");
    months.goTop();
    months.replace("mo_name9", "Septiembre");
    QCOMPARE(runDialog(sp, "Brown", "Command1", 9, nextYear), QString("Brown"));
    QCOMPARE(f.rowsOf("cwallimages", "Brown"), 14);
    // The cursor was read through before "Brown" was added; it is refreshed before the search for
    // the new rows.
    wall.refresh();
    QVERIFY(wall.locate(
        [](const db::Record& r) { return r.value("wl_calname").toString().trimmed() == "Brown"; }));
    QCOMPARE(wall.text("wl_stmonth"), QString("September"));
}

void tst_newproject::nameBoxTakesThirty() {
    ShellFixture f;
    QVERIFY(f.ok());
    shell::NewProjectDialog dlg;
    auto* box = dlg.findChild<QLineEdit*>("Text1");
    QCOMPARE(box->maxLength(), 30);
    // Sends 40 characters as key presses; the last ten must be refused.
    QTest::keyClicks(box, QString(40, QLatin1Char('x')));
    QCOMPARE(box->text().size(), 30);
}

// The month grids exist only for the years 1583 to 9999; the year box clamps to them, so no
// project starts in a year that has no grids.
void tst_newproject::yearBoxKeepsToTheGregorianYears_data() {
    QTest::addColumn<int>("typed");
    // Values inside the range stay as they are, the two limits included; outside it the nearer
    // limit is stored, so 1200 becomes 1583 and 12000 becomes 9999.
    QTest::addColumn<int>("stored");
    QTest::newRow("before the Gregorian calendar") << 1200 << 1583;
    QTest::newRow("negative") << -5 << 1583;
    QTest::newRow("first year") << 1583 << 1583;
    QTest::newRow("last year") << 9999 << 9999;
    QTest::newRow("five digits") << 12000 << 9999;
}

void tst_newproject::yearBoxKeepsToTheGregorianYears() {
    QFETCH(int, typed);
    QFETCH(int, stored);
    ShellFixture f;
    QVERIFY(f.ok());
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QCOMPARE(runDialog(sp, "Early", "Command1", 1, typed), QString("Early"));
    db::Cursor& wall = f.session().use("cwallimages");
    QVERIFY(wall.locate(
        [](const db::Record& r) { return r.value("wl_calname").toString().trimmed() == "Early"; }));
    // Read back from the table and not from the box, so the clamped year is shown to reach the
    // stored project.
    QCOMPARE(wall.value("wl_styear").toInt(), stored);
}

QTEST_MAIN(tst_newproject)
#include "tst_newproject.moc"

/*
 * Checks the maintenance pass that packs the shell's tables and rebuilds their tags, both called
 * directly and through the megapack dialog. Tests create and delete projects so that marked rows
 * exist, close the session's cursors, run the pass and then count rows or read tags in the
 * database itself. The names in kTags line up by position with the first twelve entries of
 * packTables(), so the order of both lists matters.
 */
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/scriptedprompter.h"
#include "shell/megapack.h"
#include "shell/projects.h"
#include "support_shell.h"
#include <QPushButton>
#include <QtTest>

using namespace calendra;

namespace {

// The tag each of the first twelve tables has after the pass.
const QStringList kTags{"it_calname", "it_calname", "calname",   "dt_calname", "di_calname", "it_calname",
                        "it_calname", "it_calname", "themename", "wl_calname", "scalname",   "calname"};

} // namespace

class tst_maintenance : public QObject {
    Q_OBJECT
  private slots:
    void packsListedTables();
    void tagsWorkAfterPass();
    void exactlyTheKeyTagAfterPass();
    void failingTableKeepsRowsAndPassGoesOn();
    void tableThatCannotTakeItsTagIsLeftWhole();
    void dialogButtons();
};

void tst_maintenance::packsListedTables() {
    ShellFixture f;
    QVERIFY(f.ok());
    QCOMPARE(shell::packTables().size(), 21);
    QCOMPARE(shell::createProject(f.session(), "Smith", 1, 2027), shell::CreateResult::Created);
    QCOMPARE(shell::createProject(f.session(), "Jones", 1, 2027), shell::CreateResult::Created);
    shell::deleteProject(f.session(), "Smith");
    f.session().closeAll();

    auto& db = db::Database::instance();
    // Passing true counts the rows marked as deleted as well, which is how the checks below tell a
    // packed table from an unpacked one.
    const int holidays = db.physicalRowCount("holidays", true);
    QVERIFY(shell::maintenancePass(db).isEmpty());
    for (const QString& t : shell::deleteTables()) {
        // A project has one row in two of these tables and 14 in the others. After deleting Smith,
        // cwallimages goes from 28 rows to 14, while cdeskimages keeps 2 x 14 = 28 because Smith's
        // rows are only marked there.
        const int perProject = (t == "cannualimages" || t == "phonenumbers") ? 1 : 14;
        const int expected = t == "cdeskimages" ? 2 * perProject : perProject;
        QCOMPARE(db.physicalRowCount(t, true), expected); // the desk table keeps its marked rows
        // rowsOf() sees visible rows only, so Jones has the same number in the desk table as in
        // the packed ones.
        QCOMPARE(f.rowsOf(t, "Jones"), perProject);
    }
    // Deleting a project leaves its lastpick row in place, so both are still counted.
    QCOMPARE(db.physicalRowCount("lastpick", true), 2);
    QCOMPARE(db.physicalRowCount("days", true), 1);
    QCOMPARE(db.physicalRowCount("holidays", true), holidays); // shipped rows, none deleted

    // A second pass removes nothing more.
    QVERIFY(shell::maintenancePass(db).isEmpty());
    QCOMPARE(db.physicalRowCount("cwallimages", true), 14);
    QCOMPARE(db.physicalRowCount("cdeskimages", true), 28);
}

void tst_maintenance::tagsWorkAfterPass() {
    ShellFixture f;
    QVERIFY(f.ok());
    // Created out of order, so rows read in storage order would come as b, a, c and fail the
    // sorted comparison below.
    for (const char* n : {"b", "a", "c"})
        QCOMPARE(shell::createProject(f.session(), n, 1, 2027), shell::CreateResult::Created);
    f.session().closeAll();
    QVERIFY(shell::maintenancePass(db::Database::instance()).isEmpty());
    const QStringList tables = shell::packTables();
    for (int i = 0; i < 12; ++i) {
        db::Cursor& c = f.session().use(tables[i]);
        c.setOrder(kTags[i]); // throws when the tag is missing
        // This table holds themes and not projects, so it has no row b to seek.
        if (tables[i] == "csettings")
            continue;
        QStringList seen;
        for (c.goTop(); !c.eof(); c.skip())
            seen << c.text(kTags[i]);
        QStringList sorted = seen;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(seen, sorted);
        if (c.count() > 0)
            QVERIFY(c.seek("b"));
    }
}

// The pass has to replace whatever tags it finds. For example, cwallimages starts with wl_calname
// and wl_month and must end with wl_calname alone, while lastpick starts with none and must gain
// one.
void tst_maintenance::exactlyTheKeyTagAfterPass() {
    ShellFixture f;
    QVERIFY(f.ok());
    f.session().closeAll();
    auto& db = db::Database::instance();
    // Tags left by an older layout: a second tag, a tag on name and month, a missing tag.
    db.reindex("cwallimages", {{"wl_calname", "wl_calname"}, {"wl_month", "wl_month"}});
    db.reindex("cdata", {{"calname", "calname"}, {"mo", "mo"}});
    db.reindex("csettings", {{"themename", "themename"}, {"category", "category"}});
    db.reindex("lastpick", {});
    QVERIFY(shell::maintenancePass(db).isEmpty());
    const QStringList tables = shell::packTables();
    for (int i = 0; i < tables.size(); ++i) {
        QStringList tags;
        for (const db::Tag& t : db.tags(tables[i]))
            tags << t.name + "=" + t.column;
        // kTags has entries for indexes 0 to 11 only.
        if (i < 12)
            QCOMPARE(tags, QStringList{kTags[i] + "=" + kTags[i]});
    }
}

void tst_maintenance::failingTableKeepsRowsAndPassGoesOn() {
    ShellFixture f;
    QVERIFY(f.ok());
    QCOMPARE(shell::createProject(f.session(), "Smith", 1, 2027), shell::CreateResult::Created);
    QCOMPARE(shell::createProject(f.session(), "Jones", 1, 2027), shell::CreateResult::Created);
    shell::deleteProject(f.session(), "Smith");
    f.session().closeAll();
    auto& db = db::Database::instance();
    db.drop("cimages"); // a table of the list that is missing

    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    sp.onExec([](QDialog* d) {
        d->findChild<QPushButton*>("Command1")->click(); // Cleanup Cache
        return 0;
    });
    shell::megapack dlg;
    dlg.execModal();
    QVERIFY(ui::statusHistory().contains("Cleaning up Cache - Please Wait"));
    // The failure is reported once and names the table, while the 14 rows left in each table below
    // belong to Jones and show that Smith's were packed away.
    QCOMPARE(sp.messages.size(), 1);
    QVERIFY(sp.messages.first().contains("cimages"));
    // Tables before and after the failing one are packed.
    QCOMPARE(db.physicalRowCount("cdayimages", true), 14);
    QCOMPARE(db.physicalRowCount("cminiwall", true), 14);
    QCOMPARE(db.physicalRowCount("thumbnail", true), 14);
}

void tst_maintenance::tableThatCannotTakeItsTagIsLeftWhole() {
    ShellFixture f;
    QVERIFY(f.ok());
    f.session().closeAll();
    auto& db = db::Database::instance();
    // A table of an unknown layout: it packs, but its key column for the tag is not there.
    db.drop("cimages");
    db.create(db::TableDef{"cimages", {db::Field::text("other", 10)}, {db::Tag{"other", "other"}}});
    {
        // The inner block ends the session, and with it the cursor on cimages, before the pass
        // runs.
        db::DataSession s(db);
        db::Cursor& c = s.use("cimages");
        c.append({{"other", "a"}});
        c.append({{"other", "b"}});
        c.remove();
    }
    const auto failures = shell::maintenancePass(db);
    QCOMPARE(failures.size(), 1);
    QCOMPARE(failures.first().table, QString("cimages"));
    // One of the two rows is marked, so a pack that had been kept would leave 1.
    QCOMPARE(db.physicalRowCount("cimages", true), 2); // the pack is undone with the failed tag
    QCOMPARE(db.tags("cimages").size(), 1);
    QCOMPARE(db.tags("cimages").first().name, QString("other"));
}

void tst_maintenance::dialogButtons() {
    ShellFixture f;
    QVERIFY(f.ok());
    QCOMPARE(shell::createProject(f.session(), "Smith", 1, 2027), shell::CreateResult::Created);
    shell::deleteProject(f.session(), "Smith");
    f.session().closeAll();
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    sp.onExec([](QDialog* d) {
        d->findChild<QPushButton*>("Command2")->click(); // CLOSE
        return 0;
    });
    // Installed before the dialog is built, because the check is that building it does not switch
    // the handler off. It is removed again so that it does not outlive the test.
    ui::installErrorHandler();
    shell::megapack dlg;
    QCOMPARE(dlg.windowTitle(), QString("Maintenance"));
    QVERIFY(ui::errorHandlerInstalled()); // the global error handler stays on
    dlg.execModal();
    ui::removeErrorHandler();
    // Smith's 14 rows are marked but still stored; a pass would have brought this to 0.
    QCOMPARE(db::Database::instance().physicalRowCount("cwallimages", true), 14); // untouched
    QVERIFY(sp.messages.isEmpty());
}

QTEST_MAIN(tst_maintenance)
#include "tst_maintenance.moc"

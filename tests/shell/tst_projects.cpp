/*
 * Checks how calendar projects are created, deleted and listed by looking at the rows left in the
 * database tables. Each test builds its own ShellFixture, calls the shell functions on its
 * session, then counts or reads rows through the same fixture. The expected counts rest on one
 * layout: 14 rows per project in a monthly table, one row in a few single-row tables. Deleting
 * marks rows and passes over lastpick, so live counts, physical counts and the designer found for
 * a reused name are checked separately.
 */
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "shell/megapack.h"
#include "shell/projects.h"
#include "support_shell.h"
#include <QtTest>

using namespace calendra;
using shell::CreateResult;

class tst_projects : public QObject {
    Q_OBJECT
  private slots:
    void createWritesAllRows();
    void createAgainstExisting_data();
    void createAgainstExisting();
    void blankNameCreatesNothing();
    void failedCreateLeavesNoHalfProject();
    void deleteTakesOnlyThatProject_data();
    void deleteTakesOnlyThatProject();
    void deletedNameCanBeUsedAgain();
    void listSortedByCharacterCodes();
    void longPhotoPathsAreKept();
};

void tst_projects::createWritesAllRows() {
    ShellFixture f;
    QVERIFY(f.ok());
    QCOMPARE(shell::createProject(f.session(), "Smith", 9, 2027), CreateResult::Created);

    int total = 0;
    for (const QString& t : shell::projectTables()) {
        const int n = f.rowsOf(t, "Smith");
        const bool single = t == "lastpick" || t == "cannualimages" || t == "phonenumbers";
        QCOMPARE(n, single ? 1 : 14);
        total += n;
    }
    // Three tables with one row and nine with 14 give 3 + 9 * 14 = 129, so a table added to or
    // lost from projectTables() shows up here even when its own count fits.
    QCOMPARE(total, 129);

    db::Cursor& lp = f.session().use("lastpick");
    lp.goTop();
    QCOMPARE(lp.text("sformname"), QString("picalendar2"));

    db::Cursor& ai = f.session().use("cannualimages");
    ai.goTop();
    QCOMPARE(ai.text("it_theme"), QString("Black Speckle"));
    QCOMPARE(ai.text("it_style"), QString("A1"));

    db::Cursor& wall = f.session().use("cwallimages");
    // The counter runs beside the cursor, so the rows must come back in month order, 0 to 13. Row
    // 0 alone has style C1, and the start month 9 is stored as the name September in every row.
    int month = 0;
    for (wall.goTop(); !wall.eof(); wall.skip(), ++month) {
        QCOMPARE(wall.value("wl_month").toInt(), month);
        QCOMPARE(wall.text("wl_style"), QString(month == 0 ? "C1" : "M1A"));
        QCOMPARE(wall.text("wl_stmonth"), QString("September"));
        QCOMPARE(wall.value("wl_styear").toInt(), 2027);
        QCOMPARE(wall.text("wl_fname"), QString("Arial"));
        QCOMPARE(wall.value("wl_fsize").toInt(), 11);
        QCOMPARE(wall.text("backtemp"), QString("A"));
        QCOMPARE(wall.text("wl_theme"), QString("Black Speckle"));
    }
    QCOMPARE(month, 14);

    for (const char* t : {"cdeskimages", "cminiwall", "ccdcaseimages"}) {
        db::Cursor& c = f.session().use(t);
        for (c.goTop(); !c.eof(); c.skip()) {
            QCOMPARE(c.text("it_style"), QString("A1"));
            QCOMPARE(c.text("it_theme"), QString("Black Speckle"));
        }
    }
    db::Cursor& monthly = f.session().use("cmonthlyimages");
    for (monthly.goTop(); !monthly.eof(); monthly.skip())
        QCOMPARE(monthly.text("it_style"), QString());
    db::Cursor& cdata = f.session().use("cdata");
    for (cdata.goTop(); !cdata.eof(); cdata.skip())
        QVERIFY(cdata.value("c_checked").toBool());
}

// Names are compared trimmed, case-sensitive and in full. The last two rows would catch a
// comparison that stops at the end of the shorter name.
void tst_projects::createAgainstExisting_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("created");
    QTest::newRow("same name") << "Smith" << false;
    QTest::newRow("outer blanks") << "  Smith  " << false;
    QTest::newRow("letter case") << "smith" << true;
    QTest::newRow("prefix of existing") << "Smi" << true;
    QTest::newRow("existing is prefix") << "Smith Family" << true;
}

void tst_projects::createAgainstExisting() {
    QFETCH(QString, name);
    QFETCH(bool, created);
    ShellFixture f;
    QVERIFY(f.ok());
    QCOMPARE(shell::createProject(f.session(), "Smith", 1, 2027), CreateResult::Created);
    QCOMPARE(shell::createProject(f.session(), name, 1, 2027),
             created ? CreateResult::Created : CreateResult::Exists);
    // A refused create adds nothing, so 1 and 14 rows remain; an accepted one doubles them to 2
    // and 28.
    QCOMPARE(f.rows("cannualimages"), created ? 2 : 1);
    QCOMPARE(f.rows("cwallimages"), created ? 28 : 14);
}

void tst_projects::blankNameCreatesNothing() {
    ShellFixture f;
    QVERIFY(f.ok());
    QCOMPARE(shell::createProject(f.session(), "", 1, 2027), CreateResult::Blank);
    QCOMPARE(shell::createProject(f.session(), "    ", 1, 2027), CreateResult::Blank);
    for (const QString& t : shell::projectTables())
        QCOMPARE(f.rows(t), 0);
}

void tst_projects::failedCreateLeavesNoHalfProject() {
    ShellFixture f;
    QVERIFY(f.ok());
    // A day-text table without its check column makes the last writes of every month fail.
    auto& db = db::Database::instance();
    db.drop("cdata");
    db.create(db::TableDef{"cdata", {db::Field::text("calname", 30), db::Field::number("mo", 2)}, {}});
    // This session is opened after the table was swapped, so the create meets the new cdata
    // layout. The exception must reach the caller, and rows written before the failure must be
    // gone too.
    db::DataSession s(db);
    QVERIFY_THROWS_EXCEPTION(std::exception, shell::createProject(s, "Smith", 1, 2027));
    for (const QString& t : shell::projectTables())
        QCOMPARE(f.rows(t), 0);
}

void tst_projects::deleteTakesOnlyThatProject_data() {
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("Smith") << "Smith"
                           << "Smith Family";
    QTest::newRow("Smith Family") << "Smith Family"
                                  << "Smith";
    QTest::newRow("blank-padded selection") << " Smith "
                                            << "Smith Family";
}

// One name begins with the other, so deleting "Smith" by prefix would also take the rows of "Smith
// Family".
void tst_projects::deleteTakesOnlyThatProject() {
    QFETCH(QString, removed);
    QFETCH(QString, kept);
    ShellFixture f;
    QVERIFY(f.ok());
    QCOMPARE(shell::createProject(f.session(), "Smith", 1, 2027), CreateResult::Created);
    QCOMPARE(shell::createProject(f.session(), "Smith Family", 1, 2027), CreateResult::Created);
    shell::deleteProject(f.session(), removed);
    // The delete gets the name as selected, blanks included, while the counts look for the stored
    // form: " Smith " becomes "Smith".
    const QString gone = removed.trimmed();
    for (const QString& t : shell::deleteTables()) {
        const bool single = t == "cannualimages" || t == "phonenumbers";
        QCOMPARE(f.rowsOf(t, gone), 0);
        QCOMPARE(f.rowsOf(t, kept), single ? 1 : 14);
    }
    // The delete leaves lastpick alone, so the removed project's row stays live and a later
    // project of that name finds its designer again.
    QCOMPARE(f.rowsOf("lastpick", gone), 1);
    QCOMPARE(f.rowsOf("lastpick", kept), 1);
    // Marked, not removed: the rows stay in the table file until the maintenance pass.
    QCOMPARE(db::Database::instance().physicalRowCount("cwallimages", true), 28);
}

void tst_projects::deletedNameCanBeUsedAgain() {
    ShellFixture f;
    QVERIFY(f.ok());
    QCOMPARE(shell::createProject(f.session(), "Smith", 1, 2027), CreateResult::Created);
    // Changing this first row from the picalendar2 that a create writes lets the later checks tell
    // which of several rows lastDesigner read.
    f.session().use("lastpick").goTop();
    f.session().at("lastpick").replace("sformname", "picdesk");
    shell::deleteProject(f.session(), "Smith");
    QCOMPARE(shell::createProject(f.session(), "Smith", 1, 2027), CreateResult::Created);
    // The old lastpick row outlived the delete and the second create added one, hence 2. The 14
    // wall rows marked as deleted no longer count.
    QCOMPARE(f.rowsOf("lastpick", "Smith"), 2);
    QCOMPARE(f.rowsOf("cwallimages", "Smith"), 14);
    // The older lastpick row is the one that counts.
    QCOMPARE(shell::lastDesigner(f.session(), "Smith"), QString("picdesk"));

    // And after the maintenance pass has packed the tables.
    shell::deleteProject(f.session(), "Smith");
    // The session closes its tables before the pass packs them. Packing drops marked rows but no
    // live lastpick row, so the third create brings that table to 3.
    f.session().closeAll();
    QVERIFY(shell::maintenancePass(db::Database::instance()).isEmpty());
    QCOMPARE(shell::createProject(f.session(), "Smith", 1, 2027), CreateResult::Created);
    QCOMPARE(f.rowsOf("lastpick", "Smith"), 3);
    QCOMPARE(f.rowsOf("cwallimages", "Smith"), 14);
    QCOMPARE(shell::lastDesigner(f.session(), "Smith"), QString("picdesk"));
}

void tst_projects::listSortedByCharacterCodes() {
    ShellFixture f;
    QVERIFY(f.ok());
    for (const char* n : {"beta", "Alpha", "alpha", "Zulu"})
        QCOMPARE(shell::createProject(f.session(), n, 1, 2027), CreateResult::Created);
    shell::deleteProject(f.session(), "Zulu");
    // 'A' (65) sorts before 'a' (97) and 'b' (98), whatever the order of creation. Zulu ('Z' is
    // 90) would stand second if its surviving lastpick row still got it listed.
    QCOMPARE(shell::projectList(f.session()), QStringList({"Alpha", "alpha", "beta"}));
}

// A photo deep in the user's folders keeps its whole path in every kind's table.
void tst_projects::longPhotoPathsAreKept() {
    ShellFixture f;
    QVERIFY(f.ok());
    QCOMPARE(shell::createProject(f.session(), "Smith", 1, 2027), shell::CreateResult::Created);
    const QString path =
        "/home/me/" + QString("Photos/2026/Summer holiday by the lake/").repeated(15) + "IMG_0001.JPG";
    // The length is 9 + 15 * 39 + 12 = 606, so a column that cuts text at 600 characters or fewer
    // fails the comparison below.
    QVERIFY(path.size() > 600);
    for (const auto& [table, column] : {std::pair{"cwallimages", "wl_img1"},
                                        {"cannualimages", "it_img1"},
                                        {"cminiwall", "it_img1"},
                                        {"ccdcaseimages", "it_img1"},
                                        {"cdeskimages", "it_img1"},
                                        {"cmonthlyimages", "it_img1"}}) {
        auto& c = f.session().use(table);
        c.goTop();
        QVERIFY2(!c.eof(), table);
        c.replace(column, path);
        c.refresh();
        c.goTop();
        QCOMPARE(c.text(column), path);
    }
}

QTEST_MAIN(tst_projects)
#include "tst_projects.moc"

// The shared print-dialog skeleton as the other kinds use it: Load, the unfiltered sync,
// lettered file names, a PDF run that restyles before naming, and the restyled layouts kept in
// memory between pages.
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include "platform/report/layout.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/printdialog.h"
#include "printing/printkindcommon.h"
#include "printing/support_wall.h"
#include <QDir>
#include <QFileInfo>
#include <QtTest>
#include <memory>

using namespace calendra;
using namespace calendra::printing;
using calendra::testing::WallFixture;

class tst_printframework : public QObject {
    Q_OBJECT
  private slots:
    void letteredNames_data();
    void letteredNames();
    void loadListsDistinctPairsByName();
    void unfilteredSync();
    void restyleBeforeNamingHappensEvenWhenNamingFails();
    void restyledLayoutFollowsThemeAndFile();
    void holidaysReadAgainAfterAChange();
    void runnerWritesWithoutAWindow();
};

void tst_printframework::letteredNames_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("name");
    QTest::newRow("CD January") << 1 << "cd" << true << "bjanuarycd";
    QTest::newRow("mini wall September") << 9 << "mw" << true << "jseptembermw";
    QTest::newRow("desk December") << 12 << "desk" << true << "mdecemberdesk";
    QTest::newRow("wall dates March") << 3 << "zdates" << false << "dmarzdates";
    QTest::newRow("outside") << 13 << "cd" << true << "";
}

void tst_printframework::letteredNames() {
    QFETCH(int, month);
    QFETCH(QString, suffix);
    QFETCH(bool, full);
    QFETCH(QString, name);
    QCOMPARE(letteredMonthFile(month, suffix, full), name);
}

void tst_printframework::loadListsDistinctPairsByName() {
    WallFixture f;
    f.addProject("Zoo");
    f.addProject("Alpha", "January", 2025, "Harbour", false);
    f.addProject("Mid");
    f.setChecked("Mid", 7, false);
    PrintDialog d(wallProfile());
    d.load();
    db::Cursor& list = d.session().at("tcaldata");
    QStringList got;
    for (list.goTop(); !list.eof(); list.skip())
        got << list.text("calname") + (list.value("c_checked").toBool() ? "+" : "-");
    QCOMPARE(got, (QStringList{"Alpha-", "Mid-", "Mid+", "Zoo+"}));
}

void tst_printframework::unfilteredSync() {
    WallFixture f;
    f.addProject("One");
    f.addProject("Two", "January", 2025, "Harbour", false);
    KindProfile p = wallProfile();
    p.syncUnfiltered = true;
    PrintDialog d(p);
    d.load();
    d.props().set("calname", "One");
    d.filterProject();
    f.setChecked("Two", 3, true);
    d.selectionSync();
    db::Cursor& c = d.session().at("cdata");
    QCOMPARE(c.count(), 28); // left unfiltered
    for (c.goTop(); !c.eof(); c.skip())
        QCOMPARE(c.value("c_checked").toBool(), c.text("calname") == "One");
}

namespace {
// Project "One" whose cover has the theme "Rose" (border fill 120, 20, 60), and a wall print
// dialog made then, on the cover's row.
std::unique_ptr<PrintDialog> dialogOnRoseCover(WallFixture& f) {
    f.addProject("One");
    f.addTheme("Rose", QColor(200, 30, 90), QColor(120, 20, 60));
    f.setWall("One", 0, "wl_theme", "Rose");
    auto d = std::make_unique<PrintDialog>(wallProfile());
    d->props().set("calname", "One");
    d->filterProject();
    d->makeProductRow(0);
    return d;
}
} // namespace

void tst_printframework::restyleBeforeNamingHappensEvenWhenNamingFails() {
    WallFixture f;
    const auto dialog = dialogOnRoseCover(f);
    PrintDialog& d = *dialog;
    QDir().mkpath(pdfPath("nbackcover")); // a folder in the file's place: naming fails
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    bool coloured = false;
    PageRun run;
    run.restyleBeforeNaming = true;
    run.afterRestyle = [&] { coloured = true; };
    QVERIFY(d.pdfPage("wallcalendar1", pdfPath("nbackcover"), run) != 0);
    QVERIFY(coloured);
    for (const auto& o : report::Layout::open("wallcalendar1").rows)
        if (o.objtype == report::Rectangle && o.objcode == 4)
            QCOMPARE(QColor(o.fillred, o.fillgreen, o.fillblue), QColor(120, 20, 60));
    QCOMPARE(sp.messages.size(), 1);
}

namespace {
QColor borderFill(const report::Layout& l) {
    for (const auto& o : l.rows)
        if (o.objtype == report::Rectangle && o.objcode == 4)
            return QColor(o.fillred, o.fillgreen, o.fillblue);
    return {};
}
} // namespace

// The restyle runs in memory once the file is read, yet the file still ends up restyled, a new
// theme is written, and a file rewritten by someone else is read again.
void tst_printframework::restyledLayoutFollowsThemeAndFile() {
    WallFixture f;
    f.addTheme("Moss", QColor(30, 120, 40), QColor(10, 70, 20));
    const auto dialog = dialogOnRoseCover(f);
    PrintDialog& d = *dialog;
    const QString name = QStringLiteral("wallcalendar1");
    QCOMPARE(borderFill(d.restylePage(name)), QColor(120, 20, 60));
    QCOMPARE(report::Layout::open(name), d.restylePage(name)); // the file holds what is printed

    f.setWall("One", 0, "wl_theme", "Moss");
    d.makeProductRow(0);
    QCOMPARE(borderFill(d.restylePage(name)), QColor(10, 70, 20));
    QCOMPARE(borderFill(report::Layout::open(name)), QColor(10, 70, 20));

    report::Layout other = report::Layout::open(name);
    other.rows.first().comment = QStringLiteral("rewritten elsewhere");
    other.save();
    QCOMPARE(d.layoutFile(name).rows.first().comment, QStringLiteral("rewritten elsewhere"));
    QCOMPARE(d.restylePage(name).rows.first().comment, QStringLiteral("rewritten elsewhere"));
}

// The holidays read for one run serve the next until a holiday is added or changed.
void tst_printframework::holidaysReadAgainAfterAChange() {
    WallFixture f;
    f.addProject("One", "January", 2025);
    f.addHoliday(QDate(2025, 3, 17), "Saint Patrick");
    PrintDialog d(wallProfile());
    d.props().set("calname", "One");
    d.props().set("startyear", 2025);
    d.filterProject();
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    auto march = [&] {
        PrintRun run(d);
        d.monthPass(3, StepProductRow | StepHolidays);
        return d.props().get("holidays").toString();
    };
    QVERIFY(march().contains("Saint Patrick"));
    QVERIFY(march().contains("Saint Patrick"));
    f.addHoliday(QDate(2025, 3, 20), "Spring");
    QVERIFY(march().contains("Spring"));
    {
        db::DataSession s;
        db::Cursor& h = s.use("holidays");
        QVERIFY(h.locate([](const db::Record& r) { return r.text("hdesc").trimmed() == "Saint Patrick"; }));
        h.replace("hdesc", "St Patrick");
    }
    const QString now = march();
    QVERIFY(now.contains("St Patrick"));
    QVERIFY(!now.contains("Saint Patrick"));
}

// The run stands without a window: a PrintRunner in its own session writes the cover, and what
// fails is told only to its teller, never in a message box of its own.
void tst_printframework::runnerWritesWithoutAWindow() {
    WallFixture f;
    f.addProject("One");
    struct Teller : RunTeller {
        int failures = 0;
        bool ended = false;
        int namePdf(pdf::PdfOutput& out, const QString& path) override {
            const int answer = RunTeller::namePdf(out, path);
            failures += answer != 0;
            return answer;
        }
        void runEnded(report::RunProblems* problems) override { ended = problems != nullptr; }
    } teller;
    PrintRunner r(wallProfile());
    r.setTeller(&teller);
    blankMonthProperties(r.props(), true); // what the cover prints
    r.props().set("coveryear", 2025);
    r.props().set("calname", "One");
    r.filterProject();
    r.makeProductRow(0);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    PageRun run;
    run.openViewer = false;
    QDir().mkpath(pdfPath("nbackcover")); // a folder in the file's place: naming fails
    r.beginRun();
    QCOMPARE(r.pdfPage("wallcalendar1", pdfPath("acover"), run), 0);
    QVERIFY(r.pdfPage("wallcalendar1", pdfPath("nbackcover"), run) != 0);
    r.endRun();
    QVERIFY(QFileInfo(pdfPath("acover")).size() > 0);
    QCOMPARE(teller.failures, 1);
    QVERIFY(teller.ended);
    QCOMPARE(sp.messages, QStringList());
    QCOMPARE(sp.execed, QStringList());
}

QTEST_MAIN(tst_printframework)
#include "tst_printframework.moc"

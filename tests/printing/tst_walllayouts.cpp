// The shipped wall layouts: what the generator builds is what ships, each page holds the
// fields, pictures and tagged shapes the runs and the restyle expect, and a run leaves the
// layout in the theme of the last page it printed.
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/report/renderer.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/printannual.h"
#include "printing/printwallcalendar.h"
#include "printing/support_wall.h"
#include "printing/walllayouts.h"
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QtTest>

using namespace calendra;
using namespace calendra::printing;
using calendra::testing::WallFixture;

namespace {
QSet<QString> exprs(const report::Layout& l) {
    QSet<QString> s;
    for (const auto& o : l.rows)
        s.insert((o.objtype == report::Picture ? o.picexpr : o.expr).toLower());
    return s;
}
int count(const report::Layout& l, int type, int tag = -1) {
    int n = 0;
    for (const auto& o : l.rows)
        n += o.objtype == type && (tag < 0 || o.objcode == tag);
    return n;
}
} // namespace

class tst_walllayouts : public QObject {
    Q_OBJECT
  private slots:
    void shippedFilesAreTheGeneratorsOutput();
    void photoPages_data();
    void photoPages();
    void datesPages_data();
    void datesPages();
    void lastThemeStaysInTheFile();
    void borderPicturePrints();
    void printButtonsShowTheirPicture();
};

void tst_walllayouts::shippedFilesAreTheGeneratorsOutput() {
    WallFixture f;
    QCOMPARE(wallLayoutNames().size(), 14);
    for (const QString& name : wallLayoutNames()) {
        const report::Layout shipped = report::Layout::open(name);
        QCOMPARE(shipped.pageWidth, kWallWidth);
        QCOMPARE(shipped.pageHeight, kWallHeight);
        QVERIFY2(shipped == buildWallLayout(name),
                 qPrintable(name + " differs from the generator: run calendra_printing_gen"));
    }
    bool refused = false;
    try {
        buildWallLayout("wallcalendar6");
    } catch (const calendra::Error&) {
        refused = true;
    }
    QVERIFY(refused);
}

void tst_walllayouts::photoPages_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("photos");
    for (auto [n, p] : {std::pair{"wallcalendar1", 1},
                        {"wallcalendar2", 4},
                        {"wallcalendar3", 9},
                        {"wallcalendar4", 4},
                        {"wallcalendar5", 9},
                        {"wallcalendar7", 1},
                        {"wallcalendar8", 1},
                        {"wallcalendar9", 2},
                        {"wallcalendar10", 2},
                        {"wallcalendar11", 3},
                        {"wallcalendarcover", 1}})
        QTest::newRow(n) << QString(n) << p;
}

void tst_walllayouts::photoPages() {
    QFETCH(QString, name);
    QFETCH(int, photos);
    const report::Layout l = buildWallLayout(name);
    const QSet<QString> e = exprs(l);
    QCOMPARE(count(l, report::Picture), photos);
    for (int n = 1; n <= 9; ++n)
        QCOMPARE(e.contains(QStringLiteral("cwallimages.wl_img%1").arg(n)), n <= photos);
    QVERIFY(e.contains("cwallimages.wl_caption"));
    QCOMPARE(count(l, report::Rectangle, 4), 1); // the calendar border
    if (name != "wallcalendarcover")
        for (const char* c : {"ul", "ur", "ll", "lr"})
            QVERIFY(e.contains(QStringLiteral("cwallimages.wl_%1txt").arg(c)));
    else
        QVERIFY(e.contains("host.startyear"));
    // Every object lies on the sheet.
    for (const auto& o : l.rows)
        QVERIFY(o.hpos >= 0 && o.vpos >= 0 && o.hpos + o.width <= kWallWidth &&
                o.vpos + o.height <= kWallHeight);
}

void tst_walllayouts::datesPages_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("Designer") << "walldates1";
    QTest::newRow("Standard") << "walldates2";
    QTest::newRow("Family Planner") << "walldates3";
}

void tst_walllayouts::datesPages() {
    QFETCH(QString, name);
    const report::Layout l = buildWallLayout(name);
    const QSet<QString> e = exprs(l);
    for (int n = 1; n <= 38; ++n) {
        QVERIFY(e.contains(QStringLiteral("host.sday%1").arg(n)));
        QVERIFY(e.contains(QStringLiteral("phonenumbers.sedit%1").arg(n)));
        QCOMPARE(e.contains(QStringLiteral("host.dimg%1").arg(n)), n <= 37);
    }
    for (const char* d : {"sunday", "monday", "tuesday", "wednesday", "thursday", "friday", "saturday"})
        QVERIFY(e.contains(QStringLiteral("days.") + d));
    for (const char* p : {"host.pickedmonth", "host.startyear", "host.snextmonth", "host.sprevmonth",
                          "host.nmw1s1", "host.pmw6s3", "cwallimages.wl_co1txt", "cwallimages.wl_co4txt"})
        QVERIFY2(e.contains(p), p);
    QVERIFY(!e.contains("host.nmw6s4"));                                    // never written by the day cells
    QCOMPARE(count(l, report::Rectangle, 6), 1);                            // weekday bar
    QCOMPARE(count(l, report::Rectangle, 5), name == "walldates1" ? 1 : 0); // dates box
    QCOMPARE(e.contains("days.name1") && e.contains("days.name4"), name == "walldates3");
    QCOMPARE(e.contains("cwallimages.wl_img1"), name == "walldates1");
}

void tst_walllayouts::lastThemeStaysInTheFile() {
    WallFixture f;
    f.addProject("Family");
    f.addTheme("Rose", QColor(200, 30, 90), QColor(120, 20, 60));
    f.setWall("Family", 2, "wl_theme", "Rose");
    auto d = std::make_unique<printwallcalendar>("Family", "C1", " ", "M1A", 1, 2025, " ");
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    auto borderFill = [] {
        for (const auto& o : report::Layout::open("walldates2").rows)
            if (o.objtype == report::Rectangle && o.objcode == 4)
                return QColor(o.fillred, o.fillgreen, o.fillblue);
        return QColor();
    };
    d->pdfDates(); // January, Harbour
    QCOMPARE(borderFill(), QColor(30, 60, 90));
    d->chooseMonth(2);
    d->pdfDates(); // February, Rose
    QCOMPARE(borderFill(), QColor(120, 20, 60));
}

// A picture theme prints its picture on the calendar border of every wall page; a colour theme
// prints no picture.
void tst_walllayouts::borderPicturePrints() {
    WallFixture f;
    f.addProject("Family", "January", 2026, "Highland Tartan");
    f.setWall("Family", -1, "wl_img1", f.photo("a.jpg", QSize(600, 400), 30));
    printwallcalendar d("Family", "C1", " ", "M1A", 1, 2026, " ");
    report::RenderOptions opt;
    opt.driver = QStringLiteral("days");
    for (const QString& name : wallLayoutNames()) {
        d.restylePage(name);
        d.session().select(QStringLiteral("days"));
        const testing::BorderPicture b = testing::borderPicture(report::Layout::open(name), d, opt);
        QVERIFY2(b.borders >= 1, qPrintable(name));
        QVERIFY2(b.share > 0.02, qPrintable(QStringLiteral("%1: %2").arg(name).arg(b.share)));
        QVERIFY2(b.distance < 24, qPrintable(QStringLiteral("%1: %2").arg(name).arg(b.distance)));
    }
    f.setWall("Family", 2, "wl_theme", "Harbour");
    d.chooseMonth(2);
    d.restylePage("walldates2");
    for (const auto& o : report::Layout::open("walldates2").rows)
        QVERIFY(o.fillpicture.isEmpty());
}

void tst_walllayouts::printButtonsShowTheirPicture() {
    WallFixture f;
    f.addProject("Family");
    printwallcalendar d("Family", "C1", " ", "M1A", 1, 2025, " ");
    for (const char* name : {"Command6", "Command4", "Command8"})
        QVERIFY2(!d.findChild<QPushButton*>(name)->icon().isNull(), name);
    printannual a("Family", QString(), "1", 2025, 0);
    QVERIFY(!a.findChild<QPushButton*>("Command5")->icon().isNull());
}

QTEST_MAIN(tst_walllayouts)
#include "tst_walllayouts.moc"

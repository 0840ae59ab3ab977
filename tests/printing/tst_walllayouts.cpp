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
#include "restyle/restyle.h"
#include "wall/wallconfig.h"
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QtTest>

using namespace calendra;
using namespace calendra::printing;
using calendra::testing::WallFixture;

namespace {
// Pictures keep their expression in picexpr, the other objects in expr. Both are lower-cased, so
// the tests must ask for lower-case names. Being a set, it hides duplicates; how often a thing
// stands on a page is for count() to tell.
QSet<QString> exprs(const report::Layout& l) {
    QSet<QString> s;
    for (const auto& o : l.rows)
        s.insert((o.objtype == report::Picture ? o.picexpr : o.expr).toLower());
    return s;
}
// The default tag of -1 counts all objects of the type. A tag of 0 or more also has to equal
// objcode, so count(l, report::Rectangle, 4) leaves out the rectangles with other tags.
int count(const report::Layout& l, int type, int tag = -1) {
    int n = 0;
    for (const auto& o : l.rows)
        n += o.objtype == type && (tag < 0 || o.objcode == tag);
    return n;
}
} // namespace

// Three kinds of check share this class. photoPages, datesPages and photosStandAsTheDesignerShows
// build layouts in memory and need no fixture; typeReadsFromAcrossTheRoom also works in memory but
// takes its theme from the fixture's tables. The tests that look at layout files or open a dialog
// create a WallFixture first.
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
    void photosStandAsTheDesignerShows_data();
    void photosStandAsTheDesignerShows();
    void typeReadsFromAcrossTheRoom();
};

// Compares each layout read back by name with a fresh build. The page size is compared first, so a
// wrong sheet is reported as such and not as a general difference.
void tst_walllayouts::shippedFilesAreTheGeneratorsOutput() {
    WallFixture f;
    // The loop would pass on an empty or shortened list, so the length is fixed here. The 20 names
    // are the 17 rows of photoPages_data and the 3 of datesPages_data; a new layout needs this
    // number raised and a row there.
    QCOMPARE(wallLayoutNames().size(), 20);
    for (const QString& name : wallLayoutNames()) {
        const report::Layout shipped = report::Layout::open(name);
        QCOMPARE(shipped.pageWidth, kWallWidth);
        QCOMPARE(shipped.pageHeight, kWallHeight);
        QVERIFY2(shipped == buildWallLayout(name),
                 qPrintable(name + " differs from the generator: run calendra_printing_gen"));
    }
    // The numbering goes from wallcalendar5 to wallcalendar7. An unknown name has to throw
    // calendra::Error; an empty layout in its place would leave refused false.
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
    // The first entry spells out std::pair so that the list's type can be deduced; the bare braces
    // after it convert to that type. The number is how many photo slots the page has, which
    // photoPages checks from both sides.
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
                        {"wallportrait", 1},
                        {"wallcalendarcover", 1},
                        {"wallcover1", 1},
                        {"wallcover2", 4},
                        {"wallcover3", 9},
                        {"wallcover4", 4},
                        {"wallcover5", 9}})
        QTest::newRow(n) << QString(n) << p;
}

// Works on the generator's result, not on the shipped file; shippedFilesAreTheGeneratorsOutput
// ties the two together.
void tst_walllayouts::photoPages() {
    QFETCH(QString, name);
    QFETCH(int, photos);
    const report::Layout l = buildWallLayout(name);
    const QSet<QString> e = exprs(l);
    // The C6 cover holds its photo twice: above the sponsor lines, and grown into their place.
    QCOMPARE(count(l, report::Picture), name == "wallcalendarcover" ? 2 * photos : photos);
    // Checks presence and absence in one go: wallcalendar2 has 4 photos, so wl_img1 to wl_img4
    // must be there and wl_img5 to wl_img9 must not.
    for (int n = 1; n <= 9; ++n)
        QCOMPARE(e.contains(QStringLiteral("cwallimages.wl_img%1").arg(n)), n <= photos);
    QVERIFY(e.contains("cwallimages.wl_caption"));
    QCOMPARE(count(l, report::Rectangle, 4), 1); // the calendar border
    // The four corner texts are expected on all these pages but the C6 cover, which must show
    // host.startyear instead. The else belongs to this if, because QVERIFY expands to a closed
    // statement.
    if (name != "wallcalendarcover")
        for (const char* c : {"ul", "ur", "ll", "lr"})
            QVERIFY(e.contains(QStringLiteral("cwallimages.wl_%1txt").arg(c)));
    else
        QVERIFY(e.contains("host.startyear"));
    // wallcalendarcover does not start with "wallcover", so the C6 cover counts among the pages
    // that must not hold host.coveryear.
    QCOMPARE(e.contains("host.coveryear"), name.startsWith("wallcover")); // blank on month pages
    // The month beside the portrait: its name and year, its days and its neighbours.
    if (name == "wallportrait")
        for (const char* f : {restyle::monthYearExpression, "host.sday1", "host.sday38", "days.sunday",
                              "host.pmw1s1", "host.nmw6s3"})
            QVERIFY2(e.contains(f), f);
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

// The three dates pages share their 38 day cells, weekday names and neighbouring months. They
// differ in the dates box and the photo, which belong to walldates1, and in the names, which
// belong to walldates3.
void tst_walllayouts::datesPages() {
    QFETCH(QString, name);
    const report::Layout l = buildWallLayout(name);
    const QSet<QString> e = exprs(l);
    // Cells 1 to 38 each need a day number and a text, but the pictures stop at cell 37: for n =
    // 38 the dimg expression must be absent.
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

// Prints two months with different themes through one dialog and reads the layout file after each
// run. The second colour proves that a run replaces the theme left by the run before.
void tst_walllayouts::lastThemeStaysInTheFile() {
    WallFixture f;
    f.addProject("Family");
    f.addTheme("Rose", QColor(200, 30, 90), QColor(120, 20, 60));
    f.setWall("Family", 2, "wl_theme", "Rose");
    // The dialog opens with dates style B, which is walldates2, so that is the file borderFill has
    // to read.
    auto d = std::make_unique<WallPrintDialog>("Family", "C1", " ", "M1A", 1, 2025, " ");
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // Opens the file anew on each call, so it sees what the last run saved and no copy from
    // before. Without a border rectangle it returns an invalid QColor, which equals neither
    // expected colour.
    auto borderFill = [] {
        for (const auto& o : report::Layout::open("walldates2").rows)
            if (o.objtype == report::Rectangle && o.objcode == 4)
                return QColor(o.fillred, o.fillgreen, o.fillblue);
        return QColor();
    };
    d->pdfDates(); // January, Harbour
    QCOMPARE(borderFill(), QColor(30, 60, 90));
    // February has a theme of its own, set above, which goes before the project's. The border
    // takes Rose's second colour, 120, 20, 60, and not the first.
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
    WallPrintDialog d("Family", "C1", " ", "M1A", 1, 2026, " ");
    report::RenderOptions opt;
    opt.driver = QStringLiteral("days");
    for (const QString& name : wallLayoutNames()) {
        d.restylePage(name);
        // Selected again in each round, after restylePage, so that the rendering does not depend
        // on which table that call leaves current.
        d.session().select(QStringLiteral("days"));
        const testing::BorderPicture b = testing::borderPicture(report::Layout::open(name), d, opt);
        QVERIFY2(b.borders >= 1, qPrintable(name));
        QVERIFY2(b.share > 0.02, qPrintable(QStringLiteral("%1: %2").arg(name).arg(b.share)));
        QVERIFY2(b.distance < 24, qPrintable(QStringLiteral("%1: %2").arg(name).arg(b.distance)));
    }
    // walldates2 still carries the tartan from the loop above. The empty fillpicture therefore
    // shows that a colour theme clears an earlier picture, not just that it adds none.
    f.setWall("Family", 2, "wl_theme", "Harbour");
    d.chooseMonth(2);
    d.restylePage("walldates2");
    for (const auto& o : report::Layout::open("walldates2").rows)
        QVERIFY(o.fillpicture.isEmpty());
}

// Neither dialog is shown or run, so the icons must be in place once the constructors return. The
// buttons are found by object name, which has to stay the same in the dialogs.
void tst_walllayouts::printButtonsShowTheirPicture() {
    WallFixture f;
    f.addProject("Family");
    WallPrintDialog d("Family", "C1", " ", "M1A", 1, 2025, " ");
    for (const char* name : {"Command6", "Command4", "Command8"})
        QVERIFY2(!d.findChild<QPushButton*>(name)->icon().isNull(), name);
    AnnualPrintDialog a("Family", QString(), "1", 2025, 0);
    QVERIFY(!a.findChild<QPushButton*>("Command5")->icon().isNull());
}

// The printed photo rectangles of every style against the designer's slots that its picker
// thumbnail shows: the same count, each slot's orientation, and the same relative placement.
void tst_walllayouts::photosStandAsTheDesignerShows_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("cover");
    // The rows come from the style tables themselves, so a style added there is tested without a
    // change here. C6 is left out because its layout holds the photo twice, while the test expects
    // one picture for each slot.
    for (const auto& r : wall::monthStyles())
        QTest::newRow(qPrintable(r.code)) << r.code << false;
    for (const auto& r : wall::coverStyles())
        if (r.code != "C6")
            QTest::newRow(qPrintable(r.code)) << r.code << true;
}
// Collects the printed rectangles by slot number, then compares them with the designer's places in
// the same order. Absolute sizes cannot be compared, since the two sides use different units; the
// test uses shares of a bounding box instead.
void tst_walllayouts::photosStandAsTheDesignerShows() {
    QFETCH(QString, code);
    QFETCH(bool, cover);
    // row is an iterator into this list, so the list is kept in a local for as long as row is
    // used. The code was taken from the same table, so the search finds it.
    const auto rows = cover ? wall::coverStyles() : wall::monthStyles();
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.code == code; });
    const auto& pages = cover ? wall::coverLayouts() : wall::monthLayouts();
    // layoutPage counts from 1: page 1 is pages[0].
    const designer::LayoutPage& page = pages.at(row->layoutPage - 1);
    const QString name = cover ? coverLayoutForStyle(code) : photoLayoutForStyle(code);
    const report::Layout l = buildWallLayout(name);
    QVector<QRectF> printed(9);
    int photos = 0;
    for (const auto& o : l.rows)
        if (o.objtype == report::Picture && o.picexpr.startsWith("cwallimages.wl_img")) {
            // "cwallimages.wl_img" is 18 characters long, so mid(18) leaves the slot number:
            // "cwallimages.wl_img4" gives 4 and goes to printed[3]. The order of the layout's rows
            // thus does not matter.
            printed[o.picexpr.mid(18).toInt() - 1] = QRectF(o.hpos, o.vpos, o.width, o.height);
            ++photos;
        }
    // Hidden places get no picture. The loops below take the first places up to this count, which
    // relies on the hidden ones standing at the end of the list.
    QCOMPARE(photos, page.places.size() - page.hidden.size());
    if (code == "M3B") { // full bleed: the photo to the sheet's top and side edges
        QCOMPARE(printed[0].topLeft(), QPointF(0, 0));
        QCOMPARE(printed[0].width(), double(kWallWidth));
        QVERIFY(printed[0].width() * printed[0].height() > 0.85 * kWallWidth * kWallHeight);
        return;
    }
    // The designer's photo area against the print's: the bounding boxes of all slots.
    QRectF want, got;
    // A default QRectF is null, and uniting it with a rectangle gives that rectangle. The boxes
    // therefore begin at the first slot and are not stretched to the point 0, 0.
    for (int i = 0; i < photos; ++i) {
        want |= page.places[i];
        got |= printed[i];
    }
    for (int i = 0; i < photos; ++i) {
        const QRectF w = page.places[i], g = printed[i];
        // Placement relative to the slots' bounding box, within 3 % of its size.
        auto rel = [](const QRectF& r, const QRectF& box) {
            // Example: in a box from x 1000 with width 12000, a slot at x 7000 with width 6000
            // gives 0.5 and 0.5. With a single photo the box is the slot itself, so both sides
            // give 0, 0, 1, 1, and the shape and area checks below carry the test.
            return QRectF((r.x() - box.x()) / box.width(), (r.y() - box.y()) / box.height(),
                          r.width() / box.width(), r.height() / box.height());
        };
        const QRectF a = rel(w, want), b = rel(g, got);
        QVERIFY2(std::abs(a.x() - b.x()) < 0.03 && std::abs(a.y() - b.y()) < 0.03 &&
                     std::abs(a.width() - b.width()) < 0.03 && std::abs(a.height() - b.height()) < 0.03,
                 qPrintable(QStringLiteral("%1 slot %2").arg(name).arg(i + 1)));
        // Orientation on the sheet: the designer's area has the sheet's proportions.
        const bool wantPortrait = w.height() * kWallHeight > w.width() * kWallWidth * 1.1;
        // Portrait means more than a tenth higher than wide, on both sides of the comparison. A
        // print 5000 wide and 5400 high stays below 5500 and does not count as portrait.
        QCOMPARE(g.height() > g.width() * 1.1, wantPortrait);
    }
    // One landscape photo takes 80 % of a month's sheet, 65 % of a cover's below its title.
    if (photos == 1 && !(code.startsWith("M4")))
        QVERIFY(printed[0].width() * printed[0].height() >= (cover ? 0.65 : 0.8) * kWallWidth * kWallHeight);
}

// Printed in a shipped theme, the dates pages' month names read from across a room, day numbers
// and cell texts stay readable, and the cover's title is the largest text of the calendar.
void tst_walllayouts::typeReadsFromAcrossTheRoom() {
    // Sizes are measured after the restyle, because the theme decides them along with the layout.
    // The restyle works on the built copy in memory.
    WallFixture f;
    db::DataSession s;
    db::Cursor& t = s.use(QStringLiteral("csettings"));
    QVERIFY(t.locate([](const db::Record& r) { return r.text("themename").trimmed() == "Black Speckle"; }));
    const db::Record theme = t.record();
    auto printed = [](const report::LayoutObject& o) { return o.fontsize * o.typescale; };
    // A title that is not found stays 0 and cannot exceed largest, so the last check fails then
    // too.
    double largest = 0, title = 0;
    for (const QString& name : wallLayoutNames()) {
        report::Layout l = buildWallLayout(name);
        restyle::commoncode(l, theme, restyle::Variant::wall());
        for (const auto& o : l.rows) {
            if (o.objtype != report::Field && o.objtype != report::Label)
                continue;
            const QString e = o.expr.toLower();
            // The caption counts as the title on the C6 cover alone. On the other pages it goes
            // into largest with the rest, so the title has to beat those captions as well.
            if (name == "wallcalendarcover" && e == "cwallimages.wl_caption")
                title = printed(o);
            else
                largest = std::max(largest, printed(o));
            if (!name.startsWith("walldates"))
                continue;
            if (e == "host.pickedmonth")
                QVERIFY2(printed(o) >= 48, qPrintable(name));
            if (e.startsWith("host.sday"))
                QVERIFY2(printed(o) >= 18, qPrintable(name));
            if (e.startsWith("phonenumbers.sedit"))
                QVERIFY2(printed(o) >= 9, qPrintable(name));
        }
    }
    QVERIFY2(title > largest,
             qPrintable(QStringLiteral("title %1, largest other %2").arg(title).arg(largest)));
}

QTEST_MAIN(tst_walllayouts)
#include "tst_walllayouts.moc"

// The layouts of the annual, CD-case, desk, mini wall and monthly calendars: which layout each
// style code picks, the PDF file of each month, the shipped files and their page sizes.
#include "platform/core/error.h"
#include "platform/report/layout.h"
#include "printing/layoutbuilder.h"
#include "printing/printkindcommon.h"
#include "printing/printkindlayouts.h"
#include "printing/support_kinds.h"
#include "printing/walllayouts.h"
#include "restyle/datecolor.h"
#include <QRegularExpression>
#include <QSet>
#include <QtTest>
#include <algorithm>

using namespace calendra;
using namespace calendra::printing;

// Checks how style codes and months map to layout names and PDF file names, then builds the
// layouts and checks their page sizes, fields, type sizes, drawing order and photo borders. Qt
// Test calls the private slots; one with a partner ending in _data runs once per row of that table
// and fetches the columns by name and type. Most slots look at what buildKindLayout returns, and
// shippedLayoutsAreTheBuiltOnes ties those results to the shipped files, so a finding about one
// holds for the other. The slots share no members and can run singly.
class tst_kindlayouts : public QObject {
    Q_OBJECT
  private slots:
    void styleCodes_data();
    void styleCodes();
    void annualCodes_data();
    void annualCodes();
    void annualPhotosMatchTheDesigner_data();
    void annualPhotosMatchTheDesigner();
    void fileNames_data();
    void fileNames();
    void shippedLayoutsAreTheBuiltOnes();
    void pageSizes_data();
    void pageSizes();
    void restyledFieldsAreRecognised();
    void typeProportionedToTheSheet_data();
    void typeProportionedToTheSheet();
    void noShapeCoversAText();
    void photoBordersPrintWithTheirPhotos();
};

// Each row gives one code and the layout it picks in four families. A code a family does not know
// falls back to that family's own default: cdcalendar, cdcalendarpdf, miniwall1 or monthly6. A3
// shows both cases, with defaults in the first three columns and monthly8 in the last.
void tst_kindlayouts::styleCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("cd");
    QTest::addColumn<QString>("cdpdf");
    QTest::addColumn<QString>("miniwall");
    QTest::addColumn<QString>("monthly");
    QTest::newRow("A1") << "A1"
                        << "cdcalendar"
                        << "cdcalendarpdf"
                        << "miniwall1"
                        << "monthly6";
    QTest::newRow("A2") << "A2"
                        << "cdcalendar1"
                        << "cdcalendarpdf1"
                        << "miniwall4"
                        << "monthly7";
    QTest::newRow("A3") << "A3"
                        << "cdcalendar"
                        << "cdcalendarpdf"
                        << "miniwall1"
                        << "monthly8";
    QTest::newRow("B1") << "B1"
                        << "cdcalendar2"
                        << "cdcalendarpdf2"
                        << "miniwall2"
                        << "monthly5";
    // Trailing blanks do not count: the padded code still picks the B2 layouts instead of the
    // defaults.
    QTest::newRow("B2 padded") << "B2        "
                               << "cdcalendar3"
                               << "cdcalendarpdf3"
                               << "miniwall3"
                               << "monthly1";
    QTest::newRow("C1") << "C1"
                        << "cdcalendar5"
                        << "cdcalendarpdf5"
                        << "miniwall1"
                        << "monthly2";
    QTest::newRow("C2") << "C2"
                        << "cdcalendar6"
                        << "cdcalendarpdf6"
                        << "miniwall1"
                        << "monthly3";
    // C3 and D1 have a layout of their own only among the monthly calendars; the CD case and mini
    // wall columns show the fallbacks.
    QTest::newRow("C3 is monthly4save") << "C3"
                                        << "cdcalendar"
                                        << "cdcalendarpdf"
                                        << "miniwall1"
                                        << "monthly4save";
    QTest::newRow("D1") << "D1"
                        << "cdcalendar"
                        << "cdcalendarpdf"
                        << "miniwall1"
                        << "familyplanit";
    QTest::newRow("blank") << ""
                           << "cdcalendar"
                           << "cdcalendarpdf"
                           << "miniwall1"
                           << "monthly6";
    // Codes are matched with their case: c2 gets the defaults, while C2 gets cdcalendar6 and
    // monthly3.
    QTest::newRow("lower case is another code") << "c2"
                                                << "cdcalendar"
                                                << "cdcalendarpdf"
                                                << "miniwall1"
                                                << "monthly6";
    // Only blanks at the end are ignored. With one in front the code is unknown, so this gives
    // monthly6 where A2 gives monthly7.
    QTest::newRow("leading blank") << " A2"
                                   << "cdcalendar"
                                   << "cdcalendarpdf"
                                   << "miniwall1"
                                   << "monthly6";
}

void tst_kindlayouts::styleCodes() {
    QFETCH(QString, code);
    QFETCH(QString, cd);
    QFETCH(QString, cdpdf);
    QFETCH(QString, miniwall);
    QFETCH(QString, monthly);
    // The flag chooses between the two CD series: B1 gives cdcalendar2 without it and
    // cdcalendarpdf2 with it.
    QCOMPARE(cdMonthLayout(code, false), cd);
    QCOMPARE(cdMonthLayout(code, true), cdpdf);
    QCOMPARE(miniwallLayout(code), miniwall);
    QCOMPARE(monthlyLayout(code), monthly);
    // The desk prints one layout whatever the code; no code leads to cdcalendar4.
    QVERIFY(cd != QLatin1String("cdcalendar4"));
}

// Unlike the month calendars, the annual ones have no default: an unknown code gives an empty
// layout name. Case and length count, so "A", "10" and " 1" are all unknown although "a" and "1"
// are valid.
void tst_kindlayouts::annualCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("layout");
    // The number in a layout's name does not follow from its code, as code 1 picks annual2 and
    // code 2 picks annual1. Codes 7 and c share annuala.
    const char* rows[][2] = {{"1", "annual2"}, {"2", "annual1"}, {"3", "annual4"}, {"4", "annual5"},
                             {"5", "annual6"}, {"6", "annual7"}, {"7", "annuala"}, {"8", "annual9"},
                             {"9", "annual3"}, {"a", "annual8"}, {"b", "annualb"}, {"c", "annuala"},
                             {"A", ""},        {"10", ""},       {"", ""},         {" 1", ""}};
    // The empty code needs a row name of its own to be told apart in the test output. The char
    // pointers are stored as QString, matching the column types.
    for (const auto& r : rows)
        QTest::newRow(*r[0] ? r[0] : "blank") << r[0] << r[1];
}

void tst_kindlayouts::annualCodes() {
    QFETCH(QString, code);
    QFETCH(QString, layout);
    QCOMPARE(restyle::annualLayout(code), layout);
}

void tst_kindlayouts::fileNames_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("cd");
    QTest::addColumn<QString>("desk");
    QTest::addColumn<QString>("mw");
    const char* names[] = {"january", "february", "march",     "april",   "may",      "june",
                           "july",    "august",   "september", "october", "november", "december"};
    // The letter in front keeps the files in calendar order and starts at b, because 'a' + m is
    // 'b' for January: month 3 gives dmarchcd, dmarchdesk and dmarchmw, and month 12 starts with
    // m.
    for (int m = 1; m <= 12; ++m) {
        const QString stem = QString(QChar('a' + m)) + names[m - 1];
        QTest::addRow("%d", m) << m << stem + "cd" << stem + "desk" << stem + "mw";
    }
    // Months outside 1 to 12 still give a name. The desk and the mini wall fall back to their
    // January file, the CD case to bmarchcd, which differs from the dmarchcd of month 3.
    QTest::newRow("0") << 0 << "bmarchcd"
                       << "bjanuarydesk"
                       << "bjanuarymw";
    QTest::newRow("13") << 13 << "bmarchcd"
                        << "bjanuarydesk"
                        << "bjanuarymw";
}

void tst_kindlayouts::fileNames() {
    QFETCH(int, month);
    QFETCH(QString, cd);
    QFETCH(QString, desk);
    QFETCH(QString, mw);
    QCOMPARE(cdFile(month), cd);
    QCOMPARE(deskFile(month), desk);
    QCOMPARE(miniwallFile(month), mw);
}

void tst_kindlayouts::shippedLayoutsAreTheBuiltOnes() {
    testing::KindFixture f; // lays the shipped sources down
    // The loop below can't notice a name that dropped out of the list, so the count is pinned;
    // adding or removing a layout means changing it here too.
    QCOMPARE(kindLayoutNames().size(), 42);
    for (const QString& name : kindLayoutNames()) {
        // Asked before opening, so that an absent file is reported by its layout name.
        QVERIFY2(report::Layout::exists(name), qPrintable(name));
        const report::Layout shipped = report::Layout::open(name);
        QVERIFY2(shipped == buildKindLayout(name),
                 qPrintable(name + " differs: run calendra_printing_kinds_gen"));
    }
    // An unknown name throws instead of giving an empty layout. The name used here is the gap in
    // the pdf series, which has no partner for cdcalendar4.
    QVERIFY_THROWS_EXCEPTION(Error, buildKindLayout(QStringLiteral("cdcalendarpdf4")));
}

// Sizes are in ten-thousandths of an inch: annual9, the 11 by 17 inch poster, is 110000 by 170000,
// and a CD page of 47870 by 55370 is 4.787 by 5.537 inches.
void tst_kindlayouts::pageSizes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    // These two have sizes of their own and get their rows below; left in, they would also be held
    // to the letter size and fail.
    for (const QString& n : annualLayoutNames())
        if (n != "annual9" && n != "annuala")
            QTest::newRow(qPrintable(n)) << n << 85000 << 110000;
    QTest::newRow("annual9") << "annual9" << 110000 << 170000;
    QTest::newRow("annuala") << "annuala" << 110000 << 85000;
    for (const QString& n : cdLayoutNames())
        QTest::newRow(qPrintable(n)) << n << 47870 << 55370;
    QTest::newRow("deskcalendar") << "deskcalendar" << 85000 << 42500;
    QTest::newRow("deskcover") << "deskcover" << 85000 << 110000;
    for (const QString& n : miniwallLayoutNames() + monthlyLayoutNames())
        QTest::newRow(qPrintable(n)) << n << 85000 << 110000;
}

void tst_kindlayouts::pageSizes() {
    QFETCH(QString, name);
    QFETCH(int, w);
    QFETCH(int, h);
    const report::Layout l = buildKindLayout(name);
    QCOMPARE(l.pageWidth, w);
    QCOMPARE(l.pageHeight, h);
}

// Every restyled page carries the fields the restyle themes: the month name, the year, day
// numbers, and (month pages) the weekday bar and the cell texts.
void tst_kindlayouts::restyledFieldsAreRecognised() {
    // Expressions are upper-cased before the comparison, so the prefix has to be given in
    // capitals. Only the start is compared: text that follows the field name does not matter, but
    // a field wrapped in a function call is not found.
    auto has = [](const report::Layout& l, const QString& prefix, int type = report::Field) {
        for (const auto& o : l.rows)
            if (o.objtype == type && o.expr.toUpper().startsWith(prefix))
                return true;
        return false;
    };
    // The tag is looked for on rectangles only, so another kind of object with the same code does
    // not count.
    auto hasTag = [](const report::Layout& l, int tag) {
        for (const auto& o : l.rows)
            if (o.objtype == report::Rectangle && o.objcode == tag)
                return true;
        return false;
    };
    for (const QString& n : annualLayoutNames()) {
        // The list of dates has no year grid; its one field is checked at the end of this slot.
        if (n == "printAlldates")
            continue;
        const auto l = buildKindLayout(n);
        // December's name and its cell 38 stand for the end of the year's grids, so a page that
        // stops before the last month fails.
        QVERIFY2(has(l, "HOST.STARTYEAR") && has(l, "MONTHS.MO_NAME12") && has(l, "HOST.DEC[38]") &&
                     has(l, "HOST.MARCH[1]") && has(l, "CANNUALIMAGES.IT_CAPTION") && hasTag(l, 4) &&
                     hasTag(l, 5),
                 qPrintable(n));
    }
    // The monthly layouts are not in this loop; two of them are probed one by one below. The
    // desk's cover is left out as well, since it has no month grid, and is probed for its cover
    // text.
    for (const QString& n : cdLayoutNames() + miniwallLayoutNames() + QStringList{"deskcalendar"}) {
        if (n == "cdcalendar4")
            continue;
        const auto l = buildKindLayout(n);
        QVERIFY2(has(l, "HOST.PICKEDMONTH") && has(l, "HOST.STARTYEAR") && has(l, "HOST.SDAY38") &&
                     has(l, "DAYS.SUN") && hasTag(l, 6) && hasTag(l, 8) && has(l, "CWALLIMAGES.WL_CO3TXT"),
                 qPrintable(n));
    }
    QVERIFY(has(buildKindLayout("cdcalendar"), "HOST.SEVENTDATES"));
    QVERIFY(has(buildKindLayout("cdcalendarpdf6"), "HOST.SEVENTDATES"));
    QVERIFY(has(buildKindLayout("deskcalendar"), "DAYS.CONAME"));
    QVERIFY(has(buildKindLayout("deskcover"), "PACKRAT.COVERTEXT"));
    QVERIFY(has(buildKindLayout("familyplanit"), "DAYS.NAME4"));
    QVERIFY(has(buildKindLayout("monthly6"), "HOST.NMW6S3") &&
            has(buildKindLayout("monthly6"), "HOST.SPREVMONTH"));
    QVERIFY(has(buildKindLayout("printAlldates"), "TEMPDATES.T_DESC"));
}

// Each annual layout prints as many photos as the designer's slots for its code offer.
void tst_kindlayouts::annualPhotosMatchTheDesigner_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("photos");
    // Code 7 has no row because it picks the same layout as c. Zero is a real expectation: the
    // layouts of 5 and a must not refer to a photo at all.
    const QPair<const char*, int> rows[] = {{"1", 1}, {"2", 4},  {"3", 4}, {"4", 4}, {"5", 0}, {"6", 2},
                                            {"8", 1}, {"9", 12}, {"a", 0}, {"b", 1}, {"c", 2}};
    for (const auto& r : rows)
        QTest::newRow(r.first) << QString::fromLatin1(r.first) << r.second;
}

void tst_kindlayouts::annualPhotosMatchTheDesigner() {
    QFETCH(QString, code);
    QFETCH(int, photos);
    // Photos are counted by their field name, not by picture object, so one photo drawn by two
    // objects counts once, and an expression that chooses between two photos counts both.
    QSet<QString> used;
    static const QRegularExpression photo(QStringLiteral("HOST\\.IMAGE\\d+FILELOCATION"));
    for (const auto& o : buildKindLayout(restyle::annualLayout(code)).rows)
        if (o.objtype == report::Picture)
            for (const auto& m : photo.globalMatch(o.picexpr.toUpper()))
                used.insert(m.captured());
    QCOMPARE(int(used.size()), photos);
}

// The sizes the pages print at in a theme of the shipped standard sizes: the month name, the
// day numbers and the year in proportion to the sheet and its grid, from the CD card to the
// 11 by 17 inch poster; a theme with larger sizes prints larger.
void tst_kindlayouts::typeProportionedToTheSheet_data() {
    // The least sizes grow with the sheet: the year needs 28 points on a CD page, 34 on most
    // annual pages and 56 on the poster. The values are written with a decimal point because a
    // row's data must have exactly the column's type, and an int would not match double.
    QTest::addColumn<QString>("layout");
    QTest::addColumn<double>("month"); // least printed sizes, in points
    QTest::addColumn<double>("day");
    QTest::addColumn<double>("year");
    for (const QString& n : annualLayoutNames())
        if (n != "printAlldates" && n != "annual9")
            QTest::newRow(qPrintable(n)) << n << 15.0 << 8.5 << 34.0;
    QTest::newRow("annual9") << "annual9" << 26.0 << 14.0 << 56.0;
    for (const QString& n : cdLayoutNames())
        if (n != "cdcalendar4")
            QTest::newRow(qPrintable(n)) << n << 18.0 << 10.0 << 28.0;
    QTest::newRow("deskcalendar") << "deskcalendar" << 24.0 << 11.0 << 24.0;
    for (const QString& n : miniwallLayoutNames())
        QTest::newRow(qPrintable(n)) << n << 30.0 << 13.0 << 30.0;
    // The family planner's day numbers may be smaller, 11 points against 13 on the other monthly
    // pages.
    for (const QString& n : monthlyLayoutNames())
        QTest::newRow(qPrintable(n)) << n << 32.0 << (n == "familyplanit" ? 11.0 : 13.0) << 30.0;
}

void tst_kindlayouts::typeProportionedToTheSheet() {
    QFETCH(QString, layout);
    QFETCH(double, month);
    QFETCH(double, day);
    QFETCH(double, year);
    const report::Layout l = buildKindLayout(layout);
    // The least printed size of the fields whose expression starts so.
    auto least = [&l](const QStringList& prefixes) {
        // This start value remains when no field matches, and the size check then passes. Whether
        // the fields exist is the concern of restyledFieldsAreRecognised, which skips the same two
        // layouts, printAlldates and cdcalendar4.
        double size = 1e9;
        // The printed size is the font size times the scale. With the year's font size of 28, a
        // least size of 34 needs a scale of about 1.21, and the poster's 56 needs 2.
        for (const auto& o : l.rows)
            for (const QString& p : prefixes)
                if (o.objtype == report::Field && o.expr.toUpper().startsWith(p))
                    size = std::min(size, o.fontsize * o.typescale);
        return size;
    };
    // The 0.05 leaves room for rounding in the product, so a scale meant to give exactly the least
    // size does not fail by a fraction.
    QVERIFY2(least({"HOST.PICKEDMONTH", "MONTHS.MO_NAME"}) >= month - 0.05, qPrintable(layout));
    // The month pages name their days SDAY, the annual pages keep them in one array per month.
    // Prefixes that a layout does not use add nothing to the minimum, so one call serves both.
    QVERIFY2(least({"HOST.SDAY", "HOST.JAN[", "HOST.DEC["}) >= day - 0.05, qPrintable(layout));
    QVERIFY2(least({"HOST.STARTYEAR"}) >= year - 0.05, qPrintable(layout));
    // The restyle writes the theme's size; the scale stays, so a larger theme size prints larger.
    for (const auto& o : l.rows)
        if (o.objtype == report::Field && o.expr.toUpper().startsWith("HOST.STARTYEAR"))
            QCOMPARE(o.fontsize, 28.0);
}

// A filled shape drawn after a text over the text's box would hide part of it: every text is
// drawn after the rectangles it stands on.
void tst_kindlayouts::noShapeCoversAText() {
    for (const QString& name : kindLayoutNames()) {
        const report::Layout l = buildKindLayout(name);
        // Rows are drawn in list order, so the index tells what lies on top.
        for (int i = 0; i < l.rows.size(); ++i) {
            const auto& t = l.rows[i];
            if (t.objtype != report::Field && t.objtype != report::Label)
                continue;
            const QRect box(t.hpos, t.vpos, t.width, t.height);
            // Starts after the text: the rectangles before it are its background and may overlap
            // it freely.
            for (int j = i + 1; j < l.rows.size(); ++j) {
                const auto& r = l.rows[j];
                // Only filled rectangles in the text's own band count. Boxes that merely touch do
                // not intersect: one at 0 with width 100 covers 0 to 99, so a text starting at 100
                // is clear of it.
                if (r.band == t.band && r.objtype == report::Rectangle && r.fillpat == 1 &&
                    QRect(r.hpos, r.vpos, r.width, r.height).intersects(box))
                    QFAIL(qPrintable(QStringLiteral("%1: %2 is covered by a shape").arg(name, t.expr)));
            }
        }
    }
}

// A photo's border prints with its photo only (the wall's too), so a slot left empty leaves the
// page's own background; the pages of the styles that show no photo (monthly C3, D1) print neither.
void tst_kindlayouts::photoBordersPrintWithTheirPhotos() {
    for (const QString& name : kindLayoutNames() + wallLayoutNames()) {
        // The two lists have separate builders, so the name decides which one is called.
        const report::Layout l =
            wallLayoutNames().contains(name) ? buildWallLayout(name) : buildKindLayout(name);
        // The photos are gathered in a pass of their own, because a border may come before its
        // picture in the row order and could not be matched yet.
        QSet<QString> photos;
        for (const auto& o : l.rows)
            if (o.objtype == report::Picture && !o.picexpr.isEmpty())
                photos.insert(o.picexpr);
        for (const auto& o : l.rows) {
            // (The wall cover's year tab takes the photo border's colour without being one.)
            if (o.objtype != report::Rectangle ||
                (o.objcode != kTagPhotoBorder && o.objcode != kTagPhotoMat) ||
                !o.comment.startsWith(QLatin1String("photo")))
                continue;
            // A mat only needs some condition; a border's condition must also name one of the
            // photos found on this page.
            QVERIFY2(!o.printwhen.isEmpty(), qPrintable(name));
            // (A page's part drawn twice, with a sponsor and without, adds that condition.)
            if (o.objcode == kTagPhotoBorder)
                QVERIFY2(std::any_of(photos.begin(), photos.end(),
                                     [&o](const QString& photo) {
                                         // The condition is the photo's expression P itself, or a
                                         // call with P as a middle or last argument, as in f(a, P,
                                         // b) or f(a, b, P). The comma, blank and bracket around P
                                         // keep it from matching inside a longer name.
                                         return o.printwhen == photo ||
                                                o.printwhen.contains(QStringLiteral(", %1,").arg(photo)) ||
                                                o.printwhen.endsWith(QStringLiteral(", %1)").arg(photo));
                                     }),
                         qPrintable(name + ": " + o.printwhen));
        }
    }
    // These two are checked for having nothing to match: no picture object at all, and no object
    // of any type with the border tag.
    for (const char* name : {"monthly4save", "familyplanit"})
        for (const auto& o : buildKindLayout(QLatin1String(name)).rows)
            QVERIFY2(o.objtype != report::Picture && o.objcode != kTagPhotoBorder, name);
}

QTEST_MAIN(tst_kindlayouts)
#include "tst_kindlayouts.moc"

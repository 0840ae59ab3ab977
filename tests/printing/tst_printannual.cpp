// The annual calendar's print dialog: special dates in the event colour, the dates list for the
// back of the sheet, the PDF file and its page size, and the output mode each run leaves.
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/report/layout.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/printannual.h"
#include "printing/support_kinds.h"
#include <QDir>
#include <QPushButton>
#include <QtTest>
#include <optional>

using namespace calendra;
using namespace calendra::printing;
using calendra::testing::KindFixture;

namespace {

// The pen colour of the layout field printing grid cell `cell` of an annual grid.
QColor cellColour(const QString& layout, const QString& grid, int cell) {
    // Opened by name on every call, so the colours read are the ones the last print run stored in
    // the layout, not a copy held by the dialog.
    const report::Layout l = report::Layout::open(layout);
    // The whole expression has to match: for grid "july" and cell 6 it is "host.july[6]", so cell
    // 16 or another month's grid cannot answer for it.
    const QString expr = QStringLiteral("host.%1[%2]").arg(grid).arg(cell);
    for (const auto& o : l.rows)
        if (o.expr == expr)
            return QColor(o.penred, o.pengreen, o.penblue);
    // An invalid colour equals neither kEvent nor kDay, so a wrong layout, grid or cell makes the
    // comparison fail instead of passing by chance.
    return {};
}

// Clears the date set table, so that the only entries a test can meet are those it adds itself.
// The fixture calls it before anything else.
void emptyDateSets() {
    db::DataSession s;
    s.use(QStringLiteral("dateset")).zap();
}

// Starts each test with one project, "Family", and gives the Harbour theme an event colour of 220,
// 20, 60. The tests expect that colour for Family's special dates, so these three values and
// kEvent must change together.
struct Annual : KindFixture {
    Annual() {
        emptyDateSets();
        addKindProject(QStringLiteral("Family"));
        setTheme(QStringLiteral("Harbour"), QStringLiteral("aevntred"), 220);
        setTheme(QStringLiteral("Harbour"), QStringLiteral("aevntgreen"), 20);
        setTheme(QStringLiteral("Harbour"), QStringLiteral("aevntblue"), 60);
    }
};

// kEvent repeats the theme values set in the fixture above; kDay is what an ordinary day's number
// is expected to have, under the Harbour and the Rose theme alike.
const QColor kEvent(220, 20, 60), kDay(45, 45, 45);

// Reads back the table that the dates list run fills, in date order. Descriptions are trimmed, so
// a text cut just after a word comes back without its last blank.
QList<QPair<QDate, QString>> listed() {
    db::DataSession s;
    db::Cursor& c = s.use(QStringLiteral("tempdates"));
    c.setOrder(QStringLiteral("t_date"));
    QList<QPair<QDate, QString>> out;
    for (c.goTop(); !c.eof(); c.skip())
        out.append({c.value("t_date").toDate(), c.value("t_desc").toString().trimmed()});
    return out;
}

// The project's phone list as the designer stores it; no list removes the project's row.
void setPhoneList(const QString& project, const std::optional<QString>& numbers) {
    // The name is compared whole, so "Fam" does not find the row of "Family". A failed QVERIFY
    // leaves only this helper: the failure is recorded, but the calling test runs on.
    db::DataSession s;
    db::Cursor& c = s.use(QStringLiteral("phonenumbers"));
    QVERIFY(c.locate([&](const db::Record& r) { return r.text("calname") == project; }));
    if (numbers)
        c.replace(QStringLiteral("numbers"), *numbers);
    else
        c.remove();
}

// Makes the code 6 PDF for a project and returns the text of its first page, or an empty string
// when there is no page. The file has the same name for every project, so the text is read before
// the next call writes over it. The mode is set back to Idle because createPdf leaves it at
// Printing.
QString annualPdfText(const QString& project) {
    AnnualPrintDialog d(project, QString(), QStringLiteral("6"), 2025, 0);
    d.createPdf();
    setOutputMode(OutputMode::Idle);
    const QStringList pages = testing::pdfPageTexts(QDir(Paths::pdf()).filePath("nbackcover.pdf"));
    return pages.isEmpty() ? QString() : pages[0];
}

} // namespace

// Each test builds its own Annual fixture and then a dialog from project, layout code and year.
// Where a run may open a preview, a ScriptedPrompter is put in scope first and records the
// dialog's name in execed instead of waiting for a user. The output mode outlives the dialog,
// which is why several tests end by setting it to Idle.
class tst_printannual : public QObject {
    Q_OBJECT
  private slots:
    void controls();
    void specialDatesTakeTheEventColour();
    void anotherProjectRecoloursEveryDay();
    void datesListInDateOrder();
    void pdfFileAndPageSize_data();
    void pdfFileAndPageSize();
    void headingPrintsTheCaptionWhole_data();
    void headingPrintsTheCaptionWhole();
    void codeWithoutLayoutPrintsNothing();
    void phoneListOfTheProject();
    void yearThatFormsNoDatesIsRefused();
};

// Captions are compared whole, with the leading blanks two of them carry. The event colour is
// already in the properties before any button is pressed, so it is taken from the theme when the
// dialog is built.
void tst_printannual::controls() {
    Annual f;
    AnnualPrintDialog d(QStringLiteral("Family"), QString(), QStringLiteral("1"), 2025, 0);
    QCOMPARE(d.windowTitle(), QStringLiteral("Print Annual Calendar"));
    for (const auto& [name, caption] : {std::pair{"Command5", "  Preview / Print"},
                                        {"Command3", "Create PDF"},
                                        {"Command4", "  Print Dates on Back"},
                                        {"Command1", "Close"}})
        QCOMPARE(d.findChild<QPushButton*>(QLatin1String(name))->text(), QLatin1String(caption));
    QCOMPARE(d.props().get("eventRed").toInt(), 220);
    QCOMPARE(d.props().get("startmonth").toInt(), 0);
}

// Adds one date for each rule that decides whether a day is special, runs one preview, then checks
// the pen colour of each date's cell. A cell number is the day plus the blank cells before the 1st
// in a week that starts on Sunday: 4 July 2025 has two before it, so it is cell 6.
void tst_printannual::specialDatesTakeTheEventColour() {
    Annual f;
    f.setChecked(QStringLiteral("Family"), 7, false); // unchecked rows are coloured all the same
    f.setDayText(QStringLiteral("Family"), 7, 4, QStringLiteral("Fourth of July"));
    f.addHoliday(QDate(2025, 12, 25), QStringLiteral("Christmas"));
    const QDate today = QDate::currentDate();
    // The last date is the day the entry expires and the flag tells whether its set is checked.
    // Expiry is set relative to today, so the test gives the same result whenever it runs.
    f.addDateSetEntry(QStringLiteral("Seasons"), QDate(2025, 3, 20), QStringLiteral("Spring"),
                      today.addDays(-1), true);
    f.addDateSetEntry(QStringLiteral("Seasons"), QDate(2025, 6, 21), QStringLiteral("Summer"), today, true);
    // In 2025 the 22nd of September is cell 23, so this entry would colour that cell if only month
    // and day were compared.
    f.addDateSetEntry(QStringLiteral("Seasons"), QDate(2026, 9, 22), QStringLiteral("Autumn"),
                      today.addYears(2), true);
    f.addDateSetEntry(QStringLiteral("Moons"), QDate(2025, 8, 9), QStringLiteral("Full moon"),
                      today.addYears(2), false);
    // Code 2 prints the layout annual1, while code 1, used in the next test, prints annual2; the
    // checks below have to open the layout that belongs to the code.
    AnnualPrintDialog d(QStringLiteral("Family"), QString(), QStringLiteral("2"), 2025, 0);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    testing::press(&d, QStringLiteral("Command5"));
    QCOMPARE(sp.execed, QStringList{"reportpreview"}); // printer choice follows the preview's Print
    QCOMPARE(outputMode(), OutputMode::Printing);
    // 2025: July starts on a Tuesday (cell 6 is the 4th), June on a Sunday, March and
    // December on a Saturday and a Monday, August on a Friday.
    QCOMPARE(cellColour("annual1", "july", 6), kEvent);
    QCOMPARE(cellColour("annual1", "june", 21), kEvent); // expires today: still special
    QCOMPARE(cellColour("annual1", "march", 26), kDay);  // expired yesterday
    QCOMPARE(cellColour("annual1", "dec", 26), kDay);    // holidays are never special
    QCOMPARE(cellColour("annual1", "aug", 14), kDay);    // an unchecked date set
    QCOMPARE(cellColour("annual1", "sep", 23), kDay);    // the date set's date in another year
    // The day after the Fourth of July keeps the ordinary colour, which shows that the event
    // colour goes to the single cell and not to its neighbours.
    QCOMPARE(cellColour("annual1", "july", 7), kDay);
}

// Both projects print through the same layout, annual2, and the colours of a run stay stored in
// it. The second run must therefore set ordinary days back as well as colour its own special ones.
void tst_printannual::anotherProjectRecoloursEveryDay() {
    Annual f;
    f.addTheme(QStringLiteral("Rose"), QColor(150, 60, 90), QColor(90, 30, 50));
    f.setTheme(QStringLiteral("Rose"), QStringLiteral("aevntred"), 10);
    f.setTheme(QStringLiteral("Rose"), QStringLiteral("aevntgreen"), 120);
    f.setTheme(QStringLiteral("Rose"), QStringLiteral("aevntblue"), 200);
    f.addKindProject(QStringLiteral("Smiths"), QStringLiteral("A1"), QStringLiteral("Rose"));
    f.setDayText(QStringLiteral("Family"), 1, 10, QStringLiteral("Party"));
    f.setDayText(QStringLiteral("Smiths"), 1, 20, QStringLiteral("Trip"));
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    {
        // The first dialog is closed before the second opens, so all that can carry over from
        // Family to Smiths is what was stored in the layout.
        AnnualPrintDialog d(QStringLiteral("Family"), QString(), QStringLiteral("1"), 2025, 0);
        d.previewPrint();
    }
    // January 2025 starts on a Wednesday: the 10th is cell 13, the 20th cell 23.
    QCOMPARE(cellColour("annual2", "jan", 13), kEvent);
    {
        AnnualPrintDialog d(QStringLiteral("Smiths"), QString(), QStringLiteral("1"), 2025, 0);
        d.previewPrint();
    }
    // Cell 13 was in the event colour after Family's run. Smiths has no text on the 10th, so it
    // must be back to the day colour, and cell 23 takes Rose's 10, 120, 200 rather than Harbour's
    // colour.
    QCOMPARE(cellColour("annual2", "jan", 13), kDay);
    QCOMPARE(cellColour("annual2", "jan", 23), QColor(10, 120, 200));
}

// Fills in texts and date set entries out of date order, most of them with a reason to be left
// out, and compares the whole resulting table, so that an extra row fails the test just as a
// missing one does.
void tst_printannual::datesListInDateOrder() {
    Annual f;
    f.addKindProject(QStringLiteral("Family Two"));
    const QDate today = QDate::currentDate();
    f.setDayText(QStringLiteral("Family"), 5, 12, QStringLiteral("Mother's Day brunch"));
    f.setDayText(QStringLiteral("Family"), 1, 3, QStringLiteral("Back to school"));
    f.setDayText(QStringLiteral("Family"), 2, 29, QStringLiteral("Leap day party")); // no such day in 2025
    f.setDayText(QStringLiteral("Family"), 4, 31, QStringLiteral("Thirty-first of April")); // nor this one
    f.setDayText(QStringLiteral("Family"), 6, 21,
                 QStringLiteral("A day text that goes on well past forty characters"));
    // Row 0 is the cover and not a month, so its text has no date to be listed under. The text of
    // blanks below it is dropped too.
    f.setDayText(QStringLiteral("Family"), 0, 5, QStringLiteral("Cover row text"));
    f.setDayText(QStringLiteral("Family"), 8, 1, QStringLiteral("   "));
    // An unchecked month row is left out of the list, although the same kind of row still gets its
    // days coloured in the calendar.
    f.setDayText(QStringLiteral("Family"), 9, 9, QStringLiteral("Unchecked"));
    f.setChecked(QStringLiteral("Family"), 9, false);
    // The project name begins with "Family", so this text would slip in if names were compared
    // only by their beginning.
    f.setDayText(QStringLiteral("Family Two"), 3, 3, QStringLiteral("Other project"));
    f.addHoliday(QDate(2025, 7, 4), QStringLiteral("Independence Day"));
    // An entry that expires today is still listed; the next one, which expired yesterday, is not.
    f.addDateSetEntry(QStringLiteral("Seasons"), QDate(2025, 6, 21), QStringLiteral("Summer begins"), today,
                      true);
    f.addDateSetEntry(QStringLiteral("Seasons"), QDate(2025, 3, 20), QStringLiteral("Spring begins"),
                      today.addDays(-1), true);
    f.addDateSetEntry(QStringLiteral("Moons"), QDate(2025, 1, 13), QStringLiteral("Full moon"),
                      today.addYears(1), true);
    // The same set and description as the entry above, but in 2024: only dates of the printed year
    // belong in the list.
    f.addDateSetEntry(QStringLiteral("Moons"), QDate(2024, 12, 15), QStringLiteral("Full moon"),
                      today.addYears(1), true);
    f.addDateSetEntry(QStringLiteral("Feasts"), QDate(2025, 4, 20), QStringLiteral("Easter"),
                      today.addYears(1), false);
    AnnualPrintDialog d(QStringLiteral("Family"), QString(), QStringLiteral("1"), 2025, 0);
    // The mode is set to Printing beforehand so that the check after the run can tell a mode left
    // alone from one reset to Idle.
    setOutputMode(OutputMode::Printing);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    testing::press(&d, QStringLiteral("Command4"));
    QCOMPARE(sp.execed, QStringList{"reportpreview"});
    QCOMPARE(outputMode(), OutputMode::Printing); // left as it was found
    const QList<QPair<QDate, QString>> expected{
        {QDate(2025, 1, 3), "Back to school"},
        {QDate(2025, 1, 13), "Full moon"},
        {QDate(2025, 5, 12), "Mother's Day brunch"},
        {QDate(2025, 6, 21), "A day text that goes on well past forty"}, // day text before the date set
        {QDate(2025, 6, 21), "Summer begins"},
    };
    // The long text is cut at 40 characters. The 40th is the blank after "forty", which listed()
    // trims, so 39 remain in the expected row.
    QCOMPARE(listed(), expected);
    QCOMPARE(QStringLiteral("A day text that goes on well past forty characters").left(40).size(), 40);
    // Pressed again, the list is rebuilt, not added to.
    testing::press(&d, QStringLiteral("Command4"));
    QCOMPARE(listed().size(), 5);
    setOutputMode(OutputMode::Idle);
}

// Sizes are in points, 72 to the inch: 11 by 17 inches is 792 by 1224, letter is 612 by 792, and
// landscape letter has the two swapped.
void tst_printannual::pdfFileAndPageSize_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QSizeF>("points");
    QTest::addColumn<bool>("sponsor");
    QTest::newRow("8: 11 by 17 inches") << "8" << QSizeF(792, 1224) << true;
    QTest::newRow("1: the layout's letter sheet") << "1" << QSizeF(612, 792) << true;
    QTest::newRow("7: landscape") << "7" << QSizeF(792, 612) << true;
    QTest::newRow("c: the same layout as 7") << "c" << QSizeF(792, 612) << true;
    QTest::newRow("8 without a sponsor") << "8" << QSizeF(792, 1224) << false;
    QTest::newRow("1 without a sponsor") << "1" << QSizeF(612, 792) << false;
    QTest::newRow("7 without a sponsor") << "7" << QSizeF(792, 612) << false;
}

void tst_printannual::pdfFileAndPageSize() {
    QFETCH(QString, code);
    QFETCH(QSizeF, points);
    QFETCH(bool, sponsor);
    Annual f;
    f.setDayText(QStringLiteral("Family"), 7, 4, QStringLiteral("Picnic"));
    if (sponsor)
        f.setWall(QStringLiteral("Family"), 0, QStringLiteral("wl_co1txt"), QStringLiteral("Harbour Bakery"));
    // A sponsor on the March row is set in every case, so the page would show it if the lines were
    // taken from a month's row instead of row 0.
    f.setWall(QStringLiteral("Family"), 3, QStringLiteral("wl_co1txt"), QStringLiteral("March sponsor"));
    f.setAnnual(QStringLiteral("Family"), QStringLiteral("it_caption"), QStringLiteral("Our year together"));
    AnnualPrintDialog d(QStringLiteral("Family"), QString(), code, 2025, 0);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    testing::press(&d, QStringLiteral("Command3"));
    QCOMPARE(testing::pdfFileNames(), QStringList{"nbackcover.pdf"});
    const QString file = QDir(Paths::pdf()).filePath("nbackcover.pdf");
    const QStringList pages = testing::pdfPageTexts(file);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(testing::pdfPageSize(file), points);
    for (const char* t : {"2025", "January", "December", "Our year together", "31"})
        QVERIFY2(pages[0].contains(QLatin1String(t)), t);
    // Compared with the flag and not just checked for presence, so the sponsor's name must also be
    // missing when none was set.
    QCOMPARE(pages[0].contains("Harbour Bakery"), sponsor);
    // The months print once: above the sponsor band with a sponsor, over it without one.
    QCOMPARE(pages[0].count("December"), 1);
    QVERIFY(!pages[0].contains("March sponsor")); // the cover row's lines, not another month's
    // The PDF run leaves the mode at Printing, so it is put back by hand for whatever runs next.
    QCOMPARE(outputMode(), OutputMode::Printing);
    setOutputMode(OutputMode::Idle);
}

// The heading prints the year once, whichever of its forms the caption picks (none, one large
// line, two smaller lines), and the caption whole; on the letter sheet and in E1's narrower
// heading.
void tst_printannual::headingPrintsTheCaptionWhole_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    for (const char* code : {"1", "b"}) {
        QTest::addRow("%s short", code) << code << "Our year";
        // An empty caption is contained in any text, so these rows really test the other two
        // checks: the year printed once and no ellipsis.
        QTest::addRow("%s none", code) << code << "";
    }
    // Longer than one large line of each heading holds.
    QTest::newRow("1 long") << "1"
                            << "Our summer at the lake, the hills and the garden at home";
    QTest::newRow("b long") << "b"
                            << "Our summer at the lake and the hills";
}

void tst_printannual::headingPrintsTheCaptionWhole() {
    QFETCH(QString, code);
    QFETCH(QString, caption);
    Annual f;
    f.setAnnual(QStringLiteral("Family"), QStringLiteral("it_caption"), caption);
    AnnualPrintDialog d(QStringLiteral("Family"), QString(), code, 2025, 0);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    testing::press(&d, QStringLiteral("Command3"));
    const QStringList pages = testing::pdfPageTexts(QDir(Paths::pdf()).filePath("nbackcover.pdf"));
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages[0].count(QStringLiteral("2025")), 1);
    QString printed = pages[0];
    // A long caption is wrapped over several lines on the page. Turning the line breaks into
    // blanks and collapsing runs of them lets the caption be found as one string.
    printed.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QVERIFY2(printed.simplified().contains(caption), qPrintable(pages[0].left(200)));
    // U+2026 is the ellipsis character; finding it would mean that some text on the page had been
    // cut short to fit.
    QVERIFY(!pages[0].contains(QChar(0x2026)));
    setOutputMode(OutputMode::Idle);
}

// Code 6 prints the project's own phone list, numbered, blank lines kept and lines past 27
// left out; a project whose name another begins with, or one without a row, prints none.
void tst_printannual::phoneListOfTheProject() {
    Annual f;
    f.addKindProject(QStringLiteral("Family Two"));
    f.addKindProject(QStringLiteral("Fam"));
    setPhoneList(QStringLiteral("Family"), QStringLiteral("Mom 555-0101\r\nDad 555-0102\r\nDoctor 555-0199"));
    // Two lines here, the second blank, and entries 3 to 28 make 28 lines, one more than the page
    // prints. Each entry's number equals its place in the list, so the printed numbering can be
    // checked against it.
    QStringList many{QStringLiteral("Neighbour 555-0300"), QString()};
    for (int n = 3; n <= 28; ++n)
        many << QStringLiteral("Entry %1").arg(n);
    setPhoneList(QStringLiteral("Family Two"), many.join(QStringLiteral("\r\n")));
    setPhoneList(QStringLiteral("Fam"), std::nullopt);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);

    const QString family = annualPdfText(QStringLiteral("Family"));
    // "27." must appear although the list has only three lines: once a project has a list, the
    // numbers run on to the last place.
    for (const char* t : {"1. Mom 555-0101", "2. Dad 555-0102", "3. Doctor 555-0199", "27."})
        QVERIFY2(family.contains(QLatin1String(t)), t);
    QVERIFY(!family.contains(QLatin1String("Neighbour")));

    const QString two = annualPdfText(QStringLiteral("Family Two"));
    // The blank second line still takes a number, shown by "2." with nothing after it, so the
    // entry that follows is 3 and not 2.
    for (const char* t : {"1. Neighbour 555-0300", "2.\n", "3. Entry 3", "27. Entry 27"})
        QVERIFY2(two.contains(QLatin1String(t)), t);
    QVERIFY(!two.contains(QLatin1String("Entry 28")));
    QVERIFY(!two.contains(QLatin1String("Mom")));

    const QString none = annualPdfText(QStringLiteral("Fam"));
    // Shows first that the page was printed at all; without this the checks for missing texts
    // would also pass on an empty result.
    QVERIFY(none.contains(QLatin1String("2025")));
    for (const char* t : {"Mom", "Neighbour", "27."})
        QVERIFY2(!none.contains(QLatin1String(t)), t);
}

// The code "z" has no layout. Both runs must return without an exception, a preview or a file.
void tst_printannual::codeWithoutLayoutPrintsNothing() {
    Annual f;
    AnnualPrintDialog d(QStringLiteral("Family"), QString(), QStringLiteral("z"), 2025, 0);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    d.previewPrint();
    d.createPdf();
    QVERIFY(sp.execed.isEmpty());
    QVERIFY(testing::pdfFileNames().isEmpty());
    setOutputMode(OutputMode::Idle);
}

// QDate has no year 0, so no day of the calendar can be formed. The dialog itself can still be
// built; it is each of the three runs that throws, leaving no preview, no file and the mode at
// Idle.
void tst_printannual::yearThatFormsNoDatesIsRefused() {
    Annual f;
    AnnualPrintDialog d(QStringLiteral("Family"), QString(), QStringLiteral("1"), 0, 0);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QVERIFY_THROWS_EXCEPTION(Error, d.previewPrint());
    QVERIFY_THROWS_EXCEPTION(Error, d.createPdf());
    QVERIFY_THROWS_EXCEPTION(Error, d.printDatesList());
    QVERIFY(sp.execed.isEmpty());
    QVERIFY(testing::pdfFileNames().isEmpty());
    QCOMPARE(outputMode(), OutputMode::Idle);
}

QTEST_MAIN(tst_printannual)
#include "tst_printannual.moc"

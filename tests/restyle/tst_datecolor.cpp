/*
 * Checks how event days get marked in a 38-cell by 12-month array and how those marks colour the
 * day fields of a saved annual layout. Tests build a host with its tables and properties, save a
 * small layout where they need one, run the code under test, then read the pens back from the
 * layout. Marking has to come before colouring: the array is the only link between the two, filled
 * either by highlighteventdates or directly by a test. Three distinct colours tell the outcomes
 * apart: the stored pen, the theme's day pen and the event pen.
 */
#include "platform/report/renderer.h"
#include "platform/report/support_fixture.h"
#include "platform/ui/scriptedprompter.h"
#include "restyle/datecolor.h"
#include "restyle/eventmarks.h"
#include "restyle/support_theme.h"
#include <QtTest>

using namespace calendra;
using namespace calendra::report;
using namespace calendra::restyle;

namespace {

// The number in a da column is the day of the month, not the grid cell: a text in da4 of July 2024
// ends up as a mark in cell 5.
db::TableDef cdataTable() {
    db::TableDef def{QStringLiteral("cdata"),
                     {db::Field::text(QStringLiteral("calname"), 30),
                      db::Field::number(QStringLiteral("mo"), 2),
                      db::Field::logical(QStringLiteral("c_checked"))},
                     {}};
    for (int d = 1; d <= 38; ++d)
        def.fields << db::Field::text(QStringLiteral("da%1").arg(d), 40);
    return def;
}

db::TableDef datesetTable() {
    return {QStringLiteral("dateset"),
            {db::Field::text(QStringLiteral("ds_name"), 20), db::Field::date(QStringLiteral("ds_date")),
             db::Field::text(QStringLiteral("ds_desc"), 40), db::Field::date(QStringLiteral("ds_expire")),
             db::Field::logical(QStringLiteral("ds_checked"))},
            {}};
}

// Colouring leaves this table selected, so that the layout can be rendered straight after with it
// driving. One row is enough for that.
db::TableDef daysTable() {
    return {QStringLiteral("days"), {db::Field::text(QStringLiteral("mon"), 10)}, {}};
}

const char* const grids[] = {"jan",  "feb", "march", "april", "may", "june",
                             "july", "aug", "sep",   "oct",   "nov", "dec"};

// Everything an annual host has when it colours: tables, theme row, event colour, month grids.
struct AnnualHost {
    // Holds the session, the properties and the host that are handed to the code under test. Each
    // test makes its own AnnualHost, so marks and table rows do not carry over between tests.
    testing::Fixture fx;
    AnnualHost() {
        fx.table(cdataTable());
        fx.table(datesetTable());
        // The only theme row at the start has seed 3, which gives the day pen 53, 60, 67. For
        // adatpenr, column 17 counted from zero, that is (3 * 61 + 17 * 7) % 250 + 1 = 53.
        fx.table(testing::themeTable(), {testing::themeValues(3, QStringLiteral("Ocean"))});
        fx.table(daysTable(), {{{"mon", "Monday"}}});
        PropertyBag& p = fx.props;
        p.set(QStringLiteral("calname"), QStringLiteral("Smith"));
        p.set(QStringLiteral("startyear"), 2024);
        // These three must agree with the eventColour constant below, which the tests compare
        // against.
        p.set(QStringLiteral("eventRed"), 200);
        p.set(QStringLiteral("eventGreen"), 10);
        p.set(QStringLiteral("eventBlue"), 20);
        // The colouring writes the cell and month of the field at hand into these two properties,
        // and checkhighlightarray reads them. They start out pointing at no cell.
        p.set(QStringLiteral("thisday"), QString());
        p.set(QStringLiteral("thismonth"), 0);
        p.set(QStringLiteral("sday1"), QStringLiteral(" "));
        // Indexed by cell 1 to 38, then month 1 to 12. A 31-day month starting on a Saturday
        // reaches cell 37, so every date fits.
        p.dimension(QString::fromLatin1(marksProperty), 38, 12, false);
        for (const char* g : grids)
            p.dimension(QLatin1String(g), 38, 0, QStringLiteral(" "));
        // Day 1 goes to cell 2 and day 31 to cell 32, as cell 1 stands for Sunday. Cell 1 and the
        // cells after 32 stay blank, yet july[1] is still a day field to be coloured.
        for (int d = 1; d <= 31; ++d)
            p.setAt(QStringLiteral("july"), 1 + d, d); // July 2024 begins on a Monday
    }
    void mark(int cell, int month) { fx.props.setAt(QString::fromLatin1(marksProperty), cell, month, true); }
    // Lists the set marks as cell/month, by month and then by cell, so an expected list with
    // several marks must follow that order.
    QStringList marks() const {
        QStringList out;
        for (int m = 1; m <= 12; ++m)
            for (int c = 1; c <= 38; ++c)
                if (fx.props.at(QString::fromLatin1(marksProperty), c, m).toBool())
                    out << QStringLiteral("%1/%2").arg(c).arg(m);
        return out;
    }
};

// The annual fixture layout: day fields of several grids, and rows that are never coloured.
struct Row {
    int type;
    const char* expr;
};
// Tests pick rows by position, for instance 2 for the two-index element and 7 and 8 for the july
// fields, so a new row belongs at the end, along with a new entry in the expected pens. The mixed
// case of the first row checks that the host and grid names match in any case.
const Row annualRows[] = {
    {Field, "Host.Sep[9]"},
    {Field, "host.sep[12]"},
    {Field, "host.sep[5,1]"},
    {Field, "host.june[1]"},
    {Field, "host.jan[1]"},
    {Field, "host.sday1"},
    {Label, "9"},
    {Field, "host.july[1]"},
    {Field, "host.july[5]"},
    {Rectangle, ""},
};

// Gives every row the same pen, 1, 2, 3, equal to the stored constant, so a row that the colouring
// passes over can be recognised. The tops run from 3000 to 30000 in steps of 3000, which keeps the
// 2500-high rows from overlapping.
void saveAnnual(const QString& name) {
    Layout l;
    l.name = name;
    l.pageWidth = 85000;
    l.pageHeight = 110000;
    int y = 0;
    for (const Row& r : annualRows) {
        LayoutObject o = testing::object(r.type, 1000, y += 3000, 8000, 2500, QLatin1String(r.expr));
        o.penred = 1, o.pengreen = 2, o.penblue = 3;
        l.rows << o;
    }
    l.save();
}

// Opens the layout again by name, so the tests see what was saved and not an object still in
// memory.
QVector<QColor> pens(const QString& name) {
    QVector<QColor> out;
    for (const LayoutObject& o : Layout::open(name).rows)
        out << QColor(o.penred, o.pengreen, o.penblue);
    return out;
}

const QColor stored(1, 2, 3);
const QColor eventColour(200, 10, 20);

// Must use the same seed as the theme row in AnnualHost. The record's name differs from that
// row's, but the numbers depend on the seed alone.
QColor dayColour() {
    const db::Record t = testing::themeRecord(3);
    return QColor(int(t.number("adatpenr")), int(t.number("adatpeng")), int(t.number("adatpenb")));
}

} // namespace

class TestDateColor : public QObject {
    Q_OBJECT

  private slots:
    // A cell is the day plus the number of blank cells before the 1st, with weeks starting on
    // Sunday. 1 July 2024 has one blank before it, so the 4th is cell 5; 1 October 2022 has six,
    // so the 31st is cell 37.
    void gridCells() {
        QCOMPARE(gridCell(2024, 7, 4), 5);    // 1 July 2024 is a Monday
        QCOMPARE(gridCell(2022, 10, 31), 37); // 1 October 2022 is a Saturday
        QCOMPARE(gridCell(2024, 2, 29), 33);  // 1 February 2024 is a Thursday
    }

    void eventMarks_data() {
        QTest::addColumn<QStringList>("days");     // calname|mo|day|text
        QTest::addColumn<QStringList>("datesets"); // date|expiry in days from today, or none|chosen
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("marks"); // cell/month
        const QStringList none;
        QTest::newRow("day text 4 July 2024")
            << QStringList{"Smith|7|4|Party"} << none << 2024 << QStringList{"5/7"};
        QTest::newRow("31 October 2022")
            << QStringList{"Smith|10|31|Boo"} << none << 2022 << QStringList{"37/10"};
        // A text for a day the month lacks is still marked by plain counting: June 2024 starts on
        // a Saturday in cell 7, so day 31 lands in cell 37.
        QTest::newRow("day 31 of June") << QStringList{"Smith|6|31|x"} << none << 2024 << QStringList{"37/6"};
        QTest::newRow("blanks only") << QStringList{"Smith|7|4|   "} << none << 2024 << none;
        QTest::newRow("trimmed first") << QStringList{"Smith|7|4|  x"} << none << 2024 << QStringList{"5/7"};
        QTest::newRow("other project") << QStringList{"Jones|7|4|x"} << none << 2024 << none;
        // The project name has to match in full; a match on the leading characters alone would
        // wrongly mark this row.
        QTest::newRow("name beginning alike") << QStringList{"Smith Family|7|4|x"} << none << 2024 << none;
        QTest::newRow("covers never mark")
            << QStringList{"Smith|0|4|x", "Smith|13|4|x"} << none << 2024 << none;
        QTest::newRow("date set 29 February")
            << none << QStringList{"2024-02-29|30|1"} << 2024 << QStringList{"33/2"};
        // The expiry day itself still counts. Expiry is given relative to today so that these rows
        // keep their meaning whenever the test runs.
        QTest::newRow("expires today")
            << none << QStringList{"2024-03-10|0|1"} << 2024 << QStringList{"15/3"};
        QTest::newRow("expired yesterday") << none << QStringList{"2024-03-10|-1|1"} << 2024 << none;
        QTest::newRow("no expiry date") << none << QStringList{"2024-03-10|none|1"} << 2024 << none;
        // The set is chosen and has not expired, so only the year of its date, compared with
        // startyear, keeps it out.
        QTest::newRow("next year") << none << QStringList{"2025-03-10|400|1"} << 2024 << none;
        QTest::newRow("set not chosen") << none << QStringList{"2024-03-10|30|0"} << 2024 << none;
        QTest::newRow("text and date set one day")
            << QStringList{"Smith|7|4|x"} << QStringList{"2024-07-04|30|1"} << 2024 << QStringList{"5/7"};
    }
    void eventMarks() {
        QFETCH(QStringList, days);
        QFETCH(QStringList, datesets);
        QFETCH(int, year);
        QFETCH(QStringList, marks);
        AnnualHost h;
        h.fx.props.set(QStringLiteral("startyear"), year);
        db::Cursor& cdata = h.fx.session->at(QStringLiteral("cdata"));
        for (const QString& d : days) {
            const QStringList f = d.split('|');
            cdata.append({{"calname", f[0]},
                          {"mo", f[1].toInt()},
                          {"c_checked", false},
                          {QStringLiteral("da%1").arg(f[2]), f[3]}});
        }
        db::Cursor& ds = h.fx.session->at(QStringLiteral("dateset"));
        for (const QString& d : datesets) {
            const QStringList f = d.split('|');
            // An invalid QDate stands for an empty expiry, which the marking treats as no longer
            // valid rather than as open-ended.
            const QDate expire = f[1] == "none" ? QDate() : QDate::currentDate().addDays(f[1].toInt());
            ds.append({{"ds_name", "Set"},
                       {"ds_date", QDate::fromString(f[0], Qt::ISODate)},
                       {"ds_expire", expire},
                       {"ds_checked", f[2] == "1"}});
        }
        highlighteventdates(*h.fx.host);
        QCOMPARE(h.marks(), marks);
        highlighteventdates(*h.fx.host); // a second run adds nothing new and clears nothing
        QCOMPARE(h.marks(), marks);
    }

    void layoutCodes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("layout");
        // Codes 7 and c share one layout, which the colouring test relies on. The last four rows
        // show that case and trailing blanks count and that an unknown code gives an empty name.
        const char* const table[][2] = {
            {"1", "annual2"}, {"2", "annual1"}, {"3", "annual4"}, {"4", "annual5"},
            {"5", "annual6"}, {"6", "annual7"}, {"7", "annuala"}, {"8", "annual9"},
            {"9", "annual3"}, {"a", "annual8"}, {"b", "annualb"}, {"c", "annuala"},
            {"C", ""},        {"d", ""},        {"", ""},         {"1 ", ""}};
        for (const auto& r : table)
            QTest::addRow("'%s'", r[0]) << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]);
    }
    void layoutCodes() {
        QFETCH(QString, code);
        QFETCH(QString, layout);
        QCOMPARE(annualLayout(code), layout);
    }

    void colouring() {
        AnnualHost h;
        saveAnnual(QStringLiteral("annuala"));
        h.mark(9, 9);
        h.mark(12, 9);
        h.mark(5, 9);
        // The same cell number occurs in every grid, so this mark proves that the month is taken
        // from the grid name in each expression.
        h.mark(1, 7); // july's cell 1 only: june and jan keep the day colour
        h.fx.props.set(QStringLiteral("whichpage"), QStringLiteral("c"));
        h.fx.session->select(QStringLiteral("cdata"));
        QCOMPARE(datecolorpdf(*h.fx.host), QStringLiteral("annuala"));
        const QColor day = dayColour();
        // In the order of annualRows: three marked sep cells, june[1] and jan[1] unmarked, sday1
        // and the label untouched, july[1] marked, july[5] unmarked, the rectangle untouched.
        const QVector<QColor> want{eventColour, eventColour, eventColour, day, day,
                                   stored,      stored,      eventColour, day, stored};
        QCOMPARE(pens(QStringLiteral("annuala")), want);
        QCOMPARE(h.fx.session->selected()->alias(), QStringLiteral("days"));
        QCOMPARE(h.fx.props.get(QStringLiteral("thisday")).toString(),
                 QStringLiteral("5")); // the last day field
        QCOMPARE(h.fx.props.get(QStringLiteral("thismonth")).toInt(), 7);

        // A later run (a new host: its marks clear) without those events leaves no event colour
        // in the shared file.
        AnnualHost& other = h;
        // Dimensioning again sets every element back to false. The file still holds event pens in
        // rows 0, 1, 2 and 7 from the first run, so the second run has to write the day colour
        // over them and not just skip unmarked cells.
        other.fx.props.dimension(QString::fromLatin1(marksProperty), 38, 12, false);
        other.fx.props.set(QStringLiteral("whichpage"), QStringLiteral("7"));
        QCOMPARE(datecolorpdf(*other.fx.host), QStringLiteral("annuala"));
        QCOMPARE(pens(QStringLiteral("annuala")),
                 (QVector<QColor>{day, day, day, day, day, stored, stored, day, day, stored}));
        // The layout renders at once under its own name, days driving.
        Layout ready = Layout::open(QStringLiteral("annuala"));
        ready.rows.removeAt(2); // the two-index element is there for the colouring only
        const QImage img = renderImage(ready, *other.fx.host, QSize(85, 110));
        QVERIFY(!img.isNull());
    }

    // Runs both steps together: the text in da4 marks cell 5 of month 7, which colours july[5] in
    // row 8, while july[1] in row 7 keeps the day colour.
    void marksFromDayTextsColourTheLayout() {
        AnnualHost h;
        saveAnnual(QStringLiteral("annual2"));
        h.fx.session->at(QStringLiteral("cdata")).append({{"calname", "Smith"}, {"mo", 7}, {"da4", "Party"}});
        highlighteventdates(*h.fx.host);
        h.fx.props.set(QStringLiteral("whichpage"), QStringLiteral("1"));
        QCOMPARE(datecolorpdf(*h.fx.host), QStringLiteral("annual2"));
        QCOMPARE(pens(QStringLiteral("annual2")).at(8), eventColour); // host.july[5]: 4 July
        QCOMPARE(pens(QStringLiteral("annual2")).at(7), dayColour());
    }

    void missingThemeColoursFromDefault() {
        // The project's theme names no row: csettings stands past its last row after the search.
        AnnualHost h;
        saveAnnual(QStringLiteral("annual5"));
        db::Cursor& themes = h.fx.session->at(QStringLiteral("csettings"));
        // This row, found by its name, supplies the colours when the cursor stands on no theme.
        // Its seed 7 gives the day pen 47, 54, 61, clearly different from the 53, 60, 67 of the
        // Ocean row.
        themes.append(testing::themeValues(7, QStringLiteral("Black Speckle")));
        themes.goBottom();
        themes.skip();
        QVERIFY(themes.eof());
        h.fx.props.set(QStringLiteral("whichpage"), QStringLiteral("4"));
        QCOMPARE(datecolorpdf(*h.fx.host), QStringLiteral("annual5"));
        const db::Record speckle = testing::themeRecord(7);
        const QColor day(int(speckle.number("adatpenr")), int(speckle.number("adatpeng")),
                         int(speckle.number("adatpenb")));
        QCOMPARE(pens(QStringLiteral("annual5")).at(0), day);
        // The fallback row is read without leaving the cursor on it; the position past the end is
        // still there afterwards.
        QVERIFY(themes.eof());
    }

    void unknownCodeChangesNothing() {
        AnnualHost h;
        saveAnnual(QStringLiteral("annuala"));
        const QVector<QColor> before = pens(QStringLiteral("annuala"));
        h.fx.props.set(QStringLiteral("whichpage"), QStringLiteral("z"));
        // Selected on purpose: a successful run would switch to days, so finding cdata still
        // selected at the end shows that nothing was started.
        h.fx.session->select(QStringLiteral("cdata"));
        QCOMPARE(datecolorpdf(*h.fx.host), QString());
        ui::ScriptedPrompter sp;
        ui::ScriptedPrompter::Scope scope(sp);
        datecolor(*h.fx.host);
        QVERIFY(sp.execed.isEmpty()); // nothing printed either
        QCOMPARE(pens(QStringLiteral("annuala")), before);
        QCOMPARE(h.fx.session->selected()->alias(), QStringLiteral("cdata"));
    }

    void datecolorPrintsWithPreview() {
        AnnualHost h;
        saveAnnual(QStringLiteral("annual8"));
        h.fx.props.set(QStringLiteral("whichpage"), QStringLiteral("a"));
        ui::ScriptedPrompter sp;
        ui::ScriptedPrompter::Scope scope(sp);
        // Colouring comes with the printing: the layout's pens are changed even though the preview
        // ends without a print.
        datecolor(*h.fx.host); // the preview is closed without printing
        QCOMPARE(sp.execed, QStringList{"reportpreview"});
        QCOMPARE(pens(QStringLiteral("annual8")).at(0), dayColour());
    }

    // Leading digits are enough to name a cell, as in "9,". Text without digits, a cell outside 1
    // to 38 or a month outside 1 to 12 falls back to the day colour instead of reaching outside
    // the array.
    void unreadableCellsTakeDayColour_data() {
        QTest::addColumn<QString>("thisday");
        QTest::addColumn<int>("thismonth");
        QTest::addColumn<bool>("isEvent");
        QTest::newRow("marked") << "9" << 9 << true;
        QTest::newRow("leading digits") << "9," << 9 << true;
        QTest::newRow("other month") << "9" << 8 << false;
        QTest::newRow("no digits") << "x" << 9 << false;
        QTest::newRow("cell 39") << "39" << 9 << false;
        QTest::newRow("cell 0") << "0" << 9 << false;
        QTest::newRow("month 13") << "9" << 13 << false;
    }
    void unreadableCellsTakeDayColour() {
        QFETCH(QString, thisday);
        QFETCH(int, thismonth);
        QFETCH(bool, isEvent);
        AnnualHost h;
        h.mark(9, 9);
        h.fx.props.set(QStringLiteral("thisday"), thisday);
        h.fx.props.set(QStringLiteral("thismonth"), thismonth);
        LayoutObject o;
        // Called directly, without a layout: the cell comes from the two properties, and the
        // result goes into the pen of the object passed in.
        checkhighlightarray(*h.fx.host, o);
        QCOMPARE(QColor(o.penred, o.pengreen, o.penblue), isEvent ? eventColour : dayColour());
    }
};

QTEST_MAIN(TestDateColor)
#include "tst_datecolor.moc"

// The day-text grid of the special-date editors: paintcal, clearthecal, clearedits, and
// setthefilters.
#include "calendar/daytextgrid.h"
#include "calendar/projectfilters.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/scriptedprompter.h"
#include "support_tables.h"
#include <QApplication>
#include <QFocusEvent>
#include <QSqlQuery>
#include <QTest>

using namespace calendra;
using namespace calendra::calendar;
using calendra::test::CalendarFixture;

namespace {

// Follows a change of month in the editor. cdata already stands on the new month when clearthecal
// runs, so a pending edit can't simply go to the current row; it has to find the row it was typed
// for. paintcal comes last because it binds the boxes again.
void showMonth(CalendarFixture& f, DayTextGrid& grid, int month, int year) {
    f.props.set(QStringLiteral("pickedmonthnumber"), month);
    f.props.set(QStringLiteral("startyear"), year);
    db::Cursor& cdata = f.session().at(QStringLiteral("cdata"));
    cdata.locate([month](const db::Record& r) { return int(r.number(QStringLiteral("mo"))) == month; });
    grid.clearthecal();
    grid.clearedits();
    grid.paintcal(f.host());
}

// A box writes its text when it loses focus. The event is sent by hand, so no window has to be
// active, and sendEvent returns after it has been handled, so the table can be read right
// afterwards.
void type(ui::sedit* box, const QString& text) {
    QTest::keyClicks(box, text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

// Reads through a separate session, so the answer comes from the table and not from the grid or
// the cursor it is bound to. The project and month must exist, since the result of locate is not
// checked.
QString dayText(const QString& project, int month, int day) {
    db::DataSession read;
    db::Cursor& cdata = read.use(QStringLiteral("cdata"));
    cdata.locate([&](const db::Record& r) {
        return r.text(QStringLiteral("calname")) == project && int(r.number(QStringLiteral("mo"))) == month;
    });
    return cdata.text(QStringLiteral("da%1").arg(day));
}

// The tables are opened before setthefilters is called, because it sets its filters on the cursors
// of the host's session. It takes the project from the calname property.
void openProjectTables(CalendarFixture& f, const QString& project) {
    for (const char* t : {"cdates", "cmonthlyimages", "cannualimages", "phonenumbers", "thumbnail", "cdata"})
        f.session().use(QString::fromLatin1(t));
    f.props.set(QStringLiteral("calname"), project);
    setthefilters(f.host());
}

} // namespace

// The tests cover three moments at which typed text reaches cdata: leaving the box, clearing the
// grid for another month, and repainting the same month.
class tst_daytextgrid : public QObject {
    Q_OBJECT
  private slots:
    void paint_data();
    void paint();
    void typedTextGoesToTheShownMonth();
    void filters();
    void pictureEditorBindsNothing();
    void invalidYearPaintsNothing();
    void detachedBoxesShowNoOtherMonthsText();
    void pendingEditForAHiddenRowLeavesTheTableWhereItIs();
    void repaintAloneKeepsAPendingEdit();
    void failedWriteOnLeavingABoxIsReported();
};

// firstCell is the weekday of day 1 counted from Sunday = 1: Saturday gives 7, Sunday 1 and, for
// February 2024, Thursday 5.
void tst_daytextgrid::paint_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("length");
    QTest::newRow("August 2026: Saturday start, 31 days") << 8 << 2026 << 7 << 31;
    QTest::newRow("February 2026: Sunday start, 28 days") << 2 << 2026 << 1 << 28;
    QTest::newRow("February 2024: 29 days") << 2 << 2024 << 5 << 29;
}

void tst_daytextgrid::paint() {
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(int, firstCell);
    QFETCH(int, length);
    CalendarFixture f(QStringLiteral("editdates"));
    QVERIFY(f.ok());
    f.addProject(QStringLiteral("Smith"), true);
    f.setDayText(QStringLiteral("Smith"), month, 1, QStringLiteral("Dentist"));
    f.addHoliday(QDate(year, month, 1), QStringLiteral("First"));
    openProjectTables(f, QStringLiteral("Smith"));
    DayTextGrid grid(DayTextGrid::Mode::DayTexts);
    QCOMPARE(grid.objectName(), QStringLiteral("pageframe7"));
    QVERIFY(grid.findChild<QWidget*>(QStringLiteral("page1")));

    showMonth(f, grid, 1, 2025); // January 2025 first, to see nothing of it survive
    showMonth(f, grid, month, year);
    for (int c = 1; c <= 38; ++c) {
        // Turns a cell back into its day. For August 2026, cell 7 gives 1 and cell 37 gives 31,
        // while cells 6 and 38 give 0 and 32 and so fall outside the month.
        const int day = c - firstCell + 1;
        const bool inMonth = day >= 1 && day <= length;
        QCOMPARE(grid.dayBox(c)->text(), inMonth ? QString::number(day) : QStringLiteral(" "));
        QCOMPARE(grid.boundField(c), inMonth ? QStringLiteral("da%1").arg(day) : QString());
        // Boxes outside the month are hidden only in the first week and from cell 31 on. In
        // February 2026 cells 29 and 30 therefore stay visible without a field, and 31 to 38
        // disappear.
        if (inMonth || (c > 7 && c < 31))
            QVERIFY2(grid.textBox(c)->isVisibleTo(&grid), qPrintable(QString::number(c)));
        else
            QVERIFY2(!grid.textBox(c)->isVisibleTo(&grid), qPrintable(QString::number(c)));
    }
    QCOMPARE(grid.textBox(firstCell)->toPlainText(), QStringLiteral("Dentist"));
    // The entry is month/day, name and a carriage return, as in " 08/01 First". The leading blank
    // is there because showMonth calls clearedits; the picture editor's test doesn't call it and
    // gets none.
    QCOMPARE(f.props.get(QStringLiteral("holidays")).toString(),
             QStringLiteral(" %1/01 First\r").arg(month, 2, 10, QLatin1Char('0')));
}

// Switching from January to February binds the same boxes to the February row.
void tst_daytextgrid::typedTextGoesToTheShownMonth() {
    CalendarFixture f(QStringLiteral("editdates"));
    QVERIFY(f.ok());
    // Other is created first, so its February row comes before Smith's. A write that looked for
    // the month alone would land there.
    f.addProject(QStringLiteral("Other"), true);
    f.addProject(QStringLiteral("Smith"), true);
    f.setDayText(QStringLiteral("Smith"), 1, 3, QStringLiteral("January three"));
    openProjectTables(f, QStringLiteral("Smith"));
    DayTextGrid grid(DayTextGrid::Mode::DayTexts);
    showMonth(f, grid, 1, 2026); // January 2026 starts on Thursday: day 3 in cell 7
    QCOMPARE(grid.textBox(7)->toPlainText(), QStringLiteral("January three"));
    showMonth(f, grid, 2, 2026); // February 2026 starts on Sunday: day 3 in cell 3
    QCOMPARE(grid.textBox(3)->toPlainText(), QString());
    type(grid.textBox(3), QStringLiteral("Party"));
    QCOMPARE(dayText(QStringLiteral("Smith"), 2, 3), QStringLiteral("Party"));
    QCOMPARE(dayText(QStringLiteral("Smith"), 1, 3), QStringLiteral("January three"));
    QCOMPARE(dayText(QStringLiteral("Other"), 2, 3), QString());

    // An edit still pending when the month changes is written first, to its own month.
    grid.textBox(4)->setFocus();
    // No focus-out event is sent here, so the text may still be only in the box when showMonth
    // moves cdata on to March.
    QTest::keyClicks(grid.textBox(4), QStringLiteral("Pending"));
    showMonth(f, grid, 3, 2026);
    QCOMPARE(dayText(QStringLiteral("Smith"), 2, 4), QStringLiteral("Pending"));
    QCOMPARE(dayText(QStringLiteral("Smith"), 3, 4), QString());
}

void tst_daytextgrid::filters() {
    CalendarFixture f(QStringLiteral("editdates"));
    QVERIFY(f.ok());
    // The names differ from "Smith" by a longer name, by trailing blanks and by case. Only the one
    // with trailing blanks may match.
    f.addProject(QStringLiteral("Smith Family"), true);
    f.addProject(QStringLiteral("Smith   "), true);
    f.addProject(QStringLiteral("smith"), true);
    {
        db::DataSession setup;
        for (const char* t : {"cdates", "cmonthlyimages", "thumbnail"}) {
            db::Cursor& c = setup.use(QString::fromLatin1(t));
            // The project name is the first field in these tables but is not called the same in
            // each, so the field is looked up and not spelled out.
            const QString field = c.fields().first().name;
            for (const char* n : {"Smith Family", "Smith", "  Smith"})
                c.append({{field, QString::fromLatin1(n)}});
        }
        setup.use(QStringLiteral("cannualimages"))
            .append({{QStringLiteral("it_calname"), QStringLiteral("Smith")}});
    }
    // The leading blank in the wanted name must be ignored too, as the blanks around the stored
    // names are.
    openProjectTables(f, QStringLiteral(" Smith"));
    // Where 2 rows are expected, they are "Smith" and "  Smith", with "Smith Family" left out.
    // cdata has the 14 months of the one matching project.
    const struct {
        const char* table;
        int rows;
    } expected[] = {{"cdata", 14},        {"cdates", 2},       {"cmonthlyimages", 2},
                    {"cannualimages", 1}, {"phonenumbers", 1}, {"thumbnail", 2}};
    for (const auto& e : expected) {
        db::Cursor& c = f.session().at(QString::fromLatin1(e.table));
        QVERIFY2(c.count() == e.rows, e.table);
        const QString field = c.fields().first().name;
        for (c.goTop(); !c.eof(); c.skip())
            QCOMPARE(c.text(field), QStringLiteral("Smith"));
    }
}

// In the DayNumbers mode the grid has day boxes but no text boxes, so textBox returns null and
// there is nothing to bind to cdata.
void tst_daytextgrid::pictureEditorBindsNothing() {
    CalendarFixture f(QStringLiteral("editdaypics"));
    QVERIFY(f.ok());
    f.addHoliday(QDate(2026, 8, 1), QStringLiteral("First"));
    DayTextGrid grid(DayTextGrid::Mode::DayNumbers);
    QVERIFY(!grid.textBox(1));
    QVERIFY(!grid.findChild<QWidget*>(QStringLiteral("sedit7")));
    f.props.set(QStringLiteral("pickedmonthnumber"), 8);
    f.props.set(QStringLiteral("startyear"), 2026);
    grid.clearthecal();
    grid.paintcal(f.host()); // no cdata open: painting needs none
    QCOMPARE(grid.dayBox(7)->text(), QStringLiteral("1"));
    QCOMPARE(grid.dayBox(37)->text(), QStringLiteral("31"));
    QCOMPARE(grid.boundField(7), QString());
    QCOMPARE(f.props.get(QStringLiteral("holidays")).toString(), QStringLiteral("08/01 First\r"));
    // Painting must not open cdata on its own either. cursor() gives null for a table that is not
    // open, so it can be used to ask.
    QVERIFY(!f.session().cursor(QStringLiteral("cdata")));
}

// A year outside the Gregorian range paints no day and binds no box.
void tst_daytextgrid::invalidYearPaintsNothing() {
    CalendarFixture f(QStringLiteral("editdates"));
    QVERIFY(f.ok());
    f.addProject(QStringLiteral("Smith"), true);
    openProjectTables(f, QStringLiteral("Smith"));
    DayTextGrid grid(DayTextGrid::Mode::DayTexts);
    // Running the whole month change shows that clearing and painting both cope with the year.
    // What remains is what the clearing leaves: blank day boxes, no bound fields and the single
    // blank in holidays.
    showMonth(f, grid, 8, 10000);
    for (int c = 1; c <= 38; ++c) {
        QCOMPARE(grid.dayBox(c)->text(), QStringLiteral(" "));
        QCOMPARE(grid.boundField(c), QString());
    }
    QCOMPARE(f.props.get(QStringLiteral("holidays")).toString(), QStringLiteral(" "));
}

// A box left detached inside the grid (cells 29 and 30 of February 2026) shows nothing of the
// month painted before and takes no typing, which would go nowhere.
void tst_daytextgrid::detachedBoxesShowNoOtherMonthsText() {
    CalendarFixture f(QStringLiteral("editdates"));
    QVERIFY(f.ok());
    f.addProject(QStringLiteral("Smith"), true);
    f.setDayText(QStringLiteral("Smith"), 1, 25, QStringLiteral("Dinner"));
    openProjectTables(f, QStringLiteral("Smith"));
    DayTextGrid grid(DayTextGrid::Mode::DayTexts);
    showMonth(f, grid, 1, 2026); // January 2026 starts on Thursday: day 25 in cell 29
    QCOMPARE(grid.textBox(29)->toPlainText(), QStringLiteral("Dinner"));
    showMonth(f, grid, 2, 2026);
    // February 2026 ends in cell 28, so these two cells have no day but lie in the part of the
    // grid that is never hidden.
    for (int c : {29, 30}) {
        QVERIFY(grid.textBox(c)->isVisibleTo(&grid));
        QCOMPARE(grid.boundField(c), QString());
        QCOMPARE(grid.textBox(c)->toPlainText(), QString());
        QVERIFY(grid.textBox(c)->isReadOnly());
    }
    // The last bound box must still take typing, which shows that read-only is lifted again for
    // cells with a day.
    QVERIFY(!grid.textBox(28)->isReadOnly());
    // Emptying box 29 on the screen must not be taken for an edit that wipes January's text.
    QCOMPARE(dayText(QStringLiteral("Smith"), 1, 25), QStringLiteral("Dinner"));
}

// A pending edit whose row the host's cdata no longer shows cannot be written; the host's
// cursor stays on the row it stands on.
void tst_daytextgrid::pendingEditForAHiddenRowLeavesTheTableWhereItIs() {
    CalendarFixture f(QStringLiteral("editdates"));
    QVERIFY(f.ok());
    f.addProject(QStringLiteral("Other"), true);
    f.addProject(QStringLiteral("Smith"), true);
    openProjectTables(f, QStringLiteral("Smith"));
    DayTextGrid grid(DayTextGrid::Mode::DayTexts);
    showMonth(f, grid, 2, 2026);
    grid.textBox(4)->setFocus();
    QTest::keyClicks(grid.textBox(4), QStringLiteral("Pending"));

    // Switching the project while box 4 still holds an unwritten text hides Smith's rows from the
    // host's cdata, so the row of that text can no longer be found there.
    f.props.set(QStringLiteral("calname"), QStringLiteral("Other"));
    setthefilters(f.host());
    db::Cursor& cdata = f.session().at(QStringLiteral("cdata"));
    QVERIFY(cdata.locate([](const db::Record& r) { return int(r.number(QStringLiteral("mo"))) == 2; }));
    // Remembers the row because a search for the hidden one could run to the end of the table and
    // leave the cursor there.
    const qint64 at = cdata.recno();
    grid.clearthecal();
    QVERIFY(!cdata.eof());
    QCOMPARE(cdata.recno(), at);
    // The text must not fall back to the current row, which is the same month of the wrong
    // project.
    QCOMPARE(dayText(QStringLiteral("Other"), 2, 4), QString());
}

// When the page is activated the editor repaints the month without clearing it first; a text
// typed and not yet written is written, not painted over.
void tst_daytextgrid::repaintAloneKeepsAPendingEdit() {
    CalendarFixture f(QStringLiteral("editdates"));
    QVERIFY(f.ok());
    f.addProject(QStringLiteral("Smith"), true);
    openProjectTables(f, QStringLiteral("Smith"));
    DayTextGrid grid(DayTextGrid::Mode::DayTexts);
    showMonth(f, grid, 2, 2026);
    grid.textBox(4)->setFocus();
    QTest::keyClicks(grid.textBox(4), QStringLiteral("Pending"));
    // Painting fills the boxes from the table, where da4 is still empty, so the typed text has to
    // be stored before the box is filled again.
    grid.paintcal(f.host());
    QCOMPARE(grid.textBox(4)->toPlainText(), QStringLiteral("Pending"));
    QCOMPARE(dayText(QStringLiteral("Smith"), 2, 4), QStringLiteral("Pending"));
}

// Leaving a box whose text cannot be written (the database refuses writes, as on a full disk)
// reports the error and goes on; the text stays in the box for another try.
void tst_daytextgrid::failedWriteOnLeavingABoxIsReported() {
    CalendarFixture f(QStringLiteral("editdates"));
    QVERIFY(f.ok());
    f.addProject(QStringLiteral("Smith"), true);
    openProjectTables(f, QStringLiteral("Smith"));
    DayTextGrid grid(DayTextGrid::Mode::DayTexts);
    showMonth(f, grid, 2, 2026);
    // Collects the messages that would otherwise be shown to the user, for as long as the scope
    // lives, so the test can count and read them.
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // query_only applies to a single SQLite connection, so it must be set on the one the tables
    // use. Reading still works while it is on, and it is set only after the month has been
    // painted.
    QSqlQuery q(db::Database::instance().connection());
    QVERIFY(q.exec(QStringLiteral("PRAGMA query_only = ON")));
    type(grid.textBox(3), QStringLiteral("Party"));
    QVERIFY(q.exec(QStringLiteral("PRAGMA query_only = OFF")));
    QCOMPARE(sp.messages.size(), 1);
    QVERIFY2(sp.messages.first().contains(QStringLiteral("cdata")), qPrintable(sp.messages.first()));
    QCOMPARE(grid.textBox(3)->toPlainText(), QStringLiteral("Party"));
    QCOMPARE(dayText(QStringLiteral("Smith"), 2, 3), QString());
    // Types nothing and just leaves the box again. The text kept there still counts as unwritten,
    // so this second try stores it.
    type(grid.textBox(3), QString()); // written once the database takes writes again
    QCOMPARE(dayText(QStringLiteral("Smith"), 2, 3), QStringLiteral("Party"));
}

// The grid is made of widgets, so these tests need a main that creates a full QApplication.
QTEST_MAIN(tst_daytextgrid)
#include "tst_daytextgrid.moc"

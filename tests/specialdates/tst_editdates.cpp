// The day-text editor: the month grid in the start-year rule's year, day texts written as each
// box is left, the holiday list text, the back cover, the update page and both imports from
// the screen; and from the wall designer to the printed dates page.
#include "calendar/monthgrid.h"
#include "designer/designercommands.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/ui/application.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/printdialog.h"
#include "printing/printwallcalendar.h"
#include "printing/support_wall.h"
#include "specialdates/dayimports.h"
#include "specialdates/editdates.h"
#include "specialdates/registration.h"
#include "support_dbf.h"
#include "wall/picalendarwall.h"
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <poppler-qt6.h>

using namespace calendra;
using namespace calendra::specialdates;
using calendra::testing::WallFixture;

namespace {

// Finds the button by its object name anywhere below the screen. QVERIFY2 leaves this helper alone
// when the name is unknown: the failure is recorded with the name, but the calling test goes on
// with its next line.
void press(QWidget* screen, const QString& name) {
    auto* b = screen->findChild<QAbstractButton*>(name);
    QVERIFY2(b, qPrintable(name));
    b->click();
}

// Types into a day-text box and leaves it, as the user does.
void type(ui::sedit* box, const QString& text, bool leave = true) {
    // A disabled or read-only box takes no typing, so it is reported here and not later as a
    // puzzling empty text. As in press(), the early return does not stop the caller.
    QVERIFY(box && box->isEnabled() && !box->isReadOnly());
    box->setFocus();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Line ends go in as Return keys between the parts, so "Party\nat noon" is typed as five
    // letters, Return and seven more characters.
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, lines[i]);
    }
    // The focus-out is sent by hand, so that leaving the box does not depend on an active window.
    // sendEvent returns after the box has handled it, and the stored text can be read straight
    // away. With leave false the text stays pending, which lets a test see whether a tab change,
    // Save or Close writes it.
    if (leave) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
}

// Reads through a session of its own, so the result is the stored row and not what the editor's
// boxes show. The field is numbered by day of the month, not by grid cell.
QString stored(const QString& project, int month, int day) {
    db::DataSession s;
    db::Cursor& c = s.use(QStringLiteral("cdata"));
    // The project name must match in full: "Fam" and "Family" both have a January row in one of
    // the tests.
    c.locate(
        [&](const db::Record& r) { return r.text("calname") == project && int(r.number("mo")) == month; });
    return c.value(QStringLiteral("da%1").arg(day)).toString();
}

// The cells that show a day number, as "first..last".
QString dayCells(DayTextEditor& e) {
    // Cells count from 1, so 0 means that no day has been found yet and a grid without days gives
    // "0..0". For February 2010 the 1st is in cell 2 and the 28th in cell 29, which gives "2..29".
    int first = 0, last = 0;
    for (int c = 1; c <= 38; ++c) {
        const bool day = !e.grid()->dayBox(c)->text().trimmed().isEmpty();
        // The tests do not show the editor on screen, so isVisible() would be false for its boxes.
        // isVisibleTo() tells whether the box would appear if the editor did. A mismatch is
        // returned as text, so the caller's QCOMPARE prints the cell number.
        const bool shown = e.grid()->textBox(c)->isVisibleTo(&e);
        if (day != shown)
            return QStringLiteral("cell %1 shows a box without a day or a day without a box").arg(c);
        if (day) {
            if (!first)
                first = c;
            last = c;
        }
    }
    return QStringLiteral("%1..%2").arg(first).arg(last);
}

} // namespace

// The test functions share nothing but these three members, which are rebuilt before each function
// and each data row. A test may therefore add the project "Family" or empty a table without regard
// to the others.
class tst_editdates : public QObject {
    Q_OBJECT
    std::unique_ptr<WallFixture> fx;
    // Stands in for the user while its scope lives: tests queue folder answers and dialog handlers
    // on it, then read back the messages, titles, captions and web addresses it recorded.
    std::unique_ptr<ui::ScriptedPrompter> sp;
    std::unique_ptr<ui::ScriptedPrompter::Scope> scope;

  private slots:
    void init() {
        fx = std::make_unique<WallFixture>();
        sp = std::make_unique<ui::ScriptedPrompter>();
        scope = std::make_unique<ui::ScriptedPrompter::Scope>(*sp);
    }
    void cleanup() {
        // The scope was built on *sp and has to end before the prompter it refers to; the fixture
        // goes last.
        scope.reset();
        sp.reset();
        fx.reset();
    }

    // The first cell is the weekday of the 1st, with Sunday as 1, and the last is first + days -
    // 1. March 2008 starts on a Saturday: 7 and 7 + 31 - 1 = 37, the furthest a month can reach in
    // the 38 cells.
    void monthLayout_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("cells");
        QTest::newRow("February 2009: Sunday, 28 days") << 2 << 2009 << "1..28";
        QTest::newRow("February 2010: Monday, 28 days") << 2 << 2010 << "2..29";
        QTest::newRow("March 2008: Saturday, 31 days") << 3 << 2008 << "7..37";
        QTest::newRow("February 2008: 29 days") << 2 << 2008 << "6..34";
    }
    void monthLayout() {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(QString, cells);
        fx->addProject("Family", "January", year);
        // The 1990 passed here differs from the project's year in each row, so the next check
        // passes only if the editor takes the year from the project.
        DayTextEditor e("Family", month, 1990);
        QCOMPARE(e.startYear(), year);
        QCOMPARE(dayCells(e), cells);
        // Takes the part before the dots, 6 for "6..34". The number box and the bound field of
        // that cell must agree: it shows day 1 and edits da1.
        const int first = cells.section("..", 0, 0).toInt();
        QCOMPARE(e.grid()->dayBox(first)->text(), QStringLiteral("1"));
        QCOMPARE(e.grid()->boundField(first), QStringLiteral("da1"));
        QCOMPARE(e.windowTitle(), QStringLiteral("Edit Calendar Dates / Events / Appointments"));
        // Tab indexes count from 0 while months count from 1, so June, month 6, is tab 5.
        QCOMPARE(e.monthTabs()->tabText(5), QStringLiteral("June"));
    }

    void startYearRule() {
        fx->addProject("Family", "September", 2008);
        DayTextEditor e("Family", 3, 1999);
        // The calendar runs from September 2008, so March, which comes before the start month,
        // falls in the following year. September itself stays in 2008.
        QCOMPARE(e.startYear(), 2009);
        QCOMPARE(e.yearBox()->text(), QStringLiteral("2009"));
        e.monthTabs()->setCurrentIndex(8); // "Sep"
        QCOMPARE(e.pickedMonth(), 9);
        QCOMPARE(e.startYear(), 2008);
        QCOMPARE(e.monthTabs()->currentIndex(), 8);
        // A typed year lays the month out at the next redraw; the next selection replaces it.
        e.yearBox()->setText("2010");
        // setText() does not emit editingFinished(), so the signal is sent here. The click with -1
        // hits no tab: it causes a redraw without choosing a month. In September 2008 the 1st was
        // a Monday, in cell 2, so a 1 in cell 4 can come only from the typed 2010.
        emit e.yearBox()->editingFinished();
        emit e.monthTabs()->tabBarClicked(-1);
        QCOMPARE(e.grid()->dayBox(4)->text(), QStringLiteral("1")); // September 2010 starts on a Wednesday
        // October also follows the September start, so the rule gives 2008 again and the typed
        // 2010 is gone.
        e.monthTabs()->setCurrentIndex(9);
        QCOMPARE(e.startYear(), 2008);
        // Without a page number: the current month.
        DayTextEditor today("Family");
        QCOMPARE(today.pickedMonth(), QDate::currentDate().month());
        QCOMPARE(today.monthTabs()->currentIndex(), QDate::currentDate().month() - 1);
    }

    void textsAreWrittenAsEachBoxIsLeft() {
        fx->addProject("Family", "January", 2026);
        // A second project whose name is the beginning of the first catches a lookup that compares
        // prefixes; its text is checked again at the end.
        fx->addProject("Fam", "January", 2026);
        fx->setDayText("Fam", 1, 31, "Not mine");
        // Fills da35, a field that no day uses. Cell 35 must stay empty all the same, because it
        // is bound to da31; an editor that took the cell number for the day would show this text.
        fx->setDayText("Family", 1, 35, "Beyond the grid");
        // The name is passed with a leading blank and must still find the rows of "Family".
        DayTextEditor e(" Family", 1, 2026);
        // January 2026 starts on a Thursday: day 31 lies in cell 35.
        QCOMPARE(e.grid()->textBox(35)->toPlainText(), QString());
        type(e.grid()->textBox(35), "Party\nat noon");
        QCOMPARE(stored("Family", 1, 31), QStringLiteral("Party\nat noon"));
        type(e.grid()->textBox(34), "Typing still going on", false);
        // Cell 34 is the 30th and has not been left yet. The change of tab must write it before
        // the boxes are bound to February, or the text would be lost or land in February's da30,
        // which is checked as well.
        e.monthTabs()->setCurrentIndex(1);
        QCOMPARE(stored("Family", 1, 30), QStringLiteral("Typing still going on"));
        QCOMPARE(stored("Family", 2, 30), QString());
        e.monthTabs()->setCurrentIndex(0);
        QCOMPARE(e.grid()->textBox(35)->toPlainText(), QStringLiteral("Party\nat noon"));
        // Cell 5 is the 1st and cell 6 the 2nd. Save and Close are each pressed with the box still
        // being typed in, so both have to write the pending text themselves.
        type(e.grid()->textBox(5), "Save keeps me", false);
        press(&e, "Command1");
        QCOMPARE(stored("Family", 1, 1), QStringLiteral("Save keeps me"));
        type(e.grid()->textBox(6), "Close keeps me", false);
        press(&e, "Command2");
        QCOMPARE(stored("Family", 1, 2), QStringLiteral("Close keeps me"));
        QCOMPARE(stored("Family", 1, 35), QStringLiteral("Beyond the grid"));
        QCOMPARE(stored("Fam", 1, 31), QStringLiteral("Not mine"));
    }

    void holidayListText() {
        fx->addProject("Family", "January", 2026);
        // The trailing blank must not appear in the list. The rows that follow test the limits of
        // the month: the same month a year earlier, the last day of March and the first of April.
        fx->addHoliday(QDate(2026, 3, 17), "St Patrick's Day ");
        fx->addHoliday(QDate(2025, 3, 10), "Last year");
        fx->addHoliday(QDate(2026, 3, 31), "Last day");
        fx->addHoliday(QDate(2026, 4, 1), "Next month");
        {
            db::DataSession s;
            db::Cursor& d = s.use("dateset");
            // Emptied first, so that the two rows below are the whole table and the expected list
            // can be written out in full.
            d.zap();
            // Its ds_expire lies years before its date and the row is listed nevertheless: what
            // counts here is ds_checked, which keeps the second row out.
            d.append({{"ds_id", "Sports"},
                      {"ds_desc", "Final"},
                      {"ds_date", QDate(2026, 3, 3)},
                      {"ds_checked", true},
                      {"ds_expire", QDate(2020, 1, 1)}});
            d.append({{"ds_id", "Other"},
                      {"ds_desc", "Unchosen"},
                      {"ds_date", QDate(2026, 3, 4)},
                      {"ds_checked", false}});
        }
        DayTextEditor e("Family", 3, 2026);
        const QChar cr(13);
        // The text starts with one blank and each entry ends in a carriage return. The dateset
        // entries follow the holidays and are not sorted in with them, so 03/03 comes after 03/31.
        QCOMPARE(e.props().get("holidays").toString(),
                 QString(" 03/17 St Patrick's Day") + cr + "03/31 Last day" + cr + "03/03 Final" + cr);
        // The box gives line feeds where the property holds carriage returns, so the two need
        // separate expected texts.
        QCOMPARE(e.holidayBox()->toPlainText(),
                 QStringLiteral(" 03/17 St Patrick's Day\n03/31 Last day\n03/03 Final\n"));
        // May has no entries, and what remains is the leading blank, not an empty string.
        e.monthTabs()->setCurrentIndex(4);
        QCOMPARE(e.props().get("holidays").toString(), QStringLiteral(" "));
    }

    void backCoverStoresNothing() {
        fx->addProject("Family", "January", 2026);
        DayTextEditor e("Family", 13, 2026);
        QCOMPARE(e.startYear(), 2026);
        // Tab 0 is in front although no month is picked. The tab bar's current index alone
        // therefore does not tell whether January is shown.
        QCOMPARE(e.monthTabs()->currentIndex(), 0);
        // The boxes stay visible but disabled, so nothing can be typed that has no day to belong
        // to. dayCells() would not do here: it reports a visible box without a day as an error.
        for (int c = 1; c <= 38; ++c) {
            QVERIFY(e.grid()->textBox(c)->isVisibleTo(&e));
            QVERIFY(!e.grid()->textBox(c)->isEnabled());
            QCOMPARE(e.grid()->dayBox(c)->text().trimmed(), QString());
        }
        // Setting index 0 again would emit no change, so January can be reached from the back
        // cover only by the click signal. The boxes must then be enabled and bound, which the
        // typing below proves.
        emit e.monthTabs()->tabBarClicked(0); // "Jan", already in front
        QCOMPARE(e.pickedMonth(), 1);
        QCOMPARE(dayCells(e), QStringLiteral("5..35"));
        type(e.grid()->textBox(5), "New Year");
        QCOMPARE(stored("Family", 1, 1), QStringLiteral("New Year"));
    }

    void updatePageOnlyForWebAddresses_data() {
        QTest::addColumn<QString>("navto");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://dates.example.org/renew" << true;
        QTest::newRow("http") << "http://dates.example.org/" << true;
        QTest::newRow("a local file") << "file:///etc/passwd" << false;
        QTest::newRow("a program") << "/usr/bin/xterm" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }
    void updatePageOnlyForWebAddresses() {
        QFETCH(QString, navto);
        QFETCH(bool, opened);
        fx->addProject("Family");
        {
            db::DataSession s;
            db::Cursor& d = s.use("dateset");
            d.zap();
            d.append({{"ds_id", "Sports"}, {"ds_navto", navto}});
            // Two rows carry the same ds_id; the address of the first is the one expected, so this
            // one must not open.
            d.append({{"ds_id", "Sports"}, {"ds_navto", "https://second.example.org/"}});
        }
        DayTextEditor e("Family", 2, 2025);
        press(&e, "Command3");
        // The prompter records the address in place of a browser. Addresses that do not start with
        // http or https, the empty one included, open nothing and give exactly one message.
        QCOMPARE(sp->urls, opened ? QStringList{navto} : QStringList{});
        QCOMPARE(sp->messages.size(), opened ? 0 : 1);
    }

    void csvImportFromTheScreen() {
        fx->addProject("Family", "January", 2026);
        QFile f(csvImportFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Underscores act as quotes, so the comma in "_Hearts, flowers_" belongs to the text.
        // February 30th and "x" are no dates: those two lines are skipped and counted, while the
        // line between them is still imported.
        f.write("02/14/2026,_Hearts, flowers_\n02/30/2026,Never\n03/01/2026,March text\nx,y\n");
        f.close();
        DayTextEditor e("Family", 2, 2026);
        press(&e, "Image1");
        QCOMPARE(sp->titles.last(), QStringLiteral("Order Calendar"));
        QVERIFY(sp->messages.last().startsWith("This feature will import dates from the file myimport.csv"));
        press(&e, "Command4");
        // February 2026 starts on a Sunday: the 14th is in cell 14, shown at once.
        QCOMPARE(e.grid()->textBox(14)->toPlainText(), QStringLiteral("Hearts, flowers"));
        // March is not on the screen, so its text is checked in the table: the import is not
        // limited to the month shown.
        QCOMPARE(stored("Family", 3, 1), QStringLiteral("March text"));
        QCOMPARE(sp->messages.last(),
                 QStringLiteral("2 lines of myimport.csv name no date of the calendar and were skipped. "
                                "The first of them:\n02/30/2026,Never"));
        // A missing file goes to the error handler; the grid is shown again.
        QFile::remove(csvImportFile());
        press(&e, "Command4");
        QVERIFY(sp->messages.last().contains("myimport.csv cannot be read"));
        QCOMPARE(e.grid()->textBox(14)->toPlainText(), QStringLiteral("Hearts, flowers"));
    }

    void previousVersionImportFromTheScreen() {
        fx->addProject("Family", "January", 2026);
        fx->setDayText("Family", 4, 2, "Replaced");
        const QString old = QDir(Paths::root()).filePath("old4/data");
        // The old rows for April and May go to a folder outside the current data folder, so the
        // import cannot confuse the two tables.
        test::writeOldTable(old, test::makeOldTable({{"Family", 4, false, {{1, "Fools"}}},
                                                     {"Family", 5, false, {{5, "Cinco"}}}}));
        DayTextEditor e("Family", 4, 2026);
        // Cancelled, and a folder without the table: nothing changes.
        press(&e, "Command5");
        QCOMPARE(sp->pickerCaptions.last(), QStringLiteral("Locate Old Calendar Data Folder"));
        sp->answerFolder(Paths::data() + "/");
        press(&e, "Command5");
        QVERIFY(sp->messages.last().contains("holds no cdata.dbf"));
        QCOMPARE(stored("Family", 4, 2), QStringLiteral("Replaced"));
        // Twice from the old folder: the rows are shown, then copied.
        for (int round = 0; round < 2; ++round) {
            // Starts at -1, which no row count can equal, so the comparison below also fails if
            // the view never opens. The handler refers to this variable and is therefore set anew
            // in each round.
            int shownRows = -1;
            sp->answerFolder(old + "/");
            sp->onExec([&](QDialog* view) {
                shownRows = view->findChild<QTableWidget*>()->rowCount();
                return 0;
            });
            press(&e, "Command5");
            QCOMPARE(shownRows, 2);
            QCOMPARE(e.grid()->textBox(4)->toPlainText(), QStringLiteral("Fools")); // April 2026: Wednesday
            // The old April row has a text for the 1st alone. "Replaced" on the 2nd must vanish:
            // the import replaces the row's texts and does not merge them.
            QCOMPARE(stored("Family", 4, 2), QString());
            QCOMPARE(stored("Family", 5, 5), QStringLiteral("Cinco"));
            // Spoils the copied text, so that the second round passes only if the import really
            // writes again.
            fx->setDayText("Family", 5, 5, "Changed");
        }
    }

    void wallDesignerToPrintedPage() {
        registerScreens();
        fx->addProject("Family", "January", 2026);
        // Pins the designer's idea of today, so that the test does not depend on the day it runs.
        wall::WallDesigner::setToday(QDate(2026, 1, 15));
        auto w = std::make_unique<wall::WallDesigner>("Family");
        w->clickTab(3); // March
        QString opened;
        // Runs in place of the dialog's event loop while Command11 is being handled, so the typing
        // and the Close happen inside that press. Dialogs of other types are dismissed, and opened
        // then stays empty, which the check after the press reports.
        sp->onExec([&](QDialog* d) {
            auto* e = dynamic_cast<DayTextEditor*>(d);
            if (!e)
                return 0;
            opened = QStringLiteral("%1 %2").arg(e->pickedMonth()).arg(e->startYear());
            type(e->grid()->textBox(14), "Birthday"); // March 2026 starts on a Sunday
            press(e, "Command2");
            return 0;
        });
        press(w.get(), "Command11");
        QCOMPARE(opened, QStringLiteral("3 2026"));
        QCOMPARE(stored("Family", 3, 14), QStringLiteral("Birthday"));
        w.reset();
        // Takes back the registrations, so that tests run later in this process do not find these
        // screens.
        designer::unregisterDialog("editdates");
        designer::unregisterDialog("editdaypics");
        designer::unregisterDialog("datesets");

        printing::WallPrintDialog print("Family", "C1", " ", "M1A", 3, 2026, " ");
        press(&print, "Command5");
        auto doc = Poppler::Document::load(printing::pdfPath(printing::wallDatesFile(3)));
        QVERIFY(doc);
        std::unique_ptr<Poppler::Page> page(doc->page(0));
        QRectF day14, day13, day21, text;
        for (const auto& box : page->textList()) {
            // The same number may be printed more than once on the page, so the tallest box is
            // kept as the day's own number. An empty rectangle has height 0, and the first match
            // always replaces it.
            auto bigger = [&](QRectF& r) {
                if (box->boundingBox().height() > r.height())
                    r = box->boundingBox();
            };
            if (box->text() == "14")
                bigger(day14);
            else if (box->text() == "13")
                bigger(day13);
            else if (box->text() == "21")
                bigger(day21);
            else if (box->text() == "Birthday")
                text = box->boundingBox();
        }
        QVERIFY(!text.isNull() && !day14.isNull());
        // The text lies in the 14th's cell: below its number, not as far as the next row or column.
        const double cellWidth = day14.left() - day13.left(), cellHeight = day21.top() - day14.top();
        QVERIFY2(cellWidth > 0 && cellHeight > 0, "the days lie in a grid");
        // In March 2026 the 13th is left of the 14th and the 21st right below it, so their
        // distances give the cell's width and height. The 2 points allow the text box to begin
        // slightly above the number's box.
        QVERIFY(text.top() > day14.top() - 2 && text.top() < day14.top() + cellHeight);
        QVERIFY(std::abs(text.center().x() - day14.center().x()) < cellWidth);
    }
};

QTEST_MAIN(tst_editdates)
#include "tst_editdates.moc"

// The wall calendar's print dialog: layouts by style code, file names, the year of a month,
// the selection sync, the month box, the runs' state and the PDF files they write.
#include "designer/designercommands.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/ui/scriptedprompter.h"
#include "platform/ui/support_accessible.h"
#include "printing/datespreview.h"
#include "printing/printwallcalendar.h"
#include "printing/support_wall.h"
#include "printing/walllayouts.h"
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <poppler-qt6.h>
#include <sys/stat.h>

using namespace calendra;
using namespace calendra::printing;
using calendra::testing::WallFixture;

namespace {
// The tests declare their WallFixture before calling this. The rows are then in place when the
// dialog opens, and the dialog is destroyed before the fixture. A test that needs another cover or
// photo style builds the dialog itself.
std::unique_ptr<WallPrintDialog> open(const QString& project, int page, int year) {
    return std::make_unique<WallPrintDialog>(project, "C1", " ", "M1A", page, year, " ");
}
// click() returns when the button's handler has finished, so a whole run is over by the next line.
// It also works on a hidden button, which fullCalendarPdfReadBack uses, but does nothing on a
// disabled one. A failed QVERIFY2 leaves this helper, not the test that called it.
void press(QWidget* dialog, const QString& name) {
    auto* b = dialog->findChild<QPushButton*>(name);
    QVERIFY2(b, qPrintable(name));
    b->click();
}
// Folders are left out, so a folder put in the way of a PDF is not counted as a written file. The
// order by name lets the tests compare with a sorted list.
QStringList pdfFiles() {
    return QDir(Paths::pdf()).entryList(QDir::Files, QDir::Name);
}
} // namespace

// Most tests set up project rows, open the dialog, press its buttons and then read the outcome
// from props(), the tables, the PDF folder or the ScriptedPrompter, which stands in for the user
// and keeps the messages, dialogs and opened addresses. styleCodes and fileNames test plain
// functions and need no fixture.
class tst_wallprint : public QObject {
    Q_OBJECT
  private slots:
    void styleCodes_data();
    void styleCodes();
    void fileNames_data();
    void fileNames();
    void yearOfMonthAcrossTheNewYear();
    void openingOnCoverOrBackCover_data();
    void openingOnCoverOrBackCover();
    void monthBoxIsAListByPosition();
    void selectionSyncRestoresOpeningFlags();
    void allMonthsPreviewsJanuaryFirstInTheirYears();
    void stateAfterAllMonthsRun();
    void allMonthsRunTellsWhatFailedOnce();
    void fullCalendarPdfReadBack();
    void oneMonthPdfNamesAndCover();
    void coverPhotoTakesTheFootWithoutASponsor_data();
    void coverPhotoTakesTheFootWithoutASponsor();
    void pdfThatCannotBeWrittenIsReported();
    void familyPlannerNamesAreWrittenAtOnce();
    void modeVisibility_data();
    void modeVisibility();
    void designerOpensItByName();
};

// Each code goes through both the photo and the cover function. A month code has no cover of its
// own and must give wallcover1; a cover code must give wallcalendar1 for the photo page.
void tst_wallprint::styleCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QString>("cover");
    QTest::newRow("M1A") << "M1A"
                         << "wallcalendar1"
                         << "wallcover1";
    QTest::newRow("M1B") << "M1B"
                         << "wallcalendar2"
                         << "wallcover1";
    QTest::newRow("M2A") << "M2A"
                         << "wallcalendar3"
                         << "wallcover1";
    QTest::newRow("M2B") << "M2B"
                         << "wallcalendar4"
                         << "wallcover1";
    QTest::newRow("M3A") << "M3A"
                         << "wallcalendar5"
                         << "wallcover1";
    QTest::newRow("M3B skips 6") << "M3B"
                                 << "wallcalendar7"
                                 << "wallcover1";
    QTest::newRow("M4A") << "M4A"
                         << "wallportrait"
                         << "wallcover1";
    QTest::newRow("M4B") << "M4B"
                         << "wallcalendar9"
                         << "wallcover1";
    QTest::newRow("M5A") << "M5A"
                         << "wallcalendar10"
                         << "wallcover1";
    // Codes may arrive padded with blanks. "M5B       " must find the same layout as "M5B".
    QTest::newRow("M5B trailing blanks") << "M5B       "
                                         << "wallcalendar11"
                                         << "wallcover1";
    QTest::newRow("C1") << "C1"
                        << "wallcalendar1"
                        << "wallcover1";
    QTest::newRow("C2") << "C2"
                        << "wallcalendar1"
                        << "wallcover2";
    QTest::newRow("C3") << "C3"
                        << "wallcalendar1"
                        << "wallcover3";
    QTest::newRow("C4") << "C4"
                        << "wallcalendar1"
                        << "wallcover4";
    QTest::newRow("C5 padded") << "C5        "
                               << "wallcalendar1"
                               << "wallcover5";
    QTest::newRow("C6") << "C6"
                        << "wallcalendar1"
                        << "wallcalendarcover";
    QTest::newRow("blank") << ""
                           << "wallcalendar1"
                           << "wallcover1";
    // M1 begins both M1A and M1B. It must match neither and fall back to the first layout, so
    // codes are compared whole.
    QTest::newRow("prefix is not the code") << "M1"
                                            << "wallcalendar1"
                                            << "wallcover1";
    // M1B would give wallcalendar2; the fallback wallcalendar1 shows that the comparison minds the
    // case.
    QTest::newRow("lower case") << "m1b"
                                << "wallcalendar1"
                                << "wallcover1";
}

void tst_wallprint::styleCodes() {
    QFETCH(QString, code);
    QFETCH(QString, photo);
    QFETCH(QString, cover);
    QCOMPARE(photoLayoutForStyle(code), photo);
    QCOMPARE(coverLayoutForStyle(code), cover);
    QCOMPARE(datesLayoutForStyle('A'), QStringLiteral("walldates1"));
    QCOMPARE(datesLayoutForStyle('B'), QStringLiteral("walldates2"));
    QCOMPARE(datesLayoutForStyle('C'), QStringLiteral("walldates3"));
}

void tst_wallprint::fileNames_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("all");
    QTest::addColumn<QString>("dates");
    const char* words[] = {"jan", "feb", "mar", "apr", "may", "jun",
                           "jul", "aug", "sep", "oct", "nov", "dec"};
    for (int m = 1; m <= 12; ++m) {
        // The cover has the letter a, so January starts at b: month 1 gives "b" and month 12 gives
        // "m". Sorted by name, the files then follow the calendar, and the z in "zdates" puts a
        // month's dates page behind its photo page, bjanimage before bjanzdates.
        const QString letter(QChar('a' + m));
        // The names for an all-months run leave out the letter of the photo page: "janimage" and
        // not "bjanimage". The dates pages keep theirs.
        QTest::addRow("%d", m) << m << letter + words[m - 1] + "image" << QString(words[m - 1]) + "image"
                               << letter + words[m - 1] + "zdates";
    }
    // Month 0 is the cover when one page is printed. The other two names have no month word to use
    // and shrink to their ending.
    QTest::newRow("0") << 0 << "acover"
                       << "image"
                       << "dates";
    // Month 13 is a value the dialog really holds, after an all-months run. It gives bare names
    // here, so a run must settle on a month before asking for one.
    QTest::newRow("13") << 13 << "image"
                        << "image"
                        << "dates";
}

void tst_wallprint::fileNames() {
    QFETCH(int, month);
    QFETCH(QString, one);
    QFETCH(QString, all);
    QFETCH(QString, dates);
    QCOMPARE(wallPhotoFile(month, false), one);
    QCOMPARE(wallPhotoFile(month, true), all);
    QCOMPARE(wallDatesFile(month), dates);
    QCOMPARE(wallCoverFile(), QStringLiteral("acover"));
    QVERIFY(pdfPath(one).endsWith("/pdf/" + one + ".pdf")); // lower-case extension
}

// The calendar runs twelve months from its start month, so the months before it fall in the next
// year: with September 2024, August belongs to 2025 and September to 2024. value_or(0) turns a
// missing year into one that fails the comparison.
void tst_wallprint::yearOfMonthAcrossTheNewYear() {
    WallFixture f;
    f.addProject("Family", "September", 2024);
    auto d = open("Family", 3, 2024);
    for (int m = 1; m <= 12; ++m)
        QCOMPARE(d->yearOfMonth(m).value_or(0), m < 9 ? 2025 : 2024);
    // Choosing March in the box sets the year of March before any run.
    d->chooseMonth(3);
    // The dialog was opened with 2024, so 2025 can only come from the choice of March.
    QCOMPARE(d->props().get("startyear").toInt(), 2025);
    QCOMPARE(d->pickedMonth(), 3);
    // A calendar starting in January keeps every month in its year.
    f.addProject("Plain", "January", 2026);
    auto e = open("Plain", 5, 2026);
    for (int m = 1; m <= 12; ++m)
        QCOMPARE(e->yearOfMonth(m).value_or(0), 2026);
    // A start month that is no month name gives no year; the year in force stays.
    f.addProject("Odd", "Septembre", 2026);
    // The dialog opens with 2030 while the project says 2026. The year found afterwards therefore
    // tells which of the two was kept.
    auto g = open("Odd", 5, 2030);
    QVERIFY(!g->yearOfMonth(2).has_value());
    g->chooseMonth(2);
    QCOMPARE(g->props().get("startyear").toInt(), 2030);
}

void tst_wallprint::openingOnCoverOrBackCover_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("mode");
    QTest::newRow("cover") << 0 << int(WallPrintDialog::Cover);
    QTest::newRow("back cover") << 13 << int(WallPrintDialog::Cover);
    QTest::newRow("May") << 5 << int(WallPrintDialog::OneMonth);
}

// A cover has no month, and the year passed is 0. The dialog has to fill both from today's date,
// so that a month can be printed at once from there.
void tst_wallprint::openingOnCoverOrBackCover() {
    QFETCH(int, page);
    QFETCH(int, mode);
    WallFixture f;
    f.addProject("Family");
    auto d = open("Family", page, 0);
    QCOMPARE(int(d->mode()), mode);
    QCOMPARE(d->props().get("startyear").toInt(), QDate::currentDate().year());
    // Pages 1 to 12 name their own month; 0 and 13 take the current one.
    const int month = page >= 1 && page <= 12 ? page : QDate::currentDate().month();
    QCOMPARE(d->pickedMonth(), month);
    QCOMPARE(d->props().get("pickedmonth").toString(), calendar::englishMonthName(month));
    QCOMPARE(d->datesStyle(), QChar('B')); // Standard, whatever letter was passed
    // The dialog is never shown here, so isVisible() would be false in all modes. isVisibleTo()
    // tells whether the box would show along with the dialog.
    QCOMPARE(d->monthBox()->isVisibleTo(d.get()), mode == WallPrintDialog::OneMonth);
}

void tst_wallprint::monthBoxIsAListByPosition() {
    WallFixture f;
    f.addProject("Family");
    {
        // The renamed month is written through a session of its own, closed before the dialog
        // opens and reads the names.
        db::DataSession s;
        s.use("months").replace("mo_name3", "Maart");
    }
    auto d = open("Family", 1, 2025);
    QComboBox* box = d->monthBox();
    QVERIFY(!box->isEditable());
    QCOMPARE(box->count(), 12);
    QCOMPARE(box->itemText(2), QStringLiteral("Maart")); // the names of `months`
    QCOMPARE(box->currentIndex(), 0);
    // Position 2 is month 3. The choice goes by position, so the name Maart need not be recognised
    // as a month.
    box->setCurrentIndex(2);
    // Qt sends activated() for a choice by the user, not for setCurrentIndex(), so the test sends
    // it itself.
    emit box->activated(2);
    QCOMPARE(d->pickedMonth(), 3);
    QCOMPARE(d->props().get("pickedmonth").toString().trimmed(), QStringLiteral("Maart"));
}

// Calls the sync by itself, without a run. Three projects cover the cases: all rows on, all rows
// off, and rows that disagree.
void tst_wallprint::selectionSyncRestoresOpeningFlags() {
    WallFixture f;
    f.addProject("Family");
    f.addProject("Club", "January", 2025, "Harbour", false);
    f.addProject("Mixed");
    f.setChecked("Mixed", 4, false); // rows that disagree: two list rows, the last one wins
    auto d = open("Family", 2, 2025);
    // Flags changed after opening are put back by the sync of the next run.
    f.setChecked("Club", 1, true);
    f.setChecked("Family", 5, false);
    d->selectionSync();
    db::DataSession s;
    db::Cursor& c = s.use("cdata");
    // Goes through all rows, not just the changed ones, because the sync has to set one value for
    // a whole project: row 4 of Mixed, off at opening, must be on now.
    for (c.goTop(); !c.eof(); c.skip()) {
        const QString n = c.text("calname");
        const bool want = n == "Family" ? true : n == "Club" ? false : true; // Mixed: list order false, true
        QCOMPARE(c.value("c_checked").toBool(), want);
    }
}

// The state of each month can be seen only while its preview is open, since the run overwrites it
// for the next month. The test therefore collects it inside the preview handlers and compares
// after the run.
void tst_wallprint::allMonthsPreviewsJanuaryFirstInTheirYears() {
    WallFixture f;
    f.addProject("Family", "September", 2024);
    f.setDayText("Family", 2, 14, "Anniversary");
    f.addHoliday(QDate(2025, 2, 17), "Presidents Day");
    auto d = open("Family", 10, 2024);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QList<QPair<QString, int>> seen;
    QStringList febCells;
    // One handler is queued for each preview expected. Returning Rejected closes the preview, and
    // the run must go on to the next month all the same.
    for (int i = 0; i < 12; ++i)
        sp.onExec([&](QDialog*) {
            seen.append(
                {d->props().get("pickedmonth").toString().trimmed(), d->props().get("startyear").toInt()});
            if (d->pickedMonth() == 2) {
                // phonenumbers holds the cells of the month in hand and is filled again for the
                // next, so February's texts are read now.
                db::Cursor& p = d->session().at("phonenumbers");
                for (int c = 1; c <= 38; ++c)
                    febCells << p.text(QStringLiteral("sedit%1").arg(c));
            }
            return int(QDialog::Rejected);
        });
    d->setMode(WallPrintDialog::AllMonths);
    // Command4 follows the mode: in AllMonths this single click goes through all twelve previews
    // before it returns.
    press(d.get(), "Command4");
    QCOMPARE(seen.size(), 12);
    for (int m = 1; m <= 12; ++m) {
        QCOMPARE(seen[m - 1].first, calendar::englishMonthName(m));
        // January comes first in the run though the calendar starts in September, so the year goes
        // from 2025 back to 2024 at the ninth preview.
        QCOMPARE(seen[m - 1].second, m < 9 ? 2025 : 2024);
    }
    // February 2025 starts on a Saturday: day 14 in cell 20, day 17 in cell 23.
    QCOMPARE(febCells.value(19), QStringLiteral("Anniversary"));
    QCOMPARE(febCells.value(22), QStringLiteral("Presidents Day"));
    QCOMPARE(outputMode(), OutputMode::Idle);
}

// No handlers are queued here; the prompter then closes the previews by itself and just notes them
// in execed.
void tst_wallprint::stateAfterAllMonthsRun() {
    WallFixture f;
    f.addProject("Family", "September", 2024);
    auto d = open("Family", 10, 2024);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    d->setMode(WallPrintDialog::AllMonths);
    press(d.get(), "Command4");
    QCOMPARE(sp.execed.size(), 12);
    // The month counter has run past December to 13, while the name and the year still describe
    // the last month printed. Code that reads pickedMonth() after such a run has to allow for 13.
    QCOMPARE(d->pickedMonth(), 13);
    QCOMPARE(d->props().get("pickedmonth").toString().trimmed(), QStringLiteral("December"));
    QCOMPARE(d->props().get("startyear").toInt(), 2024);
    QCOMPARE(d->monthBox()->currentIndex(), 11); // the box shows pickedmonth
    // The next one-month runs start from January.
    d->setMode(WallPrintDialog::OneMonth);
    // With the counter at 13, a one-month run must begin at January: letter b, and the year 2025
    // in place of December's 2024.
    press(d.get(), "Command5");
    QCOMPARE(pdfFiles(), QStringList{"bjanzdates.pdf"});
    QCOMPARE(d->props().get("startyear").toInt(), 2025); // January's year
    press(d.get(), "Command1");
    QVERIFY(pdfFiles().contains("bjanimage.pdf"));
}

// Prints a whole calendar in three runs and reads the files back: which files exist, how many
// pages each has, what text is on them and, for the dates pages, the sheet size. The calendar
// crosses the new year, so a month printed with the wrong year shows up.
void tst_wallprint::fullCalendarPdfReadBack() {
    WallFixture f;
    f.addProject("Family", "September", 2025, "Harbour", true, "M2A", "C6");
    f.setWall("Family", 0, "wl_caption", "The Family Calendar");
    for (int m = 1; m <= 12; ++m) {
        f.setWall("Family", m, "wl_caption", QStringLiteral("Caption month %1").arg(m));
        f.setDayText("Family", m, 3, QStringLiteral("Note%1").arg(m));
    }
    f.addHoliday(QDate(2026, 1, 1), "New Year");
    f.addHoliday(QDate(2025, 12, 25), "Christmas");
    auto d = open("Family", 0, 2025);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    press(d.get(), "Command2"); // the cover
    d->setMode(WallPrintDialog::AllMonths);
    press(d.get(), "Command7"); // all photo pages
    press(d.get(), "Command5"); // all dates pages (hidden button, run as it runs)
    // Each run shows its files together when it ends: the cover alone, the months' folder once a run.
    QCOMPARE(sp.urls.size(), 3);
    QVERIFY2(sp.urls[0].endsWith("/acover.pdf"), qPrintable(sp.urls[0]));
    QVERIFY2(sp.urls[1].endsWith("/pdf") && sp.urls[2] == sp.urls[1], qPrintable(sp.urls.join(' ')));
    QStringList expected{"acover.pdf"};
    const char* words[] = {"jan", "feb", "mar", "apr", "may", "jun",
                           "jul", "aug", "sep", "oct", "nov", "dec"};
    for (int m = 1; m <= 12; ++m)
        expected << QString(words[m - 1]) + "image.pdf"
                 << QString(QChar('a' + m)) + words[m - 1] + "zdates.pdf";
    // The list is built month by month, while pdfFiles() comes sorted by name, so it is sorted
    // before the comparison. It holds 25 names: the cover, 12 photo pages without a letter and 12
    // dates pages with one.
    expected.sort();
    QCOMPARE(pdfFiles(), expected);
    // The helper returns one text for each page, so a size of 1 also proves that a file has a
    // single page.
    auto texts = [](const QString& name) { return calendra::testing::pdfPageTexts(pdfPath(name)); };
    const QStringList cover = texts("acover");
    QCOMPARE(cover.size(), 1);
    QVERIFY(cover[0].contains("The Family Calendar"));
    QVERIFY(cover[0].contains("2025"));
    for (int m = 1; m <= 12; ++m) {
        const QStringList photo = texts(QString(words[m - 1]) + "image");
        QCOMPARE(photo.size(), 1);
        QVERIFY2(photo[0].contains(QStringLiteral("Caption month %1").arg(m)), qPrintable(photo[0]));
        const QStringList dates = texts(QString(QChar('a' + m)) + words[m - 1] + "zdates");
        QCOMPARE(dates.size(), 1);
        // The calendar starts in September 2025, so January to August belong to 2026.
        const QString year = QString::number(m < 9 ? 2026 : 2025);
        QVERIFY2(dates[0].contains(calendar::englishMonthName(m)) && dates[0].contains(year),
                 qPrintable(dates[0]));
        QVERIFY(dates[0].contains(QStringLiteral("Note%1").arg(m)));
        // New Year is entered for 2026 and Christmas for 2025, the years those months have in this
        // calendar. Each must appear on its own month's page and on no other, so days of
        // neighbouring months do not bring their holidays along.
        QCOMPARE(dates[0].contains("New Year"), m == 1);
        QCOMPARE(dates[0].contains("Christmas"), m == 12);
        const QSizeF size =
            calendra::testing::pdfPageSize(pdfPath(QString(QChar('a' + m)) + words[m - 1] + "zdates"));
        // PDF sizes are in points, 72 to the inch: 17 by 11 inches is 1224 by 792. Rounding takes
        // up small fractions.
        QCOMPARE(qRound(size.width()), 17 * 72);
        QCOMPARE(qRound(size.height()), 11 * 72);
    }
    QCOMPARE(d->pickedMonth(), 13);
    QCOMPARE(outputMode(), OutputMode::Idle);
}

// The project has no photo style and a cover code, Z9, that names no layout. The runs must still
// write their files under the usual names.
void tst_wallprint::oneMonthPdfNamesAndCover() {
    WallFixture f;
    f.addProject("Family", "January", 2025, "Harbour", true, "", "Z9");
    auto d = open("Family", 3, 2025);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    press(d.get(), "Command5");
    QCOMPARE(pdfFiles(), QStringList{"dmarzdates.pdf"});
    press(d.get(), "Command7");
    press(d.get(), "Command1");
    // Command7 and Command1 both write March's photo page here, so the two clicks leave one file,
    // and the second run has to replace the first one's.
    QCOMPARE(pdfFiles(), (QStringList{"dmarimage.pdf", "dmarzdates.pdf"}));
    // "Create PhotosPDF" in "Cover" writes the picked month's photo page; Command2 the cover.
    d->setMode(WallPrintDialog::Cover);
    // The file from the runs above is removed first; otherwise the check below would be met by the
    // old one.
    QFile::remove(pdfPath("dmarimage"));
    press(d.get(), "Command7");
    QVERIFY(pdfFiles().contains("dmarimage.pdf"));
    press(d.get(), "Command2");
    QVERIFY(pdfFiles().contains("acover.pdf"));
    QCOMPARE(calendra::testing::pdfPageTexts(pdfPath("acover")).size(), 1);
    // A cover run leaves the picked month alone, unlike an all-months run, which ends at 13.
    QCOMPARE(d->pickedMonth(), 3);
}

// The C6 cover's foot holds the sponsor's name and slogan; without them (or with the sponsor
// switch at "None", which leaves them out) the photo grows into it.
void tst_wallprint::coverPhotoTakesTheFootWithoutASponsor_data() {
    // field names the sponsor text that is filled in, none for the first row. printed says whether
    // that text must appear on the cover; the photo in the foot is expected exactly when it does
    // not.
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("switchedOff");
    QTest::addColumn<bool>("printed");
    QTest::newRow("no sponsor") << QString() << false << false;
    QTest::newRow("a sponsor name") << "wl_co1txt" << false << true;
    QTest::newRow("a slogan alone") << "wl_co4txt" << false << true;
    QTest::newRow("the switch at None") << "wl_co1txt" << true << false;
}
void tst_wallprint::coverPhotoTakesTheFootWithoutASponsor() {
    QFETCH(QString, field);
    QFETCH(bool, switchedOff);
    QFETCH(bool, printed);
    WallFixture f;
    f.addProject("Family", "January", 2025, "Navy Classic", true, "M1A", "C6");
    // A bright yellow photo stands out clearly from the navy theme, so one pixel is enough to tell
    // photo from border.
    QImage yellow(900, 600, QImage::Format_RGB32);
    yellow.fill(QColor(250, 220, 40));
    const QString photo = QDir(Paths::sources()).filePath("photos/yellow.jpg");
    QVERIFY(yellow.save(photo));
    f.setWall("Family", 0, "wl_img1", photo);
    if (!field.isEmpty())
        f.setWall("Family", 0, field, "Harbour Bakery");
    {
        db::DataSession s;
        db::Cursor& days = s.use("days");
        days.goTop();
        // A cooption1 of 1 is the switch at "None", 0 leaves the sponsor in. It is written before
        // the dialog opens, so the run finds it in place.
        days.replace("cooption1", switchedOff ? 1 : 0);
    }
    // open() passes C1 as the cover style, so the dialog is built here with C6.
    auto d = std::make_unique<WallPrintDialog>("Family", "C6", " ", "M1A", 1, 2025, " ");
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    d->setMode(WallPrintDialog::Cover);
    press(d.get(), "Command2");
    const auto doc = Poppler::Document::load(pdfPath("acover"));
    QVERIFY(doc);
    // An empty rectangle makes Poppler return the text of the whole page.
    QCOMPARE(doc->page(0)->text(QRectF()).contains("Harbour Bakery"), printed);
    // 20 dots per inch are plenty for a single pixel: the sheet becomes about 340 by 220.
    const QImage page = doc->page(0)->renderToImage(20, 20);
    // A fifth of the way across, 0.9 in above the sheet's foot (the sponsor name's line): the photo,
    // or the border beside the name.
    const QColor foot = page.pixelColor(page.width() / 5, page.height() * (kWallHeight - 9000) / kWallHeight);
    // The limits lie well away from 250, 220, 40, since JPEG and the rendering shift colours a
    // little.
    const bool photoThere = foot.red() > 200 && foot.green() > 180 && foot.blue() < 120;
    QVERIFY2(photoThere == !printed, qPrintable(foot.name()));
}

void tst_wallprint::pdfThatCannotBeWrittenIsReported() {
    WallFixture f;
    f.addProject("Family");
    auto d = open("Family", 4, 2025);
    // A folder where the file should go: the file cannot be written.
    QDir().mkpath(pdfPath("eaprzdates"));
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    press(d.get(), "Command5");
    // The whole list is compared, so a second message would fail as well. Idle below shows that a
    // failed run also resets its state.
    QCOMPARE(sp.messages,
             QStringList{QStringLiteral("The PDF file %1 cannot be written: a folder has that name.")
                             .arg(QDir::toNativeSeparators(pdfPath("eaprzdates")))});
    QCOMPARE(outputMode(), OutputMode::Idle);
}

// An all-months run goes through every month and then says in one message which files could
// not be written and which photos of which pages could not be read, with the reason.
void tst_wallprint::allMonthsRunTellsWhatFailedOnce() {
    WallFixture f;
    f.addProject("Family");
    const QString missing = QDir(Paths::sources()).filePath("gone.jpg");
    const QString fifo = QDir(Paths::sources()).filePath("pipe.jpg");
    // Opening a pipe for reading waits until someone writes to it, which nobody does here. The run
    // must see that this is no regular file before it opens it, or the test would hang.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = QDir(Paths::sources()).filePath("folder.jpg");
    QDir().mkpath(folder);
    f.setWall("Family", 2, "wl_img1", missing);
    f.setWall("Family", 3, "wl_img1", fifo);
    f.setWall("Family", 4, "wl_img1", folder);
    // A photo cut short, as a copy that stopped part way leaves it.
    const QString cut = QDir(Paths::sources()).filePath("cut.jpg");
    {
        // A changing pattern compresses badly and keeps the JPEG large. Its first third thus still
        // has the header and stops within the picture data, which should give "data ends early"
        // and not "not a picture file".
        QImage photo(800, 600, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb((x * 5) % 256, (y * 3) % 256, (x ^ y) % 256));
        QByteArray bytes;
        QBuffer b(&bytes);
        QVERIFY(b.open(QIODevice::WriteOnly) && photo.save(&b, "jpeg", 95));
        QFile out(cut);
        // The file is closed at the end of this block, so the cut photo is complete on disk before
        // the run reads it.
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes.left(bytes.size() / 3)) > 0);
    }
    f.setWall("Family", 7, "wl_img1", cut);
    // An all-months run names its photo pages without the letter, so the folders must be called
    // mayimage and junimage to be in the way.
    QDir().mkpath(pdfPath("mayimage")); // folders where two files should go
    QDir().mkpath(pdfPath("junimage"));
    auto d = open("Family", 1, 2025);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    d->setMode(WallPrintDialog::AllMonths);
    press(d.get(), "Command7"); // every photo page
    QCOMPARE(sp.messages.size(), 1);
    const QString m = sp.messages[0];
    // An unreadable photo is listed with the PDF, the page, the photo's path and the reason. The
    // order of the entries is left open, since each part is looked for by itself.
    for (const QString& part : {QStringLiteral("mayimage.pdf"), QStringLiteral("junimage.pdf"),
                                QStringLiteral("febimage.pdf, page 1: %1 (missing)").arg(missing),
                                QStringLiteral("marimage.pdf, page 1: %1 (not a picture file)").arg(fifo),
                                QStringLiteral("aprimage.pdf, page 1: %1 (not a picture file)").arg(folder),
                                QStringLiteral("julimage.pdf, page 1: %1 (data ends early)").arg(cut)})
        QVERIFY2(m.contains(part), qPrintable(part + " in: " + m));
    // May and June are missing, 12 - 2 = 10. February, March, April and July are written in spite
    // of their photos.
    QCOMPARE(pdfFiles().size(), 10); // the other months are written, those with blank slots too
    QCOMPARE(outputMode(), OutputMode::Idle);
}

// The name fields show only with dates style C. They are hidden at opening, shown by a click on
// the third option and hidden again when the program sets style A.
void tst_wallprint::familyPlannerNamesAreWrittenAtOnce() {
    WallFixture f;
    f.addProject("Family");
    auto d = open("Family", 4, 2025);
    QWidget* names = d->control("Pageframe1");
    QVERIFY(!names->isVisibleTo(d.get()));
    d->findChild<QWidget*>("Optiongroup4")->findChild<QRadioButton*>("Option3")->click();
    QVERIFY(names->isVisibleTo(d.get()));
    QCOMPARE(d->datesStyle(), QChar('C'));
    auto* t = d->findChild<QLineEdit*>("Text9");
    QTest::keyClicks(t, "Sam");
    // The text field has not lost the focus and the dialog is still open, so the name can be in
    // the table only if typing itself writes it. A second session reads it, as another part of the
    // program would.
    db::DataSession s;
    QCOMPARE(s.use("days").text("name2"), QStringLiteral("Sam"));
    d->setDatesStyle('A');
    QVERIFY(!names->isVisibleTo(d.get()));
    QCOMPARE(d->props().get("sbackstyle").toString(), QStringLiteral("A"));
}

// The rows are four ways to make the same choice. A handler tied to mouse clicks alone would pass
// the second row and fail others.
void tst_wallprint::modeVisibility_data() {
    QTest::addColumn<QString>("by");
    QTest::newRow("the program") << "program";
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("arrow keys") << "keys";
    QTest::newRow("screen reader") << "reader";
}

// The print mode and the dates style decide which controls show, whichever way they are chosen.
void tst_wallprint::modeVisibility() {
    QFETCH(QString, by);
    WallFixture f;
    f.addProject("Family");
    auto d = open("Family", 4, 2025);
    // Mouse and key events need a window on the screen, and the arrow keys need it active as well,
    // so the dialog is really shown in this test.
    d->show();
    d->activateWindow(); // the arrow keys move among the options of the focused window
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    // Asks relative to the dialog, so the answer depends on what the mode hides and not on the
    // window's own state.
    auto shown = [&](const char* n) { return d->findChild<QWidget*>(n)->isVisibleTo(d.get()); };
    auto option = [&](const char* group, int n) {
        return d->findChild<QWidget*>(group)->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(n));
    };
    // Option n of the group, chosen as the row says; `from` is the option chosen before it.
    auto choose = [&](const char* group, int n, int from) {
        QRadioButton* b = option(group, n);
        if (by == u"mouse") {
            // A radio button reacts on its circle and label, not across its full width. The click
            // therefore goes near the left edge, where the circle is, instead of the middle.
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        } else if (by == u"keys") {
            option(group, from)->setFocus();
            // An arrow key moves one option at a time and takes the focus along, so the focused
            // button is asked for again at each step. From 3 to 1 this passes through option 2,
            // which is really chosen on the way.
            for (int i = from; i != n; i += n > from ? 1 : -1)
                QTest::keyClick(d->focusWidget(), n > from ? Qt::Key_Right : Qt::Key_Left);
        } else if (by == u"reader") {
            QVERIFY(testing::accessibleToggle(b));
        } else if (QByteArray(group) == "Optiongroup1") {
            // The options count from 1 and the modes from 0: option 3, "Cover", is mode 2.
            d->setMode(WallPrintDialog::Mode(n - 1));
        } else {
            // Option 1 is style A, so option 3 gives 'A' + 2 = 'C'.
            d->setDatesStyle(QChar(u'A' + n - 1));
        }
        // Holds for the program's way too: setting the mode or the style has to check the matching
        // button.
        QVERIFY(b->isChecked());
    };
    QVERIFY(shown("Command5") && shown("Command1") && shown("Command7") && !shown("Command2") &&
            shown("Combo1"));
    // The dialog opened on April, so "Print One Month", option 2, is the one chosen before. For
    // the dates style below it is option 2 as well, since the dialog opens with style B.
    choose("Optiongroup1", 1, 2); // "Print All Months"
    QVERIFY(!shown("Command5") && !shown("Command1") && shown("Command7") && !shown("Combo1") &&
            shown("Command4"));
    choose("Optiongroup4", 3, 2); // "Family Planner": the names to print
    QVERIFY(shown("Pageframe1"));
    QCOMPARE(d->props().get("sbackstyle").toString(), QStringLiteral("C"));
    choose("Optiongroup4", 1, 3); // "Designer"
    QVERIFY(!shown("Pageframe1"));
    QCOMPARE(d->props().get("sbackstyle").toString(), QStringLiteral("A"));
    choose("Optiongroup1", 3, 1); // "Cover"
    QVERIFY(shown("Command2") && shown("Command8") && !shown("Command4") && shown("Command7") &&
            shown("datespreview"));
    choose("Optiongroup1", 2, 3); // "Print One Month"
    QVERIFY(shown("Command5") && shown("Command1") && shown("Combo1") && !shown("Command2"));
}

void tst_wallprint::designerOpensItByName() {
    WallFixture f;
    f.addProject("Family", "September", 2024);
    // ui::open() finds the dialog through this registration, so it has to come first.
    WallPrintDialog::registerOpener();
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QString caption;
    // No mode has the value -1, and month 0 is no month, so a handler that never ran would show in
    // the comparisons below.
    int month = 0, mode = -1;
    sp.onExec([&](QDialog* dlg) {
        // The cast relies on the dialog opened being the wall calendar's, which execed confirms
        // below. The values are copied out here because the dialog need not exist any more when
        // ui::open() returns.
        auto* d = static_cast<WallPrintDialog*>(dlg);
        caption = d->windowTitle();
        month = d->pickedMonth();
        mode = d->mode();
        return int(QDialog::Rejected);
    });
    // Page 13, the back cover, must open in the Cover mode with the current month, just as when
    // the dialog is built directly.
    ui::open(nullptr, ui::WallPrintArgs{"Family", "C2", " ", "M1B", 13, 2024, " "});
    QCOMPARE(sp.execed, QStringList{"printwallcalendar"});
    QCOMPARE(caption, QStringLiteral("Print Wall Calendar"));
    QCOMPARE(mode, int(WallPrintDialog::Cover));
    QCOMPARE(month, QDate::currentDate().month());
    // Takes the registration back, so that it does not outlast this test.
    designer::unregisterDialog("printwallcalendar");
}

QTEST_MAIN(tst_wallprint)
#include "tst_wallprint.moc"

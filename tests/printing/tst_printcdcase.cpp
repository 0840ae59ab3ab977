// The CD-case calendar's print dialog: the event-date list in both forms, layouts by each
// month's style, the PDF card and its size, the print mode and month box, the dates-on-back card.
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/report/expression.h"
#include "platform/report/layout.h"
#include "platform/ui/scriptedprompter.h"
#include "platform/ui/support_accessible.h"
#include "printing/printcdcase.h"
#include "printing/printkindlayouts.h"
#include "printing/support_kinds.h"
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>
#include <poppler-qt6.h>

using namespace calendra;
using namespace calendra::printing;
using calendra::testing::KindFixture;

namespace {
struct Cd : KindFixture {
    Cd() { addKindProject(QStringLiteral("Family")); }
};
// The list of dated texts the last card run built. It is empty before the first run; after one it
// starts with a single blank, followed by day, tab, text and carriage return for each entry, so a
// month without texts gives just " ".
QString events(PrintDialog& d) {
    return d.props().get(QStringLiteral("sEventDates")).toString();
}
// Reads the file raw, so that two readings can be compared byte for byte. A file that cannot be
// opened gives an empty array.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Each test fills the Family project, builds a dialog for a month and year, and runs it under a
// ScriptedPrompter. What a run leaves in the properties and the session's tables is checked
// afterwards; what the next month would overwrite is read in an onExec handler while the preview
// is open. Unlike the annual dialog, the mode is expected to be Idle again after a run.
class tst_printcdcase : public QObject {
    Q_OBJECT
  private slots:
    void eventListBothForms();
    void eventListEdgeCases_data();
    void eventListEdgeCases();
    void allMonthsEachInItsOwnLayout();
    void pdfCardOfTheMonth();
    void printModeAndMonthBox();
    void datesOnBackCard();
    void yearThatFormsNoDatesIsRefused();
    void holidaySymbolBesideHolidays_data();
    void holidaySymbolBesideHolidays();
};

void tst_printcdcase::eventListBothForms() {
    Cd f;
    // April 2025 begins on a Tuesday: day 1 in cell 3, day 29 in cell 31.
    f.setDayText(QStringLiteral("Family"), 4, 1, QStringLiteral("April Fools"));
    f.setDayText(QStringLiteral("Family"), 4, 29, QStringLiteral("Dentist"));
    CdCasePrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 4, 2025, QString());
    // Building the dialog makes no list; it comes with the first run.
    QCOMPARE(events(d), QString());
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    testing::press(&d, QStringLiteral("Command2"));
    // Each entry: the day, a tab, the cell text as the month pass stored it without the carriage
    // return that ends a day text block, and a carriage return; the PDF file's list is the same.
    QCOMPARE(d.session().at("phonenumbers").value("sedit3").toString(), QStringLiteral("April Fools\r"));
    QCOMPARE(events(d), QStringLiteral(" 1\tApril Fools\r29\tDentist\r"));
    // The PDF run builds the list again from the start. If it added to the list of the run before,
    // both entries would appear twice.
    testing::press(&d, QStringLiteral("Command3"));
    QCOMPARE(events(d), QStringLiteral(" 1\tApril Fools\r29\tDentist\r"));
    QCOMPARE(outputMode(), OutputMode::Idle);
}

void tst_printcdcase::eventListEdgeCases_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("list");
    // Day 0 stands for no text at all; the test then skips setDayText.
    QTest::newRow("a month without texts") << 5 << 0 << " ";
    // February 2025 begins on a Saturday, so the 1st is in cell 7, the 28th in cell 34, and a text
    // for the 29th falls in cell 35, which has no day number and so adds no entry.
    QTest::newRow("29 February of 2025 lands in a cell without a number") << 2 << 29 << " ";
    QTest::newRow("31 December") << 12 << 31 << " 31\tNew Year's Eve\r";
}

void tst_printcdcase::eventListEdgeCases() {
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, list);
    Cd f;
    if (day > 0)
        f.setDayText(QStringLiteral("Family"), month, day, QStringLiteral("New Year's Eve"));
    CdCasePrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), month, 2025, QString());
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    d.printCards();
    QCOMPARE(events(d), list);
}

// Gives some months a style of their own and runs all twelve in one press, checking that each
// month gets its own layout, name and list, with nothing carried over from the month before.
void tst_printcdcase::allMonthsEachInItsOwnLayout() {
    Cd f;
    f.addTheme(QStringLiteral("Rose"), QColor(150, 60, 90), QColor(90, 30, 50));
    f.setKind(QStringLiteral("ccdcaseimages"), QStringLiteral("Family"), 2, QStringLiteral("it_style"),
              QStringLiteral("C2"));
    f.setKind(QStringLiteral("ccdcaseimages"), QStringLiteral("Family"), 2, QStringLiteral("it_theme"),
              QStringLiteral("Rose"));
    f.setKind(QStringLiteral("ccdcaseimages"), QStringLiteral("Family"), 3, QStringLiteral("it_style"),
              QStringLiteral("B1"));
    // An empty style, and the unknown "ZZ" set for May below, must both fall back to the plain
    // cdcalendar layout.
    f.setKind(QStringLiteral("ccdcaseimages"), QStringLiteral("Family"), 4, QStringLiteral("it_style"),
              QString());
    f.setKind(QStringLiteral("ccdcaseimages"), QStringLiteral("Family"), 5, QStringLiteral("it_style"),
              QStringLiteral("ZZ"));
    for (int m = 1; m <= 12; ++m)
        f.setDayText(QStringLiteral("Family"), m, 10, QStringLiteral("Text of %1").arg(m));
    // The dialog opens on June, yet with all months chosen the run starts at January; June is
    // still the month shown in the properties at the end.
    CdCasePrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 6, 2025, QString());
    d.setAllMonths(true);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QStringList lists, names;
    QColor februaryBorder;
    // One handler is queued for each of the twelve expected previews. The list, the month's name
    // and the layout's colours have to be read inside it, as the next month replaces them.
    for (int i = 0; i < 12; ++i)
        sp.onExec([&](QDialog*) {
            lists << events(d);
            names << d.props().get("pickedmonthname").toString().trimmed();
            if (d.pickedMonth() == 2)
                for (const auto& o : report::Layout::open("cdcalendar6").rows)
                    if (o.objtype == report::Rectangle && o.objcode == 4)
                        februaryBorder = QColor(o.fillred, o.fillgreen, o.fillblue);
            // Rejected closes the preview without printing, and the run still goes on to the next
            // month.
            return int(QDialog::Rejected);
        });
    testing::press(&d, QStringLiteral("Command2"));
    // If this fails the test stops here, so the loop below can index names and lists for all
    // twelve months.
    QCOMPARE(sp.execed.size(), 12);
    QCOMPARE(d.layoutsRun(), (QStringList{"cdcalendar", "cdcalendar6", "cdcalendar2", "cdcalendar",
                                          "cdcalendar", "cdcalendar", "cdcalendar", "cdcalendar",
                                          "cdcalendar", "cdcalendar", "cdcalendar", "cdcalendar"}));
    // This is the second colour given to the Rose theme, found as the fill of a rectangle in
    // February's layout: the month's own theme is used, not the project's.
    QCOMPARE(februaryBorder, QColor(90, 30, 50));
    for (int m = 1; m <= 12; ++m) {
        QCOMPARE(names[m - 1], calendar::englishMonthName(m));
        QCOMPARE(lists[m - 1], QStringLiteral(" 10\tText of %1\r").arg(m));
    }
    // The run steps the month past December and leaves it at 13, which the next run takes as
    // January.
    QCOMPARE(d.pickedMonth(), 13);
    QCOMPARE(d.props().get("pickedmonth").toString(), QStringLiteral("June")); // no run changes it
    // The next run of any button prepares January.
    d.setAllMonths(false);
    testing::press(&d, QStringLiteral("Command3"));
    QCOMPARE(testing::pdfFileNames(), QStringList{"bjanuarycd.pdf"});
}

// Checks the PDF made for one month: its layout, file name, page size and texts. June has style
// C2, so it must use cdcalendarpdf6, the PDF counterpart of the cdcalendar6 that the card run uses
// for that style.
void tst_printcdcase::pdfCardOfTheMonth() {
    Cd f;
    f.setDayText(QStringLiteral("Family"), 6, 14, QStringLiteral("Flag Day"));
    f.setDayText(QStringLiteral("Family"), 6, 20, QStringLiteral("Summer fair"));
    f.setWall(QStringLiteral("Family"), 6, QStringLiteral("wl_co1txt"), QStringLiteral("June Bakery"));
    f.setWall(QStringLiteral("Family"), 5, QStringLiteral("wl_co1txt"), QStringLiteral("May Bakery"));
    f.setKind(QStringLiteral("ccdcaseimages"), QStringLiteral("Family"), 6, QStringLiteral("it_style"),
              QStringLiteral("C2"));
    // The folder is made here because a file has to be in it before the dialog's first run.
    QDir().mkpath(Paths::pdf());
    const QString file = QDir(Paths::pdf()).filePath("gjunecd.pdf");
    {
        // This leftover is not a PDF, so the page checks below pass only if the run replaces it.
        // The inner block closes it before the dialog writes to the same name.
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier run");
    }
    CdCasePrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 6, 2025, QString());
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    testing::press(&d, QStringLiteral("Command3"));
    QCOMPARE(d.layoutsRun(), QStringList{"cdcalendarpdf6"});
    QCOMPARE(testing::pdfFileNames(), QStringList{"gjunecd.pdf"});
    const QStringList pages = testing::pdfPageTexts(file);
    QCOMPARE(pages.size(), 1);
    const QSizeF size = testing::pdfPageSize(file);
    // 4.787 by 5.537 inches is about 344.7 by 398.7 points; half a point is allowed for rounding
    // in the file.
    QVERIFY2(qAbs(size.width() - 4.787 * 72) < 0.5 && qAbs(size.height() - 5.537 * 72) < 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    for (const char* t : {"June", "2025", "14 Flag Day", "June Bakery", "Caption 6", "30"})
        QVERIFY2(pages[0].contains(QLatin1String(t)), t);
    QVERIFY(!pages[0].contains("May Bakery"));
    // Each entry of the list on a line of its own.
    // Each entry of the list on a line of its own: the list's column read by itself (a line of
    // the grid beside it may share an entry's baseline).
    const std::unique_ptr<Poppler::Document> doc(Poppler::Document::load(file));
    QVERIFY(doc);
    const std::unique_ptr<Poppler::Page> page(doc->page(0));
    QRectF flag;
    for (const auto& t : page->textList())
        if (t->text() == QLatin1String("Flag"))
            flag = t->boundingBox();
    // Without the word "Flag" on the page the box stays empty, and the column below would be
    // measured from the wrong place.
    QVERIFY(!flag.isEmpty());
    // Starts 16 points left of "Flag" to take in the day number before it, and reaches to the
    // page's right edge: with "Flag" at 200 on a page 344.7 wide, it runs from 184 for 160.7
    // points.
    const QRectF column(flag.left() - 16, 0, page->pageSizeF().width() - flag.left() + 16,
                        page->pageSizeF().height());
    QStringList lines;
    // Simplifying turns whatever space lies between day and text into one blank, so a line can be
    // compared as "14 Flag Day".
    for (const QString& l : page->text(column).split(QLatin1Char('\n')))
        lines << l.simplified();
    QVERIFY2(lines.contains("14 Flag Day"), qPrintable(lines.join(QLatin1Char('|'))));
    QVERIFY2(lines.contains("20 Summer fair"), qPrintable(lines.join(QLatin1Char('|'))));
    QCOMPARE(outputMode(), OutputMode::Idle);
}

void tst_printcdcase::printModeAndMonthBox() {
    Cd f;
    f.setDayText(QStringLiteral("Family"), 9, 1, QStringLiteral("Labor Day"));
    CdCasePrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 3, 2025, QString());
    // A child widget counts as visible only while its window is shown, so the checks on the PDF
    // button need the dialog on screen.
    d.show();
    auto* pdf = d.findChild<QPushButton*>("Command3");
    auto* box = d.findChild<QComboBox*>("Combo1");
    QCOMPARE(d.windowTitle(), QStringLiteral("Print CD Case Calendar"));
    QVERIFY(!box->isEditable());
    QCOMPARE(box->count(), 12);
    QCOMPARE(box->currentText(), QStringLiteral("March"));
    QVERIFY(pdf->isVisible());
    d.findChild<QRadioButton*>("Option2")->click();
    QVERIFY(d.allMonths());
    QVERIFY(!pdf->isVisible());
    // The signal is emitted by hand because changing a combo box from code does not send
    // activated. Its index counts from 0, so 8 is month 9.
    emit box->activated(8); // September
    QVERIFY(!d.allMonths());
    QVERIFY(pdf->isVisible());
    QCOMPARE(d.pickedMonth(), 9);
    QVERIFY(testing::accessibleToggle(d.findChild<QRadioButton*>("Option2"))); // as a screen reader chooses
    QVERIFY(!pdf->isVisible());
    // September is already the chosen entry. Picking it again must still leave the all-months mode
    // and bring the PDF button back.
    emit box->activated(8);
    QVERIFY(pdf->isVisible());
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    testing::press(&d, QStringLiteral("Command2"));
    // The run follows the month box and not the month the dialog was opened with, March, which has
    // no text here.
    QCOMPARE(events(d), QStringLiteral(" 1\tLabor Day\r"));
}

void tst_printcdcase::datesOnBackCard() {
    Cd f;
    f.setDayText(QStringLiteral("Family"), 3, 17, QStringLiteral("St Patrick"));
    f.setDayText(QStringLiteral("Family"), 4, 22, QStringLiteral("Earth Day"));
    const QString back = report::Layout::pathFor("cdcalendar4");
    // Read before the dialog exists, so that a change made while it is built would be noticed as
    // well.
    const QByteArray before = fileBytes(back);
    CdCasePrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 3, 2025, QString());
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QString cell;
    sp.onExec([&](QDialog*) {
        // The 1st is in cell 7, so the 17th is in cell 23. The field is read while the preview is
        // open, when the month pass has just filled it.
        cell = d.session().at("phonenumbers").text("sedit23"); // March 2025 starts on a Saturday
        return int(QDialog::Rejected);
    });
    testing::press(&d, QStringLiteral("Command4"));
    QCOMPARE(cell, QStringLiteral("St Patrick"));
    QCOMPARE(events(d), QString()); // the back card builds no list
    QCOMPARE(d.layoutsRun(), QStringList{"cdcalendar4"});
    QCOMPARE(fileBytes(back), before); // never restyled
    d.chooseMonth(4);
    testing::press(&d, QStringLiteral("Command2"));
    testing::press(&d, QStringLiteral("Command4"));
    // The list is the one the April card run built. The back card run that followed neither
    // cleared it nor added to it.
    QCOMPARE(events(d), QStringLiteral(" 22\tEarth Day\r")); // the card's list stays
    QCOMPARE(outputMode(), OutputMode::Idle);
}

// As there is no year 0 in QDate, the cards, the PDF and the back card must each throw before a
// preview opens or a file is made, although the dialog can be built.
void tst_printcdcase::yearThatFormsNoDatesIsRefused() {
    Cd f;
    CdCasePrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 4, 0, QString());
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QVERIFY_THROWS_EXCEPTION(Error, d.printCards());
    QVERIFY_THROWS_EXCEPTION(Error, d.createPdf());
    QVERIFY_THROWS_EXCEPTION(Error, d.printBack());
    QVERIFY(sp.execed.isEmpty());
    QVERIFY(testing::pdfFileNames().isEmpty());
    QCOMPARE(outputMode(), OutputMode::Idle);
}

// The holiday symbol prints after the day number of each holiday on every month card, in the
// day number's field; a blank symbol prints nothing.
void tst_printcdcase::holidaySymbolBesideHolidays_data() {
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("holiday"); // the text of day 20's cell
    QTest::newRow("star") << "*"
                          << "20 *";
    // Blanks around the symbol are dropped and a single one is put between the day number and the
    // symbol, so " H  " prints as "20 H".
    QTest::newRow("padded") << " H  "
                            << "20 H";
    QTest::newRow("blank") << ""
                           << "20";
    QTest::newRow("blanks") << "   "
                            << "20";
}

void tst_printcdcase::holidaySymbolBesideHolidays() {
    QFETCH(QString, symbol);
    QFETCH(QString, holiday);
    Cd f;
    f.addHoliday(QDate(2025, 4, 20), QStringLiteral("Easter"));
    f.addHoliday(QDate(2025, 5, 26), QStringLiteral("Memorial Day")); // another month's
    {
        // The symbol is stored in the first row of the days table. The session has its own block,
        // so it ends before the dialog is built.
        db::DataSession s;
        db::Cursor& days = s.use(QStringLiteral("days"));
        days.goTop();
        days.replace(QStringLiteral("holiday"), symbol);
    }
    CdCasePrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 4, 2025, QString());
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QMap<QString, QStringList> cells; // per layout: cells 1, 22 (April 20) and 23
    sp.onExec([&](QDialog*) {
        for (const QString& name : cdLayoutNames()) {
            // The dates-on-back card is left out, which makes twelve the number of layouts
            // expected below.
            if (name == QLatin1String("cdcalendar4"))
                continue;
            for (const auto& o : report::Layout::open(name).rows)
                for (int n : {1, 22, 23})
                    if (o.expr.startsWith(QStringLiteral("host.sday%1 ").arg(n)))
                        cells[name] << report::displayText(report::Expression::parse(o.expr).evaluate(d));
        }
        return int(QDialog::Rejected);
    });
    testing::press(&d, QStringLiteral("Command2"));
    QCOMPARE(sp.execed.size(), 1);
    QCOMPARE(cells.size(), 12);
    // April 2025 starts in cell 3, so cell 1 has no day and prints a blank, cell 22 is the 20th
    // with its symbol, and cell 23 is the 21st without one. Comparing the whole list also fails a
    // layout that lacks one of the three fields or has it twice.
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        QVERIFY2(it.value() == (QStringList{" ", holiday, "21"}),
                 qPrintable(it.key() + ": " + it.value().join('|')));
}

QTEST_MAIN(tst_printcdcase)
#include "tst_printcdcase.moc"

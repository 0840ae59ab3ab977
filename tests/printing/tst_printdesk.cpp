// The desk calendar's print dialog: one layout for every style, each month in its own theme,
// the month names, the PDF pages, the base page and its title, the desk restyle, and the
// sponsor lines of the project's own wall row.
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/report/layout.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/printdesk.h"
#include "printing/support_kinds.h"
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace calendra;
using namespace calendra::printing;
using calendra::testing::KindFixture;

namespace {
// Constructing the fixture already stores the project "Family", so it has to be declared before
// any DeskPrintDialog opened on that project.
struct Desk : KindFixture {
    Desk() { addKindProject(QStringLiteral("Family")); }
};
// Opens the stored layout afresh on every call, so the answer is the colour at that moment. The
// first rectangle with objcode 4 decides. With none, the invalid QColor returned matches no
// expected colour and the comparison fails.
QColor borderOf(const QString& layout) {
    for (const auto& o : report::Layout::open(layout).rows)
        if (o.objtype == report::Rectangle && o.objcode == 4)
            return QColor(o.fillred, o.fillgreen, o.fillblue);
    return {};
}
// Gives an empty array when the file can't be opened, with no error of its own.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// QtTest runs the private slots as test functions, so a new test has to be declared among them.
// Each one builds its own Desk and dialog and takes nothing from the slot before it.
class tst_printdesk : public QObject {
    Q_OBJECT
  private slots:
    void everyStyleInItsMonthsTheme();
    void monthNamesOfOneMonthRuns();
    void pdfPagesAndSponsorLines();
    void printModeAndMonthBox();
    void basePageAndTitle();
    void deskRestyleRules();
};

// Runs all twelve months through one dialog and samples the state while each preview is open. The
// styles differ on purpose, yet one layout must serve them all, while theme and month name follow
// the month.
void tst_printdesk::everyStyleInItsMonthsTheme() {
    Desk f;
    f.addTheme(QStringLiteral("Rose"), QColor(150, 60, 90), QColor(90, 30, 50));
    f.addTheme(QStringLiteral("Moss"), QColor(60, 110, 60), QColor(30, 70, 30));
    // February gets style B2 and March an empty style. Neither may lead to another layout, which
    // the list of twelve equal names below proves.
    f.setKind(QStringLiteral("cdeskimages"), QStringLiteral("Family"), 2, QStringLiteral("it_style"),
              QStringLiteral("B2"));
    f.setKind(QStringLiteral("cdeskimages"), QStringLiteral("Family"), 2, QStringLiteral("it_theme"),
              QStringLiteral("Rose"));
    f.setKind(QStringLiteral("cdeskimages"), QStringLiteral("Family"), 3, QStringLiteral("it_style"),
              QString());
    f.setKind(QStringLiteral("cdeskimages"), QStringLiteral("Family"), 3, QStringLiteral("it_theme"),
              QStringLiteral("Moss"));
    {
        // The inner block closes this session before the dialog is built. The sixth name is
        // changed in the first row of the table, and only June may show it.
        db::DataSession s;
        db::Cursor& m = s.use("months");
        m.goTop();
        m.replace("mo_name6", "Juin");
    }
    DeskPrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 5, 2025);
    d.setAllMonths(true);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QStringList names;
    QList<QColor> borders;
    QList<int> years;
    // One answer is queued for each month's preview. The border has to be read inside the handler,
    // because all months share one layout file and the next month's restyle replaces the colour.
    for (int i = 0; i < 12; ++i)
        sp.onExec([&](QDialog*) {
            names << d.props().get("pickedmonth").toString().trimmed();
            years << d.props().get("startyear").toInt();
            borders << borderOf("deskcalendar");
            // Rejecting a preview closes only that page. The run still goes on to the next month,
            // as the twelve entries in layoutsRun() show.
            return int(QDialog::Rejected);
        });
    testing::press(&d, QStringLiteral("Command2"));
    QCOMPARE(d.layoutsRun(), QStringList(12, QStringLiteral("deskcalendar")));
    QCOMPARE(names.value(0), QStringLiteral("January"));
    QCOMPARE(names.value(5), QStringLiteral("Juin"));
    QCOMPARE(names.value(11), QStringLiteral("December"));
    QCOMPARE(years, QList<int>(12, 2025));
    // January keeps the fixture's own theme. February and March show the second colour given to
    // addTheme, so Rose yields 90, 30, 50 and not 150, 60, 90.
    QCOMPARE(borders.value(0), QColor(30, 60, 90));
    QCOMPARE(borders.value(1), QColor(90, 30, 50));
    QCOMPARE(borders.value(2), QColor(30, 70, 30));
    // After a full run the month number stands one past December, while the pickedmonth property
    // still holds the last name printed. The next run must therefore turn 13 back into January and
    // refresh the name as well.
    QCOMPARE(d.pickedMonth(), 13);
    QCOMPARE(d.props().get("pickedmonth").toString().trimmed(), QStringLiteral("December"));
    // The next run prepares January, under January's name.
    d.setAllMonths(false);
    QString next;
    sp.onExec([&](QDialog*) {
        next = d.props().get("pickedmonth").toString().trimmed() + " " +
               d.session().at("phonenumbers").text("sedit4");
        return int(QDialog::Rejected);
    });
    // The text is stored after the dialog was built and has already run once, so the run itself
    // must read the day texts again.
    f.setDayText(QStringLiteral("Family"), 1, 1, QStringLiteral("New Year"));
    testing::press(&d, QStringLiteral("Command2"));
    QCOMPARE(next, QStringLiteral("January New Year")); // 1 January 2025 is a Wednesday: cell 4
    // The output mode is read through a free function, not from the dialog, so a run that left it
    // set would be noticed outside this dialog too.
    QCOMPARE(outputMode(), OutputMode::Idle);
}

// Two single-month runs in one dialog. Name, year and day grid must all move to the newly chosen
// month, with nothing left from the first run.
void tst_printdesk::monthNamesOfOneMonthRuns() {
    Desk f;
    {
        db::DataSession s;
        db::Cursor& m = s.use("months");
        m.goTop();
        m.replace("mo_name6", "Juin");
    }
    DeskPrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 3, 2025);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QStringList seen;
    for (int i = 0; i < 2; ++i)
        sp.onExec([&](QDialog*) {
            seen << d.props().get("pickedmonth").toString().trimmed() + " " +
                        d.props().get("startyear").toString() + " " +
                        d.props().get("sday7").toString(); // the first Saturday
            return int(QDialog::Rejected);
        });
    testing::press(&d, QStringLiteral("Command2"));
    auto* box = d.findChild<QComboBox*>("Combo1");
    // Qt emits activated only for a choice made by the user, so the test emits it itself. The
    // index counts from zero: 5 is June.
    emit box->activated(5);
    testing::press(&d, QStringLiteral("Command2"));
    // March 2025 begins on a Saturday, so its first Saturday is the 1st. June begins on a Sunday,
    // which makes it the 7th.
    QCOMPARE(seen, (QStringList{"March 2025 1", "Juin 2025 7"}));
}

void tst_printdesk::pdfPagesAndSponsorLines() {
    Desk f;
    f.addKindProject(QStringLiteral("Family Two"));
    // These rows differ from each other by month or by project alone, so a lookup that ignores
    // either one prints a wrong sponsor. "Family Two" also begins with "Family", which would
    // expose a match on the leading characters only.
    f.setWall(QStringLiteral("Family"), 10, QStringLiteral("wl_co1txt"), QStringLiteral("October Sponsor"));
    f.setWall(QStringLiteral("Family"), 9, QStringLiteral("wl_co1txt"), QStringLiteral("September Sponsor"));
    f.setWall(QStringLiteral("Family Two"), 10, QStringLiteral("wl_co1txt"), QStringLiteral("Other Sponsor"));
    f.setDayText(QStringLiteral("Family"), 10, 31, QStringLiteral("Halloween"));
    f.setKind(QStringLiteral("cdeskimages"), QStringLiteral("Family"), 10, QStringLiteral("it_caption"),
              QStringLiteral("Autumn leaves"));
    DeskPrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 10, 2025);
    // Whatever row happens to be current beforehand, the page shows the project's own row.
    d.session().at("cwallimages").locate([](const db::Record& r) {
        return r.text("wl_calname") == "Family Two";
    });
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    testing::press(&d, QStringLiteral("Command3"));
    // The leading letter keeps the files in month order: January has b, so October, nine letters
    // on, has k.
    QCOMPARE(testing::pdfFileNames(), QStringList{"koctoberdesk.pdf"});
    const QString file = QDir(Paths::pdf()).filePath("koctoberdesk.pdf");
    const QStringList pages = testing::pdfPageTexts(file);
    QCOMPARE(pages.size(), 1);
    // PDF sizes are in points, 72 to the inch, so this page is 8.5 by 4.25 inches.
    QCOMPARE(testing::pdfPageSize(file), QSizeF(612, 306));
    for (const char* t : {"October", "2025", "Halloween", "Autumn", "October Sponsor", "31"})
        QVERIFY2(pages[0].contains(QLatin1String(t)), t);
    QVERIFY(!pages[0].contains("September Sponsor"));
    QVERIFY(!pages[0].contains("Other Sponsor"));
    QCOMPARE(outputMode(), OutputMode::Idle);
}

void tst_printdesk::printModeAndMonthBox() {
    Desk f;
    DeskPrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 3, 2025);
    // The dialog must be shown first, since Qt reports the children of a hidden window as not
    // visible and the checks below would mean nothing.
    d.show();
    auto* pdf = d.findChild<QPushButton*>("Command3");
    auto* basePdf = d.findChild<QPushButton*>("Command5");
    QCOMPARE(d.windowTitle(), QStringLiteral("Print Desk Calendar"));
    QVERIFY(pdf->isVisible() && basePdf->isVisible());
    // Option2 switches to all months, which hides the month PDF button but not the one for the
    // base page. Option1 brings it back.
    d.findChild<QRadioButton*>("Option2")->click();
    QVERIFY(!pdf->isVisible());
    QVERIFY(basePdf->isVisible());
    emit d.findChild<QComboBox*>("Combo1")->activated(1); // the desk's month box leaves the mode alone
    QVERIFY(d.allMonths());
    QCOMPARE(d.pickedMonth(), 2);
    d.findChild<QRadioButton*>("Option1")->click();
    QVERIFY(pdf->isVisible());
}

void tst_printdesk::basePageAndTitle() {
    Desk f;
    // Taken before the dialog exists, so that a change made by its constructor would also show in
    // the comparison at the end.
    const QByteArray stored = fileBytes(report::Layout::pathFor("deskcover"));
    DeskPrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 3, 2025);
    // All months is set to show that the base page ignores it: each button yields one page, not
    // twelve.
    d.setAllMonths(true);
    auto* title = d.findChild<QLineEdit*>("Text1");
    QVERIFY(title);
    title->setText(QStringLiteral("Our Family Desk Calendar"));
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QString seen;
    // Reads the title from the table through a session of its own while the preview is open. The
    // typed text must therefore be stored before the page is shown, not when the dialog closes.
    sp.onExec([&](QDialog*) {
        db::DataSession s;
        db::Cursor& p = s.use("packrat");
        p.goTop();
        seen = p.text("covertext");
        return int(QDialog::Rejected);
    });
    testing::press(&d, QStringLiteral("Command4"));
    QCOMPARE(seen, QStringLiteral("Our Family Desk Calendar"));
    testing::press(&d, QStringLiteral("Command5"));
    QCOMPARE(testing::pdfFileNames(), QStringList{"deskcover.pdf"});
    const QString file = QDir(Paths::pdf()).filePath("deskcover.pdf");
    QCOMPARE(testing::pdfPageTexts(file).size(), 1);
    QCOMPARE(testing::pdfPageSize(file), QSizeF(612, 792)); // a letter sheet of card stock
    QVERIFY(testing::pdfPageTexts(file).value(0).contains("Our Family Desk Calendar"));
    QCOMPARE(fileBytes(report::Layout::pathFor("deskcover")), stored); // never restyled
    QCOMPARE(d.layoutsRun(), (QStringList{"deskcover", "deskcover"}));
    QCOMPARE(outputMode(), OutputMode::Idle);
    // Every desk project, and the next opening, shows the one title.
    DeskPrintDialog other(QStringLiteral("Family"), QStringLiteral("A1"), 1, 2026);
    QCOMPARE(other.findChild<QLineEdit*>("Text1")->text(), QStringLiteral("Our Family Desk Calendar"));
}

// Calls deskRestyle directly on a layout built in memory, with one field for each expression the
// rules may recognise, so no dialog or layout file is involved.
void tst_printdesk::deskRestyleRules() {
    Desk f;
    report::Layout l;
    l.name = "fixture";
    for (const char* e :
         {"days.coname", "cwallimages.wl_co1txt", "cwallimages.wl_co2txt", "cwallimages.wl_co3txt",
          "cwallimages.wl_co4txt", "cdeskimages.it_caption", "host.startyear"}) {
        report::LayoutObject o;
        o.objtype = report::Field;
        o.expr = QLatin1String(e);
        // Every field starts with the same face and size, so any field that the restyle passes
        // over can be told by these values.
        o.fontface = "Stored Face";
        o.fontsize = 33;
        l.rows << o;
    }
    db::DataSession s;
    db::Cursor& t = s.use("csettings");
    // locate leaves the cursor on the Harbour row. The replace and the record() handed to
    // deskRestyle both work on that row, so the order matters.
    QVERIFY(t.locate([](const db::Record& r) { return r.text("themename") == "Harbour"; }));
    t.replace({{"conametype", "Name Face"},
               {"coaddtype", "Address Face"},
               {"cotagtype", "Slogan Face"},
               {"captiontyp", "Caption Face"},
               {"yearfont", "Year Face"}});
    deskRestyle(l, t.record());
    QStringList faces;
    for (const auto& o : l.rows)
        faces << o.fontface;
    // Each theme column has a different face, which shows where every field takes its own from.
    // The first two sponsor lines share the address face, the third takes the slogan face, and the
    // fourth, wl_co4txt, keeps what the layout stored, its size of 33 included.
    QCOMPARE(faces, (QStringList{"Name Face", "Address Face", "Address Face", "Slogan Face", "Stored Face",
                                 "Caption Face", "Year Face"}));
    QCOMPARE(l.rows[4].fontsize, 33.0);
}

QTEST_MAIN(tst_printdesk)
#include "tst_printdesk.moc"

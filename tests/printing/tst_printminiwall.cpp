// The mini wall calendar's print dialog: layouts by each month's style and theme, the sponsor
// lines of the project's wall row of the month, the PDF page, the print mode and month box.
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/report/layout.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/printminiwall.h"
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
// Stores the project "Family" on construction, so it must come before the dialog that opens it.
struct Mini : KindFixture {
    Mini() { addKindProject(QStringLiteral("Family")); }
};
// Reads the layout file as it is at the time of the call. An invalid colour comes back when no
// rectangle has objcode 4.
QColor borderOf(const QString& layout) {
    for (const auto& o : report::Layout::open(layout).rows)
        if (o.objtype == report::Rectangle && o.objcode == 4)
            return QColor(o.fillred, o.fillgreen, o.fillblue);
    return {};
}
} // namespace

// A slot declared here runs as a test in this order, wherever its body stands in the source.
class tst_printminiwall : public QObject {
    Q_OBJECT
  private slots:
    void allMonthsInTheirOwnLayoutsAndThemes();
    void pdfPageWithTheMonthsSponsorLines();
    void printModeAndMonthBox();
    void printToFileProposesTheProjectsFile();
};

// Unlike the desk calendar, the style picks the layout here: A1 gives miniwall1, A2 miniwall4, B1
// miniwall2 and B2 miniwall3. An empty or unknown style falls back to miniwall1.
void tst_printminiwall::allMonthsInTheirOwnLayoutsAndThemes() {
    Mini f;
    // The second project is there for the row count after the run: a filter left on "Family" would
    // give fewer than 28 rows.
    f.addKindProject(QStringLiteral("Other"));
    f.addTheme(QStringLiteral("Rose"), QColor(150, 60, 90), QColor(90, 30, 50));
    // Entry m - 1 belongs to month m. May has the empty style and June the unknown "ZZ". February
    // and July share A2, so they use the same layout file under different themes.
    const char* styles[] = {"A1", "A2", "B1", "B2", "", "ZZ", "A2", "A1", "A1", "A1", "A1", "A1"};
    for (int m = 1; m <= 12; ++m)
        f.setKind(QStringLiteral("cminiwall"), QStringLiteral("Family"), m, QStringLiteral("it_style"),
                  QLatin1String(styles[m - 1]));
    f.setKind(QStringLiteral("cminiwall"), QStringLiteral("Family"), 7, QStringLiteral("it_theme"),
              QStringLiteral("Rose"));
    MiniWallPrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 4, 2025);
    d.setAllMonths(true);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QStringList names;
    QColor july;
    for (int i = 0; i < 12; ++i)
        sp.onExec([&](QDialog*) {
            names << d.props().get("pickedmonth").toString().trimmed() + " " +
                         d.props().get("startyear").toString();
            // The colour is taken while July's preview is open, to prove that the restyle comes
            // before the page is shown.
            if (d.pickedMonth() == 7)
                july = borderOf("miniwall4");
            return int(QDialog::Rejected);
        });
    testing::press(&d, QStringLiteral("Command2"));
    QCOMPARE(d.layoutsRun(),
             (QStringList{"miniwall1", "miniwall4", "miniwall2", "miniwall3", "miniwall1", "miniwall1",
                          "miniwall4", "miniwall1", "miniwall1", "miniwall1", "miniwall1", "miniwall1"}));
    QCOMPARE(names.value(0), QStringLiteral("January 2025"));
    QCOMPARE(names.value(11), QStringLiteral("December 2025"));
    QCOMPARE(july, QColor(90, 30, 50));
    QCOMPARE(borderOf("miniwall4"), QColor(90, 30, 50)); // the file keeps the last theme applied to it
    // Only March uses miniwall2, and it has the fixture's own theme, so July's colours must not
    // reach this file.
    QCOMPARE(borderOf("miniwall2"), QColor(30, 60, 90));
    QCOMPARE(d.pickedMonth(), 13);
    QCOMPARE(d.session().at("cdata").count(), 28); // unfiltered after the run
    // The next run prepares January.
    d.setAllMonths(false);
    // The month stands at 13 here, and the PDF button has to begin again at January, whose file
    // letter is b.
    testing::press(&d, QStringLiteral("Command3"));
    QCOMPARE(testing::pdfFileNames(), QStringList{"bjanuarymw.pdf"});
    QCOMPARE(outputMode(), OutputMode::Idle);
}

// Checks that the sponsor lines come from the wall row matching both project and month: March of
// the same project and February of the other one serve as decoys.
void tst_printminiwall::pdfPageWithTheMonthsSponsorLines() {
    Mini f;
    f.addKindProject(QStringLiteral("Family Two"));
    f.setWall(QStringLiteral("Family"), 2, QStringLiteral("wl_co1txt"), QStringLiteral("Rosebud Florist"));
    f.setWall(QStringLiteral("Family"), 2, QStringLiteral("wl_co4txt"),
              QStringLiteral("Petals for everyone"));
    f.setWall(QStringLiteral("Family"), 3, QStringLiteral("wl_co1txt"), QStringLiteral("March Hardware"));
    f.setWall(QStringLiteral("Family Two"), 2, QStringLiteral("wl_co1txt"), QStringLiteral("Other Florist"));
    f.setDayText(QStringLiteral("Family"), 2, 14, QStringLiteral("Valentine's dinner"));
    QDir().mkpath(Paths::pdf());
    const QString file = QDir(Paths::pdf()).filePath("cfebruarymw.pdf");
    {
        // A file with the same name that is no PDF lies in place beforehand. The run must replace
        // it entirely, or the page texts could not be read back.
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier run");
    }
    MiniWallPrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 2, 2025);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    testing::press(&d, QStringLiteral("Command3"));
    const QStringList pages = testing::pdfPageTexts(file);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(testing::pdfPageSize(file), QSizeF(612, 792));
    for (const char* t : {"February", "2025", "Rosebud Florist", "Petals for everyone", "Caption 2", "28"})
        QVERIFY2(pages[0].contains(QLatin1String(t)), t);
    // The 1st falls in cell 7, the Saturday of the first week, so the 14th is 13 cells further on.
    QVERIFY(pages[0].contains("dinner")); // cell 20 (February 2025 starts on a Saturday)
    QVERIFY(!pages[0].contains("March Hardware"));
    QVERIFY(!pages[0].contains("Other Florist"));
    QCOMPARE(testing::pdfFileNames(), QStringList{"cfebruarymw.pdf"});
}

void tst_printminiwall::printModeAndMonthBox() {
    Mini f;
    MiniWallPrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 11, 2025);
    d.show();
    QCOMPARE(d.windowTitle(), QStringLiteral("Print Mini Wall Calendar"));
    auto* pdf = d.findChild<QPushButton*>("Command3");
    auto* box = d.findChild<QComboBox*>("Combo1");
    QCOMPARE(box->currentText(), QStringLiteral("November"));
    d.findChild<QRadioButton*>("Option2")->click();
    QVERIFY(!pdf->isVisible());
    // Choosing a month here ends the all-months mode, which also brings the PDF button back. The
    // desk dialog keeps the mode in the same situation. Index 0 is January.
    emit box->activated(0);
    QVERIFY(!d.allMonths());
    QVERIFY(pdf->isVisible());
    QCOMPARE(d.pickedMonth(), 1);
    QCOMPARE(d.props().get("pickedmonth").toString().trimmed(), QStringLiteral("January"));
}

QTEST_MAIN(tst_printminiwall)
#include "tst_printminiwall.moc"

// Printing a page offers the printer choice; should the user print to a file, it proposes the
// project's file in the pdf folder, not print.pdf in the home folder.
void tst_printminiwall::printToFileProposesTheProjectsFile() {
    Mini f;
    MiniWallPrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 4, 2025);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // This text stays if the printer choice never opens or has no filename field, so the failed
    // comparison tells why.
    QString proposed = QStringLiteral("(no printer choice)");
    // The first handler plays the user in the preview. Its click opens the printer choice while
    // the handler is still running, and the second handler answers that nested dialog, so they
    // must be queued in this order.
    sp.onExec([&](QDialog* preview) {
        preview->findChild<QPushButton*>(QStringLiteral("printbutton"))->click();
        return int(preview->result());
    });
    sp.onExec([&](QDialog* choice) {
        if (auto* file = choice->findChild<QLineEdit*>(QStringLiteral("filename")))
            proposed = file->text();
        // Cancelling the choice keeps the test from printing anything. The proposed name has been
        // read by then.
        return int(QDialog::Rejected);
    });
    testing::press(&d, QStringLiteral("Command2"));
    QCOMPARE(sp.execed, (QStringList{"reportpreview", "printerchoice"}));
    QCOMPARE(proposed, QDir::toNativeSeparators(QDir(Paths::pdf()).filePath(QStringLiteral("Family.pdf"))));
    // A project name must not lead out of the pdf folder. The outer blanks go, the leading dot
    // becomes an underscore, and so do both slashes and the colon, which turns "../A/B:" into
    // "_._A_B_".
    QCOMPARE(projectPrintFile(QStringLiteral(" ../A/B: ")),
             QDir(Paths::pdf()).filePath(QStringLiteral("_._A_B_.pdf")));
}

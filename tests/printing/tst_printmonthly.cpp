// The monthly calendar's print dialog, in the designer's data session: the month and its
// layout, the cell texts of every checked project, the two settings, and what the designer's
// session keeps afterwards.
#include "platform/db/cursor.h"
#include "platform/report/layout.h"
#include "platform/ui/scriptedprompter.h"
#include "platform/ui/support_accessible.h"
#include "printing/printmonthlycalendar.h"
#include "printing/support_kinds.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace calendra;
using namespace calendra::printing;
using calendra::testing::KindFixture;

namespace {
// Drives MonthlyPrintDialog on a session that the test owns, with a scripted prompter answering
// the preview in the tests that print. Monthly adds two projects first, then opens the tables in
// designer and leaves them filtered and positioned; the tests set month rows and cell texts, build
// the dialog on designer, and compare what it ran or stored. Dialog and test share that session,
// so its filters and record positions are part of the input as well as of the result.
struct Monthly : KindFixture {
    db::DataSession designer;
    Monthly() {
        addKindProject(QStringLiteral("Family"));
        addKindProject(QStringLiteral("Neighbours"));
        // The designer's session: its table list, the theme picked last, its product rows.
        for (const char* t : {"packrat", "phonenumbers", "cdata", "days", "months", "holidays", "dateset",
                              "csettings", "lastpick"})
            designer.use(QLatin1String(t));
        // The current csettings row matters: the settings test expects the dialog's check box to
        // change this theme's row.
        designer.at("csettings").locate([](const db::Record& r) { return r.text("themename") == "Harbour"; });
        db::Cursor& images = designer.use("cmonthlyimages");
        images.setFilter([](const db::Record& r) { return r.text("it_calname") == "Family"; });
        // Moves onto a row the new filter lets through.
        images.goTop();
        designer.at("cdata").setFilter([](const db::Record& r) { return r.text("calname") == "Family"; });
    }
};
// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Every test builds its own Monthly, so rows and record positions set in one do not carry over
// through the fixture.
class tst_printmonthly : public QObject {
    Q_OBJECT
  private slots:
    void monthAndLayoutOfTheRun();
    void layoutsByStyle_data();
    void layoutsByStyle();
    void settingsAreWrittenAtOnce();
};

void tst_printmonthly::monthAndLayoutOfTheRun() {
    Monthly f;
    // March and July get different styles, so the second print shows whether the layout follows
    // the newly picked month or stays with the C3 given to the constructor.
    f.setKind(QStringLiteral("cmonthlyimages"), QStringLiteral("Family"), 3, QStringLiteral("it_style"),
              QStringLiteral("C3"));
    f.setKind(QStringLiteral("cmonthlyimages"), QStringLiteral("Family"), 7, QStringLiteral("it_style"),
              QStringLiteral("D1"));
    f.setDayText(QStringLiteral("Family"), 3, 17, QStringLiteral("Parade"));
    f.setDayText(QStringLiteral("Neighbours"), 3, 17, QStringLiteral("Block party"));
    const QByteArray stored = fileBytes(report::Layout::pathFor("monthly4save"));
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QStringList seen;
    {
        // The enclosing block destroys the dialog before the checks on the designer's session,
        // which look at what is left after it has closed.
        MonthlyPrintDialog d(QStringLiteral("Family"), QStringLiteral("C3"), 3, 2025, f.designer);
        QCOMPARE(d.windowTitle(), QStringLiteral("Print Monthly Calendar"));
        QCOMPARE(&d.session(), &f.designer);
        // Two answers for two prints. With Sunday as the first column, 1 March falls in cell 7, so
        // the 17th is 6 + 17 = 23.
        for (int i = 0; i < 2; ++i)
            sp.onExec([&](QDialog*) {
                // March 2025 starts on a Saturday: the 17th is cell 23.
                seen << d.props().get("pickedmonth").toString().trimmed() + " " +
                            d.props().get("startyear").toString() + " " +
                            d.session().at("phonenumbers").value("sedit23").toString().simplified() + " " +
                            d.props().get("snextmonth").toString();
                return int(QDialog::Rejected);
            });
        testing::press(&d, QStringLiteral("Command2"));
        // Index 6 is July, counting from 0. Qt sends activated only for a user's choice, so the
        // test emits it itself.
        emit d.findChild<QComboBox*>("Combo1")->activated(6);
        testing::press(&d, QStringLiteral("Command2"));
        // One entry for each print, in order: C3 gives monthly4save and D1 gives familyplanit.
        QCOMPARE(d.layoutsRun(), (QStringList{"monthly4save", "familyplanit"}));
        QCOMPARE(outputMode(), OutputMode::Idle);
    }
    // Both projects' texts share the cell; simplified() reduces whatever white space parts them to
    // one blank.
    QCOMPARE(seen.value(0), QStringLiteral("March 2025 Parade Block party April"));
    // Only the month and year are compared, because cell 23 is another date here: 1 July 2025 is a
    // Tuesday, cell 3, so cell 23 is the 21st.
    QVERIFY(seen.value(1).startsWith(QStringLiteral("July 2025")));
    QCOMPARE(fileBytes(report::Layout::pathFor("monthly4save")), stored); // printing restyles nothing
    // The designer's session afterwards: cdata unfiltered, its own tables still open, the
    // product rows on the month printed last, the dialog's own tables closed.
    QCOMPARE(f.designer.at("cdata").count(), 28);
    QCOMPARE(int(f.designer.at("cmonthlyimages").value("it_month").toDouble()), 7);
    QVERIFY(f.designer.cursor("csettings"));
    QVERIFY(!f.designer.cursor("tcaldata"));
    QVERIFY(!f.designer.cursor("cwallimages"));
}

// Qt Test calls this first and runs layoutsByStyle once for each row. A blank style and an unknown
// one must both fall back to monthly6.
void tst_printmonthly::layoutsByStyle_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("layout");
    QTest::newRow("blank") << ""
                           << "monthly6";
    QTest::newRow("unknown") << "Q7"
                             << "monthly6";
    QTest::newRow("B2") << "B2"
                        << "monthly1";
    QTest::newRow("A3") << "A3"
                        << "monthly8";
}

void tst_printmonthly::layoutsByStyle() {
    QFETCH(QString, style);
    QFETCH(QString, layout);
    Monthly f;
    // The month must be the one passed to the dialog, 5, so that the stored style and the
    // constructor's style agree.
    f.setKind(QStringLiteral("cmonthlyimages"), QStringLiteral("Family"), 5, QStringLiteral("it_style"),
              style);
    MonthlyPrintDialog d(QStringLiteral("Family"), style, 5, 2025, f.designer);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    d.previewPrint();
    QCOMPARE(d.layoutsRun(), QStringList{layout});
    // The list is compared whole, so a second preview or any other dialog run through the prompter
    // fails the test.
    QCOMPARE(sp.execed, QStringList{"reportpreview"});
}

void tst_printmonthly::settingsAreWrittenAtOnce() {
    Monthly f;
    {
        MonthlyPrintDialog d(QStringLiteral("Family"), QStringLiteral("A1"), 1, 2025, f.designer);
        auto* caption = d.findChild<QLineEdit*>("Text1");
        caption->setText(QStringLiteral("Grandma's garden"));
        // setText does not send editingFinished, so the signal is emitted to stand for the user
        // leaving the field.
        emit caption->editingFinished();
        auto* check = d.findChild<QCheckBox*>("Check3");
        // Starting unchecked makes the click a change from 0 to 1, which the stored value below
        // relies on.
        QVERIFY(!check->isChecked());
        check->click();
    }
    // A session of its own reads the tables back, independent of the designer's cursors. Nothing
    // was printed or accepted before this, so the edits alone must have stored the values.
    db::DataSession s;
    db::Cursor& p = s.use("packrat");
    p.goTop();
    QCOMPARE(p.text("caption"), QStringLiteral("Grandma's garden"));
    db::Cursor& t = s.use("csettings");
    QVERIFY(t.locate([](const db::Record& r) { return r.text("themename") == "Harbour"; }));
    QCOMPARE(int(t.value("nodistort").toDouble()), 1);
    // One caption for every project.
    MonthlyPrintDialog other(QStringLiteral("Neighbours"), QStringLiteral("A1"), 1, 2025, f.designer);
    QCOMPARE(other.findChild<QLineEdit*>("Text1")->text(), QStringLiteral("Grandma's garden"));
    // The box was ticked in the Family dialog; the option belongs to the theme's row, so the
    // Neighbours dialog shows it too.
    QVERIFY(other.findChild<QCheckBox*>("Check3")->isChecked());
    // A screen reader's toggle is stored as the click is.
    QVERIFY(testing::accessibleToggle(other.findChild<QCheckBox*>("Check3")));
    // Opened after the toggle, while the second dialog is still alive, so the 0 expected below
    // cannot come from its closing.
    db::DataSession after;
    db::Cursor& t2 = after.use("csettings");
    QVERIFY(t2.locate([](const db::Record& r) { return r.text("themename") == "Harbour"; }));
    QCOMPARE(int(t2.value("nodistort").toDouble()), 0);
}

// The moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_printmonthly)
#include "tst_printmonthly.moc"

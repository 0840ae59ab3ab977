// The starting month dialog: "Close" writes the month and year on every row of the project,
// the close box writes nothing, and the print runs then take their years from it.
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/printwallcalendar.h"
#include "printing/support_wall.h"
#include "wallextras/startmonth.h"
#include "wallextras/support_wallextras.h"
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace calendra;
using calendra::testing::wallField;
using calendra::testing::WallFixture;

class tst_startmonth : public QObject {
    Q_OBJECT
  private slots:
    void closing_data();
    void closing();
    void septemberStartPutsJanuaryToAugustInTheNextYear();
    void onlyTheNamedProjectsExistingRows();
};

// The project starts at September 2026, so a row expecting "September" says the month was left
// alone. Page 6 preselects June and Close writes it. Pages 0 and 13 are covers with no month of
// their own, so the list opens blank and only the year changes.
void tst_startmonth::closing_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("chooseMonth"); // 0: the list as it opened
    QTest::addColumn<bool>("closeButton");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("year");
    QTest::newRow("page 6, Close at once") << 6 << 0 << true << "June" << 2027;
    QTest::newRow("cover: only the year") << 0 << 0 << true << "September" << 2027;
    QTest::newRow("back cover: only the year") << 13 << 0 << true << "September" << 2027;
    QTest::newRow("a month chosen") << 13 << 12 << true << "December" << 2027;
    QTest::newRow("close box writes nothing") << 6 << 2 << false << "September" << 2026;
}

void tst_startmonth::closing() {
    QFETCH(int, page);
    QFETCH(int, chooseMonth);
    QFETCH(bool, closeButton);
    QFETCH(QString, month);
    QFETCH(int, year);
    WallFixture f;
    f.addProject("Garden", "September", 2026);
    wallextras::startmonth d("Garden", page, 2027);
    auto* list = d.findChild<QComboBox*>("Combo1");
    // The C locale gives English month names whatever the machine's language. The range test comes
    // first because 0 and 13 are not months.
    QCOMPARE(list->currentText(), page >= 1 && page <= 12 ? QLocale::c().monthName(page) : QString());
    QCOMPARE(list->isEditable(), false);
    QCOMPARE(d.findChild<QSpinBox*>("Spinner1")->value(), 2027);
    // List entries count from zero, so 12 picks index 11, December.
    if (chooseMonth > 0)
        list->setCurrentIndex(chooseMonth - 1);
    if (closeButton)
        d.findChild<QPushButton*>("Command1")->click();
    else {
        // A close reaches QDialog's reject only while the dialog is visible.
        d.show();
        d.close();
    }
    QCOMPARE(d.result(), closeButton ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // Both covers, rows 0 and 13, must carry the same start as the months.
    for (int p = 0; p <= 13; ++p) {
        QCOMPARE(wallField("Garden", p, "wl_stmonth").toString(), month);
        QCOMPARE(wallField("Garden", p, "wl_styear").toInt(), year);
    }
}

void tst_startmonth::septemberStartPutsJanuaryToAugustInTheNextYear() {
    WallFixture f;
    f.addProject("Garden", "January", 2026);
    {
        wallextras::startmonth d("Garden", 3, 2026);
        // Index 8 is September, replacing the March that page 3 preselected.
        d.findChild<QComboBox*>("Combo1")->setCurrentIndex(8);
        d.findChild<QSpinBox*>("Spinner1")->setValue(2027);
        d.closeAndWrite();
    }
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    printing::WallPrintDialog print("Garden", "C1", " ", "M1A", 1, 2027, " ");
    // With a start in September 2027, August (8) falls in 2028 and September (9) in 2027. An empty
    // optional would fail the comparison too.
    for (int m = 1; m <= 12; ++m)
        QCOMPARE(print.yearOfMonth(m), std::optional<int>(m < 9 ? 2028 : 2027));
}

void tst_startmonth::onlyTheNamedProjectsExistingRows() {
    WallFixture f;
    f.addProject("Garden Club", "March", 2026);
    // Its name is the start of "Garden Club", so a prefix match would change both projects.
    f.addProject("Garden", "March", 2026);
    { // a project with pages missing: the rows there are written, nothing is said
        db::DataSession s;
        db::Cursor& c = s.use("cwallimages");
        // Rows 10 to 13 are removed, which leaves Garden with pages 0 to 9.
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("wl_calname") == "Garden" && c.value("wl_month").toDouble() >= 10)
                c.remove();
    }
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // The spaces around the name must not stop it from matching, and page 5 supplies May without a
    // choice in the list.
    wallextras::startmonth d(" Garden ", 5, 2030);
    d.closeAndWrite();
    QVERIFY(sp.messages.isEmpty());
    for (int p = 0; p <= 9; ++p)
        QCOMPARE(wallField("Garden", p, "wl_stmonth").toString(), QString("May"));
    // An invalid value means there is no such row: closing updates the rows it finds and does not
    // create the missing ones.
    QVERIFY(!wallField("Garden", 10, "wl_stmonth").isValid());
    for (int p = 0; p <= 13; ++p) {
        QCOMPARE(wallField("Garden Club", p, "wl_stmonth").toString(), QString("March"));
        QCOMPARE(wallField("Garden Club", p, "wl_styear").toInt(), 2026);
    }
}

QTEST_MAIN(tst_startmonth)
#include "tst_startmonth.moc"

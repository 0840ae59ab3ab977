// The sponsor dialog: it opens on the cover, stores what is typed when a box is left, copies the
// cover to every month, clears a logo on a cancelled picker, and its switch decides whether the
// wall calendar's dates pages print the sponsor.
#include "platform/core/paths.h"
#include "platform/ui/scriptedprompter.h"
#include "platform/ui/support_accessible.h"
#include "printing/printwallcalendar.h"
#include "printing/support_wall.h"
#include "wallextras/support_wallextras.h"
#include "wallextras/walldatestemplates.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace calendra;
using calendra::testing::daysField;
using calendra::testing::leave;
using calendra::testing::wallField;
using calendra::testing::WallFixture;
using wallextras::SponsorInfoDialog;

namespace {
// Page widgets are named from one while the argument counts from zero: page 0, the cover, is
// "Page1" and page 3 is "Page4". The search goes through the page first because the box names
// repeat from page to page, so a search from the dialog could return another page's box. Neither
// result is tested, so page and n must name a box that exists.
QLineEdit* line(SponsorInfoDialog& d, int page, int n) {
    return d.findChild<QWidget*>(QStringLiteral("Page%1").arg(page + 1))
        ->findChild<QLineEdit*>(QStringLiteral("wl_co%1txt").arg(n));
}
// Setting the text does not store it; leaving the box does. Passing false keeps the text in the
// box alone, which lets a test prove that another route, such as closing or the copy button, picks
// up unsaved typing.
void type(SponsorInfoDialog& d, int page, int n, const QString& text, bool andLeave = true) {
    QLineEdit* box = line(d, page, n);
    box->setText(text);
    if (andLeave)
        leave(box);
}
} // namespace

class tst_sponsor : public QObject {
    Q_OBJECT
  private slots:
    void opensOnTheCoverAndStoresWhatIsLeft();
    void coverGoesToEveryMonth();
    void cancelledPickerClearsTheLogo();
    void switchIsSharedAndHidesThePages();
    void datesPagesFollowTheSwitch_data();
    void datesPagesFollowTheSwitch();
};

void tst_sponsor::opensOnTheCoverAndStoresWhatIsLeft() {
    WallFixture f;
    f.addProject("Garden");
    f.setWall("Garden", 0, "wl_co1txt", "Cover Co");
    f.setWall("Garden", 5, "wl_co1txt", "May Co");
    // Opened with 5, the dialog must still start on tab 0, as the next check expects.
    SponsorInfoDialog d("Garden", 5, 2026);
    QCOMPARE(d.findChild<QTabWidget*>("Pageframe1")->currentIndex(), 0);
    QCOMPARE(line(d, 0, 1)->text(), QString("Cover Co"));
    QCOMPARE(line(d, 0, 1)->maxLength(), 120);
    type(d, 0, 2, "1 Main Street");
    QCOMPARE(wallField("Garden", 0, "wl_co2txt").toString(), QString("1 Main Street"));
    d.selectPage(5);
    QCOMPARE(line(d, 5, 1)->text(), QString("May Co"));
    type(d, 5, 4, "Typed, never left", false);
    // QDialog turns a close into a reject only while it is visible, so the dialog is shown first
    // to take the route a user's click on the close box takes.
    d.show();
    d.close(); // the close box keeps the edits as CLOSE does
    QCOMPARE(wallField("Garden", 5, "wl_co4txt").toString(), QString("Typed, never left"));
    QCOMPARE(wallField("Garden", 5, "wl_co1txt").toString(), QString("May Co"));
}

void tst_sponsor::coverGoesToEveryMonth() {
    WallFixture f;
    f.addProject("Garden");
    // This name begins with the other project's name, so matching by prefix rather than by the
    // whole name would spill the copy into it and fail the check on "Club Co" below.
    f.addProject("Garden Club");
    f.setWall("Garden", -1, "wl_co3txt", "old phone"); // every row, the back cover's too
    f.setWall("Garden Club", -1, "wl_co1txt", "Club Co");
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // The answer has to be queued before browse(0) asks for a picture; with none queued the picker
    // counts as cancelled.
    sp.answerPicture(QDir(Paths::sources()).filePath("logo.png"));
    SponsorInfoDialog d("Garden", 0, 2026);
    d.browse(0);
    type(d, 0, 1, "Miller Hardware", false); // typed and not left
    type(d, 0, 3, "");                       // a blank cover line blanks the months' too
    d.findChild<QPushButton*>("Command2")->click();
    for (int p = 1; p <= 12; ++p) {
        QCOMPARE(wallField("Garden", p, "wl_co1txt").toString(), QString("Miller Hardware"));
        QCOMPARE(wallField("Garden", p, "wl_co3txt").toString(), QString());
        QVERIFY(wallField("Garden", p, "wl_coimg").toString().endsWith("logo.png"));
    }
    QCOMPARE(wallField("Garden", 13, "wl_co3txt").toString(), QString("old phone"));
    QCOMPARE(wallField("Garden Club", 1, "wl_co1txt").toString(), QString("Club Co"));
    QVERIFY(sp.messages.isEmpty());
    // The cover goes on editing the cover row.
    type(d, 0, 1, "Cover only");
    // The copy happens once and leaves no link: a later cover edit changes row 0 while row 1 keeps
    // the copied name.
    QCOMPARE(wallField("Garden", 0, "wl_co1txt").toString(), QString("Cover only"));
    QCOMPARE(wallField("Garden", 1, "wl_co1txt").toString(), QString("Miller Hardware"));
    d.selectPage(1);
    QCOMPARE(line(d, 1, 1)->text(), QString("Miller Hardware"));
}

void tst_sponsor::cancelledPickerClearsTheLogo() {
    WallFixture f;
    f.addProject("Garden");
    const QString logo = f.photo("logo.jpg", QSize(100, 100), 30);
    f.setWall("Garden", 3, "wl_coimg", logo);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    SponsorInfoDialog d("Garden", 0, 2026);
    d.selectPage(3);
    auto* box = d.findChild<QWidget*>("Page4")->findChild<QLabel*>("Image1");
    // The logo must have loaded at the start, or the null check at the end would pass without the
    // cancel doing anything.
    QVERIFY(!box->pixmap().isNull());
    d.browse(3); // no answer queued: the picker is cancelled
    QCOMPARE(wallField("Garden", 3, "wl_coimg").toString(), QString());
    QVERIFY(box->pixmap().isNull());
}

void tst_sponsor::switchIsSharedAndHidesThePages() {
    WallFixture f;
    f.addProject("Garden");
    f.addProject("Orchard");
    f.setWall("Garden", 2, "wl_co1txt", "Feb Co");
    testing::setDaysFields({{"cooption1", 0}, {"cooption2", 0}});
    {
        SponsorInfoDialog d("Garden", 0, 2026);
        QVERIFY(!d.findChild<QTabWidget*>("Pageframe1")->isHidden()); // neither set: shown
        d.findChild<QRadioButton*>("Option1")->click();
        // isHidden() reads the tab widget's own flag. The dialog is never shown here, so
        // isVisible() would be false whichever way the switch stood.
        QVERIFY(d.findChild<QTabWidget*>("Pageframe1")->isHidden());
    }
    // The first dialog is gone by now, so the stored pair is all that carries the choice on. The
    // two fields act as one switch: choosing one option sets its field to 1 and the other to 0.
    QCOMPARE(daysField("cooption1").toInt(), 1);
    QCOMPARE(daysField("cooption2").toInt(), 0);
    // Hiding the pages leaves the sponsor text stored, so switching back loses nothing.
    QCOMPARE(wallField("Garden", 2, "wl_co1txt").toString(), QString("Feb Co"));
    // Another project opens with the same choice, because the switch is kept once for all projects
    // and not on a project's rows.
    SponsorInfoDialog other("Orchard", 0, 2026);
    QVERIFY(other.findChild<QRadioButton*>("Option1")->isChecked());
    QVERIFY(other.findChild<QTabWidget*>("Pageframe1")->isHidden());
    other.findChild<QRadioButton*>("Option2")->click();
    QVERIFY(!other.findChild<QTabWidget*>("Pageframe1")->isHidden());
    QCOMPARE(daysField("cooption1").toInt(), 0);
    QCOMPARE(daysField("cooption2").toInt(), 1);
    // A screen reader's toggle does what the click does.
    QVERIFY(testing::accessibleToggle(other.findChild<QRadioButton*>("Option1")));
    QVERIFY(other.findChild<QTabWidget*>("Pageframe1")->isHidden());
    QCOMPARE(daysField("cooption1").toInt(), 1);
    QCOMPARE(daysField("cooption2").toInt(), 0);
}

void tst_sponsor::datesPagesFollowTheSwitch_data() {
    QTest::addColumn<bool>("none");
    QTest::newRow("As Defined Below") << false;
    QTest::newRow("None") << true;
}

// Both rows store the same sponsor text and differ only in the switch, so a difference in the
// printed pages can come only from it. The dialog's block ends before printing starts, so the
// print run has to work from what was stored.
void tst_sponsor::datesPagesFollowTheSwitch() {
    QFETCH(bool, none);
    WallFixture f;
    f.addProject("Garden");
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    {
        SponsorInfoDialog d("Garden", 0, 2026);
        type(d, 0, 1, "Miller Hardware");
        type(d, 0, 4, "Everything for the home");
        d.selectPage(3);
        type(d, 3, 1, "March Bakery");
        d.selectPage(0);
        // The order matters: March gets its own sponsor first and the copy then overwrites it.
        // That is why "March Bakery" must be missing from every page, even with the switch on "As
        // Defined Below".
        d.useCoverForAllMonths();
        d.chooseSwitch(none);
    }
    printing::WallPrintDialog print("Garden", "C1", " ", "M1A", 1, 2026, " ");
    print.setMode(printing::WallPrintDialog::AllMonths);
    print.pdfDates();
    for (int m = 1; m <= 12; ++m) {
        const QStringList pages = testing::pdfPageTexts(printing::pdfPath(printing::wallDatesFile(m)));
        QCOMPARE(pages.size(), 1);
        // Runs of white space become single spaces, so a sponsor line that the PDF text breaks in
        // two still matches.
        const QString text = pages[0].simplified();
        // With none false the text must be there, with none true it must not; one comparison
        // covers both rows.
        QCOMPARE(text.contains("Miller Hardware"), !none);
        QCOMPARE(text.contains("Everything for the home"), !none);
        QVERIFY(!text.contains("March Bakery"));
    }
}

QTEST_MAIN(tst_sponsor)
#include "tst_sponsor.moc"

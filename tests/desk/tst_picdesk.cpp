// The desk designer driven as a user would: month tabs, the styles, the photo slots, the save
// points, the base text and the commands.
#include "designer/datelistspanel.h"
#include "designer/pageframe.h"
#include "designer/photopage.h"
#include "designer/stylepicker.h"
#include "designer/support_monthtabs.h"
#include "designer/themeblock.h"
#include "desk/picdesk.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace calendra;
using calendra::designer::PageItem;

// Drives the desk calendar form through its widgets and compares the screen with the stored rows.
// The shared fixture supplies the database, session, prompter and row helpers; each test starts
// with two projects and a fixed day in January 2027. Tests change a row or a widget, trigger a tab
// click or command, then read the fields back. Dialogs are replaced by handlers that record their
// parameters.
class TestDesk : public QObject, MonthTabFixture {
    Q_OBJECT

    void addProject(const QString& name) {
        // April is the odd month: the tests find style B2 and theme Sea there, and the other theme
        // in January.
        addMonths(name, [&](int m) { return themedMonth(name, m, 4, "B2"); });
    }

  private slots:
    void init() {
        openFixture("cdeskimages", {"packrat"}, QDate(2027, 1, 10));
        // The themes differ in the colour part they set, so a border of (20, 0, 0) or (0, 0, 150)
        // tells which was painted.
        s->use("csettings").append({{"themename", "Black Speckle"}, {"bordercolr", 20}, {"bordertypa", 1}});
        s->use("csettings").append({{"themename", "Sea"}, {"bordercolb", 150}, {"bordertypa", 1}});
        s->use("packrat").append({{"covertext", "Smith Co."}});
        addProject("Smith");
        // Shares its beginning with the first name, to show that saving "Smith" leaves this
        // project alone.
        addProject("Smith Family");
    }
    void cleanup() { closeFixture(); }

    void opensOnTodaysMonthPainted() {
        picdesk d("Smith");
        QCOMPARE(d.windowTitle(), QStringLiteral("Create a Desk Calendar"));
        QCOMPARE(d.pageFrame()->currentIndex(), 0);
        QCOMPARE(d.photoPage(1)->theme().border->fillColor(), QColor(20, 0, 0)); // painted at opening
        QCOMPARE(d.stylePicker()->count(), 1);
        QCOMPARE(d.yearSpinner()->minimum(), 1583);
        QCOMPARE(d.baseText()->text(), QStringLiteral("Smith Co."));
        QCOMPARE(d.pickerBaseText()->text(), QStringLiteral("Smith Co."));
        QCOMPARE(d.baseText()->maxLength(), 120);
        db::Cursor& l = s->use("lastpick");
        l.refresh();
        l.goTop();
        QCOMPARE(l.text("sformname"), QStringLiteral("picdesk"));
    }

    // Each row is one run of styleTable(). The padded "B2  " must still be recognised. Q7 and the
    // blank code open on layout 1, but a later tab click does not apply them.
    void styleTable_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("clickShows"); // a tab click shows it (else leaves the layout)
        QTest::newRow("A1") << "A1" << 1 << true;
        QTest::newRow("A2") << "A2" << 2 << true;
        QTest::newRow("B1 stays on the one picker tab") << "B1" << 2 << true;
        QTest::newRow("B2") << "B2  " << 3 << true;
        QTest::newRow("other") << "Q7" << 1 << false;
        QTest::newRow("blank") << "" << 1 << false;
    }
    void styleTable() {
        QFETCH(QString, code);
        QFETCH(int, layout);
        QFETCH(bool, clickShows);
        // The code is written and the day moved to March before the form exists, since the opening
        // reads both.
        setField("Smith", 3, "it_style", code);
        designer::DesignerForm::setToday(QDate(2027, 3, 2));
        picdesk d("Smith"); // opening shows March's code, an unknown one as A1
        QCOMPARE(d.pageFrame()->currentIndex(), 2);
        QCOMPARE(d.photoPage(3)->layoutPage(), layout);
        QCOMPARE(d.stylePicker()->currentIndex(), 0);
        QCOMPARE(d.stylePicker()->visibleBox(), qMakePair(1, 1));
        d.clickTab(3); // April: B2
        QCOMPARE(d.photoPage(4)->layoutPage(), 3);
        // Sets layout 2 by hand as a marker. For A1 the click puts layout 1 back; for Q7 nothing
        // is applied and 2 remains.
        d.photoPage(3)->showLayout(2);
        d.clickTab(2); // March again: its own code, or nothing
        QCOMPARE(d.photoPage(3)->layoutPage(), clickShows ? layout : 2);
        // Showing an unknown code as A1 does not rewrite it: Q7 is still stored after the tab
        // clicks.
        QCOMPARE(field("Smith", 3, "it_style"), code.trimmed());
    }

    void slotsOfTheThreeLayouts() {
        picdesk d("Smith");
        designer::PhotoPage* jan = d.photoPage(1);
        // Layout 1 has one slot, layout 2 three and layout 3 two; slot() gives null past the last
        // one.
        const int perLayout[] = {1, 3, 2};
        for (int lp = 1; lp <= 3; ++lp)
            for (int k = 1; k <= 3; ++k)
                QCOMPARE(bool(jan->slot(lp, k)), k <= perLayout[lp - 1]);
        prompter->answerPicture(QString()); // layout 1: a cancelled picker keeps the photo
        jan->slot(1, 1)->choose();
        QCOMPARE(d.prop("janimage1filelocation").trimmed(), QStringLiteral("/p/Smith-1.jpg"));
        prompter->answerPicture("/new/jan3.png");
        // Photos belong to the month and go by slot number whatever the layout, so slot 3 of
        // layout 2 sets photo 3 and slot 2 of layout 3 clears photo 2.
        jan->slot(2, 3)->choose();
        prompter->answerPicture(QString()); // layouts 2 and 3: it empties the photo
        jan->slot(3, 2)->choose();
        QCOMPARE(d.prop("janimage2filelocation"), QString());
        d.findChild<QPushButton*>("Command1")->click();
        QCOMPARE(field("Smith", 1, "it_img3"), QStringLiteral("/new/jan3.png"));
        QCOMPARE(field("Smith", 1, "it_img2"), QString());
        // No layout has a fourth slot, yet the save must not lose the stored fourth path.
        QCOMPARE(field("Smith", 1, "it_img4"), QStringLiteral("/p/Smith-1d.jpg")); // photo 4 kept
        QCOMPARE(field("Smith Family", 1, "it_img3"), QString());
        QCOMPARE(field("Smith", 13, "it_caption"), QStringLiteral("Smith 13"));
    }

    void savePointsAndTheme() {
        picdesk d("Smith");
        auto* caption = d.photoPage(1)->theme().captionBox;
        caption->setText("new");
        emit caption->textEdited("new");
        d.clickTab(3); // April: saves, reloads, paints Sea
        QCOMPARE(field("Smith", 1, "it_caption"), QStringLiteral("new"));
        QCOMPARE(d.photoPage(1)->theme().captionBox->text(), QStringLiteral("new"));
        QCOMPARE(d.photoPage(4)->theme().border->fillColor(), QColor(0, 0, 150));
        caption = d.photoPage(4)->theme().captionBox;
        caption->setText("unsaved");
        emit caption->textEdited("unsaved");
        QStringList got;
        QString captionSeen;
        // Runs while the theme dialog would be open. It reads the caption first, to catch any save
        // made before the dialog, then changes the theme in the row as a chooser would.
        prompter->onExec([&](QDialog* dlg) {
            got = params(dlg, 4);
            captionSeen = field("Smith", 4, "it_caption");
            setField("Smith", 4, "it_theme", "Black Speckle");
            return 1;
        });
        d.photoPage(4)->findChild<QPushButton*>("Command6")->click();
        QCOMPARE(got, (QStringList{"Smith", "desk", "4", "Sea"}));
        QCOMPARE(captionSeen, QStringLiteral("Smith 4")); // "Edit" saves nothing first
        QCOMPARE(d.photoPage(4)->theme().themeBox->text(), QStringLiteral("Black Speckle"));
        QCOMPARE(d.photoPage(4)->theme().border->fillColor(), QColor(20, 0, 0));
        // Only the theme is taken from the row again; the caption typed but not saved survives.
        QCOMPARE(d.store().value(4, PageItem::Caption), QStringLiteral("unsaved"));
    }

    void baseTextIsStoredOnLeaving() {
        picdesk d("Smith");
        d.baseText()->setText("Family Bakery");
        // The form is never shown, so real focus changes cannot be relied on. sendEvent() delivers
        // at once and does not take ownership, which allows an event on the stack.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(d.baseText(), &out);
        db::Cursor& p = s->use("packrat");
        p.refresh();
        p.goTop();
        QCOMPARE(p.text("covertext"), QStringLiteral("Family Bakery"));
        QCOMPARE(d.pickerBaseText()->text(), QStringLiteral("Family Bakery"));
    }

    void commandsPassWhatTheyShould() {
        picdesk d("Smith");
        // The first project is unchecked here and is expected as false in the first cdata row at
        // the end.
        d.dateLists()->setProjectChecked(0, false);
        d.clickTab(3);
        d.stylePicker()->thumbnail("A1")->click(); // April back to A1
        QCOMPARE(d.photoPage(4)->layoutPage(), 1);
        QCOMPARE(field("Smith", 4, "it_style"), QStringLiteral("B2")); // a pick stores nothing
        d.yearSpinner()->setValue(2028);
        QStringList got;
        prompter->onExec([&](QDialog* dlg) {
            got = params(dlg, 4);
            // 0 is QDialog::Rejected; the checks below hold although printing was cancelled.
            return 0;
        });
        d.findChild<QPushButton*>("Command5")->click();
        QCOMPARE(prompter->execed, QStringList{"printdesk"});
        // The print form gets the style picked on screen and the year from the spinner, not the B2
        // and 2027 the test began with.
        QCOMPARE(got, (QStringList{"Smith", "A1", "4", "2028"}));
        // The row still had B2 before the click, so the print command itself stored the pick.
        QCOMPARE(field("Smith", 4, "it_style"), QStringLiteral("A1"));
        db::Cursor& c = s->use("cdata");
        c.refresh();
        c.goTop();
        QCOMPARE(c.value("c_checked").toBool(), false);
        QCOMPARE(d.findChild<QPushButton*>("Command14")->toolTip(), QStringLiteral("Order Calendar Kit"));
    }

    void aProjectWithoutRows() {
        // The project is known only as the last pick and has no month rows, so the page falls back
        // to layout 1 and a save finds nothing to write to.
        s->use("lastpick").append({{"scalname", "Lone"}, {"sformname", "picalendar2"}});
        picdesk d("Lone");
        QCOMPARE(d.photoPage(1)->layoutPage(), 1);
        d.savepics();
        QCOMPARE(prompter->messages.size(), 1);
        // A tab click saves too, so it meets the missing rows a second time.
        d.clickTab(2);
        QCOMPARE(prompter->messages.size(), 1); // said once
    }
};

QTEST_MAIN(TestDesk)
#include "tst_picdesk.moc"

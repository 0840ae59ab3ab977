// The CD-case designer driven as a user would: month tabs, the six styles, the photo slots
// with May's differences, the save points, the holiday symbol and the commands.
#include "cdcase/cdcase.h"
#include "designer/datelistspanel.h"
#include "designer/pageframe.h"
#include "designer/photopage.h"
#include "designer/stylepicker.h"
#include "designer/support_monthtabs.h"
#include "designer/themeblock.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace calendra;
using calendra::designer::PageItem;

// Each test opens a cdcase on the project "Smith", acts through tabs, buttons and boxes, and then
// compares what the page shows with what the tables hold. The fixture supplies the tables and the
// prompter, which stands in for dialogs and file pickers: an answer or handler must be set before
// the click that needs it. Tab indexes count from 0 and photo pages from 1, so clickTab(3) leads
// to photoPage(4), April. QObject has to stay the first base for moc.
class TestCdCase : public QObject, MonthTabFixture {
    Q_OBJECT

    void addProject(const QString& name) {
        addMonths(name, [&](int m) { return themedMonth(name, m, 4, "C1"); });
    }

  private slots:
    // Qt Test runs this before each test function and each data row, so changes to the tables do
    // not carry over.
    void init() {
        openFixture("ccdcaseimages", {"days"}, QDate(2027, 1, 10));
        // A theme row gives one colour part here and the tests expect 0 for the others: bordercolr
        // 20 paints as (20, 0, 0) and bordercolb 150 as (0, 0, 150). January uses Black Speckle
        // and April uses Sea.
        s->use("csettings").append({{"themename", "Black Speckle"}, {"bordercolr", 20}, {"bordertypa", 1}});
        s->use("csettings").append({{"themename", "Sea"}, {"bordercolb", 150}, {"bordertypa", 1}});
        s->use("days").append({{"holiday", "*"}});
        addProject("Smith");
        // The second name begins with the first, so a lookup that matched on the beginning of a
        // name would touch the wrong project.
        addProject("Smith Family");
    }
    void cleanup() { closeFixture(); }

    void opensOnJanuaryPainted() {
        cdcase d("Smith");
        QCOMPARE(d.windowTitle(), QStringLiteral("Create a CD Case Calendar"));
        QCOMPARE(d.pageFrame()->currentIndex(), 0);
        // No tab has been clicked yet, so the colour must come from opening the form.
        QCOMPARE(d.photoPage(1)->theme().border->fillColor(), QColor(20, 0, 0)); // painted at opening
        QCOMPARE(d.stylePicker()->tabText(2), QStringLiteral("Page3"));
        QCOMPARE(d.yearSpinner()->minimum(), 1583);
        QCOMPARE(d.yearSpinner()->maximum(), 9999);
        QCOMPARE(d.holidayBox()->text(), QStringLiteral("*"));
        db::Cursor& l = s->use("lastpick");
        // The designer has written the row since the test's tables were set up, so the cursor is
        // refreshed and moved to the top before reading.
        l.refresh();
        l.goTop();
        QCOMPARE(l.text("sformname"), QStringLiteral("cdcase"));
        // B2's second slot stays hidden; photo 2 stays stored.
        QVERIFY(d.photoPage(1)->slot(3, 2)->options().hidden);
    }

    // The letter of a code gives the picker page and the digit the box, so B2 is page 2, box 2.
    // The photo layout does not follow the same pattern: A2 and B1 share layout 2, and C1 and C2
    // share layout 4. Trailing blanks are ignored but case is not.
    void styleTable_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("pickerPage");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("layout");
        QTest::addColumn<bool>("clickShows"); // a tab click shows it (else leaves the screen)
        QTest::newRow("A1") << "A1" << 1 << 1 << 1 << true;
        QTest::newRow("A2") << "A2" << 1 << 2 << 2 << true;
        QTest::newRow("B1") << "B1" << 2 << 1 << 2 << true;
        QTest::newRow("B2") << "B2" << 2 << 2 << 3 << true;
        QTest::newRow("C1") << "C1" << 3 << 1 << 4 << true;
        QTest::newRow("C2 padded") << "C2  " << 3 << 2 << 4 << true;
        QTest::newRow("lower case matches none") << "c1" << 1 << 1 << 1 << false;
        QTest::newRow("blank") << "" << 1 << 1 << 1 << false;
    }
    void styleTable() {
        QFETCH(QString, code);
        QFETCH(int, pickerPage);
        QFETCH(int, box);
        QFETCH(int, layout);
        QFETCH(bool, clickShows);
        cdcase d("Smith");
        d.setProp("stylepick", code);
        d.displayappropriatemonth(); // January: stored as given, shown (unmatched as A1)
        // The store keeps the code as it was given, padding and unknown codes included. Falling
        // back to A1 affects the display alone.
        QCOMPARE(d.store().value(1, PageItem::Style), code);
        QCOMPARE(d.stylePicker()->visibleBox(), qMakePair(pickerPage, box));
        QCOMPARE(d.photoPage(1)->layoutPage(), layout);
        d.store().setValue(6, PageItem::Style, code);
        // April puts the picker on page 3, box 1 first. June can then be seen either to change it
        // or, for a code that matches nothing, to leave it there.
        d.clickTab(3); // April: C1
        QCOMPARE(d.stylePicker()->visibleBox(), qMakePair(3, 1));
        d.clickTab(5); // June
        if (clickShows) {
            QCOMPARE(d.stylePicker()->visibleBox(), qMakePair(pickerPage, box));
            QCOMPARE(d.photoPage(6)->layoutPage(), layout);
        } else {
            QCOMPARE(d.stylePicker()->visibleBox(), qMakePair(3, 1)); // left as it was
        }
        // Going through the tabs has saved June's code to the table, where it reads back without
        // its padding.
        QCOMPARE(field("Smith", 6, "it_style"), code.trimmed());
    }

    void slotsAndMaysLayoutTwo() {
        cdcase d("Smith");
        designer::PhotoPage* may = d.photoPage(5);
        // A slot is addressed by layout page and position; number() tells which photo it fills.
        QCOMPARE(may->slot(2, 3)->number(), 3);
        prompter->answerPicture("/new/may3.png");
        may->slot(2, 3)->choose();
        QCOMPARE(d.prop("mayimage3filelocation"), QStringLiteral("/new/may3.png"));
        QVERIFY(prompter->pickerCaptions.size() <= 1);
        prompter->answerPicture(QString()); // cancelled: May's photo stays, as on every slot
        may->slot(2, 1)->choose();
        QCOMPARE(d.prop("mayimage1filelocation").trimmed(), QStringLiteral("/p/Smith-5.jpg"));
        prompter->answerPicture("/new/feb1.jpg");
        // February's photo 1 is changed through layout 4. The checks after saving show that photos
        // 2 and 4 keep their files and that the other project keeps its own.
        d.photoPage(2)->slot(4, 1)->choose();
        // Until this click the chosen pictures were checked as properties of the form; the table
        // is read after it.
        d.findChild<QPushButton*>("Command1")->click();
        QCOMPARE(field("Smith", 5, "it_img3"), QStringLiteral("/new/may3.png"));
        QCOMPARE(field("Smith", 2, "it_img1"), QStringLiteral("/new/feb1.jpg"));
        QCOMPARE(field("Smith", 2, "it_img4"), QStringLiteral("/p/Smith-2d.jpg")); // photo 4 kept
        QCOMPARE(field("Smith", 2, "it_img2"), QStringLiteral("/p/Smith-2b.jpg"));
        QCOMPARE(field("Smith Family", 2, "it_img1"), QStringLiteral("/p/Smith Family-2.jpg"));
        // Row 0 of the project has no tab of its own, and saving must leave its caption as it was.
        QCOMPARE(field("Smith", 0, "it_caption"), QStringLiteral("Smith 0"));
    }

    void savePointsAndTheme() {
        cdcase d("Smith");
        auto* caption = d.photoPage(1)->theme().captionBox;
        caption->setText("new");
        // Setting the text from code does not send textEdited, which Qt keeps for typing, so the
        // test sends it by hand.
        emit caption->textEdited("new");
        // Leaving January is a save point, so its caption is in the table without a press of the
        // save button.
        d.clickTab(3); // April: saves, paints Sea
        QCOMPARE(field("Smith", 1, "it_caption"), QStringLiteral("new"));
        QCOMPARE(d.photoPage(4)->theme().border->fillColor(), QColor(0, 0, 150));
        QStringList got;
        // The handler plays the part of the theme dialog: it notes the four parameters, changes
        // April's theme in the table and returns 1. The page must then show the new name and
        // border, which it can learn only from the table.
        prompter->onExec([&](QDialog* dlg) {
            got = params(dlg, 4);
            setField("Smith", 4, "it_theme", "Black Speckle");
            return 1;
        });
        d.photoPage(4)->findChild<QPushButton*>("Command6")->click();
        QCOMPARE(got, (QStringList{"Smith", "cd", "4", "Sea"}));
        QCOMPARE(d.photoPage(4)->theme().themeBox->text(), QStringLiteral("Black Speckle"));
        QCOMPARE(d.photoPage(4)->theme().border->fillColor(), QColor(20, 0, 0));
    }

    void holidaySymbolIsStoredOnLeaving() {
        cdcase d("Smith");
        d.holidayBox()->setText("#");
        // The event goes straight to the box, so the test does not depend on the window having the
        // real focus.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(d.holidayBox(), &out);
        db::Cursor& days = s->use("days");
        days.refresh();
        days.goTop();
        QCOMPARE(days.text("holiday"), QStringLiteral("#"));
    }

    void commandsPassWhatTheyShould() {
        cdcase d("Smith");
        d.dateLists()->setProjectChecked(0, false);
        // Clicking the thumbnail changes January's style, and both commands below must pass on B1
        // rather than the style stored before.
        d.stylePicker()->thumbnail("B1")->click();
        QStringList got;
        prompter->onExec([&](QDialog* dlg) {
            got = params(dlg, 5);
            return 0;
        });
        d.findChild<QPushButton*>("Command5")->click();
        QCOMPARE(got, (QStringList{"Smith", "B1", "1", "2027", ""}));
        // Command5 saves as well as opening its dialog: the style and the unticked project must
        // both be in the tables afterwards.
        QCOMPARE(field("Smith", 1, "it_style"), QStringLiteral("B1"));
        db::Cursor& c = s->use("cdata");
        c.refresh();
        c.goTop();
        QCOMPARE(c.value("c_checked").toBool(), false);

        // Without the approval tick the command must show its message and open nothing.
        d.findChild<QPushButton*>("Command4")->click(); // no tick: refused
        QCOMPARE(prompter->messages, QStringList{"Must Check the Box: I have previewed my calendar ..."});
        prompter->onExec([](QDialog*) { return 0; });
        d.approvalBox()->click();
        // This handler is set after the box has been ticked, so the ten parameters it notes come
        // from the dialog that Command4 opens.
        prompter->onExec([&](QDialog* dlg) {
            got = params(dlg, 10);
            return 0;
        });
        d.findChild<QPushButton*>("Command4")->click();
        QCOMPARE(prompter->execed.last(), QStringLiteral("upload2"));
        QCOMPARE(got, (QStringList{"Smith", "", "", "B1", "1", "2027", "CD", "Black Speckle", "", "1"}));
    }

    void openingThemeLookedUpByName() {
        // January's theme is looked up by its name alone: "Old Sun", stored first, only holds
        // the name and is passed over; the order screen then gets the theme the page shows.
        s->use("csettings").append({{"themename", "Old Sun"}, {"bordercolr", 10}, {"bordertypa", 1}});
        s->use("csettings").append({{"themename", "Sun"}, {"bordercolr", 30}, {"bordertypa", 1}});
        // The theme has to be changed before the form is built, because January is painted while
        // it opens.
        setField("Smith", 1, "it_theme", "Sun");
        cdcase d("Smith");
        QCOMPARE(d.photoPage(1)->theme().border->fillColor(), QColor(30, 0, 0));
        prompter->onExec([](QDialog*) { return 0; });
        d.approvalBox()->click();
        QStringList got;
        prompter->onExec([&](QDialog* dlg) {
            got = params(dlg, 10);
            return 0;
        });
        d.findChild<QPushButton*>("Command4")->click();
        // The theme is the eighth parameter. value(7) gives an empty string for a shorter list, so
        // a missing parameter fails the comparison instead of stopping the program.
        QCOMPARE(got.value(7), QStringLiteral("Sun"));
    }

    void aProjectWithoutRows() {
        // The project is known to lastpick but has no month rows, so the form opens with nothing
        // to load and shows layout 1.
        s->use("lastpick").append({{"scalname", "Lone"}, {"sformname", "picalendar2"}});
        cdcase d("Lone");
        QCOMPARE(d.photoPage(1)->layoutPage(), 1);
        d.savepics();
        QCOMPARE(prompter->messages.size(), 1);
        // Changing tabs is a save point too and would meet the same lack of rows, yet the message
        // must not appear again.
        d.clickTab(2);
        QCOMPARE(prompter->messages.size(), 1); // said once
    }
};

// The designer is made of widgets and so needs a full application object, unlike the calendar
// tests.
QTEST_MAIN(TestCdCase)
#include "tst_cdcase.moc"

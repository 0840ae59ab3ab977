// The mini wall designer driven as a user would: month tabs, the four styles, 120 photo slots,
// the save points and the commands with what they pass on.
#include "designer/datelistspanel.h"
#include "designer/pageframe.h"
#include "designer/photopage.h"
#include "designer/stylepicker.h"
#include "designer/support_monthtabs.h"
#include "designer/themeblock.h"
#include "miniwall/miniwall.h"
#include "platform/report/themeart.h"
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QtTest>

using namespace calendra;
using calendra::designer::PageItem;

namespace {
// Indexed by month less one; the designer's photo properties begin with these, as in
// febimage1filelocation.
const char* const kPrefixes[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                 "jul", "aug", "sep", "oct", "nov", "dec"};
}

// The fixture supplies the session s, the prompter that answers dialogs in the user's place, and
// the helpers that read and write a project's month rows. init() and cleanup() run around each
// test and each data row, so each one starts from the projects and themes set up there.
class TestMiniWall : public QObject, MonthTabFixture {
    Q_OBJECT

    void addProject(const QString& name, QList<int> skip = {}) {
        // Adds a row for each month outside skip, with the lambda giving its fields. March alone
        // gets B2 and Sea, so a test can tell the current month's row from the others. Photo paths
        // carry project and month, as in /p/Smith-12.jpg, which shows up a value read from the
        // wrong row.
        addMonths(
            name,
            [&](int m) {
                return QHash<QString, QVariant>{{"it_style", m == 3 ? "B2" : "A1"},
                                                {"it_theme", m == 3 ? "Sea" : "Black Speckle"},
                                                {"it_caption", QStringLiteral("%1 %2").arg(name).arg(m)},
                                                {"it_img1", QStringLiteral("/p/%1-%2.jpg").arg(name).arg(m)}};
            },
            skip);
    }

  private slots:
    void init() {
        // Today is fixed at 15 March 2027, which decides the month and year the designer opens on.
        openFixture("cminiwall", {}, QDate(2027, 3, 15));
        s->use("csettings").append({{"themename", "Black Speckle"}, {"bordercolr", 20}, {"bordertypa", 1}});
        // Colour fields left out count as 0: bordercolb 150 alone gives the border (0, 0, 150),
        // and amopenr 250 gives the red title (250, 0, 0).
        s->use("csettings")
            .append({{"themename", "Sea"}, {"bordercolb", 150}, {"amopenr", 250}, {"bordertypa", 1}});
        addProject("Smith");
        // The name begins with the other project's, so a match on the first letters alone would
        // touch both.
        addProject("Smith Family");
    }
    void cleanup() { closeFixture(); }

    void opensOnTodaysMonth() {
        miniwall d("Smith");
        QCOMPARE(d.windowTitle(), QStringLiteral("Create a  Mini Wall Calendar"));
        QCOMPARE(d.pageFrame()->count(), 12);
        // Tabs count from 0 and months from 1, so March is tab 2 and smonth 3.
        QCOMPARE(d.pageFrame()->currentIndex(), 2);
        QCOMPARE(d.smonth(), 3);
        QCOMPARE(d.startyear(), 2027);
        QCOMPARE(d.yearSpinner()->value(), 2027);
        QCOMPARE(d.yearSpinner()->minimum(), 1583);
        QCOMPARE(d.yearSpinner()->maximum(), 9999);
        designer::PhotoPage* mar = d.photoPage(3);
        QCOMPARE(mar->layoutPage(), 3); // B2: four photos
        QCOMPARE(d.stylePicker()->visibleBox(), qMakePair(2, 2));
        QCOMPARE(mar->theme().border->fillColor(), QColor(0, 0, 150));
        QCOMPARE(mar->theme().themeBox->text(), QStringLiteral("Sea"));
        QCOMPARE(d.photoPage(1)->theme().captionBox->text(), QStringLiteral("Smith 1"));
        QCOMPARE(d.photoPage(12)->slot(1, 1)->picturePath().trimmed(), QStringLiteral("/p/Smith-12.jpg"));
        db::Cursor& l = s->use("lastpick");
        l.refresh();
        l.goTop();
        QCOMPARE(l.text("sformname"), QStringLiteral("miniwall"));
        // October to December are built like the other months; May's Edit is Command1.
        for (int m : {10, 11, 12})
            QVERIFY(d.photoPage(m)->findChild<QPushButton*>("Command6"));
        QVERIFY(d.photoPage(5)->findChild<QPushButton*>("Command1"));
        QCOMPARE(d.photoPage(11)->findChild<QLabel*>("Label3")->text(), QStringLiteral("November"));
    }

    // The letter gives the picker page and the digit the box on it, but layouts follow their own
    // order: A1, A2, B1 and B2 show layout pages 1, 4, 2 and 3. A code whose first two characters
    // are none of these shows as A1.
    void styleTable_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("pickerPage");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("layout");
        QTest::newRow("A1") << "A1" << 1 << 1 << 1;
        QTest::newRow("A2 uses layout page 4") << "A2" << 1 << 2 << 4;
        QTest::newRow("B1") << "B1" << 2 << 1 << 2;
        QTest::newRow("B2 uses layout page 3") << "B2" << 2 << 2 << 3;
        QTest::newRow("padded B1") << "B1  " << 2 << 1 << 2;
        QTest::newRow("first two characters") << "A2X" << 1 << 2 << 4;
        QTest::newRow("blank shows A1") << "" << 1 << 1 << 1;
        QTest::newRow("one character shows A1") << "B" << 1 << 1 << 1;
        QTest::newRow("unknown shows A1") << "Z9" << 1 << 1 << 1;
    }
    // At opening and on a pick alike; the code itself is stored unchanged.
    void styleTable() {
        QFETCH(QString, code);
        QFETCH(int, pickerPage);
        QFETCH(int, box);
        QFETCH(int, layout);
        setField("Smith", 3, "it_style", code);
        {
            miniwall d("Smith");
            QCOMPARE(d.stylePicker()->currentIndex(), pickerPage - 1);
            QCOMPARE(d.stylePicker()->visibleBox(), qMakePair(pickerPage, box));
            QCOMPARE(d.photoPage(3)->layoutPage(), layout);
        }
        // A second designer, opened once the first has closed, tests the same code as a pick.
        // January starts as A1, so a display that did not follow the pick fails in each row that
        // expects another layout.
        miniwall d("Smith");
        d.clickTab(0); // January, A1
        d.setProp("stylepick", code);
        d.displayappropriatemonth();
        // The store keeps the code as picked, so Z9 stays Z9 though the month is displayed as A1.
        QCOMPARE(d.store().value(1, PageItem::Style), code);
        QCOMPARE(d.stylePicker()->visibleBox(), qMakePair(pickerPage, box));
        QCOMPARE(d.photoPage(1)->layoutPage(), layout);
        d.savepics();
        QCOMPARE(field("Smith", 1, "it_style"), code.trimmed());
    }

    void everySlotIsItsMonthsPhoto() {
        miniwall d("Smith");
        int count = 0;
        // Photos on layout pages 1 to 4. They add up to 10 a month, or 120 over the year.
        const int perLayout[] = {1, 2, 4, 3};
        for (int m = 1; m <= 12; ++m) {
            designer::PhotoPage* p = d.photoPage(m);
            for (int lp = 1; lp <= 4; ++lp) {
                for (int k = 1; k <= 4; ++k) {
                    designer::PhotoSlot* slot = p->slot(lp, k);
                    // slot() gives null past a layout's last photo, as for k = 3 on page 2.
                    QCOMPARE(bool(slot), k <= perLayout[lp - 1]);
                    if (!slot)
                        continue;
                    ++count;
                    const QString path = QStringLiteral("/pick/%1-%2-%3.jpg").arg(m).arg(lp).arg(k);
                    prompter->answerPicture(path);
                    slot->choose();
                    // The property depends on month and k but not on layout page, so a later page
                    // overwrites an earlier one. February's first photo ends as 2-4-1, from page
                    // 4, while December's fourth ends as 12-3-4, since only page 3 has a fourth
                    // slot.
                    QCOMPARE(d.prop(QStringLiteral("%1image%2filelocation").arg(kPrefixes[m - 1]).arg(k)),
                             path);
                }
            }
        }
        QCOMPARE(count, 120);
        prompter->answerPicture(QString()); // cancelled: the photo stays
        d.photoPage(2)->slot(1, 1)->choose();
        QCOMPARE(d.prop("febimage1filelocation"), QStringLiteral("/pick/2-4-1.jpg"));
        d.savepics();
        QCOMPARE(field("Smith", 12, "it_img4"), QStringLiteral("/pick/12-3-4.jpg"));
        QCOMPARE(field("Smith Family", 12, "it_img4"), QString());
        QCOMPARE(field("Smith", 0, "it_img1"), QStringLiteral("/p/Smith-0.jpg")); // months 0, 13 untouched
    }

    void savePoints() {
        miniwall d("Smith");
        QMimeData m;
        // Two files are dropped and the first is the one taken; slot 2 feeds it_img2.
        m.setUrls({QUrl::fromLocalFile("/drop/mar.jpg"), QUrl::fromLocalFile("/drop/other.jpg")});
        QVERIFY(d.photoPage(3)->slot(3, 2)->takeDrop(&m));
        d.setProp("stylepick", "B1");
        d.displayappropriatemonth();
        QCOMPARE(field("Smith", 3, "it_style"), QStringLiteral("B2")); // a pick alone stores nothing
        QCOMPARE(field("Smith", 3, "it_img2"), QString());
        d.clickTab(6); // July: the activation and the click save all twelve months
        QCOMPARE(field("Smith", 3, "it_style"), QStringLiteral("B1"));
        QCOMPARE(field("Smith", 3, "it_img2"), QStringLiteral("/drop/mar.jpg"));
        QCOMPARE(d.smonth(), 7);
        auto* caption = d.photoPage(7)->theme().captionBox;
        caption->setText(QString());
        // setText() does not emit textEdited, so the signal a typing user would cause is sent by
        // hand.
        emit caption->textEdited(QString());
        // Tells a dialog that never opened from a caption that was saved empty.
        QString captionSeen = "<unset>";
        // Runs in place of the chooser. It reads the row at that moment, which proves the caption
        // was already saved, and writes Sea straight to the row, so the designer can show Sea only
        // by reading the row again.
        prompter->onExec([&](QDialog*) {
            captionSeen = field("Smith", 7, "it_caption");
            setField("Smith", 7, "it_theme", "Sea");
            return 1;
        });
        d.photoPage(7)->findChild<QPushButton*>("Command6")->click();
        QCOMPARE(prompter->execed, QStringList{"themes1"});
        QCOMPARE(captionSeen, QString()); // Edit saves before the chooser opens
        QCOMPARE(d.photoPage(7)->theme().themeBox->text(), QStringLiteral("Sea"));
        QCOMPARE(d.photoPage(7)->theme().border->fillColor(), QColor(0, 0, 150));
        // Sea's red title, a shade lighter so that it reads on the blue border, as it prints there.
        QCOMPARE(d.photoPage(7)->theme().title->palette().color(QPalette::WindowText),
                 report::legibleOn(QColor(250, 0, 0), {QColor(0, 0, 150)}).pen);
        // Saving must keep Sea and not put back the Black Speckle that July opened with.
        d.findChild<QPushButton*>("Command1")->click(); // " Save"
        QCOMPARE(field("Smith", 7, "it_theme"), QStringLiteral("Sea"));
        QVERIFY(prompter->messages.isEmpty());
    }

    void previewPrintSyncsSavesAndPasses() {
        miniwall d("Smith");
        // The tick, the style and the year are all changed without a save, so what the tables hold
        // afterwards comes from the print command.
        d.dateLists()->setProjectChecked(0, false);
        d.stylePicker()->thumbnail("A2")->click();
        d.yearSpinner()->setValue(2028);
        QStringList got;
        // The parameters are read while the print screen is up: project, style, month and year, in
        // that order.
        prompter->onExec([&](QDialog* dlg) {
            auto* screen = dynamic_cast<ui::Screen*>(dlg);
            for (int i = 1; i <= 4; ++i)
                got << screen->props().get(QStringLiteral("param%1").arg(i)).toString().trimmed();
            return 0;
        });
        d.findChild<QPushButton*>("Command5")->click();
        QCOMPARE(prompter->execed, QStringList{"printminiwall"});
        QCOMPARE(got, (QStringList{"Smith", "A2", "3", "2028"}));
        QCOMPARE(field("Smith", 3, "it_style"), QStringLiteral("A2"));
        db::Cursor& c = s->use("cdata");
        c.refresh();
        c.goTop();
        QCOMPARE(c.value("c_checked").toBool(), false);
    }

    void aMonthWithoutItsRowIsSaid() {
        addProject("Lone", {8});
        miniwall d("Lone");
        d.clickTab(7); // August, no row: the theme blanks, nothing to store
        QCOMPARE(d.photoPage(8)->theme().themeBox->text(), QString());
        QVERIFY(prompter->messages.isEmpty()); // nothing set for August yet
        prompter->answerPicture("/lone/aug.jpg");
        d.photoPage(8)->slot(1, 1)->choose();
        d.savepics();
        QCOMPARE(prompter->messages.size(), 1);
        QVERIFY(prompter->messages.first().contains("August"));
        d.savepics(); // said once
        QCOMPARE(prompter->messages.size(), 1);
        // September, right after the gap, keeps its own photo: the missing row does not shift the
        // months behind it.
        QCOMPARE(field("Lone", 9, "it_img1"), QStringLiteral("/p/Lone-9.jpg"));
    }
};

QTEST_MAIN(TestMiniWall)
#include "tst_miniwall.moc"

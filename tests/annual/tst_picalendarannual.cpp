// The annual designer driven as a user would: templates, photos shared by every template,
// the save steps, the event colour, the phone list and the commands with what they pass on.
#include "annual/annualconfig.h"
#include "annual/picalendarannual.h"
#include "designer/datelistspanel.h"
#include "designer/photopage.h"
#include "designer/scratchtables.h"
#include "designer/stylepicker.h"
#include "designer/themeblock.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/ui/scriptedprompter.h"
#include "shell/schema.h"
#include "themes/themetable.h"
#include <QCheckBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace calendra;
using calendra::designer::PageItem;

// Each test opens an AnnualDesigner on a project that init has stored, acts on its widgets, and
// then reads the tables through the session s. The designer's dialogs, messages and colour choices
// go to the scripted prompter, so a test queues its answers before the click that needs them and
// afterwards checks what was opened or said.
class TestAnnualDesigner : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    // The tests' own session. A cursor taken from it is refreshed before it is used to check what
    // the designer wrote.
    std::unique_ptr<db::DataSession> s;
    std::unique_ptr<ui::ScriptedPrompter> prompter;
    std::unique_ptr<ui::ScriptedPrompter::Scope> scope;

    // Gives a project its row in each of three tables. Captions, photo paths and phone text are
    // built from the name, so a value taken from another project's row shows at once: Smith has
    // /photos/Smith1.jpg, Smith Family has /photos/Smith Family1.jpg.
    void addProject(const QString& name, const QString& style, const QString& theme = "Black Speckle") {
        s->use("cannualimages")
            .append({{"it_calname", name},
                     {"it_style", style},
                     {"it_theme", theme},
                     {"it_caption", name + " caption"},
                     {"it_img1", "/photos/" + name + "1.jpg"},
                     {"it_img2", "/photos/" + name + "2.jpg"}});
        s->use("lastpick").append({{"scalname", name}, {"sformname", "picalendar2"}});
        s->use("phonenumbers").append({{"calname", name}, {"numbers", name + " 555\r\nline two"}});
    }
    QString field(const QString& name, const char* f) {
        db::Cursor& c = s->use("cannualimages");
        c.refresh();
        c.locate([&](const db::Record& r) { return r.text("it_calname") == name; });
        return c.eof() ? QStringLiteral("<none>") : c.value(QString::fromLatin1(f)).toString().trimmed();
    }
    // Hands the slot a file URL through takeDrop, with no mouse or drag event involved. The tests
    // use paths to files that they never create.
    static void drop(designer::PhotoSlot* slot, const QString& path) {
        QMimeData m;
        m.setUrls({QUrl::fromLocalFile(path)});
        QVERIFY(slot->takeDrop(&m));
    }
    // The parameters a placeholder screen was opened with.
    static QStringList params(QDialog* dlg, int n) {
        QStringList p;
        auto* screen = dynamic_cast<ui::Screen*>(dlg);
        // Parameter names count from 1 but the list from 0, so param1 lands at index 0. Tests call
        // this inside the onExec handler, while the dialog is there to be read.
        for (int i = 1; i <= n; ++i)
            p << screen->props().get(QStringLiteral("param%1").arg(i)).toString().trimmed();
        return p;
    }

  private slots:
    // Runs before every test and every data row, so no test sees another's changes. The order
    // matters: the root is set before the database path is asked for, the tables are registered
    // before they are ensured, and they exist before a session appends to them.
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        Paths::setRoot(dir->path());
        QDir(dir->path()).mkpath("data");
        shell::registerTables();
        themes::registerThemeTable();
        db::Database& db = db::Database::instance();
        db.open(Paths::dbFile());
        for (const char* t : {"cannualimages", "lastpick", "phonenumbers", "cdata", "dateset", "csettings"})
            db.ensure(QString::fromLatin1(t));
        designer::ensureScratchTables(db);
        s = std::make_unique<db::DataSession>();
        // Black Speckle must stay the first theme row, since the event colour test reaches it with
        // goTop. Its border is QColor(20, 0, 0) and its event colour QColor(200, 10, 30).
        s->use("csettings")
            .append({{"themename", "Black Speckle"},
                     {"bordercolr", 20},
                     {"bordertypa", 1},
                     {"aevntred", 200},
                     {"aevntgreen", 10},
                     {"aevntblue", 30}});
        s->use("csettings").append({{"themename", "Sea"}, {"bordercolb", 150}, {"bordertypa", 1}});
        s->use("cdata").append({{"calname", "Smith"}, {"c_checked", true}});
        // Smith goes in first because several tests reach its row with goTop. The second name
        // begins with the first, so a lookup by prefix could confuse the two.
        addProject("Smith", "A1");
        addProject("Smith Family", "C9", "Sea");
        prompter = std::make_unique<ui::ScriptedPrompter>();
        scope = std::make_unique<ui::ScriptedPrompter::Scope>(*prompter);
        // Pins today to 14 March 2027, from which the tests expect start year 2027 and month 3
        // whatever the real date.
        designer::DesignerForm::setToday(QDate(2027, 3, 14));
    }
    // Takes things down in the reverse of their making: the scope before the prompter it refers
    // to, the session before the database closes, and the database before its folder is deleted.
    // The invalid date at the end lifts the pinned today.
    void cleanup() {
        scope.reset();
        prompter.reset();
        s->closeAll();
        s.reset();
        db::Database::instance().close();
        dir.reset();
        designer::DesignerForm::setToday(QDate());
    }

    // whichpage numbers the twelve codes in one character, 1 to 9 and then a, b, c, so D1, the
    // tenth, is a. It tells apart templates that share a layout page: A1, A7 and B8 all show page
    // 3, and B5 and D1 both show page 8.
    void opensOnTheStoredTemplate_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("tab");      // picker tab shown (0-based)
        QTest::addColumn<int>("box");      // the one highlight box shown, on that tab
        QTest::addColumn<int>("position"); // layout page shown
        QTest::addColumn<QString>("whichpage");
        QTest::newRow("A1") << "A1" << 0 << 1 << 3 << "1";
        QTest::newRow("B2") << "B2" << 0 << 2 << 2 << "2";
        QTest::newRow("C3") << "C3" << 0 << 3 << 4 << "3";
        QTest::newRow("A4") << "A4" << 1 << 1 << 5 << "4";
        QTest::newRow("B5 no pictures") << "B5" << 1 << 2 << 8 << "5";
        QTest::newRow("C6 phone list") << "C6" << 1 << 3 << 6 << "6";
        QTest::newRow("A7 shows the box of C9") << "A7" << 2 << 1 << 3 << "7";
        QTest::newRow("B8") << "B8" << 3 << 1 << 3 << "8";
        QTest::newRow("C9 twelve months") << "C9" << 2 << 1 << 1 << "9";
        QTest::newRow("D1") << "D1" << 3 << 2 << 8 << "a";
        QTest::newRow("E1") << "E1" << 2 << 2 << 15 << "b";
        QTest::newRow("E2") << "E2" << 2 << 3 << 14 << "c";
        // A blank code opens just as A1 does, yet must still be blank after a save.
        QTest::newRow("blank is A1") << "" << 0 << 1 << 3 << "1";
    }
    void opensOnTheStoredTemplate() {
        QFETCH(QString, stored);
        QFETCH(int, tab);
        QFETCH(int, box);
        QFETCH(int, position);
        QFETCH(QString, whichpage);
        db::Cursor& c = s->use("cannualimages");
        c.goTop();
        // The first row is Smith's. The code has to be in place before the designer is built, as
        // that is when it is read.
        c.replace("it_style", stored);
        AnnualDesigner d("Smith");
        QCOMPARE(d.templatePicker()->currentIndex(), tab);
        // currentIndex counts tabs from 0 but visibleBox from 1: A4 has tab 1 and box 1, so the
        // pair is (2, 1).
        QCOMPARE(d.templatePicker()->visibleBox(), qMakePair(tab + 1, box));
        QCOMPARE(d.page()->layoutPage(), position);
        // Layout pages count from 0 and their object names from 1, so position 3 is Page4.
        QCOMPARE(d.page()->layout(position)->objectName(), QStringLiteral("Page%1").arg(position + 1));
        QCOMPARE(d.prop("whichpage"), whichpage);
        // lstpick stays empty until a template is picked, which is how a save can leave the stored
        // code alone.
        QCOMPARE(d.prop("lstpick"), QString());
        d.savepics(); // no click: the stored code stays, blank included
        QCOMPARE(field("Smith", "it_style"), stored);
    }

    void openingShowsTheProject() {
        AnnualDesigner d("Smith");
        QCOMPARE(d.windowTitle(), QStringLiteral("Create an Annual Calendar"));
        QCOMPARE(d.startyear(), 2027);
        QCOMPARE(d.yearSpinner()->value(), 2027);
        QCOMPARE(d.yearSpinner()->minimum(), 1583);
        QCOMPARE(d.yearSpinner()->maximum(), 9999);
        QCOMPARE(d.smonth(), 3);
        designer::PhotoPage* p = d.page();
        // slot takes the layout page and then the picture number: picture 1 on page 3, the page of
        // A1.
        QCOMPARE(p->slot(3, 1)->picturePath().trimmed(), QStringLiteral("/photos/Smith1.jpg"));
        QCOMPARE(p->theme().themeBox->text(), QStringLiteral("Black Speckle"));
        QCOMPARE(p->theme().captionBox->text(), QStringLiteral("Smith caption"));
        QCOMPARE(p->theme().border->fillColor(), QColor(20, 0, 0));
        QCOMPARE(d.eventSwatch()->fillColor(), QColor(200, 10, 30));
        // addProject stored picalendar2 here, so the new name shows that opening the designer
        // rewrites the row.
        db::Cursor& l = s->use("lastpick");
        l.refresh();
        l.goTop();
        QCOMPARE(l.text("sformname"), QStringLiteral("picalendarannual"));
        // The date lists: every project of cdata, and none typed over.
        QCOMPARE(d.dateLists()->projectGrid()->rowCount(), 1);
    }

    // Drops a photo on one template, looks for it on another, then saves once and checks each
    // field. Smith Family's photo is checked too, since a save must touch only its own project's
    // row.
    void photosAreSharedAndNeverBlanked() {
        AnnualDesigner d("Smith");
        d.pickStyle("B2");
        QCOMPARE(d.page()->layoutPage(), 2);
        drop(d.page()->slot(2, 2), "/new/two.jpg");
        d.pickStyle("A1");
        d.pickStyle("B2");
        // The slot shows what the next save writes, not the photo as last saved.
        QCOMPARE(d.page()->slot(2, 2)->picturePath(), QStringLiteral("/new/two.jpg"));
        d.pickStyle("C9");
        // C9 uses page 1, yet its picture 2 is the file dropped on page 2: photos belong to the
        // project, not to the template.
        QCOMPARE(d.page()->slot(1, 2)->picturePath(), QStringLiteral("/new/two.jpg"));
        d.setPhotoPath(1, 1, QString()); // a blank path never overwrites a stored photo
        // Unlike a photo path, a blank caption is a real value and does replace the stored one.
        d.store().setValue(1, PageItem::Caption, QString());
        // A theme name with no row in csettings is saved as it stands, without a message.
        d.store().setValue(1, PageItem::Theme, "No Such Theme");
        d.findChild<QPushButton*>("Command2")->click();
        QCOMPARE(field("Smith", "it_img1"), QStringLiteral("/photos/Smith1.jpg"));
        QCOMPARE(field("Smith", "it_img2"), QStringLiteral("/new/two.jpg"));
        QCOMPARE(field("Smith", "it_caption"), QString());
        QCOMPARE(field("Smith", "it_theme"), QStringLiteral("No Such Theme"));
        QCOMPARE(field("Smith", "it_style"), QStringLiteral("C9"));
        QCOMPARE(field("Smith Family", "it_img2"), QStringLiteral("/photos/Smith Family2.jpg"));
        QVERIFY(prompter->messages.isEmpty());
    }

    void aClickKeepsItsTab() {
        AnnualDesigner d("Smith");
        designer::StylePicker* picker = d.templatePicker();
        // A first pick on another tab, so that the click on E2 has an earlier choice to replace.
        picker->thumbnail("A1")->click();
        picker->setCurrentIndex(2);
        picker->thumbnail("E2")->click();
        QCOMPARE(picker->currentIndex(), 2);
        // Tab index 2 counts as 3 here, and E2 is the third box on it.
        QCOMPARE(picker->visibleBox(), qMakePair(3, 3));
        QCOMPARE(d.page()->layoutPage(), 14);
        QCOMPARE(d.prop("whichpage"), QStringLiteral("c"));
        QVERIFY(!picker->thumbnail("A7")); // no thumbnail offers A7
        picker->setCurrentIndex(0);        // a tab alone changes nothing
        QCOMPARE(d.prop("lstpick"), QStringLiteral("E2"));
        QCOMPARE(d.page()->layoutPage(), 14);
    }

    void previewAndApprovalSaveSyncAndPrint() {
        AnnualDesigner d("Smith");
        // Unticks the project in the date list only; cdata still says true until the preview
        // writes the list back.
        d.dateLists()->setProjectChecked(0, false);
        d.pickStyle("C3");
        QStringList got;
        // Queued before the click, because the dialog runs inside it. The handler stands in for
        // the print screen and notes its parameters.
        prompter->onExec([&](QDialog* dlg) {
            got = params(dlg, 5);
            return 0;
        });
        d.findChild<QPushButton*>("Command5")->click();
        QCOMPARE(prompter->execed, QStringList{"printannual"});
        // The third parameter is the whichpage of C3 and the fourth the start year.
        QCOMPARE(got, (QStringList{"Smith", "", "3", "2027", "0"}));
        QCOMPARE(field("Smith", "it_style"), QStringLiteral("C3"));
        db::Cursor& c = s->use("cdata");
        c.refresh();
        c.goTop();
        QCOMPARE(c.value("c_checked").toBool(), false);
        QCOMPARE(d.prop("startmonth").toInt(), 0);
        // Clearing or ticking the approval box does the same.
        prompter->onExec([](QDialog*) { return 0; });
        d.approvalBox()->click();
        prompter->onExec([](QDialog*) { return 0; });
        // The two clicks leave the box as it was, but each opens the print dialog, which with the
        // button makes three.
        d.approvalBox()->click();
        QCOMPARE(prompter->execed, (QStringList{"printannual", "printannual", "printannual"}));
    }

    // The order button is tried twice, before and after the box is ticked, with the same dropped
    // photo waiting to be saved.
    void orderNeedsTheApprovalBox() {
        AnnualDesigner d("Smith");
        d.pickStyle("E1");
        drop(d.page()->slot(15, 1), "/new/one.jpg");
        d.findChild<QPushButton*>("Command3")->click();
        QCOMPARE(prompter->messages, QStringList{"Must Check the Box: I have previewed my calendar ..."});
        // The refusal comes before any saving: the stored photo is still the old one.
        QCOMPARE(field("Smith", "it_img1"), QStringLiteral("/photos/Smith1.jpg"));
        QVERIFY(prompter->execed.isEmpty());

        prompter->onExec([](QDialog*) { return 0; }); // the print dialog the tick opens
        d.approvalBox()->click();
        QStringList got;
        prompter->onExec([&](QDialog* dlg) {
            got = params(dlg, 10);
            return 0;
        });
        d.findChild<QPushButton*>("Command3")->click();
        QCOMPARE(prompter->execed.last(), QStringLiteral("upload2"));
        // The last parameter, b, is the whichpage of E1, and 3 and 2027 are the month and year of
        // the pinned today.
        QCOMPARE(got, (QStringList{"Smith", "", "", "", "3", "2027", "ANNUAL", "", "", "b"}));
        QCOMPARE(field("Smith", "it_img1"), QStringLiteral("/new/one.jpg"));
    }

    void eventColourWritesTheThemeRow() {
        AnnualDesigner d("Smith");
        prompter->answerColor(-1); // cancelled: nothing changes
        d.eventSwatch()->click();
        QCOMPARE(d.eventSwatch()->fillColor(), QColor(200, 10, 30));
        // 5 + 1536 + 458752 unpacks to red 5, green 6, blue 7.
        prompter->answerColor(5 + 6 * 256 + 7 * 65536);
        d.eventSwatch()->click();
        QCOMPARE(d.eventSwatch()->fillColor(), QColor(5, 6, 7));
        db::Cursor& t = s->use("csettings");
        t.refresh();
        t.goTop();
        QCOMPARE(qRound(t.value("aevntred").toDouble()), 5);
        QCOMPARE(qRound(t.value("aevntblue").toDouble()), 7);

        // The theme is changed in the store alone, which is enough: the next colour goes by the
        // theme now chosen, not by the one last saved.
        d.store().setValue(1, PageItem::Theme, "Nowhere");
        prompter->answerColor(1);
        d.eventSwatch()->click(); // no theme row: shown, stored nowhere, and said
        QCOMPARE(d.eventSwatch()->fillColor(), QColor(1, 0, 0));
        QCOMPARE(prompter->messages.size(), 1);
        t.refresh();
        t.goTop();
        // Black Speckle keeps the 5 from the earlier choice, so the colour meant for Nowhere did
        // not land in the first row.
        QCOMPARE(qRound(t.value("aevntred").toDouble()), 5);
    }

    void openingThemeLookedUpByName() {
        // The opening looks the theme up by its name alone: "Old Sun", stored first, only holds
        // the name and is passed over, for the border and the event colour alike.
        s->use("csettings").append({{"themename", "Old Sun"}, {"bordercolr", 10}, {"aevntred", 10}});
        // The two rows differ in both colours, 10 against 30 and 90, so a wrong match shows in
        // either swatch.
        s->use("csettings").append({{"themename", "Sun"}, {"bordercolr", 30}, {"aevntred", 90}});
        addProject("Garden", "A1", "Sun");
        AnnualDesigner d("Garden");
        QCOMPARE(d.page()->theme().themeBox->text(), QStringLiteral("Sun"));
        QCOMPARE(d.page()->theme().border->fillColor(), QColor(30, 0, 0));
        QCOMPARE(d.eventSwatch()->fillColor(), QColor(90, 0, 0));
    }

    void themeEditRereadsTheRow() {
        AnnualDesigner d("Smith");
        // An unsaved change, there to show that opening the theme screen does not save the page.
        drop(d.page()->slot(3, 1), "/new/unsaved.jpg");
        QStringList got;
        prompter->onExec([&](QDialog* dlg) {
            got = params(dlg, 4);
            // Writes through a separate session, so the designer can learn of the new theme only
            // by reading its row again.
            db::DataSession own;
            db::Cursor& c = own.use("cannualimages");
            c.locate([](const db::Record& r) { return r.text("it_calname") == "Smith"; });
            c.replace("it_theme", "Sea");
            // 1 is QDialog::Accepted, whereas the handlers that return 0 report Rejected.
            return 1;
        });
        d.page()->findChild<QPushButton*>("Command6")->click();
        QCOMPARE(prompter->execed, QStringList{"themes1"});
        QCOMPARE(got, (QStringList{"Smith", "annual", "0", "Black Speckle"}));
        QCOMPARE(d.smonth(), 0);
        QCOMPARE(d.page()->theme().themeBox->text(), QStringLiteral("Sea"));
        // Sea's row sets only the blue of its border, 150, so red and green come out as 0.
        QCOMPARE(d.page()->theme().border->fillColor(), QColor(0, 0, 150));
        QCOMPARE(d.eventSwatch()->fillColor(), QColor(200, 10, 30));               // not repainted
        QCOMPARE(field("Smith", "it_img1"), QStringLiteral("/photos/Smith1.jpg")); // nothing saved
    }

    void phoneListIsTheProjectsOwn() {
        db::Cursor& c = s->use("cannualimages");
        c.goTop();
        // C6 is the template with the phone list.
        c.replace("it_style", "C6");
        AnnualDesigner d("Smith");
        QPlainTextEdit* box = d.phoneBox();
        // The table keeps CR LF line ends, while the text box works with a bare LF. The designer
        // converts both ways, as the stored text below shows.
        QCOMPARE(box->toPlainText(), QStringLiteral("Smith 555\nline two"));
        box->setPlainText("one\ntwo\nthree");
        QFocusEvent out(QEvent::FocusOut);
        // Sends the event straight to the box, so no real focus is needed. Leaving the box is what
        // stores the list; no save button is pressed.
        QCoreApplication::sendEvent(box, &out);
        db::Cursor& p = s->use("phonenumbers");
        p.refresh();
        p.locate([](const db::Record& r) { return r.text("calname") == "Smith"; });
        QCOMPARE(p.value("numbers").toString(), QStringLiteral("one\r\ntwo\r\nthree"));
        // Smith Family's numbers must be as addProject wrote them.
        p.locate([](const db::Record& r) { return r.text("calname") == "Smith Family"; });
        QCOMPARE(p.value("numbers").toString(), QStringLiteral("Smith Family 555\r\nline two"));
    }

    // Lone has a lastpick row but none in cannualimages. It opens like a blank project, on the
    // page of A1 with no theme and a black event colour, and a save gives one message and adds no
    // row.
    void aProjectWithoutItsRow() {
        s->use("lastpick").append({{"scalname", "Lone"}, {"sformname", "picalendar2"}});
        AnnualDesigner d("Lone");
        QCOMPARE(d.page()->layoutPage(), 3);
        QCOMPARE(d.page()->theme().themeBox->text(), QString());
        QCOMPARE(d.eventSwatch()->fillColor(), QColor(0, 0, 0));
        d.savepics();
        QCOMPARE(prompter->messages.size(), 1); // said, not silently dropped
        QCOMPARE(field("Lone", "it_theme"), QStringLiteral("<none>"));
    }
};

QTEST_MAIN(TestAnnualDesigner)
#include "tst_picalendarannual.moc"

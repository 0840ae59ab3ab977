/*
 * Drives the hub window through its named buttons and labels and checks which messages, forms and
 * web pages result. Each test builds its own ShellFixture and main window, and a ScriptedPrompter
 * stands in for the user: it records messages, titles, addresses and executed forms, and answers
 * dialogs through functions given to onExec. An answer has to be set before the click that opens
 * its dialog. Tests that need existing projects create them through shell::createProject, and
 * setLastPick sets the form a project was last opened with.
 */
#include "platform/db/cursor.h"
#include "platform/ui/screen.h"
#include "platform/ui/scriptedprompter.h"
#include "shell/hub.h"
#include "shell/projects.h"
#include "shell/weblinks.h"
#include "support_shell.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

using namespace calendra;

namespace {

// Looks up the central widget at each call instead of keeping a pointer, because the maintenance
// path puts a new hub in the window. Gives null when the central widget is not a hub.
shell::Hub* hubOf(QMainWindow& w) {
    return qobject_cast<shell::Hub*>(w.centralWidget());
}

void press(QWidget* hub, const QString& name) {
    auto* b = hub->findChild<QPushButton*>(name);
    // A failed QVERIFY2 returns from this helper only; the calling test is marked as failed but
    // runs on.
    QVERIFY2(b, qPrintable(name));
    b->click();
}

void clickLabel(QWidget* hub, const QString& name) {
    auto* l = hub->findChild<QLabel*>(name);
    QVERIFY2(l, qPrintable(name));
    // QLabel has no click() as a button has, so a real mouse event is sent.
    QTest::mouseClick(l, Qt::LeftButton);
}

// Answers the Calendar Projects dialog by choosing `name`.
void chooseInOpenDialog(ui::ScriptedPrompter& sp, const QString& name) {
    // The name is captured by value because the function runs later, when the dialog opens and
    // this helper has already returned.
    sp.onExec([name](QDialog* d) {
        auto* list = d->findChild<QListWidget*>("List1");
        // When nothing matches, the list keeps whatever selection the dialog gave it and the
        // button is still pressed. openProjectWithNoProjects() uses that with an empty name.
        const auto items = list->findItems(name, Qt::MatchExactly);
        if (!items.isEmpty())
            list->setCurrentItem(items.first());
        d->findChild<QPushButton*>("Command1")->click();
        return d->result();
    });
}

// Needs the project to exist already, as it changes a lastpick row and does not add one. A
// successful locate leaves the cursor on the row that replace() then writes.
void setLastPick(ShellFixture& f, const QString& name, const QString& form) {
    db::Cursor& lp = f.session().use("lastpick");
    lp.refresh();
    QVERIFY(lp.locate([&](const db::Record& r) { return r.value("scalname").toString().trimmed() == name; }));
    lp.replace("sformname", form);
}

} // namespace

class tst_hub : public QObject {
    Q_OBJECT
  private slots:
    void cardsWithoutProject_data();
    void cardsWithoutProject();
    void newProjectThenCard_data();
    void newProjectThenCard();
    void newProjectClosedChoosesNothing();
    void openProjectReopensDesigner_data();
    void openProjectReopensDesigner();
    void openProjectWithNoProjects();
    void blankEarliestRowDoesNotLockOut();
    void laterDesignerWins();
    void maintenancePathOpensFreshHub();
    void noticesAndOrderStatus();
};

// Gives two rows per card, one for its button and one for its picture, so six cards make twelve
// runs. Only the picture of the annual card expects a different message title.
void tst_hub::cardsWithoutProject_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("title");
    for (const char* k : {"wall", "annual", "cdcase", "miniwall", "desk", "monthly"}) {
        QTest::newRow(qPrintable(QString("GO %1").arg(k))) << QString("cmd%1").arg(k) << "Calendra";
        QTest::newRow(qPrintable(QString("picture %1").arg(k)))
            << QString("img%1").arg(k) << (QString(k) == "annual" ? "Tessaly Calendra" : "Calendra");
    }
}

void tst_hub::cardsWithoutProject() {
    QFETCH(QString, control);
    QFETCH(QString, title);
    ShellFixture f;
    QVERIFY(f.ok());
    QMainWindow w;
    QWidget* hub = shell::openhub(w);
    QCOMPARE(hub->objectName(), QString("picalendar2"));
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // The prefix of the control's name decides how it is clicked: cmd is a button, img is a label.
    if (control.startsWith("cmd"))
        press(hub, control);
    else
        clickLabel(hub, control);
    // Comparing the whole list also proves that the message came exactly once, and the empty
    // execed list that no designer opened behind it.
    QCOMPARE(sp.messages, QStringList{"Please Open or Create a New project first."});
    QCOMPARE(sp.titles, QStringList{title});
    QVERIFY(sp.execed.isEmpty());
}

void tst_hub::newProjectThenCard_data() {
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("form");
    QTest::newRow("wall") << "wall"
                          << "picalendarwall";
    QTest::newRow("annual") << "annual"
                            << "picalendarannual";
    QTest::newRow("cdcase") << "cdcase"
                            << "cdcase";
    QTest::newRow("miniwall") << "miniwall"
                              << "miniwall";
    QTest::newRow("desk") << "desk"
                          << "picdesk";
    QTest::newRow("monthly") << "monthly"
                             << "picalendarmonthly";
}

// Creates a project through the dialog, then presses a card, and checks that the designer opens
// for that project and is remembered as its last one.
void tst_hub::newProjectThenCard() {
    QFETCH(QString, card);
    QFETCH(QString, form);
    ShellFixture f;
    QVERIFY(f.ok());
    QMainWindow w;
    shell::openhub(w);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // Stands in for the user typing a name and pressing Command1, the button that accepts;
    // Command2 in the next test closes the dialog without creating anything.
    sp.onExec([](QDialog* d) {
        d->findChild<QLineEdit*>("Text1")->setText("Smith");
        d->findChild<QPushButton*>("Command1")->click();
        return d->result();
    });
    press(hubOf(w), "cmdnew");
    QCOMPARE(hubOf(w)->whichproject(), QString("Smith"));
    QCOMPARE(sp.execed, QStringList{"snewcalendar"}); // no designer opens yet
    QCOMPARE(f.rows("cannualimages"), 1);

    QString seenName;
    // Capturing by reference is fine here, as the function runs inside the press() below while
    // seenName is still in scope.
    sp.onExec([&](QDialog* d) {
        // props() belongs to ScreenBase and not to QDialog, hence the cast. The name is read while
        // the designer is open, which shows that the project was handed over before the form ran.
        seenName = dynamic_cast<calendra::ui::ScreenBase*>(d)->props().get("calname").toString().trimmed();
        d->accept();
        return 1;
    });
    press(hubOf(w), "cmd" + card);
    QCOMPARE(sp.execed, QStringList({"snewcalendar", form}));
    QCOMPARE(seenName, QString("Smith"));
    // This stored form is what Open Project goes by later, so pressing a card must update it.
    QCOMPARE(shell::lastDesigner(f.session(), "Smith"), form);
    QVERIFY(sp.messages.isEmpty());
}

// The typed name must be dropped when the dialog is closed: no project is chosen, no row is
// stored, and a card still asks for a project first.
void tst_hub::newProjectClosedChoosesNothing() {
    ShellFixture f;
    QVERIFY(f.ok());
    QMainWindow w;
    shell::openhub(w);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    sp.onExec([](QDialog* d) {
        d->findChild<QLineEdit*>("Text1")->setText("Ghost");
        d->findChild<QPushButton*>("Command2")->click();
        return d->result();
    });
    press(hubOf(w), "cmdnew");
    QCOMPARE(hubOf(w)->whichproject(), QString());
    press(hubOf(w), "cmdwall");
    QCOMPARE(sp.messages, QStringList{"Please Open or Create a New project first."});
    QCOMPARE(f.rows("cannualimages"), 0);
}

// An empty second column means that no designer opens. The last row shows that the stored form
// name is matched by case: picdesk opens the desk designer, PICDESK opens nothing.
void tst_hub::openProjectReopensDesigner_data() {
    QTest::addColumn<QString>("sformname");
    QTest::addColumn<QString>("opened");
    QTest::newRow("new project") << "picalendar2"
                                 << "";
    QTest::newRow("wall") << "picalendarwall"
                          << "picalendarwall";
    QTest::newRow("annual") << "picalendarannual"
                            << "picalendarannual";
    QTest::newRow("mini wall") << "miniwall"
                               << "miniwall";
    QTest::newRow("cd case") << "cdcase"
                             << "cdcase";
    QTest::newRow("desk") << "picdesk"
                          << "picdesk";
    QTest::newRow("monthly") << "picalendarmonthly"
                             << "picalendarmonthly";
    QTest::newRow("unknown") << "picalendarweekly"
                             << "";
    QTest::newRow("case differs") << "PICDESK"
                                  << "";
}

// Two projects exist, so the right one has to be picked by name. With picdesk stored for Smith the
// executed forms are openproject and then picdesk; with picalendar2 there is openproject alone.
void tst_hub::openProjectReopensDesigner() {
    QFETCH(QString, sformname);
    QFETCH(QString, opened);
    ShellFixture f;
    QVERIFY(f.ok());
    QCOMPARE(shell::createProject(f.session(), "Smith", 1, 2027), shell::CreateResult::Created);
    QCOMPARE(shell::createProject(f.session(), "Jones", 1, 2027), shell::CreateResult::Created);
    setLastPick(f, "Smith", sformname);
    QMainWindow w;
    shell::openhub(w);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    chooseInOpenDialog(sp, "Smith");
    press(hubOf(w), "cmdopen");
    QStringList expected{"openproject"};
    if (!opened.isEmpty())
        expected << opened;
    QCOMPARE(sp.execed, expected);
    QCOMPARE(hubOf(w)->whichproject(), QString("Smith")); // chosen even when nothing opens
}

void tst_hub::openProjectWithNoProjects() {
    ShellFixture f;
    QVERIFY(f.ok());
    QMainWindow w;
    shell::openhub(w);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    press(hubOf(w), "cmdopen");
    // With no projects the dialog is not even opened, and no message explains it either.
    QVERIFY(sp.execed.isEmpty());
    QVERIFY(sp.messages.isEmpty());

    // A blank result from the dialog leaves no project chosen.
    QCOMPARE(shell::createProject(f.session(), "Smith", 1, 2027), shell::CreateResult::Created);
    // A project now exists, so the dialog does open. The empty name matches no list item, which
    // leaves nothing chosen.
    chooseInOpenDialog(sp, "");
    press(hubOf(w), "cmdopen");
    QCOMPARE(sp.execed, QStringList{"openproject"});
    QCOMPARE(hubOf(w)->whichproject(), QString());
}

// The blank row is the first in cannualimages, so a lookup that stopped at the earliest row would
// not get to Smith and picdesk would not open.
void tst_hub::blankEarliestRowDoesNotLockOut() {
    ShellFixture f;
    QVERIFY(f.ok());
    // A blank-named project row left by an older version, stored first.
    f.session().use("cannualimages").append({{"it_calname", ""}});
    QCOMPARE(shell::createProject(f.session(), "Smith", 1, 2027), shell::CreateResult::Created);
    setLastPick(f, "Smith", "picdesk");
    QMainWindow w;
    shell::openhub(w);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    chooseInOpenDialog(sp, "Smith");
    press(hubOf(w), "cmdopen");
    QCOMPARE(sp.execed, QStringList({"openproject", "picdesk"}));
}

// Follows one project through three opens. The first opens no designer, the second reopens the
// wall designer after its card was used, and the third reopens the desk designer because that card
// was pressed last.
void tst_hub::laterDesignerWins() {
    ShellFixture f;
    QVERIFY(f.ok());
    QCOMPARE(shell::createProject(f.session(), "Smith", 1, 2027), shell::CreateResult::Created);
    QMainWindow w;
    shell::openhub(w);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    chooseInOpenDialog(sp, "Smith");
    press(hubOf(w), "cmdopen"); // picalendar2: nothing opens, Smith chosen
    press(hubOf(w), "cmdwall");
    chooseInOpenDialog(sp, "Smith");
    press(hubOf(w), "cmdopen");
    press(hubOf(w), "cmddesk");
    chooseInOpenDialog(sp, "Smith");
    press(hubOf(w), "cmdopen");
    QCOMPARE(sp.execed, QStringList({"openproject", "picalendarwall", "openproject", "picalendarwall",
                                     "picdesk", "openproject", "picdesk"}));
}

// A project is chosen first, so that the empty whichproject() at the end proves the hub was built
// anew and did not carry the choice over.
void tst_hub::maintenancePathOpensFreshHub() {
    ShellFixture f;
    QVERIFY(f.ok());
    QCOMPARE(shell::createProject(f.session(), "Smith", 1, 2027), shell::CreateResult::Created);
    QMainWindow w;
    shell::openhub(w);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    chooseInOpenDialog(sp, "Smith");
    press(hubOf(w), "cmdopen");
    // Kept to compare with the hub found afterwards; once the maintenance button has been pressed
    // it is not used for anything else.
    QWidget* first = hubOf(w);
    QCOMPARE(hubOf(w)->whichproject(), QString("Smith"));
    sp.onExec([](QDialog* d) {
        d->findChild<QPushButton*>("Command2")->click(); // CLOSE
        return 0;
    });
    press(first, "cmdmaintenance");
    QCOMPARE(sp.execed.last(), QString("megapack"));
    QVERIFY(hubOf(w));
    QVERIFY(hubOf(w) != first);
    QCOMPARE(hubOf(w)->whichproject(), QString());
    QVERIFY(!hubOf(w)->packit());
}

void tst_hub::noticesAndOrderStatus() {
    ShellFixture f;
    QVERIFY(f.ok());
    QMainWindow w;
    QWidget* hub = shell::openhub(w);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // The pattern matches the end of the object names, so these counts cover every label of that
    // kind on the hub.
    QCOMPARE(hub->findChildren<QLabel*>(QRegularExpression("kit$")).size(), 4);
    QCOMPARE(hub->findChildren<QLabel*>(QRegularExpression("print$")).size(), 3);
    clickLabel(hub, "lblwallkit");
    QCOMPARE(sp.urls, QStringList{shell::makerSite() + "/calendarkits.htm"});
    clickLabel(hub, "lblcdcaseprint");
    QCOMPARE(
        sp.messages,
        QStringList{
            "Print Service Available. Have us professionally print your calendars and ship them to you."});
    QCOMPARE(sp.titles, QStringList{"Calendar Printing Service"});
    press(hub, "cmdorderstatus");
    // The kit page is already in the list, so only the last address is compared.
    QCOMPARE(sp.urls.last(), shell::printSite() + "/orderlookup.htm");
    // With an empty site the address comparison above would still pass on the page name alone.
    QVERIFY(!shell::makerSite().isEmpty());

    QCOMPARE(hub->findChild<QLabel*>("lblwalltitle")->text(), QString("  Wall Calendar  "));
    QCOMPARE(hub->findChild<QLabel*>("lblannualdims")->text(),
             QString("Dimensions  8.5\" x 11\" and 11\"x17\""));
    QCOMPARE(hub->findChild<QLabel*>("lblmonthlytitle")->text(), QString("  Monthly Calendar  "));
    QCOMPARE(hub->findChild<QPushButton*>("cmdcdcase")->toolTip(), QString("Create a CD  Display Calendar"));
    QCOMPARE(hub->findChild<QPushButton*>("cmdopen")->text(), QString(" Open Project"));
    QVERIFY(!hub->findChild<QLabel*>("imgwall")->pixmap().isNull());

    press(hub, "cmdsettings");
    // Settings opens although no project has been chosen, unlike the cards.
    QCOMPARE(sp.execed, QStringList{"settings"});
}

QTEST_MAIN(tst_hub)
#include "tst_hub.moc"

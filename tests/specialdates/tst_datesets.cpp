// The date-set chooser: modeless, the project list, "  Edit" through the registry with the
// error handler left on, and "Close" writing back only the flags its lists changed.
#include "designer/designercommands.h"
#include "platform/db/cursor.h"
#include "platform/ui/application.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/support_wall.h"
#include "specialdates/datesets.h"
#include "specialdates/editdates.h"
#include "specialdates/registration.h"
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace calendra;
using namespace calendra::specialdates;
using calendra::testing::WallFixture;

namespace {

// Clicks a button by its object name; a name that is not found is reported as a failure before the
// pointer is used.
void press(QWidget* screen, const QString& name) {
    auto* b = screen->findChild<QAbstractButton*>(name);
    QVERIFY2(b, qPrintable(name));
    b->click();
}

// Opens the chooser through the registry and finds it again among the parent's children, so the
// result shows whether a second call made a new window or reused the first.
datesets* openChooser(QWidget* parent, const QString& calname) {
    ui::open(parent, ui::DateSetsArgs{calname}, nullptr, true);
    return parent->findChild<datesets*>();
}

// Reads the flag from the first row found for the project. A project has a row for each month from
// 0 to 13, so this speaks for the whole project only while its rows agree.
bool projectChecked(const QString& project) {
    db::DataSession s;
    db::Cursor& c = s.use("cdata");
    c.locate([&](const db::Record& r) { return r.text("calname") == project; });
    return c.value("c_checked").toBool();
}

bool setChecked(const QString& id) {
    db::DataSession s;
    db::Cursor& c = s.use("dateset");
    c.locate([&](const db::Record& r) { return r.text("ds_id") == id; });
    return c.value("ds_checked").toBool();
}

} // namespace

// Each test starts with a new fixture, prompter and parent window. The tests read results from the
// tables in sessions of their own, not from the chooser's widgets.
class tst_datesets : public QObject {
    Q_OBJECT
    std::unique_ptr<WallFixture> fx;
    std::unique_ptr<ui::ScriptedPrompter> sp;
    std::unique_ptr<ui::ScriptedPrompter::Scope> scope;
    std::unique_ptr<QWidget> main;

  private slots:
    void init() {
        registerScreens();
        fx = std::make_unique<WallFixture>();
        sp = std::make_unique<ui::ScriptedPrompter>();
        scope = std::make_unique<ui::ScriptedPrompter::Scope>(*sp);
        main = std::make_unique<QWidget>();
        // Added out of alphabetical order, so the order of the project list can be checked: Alpha,
        // Family, Zed.
        for (const char* p : {"Zed", "Family", "Alpha"}) {
            fx->addProject(p);
            db::DataSession s;
            s.use("cannualimages").append({{"it_calname", p}});
        }
        // Zed starts unchecked in all its months, so a flag that is later found on can only have
        // come from the chooser writing back.
        for (int m = 0; m <= 13; ++m)
            fx->setChecked("Zed", m, false);
        db::DataSession s;
        db::Cursor& d = s.use("dateset");
        // Leaves just the three sets below, whatever the fixture put there.
        d.zap();
        d.append({{"ds_id", "Sports"}, {"ds_checked", true}, {"ds_navto", "https://dates.example.org/"}});
        // Differs from the row above by a trailing blank and has no address; the web button is
        // still expected to open exactly one.
        d.append({{"ds_id", "Sports "}, {"ds_checked", true}});
        d.append({{"ds_id", "Moons"}, {"ds_checked", false}});
    }
    void cleanup() {
        // The parent goes first, taking the chooser with it while the prompter is still in place.
        // The scope refers to the prompter and so must end before it. The dialogs are unregistered
        // because init registers them for each test.
        main.reset();
        scope.reset();
        sp.reset();
        fx.reset();
        designer::unregisterDialog("editdates");
        designer::unregisterDialog("editdaypics");
        designer::unregisterDialog("datesets");
    }

    void opensModelessAndEditsTheHighlightedProject() {
        ui::installErrorHandler();
        // A guarded pointer: it turns null when the window is destroyed, which the closing tests
        // wait for.
        QPointer<datesets> c = openChooser(main.get(), "Family");
        QVERIFY(c);
        QVERIFY(c->isVisible());
        QVERIFY(!c->isModal());
        QCOMPARE(c->windowTitle(), QStringLiteral("Edit Calendar Dates"));
        QListWidget* list = c->projectList();
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QStringLiteral("Alpha"));
        QCOMPARE(list->item(2)->text(), QStringLiteral("Zed"));
        // No row is highlighted at opening, although a project name was passed in; the name is
        // only kept in the properties.
        QCOMPARE(list->currentRow(), -1);
        QCOMPARE(c->props().get("calname").toString(), QStringLiteral("Family"));
        // A second opening brings the open chooser to the front.
        QCOMPARE(openChooser(main.get(), "Alpha"), c.data());
        // Row 1 is Family in the sorted list.
        list->setCurrentRow(1);
        QString editor;
        // Notes which dialog the button runs and with what project and month. For another kind of
        // dialog it notes the object name, so a failed comparison shows what came up instead.
        sp->onExec([&](QDialog* d) {
            auto* e = dynamic_cast<DayTextEditor*>(d);
            editor = e ? QStringLiteral("%1 %2").arg(e->calname()).arg(e->pickedMonth()) : d->objectName();
            return 0;
        });
        press(c, "Command1");
        QCOMPARE(editor, QStringLiteral("Family %1").arg(QDate::currentDate().month()));
        // Running the editor must not have taken the error handler away.
        QVERIFY(ui::errorHandlerInstalled());
        press(c, "Command2");
        QCOMPARE(sp->urls, QStringList{"https://dates.example.org/"});
        ui::removeErrorHandler();
    }

    void closeWritesBackOnlyChangedFlags() {
        fx->setChecked("Alpha", 3, false); // disagreeing rows stay as they are
        QPointer<datesets> c = openChooser(main.get(), "Family");
        QVERIFY(c);
        // Meanwhile another screen changes flags; the chooser's lists change one project and one set.
        for (int m = 0; m <= 13; ++m)
            fx->setChecked("Family", m, false);
        {
            // The dateset change plays the other screen; the changes to tcaldata and tdateset play
            // the user ticking the chooser's own lists.
            db::DataSession s;
            db::Cursor& d = s.use("dateset");
            d.locate([](const db::Record& r) { return r.text("ds_id") == "Sports"; });
            d.replace("ds_checked", false);
            db::Cursor& projects = s.use("tcaldata");
            projects.locate([](const db::Record& r) { return r.text("calname") == "Zed"; });
            projects.replace("c_checked", true);
            db::Cursor& sets = s.use("tdateset");
            sets.locate([](const db::Record& r) { return r.text("ds_id") == "Moons"; });
            sets.replace("ds_checked", true);
        }
        press(c, "Command3");
        // The window may be destroyed only later, from the event loop, so the test waits for the
        // pointer to clear.
        QTRY_VERIFY(!c);
        // Family was on when the chooser read it and was switched off elsewhere. Writing back the
        // whole list would turn it on again.
        QVERIFY(!projectChecked("Family")); // not overwritten with the value read at opening
        QVERIFY(projectChecked("Zed"));
        QVERIFY(!setChecked("Sports"));
        QVERIFY(setChecked("Moons"));
        db::DataSession s;
        db::Cursor& cdata = s.use("cdata");
        // Alpha went in with month 3 off and its other months on. Had the chooser written its
        // single flag for the project, the rows would agree and the count would no longer be 1.
        int alphaOff = 0;
        for (cdata.goTop(); !cdata.eof(); cdata.skip())
            alphaOff += cdata.text("calname") == "Alpha" && !cdata.value("c_checked").toBool();
        QCOMPARE(alphaOff, 1);
    }

    void closeBoxWritesNothing() {
        QPointer<datesets> c = openChooser(main.get(), "");
        QVERIFY(c);
        {
            db::DataSession s;
            db::Cursor& projects = s.use("tcaldata");
            projects.locate([](const db::Record& r) { return r.text("calname") == "Zed"; });
            projects.replace("c_checked", true);
        }
        // Closes the window itself instead of pressing its button, so the change made to the list
        // above must be dropped.
        c->close();
        QTRY_VERIFY(!c);
        QVERIFY(!projectChecked("Zed"));
    }
};

QTEST_MAIN(tst_datesets)
#include "tst_datesets.moc"

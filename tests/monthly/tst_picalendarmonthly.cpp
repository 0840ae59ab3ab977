// The monthly designer driven as a user would: month tabs, the nine styles, the photo slots,
// the family names, the theme list that restyles the monthly layouts, and the commands.
#include "designer/clicklabel.h"
#include "designer/designercommands.h"
#include "designer/pageframe.h"
#include "designer/photopage.h"
#include "designer/stylepicker.h"
#include "designer/support_monthtabs.h"
#include "monthly/picalendarmonthly.h"
#include "platform/core/paths.h"
#include "platform/report/layout.h"
#include "platform/report/layoutswap.h"
#include "specialdates/datesets.h"
#include "specialdates/registration.h"
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <cstdio>
#include <unistd.h>

using namespace calendra;
using calendra::designer::PageItem;

class TestMonthly : public QObject, MonthTabFixture {
    Q_OBJECT

    void addProject(const QString& name, QList<int> skip = {}) {
        addMonths(
            name,
            [&](int m) {
                return QHash<QString, QVariant>{{"it_style", m == 3 ? "B2" : ""},
                                                {"it_img1", QStringLiteral("/p/%1-%2.jpg").arg(name).arg(m)}};
            },
            skip);
    }
    static QByteArray fileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

  private slots:
    void init() {
        openFixture("cmonthlyimages",
                    {"days", "cannualimages", "packrat", "phonenumbers", "months", "holidays"},
                    QDate(2027, 3, 15));
        QDir(dir->path()).mkpath("sources");
        s->use("csettings").append({{"themename", "Black Speckle"}, {"monthsize", 20}, {"amopenr", 10}});
        s->use("csettings").append({{"themename", "Sea"}, {"monthsize", 31}, {"amopenr", 250}});
        s->use("days").append({{"name1", "Ann"}});
        s->use("cannualimages").append({{"it_calname", "Smith"}});
        addProject("Smith");
        addProject("Smith Family");
    }
    void cleanup() { closeFixture(); }

    void opensOnTodaysMonthAndSaves() {
        {
            picalendarmonthly d("Smith");
            QCOMPARE(d.windowTitle(), QStringLiteral("Create a Monthly Calendar"));
            QCOMPARE(d.pageFrame()->count(), 12);
            QCOMPARE(d.pageFrame()->tabText(11), QStringLiteral("Dec"));
            QCOMPARE(d.pageFrame()->currentIndex(), 2);
            QCOMPARE(d.smonth(), 3);
            QCOMPARE(d.startyear(), 2027);
            QCOMPARE(d.yearSpinner()->value(), 2027);
            QCOMPARE(d.yearSpinner()->minimum(), 1583);
            QCOMPARE(d.yearSpinner()->maximum(), 9999);
            QCOMPARE(d.stylePicker()->tabText(3), QStringLiteral("Page4"));
            QCOMPARE(d.photoPage(3)->layoutPage(), 3); // B2: four photos
            QCOMPARE(d.stylePicker()->visibleBox(), qMakePair(2, 2));
            QCOMPARE(d.photoPage(12)->slot(1, 1)->picturePath().trimmed(), QStringLiteral("/p/Smith-12.jpg"));
            QCOMPARE(d.themeList()->count(), 2);
            QCOMPARE(d.themeList()->currentText(), QStringLiteral("Black Speckle"));
            QCOMPARE(d.familyName(1)->text(), QStringLiteral("Ann"));
            // Slots on page 3 and two on page 4 of every month; page 5 says "No Pictures".
            QVERIFY(d.photoPage(7)->slot(3, 4) && d.photoPage(7)->slot(4, 2) && !d.photoPage(7)->slot(4, 3));
            QCOMPARE(d.photoPage(7)->layout(5)->findChild<QLabel*>("Label1")->text(),
                     QStringLiteral("No Pictures"));
            prompter->answerPicture("/new/mar2.jpg");
            d.photoPage(3)->slot(3, 2)->choose();
            QCOMPARE(d.prop("marimage2filelocation"), QStringLiteral("/new/mar2.jpg"));
            prompter->answerPicture(QString()); // cancelled: the photo goes, the only way to remove one
            d.photoPage(5)->slot(1, 1)->choose();
            QCOMPARE(d.prop("mayimage1filelocation"), QString());
            d.clickTab(0); // a month tab stores nothing
            QCOMPARE(field("Smith", 3, "it_img2"), QString());
            d.findChild<QPushButton*>("Command3")->click(); // " Save"
        }
        QCOMPARE(field("Smith", 3, "it_img2"), QStringLiteral("/new/mar2.jpg"));
        QCOMPARE(field("Smith", 5, "it_img1"), QString());
        QCOMPARE(field("Smith", 3, "it_style"), QStringLiteral("B2"));
        QCOMPARE(field("Smith", 1, "it_style"), QString()); // blank stays blank, not A1
        QCOMPARE(field("Smith Family", 3, "it_img2"), QString());
        QCOMPARE(field("Smith", 0, "it_img1"), QStringLiteral("/p/Smith-0.jpg"));
        db::Cursor& l = s->use("lastpick");
        l.refresh();
        l.goTop();
        QCOMPARE(l.text("sformname"), QStringLiteral("picalendarmonthly"));
        QVERIFY(prompter->messages.isEmpty());
    }

    void styleTable_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("pickerPage");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("layout");
        QTest::newRow("A1") << "A1" << 1 << 1 << 1;
        QTest::newRow("A2") << "A2" << 1 << 2 << 4;
        QTest::newRow("A3 shares layout page 1") << "A3" << 1 << 3 << 1;
        QTest::newRow("B1") << "B1" << 2 << 1 << 2;
        QTest::newRow("B2") << "B2" << 2 << 2 << 3;
        QTest::newRow("C1") << "C1" << 3 << 1 << 3;
        QTest::newRow("C2") << "C2" << 3 << 2 << 2;
        QTest::newRow("C3 no pictures") << "C3" << 3 << 3 << 5;
        QTest::newRow("D1 no pictures") << "D1" << 4 << 1 << 5;
        QTest::newRow("padded B2") << "B2 " << 2 << 2 << 3;
        QTest::newRow("blank shows A1") << "" << 1 << 1 << 1;
        QTest::newRow("lower case is no code") << "c3" << 1 << 1 << 1;
        QTest::newRow("unknown shows A1") << "Z9" << 1 << 1 << 1;
    }
    // The display of a code, stored unchanged for the current month only.
    void styleTable() {
        QFETCH(QString, code);
        QFETCH(int, pickerPage);
        QFETCH(int, box);
        QFETCH(int, layout);
        picalendarmonthly d("Smith");
        d.clickTab(6); // July
        d.setProp("stylepick", code);
        d.displayappropriatemonth();
        QCOMPARE(d.prop("julstyle"), code);
        QCOMPARE(d.prop("marstyle").trimmed(), QStringLiteral("B2"));
        QCOMPARE(d.pageFrame()->currentIndex(), 6);
        QCOMPARE(d.stylePicker()->currentIndex(), pickerPage - 1);
        QCOMPARE(d.stylePicker()->visibleBox(), qMakePair(pickerPage, box));
        QCOMPARE(d.photoPage(7)->layoutPage(), layout);
        QCOMPARE(d.photoPage(3)->layoutPage(), 3);
        d.savepics();
        QCOMPARE(field("Smith", 7, "it_style"), code.trimmed());
    }

    // A tab click shows the month's stored style; blank as A1, a month without a row not at all.
    void monthTabs() {
        addProject("Lone", {8});
        picalendarmonthly d("Lone");
        d.stylePicker()->thumbnail("D1")->click(); // March becomes D1
        QCOMPARE(d.stylePicker()->visibleBox(), qMakePair(4, 1));
        d.clickTab(7); // August: no row, nothing but smonth changes
        QCOMPARE(d.smonth(), 8);
        QCOMPARE(d.stylePicker()->visibleBox(), qMakePair(4, 1));
        d.clickTab(0); // January: blank, shown as A1 and kept blank
        QCOMPARE(d.stylePicker()->visibleBox(), qMakePair(1, 1));
        QCOMPARE(d.photoPage(1)->layoutPage(), 1);
        QVERIFY(d.prop("janstyle").trimmed().isEmpty());
        d.clickTab(2);
        QCOMPARE(d.stylePicker()->visibleBox(), qMakePair(4, 1));
        QCOMPARE(d.photoPage(3)->layoutPage(), 5);
        QCOMPARE(d.prop("stylepick"), QStringLiteral("D1"));
        // The label "Family Planner" picks D1 as its thumbnail does; a C-code goes to the month shown.
        d.clickTab(4);
        d.stylePicker()->pickerPage(4)->findChild<designer::ClickLabel*>("Label3")->click();
        QCOMPARE(d.prop("maystyle"), QStringLiteral("D1"));
        QCOMPARE(field("Lone", 3, "it_style"), QStringLiteral("B2")); // nothing saved by picks or tabs
    }

    // Picking a photo code re-shows every slot from its photo; C3 and D1 leave the slots alone.
    void photosFollowTheStyles() {
        picalendarmonthly d("Smith");
        prompter->answerPicture("/new/one.jpg");
        d.photoPage(3)->slot(3, 1)->choose();
        QCOMPARE(d.photoPage(3)->slot(1, 1)->picturePath().trimmed(),
                 QStringLiteral("/p/Smith-3.jpg")); // twin not yet
        d.stylePicker()->thumbnail("C3")->click();
        QCOMPARE(d.photoPage(3)->slot(1, 1)->picturePath().trimmed(), QStringLiteral("/p/Smith-3.jpg"));
        d.stylePicker()->thumbnail("A3")->click();
        QCOMPARE(d.photoPage(3)->slot(1, 1)->picturePath(), QStringLiteral("/new/one.jpg"));
        QCOMPARE(d.photoPage(3)->slot(4, 1)->picturePath(), QStringLiteral("/new/one.jpg"));
    }

    void familyNamesWriteOnLeaving() {
        {
            picalendarmonthly d("Smith");
            d.familyName(3)->setText("Carl");
            emit d.familyName(3)->editingFinished();
        } // closed without " Save"
        db::Cursor& days = s->use("days");
        days.refresh();
        days.goTop();
        QCOMPARE(days.text("name3"), QStringLiteral("Carl"));
        QCOMPARE(days.text("name1"), QStringLiteral("Ann"));
    }

    // A theme choice rewrites the ten layouts together and renames no theme; a layout that
    // cannot be read leaves all ten as they were and says so.
    void themeChoiceRestylesAllOrNone() {
        QStringList paths;
        for (const QString& n : monthly::themedLayouts()) {
            paths << report::Layout::pathFor(n);
            QVERIFY(
                QFile::copy(QDir(Paths::shipped()).filePath("sources/" + n + ".layout.json"), paths.last()));
            QFile::setPermissions(paths.last(), QFile::ReadOwner | QFile::WriteOwner);
        }
        picalendarmonthly d("Smith");
        d.chooseTheme(1); // Sea
        QVERIFY2(prompter->messages.isEmpty(), qPrintable(prompter->messages.join("; ")));
        QVERIFY(ui::statusHistory().contains("Updating Templates"));
        QVector<QByteArray> sea;
        for (const QString& p : paths)
            sea << fileBytes(p);
        QVERIFY(!sea.contains(QByteArray("<missing>")));
        d.chooseTheme(0);
        for (int i = 0; i < paths.size(); ++i)
            QVERIFY2(fileBytes(paths[i]) != sea[i], qPrintable(paths[i]));
        QVector<QByteArray> speckle;
        for (const QString& p : paths)
            speckle << fileBytes(p);
        {
            QFile fifth(paths[4]);
            QVERIFY(fifth.open(QIODevice::WriteOnly));
            fifth.write("{ not a layout");
            speckle[4] = "{ not a layout";
        }
        d.chooseTheme(1);
        QCOMPARE(prompter->messages.size(), 1);
        for (int i = 0; i < paths.size(); ++i)
            QCOMPARE(fileBytes(paths[i]), speckle[i]);
        QCOMPARE(QDir(Paths::sources()).entryList({"*.restyle"}, QDir::Files), QStringList());
        db::Cursor& th = s->use("csettings");
        th.refresh();
        th.goTop();
        QCOMPARE(th.text("themename"), QStringLiteral("Black Speckle"));
        QVERIFY(!d.themeList()->isEditable());
    }

    // The ten shipped layouts copied to sources; their paths.
    static QStringList copyShippedLayouts() {
        QStringList paths;
        for (const QString& n : monthly::themedLayouts()) {
            paths << report::Layout::pathFor(n);
            QFile::remove(paths.last());
            if (!QFile::copy(QDir(Paths::shipped()).filePath("sources/" + n + ".layout.json"), paths.last()))
                return {};
            QFile::setPermissions(paths.last(), QFile::ReadOwner | QFile::WriteOwner);
        }
        return paths;
    }
    static QVector<QByteArray> allBytes(const QStringList& paths) {
        QVector<QByteArray> out;
        for (const QString& p : paths)
            out << fileBytes(p);
        return out;
    }
    static QStringList leftBehind() {
        return QDir(Paths::sources()).entryList({"*.restyle*", ".layouts.swap*"}, QDir::Files | QDir::Hidden);
    }
    db::Record themeRow(int n) {
        db::Cursor& th = s->use("csettings");
        th.goTop();
        for (int i = 0; i < n; ++i)
            th.skip();
        return th.record();
    }

    // A theme change whose process is killed between two renames of the ten layouts is finished
    // by the next start: every layout in the new theme, nothing left beside them.
    void killedThemeChangeIsFinishedAtStart() {
        const QStringList paths = copyShippedLayouts();
        QCOMPARE(paths.size(), 10);
        QCOMPARE(monthly::restyleAll(monthly::themedLayouts(), themeRow(1)), QString()); // Sea
        const QVector<QByteArray> sea = allBytes(paths);
        QCOMPARE(monthly::restyleAll(monthly::themedLayouts(), themeRow(0)), QString());
        const QVector<QByteArray> speckle = allBytes(paths);
        for (int i = 0; i < paths.size(); ++i)
            QVERIFY(sea[i] != speckle[i]);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CALENDRA_TEST_SWAP_ROOT", Paths::root());
        QDir(Paths::root()).mkpath("tmp"); // the killed child's own fixture goes with this one's
        env.insert("TMPDIR", QDir(Paths::root()).filePath("tmp"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"themeChangeToBeKilled"});
        QVERIFY(child.waitForStarted());
        QByteArray said;
        while (!said.contains("renamed 3") && child.state() == QProcess::Running)
            if (child.waitForReadyRead(60000))
                said += child.readAllStandardOutput();
        QVERIFY2(said.contains("renamed 3"), said.constData());
        child.kill(); // SIGKILL, between the third rename and the fourth
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // Left in two themes, as the kill found it.
        const QVector<QByteArray> killed = allBytes(paths);
        QCOMPARE(killed.mid(0, 3), sea.mid(0, 3));
        QCOMPARE(killed.mid(3), speckle.mid(3));
        QVERIFY(!leftBehind().isEmpty());

        report::finishLayoutSwap(); // what start-up runs before anything reads a layout
        QCOMPARE(allBytes(paths), sea);
        QCOMPARE(leftBehind(), QStringList());
    }
    void themeChangeToBeKilled() {
        const QString root = qEnvironmentVariable("CALENDRA_TEST_SWAP_ROOT");
        if (root.isEmpty())
            QSKIP("run by killedThemeChangeIsFinishedAtStart");
        const db::Record sea = themeRow(1);
        Paths::setRoot(root);
        monthly::restyleAll(monthly::themedLayouts(), sea, [](int renamed) {
            if (renamed < 3)
                return;
            std::printf("renamed %d\n", renamed);
            std::fflush(stdout);
            for (;;)
                ::pause(); // until killed
        });
    }

    // A rename that fails part way puts back the layouts already renamed, checked, and says the
    // templates kept their theme.
    void failedRenamePutsTheSetBack() {
        const QStringList paths = copyShippedLayouts();
        QCOMPARE(paths.size(), 10);
        const QVector<QByteArray> before = allBytes(paths);
        const QString fault = monthly::restyleAll(monthly::themedLayouts(), themeRow(1), [&](int renamed) {
            if (renamed != 3)
                return;
            // The fourth name is taken by a folder with a file in it: its rename fails.
            QFile::remove(paths[3]);
            QDir().mkpath(paths[3]);
            QFile in(paths[3] + "/x");
            QVERIFY(in.open(QIODevice::WriteOnly));
        });
        QVERIFY2(fault.startsWith("The monthly templates keep their previous theme, none was changed: The "
                                  "layout monthly4 cannot be replaced"),
                 qPrintable(fault));
        const QVector<QByteArray> after = allBytes(paths);
        QCOMPARE(after.mid(0, 3), before.mid(0, 3));
        QCOMPARE(after.mid(4), before.mid(4));
        QCOMPARE(leftBehind(), QStringList());
    }

    // " Edit Themes" opens the theme editor on the chosen row, then restyles.
    void editThemesOpensTheEditor() {
        picalendarmonthly d("Smith");
        d.chooseTheme(1);
        QString recno;
        prompter->onExec([&](QDialog* dlg) {
            recno = dynamic_cast<ui::Screen*>(dlg)->props().get("param1").toString();
            return 0;
        });
        ui::clearStatusHistory();
        d.findChild<QPushButton*>("Command6")->click();
        QCOMPARE(prompter->execed, QStringList{"templateselector"});
        QCOMPARE(recno, QStringLiteral("2"));
        QCOMPARE(d.themeList()->currentText(), QStringLiteral("Sea"));
        QVERIFY(ui::statusHistory().contains("Updating Templates"));
    }

    // Preview / Print closes an open date-set chooser (writing its flags back), saves, and passes
    // the four values in the designer's session.
    void previewPrintClosesTheChooserAndSaves() {
        specialdates::registerScreens();
        picalendarmonthly d("Smith");
        d.findChild<QPushButton*>("Command11")->click(); // "  Edit Dates"
        QPointer<specialdates::datesets> chooser;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* c = qobject_cast<specialdates::datesets*>(w))
                chooser = c;
        QVERIFY(chooser);
        db::Cursor& list = chooser->session().at("tcaldata");
        list.goTop();
        list.replace("c_checked", false);
        d.stylePicker()->thumbnail("C1")->click();
        d.yearSpinner()->setValue(2030);
        QStringList got;
        bool chooserOpen = true;
        prompter->onExec([&](QDialog* dlg) {
            chooserOpen = bool(chooser);
            auto* screen = dynamic_cast<ui::Screen*>(dlg);
            for (int i = 1; i <= 4; ++i)
                got << screen->props().get(QStringLiteral("param%1").arg(i)).toString();
            return 0;
        });
        d.findChild<QPushButton*>("Command2")->click();
        QCOMPARE(prompter->execed, QStringList{"printmonthlycalendar"});
        QVERIFY(!chooserOpen);
        QCOMPARE(got, (QStringList{"Smith", "C1", "3", "2030"}));
        QCOMPARE(field("Smith", 3, "it_style"), QStringLiteral("C1"));
        db::Cursor& c = s->use("cdata");
        c.refresh();
        c.goTop();
        QCOMPARE(c.value("c_checked").toBool(), false);
        designer::unregisterDialog("datesets");
    }
};

QTEST_MAIN(TestMonthly)
#include "tst_picalendarmonthly.moc"

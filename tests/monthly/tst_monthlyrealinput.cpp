// The monthly designer in a real window on a virtual X display: a theme chosen in the theme
// list with the mouse or the keyboard restyles the layouts and shows "Updating Templates" in
// the status window, which ends once its time is up.
#include "designer/support_monthtabs.h"
#include "monthly/picalendarmonthly.h"
#include "platform/core/paths.h"
#include "platform/report/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/support_xdisplay.h"
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QtTest>

using namespace calendra;

class tst_monthlyrealinput : public QObject, MonthTabFixture {
    Q_OBJECT

    static QWidget* statusWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"statuswindow")
                return w;
        return nullptr;
    }

  private slots:
    void init() {
        if (const QString why = testing::noRealWindow(); !why.isEmpty())
            QSKIP(qPrintable(why));
        openFixture("cmonthlyimages",
                    {"days", "cannualimages", "packrat", "phonenumbers", "months", "holidays"},
                    QDate(2027, 3, 15));
        QDir(dir->path()).mkpath("sources");
        for (const QString& n : monthly::themedLayouts())
            QVERIFY(QFile::copy(QDir(Paths::shipped()).filePath("sources/" + n + ".layout.json"),
                                report::Layout::pathFor(n)));
        s->use("csettings").append({{"themename", "Black Speckle"}, {"monthsize", 20}, {"amopenr", 10}});
        s->use("csettings").append({{"themename", "Sea"}, {"monthsize", 31}, {"amopenr", 250}});
        s->use("cannualimages").append({{"it_calname", "Smith"}});
        addMonths("Smith", [](int) { return QHash<QString, QVariant>{{"it_style", ""}}; });
    }
    void cleanup() { closeFixture(); }

    void themeChoiceShowsUpdatingTemplatesForAWhile_data() {
        QTest::addColumn<bool>("keys");
        QTest::newRow("the list's item clicked") << false;
        QTest::newRow("Down on the closed list") << true;
    }
    void themeChoiceShowsUpdatingTemplatesForAWhile() {
        QFETCH(bool, keys);
        ui::clearStatusHistory();
        picalendarmonthly d("Smith");
        QVERIFY(testing::showRealWindow(&d));
        QComboBox* themes = d.themeList();
        if (keys) {
            themes->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(themes->hasFocus());
            QVERIFY(testing::realKey(Qt::Key_Down));
        } else {
            QVERIFY(testing::realClick(themes)); // opens the list
            QTRY_VERIFY(themes->view()->isVisible());
            QAbstractItemView* view = themes->view();
            QVERIFY(testing::realClick(view->viewport(),
                                       view->visualRect(themes->model()->index(1, 0)).center()));
        }
        QTRY_COMPARE(themes->currentText(), QStringLiteral("Sea"));
        QVERIFY2(prompter->messages.isEmpty(), qPrintable(prompter->messages.join("; ")));
        QCOMPARE(ui::statusHistory(), QStringList{"Updating Templates"});
        QPointer<QWidget> status = statusWindow();
        QVERIFY(status);
        QVERIFY(testing::shownByTheServer(status));
        // Five seconds as the screen asks; the wait is generous for a busy machine.
        QTRY_VERIFY_WITH_TIMEOUT(!testing::shownByTheServer(status), 60000);
        // And the notice has ended: no window of it, nor its text, stays among the program's
        // windows, as tools that list them (the accessibility bus) would still find it.
        QTRY_VERIFY(!statusWindow());
        QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
        for (int i = 0; i < app->childCount(); ++i)
            QVERIFY(app->child(i)->text(QAccessible::Name) != u"Updating Templates");
    }
};

CALENDRA_REAL_WINDOW_MAIN(tst_monthlyrealinput)
#include "tst_monthlyrealinput.moc"

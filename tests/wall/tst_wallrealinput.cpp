// The wall designer in a real window on a virtual X display, driven by input sent through the
// X server: a page tab made current from the keyboard runs what a click on it runs.
#include "designer/pageframe.h"
#include "designer/photopage.h"
#include "designer/photoslot.h"
#include "designer/stylepicker.h"
#include "platform/ui/scriptedprompter.h"
#include "platform/ui/support_xdisplay.h"
#include "support_wall.h"
#include "wall/picalendarwall.h"
#include <QLineEdit>
#include <QTabBar>
#include <QtTest>
#include <memory>

using namespace calendra;
using calendra::wall::WallDesigner;

namespace {
const QString kGarden = QStringLiteral("Garden");
}

class tst_wallrealinput : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        if (const QString why = testing::noRealWindow(); !why.isEmpty())
            QSKIP(qPrintable(why));
        WallDesigner::setToday(QDate(2026, 3, 15));
        designer::PhotoSlot::clearCache();
    }
    void cleanup() { WallDesigner::setToday(QDate()); }

    // Click "Cov", then make "Jan" current from the keyboard: the save, the month picker and
    // its selection follow, so a style then picked lands on January, and the cover's caption
    // typed before the switch is stored.
    void keyboardTabSwitchRunsTheClick_data() {
        QTest::addColumn<bool>("ctrlTab");
        QTest::newRow("Right on the tab bar") << false;
        QTest::newRow("Ctrl+Tab from the caption box") << true;
    }
    void keyboardTabSwitchRunsTheClick() {
        QFETCH(bool, ctrlTab);
        WallFixture fx;
        fx.addProject(kGarden);
        fx.setField(kGarden, 1, "wl_style", "M3A");
        ui::ScriptedPrompter prompter;
        ui::ScriptedPrompter::Scope scope(prompter);
        WallDesigner w(kGarden);
        QVERIFY(testing::showRealWindow(&w));
        designer::PageFrame* frame = w.pageFrame();
        QTabBar* bar = frame->tabBar();
        QVERIFY(testing::realClick(bar, bar->tabRect(0).center()));
        QCOMPARE(frame->currentIndex(), 0);
        QVERIFY(w.coverPicker()->isVisible());

        if (ctrlTab) {
            auto* caption = w.photoPage(0)->findChild<QLineEdit*>(QStringLiteral("Text1"));
            QVERIFY(testing::realClick(caption));
            QTRY_VERIFY(caption->hasFocus());
            for (Qt::Key k : {Qt::Key_S, Qt::Key_U, Qt::Key_N})
                QVERIFY(testing::realKey(k));
            QCOMPARE(caption->text(), QStringLiteral("sun"));
            QVERIFY(testing::realKey(Qt::Key_Tab, Qt::ControlModifier));
        } else {
            bar->setFocus(Qt::OtherFocusReason);
            QTRY_VERIFY(bar->hasFocus());
            QVERIFY(testing::realKey(Qt::Key_Right));
        }
        QCOMPARE(frame->currentIndex(), 1);
        QCOMPARE(w.props().get(QStringLiteral("smonth")).toInt(), 1);
        QVERIFY(!w.coverPicker()->isVisible());
        QVERIFY(w.monthPicker()->isVisible());
        // January's stored M3A is what the picker shows.
        QCOMPARE(w.monthPicker()->visibleBox(), qMakePair(3, 1));
        if (ctrlTab)
            QCOMPARE(fx.field(kGarden, 0, "wl_caption").toString().trimmed(), QStringLiteral("sun"));

        // A style picked now is January's, and the cover keeps its own.
        w.monthPicker()->setCurrentIndex(1);
        QVERIFY(testing::realClick(w.monthPicker()->thumbnail(QStringLiteral("M2A"))));
        QVERIFY(testing::realClick(bar, bar->tabRect(2).center()));
        QCOMPARE(frame->currentIndex(), 2);
        QCOMPARE(fx.field(kGarden, 1, "wl_style").toString().trimmed(), QStringLiteral("M2A"));
        QCOMPARE(fx.field(kGarden, 0, "wl_style").toString().trimmed(), QStringLiteral("C1"));
    }
};

CALENDRA_REAL_WINDOW_MAIN(tst_wallrealinput)
#include "tst_wallrealinput.moc"

// The order screen in a real window, opened from each designer that orders, with web views
// allowed as the program allows them and the web engine's sandbox left as it is: as root (as
// containers and CI run) the screen offers the pricing page in the browser with the reason,
// and the program goes on; the engine is never started, since it would end the process.
#include "ordering/orderscreen.h"
#include "ordering/pricingview.h"
#include "orderingdesigner.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/scriptedprompter.h"
#include "platform/ui/support_xdisplay.h"
#include "printing/support_kinds.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <unistd.h>

using namespace calendra;
using namespace calendra::ordering;

class tst_orderasroot : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (const QString why = testing::noRealWindow(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    void orderScreenOpensWithoutTheEngine_data() { testing::addOrderingKindRows(); }
    // Tick the approval box, close the print dialog, press Order Calendar.
    void orderScreenOpensWithoutTheEngine() {
        QFETCH(QString, kind);
        QFETCH(QString, orderButton);
        testing::KindFixture f;
        const QString name = QStringLiteral("Garden");
        f.addKindProject(name);
        designer::DesignerForm::setToday(QDate(2026, 1, 15));
        OrderScreen::registerOpener();
        ui::ScriptedPrompter prompter;
        ui::ScriptedPrompter::Scope scope(prompter);
        auto [form, approval] = testing::orderingDesigner(kind, name);
        QVERIFY(testing::showRealWindow(form.get()));

        prompter.onExec([](QDialog*) { return 0; }); // the print dialog the approval opens
        QVERIFY(testing::realClick(approval));
        QVERIFY(approval->isChecked());

        QString seen, reason;
        bool webView = true, linkShown = false;
        prompter.onExec([&](QDialog* d) {
            seen = d->objectName();
            auto* order = qobject_cast<OrderScreen*>(d);
            if (!order)
                return 0;
            QWidget* view = order->control(QStringLiteral("olebrowser"));
            if (!view)
                return 0;
            (void)QTest::qWaitForWindowExposed(order, 30000);
            webView = view->property("webview").toBool();
            reason = view->property("reason").toString();
            auto* link = qobject_cast<QLabel*>(view);
            linkShown = link && link->isVisible() &&
                        link->text().contains(QStringLiteral("Show the prices in your web browser"));
            QTest::qWait(500); // the screen goes on working
            return 0;
        });
        QVERIFY(testing::realClick(form->findChild<QPushButton*>(orderButton)));
        QCOMPARE(seen, QStringLiteral("upload2"));
        QVERIFY2(prompter.messages.isEmpty(), qPrintable(prompter.messages.join(" / ")));
        if (getuid() == 0 || geteuid() == 0) {
            QVERIFY(!webView);
            QVERIFY(linkShown);
            QVERIFY2(reason.contains(QStringLiteral("runs as root")), qPrintable(reason));
        } else if (!webView) {
            QVERIFY(linkShown); // no web engine here: the link serves
        }
        designer::DesignerForm::setToday(QDate());
        ui::unregisterDialog(QStringLiteral("upload2"));
    }
};

int main(int argc, char** argv) {
    // As the program runs: nothing turns the web engine's sandbox off.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    testing::VirtualDisplay display;
    QApplication app(argc, argv);
    ordering::allowWebViews();
    tst_orderasroot t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_orderasroot.moc"

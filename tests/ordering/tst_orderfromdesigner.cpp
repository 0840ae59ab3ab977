// From the wall designer: " Order Calendar" behind the approval box opens the order screen,
// whose "  Send For Printing" writes the order files and hands over to the wall upload screen.
#include "designer/photoslot.h"
#include "ordering/orderscreen.h"
#include "orderingdesigner.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/scriptedprompter.h"
#include "platform/ui/support_accessible.h"
#include "printing/support_kinds.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

using namespace calendra;
using namespace calendra::ordering;

class tst_orderfromdesigner : public QObject {
    Q_OBJECT
  private slots:
    void orderCalendarOpensTheOrderScreen();
    void approvalFromAScreenReader_data();
    void approvalFromAScreenReader();
};

void tst_orderfromdesigner::orderCalendarOpensTheOrderScreen() {
    testing::KindFixture f;
    const QString name = QStringLiteral("Garden");
    f.addKindProject(name);
    f.setWall(name, 13, QStringLiteral("backtemp"), QStringLiteral("B"));
    wall::WallDesigner::setToday(QDate(2026, 1, 15));
    OrderScreen::registerOpener();
    QString uploadForm;
    QVariantList uploadArgs;
    ui::registerDialog(QStringLiteral("uploadwall"), [&](QWidget*, const QVariantList& p, db::DataSession*) {
        uploadForm = QStringLiteral("uploadwall");
        uploadArgs = p;
        return 0;
    });
    ui::ScriptedPrompter prompter;
    ui::ScriptedPrompter::Scope scope(prompter);
    wall::WallDesigner w(name);
    prompter.onExec([](QDialog*) { return 0; }); // the approval box opens the print dialog first
    w.approvalBox()->click();
    QStringList seen;
    prompter.onExec([&](QDialog* d) {
        seen << d->objectName() << d->windowTitle();
        auto* order = qobject_cast<OrderScreen*>(d);
        if (!order)
            return 0;
        auto* box = order->control<QLineEdit>(QStringLiteral("Text2"));
        QTest::keyClicks(box, QStringLiteral("4711"));
        order->control<QPushButton>(QStringLiteral("Command4"))->click();
        return order->result();
    });
    w.findChild<QPushButton*>(QStringLiteral("Command8"))->click();
    QCOMPARE(seen, (QStringList{QStringLiteral("upload2"), QStringLiteral("Order Calendar")}));
    QVERIFY2(prompter.messages.isEmpty(), qPrintable(prompter.messages.join(" / ")));
    QCOMPARE(uploadForm, QStringLiteral("uploadwall"));
    QCOMPARE(uploadArgs.value(3).toString(), QStringLiteral("4711"));
    QCOMPARE(testing::pdfFileNames().size(), 26);
    ui::unregisterDialog(QStringLiteral("uploadwall"));
    ui::unregisterDialog(QStringLiteral("upload2"));
}

void tst_orderfromdesigner::approvalFromAScreenReader_data() {
    testing::addOrderingKindRows();
}

// A screen reader's toggle of the approval box does what a click does: ticking and clearing it
// each show the print dialog, and Order Calendar follows the box's state.
void tst_orderfromdesigner::approvalFromAScreenReader() {
    QFETCH(QString, kind);
    QFETCH(QString, orderButton);
    testing::KindFixture f;
    const QString name = QStringLiteral("Garden");
    f.addKindProject(name);
    designer::DesignerForm::setToday(QDate(2026, 1, 15));
    ui::ScriptedPrompter prompter;
    ui::ScriptedPrompter::Scope scope(prompter);
    auto [form, approval] = testing::orderingDesigner(kind, name);
    const QString order = orderButton;
    auto pressOrder = [&] { form->findChild<QPushButton*>(order)->click(); };
    QVERIFY(testing::accessibleToggle(approval));
    QVERIFY(approval->isChecked());
    QCOMPARE(prompter.execed.size(), 1); // the print dialog
    QVERIFY(testing::accessibleToggle(approval));
    QVERIFY(!approval->isChecked());
    QCOMPARE(prompter.execed.size(), 2); // once more on clearing
    pressOrder();
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY2(prompter.messages.constFirst().startsWith(QStringLiteral("Must Check the Box")),
             qPrintable(prompter.messages.constFirst()));
    QCOMPARE(prompter.execed.size(), 2); // no order screen
    designer::DesignerForm::setToday(QDate());
}

QTEST_MAIN(tst_orderfromdesigner)
#include "tst_orderfromdesigner.moc"

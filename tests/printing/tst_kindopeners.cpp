// The designers open the print dialogs by form name, with their values in the order they pass them.
#include "designer/designercommands.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/printannual.h"
#include "printing/printcdcase.h"
#include "printing/printdesk.h"
#include "printing/printkindcommon.h"
#include "printing/printminiwall.h"
#include "printing/printmonthlycalendar.h"
#include "printing/support_kinds.h"
#include <QtTest>

using namespace calendra;
using namespace calendra::printing;

namespace {
// How a row opens its dialog, as its designer does: the dialog's values struct, the designer's session.
using Open = std::function<void(db::DataSession*)>;
} // namespace
// Lets the function travel through the test table as a QVariant. It has to stand at global scope,
// after the alias and before the first use in addColumn or QFETCH.
Q_DECLARE_METATYPE(Open)

class tst_kindopeners : public QObject {
    Q_OBJECT
  private slots:
    void openedByFormName_data();
    void openedByFormName();
};

void tst_kindopeners::openedByFormName_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<Open>("open");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("month");
    // Wraps the values in a function that is called later. They are captured by copy, since the
    // row outlives this call, and the session is a parameter because it is created only when the
    // test runs.
    auto month = [](const char* form, ui::MonthPrintArgs a) {
        return Open([form, a](db::DataSession* s) { ui::open(QLatin1String(form), nullptr, a, s); });
    };
    // The annual dialog takes its own values struct and no form name. It has no month to pick, so
    // 0 is expected.
    QTest::newRow("annual") << "printannual" << Open([](db::DataSession* s) {
        ui::open(nullptr, ui::AnnualPrintArgs{"Family", " ", "b", 2026, 0}, s);
    }) << "Print Annual Calendar"
                            << 0;
    QTest::newRow("cd case") << "printcdcase" << month("printcdcase", {"Family", "B1", 7, 2026, QString()})
                             << "Print CD Case Calendar" << 7;
    QTest::newRow("desk") << "printdesk" << month("printdesk", {"Family", "A1", 8, 2026, std::nullopt})
                          << "Print Desk Calendar" << 8;
    QTest::newRow("mini wall") << "printminiwall"
                               << month("printminiwall", {"Family", "A2", 9, 2026, std::nullopt})
                               << "Print Mini Wall Calendar" << 9;
    QTest::newRow("monthly") << "printmonthlycalendar"
                             << month("printmonthlycalendar", {"Family", "C1", 10, 2026, std::nullopt})
                             << "Print Monthly Calendar" << 10;
}

void tst_kindopeners::openedByFormName() {
    QFETCH(QString, form);
    QFETCH(Open, open);
    QFETCH(QString, caption);
    QFETCH(int, month);
    testing::KindFixture f;
    f.addKindProject(QStringLiteral("Family"));
    // Has to come before the dialog is opened, since the forms are asked for by name.
    registerKindPrintDialogs();
    db::DataSession designer;
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QString seen;
    // Runs in place of the modal loop, while the dialog still exists, so its state must be copied
    // to text here. If no dialog opens, the text stays empty and the comparison fails.
    sp.onExec([&](QDialog* d) {
        auto* p = dynamic_cast<PrintDialog*>(d);
        seen = d->objectName() + " " + d->windowTitle() + " " + p->props().get("calname").toString() + " " +
               p->props().get("startyear").toString() + " " + QString::number(p->pickedMonth()) +
               (&p->session() == &designer ? " caller's session" : "");
        // Rejecting ends the dialog as a cancel would.
        return int(QDialog::Rejected);
    });
    open(&designer);
    QString expected = form + " " + caption + " Family 2026 " + QString::number(month);
    // Only the monthly dialog works in the designer's session. Any other dialog that did so would
    // add these words to its text and fail too.
    if (form == QLatin1String("printmonthlycalendar"))
        expected += " caller's session";
    QCOMPARE(seen, expected);
}

QTEST_MAIN(tst_kindopeners)
#include "tst_kindopeners.moc"

// The annual designer in a real window on a virtual X display: the event-colour swatch takes a
// click through the window system, the keyboard and an assistive tool's press.
#include "annual/picalendarannual.h"
#include "designer/themeblock.h"
#include "platform/db/cursor.h"
#include "platform/ui/scriptedprompter.h"
#include "platform/ui/support_accessible.h"
#include "platform/ui/support_xdisplay.h"
#include "printing/support_kinds.h"
#include <QtTest>

using namespace calendra;

// Presses one swatch in three ways and, after each, checks both the colour it shows and the colour
// in the theme's row. Every press is given a different colour, so one that does nothing cannot
// pass on the result of the one before.
class tst_annualrealinput : public QObject {
    Q_OBJECT
  private slots:
    void eventSwatchSetsTheEventColour() {
        if (const QString why = testing::noRealWindow(); !why.isEmpty())
            QSKIP(qPrintable(why));
        testing::KindFixture f;
        f.addKindProject(QStringLiteral("Smith"));
        // Only a red of 200 is set, and the swatch must show it before any press.
        f.setTheme(QStringLiteral("Harbour"), QStringLiteral("aevntred"), 200);
        ui::ScriptedPrompter prompter;
        ui::ScriptedPrompter::Scope scope(prompter);
        annual::AnnualDesigner d(QStringLiteral("Smith"));
        QVERIFY(testing::showRealWindow(&d));
        auto* swatch = d.eventSwatch();
        QCOMPARE(swatch->fillColor().red(), 200);
        // Opens a session of its own on each call, so the row is read apart from the designer's
        // own cursors.
        auto stored = [] {
            db::DataSession s;
            db::Cursor& t = s.use(QStringLiteral("csettings"));
            t.locate([](const db::Record& r) { return r.text(QStringLiteral("themename")) == u"Harbour"; });
            return QColor(qRound(t.value(QStringLiteral("aevntred")).toDouble()),
                          qRound(t.value(QStringLiteral("aevntgreen")).toDouble()),
                          qRound(t.value(QStringLiteral("aevntblue")).toDouble()));
        };

        // The answer packs red, green times 256 and blue times 65536: 460293 gives QColor(5, 6,
        // 7).
        prompter.answerColor(5 + 6 * 256 + 7 * 65536);
        QVERIFY(testing::realClick(swatch)); // the mouse
        QVERIFY(prompter.colorAnswers.isEmpty());
        QCOMPARE(swatch->fillColor(), QColor(5, 6, 7));
        QCOMPARE(stored(), QColor(5, 6, 7));

        prompter.answerColor(9 + 8 * 256 + 1 * 65536);
        swatch->setFocus(Qt::TabFocusReason);
        // Focus arrives through the event loop, and the space key goes to whatever holds it, so
        // wait before typing.
        QTRY_VERIFY(swatch->hasFocus());
        QVERIFY(testing::realKey(Qt::Key_Space)); // the keyboard
        QTRY_COMPARE(swatch->fillColor(), QColor(9, 8, 1));
        QCOMPARE(stored(), QColor(9, 8, 1));

        // With no green or blue part, 40 is pure red.
        prompter.answerColor(40);
        QVERIFY(testing::accessiblePress(swatch)); // a screen reader
        QTRY_COMPARE(swatch->fillColor(), QColor(40, 0, 0));
        QCOMPARE(stored(), QColor(40, 0, 0));
        QVERIFY(prompter.unanswered.isEmpty());
    }
};

CALENDRA_REAL_WINDOW_MAIN(tst_annualrealinput)
#include "tst_annualrealinput.moc"

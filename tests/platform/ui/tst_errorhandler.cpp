#include "platform/core/error.h"
#include "platform/ui/application.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/screen.h"
#include "platform/ui/scriptedprompter.h"

#include <QTest>
#include <QTimer>

using namespace calendra;
using namespace calendra::ui;

// An exception that leaves an event handler is shown in a message box and the program goes on,
// with the global error handler installed and after a screen has switched it off.
class tst_errorhandler : public QObject {
    Q_OBJECT
  private slots:
    void errorInAHandlerIsShownAndTheProgramGoesOn_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("stdException");
        QTest::newRow("handler on, our error") << true << false;
        QTest::newRow("handler on, std exception") << true << true;
        QTest::newRow("handler switched off, our error") << false << false;
        QTest::newRow("handler switched off, std exception") << false << true;
    }
    void errorInAHandlerIsShownAndTheProgramGoesOn() {
        QFETCH(bool, installed);
        QFETCH(bool, stdException);
        installed ? installErrorHandler() : removeErrorHandler();
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);

        scommand button("Go");
        int clicks = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            ++clicks;
            if (stdException)
                throw std::runtime_error("table cdata is not open");
            throw Error("Cannot open the file lastpick.");
        });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));

        QTest::mouseClick(&button, Qt::LeftButton);              // from a user event
        QTimer::singleShot(0, &button, [&] { button.click(); }); // from a queued call
        QTRY_COMPARE(clicks, 2);
        QTRY_COMPARE(p.messages.size(), 2);

        const QString text = stdException ? "table cdata is not open" : "Cannot open the file lastpick.";
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(p.messages[i].contains(text), qPrintable(p.messages[i]));
            QCOMPARE(p.titles[i], QString("Calendra"));
        }
        // The screen is still there and still works.
        QVERIFY(button.isVisible());
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 3);
        QCOMPARE(p.messages.size(), 3);
    }

    void errorWhileAnErrorIsShown() {
        // A second error raised by an event handled while the first box is up is also shown.
        installErrorHandler();
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        QObject target;
        QTimer::singleShot(0, &target, [] { throw Error("first"); });
        QTimer::singleShot(0, &target, [] { throw Error("second"); });
        QTRY_COMPARE(p.messages, (QStringList{"first", "second"}));
    }

    // A guarded slot's error is reported where it is thrown: the emitting call returns normally,
    // so the error never unwinds through Qt's frames to notify().
    void guardedSlotsStopTheErrorAtTheBoundary() {
        installErrorHandler();
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        Screen screen(QStringLiteral("guarded"));
        scommand button("Go");
        int saved = 0;
        struct Saver : QObject {
            int* n;
            explicit Saver(int* count) : n(count) {}
            void save() { // takes none of clicked()'s arguments
                ++*n;
                throw Error("The disk is full.");
            }
        } saver(&saved);
        QObject::connect(&button, &QPushButton::clicked, &saver, guarded(&saver, &Saver::save));
        QObject::connect(&button, &QPushButton::clicked, &screen,
                         guarded([](bool) { throw std::runtime_error("second slot"); }));
        screen.on(&button, &QPushButton::clicked, [] { throw 42; });
        button.click(); // straight from here: an unguarded slot would throw out of click()
        QCOMPARE(saved, 1);
        QCOMPARE(p.messages,
                 (QStringList{"The disk is full.", "second slot", "An unexpected error occurred."}));

        // An event handler's body runs in runGuarded.
        p.messages.clear();
        QVERIFY(runGuarded([] {}));
        QVERIFY(!runGuarded([] { throw Error("paint failed"); }));
        QCOMPARE(p.messages, QStringList{"paint failed"});
    }
};

int main(int argc, char** argv) {
    Application app(argc, argv);
    tst_errorhandler t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_errorhandler.moc"

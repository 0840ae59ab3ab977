/*
 * Checks both sides of prompter(): the scripted one, which replays queued answers and records what
 * was asked, and the real one, which opens dialogs. Where answers are scripted, a Scope installs
 * the ScriptedPrompter, and message(), the pickers or Screen::execModal() are then called as
 * program code would call them. The recorded messages, captions and unanswered questions are what
 * the tests compare. The last test covers status notices, whose history is shared by the whole
 * program and is therefore cleared after each test.
 */
#include "platform/ui/basecontrols.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screen.h"
#include "platform/ui/scriptedprompter.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace calendra::ui;

class tst_prompter : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { clearStatusHistory(); }

    void queuedAnswersByKind() {
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        p.answerMessage(QMessageBox::Yes);
        // The colour is one number with red in the lowest byte: 255 + 128 * 256 is 33023, that is
        // red 255, green 128, blue 0.
        p.answerColor(255 + 128 * 256);
        p.answerPicture("/pics/a.jpg");
        p.answerFolder("/pics");
        p.answerText(QString("Smith's; \"calendar\""));
        p.answerFont(QFont("DejaVu Sans", 12));

        QCOMPARE(message("Save first?", QMessageBox::Yes | QMessageBox::No), QMessageBox::Yes);
        QCOMPARE(prompter().color(nullptr, 0), 255 + 128 * 256);
        QCOMPARE(prompter().picture(nullptr, "Pick a photo", "*.jpg", "/"), QString("/pics/a.jpg"));
        QCOMPARE(prompter().folder(nullptr, "Pick a folder", "/"), QString("/pics"));
        // The answer is an optional, so that an empty text can be told from a cancelled box. The
        // quotes and the semicolon have to come through unchanged.
        QCOMPARE(prompter().text(nullptr, "Name", "Name:", ""),
                 std::optional<QString>("Smith's; \"calendar\""));
        QCOMPARE(prompter().font(nullptr, QFont())->pointSize(), 12);

        QCOMPARE(p.messages, QStringList{"Save first?"});
        QCOMPARE(p.titles, QStringList{"Calendra"});
        QCOMPARE(p.pickerCaptions, (QStringList{"Pick a photo", "Pick a folder", "Name"}));
        QVERIFY(p.unanswered.isEmpty());
    }

    void unansweredGetsTheCancelAnswer_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("answer");
        // Without a queued answer the box counts as cancelled: the rows expect Cancel if it is
        // offered, else No, and Ok where it is the sole button.
        QTest::newRow("yes no cancel")
            << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) << int(QMessageBox::Cancel);
        QTest::newRow("yes no") << int(QMessageBox::Yes | QMessageBox::No) << int(QMessageBox::No);
        QTest::newRow("ok cancel") << int(QMessageBox::Ok | QMessageBox::Cancel) << int(QMessageBox::Cancel);
        QTest::newRow("ok") << int(QMessageBox::Ok) << int(QMessageBox::Ok);
    }
    void unansweredGetsTheCancelAnswer() {
        QFETCH(int, buttons);
        QFETCH(int, answer);
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        QCOMPARE(int(message("Sure?", QMessageBox::StandardButtons(buttons))), answer);
        // A cancelled colour is -1 because 0 is black, a colour one can pick. With the message
        // above and the text and picture below, this makes the four unanswered questions.
        QCOMPARE(prompter().color(nullptr, 5), -1);
        QVERIFY(!prompter().text(nullptr, "Name", "", "x"));
        QVERIFY(prompter().picture(nullptr, "Photo", "", "").isEmpty());
        QCOMPARE(p.unanswered.size(), 4);
    }

    void scopeRestoresTheRealDialogs() {
        {
            ScriptedPrompter p;
            // Declared after p, the scope is destroyed before it and so hands the real prompter
            // back while p still exists.
            ScriptedPrompter::Scope scope(p);
            QCOMPARE(&prompter(), static_cast<Prompter*>(&p));
        }
        QVERIFY(dynamic_cast<RealPrompter*>(&prompter()));
    }

    void realMessageBoxIsTitledCalendra() {
        // The real message box, answered by pressing its No button.
        QString title, text;
        Qt::TextFormat format = Qt::AutoText;
        // message() does not return until the box is closed, so the press is queued beforehand and
        // runs inside the box's own event loop. Title, text and format are read before the press
        // closes the box.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        QCOMPARE(message("Delete it?", QMessageBox::Yes | QMessageBox::No), QMessageBox::No);
        QCOMPARE(title, QString("Calendra"));
        QCOMPARE(text, QString("Delete it?"));
        QCOMPARE(format, Qt::PlainText); // a quoted caption "<b>x</b>" shows as typed
    }

    void screenRunsThroughThePrompter() {
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        Screen s("snewcalendar");
        auto* lay = new QVBoxLayout(&s);
        auto* name = new stext(&s);
        name->setObjectName("Text1");
        auto* ok = new scommand("OK", &s);
        ok->setObjectName("Command1");
        lay->addWidget(name);
        lay->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, &s, [&] {
            s.props().set("result", name->text());
            s.accept();
        });
        // The driver takes the place of the modal loop: execModal() calls it with the dialog and
        // returns its result. The click runs the slot above, whose accept() makes d->result()
        // Accepted. It serves one exec, which is why the second execModal() below is rejected.
        p.onExec([](QDialog* d) {
            auto* screen = static_cast<Screen*>(d);
            QTest::keyClicks(screen->control<QLineEdit>("Text1"), "Holiday 2027");
            QTest::mouseClick(screen->control<QPushButton>("Command1"), Qt::LeftButton);
            return d->result();
        });
        QCOMPARE(s.execModal(), int(QDialog::Accepted));
        QCOMPARE(p.execed, QStringList{"snewcalendar"});
        QCOMPARE(s.hostName(), QString("snewcalendar"));
        QCOMPARE(s.props().get("result").toString(), QString("Holiday 2027"));

        // With no driver queued the screen is rejected, not left waiting for a person.
        QCOMPARE(s.execModal(), int(QDialog::Rejected));
        QCOMPARE(p.unanswered, QStringList{"exec: snewcalendar"});
    }

    void statusNoticeDoesNotTakeTheFocus() {
        QWidget form;
        auto* lay = new QVBoxLayout(&form);
        auto* box = new stext;
        lay->addWidget(box);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        box->setFocus();
        QCOMPARE(box->backColor(), kFocusColor);

        status("Saved", 200);
        status("See you next time", 200);
        QCOMPARE(statusHistory(), (QStringList{"Saved", "See you next time"}));
        auto statusWindow = [] {
            QWidget* win = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "statuswindow")
                    win = w;
            return win;
        };
        // A QPointer turns null when its widget is destroyed, so the wait below ends with the
        // deletion of the window and not with its mere hiding.
        QPointer<QWidget> win = statusWindow();
        QVERIFY(win && win->isVisible());
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->backColor(), kFocusColor);
        // It goes away by itself, window and text: nothing of it stays among the program's
        // windows, nor on the accessibility bus.
        QTRY_VERIFY(!win);
        QVERIFY(!statusWindow());
        QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
        for (int i = 0; i < app->childCount(); ++i)
            QVERIFY(app->child(i)->text(QAccessible::Name) != u"See you next time");
        // A later notice shows in a window of its own.
        status("Saved", 200);
        QVERIFY(statusWindow() && statusWindow()->isVisible());
        QTRY_VERIFY(!statusWindow());
    }
};

QTEST_MAIN(tst_prompter)
#include "tst_prompter.moc"

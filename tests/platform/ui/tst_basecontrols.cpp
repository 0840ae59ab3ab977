/*
 * Moves the focus around a small form by code and by the Tab key, checks which colour each box
 * ends up with, then checks the colour that is really painted. QtTest runs init() and cleanup()
 * around every data row, so a row starts with new controls in the map. The data table holds the
 * moves as short strings, which focusColouring() plays in order before it compares the colours.
 * The colour behind txbackcolor() outlives the controls, so init() has to reset it.
 */
#include "platform/ui/basecontrols.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMap>
#include <QTest>

using namespace calendra::ui;

// Focus colouring of the base text and edit boxes, over a small form:
// t1 white, t2 grey, t3 yellow (stext), e1 light green (sedit), b (scommand).
class tst_basecontrols : public QObject {
    Q_OBJECT

    QWidget* form = nullptr;
    QMap<QString, QWidget*> w;

    QColor colourOf(const QString& name) const {
        if (auto* t = qobject_cast<stext*>(w[name]))
            return t->backColor();
        return qobject_cast<sedit*>(w[name])->backColor();
    }
    static QColor named(const QString& n) {
        static const QMap<QString, QColor> c{
            {"white", QColor(255, 255, 255)}, {"grey", QColor(192, 192, 192)},
            {"yellow", QColor(255, 255, 0)},  {"green", QColor(200, 255, 200)},
            {"red", QColor(255, 0, 0)},       {"cyan", QColor(0, 255, 255)}};
        return c.value(n);
    }

  private slots:
    void init() {
        txbackcolor() = QColor(255, 255, 255);
        form = new QWidget;
        auto* lay = new QHBoxLayout(form);
        // The order of the add() calls is also the Tab order, on which the first data row relies:
        // t1, t2, t3, e1, b.
        auto add = [&](const QString& name, QWidget* x) {
            x->setObjectName(name);
            lay->addWidget(x);
            w[name] = x;
        };
        add("t1", new stext);
        add("t2", new stext);
        add("t3", new stext);
        add("e1", new sedit);
        add("b", new scommand("OK"));
        qobject_cast<stext*>(w["t2"])->setBackColor(named("grey"));
        qobject_cast<stext*>(w["t3"])->setBackColor(named("yellow"));
        qobject_cast<sedit*>(w["e1"])->setBackColor(named("green"));
        form->show();
        form->activateWindow();
        // Focus changes reach the boxes only in an active window; without this wait
        // QApplication::focusWidget() could still be null in the first step.
        QVERIFY(QTest::qWaitForWindowActive(form));
    }
    void cleanup() {
        delete form;
        w.clear();
    }

    void focusColouring_data() {
        // steps: "focus:X" moves the focus by code, "tab" presses Tab, "paint:X:colour" sets
        // a colour by other code. After every focus move the focused base box shows the focus
        // colour; `expect` gives every box's colour after the last step, `saved` txbackcolor.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expect");
        QTest::addColumn<QString>("saved");
        QTest::newRow("tab through three boxes")
            << QStringList{"focus:t1", "tab", "tab", "tab"} << "t1=white t2=grey t3=yellow e1=cyan"
            << "green";
        QTest::newRow("into a button keeps the last colour saved")
            << QStringList{"focus:t1", "focus:t2", "focus:t3", "focus:b"}
            << "t1=white t2=grey t3=yellow e1=green"
            << "yellow";
        // t2 saves grey when it gets the focus, is painted red, and is expected to put the saved
        // grey back on leaving.
        QTest::newRow("a change made while focused is lost")
            << QStringList{"focus:t2", "paint:t2:red", "focus:b"} << "t2=grey"
            << "grey";
        QTest::newRow("button and back to the same box")
            << QStringList{"focus:t3", "focus:b", "focus:t3"} << "t3=cyan"
            << "yellow";
        QTest::newRow("button and back, then away")
            << QStringList{"focus:t3", "focus:b", "focus:t3", "focus:b"} << "t3=yellow"
            << "yellow";
        // One saved colour serves both kinds of box, so the box being left must take its colour
        // back before the next one saves its own. In the other order e1 would be given t2's grey.
        QTest::newRow("edit box to text box and back")
            << QStringList{"focus:e1", "focus:t2", "focus:e1", "focus:t2", "focus:b"} << "e1=green t2=grey"
            << "grey";
        QTest::newRow("text box to edit box and back")
            << QStringList{"focus:t3", "focus:e1", "focus:t3", "focus:e1", "focus:b"} << "e1=green t3=yellow"
            << "green";
    }
    void focusColouring() {
        QFETCH(QStringList, steps);
        QFETCH(QString, expect);
        QFETCH(QString, saved);
        for (const QString& step : steps) {
            const QStringList p = step.split(':');
            if (p[0] == "tab") {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            } else if (p[0] == "focus") {
                w[p[1]]->setFocus(Qt::OtherFocusReason);
            } else if (p[0] == "paint") {
                qobject_cast<stext*>(w[p[1]])->setBackColor(named(p[2]));
                // The painted box still has the focus but no longer the focus colour, so the check
                // below has to be skipped.
                continue;
            }
            QWidget* f = QApplication::focusWidget();
            QVERIFY2(f, qPrintable(step));
            if (qobject_cast<stext*>(f) || qobject_cast<sedit*>(f))
                QCOMPARE(colourOf(f->objectName()), kFocusColor);
        }
        // Only the boxes a row names are compared: "t3=cyan" looks at one box, with kv as "t3" and
        // "cyan".
        for (const QString& pair : expect.split(' ')) {
            const QStringList kv = pair.split('=');
            QCOMPARE(colourOf(kv[0]), named(kv[1]));
        }
        QCOMPARE(txbackcolor(), named(saved));
    }

    void drawsWithItsOwnColour() {
        // The colour set on the control is the one that shows on screen, not the style's.
        auto* t = qobject_cast<stext*>(w["t3"]);
        // grab() renders the widget itself. The box is empty, so the pixel at its centre is
        // background and not part of a letter.
        const QImage img = t->grab().toImage();
        QCOMPARE(QColor(img.pixel(img.width() / 2, img.height() / 2)), named("yellow"));
        auto* e = qobject_cast<sedit*>(w["e1"]);
        const QImage img2 = e->grab().toImage();
        QCOMPARE(QColor(img2.pixel(img2.width() / 2, img2.height() / 2)), named("green"));
    }
};

QTEST_MAIN(tst_basecontrols)
#include "tst_basecontrols.moc"

// The back-cover dialogs and the dates-page style help: boxes bound to the one days row, the
// preview with the texts as they stand in the boxes, and the openers behind the designers' buttons.
#include "designer/designercommands.h"
#include "platform/db/database.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/printdialog.h"
#include "printing/support_wall.h"
#include "wallextras/phonenumbers.h"
#include "wallextras/register.h"
#include "wallextras/support_wallextras.h"
#include "wallextras/walldatetypes.h"
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest>

using namespace calendra;
using calendra::testing::daysField;
using calendra::testing::leave;
using calendra::testing::WallFixture;

namespace {
// How a row opens its screen: through the screen's own values struct.
using Open = std::function<void()>;
} // namespace
// Lets a std::function travel through QVariant, which addColumn and QFETCH need. The macro must
// stand outside any namespace.
Q_DECLARE_METATYPE(Open)

class tst_backcoverdialogs : public QObject {
    Q_OBJECT
  private slots:
    void directoryBoxesStoreIntoTheirOwnFields();
    void failedWriteOnLeavingABoxIsReported();
    void previewShowsTheBoxesAsTheyStand();
    void textPageAndColumnsKeepApart();
    void styleHelpOpensOnStandard();
    void openersRunTheRealScreens_data();
    void openersRunTheRealScreens();
};

// Covers two ways of storing: "neighbor" is read back right after its box is left, the others only
// after the dialog has closed. The look-alike names (neighbor and neighbor2, babysitter and
// babysitte2) would show a box bound to the wrong field.
void tst_backcoverdialogs::directoryBoxesStoreIntoTheirOwnFields() {
    WallFixture f;
    {
        wallextras::phonenumbers d;
        auto* tabs = d.findChild<QTabWidget*>("Pageframe1");
        QCOMPARE(tabs->currentIndex(), 0);
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(captions, QStringList({"Mom / Dad / Friends / Relatives", "Directory", "Restaurants / Notes",
                                        "Addresses"}));
        // findChild searches by object name, so these names must match those the dialog gives its
        // boxes.
        auto* n1 = d.findChild<QLineEdit*>("neighbor");
        auto* n2 = d.findChild<QLineEdit*>("neighbor2");
        QCOMPARE(n1->maxLength(), 60);
        n1->setText("Smith");
        leave(n1);
        QCOMPARE(daysField("neighbor").toString(), QString("Smith"));
        // Set without a leave: from here on the texts reach the row only through the close below.
        n2->setText("Jones");
        d.findChild<QLineEdit*>("babysitte2")->setText("Anna");
        d.findChild<QPlainTextEdit*>("address8")->setPlainText("8 Elm Road\nSpringfield");
        d.findChild<QPlainTextEdit*>("notes")->setPlainText(QString(80, 'n')); // cut at the field's 60
        // QDialog turns a close into a reject only while it is visible, so it has to be shown
        // first.
        d.show();
        d.close(); // the close box stores as Close does
    }
    QCOMPARE(daysField("neighbor2").toString(), QString("Jones"));
    // No text was set in this box, so anything here would have come from its neighbour babysitte2.
    QCOMPARE(daysField("babysitter").toString(), QString());
    QCOMPARE(daysField("babysitte2").toString(), QString("Anna"));
    QCOMPARE(daysField("address8").toString(), QString("8 Elm Road\nSpringfield"));
    QCOMPARE(daysField("notes").toString(), QString(60, 'n'));
    wallextras::phonenumbers again; // from any project: the texts stored last
    QCOMPARE(again.findChild<QLineEdit*>("neighbor2")->text(), QString("Jones"));
}

// Leaving a box whose text cannot be written (the database refuses writes, as on a full disk)
// reports the error and goes on; the text is written when the box is left again.
void tst_backcoverdialogs::failedWriteOnLeavingABoxIsReported() {
    WallFixture f;
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    wallextras::phonenumbers d;
    auto* box = d.findChild<QLineEdit*>("neighbor");
    box->setText("Smith");
    QSqlQuery q(db::Database::instance().connection());
    QVERIFY(q.exec("PRAGMA query_only = ON"));
    leave(box);
    // Writes are allowed again before the first comparison: a failed QCOMPARE returns from the
    // test at once and would otherwise leave the connection read-only.
    QVERIFY(q.exec("PRAGMA query_only = OFF"));
    // Exactly one message, naming the table, and the field is still empty. The second leave below
    // then stores the same text without retyping.
    QCOMPARE(sp.messages.size(), 1);
    QVERIFY2(sp.messages.first().contains("days"), qPrintable(sp.messages.first()));
    QCOMPARE(daysField("neighbor").toString(), QString());
    leave(box);
    QCOMPARE(daysField("neighbor").toString(), QString("Smith"));
}

// The preview has to store the boxes before it opens the print dialog, because the print run reads
// the days row and not the boxes.
void tst_backcoverdialogs::previewShowsTheBoxesAsTheyStand() {
    WallFixture f;
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    wallextras::backcovertext d;
    QCOMPARE(d.windowTitle(), QString("Back Cover - Text"));
    d.findChild<QLineEdit*>("header1")->setText("Our Year");
    // setPlainText moves no focus, so no leave handler has stored this text when the button is
    // clicked.
    d.findChild<QPlainTextEdit*>("column0")->setPlainText("Typed, not left");
    QString seen;
    auto mode = printing::OutputMode::Idle;
    // Runs in place of the print dialog's modal loop, the only moment at which the row and the
    // output mode can be seen as the print dialog finds them. Rejected stands for a user who
    // cancels.
    sp.onExec([&](QDialog*) {
        seen = daysField("column0").toString();
        mode = printing::outputMode();
        return int(QDialog::Rejected);
    });
    auto* print = d.findChild<QPushButton*>("Command1");
    QCOMPARE(print->text(), QString("  Preview / Print"));
    QCOMPARE(print->toolTip(), QString("Print Calendar"));
    // click() returns after the whole preview has run, so the captured values are ready for the
    // checks.
    print->click();
    QCOMPARE(sp.execed.size(), 1);
    QCOMPARE(seen, QString("Typed, not left"));
    QVERIFY(mode == printing::OutputMode::Printing);
    // The mode is Printing just for the length of the dialog, and a cancelled one must bring it
    // back to Idle too.
    QVERIFY(printing::outputMode() == printing::OutputMode::Idle);
    QCOMPARE(daysField("header1").toString(), QString("Our Year"));
}

// Both dialogs write the same days row: the text page owns column0, the three-column page column1
// to column3. Each half of the test stores through one dialog and checks that the other's fields
// kept their values.
void tst_backcoverdialogs::textPageAndColumnsKeepApart() {
    WallFixture f;
    testing::setDaysFields({{"column0", "page text"}, {"column2", "second"}});
    {
        wallextras::backcover3column d;
        QCOMPARE(d.findChild<QPlainTextEdit*>("column2")->toPlainText(), QString("second"));
        d.findChild<QPlainTextEdit*>("column1")->setPlainText("first");
        // Clicked without leaving column1 first, so this button must store the boxes itself.
        d.findChild<QPushButton*>("Command2")->click();
    }
    QCOMPARE(daysField("column1").toString(), QString("first"));
    QCOMPARE(daysField("column0").toString(), QString("page text"));
    {
        wallextras::backcovertext d;
        d.findChild<QPlainTextEdit*>("column0")->setPlainText("new page text");
        d.show();
        d.close();
    }
    // The second dialog has no boxes filled from these fields in this test; storing its page text
    // must not blank them.
    QCOMPARE(daysField("column1").toString(), QString("first"));
    QCOMPARE(daysField("column2").toString(), QString("second"));
    QCOMPARE(daysField("column0").toString(), QString("new page text"));
}

void tst_backcoverdialogs::styleHelpOpensOnStandard() {
    WallFixture f;
    wallextras::DatesStylesHelp d;
    QCOMPARE(d.windowTitle(), QString("Wall Bottom Templates"));
    auto* tabs = d.findChild<QTabWidget*>("Pageframe1");
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QString("Standard"));
    QCOMPARE(tabs->tabText(1), QString("Designer"));
    QCOMPARE(tabs->tabText(2), QString("Family Planner"));
    for (int i = 1; i <= 3; ++i) // the pictures rendered from the dates layouts at build time
        QVERIFY(!d.findChild<QLabel*>(QStringLiteral("Image%1").arg(i))->pixmap().isNull());
}

// Each row gives the form name expected at exec, a call that opens it through its values struct,
// and the object name of a control on it. The type of the struct is what selects the screen, so
// the calls carry no form name.
void tst_backcoverdialogs::openersRunTheRealScreens_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<Open>("open");
    QTest::addColumn<QString>("control"); // one of the screen's own controls
    QTest::newRow("sponsor") << "walldatestemplates" << Open([] {
        ui::open(nullptr, ui::WallInfoArgs{{"Garden", 4, 2026}});
    }) << "wl_co1txt";
    QTest::newRow("starting month") << "startmonth" << Open([] {
        ui::open(nullptr, ui::StartMonthArgs{{"Garden", 4, 2026}});
    }) << "Combo1";
    QTest::newRow("directory") << "phonenumbers" << Open([] { ui::open(nullptr, ui::PhoneDirectoryArgs{}); })
                               << "momwork";
    QTest::newRow("text page") << "backcovertext" << Open([] { ui::open(nullptr, ui::BackCoverTextArgs{}); })
                               << "header1";
    QTest::newRow("three columns") << "backcover3column"
                                   << Open([] { ui::open(nullptr, ui::BackCoverColumnsArgs{}); })
                                   << "column3";
    QTest::newRow("style help") << "walldatetypes" << Open([] { ui::open(nullptr, ui::DatesStylesArgs{}); })
                                << "Pageframe1";
}

void tst_backcoverdialogs::openersRunTheRealScreens() {
    QFETCH(QString, form);
    QFETCH(Open, open);
    QFETCH(QString, control);
    WallFixture f;
    f.addProject("Garden");
    // Must come before open(): this registration connects the values structs to the real screens.
    wallextras::registerWallExtras();
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    bool found = false;
    // The control is looked up while the dialog is being executed, since it need not exist any
    // more once open() has returned. findChild goes through all levels, so a control inside a tab
    // is found as well.
    sp.onExec([&](QDialog* d) {
        found = d->findChild<QWidget*>(control) != nullptr;
        return int(QDialog::Accepted);
    });
    open();
    // Compares the whole list, so a second dialog opened on the way would fail as surely as a
    // wrong one.
    QCOMPARE(sp.execed, QStringList{form});
    QVERIFY(found);
}

QTEST_MAIN(tst_backcoverdialogs)
#include "tst_backcoverdialogs.moc"

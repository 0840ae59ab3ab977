// The kinds' descriptors: every built-in kind complete and consistent with its table, the check
// finding what a new kind left out, and a registered kind's table declared with the others.
#include "kinds/registry.h"
#include "platform/db/schema.h"
#include "shell/schema.h"
#include <QtTest>
#include <stdexcept>

using namespace calendra;

namespace {

// A kind with nothing left out, so that a test can take a fresh copy, change one fact and expect
// exactly one problem. Members not named here, such as order and startMonthField, keep their
// defaults, which makes the postcard a kind without a start month or an upload form.
kinds::Kind postcard() {
    return {.word = QStringLiteral("postcard"),
            .table = kinds::monthRowsTable(QStringLiteral("cpostcards"), 1, true),
            .pageField = QStringLiteral("it_month"),
            .photoField = QStringLiteral("it_img"),
            .photos = 1,
            .styleField = QStringLiteral("it_style"),
            .themeField = QStringLiteral("it_theme"),
            .captionField = QStringLiteral("it_caption"),
            .form = QStringLiteral("postcard"),
            .printForm = QStringLiteral("printpostcard"),
            .chooserWord = QStringLiteral("postcard"),
            .hub = {.row = 2,
                    .column = 0,
                    .title = QStringLiteral("Postcard"),
                    .description = {},
                    .dimensions = {},
                    .picture = QStringLiteral("images/postcard.jpg"),
                    .goTip = QStringLiteral("Create a Postcard"),
                    .noticeTitle = QStringLiteral("Calendra"),
                    .kit = false,
                    .printService = false},
            .newRows = {}};
}

} // namespace

// Qt Test runs the slots in the order they are declared and the registry of kinds is shared by
// them all, so the test that lists the built-in kinds has to come before the one that adds to
// them.
class tst_kinds : public QObject {
    Q_OBJECT
  private slots:
    void builtInKindsAreComplete() {
        QCOMPARE(kinds::check(), QStringList());
        QStringList words;
        for (const kinds::Kind* k : kinds::all())
            words << k->word;
        QCOMPARE(words, (QStringList{"wall", "annual", "cdcase", "miniwall", "desk", "monthly"}));
        QCOMPARE(kinds::projectList().word, QStringLiteral("annual"));
        QCOMPARE(kinds::wall().word, QStringLiteral("wall"));
        QCOMPARE(kinds::byCaltype(" cd ")->word, QStringLiteral("cdcase"));
        QCOMPARE(kinds::byForm("picdesk")->word, QStringLiteral("desk"));
        QCOMPARE(kinds::find("wall")->layoutCaption(), QStringLiteral("CWALLIMAGES.WL_CAPTION"));
        // A style code held padded finds its layouts; an unknown one takes the first style's.
        QCOMPARE(kinds::find("cdcase")->style("B1  ")->pdfLayout, QStringLiteral("cdcalendarpdf2"));
        QCOMPARE(kinds::find("miniwall")->style("Z9")->layout, QStringLiteral("miniwall1"));
        // The fallback to a first style does not hold for every kind: wall gives null for C1.
        QVERIFY(!kinds::find("wall")->style("C1"));
    }

    // The first column names a branch in the test below, and the second is the full text of the
    // problem that branch must cause.
    void missedFactsAreFound_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("problem");
        QTest::newRow("print form") << "printForm"
                                    << "postcard: no print form";
        QTest::newRow("hub picture") << "picture"
                                     << "postcard: no hub picture";
        QTest::newRow("column not in table") << "column"
                                             << "postcard: cpostcards has no column it_img2";
        QTest::newRow("theme without chooser") << "chooser"
                                               << "postcard: a theme column without a chooser word";
        QTest::newRow("start month alone")
            << "start"
            << "postcard: a start month without a start year, or the other way";
        QTest::newRow("ordered without upload") << "order"
                                                << "postcard: ordered without an upload form";
    }
    void missedFactsAreFound() {
        QFETCH(QString, fault);
        QFETCH(QString, problem);
        kinds::Kind k = postcard();
        // The unchanged postcard must be free of problems first, or the one found later could not
        // be put down to the fault.
        QCOMPARE(kinds::problems(k), QStringList());
        // Each branch spoils one fact. With photos at 2 the check looks for it_img2, which the
        // table lacks; the start month borrows it_style, a column the table has, so that only the
        // missing year is reported. A fault name that matches no branch leaves the list empty and
        // fails the comparison.
        if (fault == "printForm")
            k.printForm.clear();
        else if (fault == "picture")
            k.hub.picture.clear();
        else if (fault == "column")
            k.photos = 2;
        else if (fault == "chooser")
            k.chooserWord.clear();
        else if (fault == "start")
            k.startMonthField = QStringLiteral("it_style");
        else if (fault == "order")
            k.order.caltype = QStringLiteral("POSTCARD");
        QCOMPARE(kinds::problems(k), QStringList{problem});
    }

    // Runs last: the added kinds stay registered.
    void addedKindIsDeclaredAndChecked() {
        kinds::add(postcard());
        QCOMPARE(kinds::check(), QStringList());
        QCOMPARE(kinds::all().last()->word, QStringLiteral("postcard"));
        // Declares the tables of the registered kinds, so the postcard has to be added before this
        // call for its table to be found.
        shell::registerTables();
        QVERIFY(db::Schema::global().find("cpostcards"));
        QCOMPARE(db::projectField("cpostcards"), QStringLiteral("it_calname"));

        kinds::Kind twin = postcard();
        // Only the word and the two forms are made unique. The table name stays cpostcards, so the
        // clash over it is the single problem left to find.
        twin.word = QStringLiteral("twin");
        twin.form = QStringLiteral("twin");
        twin.printForm = QStringLiteral("printtwin");
        kinds::add(twin);
        // The same clash is a listed problem in check() and an exception in registerTables().
        QCOMPARE(kinds::check(), QStringList{"table cpostcards is used by two kinds"});
        QVERIFY_THROWS_EXCEPTION(std::logic_error, shell::registerTables()); // the start stops
    }
};

QTEST_MAIN(tst_kinds)
#include "tst_kinds.moc"

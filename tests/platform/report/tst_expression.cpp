/*
 * Checks the report expression language from end to end: each source text is parsed into an
 * Expression, evaluated against a host and turned into text with displayText. Names in an
 * expression resolve either to host properties or to fields of the current row of an open table,
 * and both are set up afresh before every data row. One table of cases pins the displayed results,
 * another pins the wording of errors, and a separate test reuses one parsed expression while the
 * cursor moves.
 */
#include "platform/core/error.h"
#include "platform/report/expression.h"
#include "platform/report/support_fixture.h"
#include <QtTest>

using namespace calendra;
using namespace calendra::report;

class TestExpression : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::Fixture> fx;

  private slots:
    // Qt Test calls this before every data row, not once per test function, so a case can change
    // the table or the properties without affecting the next. The table is left on its first row,
    // which the field cases rely on.
    void init() {
        fx = std::make_unique<testing::Fixture>();
        // The width of 10 for name matters to the cases below: "Alice" reads back padded with five
        // spaces.
        db::TableDef def{
            QStringLiteral("tfix"),
            {db::Field::text(QStringLiteral("name"), 10), db::Field::number(QStringLiteral("qty"), 5),
             db::Field::date(QStringLiteral("when")), db::Field::logical(QStringLiteral("flag"))},
            {}};
        fx->table(def, {{{"name", "Alice"}, {"qty", 7}, {"when", QDate(2024, 3, 15)}, {"flag", true}}});
        PropertyBag& p = fx->props;
        p.set(QStringLiteral("startyear"), 2024);
        p.set(QStringLiteral("pickedmonth"), QStringLiteral("March"));
        // A single space rather than an empty text, so that the iif case on host.blank shows that
        // blank text counts as false.
        p.set(QStringLiteral("blank"), QStringLiteral(" "));
        // One-dimensional with 38 cells, each starting as a space. Indexes count from 1, so 38 is
        // the last valid one and the error cases probe 0 and 39.
        p.dimension(QStringLiteral("jan"), 38, 0, QStringLiteral(" "));
        p.setAt(QStringLiteral("jan"), 5, 3);
        p.dimension(QStringLiteral("grid"), 3, 3, 0);
        // Row 2, column 3, the same order as in host.grid[2,3].
        p.setAt(QStringLiteral("grid"), 2, 3, QStringLiteral("b23"));
    }
    // The old fixture must go before init builds the next one. Otherwise the assignment in init
    // would first open the shared Database instance for the new fixture and then destroy the old
    // one, whose destructor closes that same instance.
    void cleanup() { fx.reset(); }

    void evaluates_data() {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text literal") << "\"May\""
                                      << "May";
        QTest::newRow("single quotes") << "'say \"hi\"'"
                                       << "say \"hi\"";
        QTest::newRow("number") << "12"
                                << "12";
        QTest::newRow("decimal") << "3.5"
                                 << "3.5";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("join texts") << "\"a\" + \"b\""
                                    << "ab";
        QTest::newRow("add numbers") << "1 + 2"
                                     << "3";
        // A text on the left makes plus a join, with the number written without padding, unlike
        // str.
        QTest::newRow("text and number join") << "\"Y\" + 2024"
                                              << "Y2024";
        QTest::newRow("parentheses") << "(1 + 2) + 3"
                                     << "6";
        QTest::newRow("host scalar") << "host.startyear"
                                     << "2024";
        QTest::newRow("host ignores case") << "HOST.StartYear"
                                           << "2024";
        QTest::newRow("host array") << "host.jan[5]"
                                    << "3";
        QTest::newRow("host array blank cell") << "host.jan[6]"
                                               << " ";
        QTest::newRow("host array computed index") << "host.jan[2 + 3]"
                                                   << "3";
        QTest::newRow("host 2-D array") << "host.grid[2,3]"
                                        << "b23";
        QTest::newRow("month and year") << "trim(host.pickedmonth) + \" \" + trim(str(host.startyear))"
                                        << "March 2024";
        // Without a width str pads to 10 characters: eight spaces and two digits. That is why the
        // month and year case trims its result.
        QTest::newRow("str default width") << "str(42)"
                                           << "        42";
        // Rounded to two decimals, 3.14 takes four characters, so two spaces fill the width of 6.
        QTest::newRow("str width decimals") << "str(3.14159, 6, 2)"
                                            << "  3.14";
        // Five digits do not fit in three characters, so the whole width is filled with stars
        // instead of a cut-off number.
        QTest::newRow("str too narrow") << "str(12345, 3)"
                                        << "***";
        // The bar makes trailing spaces visible in the comparison.
        QTest::newRow("table field keeps its width") << "tfix.name + \"|\""
                                                     << "Alice     |";
        QTest::newRow("upper trim field") << "trim(upper(tfix.name))"
                                          << "ALICE";
        QTest::newRow("table ignores case") << "trim(TFIX.Name)"
                                            << "Alice";
        QTest::newRow("number field adds") << "tfix.qty + 1"
                                           << "8";
        QTest::newRow("date field") << "tfix.when"
                                    << "03/15/2024";
        QTest::newRow("iif logical") << "iif(tfix.flag, \"yes\", \"no\")"
                                     << "yes";
        QTest::newRow("iif equal") << "iif(host.startyear = 2024, \"leap\", \"x\")"
                                   << "leap";
        QTest::newRow("iif not equal") << "iif(host.pickedmonth <> \"March\", \"a\", \"b\")"
                                       << "b";
        // The field holds "Alice" plus five spaces, yet equals the unpadded literal, so trailing
        // padding must not count in a comparison.
        QTest::newRow("iif padded text equal") << "iif(tfix.name == \"Alice\", 1, 2)"
                                               << "1";
        QTest::newRow("iif blank text") << "iif(host.blank, \"full\", \"empty\")"
                                        << "empty";
        QTest::newRow("iif less") << "iif(tfix.qty < 10, \"small\", \"big\")"
                                  << "small";
        // host.nosuch raises an error when evaluated, as the error cases show, so this passes only
        // if the branch not chosen is left alone.
        QTest::newRow("iif picks lazily") << "iif(1, \"ok\", host.nosuch)"
                                          << "ok";
        QTest::newRow("left of a padded field") << "left(tfix.name, 3) + \"|\""
                                                << "Ali|";
        // Asking for more characters than there are returns the text as it is, without padding it
        // to 5.
        QTest::newRow("left past the end") << "left(\"B2\", 5) + \"|\""
                                           << "B2|";
        QTest::newRow("left compared") << "iif(left(\"A2  x\", 2) = \"A2\", \"page 2\", \"page 1\")"
                                       << "page 2";
    }
    void evaluates() {
        QFETCH(QString, expr);
        QFETCH(QString, shown);
        // The second argument labels the source of the expression; the error test checks that it
        // turns up in messages.
        const Expression e = Expression::parse(expr, QStringLiteral("fixture"));
        QCOMPARE(displayText(e.evaluate(*fx->host)), shown);
    }

    // Guards against a parsed expression holding on to values from the first row it saw.
    void evaluatesPerRow() {
        // Parsed once, evaluated against whichever row is current.
        db::Cursor& c = fx->session->at(QStringLiteral("tfix"));
        c.append({{"name", "Bob"}, {"qty", 1}});
        // str with width 2 supplies the gap: 7 becomes a space and "7", so the first row gives
        // "Alice 7".
        const Expression e = Expression::parse(QStringLiteral("trim(tfix.name) + str(tfix.qty, 2)"));
        QStringList seen;
        for (c.goTop(); !c.eof(); c.skip())
            seen << displayText(e.evaluate(*fx->host));
        QCOMPARE(seen, (QStringList{"Alice 7", "Bob 1"}));
    }

    // The second column is only a fragment of the message, so the rest of the wording may change
    // without breaking a case.
    void errors_data() {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QString>("says");
        QTest::newRow("unknown host property") << "host.nosuch"
                                               << "unknown name \"host.nosuch\"";
        QTest::newRow("alias not open") << "nosuch.field"
                                        << "no table is open";
        QTest::newRow("unknown field") << "tfix.nosuch"
                                       << "has no field";
        QTest::newRow("bare name") << "foo"
                                   << "unknown name \"foo\"";
        QTest::newRow("unknown function") << "bogus(1)"
                                          << "unknown function \"bogus\"";
        QTest::newRow("open text") << "\"open"
                                   << "not closed";
        QTest::newRow("dangling plus") << "1 +"
                                       << "ends where a value";
        QTest::newRow("argument count") << "trim(1, 2)"
                                        << "argument";
        QTest::newRow("iif argument count") << "iif(1, 2)"
                                            << "argument";
        QTest::newRow("array without index") << "host.jan"
                                             << "needs an index";
        QTest::newRow("index out of range") << "host.jan[39]"
                                            << "out of range";
        QTest::newRow("index zero") << "host.jan[0]"
                                    << "out of range";
        // A two-dimensional array needs both indexes; one alone is an error and not a running cell
        // number.
        QTest::newRow("one index for 2-D") << "host.grid[2]"
                                           << "index";
        QTest::newRow("scalar indexed") << "host.startyear[1]"
                                        << "not an array";
        QTest::newRow("two values") << "1 2"
                                    << "unexpected \"2\"";
        QTest::newRow("unclosed bracket") << "host.jan[1"
                                          << "\"]\" expected";
        QTest::newRow("unclosed call") << "trim(\"a\""
                                       << "\")\" expected";
        QTest::newRow("stray character") << "#"
                                         << "unexpected \"#\"";
        QTest::newRow("name after point") << "host.[1]"
                                          << "a name is expected";
    }
    void errors() {
        QFETCH(QString, expr);
        QFETCH(QString, says);
        try {
            // Parsing and evaluating share one try because syntax faults and unknown names may
            // surface at different stages; the test accepts an Error from either.
            Expression::parse(expr, QStringLiteral("walldates1")).evaluate(*fx->host);
            QFAIL("no error");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains(QStringLiteral("\"walldates1\"")), qPrintable(e.message()));
            // The message must quote the full expression as written, including any quotes of its
            // own, so a user can find it in the layout.
            QVERIFY2(e.message().contains(QStringLiteral("\"%1\"").arg(expr)), qPrintable(e.message()));
            QVERIFY2(e.message().contains(says), qPrintable(e.message()));
        }
    }
};

// Supplies main for this test program. The moc output is included after it because the Q_OBJECT
// class is defined in a source file, not a header.
QTEST_MAIN(TestExpression)
#include "tst_expression.moc"

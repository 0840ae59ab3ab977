/*
 * Checks a bag of named values in which an entry is either a scalar or an array of one or two
 * dimensions with subscripts from 1. Every test builds its own bag, so no state passes between
 * them. The range table feeds one test body that reads an element and then writes it, because
 * outside the range a read gives an invalid value while a write throws Error.
 */
#include "platform/core/error.h"
#include "platform/core/propertybag.h"

#include <QTest>

using namespace calendra;

class TestPropertyBag : public QObject {
    Q_OBJECT
  private slots:
    void namesAreCaseInsensitive() {
        PropertyBag b;
        b.set("StartYear", 2026);
        QVERIFY(b.has("startyear"));
        QVERIFY(b.has("STARTYEAR"));
        QCOMPARE(b.get("startYEAR").toInt(), 2026);
        b.set("STARTYEAR", 2027);
        QCOMPARE(b.get("StartYear").toInt(), 2027);
        // The second set, under another spelling, overwrote the first, so one name is left, and it
        // is listed in lower case.
        QCOMPARE(b.names(), QStringList{"startyear"});
        QVERIFY(!b.get("missing").isValid());
        QVERIFY(!b.has("missing"));
    }

    void arrays_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("inRange");
        QTest::newRow("1-D first") << 38 << 0 << 1 << 0 << true;
        QTest::newRow("1-D last") << 38 << 0 << 38 << 0 << true;
        QTest::newRow("1-D zero") << 38 << 0 << 0 << 0 << false;
        QTest::newRow("1-D past end") << 38 << 0 << 39 << 0 << false;
        QTest::newRow("2-D corner") << 6 << 7 << 6 << 7 << true;
        QTest::newRow("2-D column past end") << 6 << 7 << 1 << 8 << false;
        QTest::newRow("2-D row past end") << 6 << 7 << 7 << 1 << false;
        // With a column of 0 the row counts as an element number over the whole array: 6 by 7
        // accepts 1 to 42, and 43 falls outside.
        QTest::newRow("2-D by element number") << 6 << 7 << 42 << 0 << true;
        QTest::newRow("2-D element number past end") << 6 << 7 << 43 << 0 << false;
    }
    void arrays() {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, inRange);
        PropertyBag b;
        b.dimension("Grid", rows, cols, QString(" "));
        QVERIFY(b.isArray("grid"));
        QCOMPARE(b.rows("GRID"), rows);
        QCOMPARE(b.cols("grid"), cols);
        QCOMPARE(b.at("grid", row, col).isValid(), inRange);
        if (inRange) {
            QCOMPARE(b.at("grid", row, col).toString(), QString(" "));
            b.setAt("grid", row, col, 17);
            QCOMPARE(b.at("GRID", row, col).toInt(), 17);
        } else {
            QVERIFY_THROWS_EXCEPTION(Error, b.setAt("grid", row, col, 17));
        }
    }

    void twoDimensionalIsRowMajor() {
        PropertyBag b;
        b.dimension("a", 2, 3, 0);
        b.setAt("a", 2, 1, "x");
        QCOMPARE(b.at("a", 4).toString(), QString("x")); // element 4 is row 2, column 1
        // Element 6 of a 2 by 3 array is (2 - 1) * 3 + 3, so it is row 2, column 3.
        b.setAt("a", 6, "y");
        QCOMPARE(b.at("a", 2, 3).toString(), QString("y"));
    }

    void dimensionReplacesScalarAndResets() {
        PropertyBag b;
        b.set("x", 5);
        b.dimension("x", 3);
        QVERIFY(b.isArray("x"));
        QCOMPARE(b.at("x", 2).toBool(), false); // default fill
        b.setAt("x", 2, true);
        // Dimensioning again keeps nothing of the old content: the true in element 2 gives way to
        // the new fill, 9.
        b.dimension("X", 4, 0, 9);
        QCOMPARE(b.rows("x"), 4);
        QCOMPARE(b.at("x", 2).toInt(), 9);
        QCOMPARE(b.get("x").toInt(), 9); // an array read without index: its first element
        b.set("x", 1);                   // assigning without index sets every element
        QCOMPARE(b.at("x", 4).toInt(), 1);
        QVERIFY(b.isArray("x"));
    }

    void badUse() {
        PropertyBag b;
        QVERIFY_THROWS_EXCEPTION(Error, b.setAt("nothere", 1, 1));
        QVERIFY_THROWS_EXCEPTION(Error, b.dimension("a", 0));
        // Reading from an unknown name is tolerated, with an invalid value and 0 rows, whereas
        // writing to one throws.
        QVERIFY(!b.at("nothere", 1).isValid());
        QCOMPARE(b.rows("nothere"), 0);
        b.set("s", 1);
        QVERIFY(!b.isArray("s"));
        // A scalar does not turn into an array by an indexed write; it has to be dimensioned
        // first.
        QVERIFY_THROWS_EXCEPTION(Error, b.setAt("s", 1, 2));
    }
};

QTEST_GUILESS_MAIN(TestPropertyBag)
#include "tst_propertybag.moc"

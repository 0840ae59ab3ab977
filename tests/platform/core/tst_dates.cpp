/*
 * Runs tables of inputs through the date helpers and compares each result with the expected value.
 * Each slot ending in _data fills the rows, and Qt Test calls the slot of the same name once per
 * row. An invalid QDate means "no date" throughout: impossible dates yield it, and it has a blank
 * text form of its own. The rule for two-digit years is checked twice, through whole texts and on
 * the bare number.
 */
#include "platform/core/dates.h"

#include <QTest>

using namespace calendra;

class TestDates : public QObject {
    Q_OBJECT
  private slots:
    void fromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("four-digit year") << "02/05/2026" << QDate(2026, 2, 5);
        QTest::newRow("no leading zeros") << "2/5/2026" << QDate(2026, 2, 5);
        QTest::newRow("no real day") << "2/30/2005" << QDate();
        QTest::newRow("leap day") << "2/29/2004" << QDate(2004, 2, 29);
        QTest::newRow("leap day of a common year") << "2/29/2005" << QDate();
        QTest::newRow("month 13") << "13/01/2005" << QDate();
        QTest::newRow("day 0") << "1/0/2005" << QDate();
        // Two-digit years split at 50: 49 becomes 2000 + 49, while 50 becomes 1900 + 50.
        QTest::newRow("year 49 rolls to 2049") << "1/1/49" << QDate(2049, 1, 1);
        QTest::newRow("year 50 rolls to 1950") << "1/1/50" << QDate(1950, 1, 1);
        QTest::newRow("year 00") << "12/31/00" << QDate(2000, 12, 31);
        QTest::newRow("year 99") << "12/31/99" << QDate(1999, 12, 31);
        // The month comes first with dashes too, so this is 4 March and not 3 April.
        QTest::newRow("dashes") << "3-4-2010" << QDate(2010, 3, 4);
        // This is the text toText() gives for an invalid date, so an empty field must read back as
        // no date.
        QTest::newRow("blank date text") << "  /  /    " << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("words") << "tomorrow" << QDate();
        // The whole text has to match; a valid date at its start is not enough.
        QTest::newRow("trailing text") << "1/2/2005x" << QDate();
    }
    void fromText() {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(dates::fromText(text), expected);
    }

    void toText_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        QTest::newRow("padded") << QDate(2026, 2, 5) << "02/05/2026";
        QTest::newRow("december") << QDate(1999, 12, 31) << "12/31/1999";
        QTest::newRow("empty date") << QDate() << "  /  /    ";
    }
    void toText() {
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(dates::toText(date), expected);
        // The blank form is left out here because its way back is covered by a row of
        // fromText_data().
        if (date.isValid())
            QCOMPARE(dates::fromText(expected), date); // round trip
    }

    void make_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("real") << 2026 << 1 << 31 << QDate(2026, 1, 31);
        // A day past the end of the month gives no date; it does not roll over to 1 May.
        QTest::newRow("april 31") << 2026 << 4 << 31 << QDate();
        QTest::newRow("feb 29 leap") << 2024 << 2 << 29 << QDate(2024, 2, 29);
        // 1900 divides by 100 but not by 400, so it is no leap year.
        QTest::newRow("feb 29 century") << 1900 << 2 << 29 << QDate();
        QTest::newRow("month 0") << 2026 << 0 << 1 << QDate();
    }
    void make() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QDate, expected);
        QCOMPARE(dates::make(year, month, day), expected);
    }

    void expandYear_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("expected");
        QTest::newRow("0") << 0 << 2000;
        QTest::newRow("49") << 49 << 2049;
        QTest::newRow("50") << 50 << 1950;
        QTest::newRow("99") << 99 << 1999;
        QTest::newRow("four digits kept") << 2005 << 2005;
        // The smallest year left as it is: only 0 to 99 are expanded.
        QTest::newRow("100 kept") << 100 << 100;
    }
    void expandYear() {
        QFETCH(int, year);
        QFETCH(int, expected);
        QCOMPARE(dates::expandYear(year), expected);
    }
};

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"

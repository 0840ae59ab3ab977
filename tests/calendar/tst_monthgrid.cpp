// Month grids: placement, month lengths, the blank, and a held-out check against QDate.
#include "calendar/monthgrid.h"
#include <QDate>
#include <QTest>

using namespace calendra::calendar;

// The grid functions are tested here without a host. A table of chosen months fixes the placement,
// a sweep over two centuries compares buildGrid with QDate, and a last table covers the range of
// years. Cells are numbered from 1 with Sunday first, while the Grid itself is indexed from 0, so
// cell c is read as g[c - 1] throughout.
class tst_monthgrid : public QObject {
    Q_OBJECT
  private slots:
    void grid_data();
    void grid();
    void cellsAreNumbersOrTheBlank();
    void againstQDate();
    void years_data();
    void years();
};

void tst_monthgrid::grid_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    // The same number is expected from firstWeekday: Sunday is 1 and Saturday 7, so the weekday of
    // the 1st is the cell it stands in.
    QTest::addColumn<int>("firstCell"); // cell of day 1
    QTest::addColumn<int>("length");
    QTest::newRow("March 2025 starts on Saturday") << 2025 << 3 << 7 << 31;
    QTest::newRow("August 2026 reaches cell 37") << 2026 << 8 << 7 << 31;
    QTest::newRow("February 2026 starts on Sunday") << 2026 << 2 << 1 << 28;
    QTest::newRow("February 2024 leap") << 2024 << 2 << 5 << 29;
    QTest::newRow("February 2000 leap (400)") << 2000 << 2 << 3 << 29;
    QTest::newRow("February 2100 common (100)") << 2100 << 2 << 2 << 28;
    QTest::newRow("February 2025 common") << 2025 << 2 << 7 << 28;
    QTest::newRow("January 2025") << 2025 << 1 << 4 << 31;
    QTest::newRow("December 2024") << 2024 << 12 << 1 << 31;
    QTest::newRow("January 2026") << 2026 << 1 << 5 << 31;
    QTest::newRow("first Gregorian year") << 1583 << 1 << 7 << 31;
    QTest::newRow("last year") << 9999 << 12 << 4 << 31;
}

void tst_monthgrid::grid() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstCell);
    QFETCH(int, length);
    QCOMPARE(firstWeekday(year, month), firstCell);
    QCOMPARE(monthLength(year, month), length);
    const Grid g = buildGrid(year, month);
    for (int c = 1; c <= kCells; ++c) {
        // With firstCell 7 and 31 days, cell 6 gives 0 and is blank, cell 7 gives 1, cell 37 gives
        // 31, and cell 38 gives 32 and is blank again.
        const int day = c - firstCell + 1;
        if (day >= 1 && day <= length)
            QCOMPARE(g[c - 1], QVariant(day));
        else
            QCOMPARE(g[c - 1], QVariant(QStringLiteral(" ")));
    }
}

void tst_monthgrid::cellsAreNumbersOrTheBlank() {
    const Grid g = buildGrid(2025, 3);
    // March 2025 starts in cell 7, which is index 6. The type is checked apart from the value
    // because toInt() would also accept the text "1".
    QCOMPARE(g[6].typeId(), QMetaType::Int);
    QCOMPARE(g[6].toInt(), 1);
    QCOMPARE(g[0].typeId(), QMetaType::QString);
    QCOMPARE(g[37], gridBlank());
    // A month that does not exist gives an all-blank grid.
    for (const QVariant& cell : buildGrid(2025, 13))
        QCOMPARE(cell, gridBlank());
}

// Every month of 1900 to 2100 against Qt's own calendar.
void tst_monthgrid::againstQDate() {
    // The span includes 1900 and 2100, which are common years, and 2000, which is a leap year, so
    // both century rules are met.
    for (int y = 1900; y <= 2100; ++y)
        for (int m = 1; m <= 12; ++m) {
            const QDate first(y, m, 1);
            // Qt counts Monday as 1 and Sunday as 7. The remainder turns Sunday into 0 and adding
            // 1 gives Sunday 1, Monday 2 and Saturday 7, the numbering of the grid.
            const int w = first.dayOfWeek() % 7 + 1;
            const Grid g = buildGrid(y, m);
            int days = 0;
            for (int c = 1; c <= kCells; ++c) {
                if (g[c - 1].typeId() != QMetaType::Int)
                    continue;
                ++days;
                const QDate date(y, m, g[c - 1].toInt());
                // The first test checks the column, the second the exact cell. For 15 March 2025,
                // w is 7 and the cell must be 7 + 15 - 1 = 21; its column is 20 % 7 + 1 = 7, a
                // Saturday.
                if (date.dayOfWeek() % 7 + 1 != (c - 1) % 7 + 1 || c != w + date.day() - 1)
                    QFAIL(qPrintable(QStringLiteral("%1-%2 cell %3").arg(y).arg(m).arg(c)));
            }
            // The loop above judges only the cells that hold a day, so missing days show up here.
            // As a day has one permitted cell, the right count means that the month is complete.
            if (days != first.daysInMonth())
                QFAIL(qPrintable(QStringLiteral("%1-%2 has %3 days").arg(y).arg(m).arg(days)));
            if (g[37] != gridBlank())
                QFAIL("cell 38 holds a day");
        }
}

// Both ends, 1583 and 9999, are valid. Years outside are moved to the nearer end, so 0 and -5
// become 1583, and valid years come back unchanged.
void tst_monthgrid::years_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("clamped");
    QTest::newRow("1582 before the Gregorian calendar") << 1582 << false << 1583;
    QTest::newRow("1583") << 1583 << true << 1583;
    QTest::newRow("2025") << 2025 << true << 2025;
    QTest::newRow("9999") << 9999 << true << 9999;
    QTest::newRow("10000") << 10000 << false << 9999;
    QTest::newRow("0") << 0 << false << 1583;
    QTest::newRow("-5") << -5 << false << 1583;
}

void tst_monthgrid::years() {
    QFETCH(int, year);
    QFETCH(bool, valid);
    QFETCH(int, clamped);
    QCOMPARE(validYear(year), valid);
    QCOMPARE(clampYear(year), clamped);
}

QTEST_GUILESS_MAIN(tst_monthgrid)
#include "tst_monthgrid.moc"

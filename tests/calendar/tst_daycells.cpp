// loadcommondays: the day cells of the month and the small grids of its neighbours.
#include "calendar/daycells.h"
#include "calendar/monthgrid.h"
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include <QTest>

using namespace calendra;
using namespace calendra::calendar;

namespace {

// Offers properties and nothing else. session() throws, so a grid routine that reached for the
// database would make the test fail.
class GridHost : public Host {
  public:
    PropertyBag bag;
    PropertyBag& props() override { return bag; }
    DataSession& session() override { throw std::logic_error("no session"); }
    QString hostName() const override { return QStringLiteral("printwallcalendar"); }
};

// Cell of day 1 of a written grid (sday, nmw or pmw), 0 when none.
int firstDayCell(const PropertyBag& p, const QString& kind) {
    // The main month numbers its cells straight through, while the small grids use week and
    // weekday. Cell 9 is sday9 in the one and nmw2s2 in the other; cell 38 is w6s3.
    for (int c = 1; c <= 38; ++c) {
        const QString name =
            kind == QLatin1String("sday")
                ? QStringLiteral("sday%1").arg(c)
                : QStringLiteral("%1w%2s%3").arg(kind).arg((c - 1) / 7 + 1).arg((c - 1) % 7 + 1);
        // Blank cells hold a string and day cells an integer, so comparing with the integer 1
        // finds day 1 and no other cell.
        if (p.get(name) == QVariant(1))
            return c;
    }
    return 0;
}

} // namespace

class tst_daycells : public QObject {
    Q_OBJECT
  private slots:
    void full_data();
    void full();
    void sixthRowAndUnwrittenCells();
    void outsideTheYearWritesNothing_data();
    void outsideTheYearWritesNothing();
    void mainMonthOnly();
};

void tst_daycells::full_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("mainFirst");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("nextFirst");
    QTest::addColumn<QString>("prev");
    QTest::addColumn<int>("prevFirst");
    // The first cells follow from the weekdays: January 1, 2025 is a Wednesday (4), February 1 a
    // Saturday (7) and December 1, 2024 a Sunday (1).
    QTest::newRow("January 2025: previous is December 2024 (lm)")
        << 2025 << 1 << 4 << "February" << 7 << "December" << 1;
    QTest::newRow("December 2025: next is January 2026 (nm)")
        << 2025 << 12 << 2 << "January" << 5 << "November" << 7;
    QTest::newRow("March 2025") << 2025 << 3 << 7 << "April" << 3 << "February" << 7;
    // The leap day shows in the next month: February starts on a Thursday (5) and has 29 days, so
    // March starts on a Friday (6). With 28 days it would start in cell 5 again.
    QTest::newRow("February 2024 (leap)") << 2024 << 2 << 5 << "March" << 6 << "January" << 2;
}

void tst_daycells::full() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, mainFirst);
    QFETCH(QString, next);
    QFETCH(int, nextFirst);
    QFETCH(QString, prev);
    QFETCH(int, prevFirst);
    GridHost host;
    host.bag.set(QStringLiteral("startyear"), year);
    // loaddays takes the year from startyear and has to succeed before loadcommondays can pick a
    // month out of that year.
    QVERIFY(loaddays(host, GridSet::Fourteen));
    loadcommondays(host, month, DayCellForm::Full);
    QCOMPARE(firstDayCell(host.bag, QStringLiteral("sday")), mainFirst);
    QCOMPARE(host.bag.get(QStringLiteral("snextmonth")).toString(), next);
    QCOMPARE(firstDayCell(host.bag, QStringLiteral("nm")), nextFirst);
    QCOMPARE(host.bag.get(QStringLiteral("sprevmonth")).toString(), prev);
    QCOMPARE(firstDayCell(host.bag, QStringLiteral("pm")), prevFirst);
    // A 31-day month that starts on a Saturday ends in cell 37, so cell 38 never holds a day and
    // is always the blank string.
    QCOMPARE(host.bag.get(QStringLiteral("sday38")), QVariant(QStringLiteral(" ")));
    // Days must stay integers; firstDayCell relies on that too.
    QCOMPARE(host.bag.get(QStringLiteral("sday%1").arg(mainFirst)).typeId(), QMetaType::Int);
}

// August 2026 reaches cell 37: as the main month in sday36/37, as a neighbour in row 6.
void tst_daycells::sixthRowAndUnwrittenCells() {
    GridHost host;
    host.bag.set(QStringLiteral("startyear"), 2026);
    QVERIFY(loaddays(host, GridSet::Fourteen));
    loadcommondays(host, 8, DayCellForm::Full);
    // Day 1 is in cell 7, so day 30 is in cell 36 and day 31 in cell 37.
    QCOMPARE(host.bag.get(QStringLiteral("sday36")), QVariant(30));
    QCOMPARE(host.bag.get(QStringLiteral("sday37")), QVariant(31));
    loadcommondays(host, 9, DayCellForm::Full); // previous month is August
    // Cells 36 to 38 are the first three of week 6, which puts day 30 in s1, day 31 in s2 and the
    // blank in s3.
    QCOMPARE(host.bag.get(QStringLiteral("pmw6s1")), QVariant(30));
    QCOMPARE(host.bag.get(QStringLiteral("pmw6s2")), QVariant(31));
    QCOMPARE(host.bag.get(QStringLiteral("pmw6s3")), QVariant(QStringLiteral(" ")));
    loadcommondays(host, 7, DayCellForm::Full); // next month is August
    QCOMPARE(host.bag.get(QStringLiteral("nmw6s2")), QVariant(31));
    QCOMPARE(host.bag.get(QStringLiteral("nmw6s3")), QVariant(QStringLiteral(" ")));
    // A grid stops at cell 38, so the names s4 to s7 of week 6 are never created, not even as
    // blanks.
    for (int d = 4; d <= 7; ++d) {
        QVERIFY(!host.bag.has(QStringLiteral("nmw6s%1").arg(d)));
        QVERIFY(!host.bag.has(QStringLiteral("pmw6s%1").arg(d)));
    }
}

void tst_daycells::outsideTheYearWritesNothing_data() {
    QTest::addColumn<int>("month");
    QTest::newRow("0") << 0;
    QTest::newRow("13") << 13;
    QTest::newRow("-1") << -1;
}

// Checked twice: on a bag without day cells, where nothing may appear, and after a valid March,
// where nothing may change.
void tst_daycells::outsideTheYearWritesNothing() {
    QFETCH(int, month);
    GridHost host;
    host.bag.set(QStringLiteral("startyear"), 2025);
    QVERIFY(loaddays(host, GridSet::Fourteen));
    loadcommondays(host, month, DayCellForm::Full);
    QVERIFY(!host.bag.has(QStringLiteral("sday1")));
    loadcommondays(host, 3, DayCellForm::Full);
    // One value from each part that March 2025 writes: day 1 in cell 7, the name of the next
    // month, and February 1 in the last cell of the small grid's first week.
    const QStringList before = {host.bag.get(QStringLiteral("sday7")).toString(),
                                host.bag.get(QStringLiteral("snextmonth")).toString(),
                                host.bag.get(QStringLiteral("pmw1s7")).toString()};
    loadcommondays(host, month, DayCellForm::Full);
    QCOMPARE((QStringList{host.bag.get(QStringLiteral("sday7")).toString(),
                          host.bag.get(QStringLiteral("snextmonth")).toString(),
                          host.bag.get(QStringLiteral("pmw1s7")).toString()}),
             before);
}

// The small calendars' form writes the 38 day cells only; month names stay English.
void tst_daycells::mainMonthOnly() {
    GridHost host;
    host.bag.set(QStringLiteral("startyear"), 2025);
    QVERIFY(loaddays(host, GridSet::ShortNames));
    // March comes first so that its leftovers would show. Its day 29 is in cell 35, while
    // February's day 28 ends in cell 34, so cell 35 must turn blank again.
    loadcommondays(host, 3, DayCellForm::MainMonth);
    loadcommondays(host, 2, DayCellForm::MainMonth);
    QCOMPARE(firstDayCell(host.bag, QStringLiteral("sday")), 7); // February 2025
    QCOMPARE(host.bag.get(QStringLiteral("sday35")), QVariant(QStringLiteral(" ")));
    // Checking for absence, not for blanks, shows that this form never touches the neighbours'
    // properties.
    QVERIFY(!host.bag.has(QStringLiteral("snextmonth")));
    QVERIFY(!host.bag.has(QStringLiteral("nmw1s1")));
}

QTEST_GUILESS_MAIN(tst_daycells)
#include "tst_daycells.moc"

// loaddays on a host: the three grid sets, their names, rebuilding, and refused years.
#include "calendar/monthgrid.h"
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include "platform/db/datasession.h"
#include <QTest>

using namespace calendra;
using namespace calendra::calendar;

// Lets GridSet travel in a QVariant, which is how addColumn and QFETCH carry a data column. The
// macro has to stand outside any namespace, hence the full name.
Q_DECLARE_METATYPE(calendra::calendar::GridSet)

namespace {

// The cell of day 1 and the length of a grid property, or {0, 0} when it holds no day.
QPair<int, int> shape(const PropertyBag& props, const QString& name) {
    // Cells count from 1, so 0 can mean that no day has been seen yet.
    int first = 0, days = 0;
    for (int c = 1; c <= props.rows(name); ++c) {
        const QVariant v = props.at(name, c);
        // The type is tested and not just the value: a day stored as the text "5" is not a day
        // here and falls through to the malformed result.
        if (v.typeId() == QMetaType::Int) {
            if (!first)
                first = c;
            // Days must run 1, 2, 3 without a gap. With day 1 in cell 7, cell 9 must hold 3; a day
            // left over from another month breaks the run and gives {-1, -1}, which no test
            // expects.
            if (v.toInt() != c - first + 1)
                return {-1, -1};
            ++days;
        } else if (v != QVariant(QStringLiteral(" "))) {
            // A cell without a day must hold exactly one blank. An empty string or an unset value
            // counts as malformed.
            return {-1, -1};
        }
    }
    // The run has been checked on the way, so the count is also the number of the last day.
    return {first, days};
}

} // namespace

// The tests give a GridHost a startyear, call loaddays with one of the three grid sets and read
// the grids back from the host's property bag. The helper shape() reduces a grid to the cell of
// day 1 and the number of days, and rejects grids with gaps or foreign values. A valid year yields
// grids of 38 cells and startmonth 12; a refused year must leave the bag without either.
class tst_loaddays : public QObject {
    Q_OBJECT
  private slots:
    void grids_data();
    void grids();
    void namesOfEachSet();
    void rebuildsFromNothing();
    void refusesYears_data();
    void refusesYears();
};

// A host without tables: loaddays touches none, so the session is never used.
class GridHost : public Host {
  public:
    PropertyBag bag;
    PropertyBag& props() override { return bag; }
    // Throwing turns any use of the session into a failure, so the tests also hold loaddays to
    // working from properties alone.
    DataSession& session() override { throw std::logic_error("no session"); }
    QString hostName() const override { return QStringLiteral("printwallcalendar"); }
};

// Cell 1 is a Sunday and cell 7 a Saturday, so firstCell is also the weekday of the 1st. A month
// of 31 days that starts in cell 7 ends in cell 7 + 30 = 37.
void tst_loaddays::grids_data() {
    QTest::addColumn<GridSet>("set");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("length");
    QTest::newRow("14-grid lm is December 2024") << GridSet::Fourteen << 2025 << "lm" << 1 << 31;
    QTest::newRow("14-grid nm is January 2026") << GridSet::Fourteen << 2025 << "nm" << 5 << 31;
    QTest::newRow("14-grid jan 2025") << GridSet::Fourteen << 2025 << "jan" << 4 << 31;
    QTest::newRow("14-grid mar 2025 starts Saturday") << GridSet::Fourteen << 2025 << "mar" << 7 << 31;
    QTest::newRow("long-name february 2024 leap") << GridSet::LongNames << 2024 << "feb" << 5 << 29;
    QTest::newRow("long-name march 2025") << GridSet::LongNames << 2025 << "march" << 7 << 31;
    QTest::newRow("long-name february 2000") << GridSet::LongNames << 2000 << "feb" << 3 << 29;
    QTest::newRow("short-name february 2100") << GridSet::ShortNames << 2100 << "feb" << 2 << 28;
    QTest::newRow("short-name february 2026 on Sunday") << GridSet::ShortNames << 2026 << "feb" << 1 << 28;
    QTest::newRow("short-name august 2026 reaches 37") << GridSet::ShortNames << 2026 << "aug" << 7 << 31;
    // The limit on years applies to startyear, not to the neighbouring months. For 9999 the grid
    // nm falls in January 10000 and for 1583 the grid lm falls in December 1582, and both must
    // still be built.
    QTest::newRow("14-grid nm of 9999 (January 10000)") << GridSet::Fourteen << 9999 << "nm" << 7 << 31;
    QTest::newRow("14-grid lm of 1583 (December 1582)") << GridSet::Fourteen << 1583 << "lm" << 4 << 31;
}

void tst_loaddays::grids() {
    QFETCH(GridSet, set);
    QFETCH(int, year);
    QFETCH(QString, grid);
    QFETCH(int, firstCell);
    QFETCH(int, length);
    GridHost host;
    host.bag.set(QStringLiteral("startyear"), year);
    QVERIFY(loaddays(host, set));
    // The longest reach of a month is cell 37, so the last of the 38 cells is blank in every grid.
    QCOMPARE(host.bag.rows(grid), 38);
    QCOMPARE(shape(host.bag, grid), qMakePair(firstCell, length));
    QCOMPARE(host.bag.get(QStringLiteral("startmonth")).toInt(), 12);
}

void tst_loaddays::namesOfEachSet() {
    // The sets differ in four names: march, april, june and july against mar, apr, jun and jul.
    // The other eight names are common to all sets, and lm and nm exist in the set of fourteen,
    // which otherwise uses the short names: 4 + 8 + 2 = 14.
    const QStringList longOnly{"march", "april", "june", "july"};
    const QStringList shortOnly{"mar", "apr", "jun", "jul"};
    const QStringList both{"jan", "feb", "may", "aug", "sep", "oct", "nov", "dec"};
    const struct {
        GridSet set;
        QStringList present, absent;
    } cases[] = {
        {GridSet::LongNames, longOnly + both, shortOnly + QStringList{"lm", "nm"}},
        {GridSet::ShortNames, shortOnly + both, longOnly + QStringList{"lm", "nm"}},
        {GridSet::Fourteen, shortOnly + both + QStringList{"lm", "nm"}, longOnly},
    };
    for (const auto& c : cases) {
        // A new host for each case, since names left by the previous set would make the check for
        // absent names fail.
        GridHost host;
        host.bag.set(QStringLiteral("startyear"), 2025);
        QVERIFY(loaddays(host, c.set));
        for (const QString& n : c.present)
            QVERIFY2(host.bag.isArray(n), qPrintable(n));
        for (const QString& n : c.absent)
            QVERIFY2(!host.bag.isArray(n), qPrintable(n));
    }
    // The annual variant takes no set. Finding march shows that it uses the long names.
    GridHost annual;
    annual.bag.set(QStringLiteral("startyear"), 2024);
    QVERIFY(loaddaysannual(annual));
    QVERIFY(annual.bag.isArray(QStringLiteral("march")));
}

// A second run leaves only the second year's grids: cells that held days before hold the blank.
void tst_loaddays::rebuildsFromNothing() {
    GridHost host;
    host.bag.set(QStringLiteral("startyear"), 2025); // March 2025: Saturday, cells 7-37
    // The first run puts 31 March in cell 37. The second must clear it, because writing only the
    // new days into cells 1 to 31 would leave the old ones standing behind them.
    QVERIFY(loaddays(host, GridSet::ShortNames));
    host.bag.set(QStringLiteral("startyear"), 2026); // March 2026: Sunday, cells 1-31
    QVERIFY(loaddays(host, GridSet::ShortNames));
    QCOMPARE(shape(host.bag, QStringLiteral("mar")), qMakePair(1, 31));
    QCOMPARE(host.bag.at(QStringLiteral("mar"), 37), QVariant(QStringLiteral(" ")));
}

void tst_loaddays::refusesYears_data() {
    // The column is a QVariant so that one table can hold numbers, a text and no value at all.
    QTest::addColumn<QVariant>("year");
    QTest::newRow("1582") << QVariant(1582);
    QTest::newRow("10000") << QVariant(10000);
    QTest::newRow("0") << QVariant(0);
    QTest::newRow("not a number") << QVariant(QStringLiteral("next year"));
    // An invalid QVariant tells the test not to set startyear, which differs from setting it to
    // something unusable.
    QTest::newRow("missing") << QVariant();
}

void tst_loaddays::refusesYears() {
    QFETCH(QVariant, year);
    GridHost host;
    if (year.isValid())
        host.bag.set(QStringLiteral("startyear"), year);
    QVERIFY(!loaddays(host, GridSet::Fourteen));
    // Refusal must come before any work: neither a grid nor startmonth may appear, so a caller
    // that gets false finds the bag as it was.
    QVERIFY(!host.bag.isArray(QStringLiteral("jan")));
    QVERIFY(!host.bag.has(QStringLiteral("startmonth")));
}

QTEST_GUILESS_MAIN(tst_loaddays)
#include "tst_loaddays.moc"

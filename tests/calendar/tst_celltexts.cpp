// replacethem: the 38 printable cell texts of a month in the project's phonenumbers row.
#include "calendar/celltexts.h"
#include "calendar/gathering.h"
#include "platform/db/cursor.h"
#include "support_tables.h"
#include <QTest>

using namespace calendra;
using namespace calendra::calendar;
using calendra::test::CalendarFixture;

namespace {

// Expected values put this after a project's day text, but not after a date-set entry or a
// holiday.
const QString CR = QString(QChar(13));

// Projects Alpha and Beta are chosen for printing, Gamma is not; created in that order.
void setUp(CalendarFixture& f, const QStringList& ops) {
    f.addProject(QStringLiteral("Alpha"), true);
    f.addProject(QStringLiteral("Beta"), true);
    f.addProject(QStringLiteral("Gamma"), false);
    // An op is "text|project|month|day|text", "hol|date|name" or "set|date|text", with ISO dates.
    // The text itself can't contain a bar, because the split would cut it there. A "set" entry is
    // checked and takes the default expiry of 2001-12-31, yet the rows below expect it to print in
    // 2025.
    for (const QString& op : ops) {
        const QStringList p = op.split(QLatin1Char('|'));
        if (p[0] == QLatin1String("text"))
            f.setDayText(p[1], p[2].toInt(), p[3].toInt(), p[4]);
        else if (p[0] == QLatin1String("hol"))
            f.addHoliday(QDate::fromString(p[1], Qt::ISODate), p[2]);
        else if (p[0] == QLatin1String("set"))
            f.addDateEntry(QStringLiteral("Set"), p[2], QDate::fromString(p[1], Qt::ISODate), true);
    }
}

// The filter decides which phonenumbers row receives the cells. cdata is opened without a filter,
// because the texts of the other chosen projects have to be found as well. A name that no row has
// leaves the filtered table empty.
void openProject(CalendarFixture& f, const QString& project) {
    db::Cursor& phonenumbers = f.session().use(QStringLiteral("phonenumbers"));
    // The name is captured by value because the filter stays on the cursor after this function has
    // returned.
    phonenumbers.setFilter(
        [project](const db::Record& r) { return r.text(QStringLiteral("calname")) == project; });
    phonenumbers.goTop();
    f.session().use(QStringLiteral("cdata"));
}

// Month and year reach the routines through the host's properties, so both are set before
// loadholidays and replacethem are called.
void run(CalendarFixture& f, int month, int year, CellTextForm form = CellTextForm::FirstRow) {
    f.props.set(QStringLiteral("pickedmonthnumber"), month);
    f.props.set(QStringLiteral("startyear"), year);
    loadholidays(f.host());
    replacethem(f.host(), form);
}

} // namespace

class tst_celltexts : public QObject {
    Q_OBJECT
  private slots:
    void cells_data();
    void cells();
    void invalidMonthOrYearLeavesTheRow_data();
    void invalidMonthOrYearLeavesTheRow();
    void sameTextsTwiceAndHostProperties();
    void noRowNoWrite();
};

// A day lands in cell day + w - 1, where w is the cell of day 1, counted from Sunday = 1. March
// 2025 starts on a Saturday, so w is 7 and days 5, 17 and 20 land in cells 11, 23 and 26.
void tst_celltexts::cells_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("printhol");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QStringList>("ops");
    QTest::addColumn<QStringList>("expected"); // "cell=text"; other day cells empty

    QTest::newRow("August 2026 starts on Saturday: day 1 in cell 7, day 31 in cell 37")
        << 2026 << 8 << false << "Alpha" << QStringList{"text|Alpha|8|1|First", "text|Alpha|8|31|Last"}
        << QStringList{"7=First" + CR, "37=Last" + CR};
    QTest::newRow("February 2026 starts on Sunday: day d in cell d")
        << 2026 << 2 << false << "Alpha" << QStringList{"text|Alpha|2|1|One", "text|Alpha|2|28|End"}
        << QStringList{"1=One" + CR, "28=End" + CR};
    // Beta's text is written first but Alpha's is expected first, so the order can't come from the
    // order in which the texts were entered.
    QTest::newRow("two chosen projects on one day, in creation order")
        << 2025 << 3 << false << "Alpha"
        << QStringList{"text|Beta|3|5|From Beta", "text|Alpha|3|5|From Alpha"}
        << QStringList{"11=From Alpha" + CR + "From Beta" + CR};
    // Being open and being chosen are separate: Gamma's row receives the cells, while its own text
    // stays out because c_checked is false.
    QTest::newRow("the open project unchosen: only the chosen projects print")
        << 2025 << 3 << false << "Gamma" << QStringList{"text|Gamma|3|5|Mine", "text|Beta|3|5|Theirs"}
        << QStringList{"11=Theirs" + CR};
    // Days 5 and 6 would fill cells 11 and 12. Neither is listed as expected, so both must come
    // out empty.
    QTest::newRow("a text that begins with a blank or a line break is not printed")
        << 2025 << 3 << false << "Alpha"
        << QStringList{"text|Alpha|3|5| Lead", "text|Alpha|3|6|\nBreak", "text|Alpha|3|7|Kept"}
        << QStringList{"13=Kept" + CR};
    QTest::newRow("a day text goes in as stored, its own trailing blanks included")
        << 2025 << 3 << false << "Alpha" << QStringList{"text|Alpha|3|5|Lunch  ", "text|Beta|3|5|Tea"}
        << QStringList{"11=Lunch  " + CR + "Tea" + CR};
    // The order is day text, date-set entry, holiday. The day text brings its own line break, and
    // a single blank parts the other two.
    QTest::newRow("day text, date-set entry and holiday on one day")
        << 2025 << 3 << true << "Alpha"
        << QStringList{"text|Alpha|3|20|Dinner", "set|2025-03-20|Spring Equinox", "hol|2025-03-20|First Day"}
        << QStringList{"26=Dinner" + CR + "Spring Equinox First Day"};
    QTest::newRow("only a holiday, printhol on")
        << 2025 << 3 << true << "Alpha" << QStringList{"hol|2025-03-17|St. Patrick's Day"}
        << QStringList{"23=St. Patrick's Day"};
    QTest::newRow("only a holiday, printhol off")
        << 2025 << 3 << false << "Alpha" << QStringList{"hol|2025-03-17|St. Patrick's Day"} << QStringList{};
    // printhol governs holidays only, so the date-set entry still prints with it off.
    QTest::newRow("only a date-set entry, printhol off")
        << 2025 << 3 << false << "Alpha" << QStringList{"set|2025-03-20|Spring Equinox"}
        << QStringList{"26=Spring Equinox"};
    // Every cdata row is read through its da fields whatever the length of the month. With day 1
    // in cell 1, da29 falls in cell 29 although February 2026 ends on the 28th.
    QTest::newRow("a text of February 29 in a common year lands after the 28th")
        << 2026 << 2 << false << "Alpha" << QStringList{"text|Alpha|2|29|Leap Party"}
        << QStringList{"29=Leap Party" + CR};
    QTest::newRow("day 38 never reaches a cell; cell 38 stays blank")
        << 2026 << 2 << false << "Alpha" << QStringList{"text|Alpha|2|37|Day 37", "text|Alpha|2|38|Day 38"}
        << QStringList{"37=Day 37" + CR};
    QTest::newRow("another month's texts stay out")
        << 2025 << 4 << false << "Alpha" << QStringList{"text|Alpha|3|5|March"} << QStringList{};
}

void tst_celltexts::cells() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(bool, printhol);
    QFETCH(QString, open);
    QFETCH(QStringList, ops);
    QFETCH(QStringList, expected);
    CalendarFixture f;
    QVERIFY(f.ok());
    setUp(f, ops);
    f.setPrintHolidays(printhol);
    openProject(f, open);
    run(f, month, year);

    // dayOfWeek runs from Monday = 1 to Sunday = 7. The remainder turns Sunday into 0, so Sunday
    // gives cell 1 and Saturday cell 7.
    const int w = QDate(year, month, 1).dayOfWeek() % 7 + 1;
    for (int c = 1; c <= 38; ++c) {
        // Cells before day 1 and cell 38 hold one blank, while a day without text holds an empty
        // string. A listed expectation replaces either default.
        QString want = c < w || c == 38 ? QStringLiteral(" ") : QString();
        // The second section runs from the first equals sign to the end, so an expected text may
        // contain that sign itself.
        for (const QString& e : expected)
            if (e.section(QLatin1Char('='), 0, 0).toInt() == c)
                want = e.section(QLatin1Char('='), 1);
        QCOMPARE(f.cell(open, c), want);
    }
    // The other projects' rows are untouched.
    for (const QString& other : {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")})
        if (other != open)
            QCOMPARE(f.cell(other, 10), QString());
}

void tst_celltexts::invalidMonthOrYearLeavesTheRow_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::newRow("month 0") << 0 << 2025;
    QTest::newRow("month 13 (the back cover)") << 13 << 2025;
    QTest::newRow("year 1582") << 3 << 1582;
    QTest::newRow("year 10000") << 3 << 10000;
}

// A current month or year without a real day 1 writes nothing: the last month's cells stay.
void tst_celltexts::invalidMonthOrYearLeavesTheRow() {
    QFETCH(int, month);
    QFETCH(int, year);
    CalendarFixture f;
    QVERIFY(f.ok());
    setUp(f, {"text|Alpha|3|5|Kept"});
    openProject(f, QStringLiteral("Alpha"));
    // This valid run fills the row with March 2025, so that the invalid run after it has something
    // it could spoil.
    run(f, 3, 2025);
    QCOMPARE(f.cell(QStringLiteral("Alpha"), 11), QString("Kept" + CR));
    // A valid run sets startmonth to its month, so the odd value 99 would be lost if the invalid
    // run got that far.
    f.props.set(QStringLiteral("startmonth"), 99);
    run(f, month, year);
    QCOMPARE(f.cell(QStringLiteral("Alpha"), 11), QString("Kept" + CR));
    // Day 1 of March 2025 is in cell 7, so cell 1 still has the blank from the first run.
    QCOMPARE(f.cell(QStringLiteral("Alpha"), 1), QStringLiteral(" "));
    QCOMPARE(f.props.get(QStringLiteral("startmonth")).toInt(), 99);
}

// A second run over the same row must replace the texts and not add to them, or the line breaks
// and holiday would pile up.
void tst_celltexts::sameTextsTwiceAndHostProperties() {
    CalendarFixture f;
    QVERIFY(f.ok());
    setUp(f, {"text|Alpha|8|1|First", "hol|2026-08-01|Lammas"});
    openProject(f, QStringLiteral("Alpha"));
    QStringList first, second;
    run(f, 8, 2026, CellTextForm::CurrentRow);
    for (int c = 1; c <= 38; ++c)
        first << f.cell(QStringLiteral("Alpha"), c);
    run(f, 8, 2026, CellTextForm::CurrentRow);
    for (int c = 1; c <= 38; ++c)
        second << f.cell(QStringLiteral("Alpha"), c);
    QCOMPARE(second, first);
    // The list counts from 0, so index 6 is cell 7, the cell of August 1, 2026. The holiday prints
    // because the fixture starts with printhol on.
    QCOMPARE(first.at(6), QString("First" + CR + "Lammas"));
    QCOMPARE(f.props.get(QStringLiteral("startmonth")).toInt(), 8);
    // startday is the cell of day 1, not a date. bigedit1 starts with a blank and holds the
    // project's text without the holiday.
    QCOMPARE(f.props.get(QStringLiteral("startday")).toInt(), 7);
    QCOMPARE(f.props.get(QStringLiteral("bigedit1")).toString(), QString(" First" + CR));
}

// Alpha is chosen and has a text to print, but the filter leaves no row to receive it. The text
// must not end up in Alpha's own row instead.
void tst_celltexts::noRowNoWrite() {
    CalendarFixture f;
    QVERIFY(f.ok());
    setUp(f, {"text|Alpha|3|5|Kept"});
    openProject(f, QStringLiteral("Nobody"));
    run(f, 3, 2025);
    QCOMPARE(f.cell(QStringLiteral("Alpha"), 11), QString());
}

// These tests need no widgets, so a main without a GUI application is enough. The moc file is
// included because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_celltexts)
#include "tst_celltexts.moc"

// loadholidays and loadmonths on a host with the shipped tables.
#include "calendar/gathering.h"
#include "platform/db/cursor.h"
#include "support_tables.h"
#include <QTest>

using namespace calendra;
using namespace calendra::calendar;
using calendra::test::CalendarFixture;

namespace {

// The list built by loadholidays ends its entries with a carriage return, so the expected lists
// are joined with one. It is a QString so that plain literals can be added on either side of it.
const QString CR = QString(QChar(13));

// Column 2 of a day's row holds the name and column 1 the date text. The row number is the day of
// the month, not a cell of the month grid.
QString name(PropertyBag& p, const QString& array, int day) {
    return p.at(array, day, 2).toString();
}

} // namespace

// Gathering is driven through properties: a test fills the tables of its own CalendarFixture, sets
// pickedmonthnumber and startyear, calls loadholidays and then reads back the list "holidays" and
// the arrays holidayarray and datesetarray. The month and year must be set before the call, since
// they are its input. Other tests cover the gatherings of the two editors, the state of cursors
// the host already has open, and loadmonths, which fills amonth.
class tst_gathering : public QObject {
    Q_OBJECT
  private slots:
    void gather_data();
    void gather();
    void editorForms();
    void leavesTheHostsCursorsAlone();
    void months();
};

// Every row sees the same tables; the month, year and form vary.
void tst_gathering::gather_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("list");
    // An entry is split at its first "=", so "4=Fireworks" asks for Fireworks in row 4. Days left
    // out of the list are expected to be blank.
    QTest::addColumn<QStringList>("holidayNames"); // "day=name"
    QTest::addColumn<QStringList>("datesetNames");
    // The list keeps both holidays of the 4th in stored order, while the array has one row per day
    // and so keeps the later one, Fireworks. The blank in front of 07/04 is the list's starting
    // value, which is also all that remains when nothing is gathered. Date-set entries go to
    // datesetarray and stay out of the list.
    QTest::newRow("July 2025: two holidays on one day, last stored wins; trimmed names")
        << 7 << 2025 << (" 07/04 Independence Day" + CR + "07/04 Fireworks" + CR + "07/20 Moon Day" + CR)
        << QStringList{"4=Fireworks", "20=Moon Day"} << QStringList{"4=Parade", "20=Full Moon"};
    QTest::newRow("July 2024: the previous year's dates are not gathered")
        << 7 << 2024 << (" 07/01 Last Year" + CR) << QStringList{"1=Last Year"} << QStringList{};
    QTest::newRow("February 2024: the 29th of a leap year")
        << 2 << 2024 << (" 02/29 Leap Day" + CR) << QStringList{"29=Leap Day"} << QStringList{};
    QTest::newRow("February 2025: a common year ends on the 28th")
        << 2 << 2025 << (" 02/28 Last Day" + CR) << QStringList{"28=Last Day"} << QStringList{};
    // The Seasons entry expires in 2001, long before March 2025, and is still expected. The entry
    // of 21 March belongs to a set stored as not chosen, so row 21 must be blank.
    QTest::newRow("March 2025: a chosen set past its expiry still counts; unchosen sets never")
        << 3 << 2025 << QStringLiteral(" ") << QStringList{} << QStringList{"20=Spring Equinox"};
    QTest::newRow("month 13 gathers nothing")
        << 13 << 2025 << QStringLiteral(" ") << QStringList{} << QStringList{};
    QTest::newRow("month 0 gathers nothing")
        << 0 << 2025 << QStringLiteral(" ") << QStringList{} << QStringList{};
    QTest::newRow("year 1582 is refused")
        << 7 << 1582 << QStringLiteral(" ") << QStringList{} << QStringList{};
}

void tst_gathering::gather() {
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QString, list);
    QFETCH(QStringList, holidayNames);
    QFETCH(QStringList, datesetNames);
    // The fixture is built anew for each data row, so nothing gathered for one month can reach the
    // next.
    CalendarFixture f;
    QVERIFY(f.ok());
    f.addHoliday(QDate(2025, 7, 4), QStringLiteral("Independence Day"));
    // Stored after Independence Day on the same date, so the order of these two calls decides
    // which name the array keeps. The blanks around the name must be gone from both the list and
    // the array.
    f.addHoliday(QDate(2025, 7, 4), QStringLiteral("  Fireworks  "));
    f.addHoliday(QDate(2025, 7, 20), QStringLiteral("Moon Day"));
    f.addHoliday(QDate(2024, 7, 1), QStringLiteral("Last Year"));
    f.addHoliday(QDate(2024, 2, 29), QStringLiteral("Leap Day"));
    f.addHoliday(QDate(2025, 2, 28), QStringLiteral("Last Day"));
    // This row lies in the very month that the 1582 case asks for, so an empty result there shows
    // that the year was refused and not that the table had nothing to offer.
    f.addHoliday(QDate(1582, 7, 4), QStringLiteral("Too Early"));
    f.addDateEntry(QStringLiteral("Parades"), QStringLiteral("Parade"), QDate(2025, 7, 4), true);
    f.addDateEntry(QStringLiteral("Moons"), QStringLiteral("New Moon"), QDate(2025, 7, 20), true);
    // Shares 20 July with New Moon from another chosen set. The later row wins across sets as
    // well, so Full Moon is expected, without its blanks.
    f.addDateEntry(QStringLiteral("Moons2"), QStringLiteral(" Full Moon "), QDate(2025, 7, 20), true);
    f.addDateEntry(QStringLiteral("Seasons"), QStringLiteral("Spring Equinox"), QDate(2025, 3, 20), true,
                   QDate(2001, 1, 1));
    f.addDateEntry(QStringLiteral("Off"), QStringLiteral("Not Chosen"), QDate(2025, 3, 21), false);
    f.addDateEntry(QStringLiteral("Off"), QStringLiteral("Not Chosen"), QDate(2025, 7, 5), false);

    // Leftovers of an earlier month must go.
    f.props.dimension(QStringLiteral("holidayarray"), 37, 2, QStringLiteral("old"));
    f.props.set(QStringLiteral("pickedmonthnumber"), month);
    f.props.set(QStringLiteral("startyear"), year);
    loadholidays(f.host());

    QCOMPARE(f.props.get(QStringLiteral("holidays")).toString(), list);
    // Both arrays follow the same layout and are checked by the same loop, with the expected names
    // picked by the array's name.
    for (const QString& array : {QStringLiteral("holidayarray"), QStringLiteral("datesetarray")}) {
        const QStringList& expected = array == QLatin1String("holidayarray") ? holidayNames : datesetNames;
        QVERIFY(f.props.rows(array) >= 37);
        // The rows past the end of the month are checked too: in July, rows 32 to 37 must be blank
        // just like a day without an entry.
        for (int d = 1; d <= 37; ++d) {
            QString want = QStringLiteral(" ");
            for (const QString& e : expected)
                if (e.section(QLatin1Char('='), 0, 0).toInt() == d)
                    want = e.section(QLatin1Char('='), 1);
            QCOMPARE(name(f.props, array, d), want);
            // A day without a name must have no date text either, so a reader may test either
            // column for the blank.
            if (want == QLatin1String(" "))
                QCOMPARE(f.props.at(array, d, 1).toString(), QStringLiteral(" "));
        }
    }
    // The date text is checked for the first expected holiday. Month and day are padded to two
    // digits, so 4 July 2025 gives "07/04/2025".
    if (!holidayNames.isEmpty()) {
        const int day = holidayNames.first().section(QLatin1Char('='), 0, 0).toInt();
        QCOMPARE(f.props.at(QStringLiteral("holidayarray"), day, 1).toString(),
                 QStringLiteral("%1/%2/%3")
                     .arg(month, 2, 10, QLatin1Char('0'))
                     .arg(day, 2, 10, QLatin1Char('0'))
                     .arg(year));
    }
}

// The editors' form: date-set entries join the list and holidayarray; the picture editor's
// list starts empty.
void tst_gathering::editorForms() {
    CalendarFixture f(QStringLiteral("editdates"));
    QVERIFY(f.ok());
    f.addHoliday(QDate(2025, 3, 17), QStringLiteral("St. Patrick's Day"));
    f.addDateEntry(QStringLiteral("Seasons"), QStringLiteral("Spring Equinox"), QDate(2025, 3, 20), true);
    f.addDateEntry(QStringLiteral("Seasons"), QStringLiteral("Spring Again"), QDate(2025, 3, 17), true);
    f.props.set(QStringLiteral("pickedmonthnumber"), 3);
    f.props.set(QStringLiteral("startyear"), 2025);
    // The second argument selects what is gathered and where it goes. Without it, as in gather(),
    // date-set entries land in datesetarray and not in the list.
    loadholidays(f.host(), dayTextEditorGathering());
    // Holidays come first and date-set entries follow in stored order, so the 20th stands before
    // the second entry for the 17th. The list is not sorted by date.
    QCOMPARE(f.props.get(QStringLiteral("holidays")).toString(),
             " 03/17 St. Patrick's Day" + CR + "03/20 Spring Equinox" + CR + "03/17 Spring Again" + CR);
    // The date-set entry is written after the holiday of the same day and replaces St. Patrick's
    // Day in the row, although the list keeps both.
    QCOMPARE(name(f.props, QStringLiteral("holidayarray"), 17), QStringLiteral("Spring Again"));
    QCOMPARE(name(f.props, QStringLiteral("holidayarray"), 20), QStringLiteral("Spring Equinox"));

    // Runs on the same host, so the list of the first call is still there. A text that begins with
    // "03/17 " and no blank shows that it was replaced and not added to.
    loadholidays(f.host(), dayPictureEditorGathering());
    QVERIFY(f.props.get(QStringLiteral("holidays")).toString().startsWith(QLatin1String("03/17 ")));
}

void tst_gathering::leavesTheHostsCursorsAlone() {
    CalendarFixture f;
    QVERIFY(f.ok());
    f.addHoliday(QDate(2025, 1, 1), QStringLiteral("New Year's Day"));
    f.addHoliday(QDate(2025, 1, 20), QStringLiteral("Martin Luther King Day"));
    db::Cursor& holidays = f.session().use(QStringLiteral("holidays"));
    // Opening cdata second makes it the selected cursor, while holidays stays open behind it. That
    // gives the test two things to find unchanged: a row position and the selection.
    f.session().use(QStringLiteral("cdata"));
    // The cursor is parked on a known row before the call. A gathering that walked this cursor
    // instead of one of its own would leave it elsewhere.
    holidays.goBottom();
    const qint64 row = holidays.recno();
    f.props.set(QStringLiteral("pickedmonthnumber"), 1);
    f.props.set(QStringLiteral("startyear"), 2025);
    loadholidays(f.host());
    QCOMPARE(holidays.recno(), row);
    QCOMPARE(f.session().selected()->alias(), QStringLiteral("cdata"));
    // Shows that the rows were really read, since a call that did nothing would also leave the
    // cursors alone.
    QCOMPARE(name(f.props, QStringLiteral("holidayarray"), 20), QStringLiteral("Martin Luther King Day"));
}

void tst_gathering::months() {
    CalendarFixture f;
    QVERIFY(f.ok());
    {
        // The names are written through a session of their own, and the block ends it before
        // loadmonths runs. All twelve names are columns of one row, mo_name1 to mo_name12, so the
        // top row is the one to change.
        db::DataSession setup;
        db::Cursor& months = setup.use(QStringLiteral("months"));
        months.goTop();
        months.replace(QStringLiteral("mo_name1"), QStringLiteral("Enero  "));
        months.replace(QStringLiteral("mo_name12"), QStringLiteral("Diciembre"));
    }
    loadmonths(f.host());
    QCOMPARE(f.props.rows(QStringLiteral("amonth")), 12);
    const QString first = f.props.at(QStringLiteral("amonth"), 1).toString();
    // Month names are not trimmed, unlike holiday names: the two blanks after Enero must survive.
    // The comparison looks at the start of the text, so further padding after it is accepted.
    QVERIFY2(first.startsWith(QLatin1String("Enero  ")), qPrintable(first)); // stored blanks kept
    QVERIFY(f.props.at(QStringLiteral("amonth"), 12).toString().startsWith(QLatin1String("Diciembre")));
}

// The test needs an event loop but no windows, so the guiless main is enough. The moc include
// below is needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_gathering)
#include "tst_gathering.moc"

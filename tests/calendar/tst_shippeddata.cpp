// The shipped holidays and date sets: the rules against published dates, and the generated files.
#include "calendar/astronomy.h"
#include "calendar/gathering.h"
#include "calendar/holidayrules.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "support_tables.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

using namespace calendra::calendar;
using namespace calendra::calendar::rules;

namespace {

// Takes the first holiday of the year whose text matches exactly. An unknown name gives a null
// date, which then fails the comparison with the expected one.
QDate holiday(int year, const QString& name) {
    for (const DatedText& h : holidaysOfYear(year))
        if (h.text == name)
            return h.date;
    return {};
}

// Builds the sets for the year of the date alone and asks for id, day and text together, so the
// right day under another set or wording does not count.
bool inSet(const QString& id, const QDate& date, const QString& text) {
    for (const DateSet& set : dateSets(date.year(), date.year()))
        if (set.id == id)
            for (const DatedText& e : set.entries)
                if (e.date == date && e.text == text)
                    return true;
    return false;
}

// The folder comes from the environment variable CALENDRA_SHARE. A file that cannot be opened, or
// that is not a JSON array, gives an empty array; callers must therefore check for rows first, or
// their loops would pass without looking at anything.
QJsonArray readShipped(const QString& file) {
    QFile f(QDir(qEnvironmentVariable("CALENDRA_SHARE")).filePath(QStringLiteral("data/") + file));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).array();
}

} // namespace

// The data is checked in three stages. First the rules are compared with known dates, and the
// astronomy beneath them with worked examples. Then the shipped JSON files are checked for
// columns, types, lengths and years. Finally those files are loaded into a fixture's tables and
// gathered for one month, which joins the files to the code that reads them.
class tst_shippeddata : public QObject {
    Q_OBJECT
  private slots:
    void holidays_data();
    void holidays();
    void dateSetEntries_data();
    void dateSetEntries();
    void meeusExamples();
    void moonsAreAboutALunationApart();
    void holidayFile();
    void datesetFile();
    void loadedRowsAreGathered();
};

void tst_shippeddata::holidays_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDate>("date");
    // The dates sit where a rule could slip. Easter covers 23 March 2008 and 25 April 2038, the
    // latest day it can fall on. November 2000 has five Thursdays, so the 23rd tells the fourth
    // from the last. Daylight saving has a pair on each side of the change in 2007, from April and
    // October to March and November.
    const struct {
        const char* name;
        QDate date;
    } rows[] = {
        {"Easter Sunday", QDate(2000, 4, 23)},          {"Easter Sunday", QDate(2008, 3, 23)},
        {"Easter Sunday", QDate(2011, 4, 24)},          {"Easter Sunday", QDate(2019, 4, 21)},
        {"Easter Sunday", QDate(2024, 3, 31)},          {"Easter Sunday", QDate(2025, 4, 20)},
        {"Easter Sunday", QDate(2038, 4, 25)},          {"Good Friday", QDate(2025, 4, 18)},
        {"Thanksgiving Day", QDate(2000, 11, 23)},      {"Thanksgiving Day", QDate(2024, 11, 28)},
        {"Thanksgiving Day", QDate(2025, 11, 27)},      {"Memorial Day", QDate(2024, 5, 27)},
        {"Memorial Day", QDate(2025, 5, 26)},           {"Labor Day", QDate(2025, 9, 1)},
        {"Martin Luther King Day", QDate(2025, 1, 20)}, {"Presidents' Day", QDate(2024, 2, 19)},
        {"Mother's Day", QDate(2025, 5, 11)},           {"Father's Day", QDate(2024, 6, 16)},
        {"Columbus Day", QDate(2025, 10, 13)},          {"Independence Day", QDate(2060, 7, 4)},
        {"Daylight Saving Begins", QDate(2006, 4, 2)},  {"Daylight Saving Ends", QDate(2006, 10, 29)},
        {"Daylight Saving Begins", QDate(2007, 3, 11)}, {"Daylight Saving Ends", QDate(2007, 11, 4)},
        {"Daylight Saving Begins", QDate(2024, 3, 10)}, {"Daylight Saving Ends", QDate(2024, 11, 3)},
        {"Daylight Saving Begins", QDate(2025, 3, 9)},  {"Daylight Saving Ends", QDate(2025, 11, 2)},
    };
    // The year is part of the row's name because the same holiday appears for several years.
    for (const auto& r : rows)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(r.name)).arg(r.date.year())))
            << QString::fromLatin1(r.name) << r.date;
}

void tst_shippeddata::holidays() {
    QFETCH(QString, name);
    QFETCH(QDate, date);
    QCOMPARE(holiday(date.year(), name), date);
}

// Published dates (UTC) of equinoxes, solstices and moon phases; the feasts after Easter.
void tst_shippeddata::dateSetEntries_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    // Some moments lie minutes before midnight, so a small error in the computed time would move
    // the entry to the next day. The feasts hang on Easter: for 31 March 2024, Ash Wednesday is 46
    // days earlier, Ascension Day 39 days later and Pentecost 49 days later. Corpus Christi in
    // 2025 is 60 days after 20 April.
    const struct {
        const char* id;
        QDate date;
        const char* text;
    } rows[] = {
        {"Seasons", QDate(2000, 3, 20), "Spring Equinox"},
        {"Seasons", QDate(2000, 12, 21), "Winter Solstice"},
        {"Seasons", QDate(2008, 6, 20), "Summer Solstice"}, // 23:59 UTC
        {"Seasons", QDate(2024, 6, 20), "Summer Solstice"},
        {"Seasons", QDate(2024, 9, 22), "Autumn Equinox"},
        {"Seasons", QDate(2025, 6, 21), "Summer Solstice"},
        {"Seasons", QDate(2025, 12, 21), "Winter Solstice"},
        {"Full Moons", QDate(2000, 1, 21), "Full Moon"},
        {"Full Moons", QDate(2024, 4, 23), "Full Moon"}, // 23:49 UTC
        {"Full Moons", QDate(2024, 12, 15), "Full Moon"},
        {"Full Moons", QDate(2025, 3, 14), "Full Moon"},
        {"Full Moons", QDate(2025, 9, 7), "Full Moon"},
        {"New Moons", QDate(2000, 1, 6), "New Moon"},
        {"New Moons", QDate(2024, 4, 8), "New Moon"},
        {"New Moons", QDate(2024, 12, 30), "New Moon"},
        {"New Moons", QDate(2025, 3, 29), "New Moon"},
        {"Christian Feasts", QDate(2024, 2, 14), "Ash Wednesday"},
        {"Christian Feasts", QDate(2024, 5, 9), "Ascension Day"},
        {"Christian Feasts", QDate(2024, 5, 19), "Pentecost"},
        {"Christian Feasts", QDate(2025, 3, 5), "Ash Wednesday"},
        {"Christian Feasts", QDate(2025, 5, 29), "Ascension Day"},
        {"Christian Feasts", QDate(2025, 6, 8), "Pentecost"},
        {"Christian Feasts", QDate(2025, 6, 19), "Corpus Christi"},
    };
    // Id and text differ in the moon sets, where "Full Moons" holds entries named "Full Moon", so
    // the two are passed separately. The ISO date keeps the row names distinct.
    for (const auto& r : rows)
        QTest::newRow(
            qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(r.text), r.date.toString(Qt::ISODate))))
            << QString::fromLatin1(r.id) << r.date << QString::fromLatin1(r.text);
}

void tst_shippeddata::dateSetEntries() {
    QFETCH(QString, id);
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QVERIFY(inSet(id, date, text));
}

// The worked examples of Meeus (chapters 27 and 49) to the fifth decimal of a day.
void tst_shippeddata::meeusExamples() {
    // Scaling by 100000 and rounding compares whole numbers, so digits after the fifth decimal do
    // not matter. The expected value stands for day 2437837.39245. Comparing the doubles directly
    // would be stricter than the printed example allows.
    QCOMPARE(qRound64(astronomy::seasonJde(1962, astronomy::Season::JuneSolstice) * 1e5), 243783739245LL);
    QCOMPARE(qRound64(astronomy::moonPhaseJde(-283, astronomy::Phase::New) * 1e5), 244319265118LL);
}

void tst_shippeddata::moonsAreAboutALunationApart() {
    for (const DateSet& set : dateSets(kFirstShippedYear, kLastShippedYear)) {
        // Picks the full and new moons by the end of their id. The other sets have no steady
        // spacing to check.
        if (!set.id.endsWith(QLatin1String("Moons")))
            continue;
        // Twelve lunations take about 354 days, so no year has fewer than twelve moons of one
        // phase. The check also ensures that first() and last() below have an entry to return.
        QVERIFY(set.entries.size() >= 12 * 61);
        // The gaps checked below say nothing about the ends, so the first and last years are
        // checked on their own.
        QCOMPARE(set.entries.first().date.year(), kFirstShippedYear);
        QCOMPARE(set.entries.last().date.year(), kLastShippedYear);
        for (int i = 1; i < set.entries.size(); ++i) {
            // A lunation averages about 29.53 days, so dates are 29 or 30 days apart. A moon left
            // out would give a gap of about 59, a repeated one 0 and a wrong order a negative
            // number.
            const qint64 gap = set.entries[i - 1].date.daysTo(set.entries[i].date);
            QVERIFY2(gap >= 29 && gap <= 30, qPrintable(set.entries[i].date.toString(Qt::ISODate)));
        }
    }
}

void tst_shippeddata::holidayFile() {
    const QJsonArray rows = readShipped(QStringLiteral("holidays.json"));
    QVERIFY(!rows.isEmpty());
    QSet<int> years;
    for (const QJsonValue& v : rows) {
        const QJsonObject row = v.toObject();
        const QStringList keys = row.keys();
        // Comparing sets ignores the order of the keys but fails on a missing or an extra one. The
        // parentheses around the expected set keep the commas inside its braces from splitting the
        // macro's arguments.
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()),
                 (QSet<QString>{QStringLiteral("hdate"), QStringLiteral("hdesc")}));
        const QDate date = QDate::fromString(row.value(QStringLiteral("hdate")).toString(), Qt::ISODate);
        QVERIFY(date.isValid());
        const QString desc = row.value(QStringLiteral("hdesc")).toString();
        // The length limit applies to the stored text, so a longer holiday name has to be
        // shortened before it reaches the file.
        QVERIFY(!desc.isEmpty() && desc.size() <= kMaxDescription);
        years.insert(date.year());
    }
    QCOMPARE(years.size(), kLastShippedYear - kFirstShippedYear + 1);
    QVERIFY(years.contains(kFirstShippedYear) && years.contains(kLastShippedYear));
    // Ties the file to the rules by its number of rows: a rule that adds or drops holidays fails
    // here until the file holds the same number.
    QCOMPARE(rows.size(), holidayRows(kFirstShippedYear, kLastShippedYear).size());
}

void tst_shippeddata::datesetFile() {
    const QJsonArray rows = readShipped(QStringLiteral("dateset.json"));
    QVERIFY(!rows.isEmpty());
    // These six columns must be present in every row, with no others.
    const QSet<QString> columns{QStringLiteral("ds_id"),     QStringLiteral("ds_desc"),
                                QStringLiteral("ds_date"),   QStringLiteral("ds_checked"),
                                QStringLiteral("ds_expire"), QStringLiteral("ds_navto")};
    QSet<QString> ids;
    for (const QJsonValue& v : rows) {
        const QJsonObject row = v.toObject();
        const QStringList keys = row.keys();
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()), columns);
        QVERIFY(QDate::fromString(row.value(QStringLiteral("ds_date")).toString(), Qt::ISODate).isValid());
        // The expiry date has to be a real date, even though gathering still takes chosen entries
        // that are past it.
        QVERIFY(QDate::fromString(row.value(QStringLiteral("ds_expire")).toString(), Qt::ISODate).isValid());
        // The tick must be a JSON true or false; a 0 or 1 would fail.
        QVERIFY(row.value(QStringLiteral("ds_checked")).isBool());
        QVERIFY(row.value(QStringLiteral("ds_desc")).toString().size() <= kMaxDescription);
        ids.insert(row.value(QStringLiteral("ds_id")).toString());
    }
    // Collected over all rows, the ids must be exactly these four. Adding a set to the file means
    // adding it here.
    QCOMPARE(ids, (QSet<QString>{QStringLiteral("Seasons"), QStringLiteral("Full Moons"),
                                 QStringLiteral("New Moons"), QStringLiteral("Christian Feasts")}));
}

// The shipped files load into the declared tables and the month gathering finds their rows.
void tst_shippeddata::loadedRowsAreGathered() {
    calendra::test::CalendarFixture f;
    QVERIFY(f.ok());
    const QDir data(QDir(qEnvironmentVariable("CALENDRA_SHARE")).filePath(QStringLiteral("data")));
    auto& db = calendra::db::Database::instance();
    db.loadRows(QStringLiteral("holidays"), data.filePath(QStringLiteral("holidays.json")));
    db.loadRows(QStringLiteral("dateset"), data.filePath(QStringLiteral("dateset.json")));
    {
        // Ticks are written through a separate session that ends with the block, before the
        // gathering opens the tables.
        calendra::db::DataSession setup;
        calendra::db::Cursor& sets = setup.use(QStringLiteral("dateset"));
        // Walks the table from the top to its end and ticks the full moons, since gathering takes
        // chosen sets only. The other sets keep the tick they were shipped with.
        for (sets.goTop(); !sets.eof(); sets.skip())
            if (sets.text(QStringLiteral("ds_id")) == QLatin1String("Full Moons"))
                sets.replace(QStringLiteral("ds_checked"), true);
    }
    f.props.set(QStringLiteral("pickedmonthnumber"), 11);
    f.props.set(QStringLiteral("startyear"), 2025);
    loadholidays(f.host());
    QCOMPARE(f.props.at(QStringLiteral("holidayarray"), 27, 2).toString(),
             QStringLiteral("Thanksgiving Day"));
    QCOMPARE(f.props.at(QStringLiteral("holidayarray"), 2, 2).toString(),
             QStringLiteral("Daylight Saving Ends"));
    QCOMPARE(f.props.at(QStringLiteral("datesetarray"), 5, 2).toString(), QStringLiteral("Full Moon"));
    // The new moon of 20 November 2025 belongs to a set that this test does not tick, so its row
    // must stay blank.
    QCOMPARE(f.props.at(QStringLiteral("datesetarray"), 20, 2).toString(), QStringLiteral(" "));
    // Searches for one entry because the list holds the other holidays of November too.
    QVERIFY(f.props.get(QStringLiteral("holidays")).toString().contains(QLatin1String("11/11 Veterans Day")));
}

QTEST_GUILESS_MAIN(tst_shippeddata)
#include "tst_shippeddata.moc"

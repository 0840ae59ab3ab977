/*
 * Computes United States holidays, seasons, moon phases and the feasts tied to Easter from rules,
 * and turns them into JSON rows. The weekday helpers and easterSunday give single dates;
 * holidaysOfYear and dateSets gather them into lists sorted by date, the latter with times from
 * the astronomy routines. holidayRows and datesetRows flatten those lists for a range of years,
 * both ends included. No state is kept between calls, so the functions can be called in any order.
 */
#include "calendar/holidayrules.h"
#include "calendar/astronomy.h"
#include <QJsonObject>
#include <algorithm>

namespace calendra::calendar::rules {

namespace {

// These follow the Sunday 1 count of sundayFirst, not QDate's own, where 1 would mean Monday.
constexpr int kSunday = 1, kMonday = 2, kThursday = 5;

// QDate::dayOfWeek is Monday 1 .. Sunday 7; the rules count Sunday 1 .. Saturday 7.
int sundayFirst(const QDate& d) {
    // Sunday 7 becomes 7 % 7 + 1 = 1, Monday 1 becomes 2 and Saturday 6 becomes 7.
    return d.dayOfWeek() % 7 + 1;
}

// Entries on the same date stay in the order they were added. In 2018 Easter fell on April 1, so
// April Fools' Day, added first, stays ahead of Easter Sunday.
void sortByDate(QVector<DatedText>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const DatedText& a, const DatedText& b) { return a.date < b.date; });
}

QString iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

} // namespace

QDate easterSunday(int year) {
    // Anonymous Gregorian algorithm (Meeus, chapter 8).
    const int a = year % 19, b = year / 100, c = year % 100;
    const int d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    // h counts the days from March 21 to the church's full moon, and l below the further days that
    // lead to the Sunday after it. For 2024, a = 10, b = 20, d = 5 and g = 6 give h = 214 % 30 =
    // 4, and l = 40 % 7 = 5.
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    // m is 1 just in the rare late cases and takes one week off. For 1981, h = 29 and l = 6 give
    // 456 / 451 = 1, so Easter is April 19 and not April 26.
    const int m = (a + 11 * h + 22 * l) / 451;
    // 114 is 3 * 31 + 21, so h + l = 0 would give March 22, the earliest Easter. For 2024 the sum
    // is 4 + 5 + 114 = 123: month 3, day 30 + 1 = 31.
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

QDate nthWeekday(int year, int month, int weekday, int n) {
    const QDate first(year, month, 1);
    // Adding 7 keeps the difference from going negative before the remainder is taken.
    // Thanksgiving 2024: November 1 is a Friday (6), so shift = (5 - 6 + 7) % 7 = 6, and 6 + 21
    // days later is November 28. The result is not checked against the month's end, so n = 5 can
    // run into the next month.
    const int shift = (weekday - sundayFirst(first) + 7) % 7;
    return first.addDays(shift + 7 * (n - 1));
}

QDate lastWeekday(int year, int month, int weekday) {
    const QDate last(year, month, QDate(year, month, 1).daysInMonth());
    // Steps back from the last day by 0 to 6 days. Memorial Day 2024: May 31 is a Friday (6), (6 -
    // 2 + 7) % 7 = 4, which gives May 27.
    return last.addDays(-((sundayFirst(last) - weekday + 7) % 7));
}

QDate usDstStart(int year) {
    return year <= 2006 ? nthWeekday(year, 4, kSunday, 1) : nthWeekday(year, 3, kSunday, 2);
}

QDate usDstEnd(int year) {
    return year <= 2006 ? lastWeekday(year, 10, kSunday) : nthWeekday(year, 11, kSunday, 1);
}

QVector<DatedText> holidaysOfYear(int y) {
    QVector<DatedText> list;
    auto add = [&](const QDate& d, const char* text) { list.push_back({d, QString::fromLatin1(text)}); };
    add(QDate(y, 1, 1), "New Year's Day");
    add(nthWeekday(y, 1, kMonday, 3), "Martin Luther King Day");
    add(QDate(y, 2, 2), "Groundhog Day");
    add(QDate(y, 2, 14), "Valentine's Day");
    add(nthWeekday(y, 2, kMonday, 3), "Presidents' Day");
    add(QDate(y, 3, 17), "St. Patrick's Day");
    add(QDate(y, 4, 1), "April Fools' Day");
    add(QDate(y, 4, 22), "Earth Day");
    const QDate easter = easterSunday(y);
    add(easter.addDays(-2), "Good Friday");
    add(easter, "Easter Sunday");
    add(nthWeekday(y, 5, kSunday, 2), "Mother's Day");
    add(lastWeekday(y, 5, kMonday), "Memorial Day");
    add(QDate(y, 6, 14), "Flag Day");
    add(nthWeekday(y, 6, kSunday, 3), "Father's Day");
    // A year therefore has 25 entries up to 2020 and 26 from 2021 on.
    if (y >= 2021) // a federal holiday since 2021
        add(QDate(y, 6, 19), "Juneteenth");
    add(QDate(y, 7, 4), "Independence Day");
    add(nthWeekday(y, 9, kMonday, 1), "Labor Day");
    add(nthWeekday(y, 10, kMonday, 2), "Columbus Day");
    add(QDate(y, 10, 31), "Halloween");
    add(QDate(y, 11, 11), "Veterans Day");
    add(nthWeekday(y, 11, kThursday, 4), "Thanksgiving Day");
    add(QDate(y, 12, 24), "Christmas Eve");
    add(QDate(y, 12, 25), "Christmas Day");
    add(QDate(y, 12, 31), "New Year's Eve");
    add(usDstStart(y), "Daylight Saving Begins");
    add(usDstEnd(y), "Daylight Saving Ends");
    // The entries above are not added in date order: the clock changes come last and Easter moves,
    // so the list needs this sort to keep the order the header promises.
    sortByDate(list);
    return list;
}

QVector<DateSet> dateSets(int from, int to) {
    using namespace astronomy;
    // All four sets expire together on the last day of the range, 2060-12-31 for the shipped
    // tables.
    const QDate expire(to, 12, 31);
    DateSet seasons{QStringLiteral("Seasons"), expire, {}};
    DateSet full{QStringLiteral("Full Moons"), expire, {}};
    DateSet fresh{QStringLiteral("New Moons"), expire, {}};
    DateSet feasts{QStringLiteral("Christian Feasts"), expire, {}};

    for (int y = from; y <= to; ++y) {
        seasons.entries.push_back(
            {utcDate(seasonJde(y, Season::MarchEquinox)), QStringLiteral("Spring Equinox")});
        seasons.entries.push_back(
            {utcDate(seasonJde(y, Season::JuneSolstice)), QStringLiteral("Summer Solstice")});
        seasons.entries.push_back(
            {utcDate(seasonJde(y, Season::SeptemberEquinox)), QStringLiteral("Autumn Equinox")});
        seasons.entries.push_back(
            {utcDate(seasonJde(y, Season::DecemberSolstice)), QStringLiteral("Winter Solstice")});

        const QDate easter = easterSunday(y);
        // Offsets are days from Easter Sunday. With Easter on March 31, 2024, -46 gives February
        // 14, 39 gives May 9 and 60 gives May 30.
        const struct {
            int offset;
            const char* name;
        } feastDays[] = {{-46, "Ash Wednesday"}, {-7, "Palm Sunday"}, {-3, "Maundy Thursday"},
                         {39, "Ascension Day"},  {49, "Pentecost"},   {56, "Trinity Sunday"},
                         {60, "Corpus Christi"}};
        for (const auto& f : feastDays)
            feasts.entries.push_back({easter.addDays(f.offset), QString::fromLatin1(f.name)});
    }
    // The loop runs past the end of the last year, and the year tests below drop what falls
    // outside the range. New and full moon are tested separately because the two phases of one
    // lunation can lie on either side of New Year.
    for (long k = firstLunation(from); k <= firstLunation(to + 1) + 2; ++k) {
        const QDate n = utcDate(moonPhaseJde(k, Phase::New));
        const QDate f = utcDate(moonPhaseJde(k, Phase::Full));
        if (n.year() >= from && n.year() <= to)
            fresh.entries.push_back({n, QStringLiteral("New Moon")});
        if (f.year() >= from && f.year() <= to)
            full.entries.push_back({f, QStringLiteral("Full Moon")});
    }
    // The list holds pointers so that the sets themselves are sorted and not copies of them.
    for (DateSet* set : {&seasons, &full, &fresh, &feasts})
        sortByDate(set->entries);
    return {seasons, full, fresh, feasts};
}

// Years ascend and each year is already sorted, so the whole array is in date order. It is empty
// when from is after to.
QJsonArray holidayRows(int from, int to) {
    QJsonArray rows;
    for (int y = from; y <= to; ++y)
        for (const DatedText& h : holidaysOfYear(y))
            rows.append(
                QJsonObject{{QStringLiteral("hdate"), iso(h.date)}, {QStringLiteral("hdesc"), h.text}});
    return rows;
}

// Rows are grouped by set in the order dateSets returns them, and sorted by date just within a
// set. The set's name and expiry date are repeated on each of its rows.
QJsonArray datesetRows(int from, int to) {
    QJsonArray rows;
    for (const DateSet& set : dateSets(from, to))
        for (const DatedText& e : set.entries)
            rows.append(QJsonObject{{QStringLiteral("ds_id"), set.id},
                                    {QStringLiteral("ds_desc"), e.text},
                                    {QStringLiteral("ds_date"), iso(e.date)},
                                    {QStringLiteral("ds_checked"), false},
                                    {QStringLiteral("ds_expire"), iso(set.expire)},
                                    {QStringLiteral("ds_navto"), QString()}});
    return rows;
}

} // namespace calendra::calendar::rules

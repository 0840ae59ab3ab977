/*
 * Provides the calendar arithmetic and lays a month out on its 38 cells. Weekdays come from a day
 * count relative to 1970-01-01, month lengths from isValidDate, and buildGrid combines the two.
 * Nothing here keeps state.
 */
#include "calendar/monthgrid.h"
#include <algorithm>

namespace calendra::calendar {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (civil-from-days inverse).
long long daysFromCivil(long long y, int m, int d) {
    // The count treats March as the first month, so that a leap day ends its year; January and
    // February belong to the year before.
    y -= m <= 2 ? 1 : 0;
    // Subtracting 399 makes the division round down for negative years: -1 gives era -1 and yoe
    // 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Days before the month, counted from March 1: March gives 2 / 5 = 0, April 155 / 5 = 31, May
    // 308 / 5 = 61.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 Gregorian years; 719468 moves the zero point from
    // 0000-03-01 to 1970-01-01.
    return era * 146097 + doe - 719468;
}

const char* const kEnglish[12] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
const char* const kShort[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                "jul", "aug", "sep", "oct", "nov", "dec"};
const char* const kLong[12] = {"jan",  "feb", "march", "april", "may", "june",
                               "july", "aug", "sep",   "oct",   "nov", "dec"};

} // namespace

bool validYear(int year) {
    return year >= kMinYear && year <= kMaxYear;
}
int clampYear(int year) {
    return std::clamp(year, kMinYear, kMaxYear);
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool isValidDate(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1)
        return false;
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int last = month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
    return day <= last;
}

int monthLength(int year, int month) {
    for (int day = 32; day >= 28; --day)
        if (isValidDate(year, month, day))
            return day;
    return 0;
}

// The second remainder keeps days before 1970 in range: for 1969-12-27, days is -5, (-1 % 7 + 7) %
// 7 = 6, and the result is 7, a Saturday.
int weekday(int year, int month, int day) {
    const long long days = daysFromCivil(year, month, day);
    // 1970-01-01 was a Thursday (5 when Sunday is 1).
    return int(((days + 4) % 7 + 7) % 7) + 1;
}

int firstWeekday(int year, int month) {
    return weekday(year, month, 1);
}

QString englishMonthName(int month) {
    return month >= 1 && month <= 12 ? QString::fromLatin1(kEnglish[month - 1]) : QString();
}

QVariant gridBlank() {
    return QVariant(QStringLiteral(" "));
}

Grid buildGrid(int year, int month) {
    Grid grid;
    grid.fill(gridBlank());
    const int length = monthLength(year, month);
    if (length == 0)
        return grid;
    const int w = firstWeekday(year, month);
    // Day 1 goes to index w - 1. The highest index is 7 + 31 - 2 = 36, so even the longest month
    // fits and cell 38 stays blank.
    for (int d = 1; d <= length; ++d)
        grid[w + d - 2] = QVariant(d);
    return grid;
}

QString gridName(GridSet set, int month) {
    if (month < 1 || month > 12)
        return {};
    // Fourteen shares the short names; its lm and nm do not come from here.
    return QString::fromLatin1(set == GridSet::LongNames ? kLong[month - 1] : kShort[month - 1]);
}

} // namespace calendra::calendar

#pragma once
#include <QString>
#include <QVariant>
#include <array>

namespace calendra {
class Host;
}

namespace calendra::calendar {

// The years the program accepts: the Gregorian calendar, 1583 to 9999. Year boxes clamp to
// them; every routine below refuses a year outside them instead of computing a weekday.
inline constexpr int kMinYear = 1583;
inline constexpr int kMaxYear = 9999;
bool validYear(int year);
int clampYear(int year);

// Calendar arithmetic of the proleptic Gregorian calendar (valid for any year; the routines
// that take a year from a host check it with validYear first).
bool isLeapYear(int year);
bool isValidDate(int year, int month, int day);
int monthLength(int year, int month);  // 28 to 31: days 32, 31, 30, 29, 28 tried in turn; 0 for a bad month
int firstWeekday(int year, int month); // weekday of day 1: Sunday 1 .. Saturday 7
int weekday(int year, int month, int day); // Sunday 1 .. Saturday 7
QString englishMonthName(int month);       // "January" .. "December"; empty outside 1 to 12

// A month laid out on 38 cells in rows of seven, Sunday first: day d lies in cell w + d - 1
// (w = weekday of day 1). A day cell holds the day number as an int; every other cell the
// grid's blank, one space. Index 0 is cell 1.
inline constexpr int kCells = 38;
using Grid = std::array<QVariant, kCells>;
QVariant gridBlank();                // QString(" ")
Grid buildGrid(int year, int month); // every cell blank for a month outside 1 to 12

// The grid sets a host can keep, by the property names its report layouts print:
//   Fourteen:   lm (December of startyear - 1), nm (January of startyear + 1), jan .. dec
//   LongNames:  jan, feb, march, april, may, june, july, aug, sep, oct, nov, dec
//   ShortNames: jan, feb, mar, apr, may, jun, jul, aug, sep, oct, nov, dec
enum class GridSet { Fourteen, LongNames, ShortNames };
QString gridName(GridSet set, int month); // property name of month 1 to 12 in the set

// loaddays: rebuilds every grid of the set for the host's `startyear` (lm and nm too for the
// Fourteen set), each as a 38-cell array property, in the order lm, nm, jan .. dec. While it
// runs it keeps the grid's month in `startmonth` (12 on return) and the month length in
// `endday`. A missing or invalid `startyear` (outside 1583 to 9999) is refused: nothing is
// written and false is returned. A host that is a widget is redrawn; no table is touched.
bool loaddays(Host& host, GridSet set);
// The long-name set under the order screen's own name.
inline bool loaddaysannual(Host& host) {
    return loaddays(host, GridSet::LongNames);
}

// The host's month and year as the per-month routines take them: `pickedmonthnumber` and
// `startyear`. False when the month is outside 1 to 12 or the year outside 1583 to 9999.
bool hostMonthYear(Host& host, int& month, int& year);

} // namespace calendra::calendar

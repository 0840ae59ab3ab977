#pragma once
#include <QDate>
#include <QString>

namespace calendra::dates {

// Dates as the screens write and read them: month/day/year with a four-digit year.
// Reading is lenient: a text that names no real day (2/30/2005) gives an empty (null) date,
// never an error. Two-digit years roll over at 50: 00-49 are 2000-2049, 50-99 are 1950-1999.
QDate fromText(const QString& text);
QString toText(const QDate& date);        // "02/05/2026"; an empty date gives "  /  /    "
QDate make(int year, int month, int day); // null when the day does not exist
int expandYear(int year);                 // applies the rollover to 0-99, leaves others

} // namespace calendra::dates

#pragma once
#include <QDate>
#include <QJsonArray>
#include <QString>
#include <QVector>

namespace calendra::calendar::rules {

// The rules behind the shipped `holidays` and `dateset` rows. The generator in gen/ writes
// them at build time; the tests check them against published dates.

QDate easterSunday(int year);                              // Gregorian computus
QDate nthWeekday(int year, int month, int weekday, int n); // weekday Sunday 1 .. Saturday 7, n >= 1
QDate lastWeekday(int year, int month, int weekday);
QDate usDstStart(int year); // first Sunday of April until 2006, second Sunday of March from 2007
QDate usDstEnd(int year);   // last Sunday of October until 2006, first Sunday of November from 2007

struct DatedText {
    QDate date;
    QString text;
};
// Longest description written: it fits a day cell.
inline constexpr int kMaxDescription = 24;

QVector<DatedText> holidaysOfYear(int year); // in date order

// A shipped date set: its name (`ds_id`), its expiry date and its entries.
struct DateSet {
    QString id;
    QDate expire;
    QVector<DatedText> entries; // in date order
};
// Seasons (equinoxes and solstices), full moons and new moons (dates in UTC), and the feasts
// of the Christian year that follow from Easter, for the years from .. to.
QVector<DateSet> dateSets(int from, int to);

// Table contents in the shipped format: JSON arrays of objects {column: value}.
QJsonArray holidayRows(int from, int to); // hdate, hdesc
QJsonArray datesetRows(int from, int to); // ds_id, ds_desc, ds_date, ds_checked, ds_expire, ds_navto

inline constexpr int kFirstShippedYear = 2000;
inline constexpr int kLastShippedYear = 2060;

} // namespace calendra::calendar::rules

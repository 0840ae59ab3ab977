/*
 * Turns typed month/day/year text into dates and back, with null dates standing for whatever is
 * not a real day.
 */
#include "platform/core/dates.h"

#include <QRegularExpression>

namespace calendra::dates {

int expandYear(int year) {
    if (year >= 0 && year <= 49)
        return 2000 + year;
    if (year >= 50 && year <= 99)
        return 1900 + year;
    return year;
}

QDate make(int year, int month, int day) {
    // QDate has no year 0, so 1/1/0000 gives null as well.
    if (!QDate::isValid(year, month, day))
        return {};
    return QDate(year, month, day);
}

QDate fromText(const QString& text) {
    // month/day/year; separators / - or . ; one- or two-digit years take the rollover.
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})\\s*[/.-]\\s*(\\d{1,2})\\s*[/.-]\\s*(\\d{1,4})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    const QString yearText = m.captured(3);
    int year = yearText.toInt();
    // The number of digits typed decides, not the value: "5" becomes 2005, but "005" stays year 5.
    if (yearText.size() <= 2)
        year = expandYear(year);
    // The text has the month first, make takes the year first: "2/5/26" calls make(2026, 2, 5).
    return make(year, m.captured(1).toInt(), m.captured(2).toInt());
}

QString toText(const QDate& date) {
    if (!date.isValid())
        return QStringLiteral("  /  /    ");
    return QStringLiteral("%1/%2/%3")
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

} // namespace calendra::dates

/*
 * Collects a month's holidays and chosen date-set entries into the host's text list and day
 * arrays, and loads the month names. readSpecialDates pulls the rows of both tables into memory
 * without filtering by month; loadholidays then blanks its targets, keeps the checked rows of the
 * host's current month and writes them. Because reading and filtering are separate, one set of
 * rows can serve many months.
 */
#include "calendar/gathering.h"
#include "calendar/monthgrid.h"
#include "calendar/privatecursor.h"
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include <QDate>

namespace calendra::calendar {

namespace {

const QString kHolidayArray = QStringLiteral("holidayarray");
const QString kDatesetArray = QStringLiteral("datesetarray");
constexpr int kDayRows = 37;

void blankDayTable(PropertyBag& props, const QString& name) {
    // An array that is already large enough is kept, with its first 37 rows and two columns
    // blanked. Rows after the month's last day stay blank, and replacethem relies on that: it
    // reads up to row 38 - w, which is 37 when the month starts on Sunday.
    if (!props.isArray(name) || props.rows(name) < kDayRows || props.cols(name) < 2)
        props.dimension(name, kDayRows, 2, QStringLiteral(" "));
    for (int r = 1; r <= kDayRows; ++r) {
        props.setAt(name, r, 1, QStringLiteral(" "));
        props.setAt(name, r, 2, QStringLiteral(" "));
    }
}

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QString dateText(int year, int month, int day) {
    return twoDigits(month) + QLatin1Char('/') + twoDigits(day) + QLatin1Char('/') +
           QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

namespace {

std::vector<SpecialDates::Row> readRows(Host& host, const QString& table, const QString& dateField,
                                        const QString& textField, const QString& flagField) {
    std::vector<SpecialDates::Row> rows;
    PrivateCursor cursor(host.session(), table);
    // Without a flag field every row counts as checked, which is how holidays are read.
    for (cursor->goTop(); !cursor->eof(); cursor->skip())
        rows.push_back({cursor->value(dateField).toDate(), cursor->text(textField),
                        flagField.isEmpty() || cursor->value(flagField).toBool()});
    return rows;
}

} // namespace

SpecialDates readSpecialDates(Host& host) {
    SpecialDates d;
    d.holidays =
        readRows(host, QStringLiteral("holidays"), QStringLiteral("hdate"), QStringLiteral("hdesc"), {});
    d.datesets = readRows(host, QStringLiteral("dateset"), QStringLiteral("ds_date"),
                          QStringLiteral("ds_desc"), QStringLiteral("ds_checked"));
    return d;
}

void loadholidays(Host& host, const GatherForm& form) {
    int month = 0, year = 0;
    // With an invalid month the tables are not read, but the call still goes on so that results of
    // an earlier month are cleared.
    loadholidays(host, form, hostMonthYear(host, month, year) ? readSpecialDates(host) : SpecialDates{});
}

void loadholidays(Host& host, const GatherForm& form, const SpecialDates& rows) {
    PropertyBag& props = host.props();
    blankDayTable(props, kHolidayArray);
    if (!form.datesetsWithHolidays)
        blankDayTable(props, kDatesetArray);
    QString list = form.listStart;

    int month = 0, year = 0;
    if (hostMonthYear(host, month, year)) {
        const QDate first(year, month, 1);
        const QDate last(year, month, monthLength(year, month));
        auto gather = [&](const std::vector<SpecialDates::Row>& from, bool toList, const QString& array) {
            for (const SpecialDates::Row& r : from) {
                if (!r.checked || !r.date.isValid() || r.date < first || r.date > last)
                    continue;
                if (toList)
                    list += twoDigits(r.date.month()) + QLatin1Char('/') + twoDigits(r.date.day()) +
                            QLatin1Char(' ') + r.name + QChar(13);
                props.setAt(array, r.date.day(), 1, dateText(r.date.year(), r.date.month(), r.date.day()));
                props.setAt(array, r.date.day(), 2, r.name);
            }
        };
        // Holidays go first, so in the editor forms a date-set entry on the same day replaces the
        // holiday in the array, while the list keeps both. For a holiday and a date-set entry on 4
        // July, the list gains two "07/04" lines and row 4 holds the date-set name.
        gather(rows.holidays, true, kHolidayArray);
        gather(rows.datesets, form.datesetsWithHolidays,
               form.datesetsWithHolidays ? kHolidayArray : kDatesetArray);
    }
    props.set(QStringLiteral("holidays"), list);
}

void loadmonths(Host& host) {
    PropertyBag& props = host.props();
    const QString name = QStringLiteral("amonth");
    if (!props.isArray(name) || props.rows(name) < 12)
        props.dimension(name, 12, 0, QString());
    PrivateCursor cursor(host.session(), QStringLiteral("months"));
    cursor->goTop();
    for (int m = 1; m <= 12; ++m) {
        const QString text = cursor->value(QStringLiteral("mo_name%1").arg(m)).toString();
        // A host may already have amonth with columns; the name then goes into column 1, and the
        // array is not reshaped.
        if (props.cols(name) > 0)
            props.setAt(name, m, 1, text);
        else
            props.setAt(name, m, text);
    }
}

} // namespace calendra::calendar

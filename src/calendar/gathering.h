#pragma once
#include <QDate>
#include <QString>
#include <vector>

namespace calendra {
class Host;
}

namespace calendra::calendar {

// Where and how the month's holidays and chosen date-set entries are gathered. The print
// hosts keep date-set entries apart (`datesetarray`) and list only holidays; the two
// special-date editors list both kinds and write both into `holidayarray`.
struct GatherForm {
    QString listStart = QStringLiteral(" "); // what the list `holidays` restarts from
    bool datesetsWithHolidays = false;       // date-set entries join the list and `holidayarray`
};
inline GatherForm printGathering() {
    return {QStringLiteral(" "), false};
}
inline GatherForm dayTextEditorGathering() {
    return {QStringLiteral(" "), true};
}
inline GatherForm dayPictureEditorGathering() {
    return {QString(), true};
}

// loadholidays: gathers the holidays (`holidays` table, `hdate` within the month) and the
// entries of chosen date sets (`dateset` rows with `ds_checked` true, `ds_date` within the
// month; the expiry date is not tested) of month `pickedmonthnumber` of year `startyear`, in
// stored order, into the host's properties:
//   `holidays`      text: "MM/DD name\r" per holiday, after the form's list start;
//   `holidayarray`  37 x 2 array by day of month: column 1 "MM/DD/YYYY", column 2 the trimmed
//                   name; the row stored last wins per day; one blank in both columns otherwise;
//   `datesetarray`  the same for date-set entries (print form only; editors leave it alone).
// Both arrays are created when the host lacks them. A month outside 1 to 12 or a year outside
// 1583 to 9999 leaves the list and the arrays blank. The tables are read through cursors of
// their own in the host's session, so the host's cursors keep their rows; no row is written.
void loadholidays(Host& host, const GatherForm& form = printGathering());

// The rows loadholidays reads, in stored order, read once for a run that gathers many months.
struct SpecialDates {
    struct Row {
        QDate date;
        QString name;
        bool checked = true;
    };
    std::vector<Row> holidays, datesets;
};
SpecialDates readSpecialDates(Host& host);
// loadholidays from rows read before.
void loadholidays(Host& host, const GatherForm& form, const SpecialDates& rows);

// loadmonths: the host's `amonth` (a one-dimensional array of 12) gets `mo_name1` ..
// `mo_name12` of the one row of `months`, as stored (padding included).
void loadmonths(Host& host);

// "MM/DD/YYYY", the form in which the gathering writes dates.
QString dateText(int year, int month, int day);

} // namespace calendra::calendar

/*
 * Builds the printable text of each calendar cell and stores all of them in one row. replacethem
 * first collects the checked day texts by day of month, then joins each day's block with the
 * date-set and holiday names already in the host's arrays, and shifts the result by the weekday of
 * day 1. The arrays must therefore hold the same month before the call.
 */
#include "calendar/celltexts.h"
#include "calendar/monthgrid.h"
#include "calendar/privatecursor.h"
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include "platform/db/padding.h"
#include <QHash>
#include <QSet>
#include <QVector>

namespace calendra::calendar {

namespace {

// Removes blanks (spaces only) at both ends; carriage returns stay.
QString trimBlanks(const QString& s) {
    qsizetype begin = 0, end = s.size();
    while (begin < end && s.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && s.at(end - 1) == QLatin1Char(' '))
        --end;
    return s.mid(begin, end - begin);
}

bool present(const QString& text) {
    // Only the first character is tested, so a text that starts with a space or a line break is
    // left out even if words follow.
    return !text.isEmpty() && text.at(0).unicode() > 32;
}

QString column2(const PropertyBag& props, const QString& name, int row) {
    const QVariant v = props.at(name, row, 2);
    return v.isValid() ? v.toString().trimmed() : QString();
}

bool printHolidays(Host& host) {
    PrivateCursor packrat(host.session(), QStringLiteral("packrat"));
    packrat->goTop();
    return !packrat->eof() && packrat->value(QStringLiteral("printhol")).toBool();
}

} // namespace

void replacethem(Host& host, CellTextForm form) {
    int month = 0, year = 0;
    if (!hostMonthYear(host, month, year))
        return;
    PropertyBag& props = host.props();
    db::Cursor& phonenumbers = host.session().at(QStringLiteral("phonenumbers"));

    // Index 0 stays unused so that indexes match day numbers. The initial blank remains in the
    // bigedit texts and is trimmed only for the cells.
    QVector<QString> working(kCells + 1, QStringLiteral(" "));
    const int w = firstWeekday(year, month);
    props.set(QStringLiteral("startmonth"), month);
    props.set(QStringLiteral("startday"), w);

    {
        PrivateCursor cdata(host.session(), QStringLiteral("cdata"));
        // A text goes in as stored; only a fixed-width column's padding is not part of it.
        QSet<QString> padded;
        for (const db::Field& f : cdata->fields())
            if (f.type == db::FieldType::Char)
                padded.insert(f.name);
        for (cdata->goTop(); !cdata->eof(); cdata->skip()) {
            if (!cdata->value(QStringLiteral("c_checked")).toBool() ||
                cdata->value(QStringLiteral("mo")).toInt() != month)
                continue;
            for (int n = 1; n <= kCells; ++n) {
                const QString field = QStringLiteral("da%1").arg(n);
                if (!cdata->hasField(field))
                    continue;
                const QString text = cdata->value(field).toString();
                // Rows add up: "Trip" and then "Dinner" on one day give a blank, "Trip", a return,
                // "Dinner", a return.
                if (present(text))
                    working[n] += (padded.contains(field) ? db::unpadded(text) : text) + QChar(13);
            }
        }
    }
    for (int n = 1; n <= kCells; ++n)
        props.set(QStringLiteral("bigedit%1").arg(n), working[n]);

    const bool withHolidays = printHolidays(host);
    QHash<QString, QVariant> cells;
    for (int c = 1; c <= kCells; ++c)
        cells.insert(QStringLiteral("sedit%1").arg(c), QStringLiteral(" "));
    // With w = 4, day 1 goes to sedit4 and d ends at 34, in sedit37. Even with w = 7 the loop
    // reaches day 31. Past the month's end the array rows are blank, which column2 trims to
    // nothing.
    for (int d = 1; d <= kCells - w; ++d) {
        const QString block = trimBlanks(working[d]);
        const QString dateset = column2(props, QStringLiteral("datesetarray"), d);
        const QString holiday = withHolidays ? column2(props, QStringLiteral("holidayarray"), d) : QString();
        QString tail = dateset;
        if (!dateset.isEmpty() && !holiday.isEmpty())
            tail += QLatin1Char(' ');
        tail += holiday;
        cells.insert(QStringLiteral("sedit%1").arg(w + d - 1), block + tail);
    }

    if (form == CellTextForm::FirstRow)
        phonenumbers.goTop();
    // The host's properties have already been updated at this point; only the row is skipped.
    if (phonenumbers.eof())
        return;
    phonenumbers.replace(cells);
}

} // namespace calendra::calendar

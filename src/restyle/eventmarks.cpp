/*
 * Keeps a grid of event marks in the host's properties and colours layout fields from it.
 * highlighteventdates fills the grid from the project's day texts and the chosen date sets, using
 * gridCell to turn a date into a cell. checkhighlightarray later reads one mark, addressed by
 * thisday and thismonth, and picks the event or theme colour. Both call ensureMarks first, so
 * either may run first.
 */
#include "restyle/eventmarks.h"
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include "platform/db/datasession.h"
#include "restyle/themerow.h"
#include <QDate>
#include <cmath>

namespace calendra::restyle {

namespace {

const QString marks = QString::fromLatin1(marksProperty);

// An array that already has the right shape is left alone, so earlier marks survive repeated
// calls.
void ensureMarks(PropertyBag& p) {
    if (!p.isArray(marks) || p.rows(marks) != 38 || p.cols(marks) != 12)
        p.dimension(marks, 38, 12, false);
}

void mark(PropertyBag& p, int cell, int month) {
    if (cell >= 1 && cell <= 38 && month >= 1 && month <= 12)
        p.setAt(marks, cell, month, true);
}

bool present(const QString& text) {
    const QString t = text.trimmed();
    return !t.isEmpty() && t.at(0).unicode() > 32;
}

// Reads "12]" as 12 and gives -1 without a leading digit, which fails the caller's range check.
// Stopping at six digits keeps the sum within int.
int leadingNumber(const QString& s) {
    int n = 0, i = 0;
    while (i < s.size() && s[i].isDigit() && i < 6)
        n = n * 10 + s[i++].digitValue();
    return i == 0 ? -1 : n;
}

} // namespace

// Qt numbers Sunday 7, which the remainder turns into column 1. March 2024 starts on a Friday (5),
// so w is 6 and day 10 falls in cell 15. The highest cell is 37, for day 31 of a month starting on
// Saturday.
int gridCell(int year, int month, int day) {
    const int w = QDate(year, month, 1).dayOfWeek() % 7 + 1; // Sunday 1 .. Saturday 7
    return w + day - 1;
}

void highlighteventdates(Host& host) {
    PropertyBag& p = host.props();
    ensureMarks(p);
    const QString project = p.get(QStringLiteral("calname")).toString().trimmed();
    const int year = static_cast<int>(std::lround(p.get(QStringLiteral("startyear")).toDouble()));
    db::DataSession& s = host.session();

    db::Cursor& cdata = s.use(QStringLiteral("cdata"));
    // The project name is captured by value because the filter stays on the cursor after this
    // function returns.
    cdata.setFilter([project](const db::Record& r) { return r.text(QStringLiteral("calname")) == project; });
    for (cdata.goTop(); !cdata.eof(); cdata.skip()) {
        const int mo = static_cast<int>(std::lround(cdata.value(QStringLiteral("mo")).toDouble()));
        if (mo < 1 || mo > 12 || year < 1)
            continue;
        for (int d = 1; d <= 31; ++d)
            if (present(cdata.value(QStringLiteral("da%1").arg(d)).toString()))
                mark(p, gridCell(year, mo, d), mo);
    }

    db::Cursor& ds = s.use(QStringLiteral("dateset"));
    // The walk below moves this cursor, so its place is noted first; a cursor that was at the end
    // simply stays at the end.
    const bool wasEof = ds.eof();
    const qint64 at = ds.recno();
    const QDate today = QDate::currentDate();
    for (ds.goTop(); !ds.eof(); ds.skip()) {
        const QDate date = ds.value(QStringLiteral("ds_date")).toDate();
        const QDate expire = ds.value(QStringLiteral("ds_expire")).toDate();
        if (!ds.value(QStringLiteral("ds_checked")).toBool() || !date.isValid() || date.year() != year)
            continue;
        if (!expire.isValid() || expire < today)
            continue;
        mark(p, gridCell(year, date.month(), date.day()), date.month());
    }
    if (!wasEof)
        ds.go(at);
}

void checkhighlightarray(Host& host, report::LayoutObject& row, const db::Record* theme) {
    PropertyBag& p = host.props();
    ensureMarks(p);
    const int cell = leadingNumber(p.get(QStringLiteral("thisday")).toString());
    const int month = static_cast<int>(std::lround(p.get(QStringLiteral("thismonth")).toDouble()));
    const bool marked =
        cell >= 1 && cell <= 38 && month >= 1 && month <= 12 && p.at(marks, cell, month).toBool();
    if (marked) {
        row.penred = p.get(QStringLiteral("eventRed")).toInt();
        row.pengreen = p.get(QStringLiteral("eventGreen")).toInt();
        row.penblue = p.get(QStringLiteral("eventBlue")).toInt();
        return;
    }
    // Declared outside the block because theme points into it until the colours are read below.
    std::optional<db::Record> own;
    if (!theme) {
        own = themeRow(host.session());
        if (!own)
            return;
        theme = &*own;
    }
    row.penred = static_cast<int>(theme->number(QStringLiteral("adatpenr")));
    row.pengreen = static_cast<int>(theme->number(QStringLiteral("adatpeng")));
    row.penblue = static_cast<int>(theme->number(QStringLiteral("adatpenb")));
}

} // namespace calendra::restyle

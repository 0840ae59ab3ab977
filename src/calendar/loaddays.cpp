/*
 * Writes month grids into a host's property bag and reads the host's chosen month and year back
 * out. loaddays checks the year before its first write, so a refusal leaves the bag untouched;
 * then it sends each month through buildGrid and storeGrid.
 */
#include "calendar/monthgrid.h"
#include "platform/core/host.h"
#include "platform/core/propertybag.h"

namespace calendra::calendar {

namespace {

void storeGrid(PropertyBag& props, const QString& name, const Grid& grid) {
    // An array that already has 38 rows or more is reused at its size, and its cells past 38 are
    // blanked below.
    if (!props.isArray(name) || props.rows(name) < kCells || props.cols(name) != 0)
        props.dimension(name, kCells, 0, gridBlank());
    for (int c = 1; c <= props.rows(name); ++c)
        props.setAt(name, c, c <= kCells ? grid[c - 1] : gridBlank());
}

} // namespace

bool hostMonthYear(Host& host, int& month, int& year) {
    bool okMonth = false, okYear = false;
    const QVariant m = host.props().get(QStringLiteral("pickedmonthnumber"));
    const QVariant y = host.props().get(QStringLiteral("startyear"));
    // month and year are assigned even when the result is false, so callers must test the result
    // before using them.
    month = m.isValid() ? m.toInt(&okMonth) : 0;
    year = y.isValid() ? y.toInt(&okYear) : 0;
    return okMonth && okYear && month >= 1 && month <= 12 && validYear(year);
}

bool loaddays(Host& host, GridSet set) {
    PropertyBag& props = host.props();
    bool ok = false;
    const QVariant value = props.get(QStringLiteral("startyear"));
    const int year = value.isValid() ? value.toInt(&ok) : 0;
    if (!ok || !validYear(year))
        return false;

    auto build = [&](const QString& name, int y, int m) {
        props.set(QStringLiteral("startmonth"), m);
        props.set(QStringLiteral("endday"), monthLength(y, m));
        storeGrid(props, name, buildGrid(y, m));
    };
    if (set == GridSet::Fourteen) {
        build(QStringLiteral("lm"), year - 1, 12);
        build(QStringLiteral("nm"), year + 1, 1);
    }
    for (int m = 1; m <= 12; ++m)
        build(gridName(set, m), year, m);
    // Called once, after all the grids are stored.
    host.changed();
    return true;
}

} // namespace calendra::calendar

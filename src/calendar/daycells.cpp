/*
 * Copies month grids that the host has already filled into the numbered properties used for
 * printing. loadcommondays always writes the main month's cells, and in the full form it also
 * passes both neighbour months to copySmallGrid, which renames each running cell number to a week
 * row and weekday.
 */
#include "calendar/daycells.h"
#include "calendar/monthgrid.h"
#include "platform/core/host.h"
#include "platform/core/propertybag.h"

namespace calendra::calendar {

namespace {

void copySmallGrid(PropertyBag& props, const QString& grid, const QString& prefix) {
    for (int cell = 1; cell <= kCells; ++cell) {
        // Cell 38 gives row 6, day 3, the last name written.
        const int row = (cell - 1) / 7 + 1;
        const int day = (cell - 1) % 7 + 1;
        props.set(QStringLiteral("%1w%2s%3").arg(prefix).arg(row).arg(day), props.at(grid, cell));
    }
}

} // namespace

void loadcommondays(Host& host, int month, DayCellForm form) {
    if (month < 1 || month > 12)
        return;
    PropertyBag& props = host.props();
    const QString main = gridName(GridSet::ShortNames, month);
    for (int n = 1; n <= kCells; ++n)
        props.set(QStringLiteral("sday%1").arg(n), props.at(main, n));
    if (form != DayCellForm::Full)
        return;

    // The month number wraps at the year's ends, but the grid does not: December takes its next
    // month from nm, not from the host's January grid.
    const int next = month == 12 ? 1 : month + 1;
    const int prev = month == 1 ? 12 : month - 1;
    props.set(QStringLiteral("snextmonth"), englishMonthName(next));
    copySmallGrid(props, month == 12 ? QStringLiteral("nm") : gridName(GridSet::ShortNames, next),
                  QStringLiteral("nm"));
    props.set(QStringLiteral("sprevmonth"), englishMonthName(prev));
    copySmallGrid(props, month == 1 ? QStringLiteral("lm") : gridName(GridSet::ShortNames, prev),
                  QStringLiteral("pm"));
}

} // namespace calendra::calendar

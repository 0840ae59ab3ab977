#pragma once

namespace calendra {
class Host;
}

namespace calendra::calendar {

// Full: the wall and monthly print dialogs and the order screen, which also print small grids
// of the neighbour months. MainMonth: the mini wall, CD-case and desk print dialogs.
enum class DayCellForm { Full, MainMonth };

// loadcommondays: copies cell n of the grid of `month` (the host's jan .. dec, short names) into
// `sday`n, n = 1 .. 38. The full form also writes the neighbour months: `snextmonth` and
// `sprevmonth` (fixed English names), the small grids `nmw`Rs`D` and `pmw`Rs`D` (row R 1 to 6,
// weekday D Sunday 1 to Saturday 7; cell 7(R-1)+D; row 6 only D 1 to 3), taking `nm` for the
// month after December and `lm` for the month before January. A month outside 1 to 12 writes
// nothing. Grids are read as they stand (the host runs loaddays first).
void loadcommondays(Host& host, int month, DayCellForm form);

} // namespace calendra::calendar

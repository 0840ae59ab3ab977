#pragma once
#include "platform/db/cursor.h"
#include "platform/report/layout.h"

namespace calendra {
class Host;
}

namespace calendra::restyle {

// The host's event-date marks: a two-dimensional property of 38 grid cells by 12 months.
inline constexpr char marksProperty[] = "aHighLightit";

// The grid cell (1-38, Sunday-first weeks) of day `day` of a month of `year`.
int gridCell(int year, int month, int day);

// Sets the marks of the host's project (`calname`) for its `startyear`: every day of months
// 1 to 12 with a day text in the project's cdata rows (day texts trimmed first), and the date of
// every chosen date-set row of that year that has not expired (expiry today or later; a row
// without an expiry date counts as expired). Marks are only ever set. Opens cdata and dateset in
// the host's session when they are not open; cdata stays filtered to the project.
void highlighteventdates(Host& host);

// Gives one layout row its pen colour: the event colour (`eventRed`, `eventGreen`, `eventBlue`)
// when mark (`thisday`, `thismonth`) is set, else the theme row's day-number colour
// (adatpenr/g/b). A `thisday` without leading digits, or a cell outside 1-38, counts as unmarked.
// The theme row is the one given, else the host's (see themeRow); with none the row is unchanged.
void checkhighlightarray(Host& host, report::LayoutObject& row, const db::Record* theme = nullptr);

} // namespace calendra::restyle

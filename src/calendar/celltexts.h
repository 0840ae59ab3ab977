#pragma once

namespace calendra {
class Host;
}

namespace calendra::calendar {

// Which `phonenumbers` row the cell texts go to: the wall print dialog and the order screen
// move to the first row of the project's view first; the other print dialogs write the row
// the view stands on. Both views hold only the project's row.
enum class CellTextForm { FirstRow, CurrentRow };

// replacethem: writes the 38 printable cell texts `sedit1` .. `sedit38` of the project's
// `phonenumbers` row (the host's open cursor `phonenumbers`) for month `pickedmonthnumber` of
// year `startyear`, after loadholidays has gathered the same month. Day d lands in cell
// w + d - 1 (w = weekday of day 1) for d up to 38 - w; cells before day 1 and cell 38 get one
// blank. A cell text is the day-text block (every `cdata` row of any project with `c_checked`
// true and `mo` the month, in stored order; each text whose first character has a code above
// 32, as stored (a fixed-width column without its padding), followed by a carriage return),
// then the date-set text of the day, one blank when both are present, and the holiday name
// when `packrat.printhol` is true.
// Sets `startmonth`, `startday` (weekday of day 1) and the working texts `bigedit1` ..
// `bigedit38`. A month outside 1 to 12 or a year outside 1583 to 9999 changes nothing; an
// empty view writes no row.
void replacethem(Host& host, CellTextForm form);

} // namespace calendra::calendar

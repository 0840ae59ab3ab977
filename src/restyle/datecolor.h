#pragma once
#include <QString>

class QWidget;

namespace calendra {
class Host;
}

namespace calendra::restyle {

// The annual layout that a layout code (`whichpage`) picks; empty for a code that names none.
// Codes are compared exactly ("7" and "c" both give "annuala").
QString annualLayout(const QString& whichpage);

// Colours the day-number fields of the twelve month grids (host.jan[..] to host.dec[..]) of the
// layout that the host's `whichpage` names from the event marks (checkhighlightarray), rewrites
// the layout file and selects `days`. Sets the host's `thisday` and `thismonth` per field.
// Returns the layout's name, or an empty text (and does nothing) when the code names no layout.
QString datecolorpdf(Host& host);

// datecolorpdf, then prints the layout with the preview window and the printer choice, `days`
// driving (one page).
void datecolor(Host& host, QWidget* parent = nullptr);

} // namespace calendra::restyle

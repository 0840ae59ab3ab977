#pragma once
#include "platform/report/layout.h"
#include <QString>
#include <QStringList>

namespace calendra::printing {

// The wall calendar's sheet: 11 by 17 inches, landscape (17 wide, 11 high), in
// ten-thousandths of an inch. Hung open, the photo sheet sits above the dates sheet, the
// binding holes between them: along the photo page's bottom edge and the dates page's top edge.
inline constexpr int kWallWidth = 170000;
inline constexpr int kWallHeight = 110000;

// The layout names of the wall calendar's pages.
QStringList wallLayoutNames();             // the twenty shipped wall layouts
QString datesLayoutForStyle(QChar letter); // "A" walldates1, "B" walldates2, "C" walldates3; else walldates2
QString
coverLayoutForStyle(const QString& code); // C1..C5 wallcover1..5, C6 wallcalendarcover, else wallcover1
// M1A..M5B: wallcalendar1..5, 7, wallportrait (M4A), 9..11 (no wallcalendar6); else wallcalendar1
QString photoLayoutForStyle(const QString& code);

// Builds a shipped wall layout from the shared pieces (photo arrangement, title block, month
// grid block); throws calendra::Error for a name that is not one of wallLayoutNames().
report::Layout buildWallLayout(const QString& name);

} // namespace calendra::printing

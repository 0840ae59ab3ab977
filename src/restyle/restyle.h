#pragma once
#include "platform/db/cursor.h"
#include "platform/report/layout.h"
#include <QString>

namespace calendra {
class Host;
}

namespace calendra::restyle {

// The field expression that prints the month name and the year; the restyle gives fields that
// begin with it (upper-cased) the theme's month-name font and colour, so layouts spell it exactly so.
inline constexpr char monthYearExpression[] = "trim(host.pickedmonth) + \" \" + trim(str(host.startyear))";

// The three rule lists of the restyle.
struct Variant {
    enum Kind { Wall, Product, Monthly };
    Kind kind = Wall;
    // The caption field, upper case ("CWALLIMAGES.WL_CAPTION"): fields that begin with it take the
    // theme's caption font and colour; empty: the variant has no caption.
    QString caption;

    static Variant wall() { return {Wall, QStringLiteral("CWALLIMAGES.WL_CAPTION")}; }
    // e.g. product("CMINIWALL.IT_CAPTION"), "CCDCASEIMAGES.IT_CAPTION", "CANNUALIMAGES.IT_CAPTION"
    static Variant product(const QString& captionField) { return {Product, captionField.toUpper()}; }
    static Variant monthly() { return {Monthly, QString()}; }
};

// Rewrites the fonts, sizes, style codes and colours of the layout's rows from the theme row
// (a csettings record), by the variant's rules, every row from the first to the last. The
// wall variant's corner-text rule reads `wallRow` (a cwallimages record) and is skipped
// without one. Rows that match no rule, and columns no rule names, stay as they are.
void commoncode(report::Layout& layout, const db::Record& theme, const Variant& variant,
                const db::Record* wallRow = nullptr);

// The restyle as a host runs it: opens the layout file `layoutName`, restyles it from the row
// current in csettings of the host's session (the default theme when csettings stands on no
// row) and, for the wall variant, the current cwallimages row, and rewrites the file. Returns
// false, leaving the file as it was, when no theme row is found at all. Throws calendra::Error
// when the layout cannot be read or written.
bool commoncode(Host& host, const QString& layoutName, const Variant& variant);
// The same restyle of a layout in memory, nothing written: false, the layout as it was, when no
// theme row is found at all.
bool commoncode(Host& host, report::Layout& layout, const Variant& variant);

} // namespace calendra::restyle

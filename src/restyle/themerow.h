#pragma once
#include "platform/db/cursor.h"
#include <optional>

namespace calendra::db {
class DataSession;
}

namespace calendra::restyle {

// The theme a page falls back to when its own theme names no row of csettings.
inline constexpr char defaultTheme[] = "Black Speckle";

// The theme row to restyle from: the current row of csettings in the session; when csettings
// is not open or stands on no row (the page's theme was not found), the row of the default
// theme. nullopt when that is missing too. The session's selected table and csettings' position
// are left as they were.
std::optional<db::Record> themeRow(db::DataSession& session);

} // namespace calendra::restyle

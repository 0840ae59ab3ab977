#pragma once

class QMainWindow;

namespace calendra::shell {

// Builds the main window's menu bar: File, Edit, Calendar Kits, Calendar Printing, Other,
// Settings and Help.
void definemenu(QMainWindow& w);

} // namespace calendra::shell

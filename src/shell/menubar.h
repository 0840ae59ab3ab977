#pragma once
#include <QMainWindow>

namespace calendra::shell {

// Builds the program's menu bar on the main window.
void definemenu(QMainWindow& w);

} // namespace calendra::shell

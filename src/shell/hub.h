#pragma once
#include <QMainWindow>
#include <QWidget>

namespace calendra::shell {

// Opens the hub, the main screen `picalendar2`, modeless in the main window; returns it.
QWidget* openhub(QMainWindow& w);

} // namespace calendra::shell

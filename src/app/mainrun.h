#pragma once
#include <functional>

class QApplication;

namespace calendra::app {

// The program from its application object to its end: every table declared, the screens
// registered, then start-up, the event loop and the exit. `started`, when given, sees the
// application object first (the start-up benchmark watches its paints). Returns the exit code.
int run(int& argc, char** argv, const std::function<void(QApplication&)>& started = {});

} // namespace calendra::app

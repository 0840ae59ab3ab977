#pragma once
// Tests through a real window: an X display of the test's own (Xvfb) on which the program's
// windows are real X windows, and input sent through the X server (its XTEST extension), so
// that it reaches the program the way a user's mouse and keyboard do.
#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace calendra::testing {

// Starts Xvfb on a display number it chooses itself (so tests running side by side never
// share one) and points the xcb platform at it. Make it before the QApplication; the server
// ends with the object.
class VirtualDisplay {
  public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool running() const { return pid_ > 0; }
    QString why() const { return why_; } // why it does not run

    // The display of the running test (null before one is made).
    static VirtualDisplay* current();

  private:
    long pid_ = -1;
    QString why_;
};

// Why the running test has no real window to work in; empty when it has one. A test calls
// QSKIP with it.
QString noRealWindow();

// Shows `window`, waits until it is exposed and active.
bool showRealWindow(QWidget* window);

// A press and release of `button` at `at` of `widget` (its centre by default) through the X
// server; returns once the program has handled the release.
bool realClick(QWidget* widget, QPoint at = {}, Qt::MouseButton button = Qt::LeftButton);

// A press and release of `key` with `modifiers` held (Shift, Control, Alt) through the X server;
// returns once the program has handled the release. Letters, digits, arrows, Tab, Space,
// Return, Escape, Home, End.
bool realKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

// Whether the X server shows the window of `widget` (mapped and viewable), whatever the
// program believes.
bool shownByTheServer(QWidget* widget);

} // namespace calendra::testing

// A main() that makes the virtual display first, then the application, then runs the tests.
#define CALENDRA_REAL_WINDOW_MAIN(TestObject)                                                                \
    int main(int argc, char** argv) {                                                                        \
        calendra::testing::VirtualDisplay display;                                                           \
        QApplication app(argc, argv);                                                                        \
        TestObject t;                                                                                        \
        return QTest::qExec(&t, argc, argv);                                                                 \
    }

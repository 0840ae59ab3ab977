/*
 * Starts an Xvfb server for the test process and sends it mouse and key input through XTEST, so
 * that events reach Qt by way of the window system. The VirtualDisplay constructor sets the
 * environment that Qt and Xlib read, so it has to run before the application object is made and
 * before the first Xlib call here. The senders note a count of handled releases, send their input
 * over a separate X connection, then run the event loop until the count has risen. noRealWindow
 * tells whether all this is in place.
 */
#include "support_xdisplay.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>
#include <QWidget>
#include <QtTest>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// Xlib's macros that clash with Qt's names.
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef None
#undef Status
#undef Bool
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace calendra::testing {

namespace {

// Set only at the end of a successful start, so it stays null when the server did not come up.
VirtualDisplay* activeDisplay = nullptr;

// Counts the input events that came from the window system, so a sender can wait until the
// program has handled what it sent.
class InputCounter : public QObject {
  public:
    int mouseReleases = 0;
    int keyReleases = 0;
    // Only spontaneous events count: those a test posts or sends inside Qt are not spontaneous and
    // must not end a wait. Returning false lets every event go on to its receiver.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->spontaneous() && e->type() == QEvent::MouseButtonRelease)
            ++mouseReleases;
        if (e->spontaneous() && e->type() == QEvent::KeyRelease)
            ++keyReleases;
        return false;
    }
};

// The filter is installed on the first call, which needs an existing application object. Senders
// read a count before they send, so the filter is in place in time.
InputCounter& counter() {
    static InputCounter* c = [] {
        auto* c = new InputCounter;
        qApp->installEventFilter(c);
        return c;
    }();
    return *c;
}

// The first call reads DISPLAY and its result is kept, even a null one, so it must come after the
// virtual display has set the variable.
Display* xdisplay() {
    static Display* d = XOpenDisplay(nullptr);
    return d;
}

// Events are processed between the checks because the filter can count a release only when Qt
// delivers it.
bool waitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(30000); // generous: the machine may be busy
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Letters map to the lower-case keysym: Qt::Key_C is Key_A + 2 and gives XK_a + 2, which is XK_c.
// A capital therefore needs Shift among the modifiers. NoSymbol marks a key that realKey refuses.
KeySym keysymOf(Qt::Key key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_0 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_Tab:
        return XK_Tab;
    case Qt::Key_Space:
        return XK_space;
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Home:
        return XK_Home;
    case Qt::Key_End:
        return XK_End;
    default:
        return NoSymbol;
    }
}

} // namespace

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) {
        why_ = QStringLiteral("no pipe for Xvfb");
        return;
    }
    const QByteArray fd = QByteArray::number(fds[1]);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        why_ = QStringLiteral("cannot start Xvfb");
        return;
    }
    if (pid == 0) {
        close(fds[0]);
        // The server ends with the test, also when the test dies; it says nothing into the
        // test's output.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal would ever come; a changed parent
        // id shows that case.
        if (getppid() != parent)
            _exit(1);
        if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1600x1200x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's copy of the write end closed, a child that exits early gives end of file
    // at once instead of a 30-second wait.
    close(fds[1]);
    // Xvfb writes the display number it took once it accepts connections.
    QByteArray number;
    pollfd p{fds[0], POLLIN, 0};
    char buf[16];
    // The number may arrive in pieces, so reading goes on to the newline: "7\n" becomes display 7
    // and DISPLAY ":7".
    while (!number.endsWith('\n') && poll(&p, 1, 30000) > 0) {
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0)
            break;
        number.append(buf, n);
    }
    close(fds[0]);
    bool ok = false;
    const int display = number.trimmed().toInt(&ok);
    if (!ok) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        why_ = QStringLiteral("Xvfb did not start (the xvfb package provides it)");
        return;
    }
    pid_ = pid;
    qputenv("DISPLAY", ":" + QByteArray::number(display));
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("XAUTHORITY"); // the server was started without access control of its own
    activeDisplay = this;
}

VirtualDisplay::~VirtualDisplay() {
    if (activeDisplay == this)
        activeDisplay = nullptr;
    if (pid_ > 0) {
        kill(pid_t(pid_), SIGTERM);
        // A signal can interrupt the wait; repeating it makes sure the child is reaped.
        while (waitpid(pid_t(pid_), nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

VirtualDisplay* VirtualDisplay::current() {
    return activeDisplay;
}

// An empty result means real input can be used, otherwise it is the reason why not. The display is
// checked before xdisplay() is called, so that no connection is opened to another server.
QString noRealWindow() {
    if (!activeDisplay)
        return QStringLiteral("no virtual X display (make one with testing::VirtualDisplay)");
    if (!activeDisplay->running())
        return activeDisplay->why();
    if (QGuiApplication::platformName() != u"xcb")
        return QStringLiteral("the xcb platform did not load");
    if (!xdisplay())
        return QStringLiteral("no connection to the virtual X display");
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(xdisplay(), &event, &error, &major, &minor))
        return QStringLiteral("the X server has no XTEST extension");
    return {};
}

bool showRealWindow(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowExposed(window, 30000) && QTest::qWaitForWindowActive(window, 30000);
}

bool realClick(QWidget* widget, QPoint at, Qt::MouseButton button) {
    Display* d = xdisplay();
    if (!d || !widget)
        return false;
    // A null point, which (0, 0) also is, means the widget's centre.
    const QPoint global = widget->mapToGlobal(at.isNull() ? widget->rect().center() : at);
    const unsigned x = button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 2 : 1;
    const int before = counter().mouseReleases;
    XTestFakeMotionEvent(d, -1, global.x(), global.y(), 0);
    XTestFakeButtonEvent(d, x, 1, 0);
    XTestFakeButtonEvent(d, x, 0, 0);
    // Xlib buffers requests; unflushed, the click might never leave while waitFor runs.
    XFlush(d);
    return waitFor([&] { return counter().mouseReleases > before; });
}

// Asks the X server rather than Qt. IsViewable holds only when the window and all its ancestors
// are mapped.
bool shownByTheServer(QWidget* widget) {
    Display* d = xdisplay();
    if (!d || !widget || !widget->window()->internalWinId())
        return false;
    XSync(d, 0);
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, Window(widget->window()->internalWinId()), &a))
        return false;
    return a.map_state == IsViewable;
}

bool realKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    Display* d = xdisplay();
    const KeySym sym = keysymOf(key);
    if (!d || sym == NoSymbol)
        return false;
    QList<KeyCode> held;
    if (modifiers & Qt::ShiftModifier)
        held << XKeysymToKeycode(d, XK_Shift_L);
    if (modifiers & Qt::ControlModifier)
        held << XKeysymToKeycode(d, XK_Control_L);
    if (modifiers & Qt::AltModifier)
        held << XKeysymToKeycode(d, XK_Alt_L);
    const KeyCode code = XKeysymToKeycode(d, sym);
    const int before = counter().keyReleases;
    for (KeyCode m : held)
        XTestFakeKeyEvent(d, m, 1, 0);
    XTestFakeKeyEvent(d, code, 1, 0);
    XTestFakeKeyEvent(d, code, 0, 0);
    // Modifiers are let go in reverse order after the key. Ctrl+Shift+Tab holds two, so the wait
    // below is for a count three higher.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        XTestFakeKeyEvent(d, *it, 0, 0);
    XFlush(d);
    // Every release is reported, the modifiers' ones as well.
    return waitFor([&] { return counter().keyReleases >= before + 1 + int(held.size()); });
}

} // namespace calendra::testing

#pragma once
#include "shell/mainwindow.h"
#include <QList>
#include <QPointer>
#include <QString>

class QAction;
class QSocketNotifier;

namespace calendra::shell {

// The program's single entry point: prepares the installation root, runs the start-up steps,
// waits in the event loop until File > Exit ends it, then runs the exit sequence. Closing the
// main window (or SIGTERM, the session ending) runs shutit instead: the program quits at once.
// Returns the process exit code; 0 on a normal end, non-zero when start-up could not complete.
int starter();

// The program's help file, named at start-up (Help > Help opens it); an absolute path.
QString helpFile();

// The main window of the running program; nullptr outside starter().
MainWindow* mainWindow();

// The shutdown handler: ends the event loop; starter() then ends without the exit sequence.
void shutit();

// The two parts of one start-up, for starter() and for tests that drive the program in-process.
class Starter {
  public:
    Starter();
    ~Starter();
    Starter(const Starter&) = delete;
    Starter& operator=(const Starter&) = delete;

    bool start(); // the installation root, the environment, the main window and the hub; false (after a
                  // message) when it failed
    int loop();   // the event loop; returns when File > Exit or shutit ends it
    void exitSequence(); // after File > Exit
    void quitAtOnce();   // after shutit
    bool shutdownRequested() const { return shutdown_; }
    MainWindow* window() const { return window_; }

    void shutit();

  private:
    void installTermHandler();
    void removeTermHandler();

    QPointer<MainWindow> window_;
    QList<QPointer<QAction>> savedMenu_;
    QSocketNotifier* termNotifier_ = nullptr;
    bool shutdown_ = false;
};

} // namespace calendra::shell

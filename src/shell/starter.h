#pragma once
#include "shell/mainwindow.h"
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QSocketNotifier;

namespace calendra::shell {

class InstallRootCompletion;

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
    // start() in its two halves. showHub does what the hub's first paint needs: the root's lock
    // and the hub's pictures, the environment, the main window, the menu bar and the hub's
    // controls. finish does the rest: the other shipped files, the database and its tables, the
    // scratch tables and the hub's tables. Each is false (after a message) when it failed.
    bool showHub();
    bool finish();
    // Runs finish right after the hub's first paint (or, should no paint come, after a while); a
    // failure then ends the event loop, and failed() tells.
    void finishAfterFirstPaint();
    bool failed() const { return failed_; }
    int loop();          // the event loop; returns when File > Exit or shutit ends it
    void exitSequence(); // after File > Exit
    void quitAtOnce();   // after shutit
    bool shutdownRequested() const { return shutdown_; }
    MainWindow* window() const { return window_; }

    void shutit();

  private:
    void installTermHandler();
    void removeTermHandler();

    QPointer<MainWindow> window_;
    std::unique_ptr<InstallRootCompletion> completion_; // the root's tables, made meanwhile
    QList<QPointer<QAction>> savedMenu_;
    QSocketNotifier* termNotifier_ = nullptr;
    bool shutdown_ = false;
    bool finished_ = false;
    bool failed_ = false;
};

} // namespace calendra::shell

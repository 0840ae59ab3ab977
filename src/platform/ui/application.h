#pragma once
#include <QApplication>

namespace calendra::ui {

// The program's application object. Its notify() is the global error handler's hook: an
// exception that leaves an event handler (calendra::Error or any std::exception) is caught
// there, shown in a message box titled "Calendra" through the prompter, and the event loop
// goes on with the screen that was open. Nothing is swallowed silently and nothing aborts.
class Application : public QApplication {
    Q_OBJECT
  public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The global error handler. Installed by start-up; a screen may switch it off, after which an
// unhandled error still gets the default error report: a message box with the error's text.
void installErrorHandler();
void removeErrorHandler();
bool errorHandlerInstalled();

// Shows an unhandled error as the handler (or, when it is off, the default report) does.
void reportError(const QString& text);

} // namespace calendra::ui

#include "platform/ui/application.h"

#include "platform/core/error.h"
#include "platform/ui/prompter.h"

#include <exception>

namespace calendra::ui {

namespace {

bool handlerOn = false;

} // namespace

void installErrorHandler() {
    handlerOn = true;
}
void removeErrorHandler() {
    handlerOn = false;
}
bool errorHandlerInstalled() {
    return handlerOn;
}

void reportError(const QString& text) {
    const QString shown = text.isEmpty() ? QStringLiteral("An unexpected error occurred.") : text;
    if (handlerOn) {
        message(shown, QMessageBox::Ok, QMessageBox::Critical);
    } else {
        // The default error report once a screen has switched the handler off: still a
        // message box with the error's text, and the program goes on.
        message(QStringLiteral("Error: ") + shown, QMessageBox::Ok, QMessageBox::Warning);
    }
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const Error& e) {
        reportError(e.message());
    } catch (const std::exception& e) {
        reportError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportError(QString());
    }
    return false;
}

} // namespace calendra::ui

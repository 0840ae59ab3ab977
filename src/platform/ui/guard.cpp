#include "platform/ui/guard.h"
#include "platform/core/error.h"
#include "platform/ui/application.h"
#include <QtGlobal>
#include <exception>

namespace calendra::ui {

void reportCurrentException() noexcept {
    QString text;
    try {
        throw;
    } catch (const Error& e) {
        text = e.message();
    } catch (const std::exception& e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    try {
        reportError(text);
    } catch (...) {
        // The report itself failed (a test prompter that refuses the message): it goes no further.
        qCritical("Calendra: an error could not be shown: %s", qPrintable(text));
    }
}

} // namespace calendra::ui

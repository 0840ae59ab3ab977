/*
 * Builds screens on their own or their caller's data session and runs them through the prompter.
 */
#include "platform/ui/screen.h"

#include "platform/ui/prompter.h"

namespace calendra::ui {

// `session_` reads `own_`, so `own_` must stay declared before it in the class.
ScreenBase::ScreenBase(QString formName, db::DataSession* callerSession)
    : formName_(std::move(formName)), own_(callerSession ? nullptr : std::make_unique<db::DataSession>()),
      session_(callerSession ? callerSession : own_.get()) {}

ScreenBase::~ScreenBase() = default;

Screen::Screen(const QString& formName, QWidget* parent, db::DataSession* callerSession)
    : QDialog(parent), ScreenBase(formName, callerSession) {
    setObjectName(formName);
    setModal(true);
}

int Screen::execModal() {
    return prompter().exec(this);
}

} // namespace calendra::ui

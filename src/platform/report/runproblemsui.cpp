// The message of a run's problems is the UI's to tell; the report engine only gathers them.
#include "platform/report/runproblems.h"
#include "platform/ui/prompter.h"
#include <QFileInfo>

namespace calendra::report {

void RunProblems::show() {
    if (outer_ || isEmpty())
        return;
    const QString text = message();
    // The text is taken first because it is built from these lists; emptying them before the box
    // opens keeps a later show() from repeating it.
    pictures_.clear();
    failures_.clear();
    ui::message(text, QMessageBox::Ok, QMessageBox::Warning);
}

void tellUnreadable(const std::vector<UnreadablePicture>& unreadable, const QString& output, int firstPage) {
    if (unreadable.empty())
        return;
    // With no run open, this instance becomes the current one and show() below tells at once;
    // otherwise it is nested and show() does nothing.
    RunProblems own;
    RunProblems& to = RunProblems::current() ? *RunProblems::current() : own;
    for (const UnreadablePicture& u : unreadable) {
        // With firstPage 3, the run's page 1 is named page 3.
        const int page = u.page + firstPage - 1;
        to.addPicture(output.isEmpty()
                          ? QStringLiteral("printed page %1").arg(page)
                          : QStringLiteral("%1, page %2").arg(QFileInfo(output).fileName()).arg(page),
                      u.path, u.fault);
    }
    own.show();
}

} // namespace calendra::report

/*
 * Gathers a run's picture and file problems as text lines in one place. The first instance alive
 * registers itself in a shared pointer, and later ones keep a link to it and forward their
 * additions there. The message is then built from that instance's two lists.
 */
#include "platform/report/runproblems.h"
#include <QDir>

namespace calendra::report {

namespace {
RunProblems* outermost = nullptr;
} // namespace

RunProblems::RunProblems() {
    if (outermost)
        outer_ = outermost;
    else
        outermost = this;
}

// A nested instance leaves the pointer alone, so the open run goes on gathering after it ends.
RunProblems::~RunProblems() {
    if (outermost == this)
        outermost = nullptr;
}

RunProblems* RunProblems::current() {
    return outermost;
}

void RunProblems::addPicture(const QString& where, const QString& path, PictureFault fault) {
    if (outer_)
        return outer_->addPicture(where, path, fault);
    const QString line =
        QStringLiteral("%1: %2 (%3)").arg(where, QDir::toNativeSeparators(path), pictureFaultText(fault));
    // A picture failing twice on the same page is told once.
    if (!pictures_.contains(line))
        pictures_ << line;
}

void RunProblems::addFailure(const QString& text) {
    if (outer_)
        return outer_->addFailure(text);
    failures_ << text;
}

bool RunProblems::isEmpty() const {
    return pictures_.isEmpty() && failures_.isEmpty();
}

QString RunProblems::message() const {
    QStringList parts;
    if (!failures_.isEmpty())
        parts << failures_.join(QLatin1Char('\n'));
    if (!pictures_.isEmpty())
        parts << QStringLiteral("These photos could not be read; their places were left empty:\n") +
                     pictures_.join(QLatin1Char('\n'));
    return parts.join(QStringLiteral("\n\n"));
}

} // namespace calendra::report

#pragma once
#include "platform/core/picturefile.h"
#include "platform/report/renderer.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace calendra::report {

// What went wrong in a print or PDF run that still went on to its end: photos that could not be
// read (their slots print empty) and files that could not be written. One run (a print dialog's
// button) opens one RunProblems and shows everything in one message at its end; the printing and
// the PDF file messages (printing/pdffiles.h) add to the open one. Nested instances pass what they
// get to the outermost. Without an open one, each PDF file or print job tells its own problems
// when it ends.
class RunProblems {
  public:
    RunProblems();
    ~RunProblems();
    RunProblems(const RunProblems&) = delete;
    RunProblems& operator=(const RunProblems&) = delete;

    // The outermost open instance; nullptr when no run is open.
    static RunProblems* current();

    // `where` says which output and page, e.g. "a-january.pdf, page 1".
    void addPicture(const QString& where, const QString& path, PictureFault fault);
    void addFailure(const QString& text); // a whole sentence

    bool isEmpty() const;
    QString message() const; // empty when there is nothing to tell
    // Shows the message (a warning through ui::prompter()) when there is one, then forgets it.
    // Does nothing on a nested instance: the outermost tells.
    void show();

  private:
    RunProblems* outer_ = nullptr;
    friend void tellUnreadable(const std::vector<UnreadablePicture>&, const QString&, int);

    QStringList pictures_;
    QStringList failures_;
};

// The pictures a finished print or PDF file could not show: added to the open run, or, when no
// run is open, told at once in one message. `output` names the file (empty for a print job);
// `firstPage` is the output's page number of the run's page 1.
void tellUnreadable(const std::vector<UnreadablePicture>& unreadable, const QString& output,
                    int firstPage = 1);

} // namespace calendra::report

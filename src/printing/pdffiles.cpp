/*
 * Names and completes PDF output, reports failures and opens the results in the viewer. While a
 * ViewerBatch lives, completePdf() only notes its files, and the outermost batch opens them when
 * it ends.
 */
#include "printing/pdffiles.h"
#include "platform/pdf/pdfoutput.h"
#include "platform/report/runproblems.h"
#include "platform/ui/prompter.h"
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace calendra::printing {

namespace {

// Hands the result back unchanged, so callers can return it directly; 0 means success.
int told(const pdf::PdfOutput& out, int result) {
    if (result == 0)
        return result;
    // Within a run (every month of a calendar) the failures are told together at its end.
    if (report::RunProblems* run = report::RunProblems::current())
        run->addFailure(out.errorText());
    else
        ui::message(out.errorText(), QMessageBox::Ok, QMessageBox::Warning);
    return result;
}

void openInViewer(const QString& path) {
    ui::prompter().openUrl(QUrl::fromLocalFile(path).toString());
}

int batchDepth = 0;
QStringList& batchFiles() {
    static QStringList files;
    return files;
}

} // namespace

int namePdf(pdf::PdfOutput& out, const QString& path) {
    return told(out, out.setFile(path));
}

int completePdf(pdf::PdfOutput& out, bool openViewer) {
    if (const int result = out.complete(); result != 0)
        return told(out, result);
    report::tellUnreadable(out.unreadable(), out.fileName());
    if (openViewer) {
        if (ViewerBatch::active())
            ViewerBatch::note(out.fileName());
        else
            openInViewer(out.fileName());
    }
    return 0;
}

ViewerBatch::ViewerBatch() {
    ++batchDepth;
}

ViewerBatch::~ViewerBatch() {
    // An inner batch leaves its files to the outer one.
    if (--batchDepth > 0)
        return;
    QStringList files;
    // The shared list is emptied before anything opens, so the next batch starts with none.
    files.swap(batchFiles());
    // A file noted twice counts once and opens itself; several different files open the folder of
    // the first.
    files.removeDuplicates();
    if (files.size() == 1)
        openInViewer(files.first());
    else if (files.size() > 1)
        openInViewer(QFileInfo(files.first()).absolutePath());
}

bool ViewerBatch::active() {
    return batchDepth > 0;
}

void ViewerBatch::note(const QString& file) {
    batchFiles() << file;
}

} // namespace calendra::printing

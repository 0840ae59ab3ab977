#pragma once
#include <QString>

namespace calendra::pdf {
class PdfOutput;
}

namespace calendra::printing {

// The user's side of writing a PDF file: pdf::PdfOutput only answers with result codes and texts,
// and these calls tell them. Within an open report::RunProblems (a dialog's run) a failure and the
// photos a file could not show are added to it, to be told together at its end; without one, each
// is told at once in a warning through ui::prompter().

// Names the file (PdfOutput::setFile); a failure is told. Returns its answer (0 ready).
int namePdf(pdf::PdfOutput& out, const QString& path);

// Completes the file (PdfOutput::complete); a failure is told. On success the photos the file
// could not show are told, then the file opens in the default viewer when `openViewer` (held back
// while a ViewerBatch lives). Returns its answer (0 written).
int completePdf(pdf::PdfOutput& out, bool openViewer);

// Holds the viewer back while a run writes several files. While a batch lives, a completed file
// that would open in the viewer is noted instead; when the outermost batch ends, one noted file
// opens in the viewer, several open their folder once. Files written with the viewer off are never
// noted. Batches nest (an inner one adds to the outer).
class ViewerBatch {
  public:
    ViewerBatch();
    ~ViewerBatch();
    ViewerBatch(const ViewerBatch&) = delete;
    ViewerBatch& operator=(const ViewerBatch&) = delete;

    // True while a batch lives; then note() keeps the file for the batch's end.
    static bool active();
    static void note(const QString& file);
};

} // namespace calendra::printing

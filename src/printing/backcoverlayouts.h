#pragma once
#include "platform/report/layout.h"
#include <QString>
#include <QStringList>

namespace calendra {
class Host;
}
namespace calendra::db {
class DataSession;
}

namespace calendra::printing {

// The wall calendar's text back covers, designed at the wall sheet size and printed with their
// own fonts and colours from the one `days` row: the phone and address directory, a page of
// text and three columns of text.
QStringList backCoverLayoutNames(); // phonedirectory, backcovertext, backcover3column
// Builds one of them; throws calendra::Error for any other name.
report::Layout buildBackCoverLayout(const QString& name);

// The layout of a back-cover choice (`backtemp` of the project's row 13, trimmed): B
// phonedirectory, E backcovertext, F backcover3column; empty for every other letter (A and D
// print none, C is the annual page, written by the annual page writer).
QString backCoverLayoutFor(const QString& backtemp);

// The answer of writeBackCoverPdf when the project's choice has no text back cover (nothing
// is written); the other answers are those of pdf::PdfOutput (0 written).
inline constexpr int kNoBackCover = -1;

struct BackCoverPdfOptions {
    QString password;        // both document passwords; empty: not encrypted
    bool openViewer = false; // open the finished file in the viewer
};

// Writes `layout` (one of backCoverLayoutNames()) as a one-page PDF file at `path`: fonts
// embedded, not restyled, the `days` row of the host's session driving it (opened there when
// missing; the selected table stays as it was).
int writeBackCoverLayoutPdf(Host& host, const QString& layout, const QString& path,
                            const BackCoverPdfOptions& options = {});
// The project's back cover: the layout that `backtemp` of `calname`'s row 13 chooses, found by
// exact name on a cursor of its own (the host's rows do not move), written as above; kNoBackCover
// when the choice has no text back cover or the project has no row 13.
int writeBackCoverPdf(Host& host, const QString& calname, const QString& path,
                      const BackCoverPdfOptions& options = {});

} // namespace calendra::printing

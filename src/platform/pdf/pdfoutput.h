#pragma once
#include "platform/report/renderer.h"
#include <QString>
#include <memory>

namespace calendra {
class Host;
}

namespace calendra::pdf {

// Answers of setFile() and complete(): 0 on success, otherwise what failed.
enum Result {
    Success = 0,
    NoFileName = 1,       // the name is empty
    FolderNotCreated = 2, // the file's folder is missing and cannot be made
    NotWritable = 3,      // no file can be written in the folder (or the name is a folder)
    NotNamed = 4,         // render or complete before a successful setFile, or after complete
    WriteFailed = 5,      // the PDF writer failed
    EncryptFailed = 6,    // the passwords could not be applied
    RenameFailed = 7,     // the finished file could not take its final name
    DiskFull = 8,         // the disk has no room left for the file
};

// One PDF file written from report layouts. Configure (page size, passwords, font embedding,
// viewer), name the file, render one or more layouts (each after the first starts a new page),
// then complete. The pages go to a temporary file beside the final one and take the final name
// only when the file is complete, so a failed run leaves no file under the final name (an older
// file of that name is removed then, so it cannot pass for this run's output). Pages have zero
// margins; photos go in at no more than 300 dots per inch of their printed size, each decoded once
// per file. Failures of naming and completing are told to the user in a message that names the
// file (through ui::prompter()) and answered with a Result code; within an open
// report::RunProblems they are added to it instead, as are the photos the finished file could
// not show (which, without one, complete() tells in one message).
class PdfOutput {
  public:
    PdfOutput();
    ~PdfOutput(); // an unfinished file is discarded
    PdfOutput(const PdfOutput&) = delete;
    PdfOutput& operator=(const PdfOutput&) = delete;

    // Before setFile. Page size in ten-thousandths of an inch; unset, the first layout's own.
    void setPageSize(int widthTenThousandths, int heightTenThousandths);
    // Document passwords (AES-256). A user password is needed to open the file; the owner
    // password lifts the restrictions (changing, assembling, annotating; printing and copying text
    // stay allowed). Empty texts: no encryption.
    void setPasswords(const QString& userPassword, const QString& ownerPassword);
    // The font-embedding choice. Qt's PDF writer embeds every font it uses whatever the choice,
    // which is what a printing service needs, so the file is the same either way.
    void setEmbedFonts(bool embed);
    // Whether the completed file opens in the default viewer (default: yes).
    void setOpenViewer(bool open);

    // Names the output file: an absolute path, or relative to sources. Creates the folder when
    // missing and checks that a file can be written there. 0 when the file is ready to be
    // written; nothing is written otherwise.
    int setFile(const QString& path);

    // Draws the layout's pages into the file (no page eject before the first layout). The layout's
    // detail band is driven as report::render drives it. Errors (calendra::Error) propagate
    // after the unfinished file has been discarded.
    void render(const report::Layout& layout, Host& host, const report::RenderOptions& options = {});

    // Finishes the file: writes it, applies the passwords, gives it the final name and opens the
    // viewer when asked. 0 on success.
    int complete();

    QString fileName() const { return final_; } // absolute path once named
    QString errorText() const { return error_; }
    int pageCount() const { return pages_; }
    bool isComplete() const { return done_; }

    // For tests and benchmarks: how many picture decodes the file needed.
    int pictureDecodes() const;

  private:
    int fail(int code, const QString& reason);
    void discard(bool removeFinal);

    struct Impl;
    std::unique_ptr<Impl> d;
    QString final_;
    QString error_;
    int pages_ = 0;
    bool done_ = false;
};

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

// A short text for a Result code.
QString resultText(int code);

} // namespace calendra::pdf

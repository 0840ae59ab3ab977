#pragma once
#include "platform/report/renderer.h"
#include <QString>
#include <memory>
#include <vector>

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
// per file. Nothing is shown to the user here: a failure of naming or completing is answered with
// a Result code and errorText(), and the photos the file could not show are kept in unreadable();
// the caller tells them (and opens the viewer).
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

    // Names the output file: an absolute path, or relative to sources. Creates the folder when
    // missing and checks that a file can be written there. 0 when the file is ready to be
    // written; nothing is written otherwise.
    int setFile(const QString& path);

    // Adds the layout's pages to the file (no page eject before the first layout). The layout's
    // detail band is driven as report::render drives it; the pages are planned and their pictures
    // fetched now, and drawn when the pages are finished. Errors (calendra::Error) propagate
    // after the unfinished file has been discarded.
    void render(const report::Layout& layout, Host& host, const report::RenderOptions& options = {});

    // No more pages: the pages are drawn, the file is written and its pictures put in place (and
    // the passwords applied) on a worker thread meanwhile, while the caller goes on with other work;
    // complete() then waits for that and gives the file its name. Optional; render() is refused after it.
    void finishPages();

    // Finishes the file: writes it, applies the passwords and gives it the final name. 0 on success.
    int complete();

    QString fileName() const { return final_; } // absolute path once named
    // After a failure: the sentence to tell the user, naming the file and what went wrong.
    QString errorText() const { return error_; }
    // The pictures the file could not show (their places are left empty), pages counted from 1.
    const std::vector<report::UnreadablePicture>& unreadable() const;
    int pageCount() const { return pages_; }

    // For tests and benchmarks: how many picture decodes the file needed.
    int pictureDecodes() const;

  private:
    int fail(int code, const QString& reason);
    void discard(bool removeFinal);
    void readyPages();

    struct Impl;
    std::unique_ptr<Impl> d;
    QString final_;
    QString error_;
    int pages_ = 0;
    bool done_ = false;
};

// A short text for a Result code.
QString resultText(int code);

} // namespace calendra::pdf

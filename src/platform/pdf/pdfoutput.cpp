#include "platform/pdf/pdfoutput.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/report/picturecache.h"
#include "platform/report/printing.h"
#include "platform/report/runproblems.h"
#include "platform/ui/prompter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <filesystem>
#define POINTERHOLDER_TRANSITION 4 // the std::shared_ptr interface only
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>
#include <sys/stat.h>
#include <system_error>

namespace calendra::pdf {

struct PdfOutput::Impl {
    int pageW = 0, pageH = 0;
    QString userPassword, ownerPassword;
    bool openViewer = true;
    QString temp; // the file the pages go to until complete
    bool named = false;
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;
    report::PictureCache pictures;
    std::vector<report::UnreadablePicture> unreadable; // of the whole file, pages counted from 1
};

namespace {

// Whether the writer's file ends with its trailer. A write that failed part way (a full disk)
// leaves a file cut short, and the PDF writer does not report it.
bool endsWithTrailer(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 16)
        return false;
    f.seek(std::max<qint64>(0, f.size() - 1024));
    const QByteArray tail = f.readAll();
    const qsizetype eof = tail.lastIndexOf("%%EOF");
    return eof >= 0 && tail.lastIndexOf("startxref") >= 0 && tail.mid(eof + 5).trimmed().isEmpty();
}

// The temporary files are made for the owner alone; the finished file gets what a new file of the
// user's gets (the umask's share of read and write for everyone).
void giveUsualPermissions(const QString& path) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask);
}

} // namespace

QString resultText(int code) {
    switch (code) {
    case Success:
        return QStringLiteral("done");
    case NoFileName:
        return QStringLiteral("no file name was given");
    case FolderNotCreated:
        return QStringLiteral("its folder cannot be created");
    case NotWritable:
        return QStringLiteral("its folder cannot be written to");
    case NotNamed:
        return QStringLiteral("no file has been named for it");
    case WriteFailed:
        return QStringLiteral("the PDF writer failed");
    case EncryptFailed:
        return QStringLiteral("the passwords could not be applied");
    case RenameFailed:
        return QStringLiteral("the finished file could not replace the file of that name");
    case DiskFull:
        return QStringLiteral("the disk is full");
    default:
        return QStringLiteral("unknown failure %1").arg(code);
    }
}

PdfOutput::PdfOutput() : d(std::make_unique<Impl>()) {}

PdfOutput::~PdfOutput() {
    if (d->named && !done_)
        discard(false);
}

void PdfOutput::setPageSize(int w, int h) {
    d->pageW = w;
    d->pageH = h;
}

void PdfOutput::setPasswords(const QString& user, const QString& owner) {
    d->userPassword = user;
    d->ownerPassword = owner;
}

void PdfOutput::setEmbedFonts(bool) {}
void PdfOutput::setOpenViewer(bool open) {
    d->openViewer = open;
}
int PdfOutput::pictureDecodes() const {
    return d->pictures.decodes();
}

int PdfOutput::fail(int code, const QString& reason) {
    error_ = reason.isEmpty() ? resultText(code) : reason;
    const QString shown = final_.isEmpty() ? QStringLiteral("(no name)") : QDir::toNativeSeparators(final_);
    const QString text = QStringLiteral("The PDF file %1 cannot be written: %2.").arg(shown, error_);
    // Within a run (every month of a calendar) the failures are told together at its end.
    if (report::RunProblems* run = report::RunProblems::current())
        run->addFailure(text);
    else
        ui::message(text, QMessageBox::Ok, QMessageBox::Warning);
    return code;
}

void PdfOutput::discard(bool removeFinal) {
    if (d->painter && d->painter->isActive())
        d->painter->end();
    d->painter.reset();
    d->printer.reset();
    if (!d->temp.isEmpty())
        QFile::remove(d->temp);
    if (removeFinal && QFileInfo(final_).isFile())
        QFile::remove(final_);
    d->named = false;
}

int PdfOutput::setFile(const QString& path) {
    if (d->named && !done_)
        discard(false);
    done_ = false;
    pages_ = 0;
    d->unreadable.clear();
    error_.clear();
    final_.clear();
    if (path.trimmed().isEmpty())
        return fail(NoFileName, {});
    final_ = QDir::cleanPath(QDir(Paths::sources()).absoluteFilePath(path));
    const QFileInfo fi(final_);
    const QString folder = fi.absolutePath();
    if (!QDir().mkpath(folder))
        return fail(FolderNotCreated,
                    QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(folder)));
    if (fi.isDir())
        return fail(NotWritable, QStringLiteral("a folder has that name"));
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".%1.XXXXXX.part").arg(fi.completeBaseName())));
    probe.setAutoRemove(false);
    if (!probe.open())
        return fail(NotWritable, QStringLiteral("the folder %1 cannot be written to (%2)")
                                     .arg(QDir::toNativeSeparators(folder), probe.errorString()));
    d->temp = probe.fileName();
    probe.close();
    d->named = true;
    return Success;
}

void PdfOutput::render(const report::Layout& layout, Host& host, const report::RenderOptions& options) {
    if (!d->named || done_)
        throw Error(QStringLiteral("Layout \"%1\": no PDF file is named to render into").arg(layout.name));
    try {
        if (!d->printer) {
            d->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            d->printer->setOutputFormat(QPrinter::PdfFormat);
            d->printer->setOutputFileName(d->temp);
            d->printer->setFontEmbeddingEnabled(true); // Qt embeds regardless of the choice
            d->printer->setCreator(QStringLiteral("Calendra"));
            d->printer->setDocName(QFileInfo(final_).completeBaseName());
            report::preparePrinter(*d->printer, d->pageW > 0 ? d->pageW : layout.pageWidth,
                                   d->pageH > 0 ? d->pageH : layout.pageHeight);
            d->painter = std::make_unique<QPainter>();
            if (!d->painter->begin(d->printer.get()))
                throw Error(QStringLiteral("The PDF file %1 cannot be written: %2.")
                                .arg(QDir::toNativeSeparators(final_), resultText(WriteFailed)));
        } else if (pages_ > 0) {
            d->printer->newPage();
        }
        report::RenderOptions o = options;
        if (!o.pictures)
            o.pictures = &d->pictures;
        std::vector<report::UnreadablePicture> unreadable;
        if (!o.unreadable)
            o.unreadable = &unreadable;
        const int before = pages_;
        pages_ += report::render(layout, host, *d->painter, o);
        for (report::UnreadablePicture u : unreadable) {
            u.page += before;
            d->unreadable.push_back(u);
        }
    } catch (...) {
        discard(true);
        throw;
    }
}

int PdfOutput::complete() {
    if (!d->named || done_)
        return fail(NotNamed, {});
    if (!d->printer) { // nothing rendered: one empty page, as the printer would give
        d->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        d->printer->setOutputFormat(QPrinter::PdfFormat);
        d->printer->setOutputFileName(d->temp);
        report::preparePrinter(*d->printer, d->pageW > 0 ? d->pageW : 85000,
                               d->pageH > 0 ? d->pageH : 110000);
        d->painter = std::make_unique<QPainter>();
        d->painter->begin(d->printer.get());
        pages_ = 1;
    }
    const bool written = d->painter->end();
    d->painter.reset();
    d->printer.reset();
    if (!written || !endsWithTrailer(d->temp)) {
        // Told apart while the unfinished file still takes its room: a disk with next to nothing
        // left is full, whatever else the writer met.
        const QStorageInfo disk(QFileInfo(d->temp).absolutePath());
        const bool full = disk.isValid() && disk.bytesAvailable() < 1024 * 1024;
        discard(true);
        return fail(full ? DiskFull : WriteFailed, {});
    }

    if (!d->userPassword.isEmpty() || !d->ownerPassword.isEmpty()) {
        QTemporaryFile enc(d->temp + QStringLiteral(".XXXXXX"));
        enc.setAutoRemove(false);
        if (!enc.open()) {
            discard(true);
            return fail(EncryptFailed,
                        QStringLiteral("no room for the encrypted copy (%1)").arg(enc.errorString()));
        }
        const QString encName = enc.fileName();
        enc.close();
        try {
            QPDF in;
            in.setAttemptRecovery(false); // a damaged file is a failed run, not one to mend
            in.processFile(QFile::encodeName(d->temp).constData());
            QPDFWriter w(in, QFile::encodeName(encName).constData());
            const QByteArray user = d->userPassword.toUtf8();
            const QByteArray owner =
                (d->ownerPassword.isEmpty() ? d->userPassword : d->ownerPassword).toUtf8();
            w.setR6EncryptionParameters(user.constData(), owner.constData(), true, true, false, false, false,
                                        false, qpdf_r3p_full, true);
            w.write();
        } catch (const std::exception& e) {
            QFile::remove(encName);
            discard(true);
            return fail(EncryptFailed, QString::fromLocal8Bit(e.what()));
        }
        QFile::remove(d->temp);
        d->temp = encName;
    }

    giveUsualPermissions(d->temp);
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(d->temp).toStdString(), QFile::encodeName(final_).toStdString(),
                            ec);
    if (ec) {
        discard(true);
        return fail(RenameFailed, QString::fromStdString(ec.message()));
    }
    d->temp.clear();
    d->named = false;
    done_ = true;
    report::tellUnreadable(d->unreadable, final_);
    if (d->openViewer)
        ui::prompter().openUrl(QUrl::fromLocalFile(final_).toString());
    return Success;
}

} // namespace calendra::pdf

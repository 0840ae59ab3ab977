#include "platform/pdf/pdfoutput.h"
#include "platform/core/durable.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/core/programdir.h"
#include "platform/pdf/qpdfstep/qpdfstep.h"
#include "platform/report/picturecache.h"
#include "platform/report/pictureworkers.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QPainter>
#include <QPdfWriter>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <QThreadPool>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace calendra::pdf {

namespace {

// An opaque picture goes into the file as a small marker image whose width tells which picture it
// stands for; complete() puts the picture's JPEG bytes (made on the worker threads meanwhile) in
// the marker's place. The same picture at the same size has one marker, so one image in the file.
constexpr int kMarkerWidth = 4093; // and up, three pixels high
constexpr int kMarkerHeight = 3;

class JpegStandIns : public report::PictureCache::StandIns {
  public:
    struct Entry {
        QImage marker;
        std::shared_future<report::EmbeddedJpeg> jpeg;
        QString path;
        std::vector<int> pages; // of the file, from 1, where it is a page's photo
    };
    int pageOffset = 0; // the file's pages before the render being planned
    QImage standIn(const report::PictureCache::Source& src, QSize size, QRect part, int page) override {
        if (!src.opaque) // transparency: Qt's writer keeps it
            return {};
        Entry& e = entryFor(src, size, part);
        if (page > 0 && std::find(e.pages.begin(), e.pages.end(), page + pageOffset) == e.pages.end())
            e.pages.push_back(page + pageOffset);
        return e.marker;
    }
    Entry& entryFor(const report::PictureCache::Source& src, QSize size, QRect part) {
        const QString key = QStringLiteral("%1|%2|%3|%4x%5|%6,%7,%8x%9")
                                .arg(src.stamp.path)
                                .arg(src.stamp.bytes)
                                .arg(src.stamp.modified)
                                .arg(size.width())
                                .arg(size.height())
                                .arg(part.x())
                                .arg(part.y())
                                .arg(part.width())
                                .arg(part.height());
        if (const auto it = byKey.constFind(key); it != byKey.constEnd())
            return entries[size_t(*it)];
        Entry e;
        e.marker = QImage(kMarkerWidth + int(entries.size()), kMarkerHeight, QImage::Format_RGB32);
        e.marker.fill(Qt::white);
        e.jpeg = report::PictureWorkers::instance().jpegFor(src.stamp, src.stored, size, src.turn, part);
        e.path = src.stamp.path;
        byKey.insert(key, int(entries.size()));
        entries.push_back(e);
        return entries.back();
    }
    // The photos whose pictures could not be made after all (a JPEG whose data ends early shows
    // only when it is decoded): their places are left empty.
    void addFailed(std::vector<report::UnreadablePicture>& unreadable) const {
        for (const Entry& e : entries) {
            const PictureFault fault = e.jpeg.valid() ? e.jpeg.get().fault : PictureFault::None;
            if (fault == PictureFault::None)
                continue;
            for (const int page : e.pages) {
                const report::UnreadablePicture u{page, e.path, fault};
                if (std::none_of(unreadable.begin(), unreadable.end(),
                                 [&](const report::UnreadablePicture& o) {
                                     return o.page == u.page && o.path == u.path;
                                 }))
                    unreadable.push_back(u);
            }
        }
        std::stable_sort(unreadable.begin(), unreadable.end(),
                         [](const report::UnreadablePicture& a, const report::UnreadablePicture& b) {
                             return a.page < b.page;
                         });
    }
    int decodes() const {
        int n = 0;
        for (const Entry& e : entries)
            n += e.jpeg.valid() && e.jpeg.wait_for(std::chrono::seconds(0)) == std::future_status::ready &&
                 e.jpeg.get().decoded;
        return n;
    }
    void clear() {
        entries.clear();
        byKey.clear();
    }
    std::vector<Entry> entries;
    QHash<QString, int> byKey;
};

// The module that opens the pages' file with qpdf and writes the finished copy, loaded on first
// use (qpdf and what it needs stay out of the program's start); null, with `error` said, when it
// cannot be loaded.
CalendraQpdfFinish qpdfStep(QString& error) {
    static QString loadError;
    static const CalendraQpdfFinish finish = [] {
        const QString name = QStringLiteral("libcalendra_qpdfstep.so");
        QStringList dirs;
        if (const QString env = qEnvironmentVariable("CALENDRA_MODULES"); !env.isEmpty())
            dirs << env;
        // An empty entry (no module folder found) is skipped: it would name the current folder.
        dirs << QCoreApplication::applicationDirPath() << programModuleFolder();
        for (const QString& dir : dirs) {
            const QString file = QDir(dir).filePath(name);
            if (dir.isEmpty() || !QFileInfo(file).isFile())
                continue;
            static QLibrary module(file);
            if (auto f = reinterpret_cast<CalendraQpdfFinish>(module.resolve("calendra_qpdf_finish")))
                return f;
            loadError =
                QStringLiteral("the PDF finishing module could not be loaded (%1)").arg(module.errorString());
            return CalendraQpdfFinish(nullptr);
        }
        loadError = QStringLiteral("the PDF finishing module %1 was not found").arg(name);
        return CalendraQpdfFinish(nullptr);
    }();
    error = loadError;
    return finish;
}

bool endsWithTrailer(const QString& path);

// What putting the pictures in place and applying the passwords gave.
struct Finished {
    int code = Success;
    QString reason;
    QString file; // the finished copy beside the pages' file; empty when none was needed or made
};

// The finished copy of the pages' file `temp`: each marker's JPEG in its place and the passwords
// applied (none is made when neither is needed). Runs on any thread.
Finished rewrite(const QString& temp, const JpegStandIns& standIns, const QString& userPassword,
                 const QString& ownerPassword) {
    Finished out;
    const bool encrypt = !userPassword.isEmpty() || !ownerPassword.isEmpty();
    if (!encrypt && standIns.entries.empty())
        return out;
    QTemporaryFile next(temp + QStringLiteral(".XXXXXX"));
    next.setAutoRemove(false);
    if (!next.open())
        return {encrypt ? EncryptFailed : WriteFailed,
                QStringLiteral("no room for the finished copy (%1)").arg(next.errorString()),
                {}};
    out.file = next.fileName();
    next.close();
    QString loadError;
    const CalendraQpdfFinish finish = qpdfStep(loadError);
    if (!finish) {
        out.code = WriteFailed;
        out.reason = loadError;
        return out;
    }
    std::vector<QByteArray> bytes;
    std::vector<CalendraQpdfJpeg> jpegs;
    bytes.reserve(standIns.entries.size());
    try {
        for (const JpegStandIns::Entry& e : standIns.entries) {
            const report::EmbeddedJpeg& jpeg = e.jpeg.get();
            bytes.push_back(jpeg.bytes);
            jpegs.push_back(
                {bytes.back().constData(), bytes.back().size(), jpeg.size.width(), jpeg.size.height()});
        }
    } catch (const std::exception& e) {
        out.code = WriteFailed;
        out.reason = QString::fromLocal8Bit(e.what());
        return out;
    }
    const QByteArray input = QFile::encodeName(temp), output = QFile::encodeName(out.file);
    const QByteArray user = userPassword.toUtf8(), owner = ownerPassword.toUtf8();
    const CalendraQpdfJob job{input.constData(), output.constData(), kMarkerWidth,     kMarkerHeight,
                              jpegs.data(),      int(jpegs.size()),  user.constData(), owner.constData()};
    char error[1024] = {};
    if (const int r = finish(&job, error, int(sizeof error)); r != CalendraQpdfDone) {
        out.code = encrypt && r == CalendraQpdfWriteFailed ? EncryptFailed : WriteFailed;
        out.reason = QString::fromLocal8Bit(error);
        return out;
    }
    // The writer does not report a write cut short (a full disk) either.
    if (!endsWithTrailer(out.file)) {
        const QStorageInfo disk(QFileInfo(out.file).absolutePath());
        out.code = disk.isValid() && disk.bytesAvailable() < 1024 * 1024 ? DiskFull : WriteFailed;
    }
    return out;
}

// The threads that finish files in the background; they wait for the pictures' threads, never
// the other way round.
QThreadPool& finishers() {
    static QThreadPool pool;
    static const bool once = [] {
        pool.setMaxThreadCount(std::max(2, QThread::idealThreadCount() / 2));
        return true;
    }();
    (void)once;
    return pool;
}

} // namespace

// One render() of the file, planned, to be drawn when the pages are finished.
struct PlannedRender {
    report::PlannedPages pages;
    bool newPage = false; // pages came before it
};

struct PdfOutput::Impl {
    int pageW = 0, pageH = 0;
    QString userPassword, ownerPassword;
    QString temp; // the file the pages go to until complete
    bool named = false;
    // Made and destroyed on the caller's thread; drawn into by whichever thread finishes the pages.
    std::unique_ptr<QPdfWriter> writer;
    std::vector<PlannedRender> renders;
    report::PictureCache pictures;
    std::vector<report::UnreadablePicture> unreadable; // of the whole file, pages counted from 1
    JpegStandIns standIns;
    std::future<Finished> finishing; // the pages being drawn and finished after finishPages()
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

// Draws the planned pages into the writer's file and ends it, then makes the finished copy. The
// painter and its fonts belong to the calling thread alone, so this runs on any thread.
Finished drawAndFinish(QPdfWriter& writer, const std::vector<PlannedRender>& renders, const QString& temp,
                       const JpegStandIns& standIns, const QString& userPassword,
                       const QString& ownerPassword) {
    QPainter painter;
    bool written = painter.begin(&writer);
    if (written) {
        for (const PlannedRender& r : renders) {
            if (r.newPage)
                writer.newPage();
            r.pages.draw(painter);
        }
        written = painter.end();
    }
    if (!written || !endsWithTrailer(temp)) {
        // Told apart while the unfinished file still takes its room: a disk with next to nothing
        // left is full, whatever else the writer met.
        const QStorageInfo disk(QFileInfo(temp).absolutePath());
        const bool full = disk.isValid() && disk.bytesAvailable() < 1024 * 1024;
        return {full ? DiskFull : WriteFailed, {}, {}};
    }
    Finished f = rewrite(temp, standIns, userPassword, ownerPassword);
    // On the disk before it takes its name (here, off the caller's thread when finished in the
    // background): a power cut then leaves the old file or this one, never an empty one.
    if (f.code == Success && !flushFile(f.file.isEmpty() ? temp : f.file)) {
        const int e = errno;
        f.code = e == ENOSPC || e == EDQUOT ? DiskFull : WriteFailed;
        f.reason = f.code == DiskFull ? QString()
                                      : QStringLiteral("it could not be flushed to the disk (%1)")
                                            .arg(QString::fromLocal8Bit(std::strerror(e)));
    }
    return f;
}

// Qt's PDF writer for the file at `path`, at a high-resolution printer's 1200 dots per inch, on the
// sheet with zero margins.
std::unique_ptr<QPdfWriter> makeWriter(const QString& path, const QString& title, int w, int h) {
    auto writer = std::make_unique<QPdfWriter>(path);
    writer->setResolution(1200);
    writer->setCreator(QStringLiteral("Calendra"));
    writer->setTitle(title);
    writer->setPageLayout(report::pageLayoutOf(w, h));
    return writer;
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
const std::vector<report::UnreadablePicture>& PdfOutput::unreadable() const {
    return d->unreadable;
}
int PdfOutput::pictureDecodes() const {
    return d->pictures.decodes() + d->standIns.decodes();
}

int PdfOutput::fail(int code, const QString& reason) {
    const QString shown = final_.isEmpty() ? QStringLiteral("(no name)") : QDir::toNativeSeparators(final_);
    error_ = QStringLiteral("The PDF file %1 cannot be written: %2.")
                 .arg(shown, reason.isEmpty() ? resultText(code) : reason);
    return code;
}

void PdfOutput::discard(bool removeFinal) {
    if (d->finishing.valid()) { // the finished copy being made goes too
        const Finished f = d->finishing.get();
        if (!f.file.isEmpty())
            QFile::remove(f.file);
    }
    d->renders.clear();
    d->writer.reset();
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
    d->renders.clear();
    d->unreadable.clear();
    d->standIns.clear();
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
    if (!d->named || done_ || d->finishing.valid())
        throw Error(QStringLiteral("Layout \"%1\": no PDF file is named to render into").arg(layout.name));
    try {
        if (!d->writer)
            d->writer = makeWriter(d->temp, QFileInfo(final_).completeBaseName(),
                                   d->pageW > 0 ? d->pageW : layout.pageWidth,
                                   d->pageH > 0 ? d->pageH : layout.pageHeight);
        report::RenderOptions o = options;
        if (!o.pictures)
            o.pictures = &d->pictures;
        std::vector<report::UnreadablePicture> unreadable;
        if (!o.unreadable)
            o.unreadable = &unreadable;
        const int before = pages_;
        // The file's own markers, whichever cache decodes the other pictures.
        struct StandInsScope {
            report::PictureCache* cache;
            report::PictureCache::StandIns* before;
            ~StandInsScope() { cache->setStandIns(before); }
        } scope{o.pictures, o.pictures->standIns()};
        o.pictures->setStandIns(&d->standIns);
        d->standIns.pageOffset = before;
        // Planned here; drawn when the pages are finished (on a worker thread after finishPages()).
        PlannedRender r{report::plan(report::PreparedLayout(layout), host, d->writer.get(), o), before > 0};
        pages_ += r.pages.pageCount();
        d->renders.push_back(std::move(r));
        for (report::UnreadablePicture u : unreadable) {
            u.page += before;
            d->unreadable.push_back(u);
        }
    } catch (...) {
        discard(true);
        throw;
    }
}

// Before the pages are drawn: a file that nothing was rendered into gets one empty page, as the
// printer would give.
void PdfOutput::readyPages() {
    if (d->writer)
        return;
    d->writer = makeWriter(d->temp, QFileInfo(final_).completeBaseName(), d->pageW > 0 ? d->pageW : 85000,
                           d->pageH > 0 ? d->pageH : 110000);
    pages_ = 1;
}

void PdfOutput::finishPages() {
    if (!d->named || done_ || d->finishing.valid())
        return;
    readyPages();
    auto promise = std::make_shared<std::promise<Finished>>();
    d->finishing = promise->get_future();
    finishers().start([promise, writer = d->writer.get(), renders = &d->renders, temp = d->temp,
                       standIns = &d->standIns, user = d->userPassword, owner = d->ownerPassword] {
        Finished f;
        try {
            f = drawAndFinish(*writer, *renders, temp, *standIns, user, owner);
        } catch (...) { // out of memory
            f.code = WriteFailed;
        }
        promise->set_value(std::move(f));
    });
}

int PdfOutput::complete() {
    if (!d->named || done_)
        return fail(NotNamed, {});
    Finished f;
    if (d->finishing.valid()) {
        f = d->finishing.get();
    } else {
        readyPages();
        f = drawAndFinish(*d->writer, d->renders, d->temp, d->standIns, d->userPassword, d->ownerPassword);
    }
    d->renders.clear();
    d->writer.reset();
    if (f.code != Success) {
        if (!f.file.isEmpty())
            QFile::remove(f.file);
        discard(true);
        return fail(f.code, f.reason);
    }
    if (!f.file.isEmpty()) {
        QFile::remove(d->temp);
        d->temp = f.file;
    }

    giveUsualPermissions(d->temp);
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(d->temp).toStdString(), QFile::encodeName(final_).toStdString(),
                            ec);
    if (ec) {
        discard(true);
        return fail(RenameFailed, QString::fromStdString(ec.message()));
    }
    // The new name on the disk too. Should the folder not flush, the file itself is whole there;
    // a power cut could at worst undo the rename.
    flushFolder(QFileInfo(final_).absolutePath());
    d->temp.clear();
    d->named = false;
    done_ = true;
    d->standIns.addFailed(d->unreadable);
    return Success;
}

} // namespace calendra::pdf

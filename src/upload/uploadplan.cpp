/*
 * Turns an order into the list of files to send and decides which of them the server already
 * holds. The wall, CD and annual builders pass each page through file(), which finds the local
 * copy and composes the remote name. markPresent() then compares that list with a server listing
 * and the order's SentRecord. It expects each file's SHA-256 to be filled in already, because
 * nothing here computes it.
 */
#include "upload/uploadplan.h"
#include "ordering/ordernames.h"
#include "platform/core/paths.h"
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace calendra::upload {

namespace {

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// The order screen writes ".Pdf", others ".pdf": the extension matches whatever its case. The rest
// of the name is compared exactly, so projects whose names differ only in case keep their own files.
QString findLocal(const QString& fileName) {
    // The exact name wins; the folder is scanned only when that name is missing.
    const QDir pdf(Paths::pdf());
    if (QFileInfo::exists(pdf.filePath(fileName)))
        return pdf.filePath(fileName);
    // Without a dot, lastIndexOf gives -1: the stem is then empty and the whole name is compared
    // without regard to case.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QStringView stem = QStringView(fileName).left(dot + 1),
                      extension = QStringView(fileName).mid(dot + 1);
    for (const QString& name : pdf.entryList(QDir::Files))
        if (name.size() == fileName.size() && name.startsWith(stem) &&
            QStringView(name).mid(dot + 1).compare(extension, Qt::CaseInsensitive) == 0)
            return pdf.filePath(name);
    return {};
}

// A page without a local file still yields an entry, with an empty path and size -1, so the caller
// can tell it is missing. An existing empty file has size 0 and counts as present.
UploadFile file(const QString& orderNumber, const QString& project, const QString& pageFile,
                const QString& tail, int box) {
    UploadFile f;
    f.pageFile = pageFile;
    f.localPath = findLocal(ordering::orderFileName(pageFile, project));
    f.localSize = f.localPath.isEmpty() ? -1 : QFileInfo(f.localPath).size();
    // The project part is the one the order files carry, so it never leaves the server's folder.
    f.remoteName = orderNumber.trimmed() + u'.' + ordering::safeProjectName(project) + u'.' + tail;
    f.box = box;
    return f;
}

} // namespace

int monthOfName(const QString& name) {
    for (int m = 1; m <= 12; ++m)
        if (name == QLatin1String(kMonthNames[m - 1]))
            return m;
    return 0;
}

QChar startMonthPrefix(int startMonth, int month) {
    // The remainder of a negative number is negative in C++, hence the second step. With start
    // month 9, January gives -8, then 4, so "f"; August gives -1, then 11, so "m".
    return QChar(u'b' + ((month - startMonth) % 12 + 12) % 12);
}

QList<UploadFile> wallFiles(const QString& orderNumber, const QString& project, int startMonth) {
    // The capital "A" sorts before the month prefixes "b" to "m", and the back cover's "n" after
    // them, so the names sort in print order.
    QList<UploadFile> files{file(orderNumber, project, ordering::coverPageFile(), u"Aacover.pdf"_s, 0)};
    for (int m = 1; m <= 12; ++m)
        for (const QString& page : {ordering::wallPhotoPageFile(m), ordering::wallDatesPageFile(m)})
            files << file(orderNumber, project, page, startMonthPrefix(startMonth, m) + page + u".pdf"_s, m);
    // The back cover is optional: a wall order without one has no file to send for it.
    if (UploadFile back = file(orderNumber, project, ordering::backCoverPageFile(), u"nbackcover.pdf"_s, 13);
        back.localSize >= 0)
        files << back;
    return files;
}

QList<UploadFile> cdFiles(const QString& orderNumber, const QString& project) {
    QList<UploadFile> files;
    for (int m = 1; m <= 12; ++m)
        files << file(orderNumber, project, ordering::cdPageFile(m), ordering::cdPageFile(m) + u".pdf"_s, m);
    return files;
}

QList<UploadFile> annualFiles(const QString& orderNumber, const QString& project) {
    // Box -1 stands for no progress box. Unlike in a wall order, a missing back cover stays in the
    // list here.
    return {file(orderNumber, project, ordering::backCoverPageFile(), u"nbackcover.pdf"_s, -1)};
}

void markPresent(QList<UploadFile>& files, const QList<net::FtpEntry>& listing, const SentRecord& record) {
    for (UploadFile& f : files) {
        f.verified = false;
        if (f.localSize < 0)
            continue;
        bool listed = false;
        for (const net::FtpEntry& e : listing)
            listed |= e.name == f.remoteName && e.size == f.localSize;
        const auto sent = record.files.constFind(f.remoteName);
        const bool same = sent != record.files.cend() && *sent == SentFile{f.localSize, f.localSha256};
        f.verified = listed && same;
        // Set here but not cleared, so the mark outlasts a later call whose record matches again.
        // A file with no record at all is unverified but not changed.
        if (sent != record.files.cend() && !same)
            f.changed = true;
    }
}

} // namespace calendra::upload

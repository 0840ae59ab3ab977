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
    const QDir pdf(Paths::pdf());
    if (QFileInfo::exists(pdf.filePath(fileName)))
        return pdf.filePath(fileName);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QStringView stem = QStringView(fileName).left(dot + 1),
                      extension = QStringView(fileName).mid(dot + 1);
    for (const QString& name : pdf.entryList(QDir::Files))
        if (name.size() == fileName.size() && name.startsWith(stem) &&
            QStringView(name).mid(dot + 1).compare(extension, Qt::CaseInsensitive) == 0)
            return pdf.filePath(name);
    return {};
}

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
    return QChar(u'b' + ((month - startMonth) % 12 + 12) % 12);
}

QString orderNumberProblem(const QString& orderNumber) {
    if (orderNumber.trimmed().isEmpty())
        return QStringLiteral(
            "Please type the order number from your receipt under \"Your Order Number:\" and "
            "send the calendar again.");
    QString shown = orderNumber; // control characters shown as blanks
    bool control = false;
    for (QChar& c : shown)
        if (c.unicode() < 32 || c.unicode() == 127) {
            control = true;
            c = u' ';
        }
    if (orderNumber.startsWith(u'.') || orderNumber.contains(u'/') || orderNumber.contains(u'\\') || control)
        return QStringLiteral(
                   "The order number \"%1\" cannot lead a file name: it may not begin with a dot or "
                   "hold \"/\", \"\\\" or control characters. Please check it against your receipt.")
            .arg(shown);
    return {};
}

QList<UploadFile> wallFiles(const QString& orderNumber, const QString& project, int startMonth) {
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
    return {file(orderNumber, project, ordering::backCoverPageFile(), u"nbackcover.pdf"_s, -1)};
}

void markPresent(QList<UploadFile>& files, const QList<net::FtpEntry>& listing) {
    for (UploadFile& f : files) {
        f.verified = false;
        for (const net::FtpEntry& e : listing)
            f.verified |= e.name == f.remoteName && f.localSize >= 0 && e.size == f.localSize;
    }
}

} // namespace calendra::upload

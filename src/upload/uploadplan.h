#pragma once
// What an upload sends: the order files of a calendar, their local paths and remote names, and
// which of them the server already holds. No widgets and no network here.
#include "ordering/ordernames.h"
#include "platform/net/ftpclient.h"
#include "upload/uploadrecord.h"
#include <QChar>
#include <QList>
#include <QString>

namespace calendra::upload {

// 1 to 12 for the English month names "January" to "December" (compared exactly), else 0.
int monthOfName(const QString& name);
// The letter that makes a wall month's remote name sort in print order: the start month gets
// "b", the months after it "c", "d" and so on, the month before it "m".
QChar startMonthPrefix(int startMonth, int month);

// Why an order number cannot lead the remote names (empty when it can).
using ordering::orderNumberProblem;

// One order file.
struct UploadFile {
    QString pageFile;  // such as "bjanimage"
    QString localPath; // in the pdf folder; empty when the order screen wrote no such file
    QString remoteName;
    int box = -1;           // the progress box its step belongs to
    qint64 localSize = -1;  // -1 when there is no local file
    QByteArray localSha256; // of the local file when the transfer began; empty when none
    bool verified = false;  // on the server as the local file is now
    bool changed = false;   // the local file differs from the copy verified before: sent again
};

// The files of one order, in the order they are sent. `startMonth` (1 to 12) sets the wall
// month pages' prefixes. A wall order without a back cover file has 25 files.
QList<UploadFile> wallFiles(const QString& orderNumber, const QString& project, int startMonth);
QList<UploadFile> cdFiles(const QString& orderNumber, const QString& project);
QList<UploadFile> annualFiles(const QString& orderNumber, const QString& project);

// Marks the files that the listing holds under their exact remote name with their local size and
// that `record` holds as verified with the local file's size and SHA-256; every other file is left
// unverified (a truncated copy, an old version or a copy of unknown content is sent again). A file
// whose recorded copy differs from the local file is marked `changed`.
void markPresent(QList<UploadFile>& files, const QList<net::FtpEntry>& listing, const SentRecord& record);

} // namespace calendra::upload

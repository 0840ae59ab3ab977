#pragma once
#include "platform/net/ftpclient.h"
#include "upload/uploadplan.h"
#include <QHash>
#include <QObject>
#include <QStringList>
#include <memory>

class QThread;

namespace calendra::upload {

// The transfer of one order, off the screen's thread: up to `passes` rounds of "list the server,
// send what it lacks, check each sent file's size". The first round lists only when `listFirst`;
// later rounds always do, and the rounds stop as soon as every file is on the server. What was
// verified is kept in the order's SentRecord, so a file is skipped only when the server holds the
// copy of the local file's content. A refused login or a server that stops answering ends the
// transfer at once.
class UploadJob : public QObject {
    Q_OBJECT
  public:
    UploadJob(net::FtpAccount account, QString orderNumber, QList<UploadFile> files, bool listFirst,
              int passes = 3, QObject* parent = nullptr);
    ~UploadJob() override; // cancels and waits for a transfer that still runs

    void start();
    // Ends the transfer at its next step (or within about a second inside a call).
    void cancel();
    bool running() const;
    void wait();

    const QList<UploadFile>& files() const { return files_; } // read after finished()
    bool allVerified() const;
    // One line per file that did not arrive, naming it and why; only the reason when the transfer
    // ended early on a refused login or a server that stopped answering.
    QStringList failures() const;
    // The remote names of the files sent again, and verified, because the local file changed since
    // the copy on the server was verified.
    QStringList changed() const;

  signals:
    void passStarted(int pass);
    // All files of progress box `box` have had their step in this pass; `verified`: all arrived.
    void boxDone(int box, bool verified);
    void finished();

  private:
    void run();
    void sendFile(UploadFile& f, SentRecord& record);
    net::FtpAccount account_;
    QString orderNumber_;
    net::FtpClient ftp_;
    QList<UploadFile> files_;
    QHash<QString, QString> errors_; // remote name (or "" for the listing): last error
    QString stopped_;                // the error that ended the transfer early
    bool listFirst_;
    int passes_;
    QThread* thread_ = nullptr;
};

} // namespace calendra::upload

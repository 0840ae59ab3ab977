/*
 * Uploads a list of files on a worker thread, checks each one by its size on the server and keeps
 * a record of what arrived. start launches run, which works in passes: it lists the server, sends
 * what is not yet verified and lets the next pass confirm it. The worker writes files_, errors_
 * and stopped_ without a lock, so read the results only after the thread has finished.
 */
#include "upload/uploadjob.h"
#include "platform/ui/guard.h"
#include <QCryptographicHash>
#include <QFile>
#include <QThread>

namespace calendra::upload {

// account is copied into account_ and then moved into ftp_. Members are initialised in the order
// the class declares them, so account_ has to be declared before ftp_.
UploadJob::UploadJob(net::FtpAccount account, QString orderNumber, QList<UploadFile> files, bool listFirst,
                     int passes, QObject* parent)
    : QObject(parent), account_(account), orderNumber_(std::move(orderNumber)), ftp_(std::move(account)),
      files_(std::move(files)), listFirst_(listFirst), passes_(passes) {}

UploadJob::~UploadJob() {
    // The worker uses this object, so it must end before the members go. Cancelling first keeps
    // wait from lasting for the whole transfer.
    cancel();
    wait();
}

void UploadJob::start() {
    // thread_ stays set after the work ends, so another start does nothing until wait has cleared
    // it.
    if (thread_)
        return;
    thread_ = QThread::create([this] {
        // Nothing may leave the worker thread: an error ends the transfer and is shown with its files.
        try {
            run();
        } catch (const std::exception& e) {
            // The empty key holds errors that belong to no single file; failures lists them ahead
            // of the files.
            errors_.insert(QString(), QString::fromUtf8(e.what()));
        } catch (...) {
            errors_.insert(QString(), QStringLiteral("The upload stopped on an unexpected error."));
        }
    });
    connect(thread_, &QThread::finished, this, ui::guarded(this, &UploadJob::finished));
    thread_->start();
}

void UploadJob::cancel() {
    ftp_.cancel();
}

bool UploadJob::running() const {
    return thread_ && !thread_->isFinished();
}

void UploadJob::wait() {
    if (thread_) {
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
    }
}

bool UploadJob::allVerified() const {
    // An empty list counts as verified.
    return std::all_of(files_.begin(), files_.end(), [](const UploadFile& f) { return f.verified; });
}

QStringList UploadJob::failures() const {
    QStringList out;
    // A cancel that came after every file was verified is not reported as a failure.
    if (ftp_.cancelled() && !allVerified())
        return {QStringLiteral("The upload was cancelled.")};
    if (!stopped_.isEmpty())
        return {stopped_};
    if (!errors_.value(QString()).isEmpty())
        out << errors_.value(QString());
    for (const UploadFile& f : files_)
        if (!f.verified)
            out << QStringLiteral("%1: %2").arg(
                f.remoteName, errors_.value(f.remoteName, QStringLiteral("not on the server")));
    return out;
}

QStringList UploadJob::changed() const {
    QStringList out;
    for (const UploadFile& f : files_)
        if (f.changed && f.verified)
            out << f.remoteName;
    return out;
}

namespace {

QByteArray sha256Of(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result();
}

} // namespace

// Sends one file and checks its size on the server; a refused login or a server that stopped
// answering ends the transfer.
void UploadJob::sendFile(UploadFile& f, SentRecord& record) {
    if (f.localSize < 0) {
        errors_.insert(f.remoteName,
                       QStringLiteral("the order screen wrote no file %1 in the pdf folder").arg(f.pageFile));
        return;
    }
    // The server's copy is overwritten from here on: what was verified of it no longer holds.
    record.files.remove(f.remoteName);
    QByteArray sent;
    net::FtpResult r = ftp_.send(f.localPath, f.remoteName, {}, &sent);
    if (r.ok) {
        qint64 size = -1;
        r = ftp_.remoteSize(f.remoteName, size);
        // With 5000 local bytes and 4096 on the server the file stays unverified, and the next
        // pass, if there is one, sends it again.
        f.verified = r.ok && size == f.localSize;
        if (f.verified)
            record.files.insert(f.remoteName, SentFile{f.localSize, sent});
        else if (r.ok)
            r.error = QStringLiteral("the server holds %1 of its %2 bytes")
                          .arg(qMax<qint64>(size, 0))
                          .arg(f.localSize);
    }
    if (!f.verified)
        errors_.insert(f.remoteName, r.error);
    // Both loops in run test stopped_, so setting it ends the passes, and failures then reports
    // this one reason instead of a line per file.
    if (r.endsRun)
        stopped_ = r.error;
}

void UploadJob::run() {
    for (UploadFile& f : files_)
        if (f.localSize >= 0)
            f.localSha256 = sha256Of(f.localPath);
    SentRecord record = SentRecord::load(account_.host, orderNumber_);
    for (int pass = 1; pass <= passes_ && !ftp_.cancelled() && stopped_.isEmpty(); ++pass) {
        emit passStarted(pass);
        if (pass > 1 || listFirst_) {
            QList<net::FtpEntry> listing;
            const net::FtpResult r = ftp_.list(listing);
            if (r.endsRun) {
                stopped_ = r.error;
                break;
            }
            // A failed listing leaves every file needed, so this round sends them all.
            errors_.insert(QString(), r.ok ? QString() : r.error);
            markPresent(files_, listing, record);
            // A later round's listing that holds every file confirms the last round's sends.
            if ((pass > 1 && allVerified()) || ftp_.cancelled())
                break;
        }
        bool sent = false;
        // Files of one box must be neighbours: boxes 1, 1, 2 give two signals, but 1, 2, 1 would
        // give three. Only the inner loop advances i.
        for (qsizetype i = 0; i < files_.size() && !ftp_.cancelled() && stopped_.isEmpty();) {
            const int box = files_[i].box;
            bool boxVerified = true;
            for (; i < files_.size() && files_[i].box == box && !ftp_.cancelled() && stopped_.isEmpty();
                 ++i) {
                UploadFile& f = files_[i];
                if (!f.verified) {
                    sent = true;
                    sendFile(f, record);
                }
                boxVerified &= f.verified;
            }
            if (stopped_.isEmpty())
                emit boxDone(box, boxVerified);
        }
        // Once something was sent, another pass is needed to confirm it by listing, as far as
        // passes_ allows.
        if (!sent && allVerified())
            break;
    }
    ftp_.close();
    // Saved after a cancel or stop as well, so files verified before it stay on record.
    record.save();
}

} // namespace calendra::upload

#include "upload/uploadjob.h"
#include "platform/ui/guard.h"
#include <QThread>

namespace calendra::upload {

UploadJob::UploadJob(net::FtpAccount account, QList<UploadFile> files, bool listFirst, int passes,
                     QObject* parent)
    : QObject(parent), ftp_(std::move(account)), files_(std::move(files)), listFirst_(listFirst),
      passes_(passes) {}

UploadJob::~UploadJob() {
    cancel();
    wait();
}

void UploadJob::start() {
    if (thread_)
        return;
    thread_ = QThread::create([this] {
        // Nothing may leave the worker thread: an error ends the transfer and is shown with its files.
        try {
            run();
        } catch (const std::exception& e) {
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
    return std::all_of(files_.begin(), files_.end(), [](const UploadFile& f) { return f.verified; });
}

QStringList UploadJob::failures() const {
    QStringList out;
    if (ftp_.cancelled() && !allVerified())
        out << QStringLiteral("The upload was cancelled.");
    else if (!errors_.value(QString()).isEmpty())
        out << errors_.value(QString());
    for (const UploadFile& f : files_)
        if (!f.verified)
            out << QStringLiteral("%1: %2").arg(
                f.remoteName, errors_.value(f.remoteName, QStringLiteral("not on the server")));
    return out;
}

void UploadJob::run() {
    for (int pass = 1; pass <= passes_ && !ftp_.cancelled(); ++pass) {
        emit passStarted(pass);
        if (pass > 1 || listFirst_) {
            QList<net::FtpEntry> listing;
            const net::FtpResult r = ftp_.list(listing);
            // A failed listing leaves every file needed, so this round sends them all.
            errors_.insert(QString(), r.ok ? QString() : r.error);
            markPresent(files_, listing);
            // A later round's listing that holds every file confirms the last round's sends.
            if ((pass > 1 && allVerified()) || ftp_.cancelled())
                break;
        }
        bool sent = false;
        for (qsizetype i = 0; i < files_.size() && !ftp_.cancelled();) {
            const int box = files_[i].box;
            bool boxVerified = true;
            for (; i < files_.size() && files_[i].box == box && !ftp_.cancelled(); ++i) {
                UploadFile& f = files_[i];
                if (!f.verified) {
                    sent = true;
                    if (f.localSize < 0) {
                        errors_.insert(f.remoteName,
                                       QStringLiteral("the order screen wrote no file %1 in the pdf folder")
                                           .arg(f.pageFile));
                    } else if (net::FtpResult r = ftp_.send(f.localPath, f.remoteName); !r.ok) {
                        errors_.insert(f.remoteName, r.error);
                    } else {
                        qint64 size = -1;
                        r = ftp_.remoteSize(f.remoteName, size);
                        f.verified = r.ok && size == f.localSize;
                        if (!f.verified)
                            errors_.insert(f.remoteName,
                                           r.ok ? QStringLiteral("the server holds %1 of its %2 bytes")
                                                      .arg(qMax<qint64>(size, 0))
                                                      .arg(f.localSize)
                                                : r.error);
                    }
                }
                boxVerified &= f.verified;
            }
            emit boxDone(box, boxVerified);
        }
        if (!sent && allVerified())
            break;
    }
    ftp_.close();
}

} // namespace calendra::upload

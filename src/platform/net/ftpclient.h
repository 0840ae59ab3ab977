#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace calendra::net {

// How the upload server is reached. The values come from the settings file; nothing in code
// holds a host, user or password.
struct FtpAccount {
    QString host; // host or host:port
    QString user;
    QString password;
    bool requireTls = true;  // never send the password to a server that offers no TLS
    QString caFile;          // certificates trusted for the server's TLS; empty: the system's
    int connectTimeout = 30; // seconds to reach the server and log in
    int stallTimeout = 60;   // seconds without progress or answer before a call gives up

    static FtpAccount fromSettings();
};

// One row of a folder listing.
struct FtpEntry {
    QString name;
    qint64 size = -1;
    bool operator==(const FtpEntry&) const = default;
};

// What a call ended in. `error` is meant for the screen and never holds the password.
struct FtpResult {
    bool ok = false;
    QString error;
    // A refused login or a server that stopped answering: no later call of the run can do better.
    bool endsRun = false;
    explicit operator bool() const { return ok; }
};

// An FTP client over libcurl, working in the server's root folder. One connection is kept
// between calls and reused; every call connects (and logs in) first when there is none. A login
// that the server refuses is never tried again: every later call gives the same error without
// reaching the server. Calls block; run them off the screen's thread. cancel() may be called from
// any thread.
class FtpClient {
  public:
    // Bytes sent so far and the file's size.
    using Progress = std::function<void(qint64 sent, qint64 total)>;

    explicit FtpClient(FtpAccount account);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    FtpResult open();
    void close();
    // Sends a local file into the root folder under `remoteName`; `sha256`, when given, receives
    // the SHA-256 of the bytes read from the file.
    FtpResult send(const QString& localPath, const QString& remoteName, const Progress& progress = {},
                   QByteArray* sha256 = nullptr);
    // Every entry of the root folder, with its size (-1 when the server gives none).
    FtpResult list(QList<FtpEntry>& entries);
    // The size of one file in the root folder; -1 when the server has none of that name.
    FtpResult remoteSize(const QString& remoteName, qint64& size);

    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

  private:
    struct Call;
    FtpResult perform(Call& call);
    FtpAccount account_;
    void* curl_ = nullptr;
    std::atomic<bool> cancelled_{false};
    QString loginRefused_; // the error of a refused login; empty until one is refused
};

// A remote name the client accepts: not empty, not "." or "..", without a folder separator or a
// control character.
bool validRemoteName(const QString& name);
// The URL path of a remote name: UTF-8, every byte other than letters, digits and "-._~"
// percent-encoded.
QByteArray encodeRemoteName(const QString& name);
// Folder listings as the server sends them: machine-readable (MLSD) or the common Unix form (LIST).
// Folders and the "." and ".." entries are left out.
QList<FtpEntry> parseMlsd(const QByteArray& text);
QList<FtpEntry> parseUnixList(const QByteArray& text);

} // namespace calendra::net

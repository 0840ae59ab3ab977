#pragma once
// A real FTP server (pyftpdlib, ftpserver.py) on 127.0.0.1 for the tests, in a folder of its own.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace calendra::testing {

class FtpTestServer {
  public:
    // Why no server can start here (pyftpdlib or python3-openssl missing), empty when one can.
    static QString unavailable(bool tls = false);

    // Starts the server with ftpserver.py's options (such as "--readonly"); false when it did not
    // come up. The port is chosen by the system, so parallel tests never clash.
    bool start(const QStringList& options = {});
    // Stops the server by its process id and waits for it (also done on destruction).
    void stop();
    ~FtpTestServer();

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    QString root() const { return dir_.filePath(QStringLiteral("root")); }
    // The certificate of a TLS server ("--tls" in the options), to be trusted by the client.
    QString certificate() const { return dir_.filePath(QStringLiteral("cert.pem")); }
    // The commands the server received, in order ("PASS secure" or "PASS clear" for a password).
    QStringList commands() const;
    // Size of a file in the server's folder, -1 when there is none.
    qint64 size(const QString& name) const;
    QStringList files() const;
    void put(const QString& name, const QByteArray& content) const;

  private:
    QTemporaryDir dir_;
    QProcess process_;
    int port_ = 0;
};

} // namespace calendra::testing

/*
 * Runs a Python FTP server as a child process for tests and lets them inspect what it did. start()
 * passes it a root folder and a log file inside dir_ and waits for the port it prints. Afterwards
 * commands() reads the log, while put(), size() and files() work directly on the root folder
 * without FTP.
 */
#include "ftptestserver.h"
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace calendra::testing {

namespace {
const QString kPython = QStringLiteral("/usr/bin/python3");

// Tries the import in a separate interpreter, where a missing module ends with a nonzero exit
// code.
bool imports(const QString& module) {
    QProcess p;
    p.start(kPython, {QStringLiteral("-c"), QStringLiteral("import ") + module});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

// Returns the reason the server cannot run, or an empty string if it can.
QString FtpTestServer::unavailable(bool tls) {
    if (!QFileInfo::exists(kPython))
        return QStringLiteral("no /usr/bin/python3: install python3-pyftpdlib (scripts/install-deps.sh)");
    if (!imports(QStringLiteral("pyftpdlib")))
        return QStringLiteral(
            "pyftpdlib is not installed: install python3-pyftpdlib (scripts/install-deps.sh)");
    if (tls && !imports(QStringLiteral("OpenSSL")))
        return QStringLiteral(
            "pyOpenSSL is not installed: install python3-openssl (scripts/install-deps.sh)");
    return {};
}

bool FtpTestServer::start(const QStringList& options) {
    QDir(dir_.path()).mkpath(QStringLiteral("root"));
    QStringList args{QStringLiteral(CALENDRA_FTPSERVER_SCRIPT), QStringLiteral("--root"), root(),
                     QStringLiteral("--log"), dir_.filePath(QStringLiteral("commands.log"))};
    // The script takes a certificate path instead of a --tls switch; other options pass unchanged.
    for (const QString& o : options)
        args << (o == u"--tls" ? QStringList{QStringLiteral("--certfile"), certificate()} : QStringList{o});
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    // Errors go to a file, so they cannot mix with the port line or fill an unread pipe.
    process_.setStandardErrorFile(dir_.filePath(QStringLiteral("server.err")));
    process_.start(kPython, args);
    if (!process_.waitForStarted(30000))
        return false;
    // Generous: eight builds may be running on this machine.
    const QDeadlineTimer deadline(60000);
    QByteArray out;
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        process_.waitForReadyRead(1000);
        out += process_.readAllStandardOutput();
        // Output may arrive in pieces, so the newline has to be there too: "PORT 21" could be the
        // start of "PORT 2121".
        if (const qsizetype at = out.indexOf("PORT "); at >= 0 && out.indexOf('\n', at) > at) {
            port_ = out.mid(at + 5, out.indexOf('\n', at) - at - 5).trimmed().toInt();
            return port_ > 0;
        }
    }
    stop();
    return false;
}

void FtpTestServer::stop() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill(); // by its process id
        process_.waitForFinished(30000);
    }
}

FtpTestServer::~FtpTestServer() {
    stop();
}

QStringList FtpTestServer::commands() const {
    QFile f(dir_.filePath(QStringLiteral("commands.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

qint64 FtpTestServer::size(const QString& name) const {
    const QFileInfo fi(QDir(root()).filePath(name));
    // -1 tells a missing file from an empty one, which gives 0.
    return fi.exists() ? fi.size() : -1;
}

QStringList FtpTestServer::files() const {
    return QDir(root()).entryList(QDir::Files, QDir::Name);
}

void FtpTestServer::put(const QString& name, const QByteArray& content) const {
    QFile f(QDir(root()).filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

} // namespace calendra::testing

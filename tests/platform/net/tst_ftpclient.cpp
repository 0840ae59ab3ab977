// The FTP client against a real server on 127.0.0.1, and the listing forms it reads.
#include "ftptestserver.h"
#include "platform/net/ftpclient.h"
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

using namespace calendra;
using namespace calendra::net;
using calendra::testing::FtpTestServer;

namespace {

// This name and the password below go both to the server, through startOptions(), and to the
// client, through account(), so a login succeeds unless a test puts in another password.
const QString kUser = QStringLiteral("dorvik");
const QString kPassword = QStringLiteral("Pw-9vq2x");

// A macro and not a function, because QSKIP has to end the test function that uses it. It stands
// before server.start(), so a machine without the Python modules skips the test instead of failing
// it.
#define SKIP_WITHOUT_SERVER(tls)                                                                             \
    if (const QString why = FtpTestServer::unavailable(tls); !why.isEmpty())                                 \
        QSKIP(qPrintable(why));

// Call this after start(): host() carries the port the system chose, and before that it would give
// port 0.
FtpAccount account(const FtpTestServer& s, bool requireTls = false) {
    FtpAccount a;
    a.host = s.host();
    a.user = kUser;
    a.password = kPassword;
    a.requireTls = requireTls;
    // Both time-outs are in seconds, as the multiplication by 1000 in stalledServerEndsInTime
    // shows. Tests about waiting set shorter or longer ones afterwards.
    a.connectTimeout = 20;
    a.stallTimeout = 20;
    return a;
}

QByteArray content(int size, char seed) {
    QByteArray b(size, Qt::Uninitialized);
    // The remainder is taken before the seed is added, so the pattern repeats after 251 bytes:
    // byte 0 is the seed itself, byte 36 is the seed plus 252 % 251 = 1. Different seeds give
    // files of different content.
    for (int i = 0; i < size; ++i)
        b[i] = char(seed + i * 7 % 251);
    return b;
}

// The login comes first and the test's own options follow, such as "--readonly" or "--tls".
QStringList startOptions(const QStringList& extra) {
    return QStringList{QStringLiteral("--user"), kUser, QStringLiteral("--password"), kPassword} + extra;
}

} // namespace

// Each networked test starts a server of its own, so the command log and the folder it checks hold
// nothing from another test. The local folder is shared by all tests and goes with the test
// object.
class tst_ftpclient : public QObject {
    Q_OBJECT
    QTemporaryDir local;
    // Writes the bytes under the given name and returns the full path. The QFile is closed when
    // the function returns, so the content is on file before a client opens it; a second call with
    // the same name replaces the first file.
    QString file(const QString& name, const QByteArray& bytes) {
        QFile f(local.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }

  private slots:
    void parsesMlsd();
    void parsesUnixList();
    void remoteNames_data();
    void remoteNames();
    void sendsAndListsNames();
    void failuresNameWhatWentWrong_data();
    void failuresNameWhatWentWrong();
    void droppedDataConnectionLeavesAShortFile();
    void refusedLoginIsNeverTriedAgain();
    void stalledServerEndsInTime_data();
    void stalledServerEndsInTime();
    void cancelEndsAWaitingCall();
    void tlsWhenOffered();
    void passwordNeverInTheClearUnlessAllowed();
};

void tst_ftpclient::parsesMlsd() {
    // The folder entries (cdir, pdir, dir) and the line without facts must disappear. Fact names
    // count in either case, and the name starts after the first blank, so a later "; " belongs to
    // it.
    const QByteArray text = "type=cdir;modify=20260101000000; .\r\n"
                            "type=pdir;modify=20260101000000; ..\r\n"
                            "type=dir;modify=20260101000000; photos\r\n"
                            "type=file;size=1234;modify=20260101000000;perm=r; 100100.My Cal.Aacover.pdf\r\n"
                            "Type=File;Size=0;UNIX.mode=0644; 7.x.y.z\r\n"
                            "type=file;modify=20260101000000; nosize\r\n"
                            "type=file;size=5; Ærø; semi;colon\r\n"
                            "garbage\r\n";
    // The order is that of the listing. A file without a size fact gets -1, which keeps it apart
    // from the empty file with size 0.
    const QList<FtpEntry> expected{{"100100.My Cal.Aacover.pdf", 1234},
                                   {"7.x.y.z", 0},
                                   {"nosize", -1},
                                   {QStringLiteral("Ærø; semi;colon"), 5}};
    QCOMPARE(parseMlsd(text), expected);
}

void tst_ftpclient::parsesUnixList() {
    // The total, the folder and the line that stops before the size must be dropped. The others
    // vary what servers vary: a time or a year, names or numbers for the owner, CR LF or a bare
    // LF, and two blanks inside a name that must both survive.
    const QByteArray text = "total 3\r\n"
                            "drwxr-xr-x   2 ftp ftp      4096 Jan  1 10:00 photos\r\n"
                            "-rw-r--r--   1 ftp ftp      1234 Dec 27 20:00 100100.My  Cal.Aacover.pdf\r\n"
                            "-rw-r--r--   1 1000 1000       0 Mar  3  2025 Ærø.pdf\n"
                            "-rw-r--r-- 1 ftp ftp\r\n";
    const QList<FtpEntry> expected{{"100100.My  Cal.Aacover.pdf", 1234}, {QStringLiteral("Ærø.pdf"), 0}};
    QCOMPARE(parseUnixList(text), expected);
}

// Rows marked invalid leave the encoded column empty, since remoteNames() compares it for valid
// names alone.
void tst_ftpclient::remoteNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("plain") << "100100.Family.Aacover.pdf" << true << QByteArray("100100.Family.Aacover.pdf");
    // Escaping works on the UTF-8 bytes: the blank becomes %20 and the one letter é becomes two
    // escapes, %C3%A9.
    QTest::newRow("blanks and non-ASCII")
        << QStringLiteral("1 2.Année.pdf") << true << QByteArray("1%202.Ann%C3%A9e.pdf");
    // Unescaped, "#" and "?" would end the path part of a URL, and "%" would start an escape, so
    // "%d" has to become "%25d".
    QTest::newRow("URL characters") << "a#b?c%d;e@f" << true << QByteArray("a%23b%3Fc%25d%3Be%40f");
    QTest::newRow("leading dot kept") << ".Family.x.pdf" << true << QByteArray(".Family.x.pdf");
    QTest::newRow("folder") << "up/x.pdf" << false << QByteArray();
    QTest::newRow("backslash") << "up\\x.pdf" << false << QByteArray();
    // CR LF ends a command on the FTP control connection, so the rest of this name would reach the
    // server as a DELE command.
    QTest::newRow("control") << "a\r\nDELE b" << false << QByteArray();
    QTest::newRow("dot dot") << ".." << false << QByteArray();
    QTest::newRow("empty") << "" << false << QByteArray();
}

void tst_ftpclient::remoteNames() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QFETCH(QByteArray, encoded);
    QCOMPARE(validRemoteName(name), valid);
    if (valid)
        QCOMPARE(encodeRemoteName(name), encoded);
}

void tst_ftpclient::sendsAndListsNames() {
    SKIP_WITHOUT_SERVER(false);
    FtpTestServer server;
    QVERIFY(server.start(startOptions({})));
    // Four bytes the client did not send, to show that the listing covers the folder and not just
    // this run's uploads.
    server.put(QStringLiteral("other.Owner.Aacover.pdf"), "seed");
    FtpClient ftp(account(server));
    QVERIFY(ftp.open().ok);
    const QStringList names{QStringLiteral("100100.My Family  Calendar.Aacover.pdf"),
                            QStringLiteral("100100.v1.2.final.nbackcover.pdf"),
                            QStringLiteral("100100.Året på Ærø.bjanimage.pdf")};
    QList<qint64> progress;
    for (int i = 0; i < names.size(); ++i) {
        // The sizes are 70000, 71000 and 72000 bytes, all different, so files stored under each
        // other's names would be noticed.
        const QString path = file(QStringLiteral("f%1.pdf").arg(i), content(70000 + i * 1000, char('a' + i)));
        // The list gathers the progress of all three uploads; its last value is therefore the full
        // size of the third file, 72000.
        const FtpResult r = ftp.send(path, names[i], [&](qint64 sent, qint64) { progress << sent; });
        QVERIFY2(r.ok, qPrintable(r.error));
        QCOMPARE(server.size(names[i]), QFileInfo(path).size());
        qint64 size = 0;
        QVERIFY(ftp.remoteSize(names[i], size).ok);
        QCOMPARE(size, QFileInfo(path).size());
    }
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last(), 72000);
    QList<FtpEntry> entries;
    const FtpResult r = ftp.list(entries);
    QVERIFY2(r.ok, qPrintable(r.error));
    // The order of a listing is the server's affair, so both lists are sorted by name before they
    // are compared.
    const auto byName = [](auto& a, auto& b) { return a.name < b.name; };
    std::sort(entries.begin(), entries.end(), byName);
    QList<FtpEntry> expected{
        {names[0], 70000}, {names[1], 71000}, {names[2], 72000}, {"other.Owner.Aacover.pdf", 4}};
    std::sort(expected.begin(), expected.end(), byName);
    QCOMPARE(entries, expected);
    qint64 size = 0;
    // A missing file is an answer and not a failure: the call is ok and the size is -1.
    QVERIFY(ftp.remoteSize(QStringLiteral("absent.pdf"), size).ok);
    QCOMPARE(size, -1);
    // Only one login for all of it: the connection is kept between calls.
    QCOMPARE(server.commands().filter(QStringLiteral("PASS")).size(), 1);
}

// The error column holds the start of the message, which may go on with further detail.
void tst_ftpclient::failuresNameWhatWentWrong_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("error");
    QTest::newRow("wrong password")
        << QStringList{} << "Wrong-Pw-77" << true
        << "The upload server refused the user name or password (reply 530). Please check upload/user "
           "and upload/password in calendra.ini.";
    QTest::newRow("refused STOR") << QStringList{"--readonly"} << kPassword << true
                                  << "Error sending 1.P.x.pdf: the server refused the file (reply 550).";
    QTest::newRow("unreachable") << QStringList{} << kPassword << false
                                 << "Error sending 1.P.x.pdf: the server could not be reached.";
}

void tst_ftpclient::failuresNameWhatWentWrong() {
    QFETCH(QStringList, options);
    QFETCH(QString, password);
    QFETCH(bool, reachable);
    QFETCH(QString, error);
    SKIP_WITHOUT_SERVER(false);
    FtpTestServer server;
    QVERIFY(server.start(startOptions(options)));
    FtpAccount a = account(server);
    a.password = password;
    FtpTestServer gone; // a port that nothing listens on any more
    if (!reachable) {
        // Started and stopped again just to obtain a port on which a connection is refused at
        // once.
        QVERIFY(gone.start());
        a.host = gone.host();
        gone.stop();
    }
    FtpClient ftp(a);
    const FtpResult r = ftp.send(file(QStringLiteral("x.pdf"), "1234"), QStringLiteral("1.P.x.pdf"));
    QVERIFY(!r.ok);
    QVERIFY2(r.error.startsWith(error), qPrintable(r.error));
    QVERIFY(!r.error.contains(password));
    // Nothing may be stored in any row. In the unreachable row this server runs but is not the one
    // addressed.
    QCOMPARE(server.files(), QStringList());
    QList<FtpEntry> entries;
    const FtpResult l = ftp.list(entries);
    // Listing works in the read-only row alone: there the login is right and the server answers,
    // while a wrong password or a dead port stops the listing as it stopped the upload.
    QCOMPARE(l.ok, options.contains("--readonly"));
    QVERIFY(!l.error.contains(password));
}

void tst_ftpclient::droppedDataConnectionLeavesAShortFile() {
    SKIP_WITHOUT_SERVER(false);
    FtpTestServer server;
    QVERIFY(server.start(startOptions({"--drop-after", "65536"})));
    FtpClient ftp(account(server));
    // 4 << 20 is 4194304 bytes, far beyond the 65536 after which the server drops the connection.
    const QString path = file(QStringLiteral("big.pdf"), content(4 << 20, 'q'));
    const FtpResult r = ftp.send(path, QStringLiteral("1.P.big.pdf"));
    QVERIFY(!r.ok);
    QVERIFY2(r.error.startsWith(QStringLiteral("Error sending 1.P.big.pdf: ")), qPrintable(r.error));
    QVERIFY(server.size(QStringLiteral("1.P.big.pdf")) < (4 << 20));
    qint64 size = 0;
    QVERIFY(ftp.remoteSize(QStringLiteral("1.P.big.pdf"), size).ok); // a new connection after the break
    // The lower bound matters: -1 would mean no file, but the part that arrived is expected to
    // stay on the server.
    QVERIFY(size >= 0 && size < (4 << 20));
}

// The server delays each refusal (as servers do against guessing): the client takes the first
// one as final and never logs in again.
void tst_ftpclient::refusedLoginIsNeverTriedAgain() {
    SKIP_WITHOUT_SERVER(false);
    FtpTestServer server;
    QVERIFY(server.start(startOptions({"--auth-delay", "3"})));
    FtpAccount a = account(server);
    a.password = QStringLiteral("Wrong-Pw-77");
    FtpClient ftp(a);
    const QString path = file(QStringLiteral("r.pdf"), "1234");
    const FtpResult first = ftp.send(path, QStringLiteral("1.P.r.pdf"));
    QVERIFY(!first.ok && first.endsRun);
    QVERIFY2(first.error.startsWith(QStringLiteral("The upload server refused the user name or password")),
             qPrintable(first.error));
    QList<FtpEntry> entries;
    qint64 size = 0;
    // The four calls run in this order before the loop looks at their results. Their text equals
    // that of the first refusal, though one of them names another file.
    for (const FtpResult& r : {ftp.send(path, QStringLiteral("1.P.s.pdf")), ftp.list(entries), ftp.open(),
                               ftp.remoteSize(QStringLiteral("1.P.r.pdf"), size)}) {
        QVERIFY(!r.ok && r.endsRun);
        QCOMPARE(r.error, first.error);
    }
    // Five client calls, yet one password sent: the later four were answered without a login.
    QCOMPARE(server.commands().filter(QStringLiteral("PASS")).size(), 1);
}

// In the first row the data connection is no longer read; in the second the whole process sleeps
// after 102400 bytes, so the control connection falls silent too.
void tst_ftpclient::stalledServerEndsInTime_data() {
    QTest::addColumn<QStringList>("options");
    QTest::newRow("data no longer read") << QStringList{"--stall-stor"};
    QTest::newRow("whole server asleep after 100 KB") << QStringList{"--sleep-after", "102400"};
}

void tst_ftpclient::stalledServerEndsInTime() {
    QFETCH(QStringList, options);
    SKIP_WITHOUT_SERVER(false);
    FtpTestServer server;
    QVERIFY(server.start(startOptions(options)));
    FtpAccount a = account(server);
    a.connectTimeout = 5;
    a.stallTimeout = 5;
    FtpClient ftp(a);
    // With 5 seconds for each time-out, the limit checked below is (5 + 5 + 20) * 1000 = 30000 ms.
    QElapsedTimer t;
    t.start();
    const FtpResult r =
        ftp.send(file(QStringLiteral("s.pdf"), content(8 << 20, 's')), QStringLiteral("1.P.s.pdf"));
    QVERIFY(!r.ok && r.endsRun);
    QCOMPARE(r.error, QStringLiteral("Error sending 1.P.s.pdf: the server did not answer in time."));
    // Bounded by the time-outs set, with a wide margin for a loaded machine.
    QVERIFY2(t.elapsed() < (a.connectTimeout + a.stallTimeout + 20) * 1000,
             qPrintable(QString::number(t.elapsed())));
}

void tst_ftpclient::cancelEndsAWaitingCall() {
    SKIP_WITHOUT_SERVER(false);
    FtpTestServer server;
    QVERIFY(server.start(startOptions({"--stall-stor"})));
    FtpAccount a = account(server);
    // Ten minutes, so that the stall time-out cannot be what ends the call within the two minutes
    // allowed below.
    a.stallTimeout = 600;
    FtpClient ftp(a);
    // Set by the progress callback and read by the other thread, hence atomic.
    std::atomic<bool> started{false};
    std::thread canceller([&] {
        while (!started)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // A short pause after the first progress lets the upload run into the stalled server, so
        // that cancel() meets a call that is waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ftp.cancel();
    });
    QElapsedTimer t;
    t.start();
    const FtpResult r = ftp.send(file(QStringLiteral("c.pdf"), content(8 << 20, 'c')),
                                 QStringLiteral("1.P.c.pdf"), [&](qint64, qint64) { started = true; });
    // Joined before the checks: a failing QVERIFY leaves the function, and destroying a thread not
    // yet joined would end the program.
    canceller.join();
    QVERIFY(!r.ok);
    QCOMPARE(r.error, QStringLiteral("The upload was cancelled."));
    QVERIFY(t.elapsed() < 120000);
}

void tst_ftpclient::tlsWhenOffered() {
    SKIP_WITHOUT_SERVER(true);
    FtpTestServer server;
    QVERIFY(server.start(startOptions({"--tls"})));
    FtpAccount a = account(server, true);
    // The server's certificate is named as the authority to trust; the second client below gets
    // none and must refuse.
    a.caFile = server.certificate();
    FtpClient ftp(a);
    const QString path = file(QStringLiteral("t.pdf"), content(50000, 't'));
    FtpResult r = ftp.send(path, QStringLiteral("1.P.t.pdf"));
    QVERIFY2(r.ok, qPrintable(r.error));
    QList<FtpEntry> entries;
    r = ftp.list(entries);
    QVERIFY2(r.ok, qPrintable(r.error));
    // The inner parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(entries, (QList<FtpEntry>{{"1.P.t.pdf", 50000}}));
    QCOMPARE(server.commands().filter(QStringLiteral("PASS")), QStringList{"PASS secure"});
    QVERIFY(server.commands().contains(QStringLiteral("PROT P"))); // the files travel encrypted too

    // A certificate that nothing vouches for is refused before the password goes out.
    FtpTestServer other;
    QVERIFY(other.start(startOptions({"--tls"})));
    FtpAccount b = account(other, true);
    FtpClient untrusted(b);
    r = untrusted.send(path, QStringLiteral("1.P.t.pdf"));
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(QStringLiteral("certificate")), qPrintable(r.error));
    QCOMPARE(other.commands().filter(QStringLiteral("PASS")), QStringList());
}

void tst_ftpclient::passwordNeverInTheClearUnlessAllowed() {
    SKIP_WITHOUT_SERVER(false);
    FtpTestServer server;
    QVERIFY(server.start(startOptions({})));
    const QString path = file(QStringLiteral("p.pdf"), "pdf");
    FtpClient strict(account(server, true));
    FtpResult r = strict.send(path, QStringLiteral("1.P.p.pdf"));
    QVERIFY(!r.ok);
    QVERIFY2(r.error.contains(QStringLiteral("offers no encrypted connection")), qPrintable(r.error));
    // No password at all was sent, so the strict client gave up before the login. This also makes
    // the single "PASS clear" expected below the lax client's own.
    QCOMPARE(server.commands().filter(QStringLiteral("PASS")), QStringList());
    FtpClient lax(account(server, false));
    r = lax.send(path, QStringLiteral("1.P.p.pdf"));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(server.commands().filter(QStringLiteral("PASS")), QStringList{"PASS clear"});
}

// No GUI application is needed. The moc file is included below because the class with Q_OBJECT is
// declared in this source file.
QTEST_GUILESS_MAIN(tst_ftpclient)
#include "tst_ftpclient.moc"

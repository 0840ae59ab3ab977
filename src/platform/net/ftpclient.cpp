/*
 * Talks to the upload server through libcurl: it sends files, lists the root folder and asks for
 * one file's size. Each public operation fills a Call with its URL path, error wording and own
 * options, and perform() runs it on the one kept handle and turns the outcome into an FtpResult. A
 * success leaves the connection open for the next call, while a failed transfer closes it. The
 * cancel flag and a refused login are remembered in the client and answer later calls before any
 * network work. The parsing functions at the end turn listing text into entries and need no
 * connection.
 */
#include "platform/net/ftpclient.h"
#include "platform/core/settings.h"
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QUrl>
#include <curl/curl.h>
#include <mutex>

namespace calendra::net {

namespace {

// The header holds the handle as void* and so needs no curl header; the cast back is done here.
CURL* handle(void* p) {
    return static_cast<CURL*>(p);
}

// A positive whole number from the settings, else the fallback: "45" gives 45, while "0", "-5" and
// "abc" all give the fallback, so no timeout becomes zero or negative.
int settingNumber(const char* key, int fallback) {
    bool ok = false;
    const int n = settings::value(QString::fromLatin1(key)).toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

// A host as the settings give it: a name or address, optionally ":port", nothing else.
bool validHost(const QString& host) {
    // The text goes straight into a URL, so characters that would end the host part or start a
    // user part are refused first. A colon passes, which lets "host:2121" reach QUrl to have its
    // port checked.
    if (host.isEmpty())
        return false;
    for (QChar c : host)
        if (c.isSpace() || c == u'/' || c == u'@' || c == u'?' || c == u'#' || c == u'\\' || c.unicode() < 32)
            return false;
    const QUrl url(QStringLiteral("ftp://") + host + u'/');
    return url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty();
}

// libcurl takes any return other than the full byte count as a failed write and ends the transfer.
// It delivers a listing in pieces, hence the append.
size_t collect(char* data, size_t size, size_t n, void* target) {
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * n));
    return size * n;
}

// The default for each call: without a write function libcurl would print received data to
// standard output.
size_t discard(char*, size_t size, size_t n, void*) {
    return size * n;
}

// What readFile() works on. Both pointers are borrowed from locals of send(), which outlive the
// blocking perform().
struct Reading {
    QFile* file;
    QCryptographicHash* hash;
};

// Hands libcurl the next piece of the file and hashes the same bytes on the way, so the file is
// read only once. A return of 0 means the end of the file, so a read error needs its own abort
// value; otherwise a file cut short would pass as complete.
size_t readFile(char* buffer, size_t size, size_t n, void* reading) {
    const auto* r = static_cast<Reading*>(reading);
    const qint64 got = r->file->read(buffer, qint64(size * n));
    if (got < 0)
        return CURL_READFUNC_ABORT;
    r->hash->addData(QByteArrayView(buffer, got));
    return size_t(got);
}

} // namespace

FtpAccount FtpAccount::fromSettings() {
    FtpAccount a;
    a.host = settings::uploadHost();
    a.user = settings::uploadUser();
    a.password = settings::uploadPassword();
    // Only the word "false", in any case and with blanks around it, turns the requirement off; an
    // empty or misspelt value keeps TLS required.
    a.requireTls = settings::value(QStringLiteral("upload/requiretls")).trimmed().toLower() != u"false";
    a.caFile = settings::value(QStringLiteral("upload/cafile")).trimmed();
    a.connectTimeout = settingNumber("upload/connecttimeout", a.connectTimeout);
    a.stallTimeout = settingNumber("upload/stalltimeout", a.stallTimeout);
    return a;
}

// One call's own options and what it reports back.
struct FtpClient::Call {
    QByteArray path; // URL path after the host's "/"
    QString what;    // for error texts: "sending X", "listing the server"
    // Runs after perform() has set the common options, so it may override them, as list() does
    // with the write function.
    std::function<void(CURL*)> setup;
    const Progress* progress = nullptr;
    // Filled in on failure too, before the handle is closed; list() and remoteSize() decide by it.
    long reply = 0; // the server's last reply code
};

namespace {

// One transfer's state for onProgress(). It lives on perform()'s stack, and `cancelled` points at
// the client's own flag, which another thread may set meanwhile.
struct ProgressData {
    const FtpClient::Progress* progress = nullptr;
    const std::atomic<bool>* cancelled = nullptr;
    qint64 stallMs = 0; // no byte moved for this long once data flows: the server has stalled
    QElapsedTimer sinceMove;
    curl_off_t up = 0, down = 0;
    bool stalled = false;
};

// Also called while a call waits, so a cancel or a stall ends it within about a second. libcurl's
// own low-speed check averages over its last seconds, so after a burst into the socket buffers it
// fires only about twice the stall time late; this one counts from the last byte that moved.
int onProgress(void* p, curl_off_t, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
    auto* d = static_cast<ProgressData*>(p);
    // The total is 0 when nothing is being uploaded or the size is not known yet, so the caller is
    // never given a total of 0.
    if (d->progress && *d->progress && ultotal > 0)
        (*d->progress)(qint64(ulnow), qint64(ultotal));
    // The first call starts the clock as well, since the timer is not valid until then.
    if (ulnow != d->up || dlnow != d->down || !d->sinceMove.isValid()) {
        d->up = ulnow;
        d->down = dlnow;
        d->sinceMove.start();
    } else if ((ulnow > 0 || dlnow > 0) && d->sinceMove.elapsed() >= d->stallMs) {
        // A nonzero return makes libcurl abort with the same code as a cancel; this flag lets
        // perform() tell the two apart. Waiting before the first byte does not count here and is
        // left to the connect and response timeouts.
        d->stalled = true;
        return 1;
    }
    return *d->cancelled ? 1 : 0;
}

} // namespace

// libcurl's global set-up has to come before the first handle and is shared by the whole process,
// so it runs once however many clients are made, on whatever threads.
FtpClient::FtpClient(FtpAccount account) : account_(std::move(account)) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

FtpClient::~FtpClient() {
    close();
}

// May be called repeatedly; the null pointer makes the next perform() create a new handle and
// connect again.
void FtpClient::close() {
    if (curl_)
        curl_easy_cleanup(handle(curl_));
    curl_ = nullptr;
}

// Runs one call from start to end. The checks at the top return without touching the server. After
// them come the common options, the call's own options, the blocking transfer, and the translation
// of libcurl's code into a text for the screen. The cancel flag is not cleared here, so once
// cancelled the client refuses later calls too.
FtpResult FtpClient::perform(Call& call) {
    if (cancelled_)
        return {false, QStringLiteral("The upload was cancelled.")};
    if (!loginRefused_.isEmpty())
        return {false, loginRefused_, true};
    if (!validHost(account_.host))
        return {false,
                account_.host.isEmpty()
                    ? QStringLiteral("No upload server is set (upload/host in calendra.ini).")
                    : QStringLiteral("The upload server \"%1\" is not a host name.").arg(account_.host)};
    if (!curl_)
        curl_ = curl_easy_init();
    CURL* c = handle(curl_);
    if (!c)
        return {false, QStringLiteral("The FTP client could not start.")};
    // It also drops every option of the call before, so a leftover such as an upload flag or a
    // custom command cannot leak into this one; all options must therefore be set again below.
    curl_easy_reset(c); // keeps the open connection
    const QByteArray url = "ftp://" + account_.host.toUtf8() + '/' + call.path;
    const QByteArray user = account_.user.toUtf8(), password = account_.password.toUtf8();
    const QByteArray caFile = QFile::encodeName(account_.caFile);
    char errors[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    // The account goes in as options, never in the URL, so no error text or log shows it.
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    // CURLUSESSL_ALL makes the call fail when the server offers no TLS; CURLUSESSL_TRY carries on
    // unencrypted.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(account_.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(c, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    if (!caFile.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(account_.connectTimeout));
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(account_.stallTimeout));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(account_.stallTimeout));
    // Keeps libcurl from using signals for its timeouts, which matters because calls run on
    // threads other than the screen's.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
    ProgressData progress;
    progress.progress = call.progress;
    progress.cancelled = &cancelled_;
    progress.stallMs = qint64(account_.stallTimeout) * 1000;
    // libcurl leaves the progress function uncalled by default; without this line neither a cancel
    // nor the stall check would work during a transfer.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progress);
    if (call.setup)
        call.setup(c);
    CURLcode rc = curl_easy_perform(c);
    // The handle outlives this function but `errors` does not, so the handle must let go of the
    // buffer.
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
    // Must be read before close(), which destroys the handle.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &call.reply);
    if (rc == CURLE_OK)
        return {true, {}};
    const long reply = call.reply;
    // A broken connection is not kept for the next call.
    close();
    // A stall ends as an aborted callback, which would otherwise be reported below as a cancel.
    if (progress.stalled)
        rc = CURLE_OPERATION_TIMEDOUT;
    if (rc == CURLE_LOGIN_DENIED || reply == 530) {
        // The same account would be refused again (and a server may delay each refusal).
        loginRefused_ = QStringLiteral("The upload server refused the user name or password (reply %1). "
                                       "Please check upload/user and upload/password in calendra.ini.")
                            .arg(reply ? reply : 530);
        return {false, loginRefused_, true};
    }
    QString why;
    switch (rc) {
    case CURLE_USE_SSL_FAILED:
        why = QStringLiteral("the server offers no encrypted connection, so the password was not sent");
        break;
    case CURLE_OPERATION_TIMEDOUT:
        why = QStringLiteral("the server did not answer in time");
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        why = QStringLiteral("the server could not be reached");
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        return {false, QStringLiteral("The upload was cancelled.")};
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        why = QStringLiteral("the server's certificate could not be verified");
        break;
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_ACCESS_DENIED:
        why = QStringLiteral("the server refused the file");
        break;
    default:
        why = QString::fromUtf8(errors[0] ? errors : curl_easy_strerror(rc)).trimmed();
    }
    // Codes from 400 up are FTP refusals. A lower one belongs to a step that went well and would
    // only confuse beside the error.
    if (reply >= 400)
        why += QStringLiteral(" (reply %1)").arg(reply);
    QString text = QStringLiteral("Error %1: %2.").arg(call.what, why);
    if (!account_.password.isEmpty())
        text.replace(account_.password, QStringLiteral("***"));
    // A server that made no progress for the whole stall time is not asked again in this run.
    return {false, text, rc == CURLE_OPERATION_TIMEDOUT};
}

// Connects and logs in without transferring anything, so a wrong account shows before the first
// file is sent.
FtpResult FtpClient::open() {
    Call call{{}, QStringLiteral("connecting to the upload server"), [](CURL* c) {
                  curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
              }};
    return perform(call);
}

FtpResult FtpClient::send(const QString& localPath, const QString& remoteName, const Progress& progress,
                          QByteArray* sha256) {
    const QString what = QStringLiteral("sending %1").arg(remoteName);
    if (!validRemoteName(remoteName))
        return {false, QStringLiteral("Error %1: not a file name the server can take.").arg(what)};
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("Error %1: the file %2 cannot be read.").arg(what, localPath)};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    Reading reading{&file, &hash};
    Call call{encodeRemoteName(remoteName), what, [&](CURL* c) {
                  curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
                  curl_easy_setopt(c, CURLOPT_READFUNCTION, readFile);
                  curl_easy_setopt(c, CURLOPT_READDATA, &reading);
                  // Gives libcurl the total that onProgress() passes on to the caller.
                  curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
              }};
    call.progress = &progress;
    FtpResult r = perform(call);
    // Set on failure as well, where it covers only the bytes read until then; compare it only
    // after a successful send.
    if (sha256)
        *sha256 = hash.result();
    return r;
}

// Fills `entries` only on success. When the server refuses MLSD, perform() has closed the
// connection, so the LIST round logs in afresh.
FtpResult FtpClient::list(QList<FtpEntry>& entries) {
    entries.clear();
    QByteArray text;
    // The folder itself is listed (no pattern: a server may refuse a glob); MLSD first, for its
    // exact sizes and names, then LIST for a server that has no MLSD.
    for (const char* command : {"MLSD", "LIST"}) {
        text.clear();
        Call call{{}, QStringLiteral("listing the upload server"), [&](CURL* c) {
                      curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, command);
                      curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
                      curl_easy_setopt(c, CURLOPT_WRITEDATA, &text);
                  }};
        FtpResult r = perform(call);
        if (r) {
            entries = qstrcmp(command, "MLSD") == 0 ? parseMlsd(text) : parseUnixList(text);
            return r;
        }
        // Only a refused command is worth the second form; a lost server stays lost.
        if (call.reply < 500 || qstrcmp(command, "LIST") == 0)
            return r;
    }
    return {false, {}};
}

// Three outcomes: success with the size, success with -1 when the server replies 550, or an error.
// Callers must look at both the result and `size`.
FtpResult FtpClient::remoteSize(const QString& remoteName, qint64& size) {
    size = -1;
    if (!validRemoteName(remoteName))
        return {false,
                QStringLiteral("Error checking %1: not a file name the server can take.").arg(remoteName)};
    Call call{encodeRemoteName(remoteName), QStringLiteral("checking %1").arg(remoteName),
              [](CURL* c) { curl_easy_setopt(c, CURLOPT_NOBODY, 1L); }};
    FtpResult r = perform(call);
    curl_off_t length = -1;
    // libcurl keeps the length on the handle, which is still there after a success.
    if (r && curl_) {
        curl_easy_getinfo(handle(curl_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        size = qint64(length);
    } else if (call.reply == 550) {
        return {true, {}}; // no such file
    }
    return r;
}

// Both kinds of slash are refused, so a name cannot lead into another folder. Blanks and letters
// beyond ASCII pass, since encodeRemoteName() takes care of them.
bool validRemoteName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

// "a b#1.pdf" becomes "a%20b%231.pdf"; left bare, the "#" would cut the URL path short.
QByteArray encodeRemoteName(const QString& name) {
    return QUrl::toPercentEncoding(name);
}

// "type=file;size=1200; my file.pdf" gives the name "my file.pdf" and the size 1200. Entries whose
// type is not "file" are dropped, and a file without a size fact keeps -1.
QList<FtpEntry> parseMlsd(const QByteArray& text) {
    QList<FtpEntry> out;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // "fact=value;fact=value; name": the name is everything after the first blank.
        const qsizetype blank = line.indexOf(' ');
        if (blank <= 0)
            continue;
        FtpEntry e;
        e.name = QString::fromUtf8(line.mid(blank + 1));
        bool isFile = false;
        for (const QByteArray& fact : line.left(blank).split(';')) {
            const qsizetype eq = fact.indexOf('=');
            if (eq < 0)
                continue;
            // Only fact names and the type are compared without regard to case; the entry's name
            // is kept as sent.
            const QByteArray key = fact.left(eq).toLower(), value = fact.mid(eq + 1);
            if (key == "type")
                isFile = value.toLower() == "file";
            else if (key == "size")
                e.size = value.toLongLong();
        }
        if (isFile && !e.name.isEmpty())
            out << e;
    }
    return out;
}

// Takes only lines starting with "-", which are plain files; folders, links and the "total" line
// start otherwise. In "-rw-r--r-- 1 web web 5120 Jan 5 10:30 a b.pdf" field 4, counted from 0, is
// 5120, and what follows the eighth field is "a b.pdf".
QList<FtpEntry> parseUnixList(const QByteArray& text) {
    QList<FtpEntry> out;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // "-rw-r--r-- 1 owner group size month day time-or-year name": eight fields, then the name.
        if (!line.startsWith('-'))
            continue;
        qsizetype pos = 0;
        QByteArray size;
        int field = 0;
        // Columns are padded with runs of blanks, so each turn skips a run and then takes one
        // word. After eight turns `pos` stands on the single blank before the name, which may hold
        // blanks itself.
        for (; field < 8 && pos < line.size(); ++field) {
            while (pos < line.size() && line[pos] == ' ')
                ++pos;
            const qsizetype start = pos;
            while (pos < line.size() && line[pos] != ' ')
                ++pos;
            if (field == 4)
                size = line.mid(start, pos - start);
        }
        if (field < 8 || pos + 1 >= line.size())
            continue;
        // A size that is not a number means the line has another layout, so it is dropped rather
        // than listed wrongly.
        bool ok = false;
        FtpEntry e{QString::fromUtf8(line.mid(pos + 1)), size.toLongLong(&ok)};
        if (ok)
            out << e;
    }
    return out;
}

} // namespace calendra::net

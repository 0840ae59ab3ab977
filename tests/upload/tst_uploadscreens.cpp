// The three upload screens, opened by form name as the order screen opens them, sending to a
// real FTP server on 127.0.0.1.
#include "ftptestserver.h"
#include "platform/core/paths.h"
#include "platform/core/settings.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/ui/screenargs.h"
#include "platform/ui/scriptedprompter.h"
#include "platform/ui/support_accessible.h"
#include "shell/installroot.h"
#include "shell/schema.h"
#include "shell/scratchtables.h"
#include "themes/themetable.h"
#include "upload/uploadplan.h"
#include "upload/uploadscreen.h"
#include "upload/uploadscreens.h"
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace calendra;
using namespace calendra::upload;
using calendra::testing::FtpTestServer;

namespace {

// Opens the upload forms by name against a local FTP server and checks both ends: what the screen
// shows and what the server received. Fixture prepares an empty installation, sets the upload
// account and writes the local order files. The helper run() opens a form, waits for its outcome
// and copies the screen's state into a Seen, which the tests read after the dialog has ended.
// Server options make transfers break, stall or be refused, and the server's command log shows how
// often a file was sent. A server has to be started before its host goes into the settings, and
// the files have to be written before the form opens.
const QString kUser = QStringLiteral("dorvik");
const QString kPassword = QStringLiteral("pavex");

// A macro rather than a function, because QSKIP returns from the function it stands in: inside a
// helper it would leave only the helper, and the test would go on without a server.
#define SKIP_WITHOUT_SERVER(tls)                                                                             \
    if (const QString why = FtpTestServer::unavailable(tls); !why.isEmpty())                                 \
        QSKIP(qPrintable(why));

// A fresh installation root with the upload account pointing at a test server.
struct Fixture {
    QTemporaryDir dir;
    Fixture() {
        // The root is set first, so that the installation is prepared in the temporary directory.
        Paths::setRoot(dir.path());
        shell::registerTables();
        themes::registerThemeTable();
        shell::registerScratchTables();
        shell::prepareInstallRoot();
        registerUploadScreens();
    }
    // The database is closed before the members are destroyed, so no file in the directory is
    // still held open when QTemporaryDir removes it.
    ~Fixture() { db::Database::instance().close(); }

    // Writes every upload setting these tests vary, so a second call leaves nothing over from the
    // first. The time-outs are in seconds. The warning about an unencrypted login is marked as
    // given; a test that wants it has to clear that setting after this call.
    void account(const QString& host, bool requireTls = false, const QString& caFile = {}, int stall = 20,
                 const QString& password = kPassword, int connect = 20) {
        settings::setValue(QStringLiteral("upload/connecttimeout"), QString::number(connect));
        settings::setValue(QStringLiteral("upload/host"), host);
        settings::setValue(QStringLiteral("upload/password"), password);
        settings::setValue(QStringLiteral("upload/requiretls"), requireTls ? "true" : "false");
        settings::setValue(QStringLiteral("upload/cleartextwarned"), "true");
        settings::setValue(QStringLiteral("upload/cafile"), caFile);
        settings::setValue(QStringLiteral("upload/stalltimeout"), QString::number(stall));
    }
    // The wall's files, its back cover included.
    QList<UploadFile> wall(const QString& order, const QString& project, int start) {
        // wallFiles lists the back cover only when its file exists, so an empty one is made first
        // and the list has 26 entries instead of 25. Its content comes later, from order().
        QFile back(
            QDir(Paths::pdf()).filePath(QStringLiteral("nbackcover.") + project + QStringLiteral(".Pdf")));
        back.open(QIODevice::WriteOnly);
        back.close();
        return wallFiles(order, project, start);
    }
    // Where the order screen writes the order file of `f`.
    static QString local(const UploadFile& f, const QString& project) {
        return QDir(Paths::pdf()).filePath(f.pageFile + u'.' + project + QStringLiteral(".Pdf"));
    }
    // The order files of `files` as the order screen writes them (".Pdf"), each of its own size.
    QHash<QString, qint64> order(const QList<UploadFile>& files, const QString& project) {
        // Keyed by remote name, as the server knows the files. The list was made before the files
        // were written, so its own localSize values cannot be used for the comparison.
        QHash<QString, qint64> sizes;
        int i = 0;
        for (const UploadFile& f : files) {
            QFile out(QDir(Paths::pdf()).filePath(f.pageFile + u'.' + project + QStringLiteral(".Pdf")));
            out.open(QIODevice::WriteOnly);
            // The start is 9 bytes long, so the sizes run 3009, 3146, 3283 and so on in steps of
            // 137. No two files are equally long, and content that arrived under the wrong name
            // shows in the size.
            const QByteArray bytes = "%PDF-1.4 " + QByteArray(3000 + 137 * i++, 'x');
            out.write(bytes);
            sizes.insert(f.remoteName, bytes.size());
        }
        return sizes;
    }
};

// What a screen showed when its transfer ended.
struct Seen {
    // The flag verifying starts as true and the others as false, so a Seen that was not filled in
    // fails the checks for success.
    bool finished = false, thanks = false, status = false, shape = false, verifying = true, failed = false;
    QString failedText, changedText;
    QList<QColor> boxes;
    int messages = 0;
};

// Opens `form` by name, waits for its transfer and reads the screen; `also` may act on it then.
Seen run(const QString& form, const ui::UploadArgs& args, ui::ScriptedPrompter& sp,
         std::function<void(UploadScreen*)> also = {}) {
    Seen seen;
    // The handler has to be registered before ui::open, which runs the dialog and returns only
    // when it has ended. That is also why it can capture the local variables by reference.
    sp.onExec([&](QDialog* d) {
        auto* s = dynamic_cast<UploadScreen*>(d);
        auto shown = [s](const char* name) {
            auto* w = s->findChild<QWidget*>(QLatin1String(name));
            return w && w->isVisibleTo(s);
        };
        (void)QTest::qWaitFor([&] { return shown("thanksText") || shown("failedText"); }, 180000);
        // Read after the wait whether or not an outcome came. If the time ran out, neither thanks
        // nor failed is set and the test's own checks fail.
        seen.finished = shown("finishedText");
        seen.thanks = shown("thanksText");
        seen.status = shown("statusNote");
        seen.shape = shown("finishShape");
        seen.verifying = shown("verifyingText");
        seen.failed = shown("failedText");
        seen.failedText = s->findChild<QLabel*>(QStringLiteral("failedText"))->text();
        // Copied only when the label shows, so an empty changedText means that the user saw no
        // such note.
        if (shown("changedText"))
            seen.changedText = s->findChild<QLabel*>(QStringLiteral("changedText"))->text();
        // Box 0 is the cover, 1 to 12 are the months and 13 is the back cover.
        for (int b = 0; b <= 13; ++b)
            seen.boxes << s->boxColor(b);
        // Called last, while the dialog still exists, so nothing it does to the screen can alter
        // the values already read.
        if (also)
            also(s);
        return int(QDialog::Rejected);
    });
    ui::open(form, nullptr, args);
    return seen;
}

// Counts the attempts, not the files: a file sent again after a broken transfer counts twice.
int stors(const FtpTestServer& s) {
    return int(s.commands().filter(QRegularExpression(QStringLiteral("^STOR "))).size());
}

} // namespace

class tst_uploadscreens : public QObject {
    Q_OBJECT
  private slots:
    void wallOrderArrivesVerified();
    void wallSendsOnlyWhatIsMissingOrWrong();
    void backBoxOfAWallOrderWithoutBackCover_data();
    void backBoxOfAWallOrderWithoutBackCover();
    void cdOrderArrives();
    void annualPageSentAgainWhenItArrivedShort();
    void failuresNameTheFile_data();
    void failuresNameTheFile();
    void runEndsInTimeOnAStallOrARefusedLogin_data();
    void runEndsInTimeOnAStallOrARefusedLogin();
    void changedFileOfTheSameSizeIsSentAgain();
    void wholeErrorShows_data();
    void wholeErrorShows();
    void cancelStopsTheTransfer();
    void tlsAndTheClearTextWarning();
    void calendarTypeButtons_data();
    void calendarTypeButtons();
};

void tst_uploadscreens::wallOrderArrivesVerified() {
    SKIP_WITHOUT_SERVER(false);
    Fixture fx;
    FtpTestServer server;
    QVERIFY(server.start({"--user", kUser, "--password", kPassword}));
    fx.account(server.host());
    const QList<UploadFile> files = fx.wall(QStringLiteral("100100"), QStringLiteral("Family Trip"), 1);
    const QHash<QString, qint64> sizes = fx.order(files, QStringLiteral("Family Trip"));
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    int sentAfterFinish = -1;
    // The project name is given with blanks around it, while the files and the expected remote
    // names are made without them.
    const Seen seen = run(QStringLiteral("uploadwall"), {"January", false, " Family Trip ", "100100"}, sp,
                          [&](UploadScreen* s) {
                              // Becoming active again does not start another transfer.
                              const int before = stors(server);
                              s->hide();
                              s->show();
                              s->activateWindow();
                              // Gives a transfer started by mistake half a second to reach the
                              // server before the commands are counted again.
                              QTest::qWait(500);
                              sentAfterFinish = stors(server) - before;
                          });
    QVERIFY2(seen.finished && seen.thanks && seen.shape && !seen.failed, qPrintable(seen.failedText));
    // The note about verifying has to be gone once the result shows.
    QVERIFY(!seen.verifying);
    for (int b = 0; b <= 13; ++b)
        QCOMPARE(seen.boxes[b], UploadScreen::kOrange);
    QCOMPARE(server.files().size(), 26);
    for (auto it = sizes.begin(); it != sizes.end(); ++it)
        QCOMPARE(server.size(it.key()), it.value());
    QVERIFY(server.files().contains(QStringLiteral("100100.Family Trip.bbjanimage.pdf")));
    // As many STOR commands as files: each was sent once, with no second round.
    QCOMPARE(stors(server), 26);
    QCOMPARE(sentAfterFinish, 0);
    QVERIFY(sp.unanswered.isEmpty());
}

void tst_uploadscreens::wallSendsOnlyWhatIsMissingOrWrong() {
    SKIP_WITHOUT_SERVER(false);
    Fixture fx;
    FtpTestServer server;
    // The server cuts off the first two transfers after 1000 bytes. The smallest order file has
    // 3009, so neither of the two can arrive whole.
    QVERIFY(server.start(
        {"--user", kUser, "--password", kPassword, "--drop-after", "1000", "--drop-count", "2"}));
    fx.account(server.host());
    const QList<UploadFile> files = fx.wall(QStringLiteral("100100"), QStringLiteral("Family"), 3);
    const QHash<QString, qint64> sizes = fx.order(files, QStringLiteral("Family"));
    // Already there: a copy of the back cover of the right size but of unknown content, an empty
    // cover, a short January photo page and the cover under another order number.
    server.put(files[25].remoteName, QByteArray(sizes[files[25].remoteName], 'x'));
    server.put(files[0].remoteName, {});
    // The January photo is the second file, 3146 bytes long, so this copy of 100 bytes has to be
    // replaced.
    server.put(files[1].remoteName, QByteArray(100, 'x'));
    // It has the size of the expected cover but another order number, so it must not pass for this
    // order's cover.
    server.put(QStringLiteral("100200.Family.Aacover.pdf"), QByteArray(sizes[files[0].remoteName], 'x'));
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    Seen seen = run(QStringLiteral("uploadwall"), {"March", false, "Family", "100100"}, sp);
    QVERIFY2(seen.finished && seen.thanks && !seen.failed, qPrintable(seen.failedText));
    for (auto it = sizes.begin(); it != sizes.end(); ++it)
        QCOMPARE(server.size(it.key()), it.value());
    // All 26 in the first round (nothing was verified before), the two the server cut short
    // again in the second.
    QCOMPARE(stors(server), 28);
    QVERIFY(server.files().contains(QStringLiteral("100100.Family.lbjanimage.pdf")));
    // A second opening finds everything there and sends nothing.
    seen = run(QStringLiteral("uploadwall"), {"March", false, "Family", "100100"}, sp);
    QVERIFY(seen.finished && seen.thanks);
    // Nothing was sent for July this time, yet its box is orange: files found on the server light
    // their box as well.
    QCOMPARE(seen.boxes[7], UploadScreen::kOrange);
    QCOMPARE(stors(server), 28);
    // The include-all flag sends all 26 without reading the listing first.
    seen = run(QStringLiteral("uploadwall"), {"March", true, "Family", "100100"}, sp);
    QVERIFY(seen.finished);
    // The whole order goes out again, which makes 28 + 26 = 54, although the record and the
    // listing both match.
    QCOMPARE(stors(server), 28 + 26);
}

void tst_uploadscreens::backBoxOfAWallOrderWithoutBackCover_data() {
    QTest::addColumn<bool>("arrives");
    QTest::newRow("every file arrives") << true;
    QTest::newRow("the server refuses the login") << false;
}

// A wall order without a back cover has no file for the Back box: the box turns orange at the
// finish of an upload that arrived, not after a failed one.
void tst_uploadscreens::backBoxOfAWallOrderWithoutBackCover() {
    QFETCH(bool, arrives);
    SKIP_WITHOUT_SERVER(false);
    Fixture fx;
    FtpTestServer server;
    QVERIFY(server.start({"--user", kUser, "--password", kPassword}));
    // The wrong password stands in the settings only; the server keeps the right one and refuses
    // the login.
    fx.account(server.host(), false, {}, 20, arrives ? kPassword : QStringLiteral("Wrong-77"));
    // Calls wallFiles directly, because fx.wall() would create the back cover that this order must
    // not have.
    const QList<UploadFile> files = wallFiles(QStringLiteral("100100"), QStringLiteral("Family"), 1);
    QCOMPARE(files.size(), 25);
    fx.order(files, QStringLiteral("Family"));
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QStringList clipped; // wrapped texts shown with fewer lines than they need
    const Seen seen =
        run(QStringLiteral("uploadwall"), {"January", false, "Family", "100100"}, sp, [&](UploadScreen* s) {
            // At its present width a wrapped label needs heightForWidth pixels; with less height
            // its last lines are cut off. Checked in both rows, so the texts of success and of
            // failure are both covered.
            for (QLabel* l : s->findChildren<QLabel*>())
                if (l->isVisibleTo(s) && l->wordWrap() && l->height() < l->heightForWidth(l->width()))
                    clipped << l->objectName();
        });
    QCOMPARE(seen.failed, !arrives);
    // Comparing two truth values covers both rows: orange when the order arrived, any other color
    // when the login was refused.
    QCOMPARE(seen.boxes[13] == UploadScreen::kOrange, arrives);
    QCOMPARE(clipped, QStringList());
}

void tst_uploadscreens::cdOrderArrives() {
    SKIP_WITHOUT_SERVER(false);
    Fixture fx;
    FtpTestServer server;
    QVERIFY(server.start({"--user", kUser, "--password", kPassword}));
    fx.account(server.host());
    // The project name has letters outside ASCII, so it has to survive the local file name, the
    // FTP commands and the server's own file name.
    const QHash<QString, qint64> sizes =
        fx.order(cdFiles(QStringLiteral("55"), QStringLiteral("Året på Ærø")), QStringLiteral("Året på Ærø"));
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    const Seen seen =
        run(QStringLiteral("upload"), {"July", false, QStringLiteral(" Året på Ærø "), "55"}, sp);
    // This form reports its end with statusNote; finishedText is checked for the wall form only.
    QVERIFY2(seen.thanks && seen.status && !seen.failed, qPrintable(seen.failedText));
    // A CD order has neither cover nor back cover, so boxes 0 and 13 are left out.
    for (int b = 1; b <= 12; ++b)
        QCOMPARE(seen.boxes[b], UploadScreen::kOrange);
    QCOMPARE(server.files().size(), 12);
    for (auto it = sizes.begin(); it != sizes.end(); ++it)
        QCOMPARE(server.size(it.key()), it.value());
    // January keeps the letter b although the form is opened with a July start: CD names do not
    // depend on the start month.
    QVERIFY(server.files().contains(QStringLiteral("55.Året på Ærø.bjanuarycd.pdf")));
}

void tst_uploadscreens::annualPageSentAgainWhenItArrivedShort() {
    SKIP_WITHOUT_SERVER(false);
    Fixture fx;
    FtpTestServer server;
    // Only the first transfer is cut off, before any content is taken, so the second attempt can
    // arrive whole.
    QVERIFY(
        server.start({"--user", kUser, "--password", kPassword, "--drop-after", "0", "--drop-count", "1"}));
    fx.account(server.host());
    const QHash<QString, qint64> sizes =
        fx.order(annualFiles(QStringLiteral("9"), QStringLiteral("Year.2027")), QStringLiteral("Year.2027"));
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    const Seen seen = run(QStringLiteral("uploadannual"), {"January", false, "Year.2027", "9"}, sp);
    QVERIFY2(seen.thanks && seen.status && seen.shape && !seen.failed, qPrintable(seen.failedText));
    // An annual order has one file, so the first entry of sizes is the page itself.
    QCOMPARE(server.size(QStringLiteral("9.Year.2027.nbackcover.pdf")), sizes.begin().value());
    // Two attempts: the one that was cut off and the one that arrived.
    QCOMPARE(stors(server), 2);
}

void tst_uploadscreens::failuresNameTheFile_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("host");
    QTest::addColumn<QString>("failure");
    // An error of a single file starts with its remote name, followed by a message that names the
    // file again.
    const QString page =
        QStringLiteral("100100.Family.nbackcover.pdf: Error sending 100100.Family.nbackcover.pdf: ");
    // No file name leads this line, because the login fails before any file is tried.
    QTest::newRow("wrong password") << QStringList{} << "100100"
                                    << "Wrong-77" << true
                                    << "The upload server refused the user name or password (reply 530).";
    QTest::newRow("refused STOR") << QStringList{"--readonly"} << "100100" << kPassword << true
                                  << page + "the server refused the file";
    // A stall is reported once for the run, so the line starts with the error itself and not with
    // the file name in front.
    QTest::newRow("stalled server")
        << QStringList{"--stall-stor"} << "100100" << kPassword << true
        << "Error sending 100100.Family.nbackcover.pdf: the server did not answer in time.";
    // Without a drop count every attempt is cut off. Only the start of the line is compared, so
    // the reason after the file name is left open.
    QTest::newRow("cut short every time") << QStringList{"--drop-after", "0"} << "100100" << kPassword << true
                                          << "100100.Family.nbackcover.pdf: ";
    QTest::newRow("empty order number")
        << QStringList{} << "" << kPassword << true << "Please type the order";
    QTest::newRow("order number with a folder") << QStringList{} << "../1" << kPassword << true
                                                << "The order number \"../1\" cannot lead a file name";
    // The host is left empty although the test server runs, so any command in its log would show a
    // connection made in spite of the setting.
    QTest::newRow("no server set") << QStringList{} << "100100" << kPassword << false
                                   << "No upload server is set";
}

void tst_uploadscreens::failuresNameTheFile() {
    QFETCH(QStringList, options);
    QFETCH(QString, order);
    QFETCH(QString, password);
    QFETCH(bool, host);
    QFETCH(QString, failure);
    SKIP_WITHOUT_SERVER(false);
    Fixture fx;
    FtpTestServer server;
    QVERIFY(server.start(QStringList{"--user", kUser, "--password", kPassword} + options));
    // Only the stalled row has to sit through the time-out, so it gets 2 seconds instead of 20.
    fx.account(host ? server.host() : QString(), false, {}, options.contains("--stall-stor") ? 2 : 20,
               password);
    // The order number goes into the remote name only. The local file is named after page and
    // project, so a number such as "../1" does not affect where it is written.
    fx.order(annualFiles(order, QStringLiteral("Family")), QStringLiteral("Family"));
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QElapsedTimer t;
    t.start();
    const Seen seen = run(QStringLiteral("uploadannual"), {"January", false, "Family", order}, sp);
    QVERIFY(seen.failed);
    QVERIFY(!seen.thanks && !seen.status && !seen.shape);
    // The line break in front makes sure that the reason starts a line of its own below the
    // heading.
    QVERIFY2(seen.failedText.contains(u'\n' + failure), qPrintable(seen.failedText));
    // The reason may point to the settings, but the password itself must not appear on the screen.
    QVERIFY(!seen.failedText.contains(password));
    // The same limit as the wait in run(): a longer time means that the wait ran out instead of
    // the screen reporting its failure.
    QVERIFY(t.elapsed() < 180000);
    if (order.isEmpty() || order.contains(u'/') || !host)
        QCOMPARE(server.commands(), QStringList()); // nothing sent, not even a login
}

void tst_uploadscreens::runEndsInTimeOnAStallOrARefusedLogin_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("failure");
    // The server delays each refusal by 3 s.
    QTest::newRow("refused login") << QStringList{"--auth-delay", "3"} << "Wrong-77"
                                   << "The upload server refused the user name or password (reply 530). "
                                      "Please check upload/user and upload/password in calendra.ini.";
    // The server stops after 100 KiB. The test makes the cover 3 MiB large, so this happens in the
    // middle of the first file.
    QTest::newRow("server asleep in the middle of the cover")
        << QStringList{"--sleep-after", "102400"} << kPassword
        << "Error sending 100100.Family.Aacover.pdf: the server did not answer in time.";
}

// A refused login or a server that stops answering gives one message within the time-outs set,
// however many files the order has; the login is tried once.
void tst_uploadscreens::runEndsInTimeOnAStallOrARefusedLogin() {
    QFETCH(QStringList, options);
    QFETCH(QString, password);
    QFETCH(QString, failure);
    SKIP_WITHOUT_SERVER(false);
    Fixture fx;
    FtpTestServer server;
    QVERIFY(server.start(QStringList{"--user", kUser, "--password", kPassword} + options));
    // Short time-outs of 5 seconds each; the limit checked at the end is then (5 + 5 + 20) * 1000
    // = 30000 ms.
    const int connect = 5, stall = 5;
    fx.account(server.host(), false, {}, stall, password, connect);
    const QList<UploadFile> files = fx.wall(QStringLiteral("100100"), QStringLiteral("Family"), 1);
    fx.order(files, QStringLiteral("Family"));
    // Replaces the small cover that order() has just written, so it has to come after that call.
    QFile cover(fx.local(files.first(), QStringLiteral("Family")));
    QVERIFY(cover.open(QIODevice::WriteOnly));
    cover.write(QByteArray(3 << 20, 'c')); // larger than what the socket buffers take in
    cover.close();
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QElapsedTimer t;
    t.start();
    const Seen seen = run(QStringLiteral("uploadwall"), {"January", false, "Family", "100100"}, sp);
    const qint64 took = t.elapsed();
    QVERIFY(seen.failed && !seen.finished && !seen.thanks);
    // The whole text is compared, not just a part: the heading and one reason, with no further
    // line for the other 25 files.
    QCOMPARE(seen.failedText, QStringLiteral("The calendar did not reach the printing service:\n") + failure);
    // One login, one refusal or one stall: bounded by the settings, with a wide margin for a loaded
    // machine (26 files tried one after another would take minutes).
    QVERIFY2(took < (connect + stall + 20) * 1000, qPrintable(QString::number(took)));
    // A second PASS would mean that the refused login was tried again or that the stalled run was
    // started anew.
    QCOMPARE(server.commands().filter(QStringLiteral("PASS")).size(), 1);
    QVERIFY(seen.boxes[0] != UploadScreen::kOrange);
}

// What was verified is kept per order: a local file changed at the same size is sent again and
// listed as such; the others are not sent again.
void tst_uploadscreens::changedFileOfTheSameSizeIsSentAgain() {
    SKIP_WITHOUT_SERVER(false);
    Fixture fx;
    FtpTestServer server;
    QVERIFY(server.start({"--user", kUser, "--password", kPassword}));
    fx.account(server.host());
    const QList<UploadFile> files = fx.wall(QStringLiteral("100100"), QStringLiteral("Family"), 1);
    fx.order(files, QStringLiteral("Family"));
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    Seen seen = run(QStringLiteral("uploadwall"), {"January", false, "Family", "100100"}, sp);
    // On the first upload there is no record yet that a file could differ from, so no file may be
    // listed as changed.
    QVERIFY2(seen.finished && seen.changedText.isEmpty(), qPrintable(seen.failedText + seen.changedText));
    QCOMPARE(stors(server), 26);

    // May is month 5, so its photo page is at index 1 + 2 * (5 - 1) = 9.
    const UploadFile& may = files[9]; // May's photo page, rewritten with other content of its size
    QFile f(fx.local(may, QStringLiteral("Family")));
    // Opened for reading and writing, because opening for writing only would empty the file before
    // its content is read.
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // One letter replaces another, so the length stays at 9 + 3000 + 137 * 9 = 4242 bytes and only
    // the hash can reveal the change.
    bytes.replace('x', 'y');
    // Reading left the position at the end; without going back to the start the new bytes would be
    // appended and the size would double.
    QVERIFY(f.seek(0) && f.write(bytes) == bytes.size());
    f.close();
    seen = run(QStringLiteral("uploadwall"), {"January", false, "Family", "100100"}, sp);
    QVERIFY2(seen.finished && seen.thanks, qPrintable(seen.failedText));
    QCOMPARE(stors(server), 27);
    QCOMPARE(server.commands().filter(QRegularExpression(QStringLiteral("^STOR "))).last(),
             QStringLiteral("STOR ") + may.remoteName);
    // The server's copy is read back, because its size is the same before and after and would not
    // tell the new content from the old.
    QFile sent(QDir(server.root()).filePath(may.remoteName));
    QVERIFY(sent.open(QIODevice::ReadOnly));
    QCOMPARE(sent.readAll(), bytes);
    QCOMPARE(seen.changedText,
             QStringLiteral("Sent again because the file changed since it was last sent:\n") +
                 may.remoteName);

    // Verified again, it is not sent a third time; the record is kept per order.
    seen = run(QStringLiteral("uploadwall"), {"January", false, "Family", "100100"}, sp);
    QVERIFY(seen.finished && seen.changedText.isEmpty());
    QCOMPARE(stors(server), 27);
    seen = run(QStringLiteral("uploadwall"), {"January", false, "Family", "100200"}, sp);
    QVERIFY(seen.finished);
    // Another order number gives other remote names and has no record, so all 26 files are sent
    // for it.
    QCOMPARE(stors(server), 27 + 26);
}

void tst_uploadscreens::wholeErrorShows_data() {
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no upload server set") << false << "\nNo upload server is set";
    QTest::newRow("every file refused, a line each")
        << true
        << "\n100100.Family.nbackcover.pdf: Error sending 100100.Family.nbackcover.pdf: the server "
           "refused the file";
}

// The whole failure shows, its reasons under the first line: the window makes room for them, up
// to the screen's height, and what does not fit then scrolls.
void tst_uploadscreens::wholeErrorShows() {
    QFETCH(bool, server);
    QFETCH(QString, reason);
    if (server)
        SKIP_WITHOUT_SERVER(false);
    Fixture fx;
    // Created in both rows, but started only in the row that needs a server.
    FtpTestServer readonly;
    if (server) {
        QVERIFY(readonly.start({"--user", kUser, "--password", kPassword, "--readonly"}));
        fx.account(readonly.host());
        fx.order(fx.wall(QStringLiteral("100100"), QStringLiteral("Family"), 1), QStringLiteral("Family"));
    }
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QString text;
    QRect label, window, screen;
    int needed = -1, scrollRange = -1;
    // A handler of its own instead of run(), because the geometry has to be measured while the
    // dialog is still open.
    sp.onExec([&](QDialog* d) {
        auto* failed = d->findChild<QLabel*>(QStringLiteral("failedText"));
        (void)QTest::qWaitFor([&] { return failed->isVisibleTo(d); }, 180000);
        // Lets the pending layout and resize events run, so that the sizes read below are those
        // with the message in place.
        QCoreApplication::processEvents();
        text = failed->text();
        // The label sits inside a scroll area, so its position is converted to the dialog's
        // coordinates before it is compared with the window.
        label = QRect(failed->mapTo(d, QPoint()), failed->size());
        window = d->rect();
        screen = d->screen()->availableGeometry();
        needed = failed->heightForWidth(failed->width());
        scrollRange =
            d->findChild<QScrollArea*>(QStringLiteral("failedScroll"))->verticalScrollBar()->maximum();
        return int(QDialog::Rejected);
    });
    ui::open(QStringLiteral("uploadwall"), nullptr, ui::UploadArgs{"January", false, "Family", "100100"});
    QVERIFY2(text.contains(reason), qPrintable(text));
    // The label itself has to be tall enough for all its lines. Whether they also fit into the
    // window is a separate check below.
    QVERIFY2(label.height() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(label.height()).arg(needed)));
    QVERIFY2(window.height() <= screen.height(),
             qPrintable(QStringLiteral("%1 > %2").arg(window.height()).arg(screen.height())));
    // All of it in view, or scrolling when the screen cannot hold it (a small screen, 26 lines).
    QVERIFY(scrollRange > 0 || window.contains(label));
    // The heading is followed by one line per file, and each of these starts with a line break: 26
    // for the wall with its back cover.
    if (server)
        QCOMPARE(text.count(u'\n'), 26);
}

void tst_uploadscreens::cancelStopsTheTransfer() {
    SKIP_WITHOUT_SERVER(false);
    Fixture fx;
    FtpTestServer server;
    // The server takes the STOR command but does not carry it out, so the transfer is still
    // running when the buttons are clicked.
    QVERIFY(server.start({"--user", kUser, "--password", kPassword, "--stall-stor"}));
    // With a stall time-out of 600 seconds the transfer cannot end by itself during the test; only
    // the cancel button can stop it.
    fx.account(server.host(), false, {}, 600);
    fx.order(cdFiles(QStringLiteral("1"), QStringLiteral("Family")), QStringLiteral("Family"));
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    bool wasRunning = false, closed = false;
    qint64 took = -1;
    sp.onExec([&](QDialog* d) {
        auto* s = dynamic_cast<UploadScreen*>(d);
        (void)QTest::qWaitFor([&] { return stors(server) > 0; }, 60000);
        // "Close" asks first while the transfer runs; "No" leaves it running.
        s->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
        wasRunning = s->transferRunning() && s->isVisible();
        QElapsedTimer t;
        t.start();
        s->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        // The click runs its slot before it returns, so this time covers the whole stop.
        took = t.elapsed();
        // Checked right after the click, with no wait in between: the transfer has to be over and
        // the window closed by the time the click returns.
        closed = !s->isVisible() && !s->transferRunning();
        return int(QDialog::Rejected);
    });
    ui::open(QStringLiteral("upload"), nullptr, ui::UploadArgs{"January", false, "Family", "1"});
    QVERIFY(wasRunning);
    // Exactly one question, the one for the close button; cancelling stops the transfer without
    // asking.
    QCOMPARE(sp.messages, QStringList{"The upload is still running. Stop it and close this window?"});
    QVERIFY(closed);
    // Far below the 600 seconds of the stall time-out, so the end came from the cancel button.
    QVERIFY(took < 60000);
    // After the cancelled file none of the other eleven was started.
    QCOMPARE(stors(server), 1);
}

void tst_uploadscreens::tlsAndTheClearTextWarning() {
    SKIP_WITHOUT_SERVER(true);
    Fixture fx;
    FtpTestServer tls;
    QVERIFY(tls.start({"--user", kUser, "--password", kPassword, "--tls"}));
    // The test server's own certificate is passed as the CA file, so that the client can check the
    // connection against it.
    fx.account(tls.host(), true, tls.certificate());
    fx.order(annualFiles(QStringLiteral("1"), QStringLiteral("Family")), QStringLiteral("Family"));
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    Seen seen = run(QStringLiteral("uploadannual"), {"January", false, "Family", "1"}, sp);
    QVERIFY2(seen.thanks, qPrintable(seen.failedText));
    // The log notes only how the password arrived, encrypted or in the clear.
    QCOMPARE(tls.commands().filter(QStringLiteral("PASS")), QStringList{"PASS secure"});

    // A server without TLS gets no password while the setting stands (it is on as shipped).
    FtpTestServer plain;
    QVERIFY(plain.start({"--user", kUser, "--password", kPassword}));
    fx.account(plain.host(), true);
    // The value that account() has just written is cleared again, so the default decides and not
    // an explicit "true".
    settings::setValue(QStringLiteral("upload/requiretls"), {}); // as shipped
    seen = run(QStringLiteral("uploadannual"), {"January", false, "Family", "1"}, sp);
    QVERIFY(seen.failed);
    QVERIFY2(seen.failedText.contains(QStringLiteral("offers no encrypted connection")),
             qPrintable(seen.failedText));
    // The connection has to be given up before the password is sent, not after the login.
    QCOMPARE(plain.commands().filter(QStringLiteral("PASS")), QStringList());

    // Turned off, the user is warned once, and the password then goes in the clear.
    fx.account(plain.host(), false);
    // Cleared after account(), which marks the warning as given; in the other order the message
    // would not appear.
    settings::setValue(QStringLiteral("upload/cleartextwarned"), {});
    // The answer is queued before the form opens, because the warning comes up while run() is
    // busy.
    sp.answerMessage(QMessageBox::Ok);
    seen = run(QStringLiteral("uploadannual"), {"January", false, "Family", "1"}, sp);
    QVERIFY2(seen.thanks, qPrintable(seen.failedText));
    QCOMPARE(sp.messages.size(), 1);
    QVERIFY(sp.messages.first().contains(QStringLiteral("without encryption")));
    seen = run(QStringLiteral("uploadannual"), {"January", false, "Family", "1"}, sp);
    QVERIFY(seen.thanks);
    // Still one message after the second run: that the user was warned is remembered between
    // uploads.
    QCOMPARE(sp.messages.size(), 1);
    // One login for each of the two runs since the setting was turned off. The refused run before
    // them added none.
    QCOMPARE(plain.commands().filter(QStringLiteral("PASS")), (QStringList{"PASS clear", "PASS clear"}));
}

// For each option the row lists the upload buttons that have to be visible, separated by blanks.
// Mini Wall and Desk leave none of the three.
void tst_uploadscreens::calendarTypeButtons_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("option"); // 0: none clicked; below 0: that one toggled by a screen reader
    QTest::addColumn<QString>("shown");
    QTest::newRow("wall screen, as opened") << "uploadwall" << 0 << "uploadWall uploadCdCase uploadAnnual";
    QTest::newRow("CD Case") << "upload" << 2 << "uploadCdCase";
    QTest::newRow("Mini Wall") << "uploadannual" << 3 << "";
    QTest::newRow("Annual") << "uploadwall" << 4 << "uploadAnnual";
    QTest::newRow("Desk") << "upload" << 5 << "";
    // The minus sign only selects the way of switching; the option meant is 2, the same as in the
    // CD Case row.
    QTest::newRow("CD Case, by a screen reader") << "uploadwall" << -2 << "uploadCdCase";
}

void tst_uploadscreens::calendarTypeButtons() {
    QFETCH(QString, form);
    QFETCH(int, option);
    QFETCH(QString, shown);
    Fixture fx; // no server set: the transfer ends at once with its message
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QString seen, checked;
    bool disabled = true;
    sp.onExec([&](QDialog* d) {
        // Read before any option is touched. Every form opens with Wall selected, the CD and
        // annual forms included.
        checked = d->findChild<QRadioButton*>(QStringLiteral("calendarType1"))->isChecked() ? "Wall" : "";
        if (option > 0) {
            // Another option is selected first, so that the click after it is a real change: a
            // radio button that is already checked does not toggle when clicked.
            d->findChild<QRadioButton*>(QStringLiteral("calendarType5"))->click();
            d->findChild<QRadioButton*>(QStringLiteral("calendarType%1").arg(option))->click();
        } else if (option < 0) { // a screen reader's toggle
            // The same two steps without a mouse click: the visible buttons have to follow the
            // option when it is switched through the accessibility interface too.
            testing::accessibleToggle(d->findChild<QRadioButton*>(QStringLiteral("calendarType5")));
            testing::accessibleToggle(
                d->findChild<QRadioButton*>(QStringLiteral("calendarType%1").arg(-option)));
        }
        QStringList names;
        for (const char* n : {"uploadWall", "uploadCdCase", "uploadAnnual"}) {
            auto* b = d->findChild<QPushButton*>(QLatin1String(n));
            if (b->isVisibleTo(d))
                names << QLatin1String(n);
            // Counts hidden buttons as well: in each row all three have to be disabled and carry a
            // tool tip.
            disabled &= !b->isEnabled() && !b->toolTip().isEmpty();
        }
        seen = names.join(u' ');
        return int(QDialog::Rejected);
    });
    ui::open(form, nullptr, ui::UploadArgs{"January", false, "Family", "1"});
    QCOMPARE(seen, shown);
    QCOMPARE(checked, QStringLiteral("Wall"));
    QVERIFY(disabled);
}

// These tests open real dialogs, so they need the full widget application.
QTEST_MAIN(tst_uploadscreens)
#include "tst_uploadscreens.moc"

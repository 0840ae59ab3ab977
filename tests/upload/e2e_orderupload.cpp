// From the order screen to the upload server: "  Send For Printing" writes the order files and
// the upload screen of the kind sends every one of them to a real FTP server on 127.0.0.1.
#include "app/screens.h"
#include "ftptestserver.h"
#include "platform/core/settings.h"
#include "platform/ui/screenargs.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/support_kinds.h"
#include "upload/uploadplan.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace calendra;
using calendra::testing::FtpTestServer;

// Takes one order of each kind from the order screen to a local FTP server and compares what
// arrived with the plan of that kind. A data row names the kind, the send button, the upload form
// that has to follow and the number of files. Two dialogs are answered in the order they open: the
// first gets an order number and a click, the second is watched until it shows thanks or a
// failure. The plan is then rebuilt from the same number, project name and start month.
class tst_orderupload : public QObject {
    Q_OBJECT
  private slots:
    void orderReachesTheServer_data();
    void orderReachesTheServer();
};

void tst_orderupload::orderReachesTheServer_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("send");
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("files");
    // The cover, twelve photo pages, twelve dates pages and the back cover make 1 + 12 + 12 + 1 =
    // 26 files.
    QTest::newRow("wall") << "WALL"
                          << "Command4"
                          << "uploadwall" << 26;
    QTest::newRow("CD case") << "CD"
                             << "Command2"
                             << "upload" << 12;
    QTest::newRow("annual") << "ANNUAL"
                            << "Command1"
                            << "uploadannual" << 1;
}

void tst_orderupload::orderReachesTheServer() {
    QFETCH(QString, kind);
    QFETCH(QString, send);
    QFETCH(QString, form);
    QFETCH(int, files);
    if (const QString why = FtpTestServer::unavailable(); !why.isEmpty())
        QSKIP(qPrintable(why));
    app::registerScreens();
    if (!ui::hasDialog(QStringLiteral("upload2")))
        QSKIP("the order screen upload2 is not registered in this build");
    testing::KindFixture f;
    const QString name = QStringLiteral("Garden");
    f.addKindProject(name);
    f.setWall(name, 13, QStringLiteral("backtemp"), QStringLiteral("B")); // a back cover page
    FtpTestServer server;
    QVERIFY(server.start({"--user", settings::uploadUser(), "--password", settings::uploadPassword()}));
    // These settings have to be in place before ui::open, because both dialogs run inside that
    // call.
    settings::setValue(QStringLiteral("upload/host"), server.host());
    settings::setValue(QStringLiteral("upload/requiretls"), QStringLiteral("false"));
    // Marked as warned already, so that no question about the unencrypted login comes between the
    // two dialogs.
    settings::setValue(QStringLiteral("upload/cleartextwarned"), QStringLiteral("true"));
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QStringList seen;
    bool finished = false;
    QString failed;
    sp.onExec([&](QDialog* d) {
        seen << d->objectName();
        QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("Text2")), QStringLiteral("4711"));
        d->findChild<QPushButton*>(send)->click();
        return d->result();
    });
    sp.onExec([&](QDialog* d) {
        seen << d->objectName();
        auto shown = [d](const char* n) {
            auto* w = d->findChild<QWidget*>(QLatin1String(n));
            return w && w->isVisibleTo(d);
        };
        (void)QTest::qWaitFor([&] { return shown("thanksText") || shown("failedText"); }, 300000);
        // The wall form has to show finishedText besides the thanks; the other two forms are done
        // with the thanks alone.
        finished = shown("thanksText") && (form != u"uploadwall" || shown("finishedText"));
        // Read on success as well, since it only serves as the message of the check below.
        failed = d->findChild<QLabel*>(QStringLiteral("failedText"))->text();
        return 0;
    });
    ui::open(nullptr,
             ui::OrderScreenArgs{name, QStringLiteral("C1"), QString(), QStringLiteral("M1A"), 1, 2026, kind,
                                 QStringLiteral("Harbour"), QString(), QStringLiteral("1")});
    QCOMPARE(seen, (QStringList{QStringLiteral("upload2"), form}));
    QVERIFY2(finished, qPrintable(failed));
    const QString order = QStringLiteral("4711");
    const QList<upload::UploadFile> plan = form == u"uploadwall" ? upload::wallFiles(order, name, 1)
                                           : form == u"upload"   ? upload::cdFiles(order, name)
                                                                 : upload::annualFiles(order, name);
    // With equal counts and each planned name checked below, no stray file can be left on the
    // server.
    QCOMPARE(plan.size(), files);
    QCOMPARE(server.files().size(), files);
    for (const upload::UploadFile& file : plan) {
        // Rules out a missing local file, whose size is -1, and an empty one before the sizes are
        // compared.
        QVERIFY2(file.localSize > 0, qPrintable(file.pageFile));
        QCOMPARE(server.size(file.remoteName), file.localSize);
    }
}

QTEST_MAIN(tst_orderupload)
#include "e2e_orderupload.moc"

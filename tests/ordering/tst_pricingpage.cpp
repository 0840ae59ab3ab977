// The order screen's pricing page, served by the test on loopback: the embedded web view loads
// the kind's page from the printing-service address of the settings file.
#include "ordering/orderscreen.h"
#include "ordering/pricingview.h"
#include "platform/core/paths.h"
#include "printing/support_kinds.h"
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <unistd.h>

using namespace calendra;
using namespace calendra::ordering;

namespace {
// A one-page web server: answers every request with a page titled by its path.
struct PageServer {
    QTcpServer server;
    QStringList paths;
    PageServer() {
        // No port is given, so the system picks a free one. address() can name it only after this
        // call.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray request = s->readAll();
                    // A request line such as "GET /wallpricing.htm HTTP/1.1" splits at the blanks,
                    // and item 1 is the path. value() gives an empty array where there is no such
                    // item.
                    const QByteArray path = request.split(' ').value(1);
                    paths << QString::fromLatin1(path);
                    const QByteArray body = "<html><head><title>Prices " + path + "</title></head><body>" +
                                            "<p>Wall calendar 19.95</p></body></html>";
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: "
                             "close\r\nContent-Length: " +
                             QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    // Closing waits until the queued reply has been written, so the page is not
                    // cut short.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
};

void usePrintSite(const QString& address) {
    // The settings object is destroyed at the end of this function, which writes the address to
    // disk. Call it before the order screen is built.
    QSettings ini(QDir(Paths::data()).filePath(QStringLiteral("calendra.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("web/printsite"), address);
}
} // namespace

class tst_pricingpage : public QObject {
    Q_OBJECT
  private slots:
    void webViewShowsThePricingPage_data();
    void webViewShowsThePricingPage();
};

void tst_pricingpage::webViewShowsThePricingPage_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("page");
    // The leading slash matters: the page is compared with the path exactly as it stands in the
    // request, giving the title "Prices /wallpricing.htm".
    QTest::newRow("wall") << "WALL"
                          << "/wallpricing.htm";
    QTest::newRow("annual") << "ANNUAL"
                            << "/annualpricing.htm";
}

void tst_pricingpage::webViewShowsThePricingPage() {
    QFETCH(QString, kind);
    QFETCH(QString, page);
    if (pricingModulePath().isEmpty())
        QSKIP("the web view module is not built (Qt WebEngine missing)");
    testing::KindFixture f;
    f.addKindProject(QStringLiteral("Family"));
    // Declared before the screen, so it is destroyed after it and can answer for as long as the
    // view lives. Each row gets a new server, so its address is written again.
    PageServer server;
    usePrintSite(server.address());
    OrderScreen d({QStringLiteral("Family"), QString(), QString(), QString(), 1, 2027, kind,
                   QStringLiteral("Harbour"), QString(), QStringLiteral("1")});
    QWidget* view = d.control(QStringLiteral("olebrowser"));
    QVERIFY(view);
    QVERIFY(view->property("webview").toBool());
    d.show();
    // Loading is asynchronous and the server runs in this same thread. The macro keeps the event
    // loop turning while it waits, whereas a blocking wait would keep the page from being served.
    QTRY_VERIFY_WITH_TIMEOUT(view->property("title").toString() == QStringLiteral("Prices ") + page, 60000);
    // A browser may ask for further paths of its own, so the list is searched and not compared
    // whole.
    QVERIFY(server.paths.contains(page));
}

// A hand-written main is needed because the engine flags must be in the environment before the
// application starts. The flag is appended to those already set, and left alone if present.
int main(int argc, char** argv) {
    // The web engine's sandbox cannot run as root; tests run as root in containers.
    if (geteuid() == 0 &&
        !qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox")))
        qputenv(
            "QTWEBENGINE_CHROMIUM_FLAGS",
            (qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS") + QStringLiteral(" --no-sandbox")).toUtf8());
    QApplication app(argc, argv);
    calendra::ordering::allowWebViews();
    tst_pricingpage t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_pricingpage.moc"

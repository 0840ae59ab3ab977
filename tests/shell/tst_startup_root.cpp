#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/db/schema.h"
#include "platform/ui/scriptedprompter.h"
#include "shell/installroot.h"
#include "shell/scratchtables.h"
#include "shell/starter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace calendra;

namespace {

void write(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// The installation root: its folders, the shipped copy laid down where missing, the tables
// created and filled from the shipped copy, and a root that cannot be used.
class tst_startup_root : public QObject {
    Q_OBJECT

    QTemporaryDir* root = nullptr;
    QTemporaryDir* share = nullptr;

  private slots:
    void initTestCase() {
        db::Schema::global().declare({QStringLiteral("tshipped"), {db::Field::text("name", 20)}, {}});
        db::Schema::global().declare({QStringLiteral("tempty"), {db::Field::text("name", 20)}, {}});
    }
    void init() {
        root = new QTemporaryDir;
        share = new QTemporaryDir;
        Paths::setRoot(root->path());
        qputenv("CALENDRA_SHARE", share->path().toLocal8Bit());
        write(share->filePath("sources/a.txt"), "shipped a");
        write(share->filePath("sources/images/b.jpg"), "shipped b");
        write(share->filePath("sources/dateimages/sub/c.png"), "shipped c");
        write(share->filePath("data/tshipped.json"),
              "[{\"name\":\"O'Brien; DROP\"},{\"name\":\"Zo\u00eb\"}]");
    }
    void cleanup() {
        db::Database::instance().close();
        Paths::setRoot(QString());
        qunsetenv("CALENDRA_SHARE");
        delete root;
        delete share;
    }

    void foldersAndPaths() {
        shell::prepareInstallRoot();
        for (const char* f : {"sources", "data", "pdf"})
            QVERIFY(QFileInfo(root->filePath(f)).isDir());
        QCOMPARE(Paths::dbFile(), root->filePath("data/calendra.db"));
        QVERIFY(QFileInfo::exists(Paths::dbFile()));
        QCOMPARE(Paths::shipped(), QDir::cleanPath(share->path()));

        // A bare name is looked up in sources, then data; otherwise it starts from sources.
        write(root->filePath("data/myimport.csv"), "x");
        write(root->filePath("data/both.txt"), "d");
        write(root->filePath("sources/both.txt"), "s");
        QCOMPARE(Paths::resolve("myimport.csv"), root->filePath("data/myimport.csv"));
        QCOMPARE(Paths::resolve("both.txt"), root->filePath("sources/both.txt"));
        QCOMPARE(Paths::resolve("nothere.frx"), root->filePath("sources/nothere.frx"));
        QCOMPARE(Paths::resolve("images/b.jpg"), root->filePath("sources/images/b.jpg"));
    }

    void rootFromTheEnvironment() {
        Paths::setRoot(QString());
        qputenv("CALENDRA_HOME", root->filePath("home").toLocal8Bit());
        QCOMPARE(Paths::root(), root->filePath("home"));
        qunsetenv("CALENDRA_HOME");
        QCOMPARE(Paths::root(), QDir::homePath() + "/.local/share/calendra");
    }

    void layDownNeverOverwrites() {
        write(root->filePath("sources/a.txt"), "user a");
        shell::prepareInstallRoot();
        QCOMPARE(read(root->filePath("sources/a.txt")), QByteArray("user a"));
        QCOMPARE(read(root->filePath("sources/images/b.jpg")), QByteArray("shipped b"));
        QCOMPARE(read(root->filePath("sources/dateimages/sub/c.png")), QByteArray("shipped c"));
        db::Database::instance().close();

        // A later start keeps what the user changed and lays down again only what is missing.
        write(root->filePath("sources/images/b.jpg"), "user b");
        QFile::remove(root->filePath("sources/dateimages/sub/c.png"));
        write(share->filePath("sources/a.txt"), "shipped a, newer");
        shell::prepareInstallRoot();
        QCOMPARE(read(root->filePath("sources/a.txt")), QByteArray("user a"));
        QCOMPARE(read(root->filePath("sources/images/b.jpg")), QByteArray("user b"));
        QCOMPARE(read(root->filePath("sources/dateimages/sub/c.png")), QByteArray("shipped c"));
    }

    void shippedTablesAreLoadedOnlyWhenMissing() {
        shell::prepareInstallRoot();
        auto& database = db::Database::instance();
        QVERIFY(database.exists("tshipped"));
        QVERIFY(database.exists("tempty"));
        QCOMPARE(database.physicalRowCount("tempty", false), 0);
        {
            db::DataSession s;
            auto& c = s.use("tshipped");
            QCOMPARE(c.count(), 2);
            QVERIFY(c.locate([](const db::Record& r) { return r.text("name") == "O'Brien; DROP"; }));
            QVERIFY(c.locate([](const db::Record& r) { return r.text("name") == QString("Zoë"); }));
            c.append({{"name", "mine"}});
        }
        database.close();

        shell::prepareInstallRoot(); // the user's table is not filled again
        QCOMPARE(db::Database::instance().physicalRowCount("tshipped", false), 3);
    }

    void aShippedTableThatFailsToLoadIsNotLeftEmpty() {
        // A shipped table whose rows cannot be read is not created at all, so a later start
        // creates and fills it again instead of keeping an empty table for good.
        write(share->filePath("data/tshipped.json"), "[{\"name\": ");
        QVERIFY_THROWS_EXCEPTION(Error, shell::prepareInstallRoot());
        QVERIFY(!db::Database::instance().exists("tshipped"));
        db::Database::instance().close();

        write(share->filePath("data/tshipped.json"), "[{\"name\":\"Ann\"},{\"name\":\"Bob\"}]");
        shell::prepareInstallRoot();
        QCOMPARE(db::Database::instance().physicalRowCount("tshipped", false), 2);
    }

    void unusableRoot_data() {
        QTest::addColumn<QString>("blocker"); // a plain file standing where a folder must be
        QTest::addColumn<QString>("rootPath");
        QTest::newRow("root under a file") << "file"
                                           << "file/calendra";
        QTest::newRow("data is a file") << "calendra/data"
                                        << "calendra";
        QTest::newRow("pdf is a file") << "calendra/pdf"
                                       << "calendra";
    }
    void unusableRoot() {
        QFETCH(QString, blocker);
        QFETCH(QString, rootPath);
        write(root->filePath(blocker), "not a folder");
        Paths::setRoot(root->filePath(rootPath));

        try {
            shell::prepareInstallRoot();
            QFAIL("an unusable root was accepted");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains(root->filePath(rootPath)), qPrintable(e.message()));
        }

        // The program says so in a message box and ends with a non-zero code.
        ui::ScriptedPrompter p;
        ui::ScriptedPrompter::Scope scope(p);
        QVERIFY(shell::starter() != 0);
        QCOMPARE(p.messages.size(), 1);
        QCOMPARE(p.titles, QStringList{"Calendra"});
        QVERIFY(p.messages[0].contains("cannot use its folder"));
        QVERIFY(!db::Database::instance().isOpen());
    }
};

QTEST_MAIN(tst_startup_root)
#include "tst_startup_root.moc"

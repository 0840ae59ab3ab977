#include "designer/scratchtables.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/db/schema.h"
#include "platform/ui/scriptedprompter.h"
#include "shell/installroot.h"
#include "shell/starter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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
        shell::unlockInstallRoot();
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
        // What a copy cut short by a killed start left under its temporary name.
        write(root->filePath("sources/dateimages/sub/.c.png.calendra-part"), "shi");
        write(share->filePath("sources/a.txt"), "shipped a, newer");
        shell::prepareInstallRoot();
        QCOMPARE(read(root->filePath("sources/a.txt")), QByteArray("user a"));
        QCOMPARE(read(root->filePath("sources/images/b.jpg")), QByteArray("user b"));
        QCOMPARE(read(root->filePath("sources/dateimages/sub/c.png")), QByteArray("shipped c"));
        QCOMPARE(QDir(root->filePath("sources/dateimages/sub")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"c.png"}); // no temporary copy is left
    }

    // A shipped copy large enough to be laid down on several threads: every file arrives whole,
    // with its own bytes, in its folder, and the user's to change even where the shipped one is
    // read-only.
    void aLargeShippedCopyIsLaidDownWhole() {
        QHash<QString, QByteArray> shipped;
        for (int i = 0; i < 24; ++i) {
            QByteArray bytes(i % 5 == 0 ? 0 : (700 << 10) + i * 977, Qt::Uninitialized);
            for (qsizetype b = 0; b < bytes.size(); ++b)
                bytes[b] = char((b * 31 + i * 7) ^ (b >> 9));
            const QString rel =
                QStringLiteral("%1/f%2.layout.json").arg(i % 3 ? "images/borders" : ".").arg(i);
            shipped.insert(QDir::cleanPath(rel), bytes);
            write(share->filePath("sources/" + rel), bytes);
        }
        QFile::setPermissions(share->filePath("sources/f3.layout.json"), QFileDevice::ReadOwner);
        shell::prepareInstallRoot();
        for (auto it = shipped.cbegin(); it != shipped.cend(); ++it) {
            const QString laid = root->filePath("sources/" + it.key());
            QVERIFY2(read(laid) == *it, qPrintable(it.key()));
            QVERIFY(QFileInfo(laid).permissions().testFlag(QFileDevice::WriteOwner));
        }
        QCOMPARE(QDir(root->filePath("sources/images/borders")).entryList(QDir::Files | QDir::Hidden).size(),
                 16);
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

    // What a swap of layouts cut short by a kill leaves is put right at start: with its marker the
    // swap is finished the way the marker says; without one (killed before it) the old layouts stay
    // and the new copies beside them go.
    void layoutSwapCutShortIsPutRight_data() {
        QTest::addColumn<QByteArray>("marker");
        QTest::addColumn<QByteArray>("first"); // what a.layout.json holds after the start
        QTest::newRow("forward") << QByteArray(R"({"direction":"forward","layouts":["a","b"]})")
                                 << QByteArray("new a");
        QTest::newRow("back") << QByteArray(R"({"direction":"back","layouts":["a","b"]})")
                              << QByteArray("old a");
        QTest::newRow("no marker") << QByteArray() << QByteArray("old a");
    }

    void layoutSwapCutShortIsPutRight() {
        QFETCH(QByteArray, marker);
        QFETCH(QByteArray, first);
        // Killed after the rename of b, before that of a.
        write(root->filePath("sources/a.layout.json"), "old a");
        write(root->filePath("sources/a.layout.json.restyle"), "new a");
        // The old a kept as a second name of the same file, as the swap keeps it.
        QCOMPARE(::link(QFile::encodeName(root->filePath("sources/a.layout.json")).constData(),
                        QFile::encodeName(root->filePath("sources/a.layout.json.restyle-old")).constData()),
                 0);
        write(root->filePath("sources/b.layout.json"), marker.isEmpty() ? "old b" : "new b");
        write(root->filePath("sources/b.layout.json.restyle-old"), "old b");
        write(root->filePath("sources/c.layout.json.restyle.Ab12Cd"), "a write cut short");
        if (!marker.isEmpty())
            write(root->filePath("sources/.layouts.swap"), marker);
        shell::prepareInstallRoot();
        QCOMPARE(read(root->filePath("sources/a.layout.json")), first);
        QCOMPARE(read(root->filePath("sources/b.layout.json")),
                 QByteArray(first.startsWith("new") ? "new b" : "old b"));
        QCOMPARE(QDir(root->filePath("sources"))
                     .entryList({"*.layout.json*", ".layouts.swap*"}, QDir::Files | QDir::Hidden),
                 (QStringList{"a.layout.json", "b.layout.json"}));
    }

    // A swap whose new layout cannot take its name at start is put back, not left half done.
    void layoutSwapThatCannotBeFinishedIsPutBack() {
        write(root->filePath("sources/a.layout.json"), "old a");
        QCOMPARE(::link(QFile::encodeName(root->filePath("sources/a.layout.json")).constData(),
                        QFile::encodeName(root->filePath("sources/a.layout.json.restyle-old")).constData()),
                 0);
        QVERIFY(QDir().mkpath(root->filePath("sources/a.layout.json.restyle/in"))); // no file to rename
        write(root->filePath("sources/b.layout.json"), "new b");
        write(root->filePath("sources/b.layout.json.restyle-old"), "old b");
        write(root->filePath("sources/.layouts.swap"), R"({"direction":"forward","layouts":["b","a"]})");
        shell::prepareInstallRoot();
        QCOMPARE(read(root->filePath("sources/a.layout.json")), QByteArray("old a"));
        QCOMPARE(read(root->filePath("sources/b.layout.json")), QByteArray("old b"));
        QVERIFY(!QFileInfo::exists(root->filePath("sources/.layouts.swap")));
    }

    // One Calendra per root: a live holder of the lock is named; a lock whose holder has gone
    // (its flock freed with the process) is taken over.
    void oneInstancePerRoot() {
        QDir().mkpath(Paths::data());
        const QByteArray lockFile = QFile::encodeName(QDir(Paths::data()).filePath("calendra.lock"));
        const int other = ::open(lockFile.constData(), O_RDWR | O_CREAT, 0644); // another instance
        QVERIFY(other >= 0);
        QCOMPARE(::flock(other, LOCK_EX | LOCK_NB), 0);
        QVERIFY(::write(other, "4242\n", 5) == 5);
        try {
            shell::prepareInstallRoot();
            QFAIL("a root in use was taken");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains("already running") && e.message().contains("4242"),
                     qPrintable(e.message()));
        }
        QVERIFY(!db::Database::instance().isOpen()); // nothing of the root was touched

        ::close(other); // that instance ends: its lock goes with it, the file stays behind
        QVERIFY(QFile::exists(QFile::decodeName(lockFile)));
        shell::prepareInstallRoot();
        QVERIFY(db::Database::instance().isOpen());
        QFile f(QFile::decodeName(lockFile));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll().trimmed().toLongLong(), qint64(::getpid()));
    }

    // Temporary files of killed PDF runs go at start; files of any other naming stay.
    void stalePartFilesAreRemoved() {
        QDir().mkpath(Paths::pdf());
        const QStringList stale{".b-january.Ab12Cd.part", ".cover.x9Y8z7.part.Qw3Er4"};
        const QStringList kept{"b-january.pdf", "notes.part", ".b-january.part", "b.Ab12Cd.part",
                               ".x.Ab12Cd.part.txt"};
        for (const QString& n : stale + kept)
            write(QDir(Paths::pdf()).filePath(n), "x");
        shell::prepareInstallRoot();
        QStringList left = QDir(Paths::pdf()).entryList(QDir::Files | QDir::Hidden);
        left.sort();
        QStringList expected = kept;
        expected.sort();
        QCOMPARE(left, expected);
    }

    // A file that is no database is refused naming it, never overwritten, and the advice is not
    // about the folder.
    void damagedDatabaseIsNamedAndLeftAlone_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a database")
            << QByteArray("These are my holiday notes, not a database at all.").repeated(100);
        QTest::newRow("a database header over garbage")
            << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x5a');
    }
    void damagedDatabaseIsNamedAndLeftAlone() {
        QFETCH(QByteArray, content);
        write(Paths::dbFile(), content);
        try {
            shell::prepareInstallRoot();
            QFAIL("a damaged database was opened");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(Paths::dbFile())),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains("damaged") && e.message().contains("never overwrites"),
                     qPrintable(e.message()));
            QVERIFY2(!e.message().contains("writable"), qPrintable(e.message()));
        }
        QCOMPARE(read(Paths::dbFile()), content);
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

#include "designer/scratchtables.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/db/schema.h"
#include "platform/ui/application.h"
#include "platform/ui/prompter.h"
#include "platform/ui/scriptedprompter.h"
#include "platform/ui/storewarmup.h"
#include "shell/hub.h"
#include "shell/schema.h"
#include "shell/starter.h"
#include "themes/themetable.h"

#include <QBackingStore>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace calendra;

namespace {

QStringList columnNames(const QString& table) {
    QStringList names;
    for (const auto& f : db::Database::instance().columns(table))
        names << f.name;
    return names;
}

// The File > Exit action of the main window's menu bar.
QAction* exitAction(QMainWindow* w) {
    auto plain = [](QString t) { return t.remove('&').trimmed(); };
    for (QAction* top : w->menuBar()->actions()) {
        if (plain(top->text()) != "File" || !top->menu())
            continue;
        for (QAction* a : top->menu()->actions())
            if (plain(a->text()) == "Exit")
                return a;
    }
    return nullptr;
}

int filesUnder(const QString& folder) {
    int n = 0;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++n;
    return n;
}

QMainWindow* calendraWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMainWindow*>(w); m && m->isVisible() && m->windowTitle() == "Calendra")
            return m;
    return nullptr;
}

// A theme table with `count` columns c1, c2, ...; `primecAt` > 0 names that column primec instead.
void makeThemeTable(int count, int primecAt) {
    db::TableDef def{"csettings", {}, {}};
    def.fields << db::Field::text("themename", 30);
    for (int i = 2; i <= count; ++i)
        def.fields << (i == primecAt ? db::Field::text("primec", 30)
                                     : db::Field::number(QString("c%1").arg(i), 3));
    QDir().mkpath(Paths::data());
    auto& database = db::Database::instance();
    database.open(Paths::dbFile());
    database.create(def);
    {
        db::DataSession s;
        s.use("csettings").append({{"themename", "Autumn"}});
    }
    database.close();
}

// Runs the program in this process. Should a check inside the event loop fail before it ends
// the loop, a fallback ends it so the test reports instead of hanging.
int runStarter() {
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] { shell::shutit(); });
    fallback.start(15000);
    return shell::starter();
}

} // namespace

class tst_startup : public QObject {
    Q_OBJECT

    QTemporaryDir* root = nullptr;

  private slots:
    void initTestCase() {
        // As the program does: every table declared before start-up.
        shell::registerTables();
        themes::registerThemeTable();
        designer::registerScratchTables();
    }
    void init() {
        root = new QTemporaryDir;
        Paths::setRoot(root->path());
        ui::clearStatusHistory();
    }
    void cleanup() {
        db::Database::instance().close();
        Paths::setRoot(QString());
        delete root;
    }

    void scratchTablesAreNewAndEmptyAtEveryStart() {
        const QStringList tables{"tcaldata", "ucaldata", "tdateset"};
        for (int run = 0; run < 2; ++run) {
            shell::Starter s;
            QVERIFY(s.start());
            auto& database = db::Database::instance();
            QCOMPARE(columnNames("tcaldata"), (QStringList{"c_checked", "calname"}));
            QCOMPARE(columnNames("ucaldata"), (QStringList{"c_checked", "calname"}));
            QCOMPARE(columnNames("tdateset"),
                     (QStringList{"ds_id", "ds_desc", "ds_date", "ds_year", "ds_expire", "ds_checked"}));
            const auto ds = database.columns("tdateset");
            QCOMPARE(ds[0].type, db::FieldType::Char);
            QCOMPARE(ds[0].width, 40);
            QCOMPARE(ds[2].type, db::FieldType::Date);
            QCOMPARE(ds[3].type, db::FieldType::Numeric);
            QCOMPARE(ds[3].width, 4);
            QCOMPARE(ds[5].type, db::FieldType::Logical);
            QCOMPARE(database.columns("tcaldata")[1].width, 30);
            for (const QString& t : tables)
                QCOMPARE(database.physicalRowCount(t, true), 0);

            // What a screen leaves in them, deleted rows included, is gone at the next start.
            db::DataSession session;
            session.use("tcaldata").append({{"c_checked", true}, {"calname", "Family 2027"}});
            session.use("ucaldata").append({{"c_checked", true}, {"calname", "Family 2027"}});
            auto& sets = session.use("tdateset");
            sets.append({{"ds_id", "US Holidays"}, {"ds_checked", true}});
            sets.append({{"ds_id", "Old"}});
            sets.remove();
            session.closeAll();
            s.exitSequence();
        }
    }

    void themeTableUpgrade_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("primecAt");
        QTest::addColumn<int>("expected");
        QTest::newRow("older layout gets primec") << 103 << 0 << 104;
        QTest::newRow("current layout unchanged") << 104 << 104 << 104;
        QTest::newRow("104 without primec unchanged") << 104 << 0 << 104;
        QTest::newRow("wider unchanged") << 105 << 0 << 105;
        QTest::newRow("short but holding primec") << 103 << 50 << 103;
    }
    void themeTableUpgrade() {
        QFETCH(int, columns);
        QFETCH(int, primecAt);
        QFETCH(int, expected);
        makeThemeTable(columns, primecAt);
        const QStringList before = [] {
            db::Database::instance().open(Paths::dbFile());
            const QStringList n = columnNames("csettings");
            db::Database::instance().close();
            return n;
        }();

        ui::ScriptedPrompter p;
        ui::ScriptedPrompter::Scope scope(p);
        shell::Starter s;
        QVERIFY(s.start());
        QVERIFY2(p.messages.isEmpty(), qPrintable(p.messages.join('\n')));

        const auto after = db::Database::instance().columns("csettings");
        QCOMPARE(after.size(), expected);
        QCOMPARE(columnNames("csettings").mid(0, before.size()), before);
        if (expected > columns) {
            QCOMPARE(after.last().name, QString("primec"));
            QCOMPARE(after.last().type, db::FieldType::Char);
            QCOMPARE(after.last().width, 30);
        }
        db::DataSession session;
        auto& themes = session.use("csettings");
        QCOMPARE(themes.count(), 1);
        themes.goTop();
        QCOMPARE(themes.text("themename"), QString("Autumn"));
        if (themes.hasField("primec"))
            QCOMPARE(themes.text("primec"), QString()); // a row that was there gets it blank
        session.closeAll();
        s.exitSequence();
    }

    void missingThemeTableIsCreated() {
        // A data folder without the theme table gets the declared one, primec last.
        themes::registerThemeTable();
        shell::Starter s;
        QVERIFY(s.start());
        const auto cols = db::Database::instance().columns("csettings");
        QCOMPARE(cols.size(), 104);
        QCOMPARE(cols.last().name, QString("primec"));
        s.exitSequence();
    }

    // A database of another version: a column it lacks is added blank, the rows keep their values;
    // a column holding another kind of value stops start-up with a message naming the file, and
    // the file is left as it was.
    void tablesOfAnotherVersion_data() {
        QTest::addColumn<bool>("asNumber"); // wl_caption held as a number instead of left out
        QTest::newRow("column missing") << false;
        QTest::newRow("column of another kind") << true;
    }
    void tablesOfAnotherVersion() {
        QFETCH(bool, asNumber);
        {
            shell::Starter s;
            QVERIFY(s.start());
            s.exitSequence();
        }
        auto& database = db::Database::instance();
        database.open(Paths::dbFile());
        db::TableDef older = *db::Schema::global().find("cwallimages");
        for (db::Field& f : older.fields)
            if (f.name == "wl_caption")
                f = db::Field::number("wl_caption", 5);
        if (!asNumber)
            older.fields.removeIf([](const db::Field& f) { return f.name == "wl_caption"; });
        database.drop("cwallimages");
        database.create(older);
        {
            db::DataSession session;
            session.use("cwallimages")
                .append({{"wl_calname", "Family"}, {"wl_month", 3}, {"wl_img1", "/p/a.jpg"}});
        }
        database.close();
        QFile file(Paths::dbFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        ui::ScriptedPrompter p;
        ui::ScriptedPrompter::Scope scope(p);
        if (asNumber) {
            QVERIFY(runStarter() != 0);
            QCOMPARE(p.messages.size(), 1);
            for (const QString& part :
                 {QDir::toNativeSeparators(Paths::dbFile()), QString("table cwallimages"),
                  QString("column wl_caption"), QString("has not changed the file")})
                QVERIFY2(p.messages[0].contains(part), qPrintable(part + " in: " + p.messages[0]));
            QVERIFY(!calendraWindow());
            QVERIFY(!QFileInfo::exists(Paths::dbFile() + "-wal") ||
                    QFileInfo(Paths::dbFile() + "-wal").size() == 0);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.readAll() == before);
            return;
        }
        shell::Starter s;
        QVERIFY(s.start());
        QVERIFY2(p.messages.isEmpty(), qPrintable(p.messages.join('\n')));
        const auto cols = database.columns("cwallimages");
        QCOMPARE(cols.last().name, QString("wl_caption"));
        QCOMPARE(cols.last().type, db::FieldType::Char);
        {
            db::DataSession session;
            db::Cursor& wall = session.use("cwallimages");
            QCOMPARE(wall.count(), 1);
            wall.goTop();
            QCOMPARE(wall.text("wl_img1").trimmed(), QString("/p/a.jpg"));
            QCOMPARE(wall.text("wl_caption").trimmed(), QString());
            wall.replace("wl_caption", "Spring");
            QCOMPARE(wall.text("wl_caption").trimmed(), QString("Spring"));
        }
        s.exitSequence();
    }

    void startUpAndFileExit() {
        ui::removeErrorHandler();
        QPointer<QMainWindow> window;
        QPointer<QWidget> hub;
        QString workingFolder, help;
        int fontSize = 0;
        bool maximised = false, handlerOn = false, noStatusBar = false, hubWasOpen = false;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(calendraWindow() && calendraWindow()->centralWidget() &&
                        calendraWindow()->centralWidget()->isVisible());
            window = calendraWindow();
            QCOMPARE(window.data(), static_cast<QMainWindow*>(shell::mainWindow()));
            hub = window->findChild<QWidget*>("picalendar2");
            hubWasOpen = hub && hub->isVisible();
            workingFolder = QDir::currentPath();
            help = shell::helpFile();
            fontSize = window->font().pointSize();
            maximised = window->isMaximized();
            handlerOn = ui::errorHandlerInstalled();
            noStatusBar = !window->findChild<QStatusBar*>();
            QAction* exit = exitAction(window);
            QVERIFY(exit);
            exit->trigger();
        });
        QCOMPARE(runStarter(), 0);

        QVERIFY(hubWasOpen);
        QCOMPARE(workingFolder, QDir(Paths::sources()).absolutePath());
        QCOMPARE(help, QDir(Paths::sources()).filePath("calendrahelp.chm"));
        QCOMPARE(fontSize, 9);
        QVERIFY(maximised);
        QVERIFY(handlerOn);
        QVERIFY(noStatusBar);
        // The exit sequence closed the hub, every table and the window, and said goodbye.
        QVERIFY(hub.isNull());
        QVERIFY(window.isNull());
        QVERIFY(!db::Database::instance().isOpen());
        QCOMPARE(ui::statusHistory(), QStringList{"See you next time"});
        QVERIFY(!shell::mainWindow());
    }

    void hubOpensInTheMainWindow() {
        bool found = false;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(calendraWindow() && calendraWindow()->centralWidget() &&
                        calendraWindow()->centralWidget()->isVisible());
            auto* w = calendraWindow();
            found = w->centralWidget() && w->centralWidget()->objectName() == "picalendar2" &&
                    w->centralWidget()->isVisible();
            exitAction(w)->trigger();
        });
        QCOMPARE(runStarter(), 0);
        QVERIFY(found);
    }

    // The hub is drawn without waiting for the rest of start-up: it needs only its pictures, laid
    // down on a fresh root before it is built; the other shipped files and the tables are made on
    // a thread meanwhile, and finish() waits for them and takes over the connection that thread
    // opened; the hub's tables read their rows on first use.
    void hubShowsBeforeTheRestOfStartUp() {
        shell::Starter s;
        QVERIFY(s.showHub());
        auto* hub = s.window()->findChild<shell::Hub*>("picalendar2");
        QVERIFY(hub && hub->isVisible());
        QVERIFY(!db::Database::instance().isOpen());
        for (const QString& picture : shell::hubPictures())
            QVERIFY2(QFileInfo::exists(QDir(Paths::sources()).filePath(picture)), qPrintable(picture));
        for (const char* card : {"wall", "annual", "cdcase", "miniwall", "desk", "monthly"}) {
            auto* picture = hub->findChild<QLabel*>(QString("img%1").arg(card));
            QVERIFY2(picture && !picture->pixmap().isNull(), card);
        }
        for (auto* b : hub->findChildren<QPushButton*>())
            if (b->objectName() != "cmdorderstatus") // the one button without a picture
                QVERIFY2(!b->icon().availableSizes().isEmpty(), qPrintable(b->objectName()));

        QVERIFY(s.finish());
        QVERIFY(db::Database::instance().exists("tcaldata"));
        QVERIFY(hub->session().cursor("lastpick"));
        QCOMPARE(filesUnder(Paths::sources()), filesUnder(QDir(Paths::shipped()).filePath("sources")));
        s.exitSequence();
    }

    // A shown window's backing store is made ready on threads (as start-up does while the hub is
    // built): the first frame paints into that same store, and shows only what the widgets paint,
    // none of the bytes those threads wrote (zeros, a page apart).
    void storeMadeReadyIsTheFirstFrames() {
        QWidget w;
        w.setAutoFillBackground(true);
        QPalette pal = w.palette();
        pal.setColor(QPalette::Window, QColor(0xf4, 0xf1, 0xea));
        w.setPalette(pal);
        w.resize(640, 480);
        w.show();
        const uchar* bytes = nullptr;
        {
            ui::StoreWarmUp ready(w);
            auto* store = dynamic_cast<QImage*>(w.backingStore()->paintDevice());
            QVERIFY(store && store->depth() == 32);
            bytes = store->constBits();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(300); // the first frame, and writes that would come late
        auto* store = dynamic_cast<QImage*>(w.backingStore()->paintDevice());
        QVERIFY(store);
        QCOMPARE(store->constBits(), bytes);
        const QImage shown = store->convertToFormat(QImage::Format_RGB32);
        int stray = 0, looked = 0;
        for (qsizetype at = 0; at < shown.sizeInBytes(); at += 4096, ++looked)
            if (qBlue(shown.pixel(int(at % shown.bytesPerLine()) / 4, int(at / shown.bytesPerLine()))) !=
                0xea)
                ++stray;
        QVERIFY(looked > 100);
        QCOMPARE(stray, 0);
    }

    // A start-up that fails says why and ends with a non-zero code, whether it fails before the
    // hub is drawn (the root held by another Calendra: nothing is written) or after (a damaged
    // database).
    void startUpFailuresAreShown_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("expected");
        QTest::newRow("root held by another Calendra") << true << "already running";
        QTest::newRow("damaged database") << false << "damaged";
    }
    void startUpFailuresAreShown() {
        QFETCH(bool, held);
        QFETCH(QString, expected);
        QDir().mkpath(Paths::data());
        int other = -1;
        if (held) {
            other = ::open(QFile::encodeName(QDir(Paths::data()).filePath("calendra.lock")).constData(),
                           O_RDWR | O_CREAT, 0644);
            QVERIFY(other >= 0);
            QCOMPARE(::flock(other, LOCK_EX | LOCK_NB), 0);
        } else {
            QFile f(Paths::dbFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("Not a database at all. ").repeated(200));
        }
        ui::ScriptedPrompter p;
        ui::ScriptedPrompter::Scope scope(p);
        const int rc = runStarter();
        if (other >= 0)
            ::close(other);
        QVERIFY(rc != 0);
        QCOMPARE(p.messages.size(), 1);
        QVERIFY2(p.messages[0].contains(expected), qPrintable(p.messages[0]));
        QVERIFY(!db::Database::instance().isOpen());
        QVERIFY(!calendraWindow());
        if (held)
            QCOMPARE(filesUnder(Paths::sources()), 0);
    }

    // A hub picture that cannot be laid down (a file stands where its folder goes) stops start-up
    // with the reason, while the other pictures are being decoded.
    void hubPictureThatCannotBeLaidDown() {
        QDir().mkpath(Paths::sources());
        QFile blocker(QDir(Paths::sources()).filePath("images"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        ui::ScriptedPrompter p;
        ui::ScriptedPrompter::Scope scope(p);
        QVERIFY(runStarter() != 0);
        QCOMPARE(p.messages.size(), 1);
        QVERIFY2(p.messages[0].contains("cannot lay down"), qPrintable(p.messages[0]));
        QVERIFY(!calendraWindow());
    }

    void shutdown_data() {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("main window closed") << false;
        QTest::newRow("session ends (SIGTERM)") << true;
    }
    void shutdown() {
        QFETCH(bool, bySignal);
        QPointer<QMainWindow> window;
        QTimer::singleShot(0, [&] {
            window = calendraWindow();
            QVERIFY(window);
            if (bySignal)
                std::raise(SIGTERM);
            else
                window->close();
        });
        QCOMPARE(runStarter(), 0);
        QVERIFY(window.isNull());
        QVERIFY(!db::Database::instance().isOpen());
        QVERIFY(ui::statusHistory().isEmpty()); // no farewell
    }

    void sigtermWhileTheWindowFirstShows() {
        // The session ends the moment the main window appears: the program ends as by shutit.
        struct RaiseOnShow : QObject {
            bool raised = false;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (!raised && e->type() == QEvent::Show && qobject_cast<QMainWindow*>(o)) {
                    raised = true;
                    std::raise(SIGTERM);
                }
                return false;
            }
        } filter;
        qApp->installEventFilter(&filter);
        const int rc = runStarter();
        qApp->removeEventFilter(&filter);
        QVERIFY(filter.raised);
        QCOMPARE(rc, 0);
        QVERIFY(!calendraWindow());
        QVERIFY(!db::Database::instance().isOpen());
    }

    void errorsInTheRunningProgramAreShown() {
        // Start-up installs the global error handler; once a screen has switched it off, errors
        // still reach a message box with their text, and the program runs on to File > Exit.
        ui::ScriptedPrompter p;
        ui::ScriptedPrompter::Scope scope(p);
        QTimer::singleShot(0, [] { throw Error("Cannot find the table cwallimages."); });
        QTimer::singleShot(0, [] { ui::removeErrorHandler(); });
        QTimer::singleShot(0, [] { throw std::runtime_error("Alias lastpick is not found."); });
        QTimer::singleShot(0, [] { exitAction(calendraWindow())->trigger(); });
        QCOMPARE(runStarter(), 0);
        QCOMPARE(p.messages.size(), 2);
        QVERIFY(p.messages[0].contains("Cannot find the table cwallimages."));
        QVERIFY(p.messages[1].contains("Alias lastpick is not found."));
        QCOMPARE(p.titles, (QStringList{"Calendra", "Calendra"}));
        QCOMPARE(ui::statusHistory(), QStringList{"See you next time"});
    }
};

int main(int argc, char** argv) {
    ui::Application app(argc, argv);
    tst_startup t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_startup.moc"

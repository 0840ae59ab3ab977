#include "shell/starter.h"
#include "platform/ui/guard.h"

#include "designer/scratchtables.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/prompter.h"
#include "platform/ui/storewarmup.h"
#include "shell/hub.h"
#include "shell/installroot.h"
#include "shell/mainwindow.h"
#include "shell/menubar.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <functional>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace calendra::shell {

namespace {

QString helpFileName;
Starter* running = nullptr;
int termFds[2] = {-1, -1};

void onTerm(int) {
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(termFds[0], &byte, 1);
}

constexpr int kThemeColumns = 104;

// The theme table of the older layout lacks `primec`, its last column. The column is looked
// for by name, so a short table that already holds it is left as it is.
void upgradeThemeTable(db::Database& database) {
    const QString table = QStringLiteral("csettings");
    if (!database.exists(table))
        return;
    const auto columns = database.columns(table);
    if (columns.size() >= kThemeColumns)
        return;
    for (const auto& f : columns) {
        if (f.name.compare(QLatin1String("primec"), Qt::CaseInsensitive) == 0)
            return;
    }
    database.addColumn(table, db::Field::text(QStringLiteral("primec"), 30));
}

} // namespace

QString helpFile() {
    return helpFileName.isEmpty() ? QString() : Paths::resolve(helpFileName);
}

MainWindow* mainWindow() {
    return running ? running->window() : nullptr;
}

void shutit() {
    if (running)
        running->shutit();
}

Starter::Starter() {
    running = this;
}

Starter::~Starter() {
    removeTermHandler();
    delete window_.data();
    if (running == this)
        running = nullptr;
}

bool Starter::start() {
    return showHub() && finish();
}

bool Starter::showHub() {
    // A session that ends while the program starts ends it too: the handler is in place before
    // the main window shows, and a request made before the event loop runs is kept for it.
    installTermHandler();
    HubPictures pictures;
    // Waited for before anything can paint the window: the end of this function, or a message.
    std::optional<ui::StoreWarmUp> store;
    try {
        // The installation root's folders and its lock, taken before anything is written there.
        // The pictures the hub shows are laid down and decoded on a thread meanwhile; the rest of
        // the root (the other shipped files, the tables, the scratch tables and `primec` below) is made on
        // another thread while the window is made and drawn, and finish() waits for it.
        takeInstallRoot();
        pictures = decodeHubPictures([shipped = Paths::shipped(), sources = Paths::sources()] {
            layDownShipped(shipped, sources, hubPictures());
        });
        // The scratch tables are made once, by `more`, not also with the other missing tables.
        QStringList scratch;
        for (const db::TableDef& def : designer::scratchTableDefs())
            scratch << def.name;
        completion_ =
            std::make_unique<InstallRootCompletion>(hubPictures(), scratch, [](db::Database& database) {
                // Both are done again at the next start should a power loss undo them: their commits
                // need not wait for the disk.
                const db::Database::RelaxedCommits relaxed(database);
                // The scratch tables, empty.
                designer::recreateScratchTables(database);
                // The theme table of the older layout gets `primec`.
                upgradeThemeTable(database);
            });

        // The main window, made while those threads run (its first widget loads the style).
        window_ = new MainWindow;

        // The help file.
        helpFileName = QStringLiteral("calendrahelp.chm");

        // Environment. Dates are month/day/year with four-digit years, read leniently with
        // the rollover at 50 (calendra::dates); deleted rows are always hidden and every
        // comparison states its own rule (calendra::db). No command echo, no status bar, no
        // notifications of the platform's own: the main window gets no status bar. Only
        // File > Exit and shutit end the event loop.
        qApp->setQuitOnLastWindowClosed(false);
        window_->setStatusBar(nullptr);

        // The working folder is sources; names without a folder are looked up in sources,
        // then data (Paths::resolve and the "calendra:" search prefix).
        if (!QDir::setCurrent(Paths::sources()))
            throw Error(QStringLiteral("Calendra cannot enter its folder %1.")
                            .arg(QDir::toNativeSeparators(Paths::sources())));
        QDir::setSearchPaths(QStringLiteral("calendra"), {Paths::sources(), Paths::data()});

        // Keep the current menu bar for the exit sequence (none is made when there is none yet).
        savedMenu_.clear();
        if (auto* bar = qobject_cast<QMenuBar*>(window_->menuWidget()))
            for (QAction* a : bar->actions())
                savedMenu_ << a;

        // The shared focus colour store starts white.
        ui::txbackcolor() = QColor(255, 255, 255);

        // Maximise the main window (the full screen area as well, for a desktop without a
        // window manager that would honour the request).
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            window_->setGeometry(screen->availableGeometry());
        window_->showMaximized();
        // Its backing store is made ready while the hub is built.
        store.emplace(*window_);
    } catch (const Error& e) {
        store.reset();
        ui::message(e.message(), QMessageBox::Ok, QMessageBox::Critical);
        return false;
    } catch (const std::exception& e) {
        store.reset();
        ui::message(QString::fromLocal8Bit(e.what()), QMessageBox::Ok, QMessageBox::Critical);
        return false;
    }

    // The global error handler.
    ui::installErrorHandler();

    // shutit runs when the main window is closed (the session's end is handled from the start).
    window_->setShutdownHandler([this] { shutit(); });

    try {
        // Font and title.
        QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        font.setPointSize(9);
        window_->setFont(font);
        window_->setWindowTitle(QStringLiteral("Calendra"));

        // The hub; its tables come with finish().
        openhub(*window_, false, pictures);

        // The menu bar, made last: its first icon makes Qt load every image format plugin,
        // which a thread has been doing meanwhile.
        definemenu(*window_);
        store.reset();
    } catch (const std::exception& e) {
        store.reset();
        const QString text = dynamic_cast<const Error*>(&e) ? static_cast<const Error&>(e).message()
                                                            : QString::fromLocal8Bit(e.what());
        ui::reportError(text);
        return false;
    }
    return true;
}

bool Starter::finish() {
    if (finished_)
        return !failed_;
    finished_ = true;
    try {
        // The rest of the installation root: the other shipped files, the database and its tables,
        // made on a thread since the start; then the program's own connection.
        if (completion_) {
            std::unique_ptr<InstallRootCompletion> made = std::move(completion_);
            made->finish();
        } else {
            completeInstallRoot();
            auto& database = db::Database::instance();
            designer::recreateScratchTables(database); // 7.
            upgradeThemeTable(database);               // 8.
        }
    } catch (const Error& e) {
        failed_ = true;
        ui::message(e.message(), QMessageBox::Ok, QMessageBox::Critical);
        return false;
    } catch (const std::exception& e) {
        failed_ = true;
        ui::message(QString::fromLocal8Bit(e.what()), QMessageBox::Ok, QMessageBox::Critical);
        return false;
    }
    try {
        // The hub's tables.
        if (auto* hub = window_ ? qobject_cast<Hub*>(window_->centralWidget()) : nullptr)
            hub->openTables();
    } catch (const std::exception& e) {
        failed_ = true;
        const QString text = dynamic_cast<const Error*>(&e) ? static_cast<const Error&>(e).message()
                                                            : QString::fromLocal8Bit(e.what());
        ui::reportError(text);
        return false;
    }
    return true;
}

namespace {

// Calls `then` once, on the first turn of the event loop after `watched` (or a widget inside it)
// is first painted.
class FirstPaint : public QObject {
  public:
    FirstPaint(QWidget* watched, std::function<void()> then)
        : QObject(watched), watched_(watched), then_(std::move(then)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            (o == watched_ || watched_->isAncestorOf(static_cast<QWidget*>(o)))) {
            qApp->removeEventFilter(this);
            // After what else is waiting: the rest of the frame's work goes first.
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
        }
        return false;
    }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        then_();
        return true;
    }

  private:
    QWidget* watched_;
    std::function<void()> then_;
};

} // namespace

void Starter::finishAfterFirstPaint() {
    auto run = [this] {
        if (!finished_ && !finish())
            QCoreApplication::exit(1);
    };
    if (!window_)
        return;
    if (QWidget* hub = window_->centralWidget())
        new FirstPaint(hub, run);
    // A window that is never drawn (no display to show it on) gets its tables all the same.
    QTimer::singleShot(2000, window_, run);
}

int Starter::loop() {
    // The event loop, until File > Exit or shutit ends it; not at all when shutit came first.
    if (shutdown_)
        return 0;
    return QApplication::exec();
}

void Starter::exitSequence() {
    if (window_)
        window_->setShutdownHandler(nullptr);
    removeTermHandler();

    // Restore the menu bar kept at start, then the default one.
    if (window_) {
        window_->menuBar()->clear();
        for (const auto& a : savedMenu_) {
            if (a)
                window_->menuBar()->addAction(a);
        }
        window_->setMenuBar(new QMenuBar(window_));
    }

    // Close every table.
    db::Database::instance().close();

    // Remove the menu bar and the pop-up menus.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(w))
            w->deleteLater();
    }
    if (window_)
        window_->setMenuBar(nullptr);

    // Close every window and form still open, the hub included; clear the main window.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != window_ && w->isVisible() && w->objectName() != QLatin1String("statuswindow"))
            w->close();
    }
    if (window_)
        delete window_->takeCentralWidget();

    // Release what the run held.
    savedMenu_.clear();
    ui::txbackcolor() = QColor(255, 255, 255);
    helpFileName.clear();

    // The farewell, without waiting.
    ui::status(QStringLiteral("See you next time"));
    QCoreApplication::processEvents();

    // End.
    delete window_.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Starter::quitAtOnce() {
    if (window_)
        window_->setShutdownHandler(nullptr);
    removeTermHandler();
    db::Database::instance().close();
    delete window_.data();
}

void Starter::shutit() {
    shutdown_ = true;
    QCoreApplication::exit(0);
}

void Starter::installTermHandler() {
    if (termNotifier_)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, termFds) != 0)
        return;
    termNotifier_ = new QSocketNotifier(termFds[1], QSocketNotifier::Read);
    QObject::connect(termNotifier_, &QSocketNotifier::activated, ui::guarded([this] {
                         char byte;
                         [[maybe_unused]] const auto n = ::read(termFds[1], &byte, 1);
                         shutit();
                     }));
    struct sigaction sa = {};
    sa.sa_handler = onTerm;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
}

void Starter::removeTermHandler() {
    if (!termNotifier_)
        return;
    ::signal(SIGTERM, SIG_DFL);
    delete termNotifier_;
    termNotifier_ = nullptr;
    ::close(termFds[0]);
    ::close(termFds[1]);
    termFds[0] = termFds[1] = -1;
}

int starter() {
    Starter s;
    if (!s.showHub()) {
        db::Database::instance().close();
        return 1;
    }
    s.finishAfterFirstPaint();
    s.loop();
    // A program ended before its first paint has still done all of start-up when it goes.
    if (s.failed() || !s.finish()) {
        db::Database::instance().close();
        return 1;
    }
    try {
        if (s.shutdownRequested())
            s.quitAtOnce();
        else
            s.exitSequence();
    } catch (const Error& e) {
        ui::reportError(e.message());
    } catch (const std::exception& e) {
        ui::reportError(QString::fromLocal8Bit(e.what()));
    }
    return 0;
}

} // namespace calendra::shell

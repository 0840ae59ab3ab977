#include "app/mainrun.h"
#include "app/screens.h"
#include "designer/scratchtables.h"
#include "ordering/pricingview.h"
#include "platform/ui/application.h"
#include "shell/hub.h"
#include "shell/schema.h"
#include "shell/starter.h"
#include "themes/themetable.h"
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <fontconfig/fontconfig.h>
#include <future>
#include <thread>

namespace calendra::app {

namespace {

// Work that the first paint waits for but that needs nothing of start-up's, done on a thread of
// its own while start-up goes on. First fontconfig reads its configuration and caches: the larger
// part of the font database's cost and free of Qt, so it starts before the application object.
// Then, once that object exists, Qt's font database is filled: thread-safe and shared with the
// main thread, which waits for what it needs. Last the painting threads are started. (The image
// format plugins are loaded by the threads that decode the hub's pictures, once those are done.)
class WarmUp {
  public:
    WarmUp() : thread_([this] { warm(); }) {}
    ~WarmUp() { finish(); }
    // The application object exists (or, with `made` false, never will).
    void appMade(bool made = true) {
        if (told_)
            return;
        told_ = true;
        haveApp_ = made;
        appMade_.set_value();
    }
    // Returns once fontconfig has read its configuration.
    void waitFontConfiguration() { fontConfigurationRead_.wait(); }
    // Waits for the thread; done before the application object goes.
    void finish() {
        appMade(false);
        if (thread_.joinable())
            thread_.join();
    }

  private:
    void warm() {
        FcInit();
        fontConfiguration_.set_value();
        appMadeSeen_.wait();
        if (!haveApp_)
            return;
        QFontDatabase::families();
        startPaintThreads();
    }

    // Qt's raster engine splits a tall translucent fill (a scroll bar's groove) over a pool of
    // threads that it starts on first use. One such fill here starts them, so that the first
    // frame does not wait for them; idle, they stay for the pool's expiry time.
    static void startPaintThreads() {
        QImage scratch(1, 640, QImage::Format_ARGB32_Premultiplied);
        scratch.fill(Qt::transparent);
        QPainter p(&scratch);
        p.fillRect(scratch.rect(), QColor(0, 0, 0, 1));
    }

    std::promise<void> appMade_;
    std::future<void> appMadeSeen_ = appMade_.get_future();
    std::promise<void> fontConfiguration_;
    std::shared_future<void> fontConfigurationRead_ = fontConfiguration_.get_future().share();
    bool told_ = false;
    bool haveApp_ = false; // written before appMade_ is set, read after it is seen
    std::thread thread_;
};

} // namespace

int run(int& argc, char** argv, const std::function<void(QApplication&)>& started) {
    WarmUp warmUp;
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calendra"));
    // The desktop entry's name (calendra.desktop), by which the desktop shows the program's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("calendra"));
    warmUp.appMade();
    // The order screen embeds its pricing page in a web view, loaded as a module on first use.
    ordering::allowWebViews();
    // The hub waits for fontconfig's set-up rather than doing it again on the main thread.
    shell::setFontConfigurationWait([&warmUp] { warmUp.waitFontConfiguration(); });
    const auto joined = qScopeGuard([&] {
        shell::setFontConfigurationWait({});
        warmUp.finish();
    });
    if (started)
        started(app);

    // Every table of the system is declared before start-up creates the missing ones.
    shell::registerTables();
    themes::registerThemeTable();
    designer::registerScratchTables();

    registerScreens();

    return shell::starter();
}

} // namespace calendra::app

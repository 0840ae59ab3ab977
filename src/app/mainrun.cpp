#include "app/mainrun.h"
#include "app/screens.h"
#include "designer/scratchtables.h"
#include "platform/ui/application.h"
#include "shell/schema.h"
#include "shell/starter.h"
#include "themes/themetable.h"
#include <QFontDatabase>
#include <QImageReader>
#include <thread>

namespace calendra::app {

namespace {

// Work that the first paint waits for but that needs nothing of start-up's, begun on threads of
// its own while start-up goes on: the font database (fontconfig reads its configuration and
// caches) and the image format plugins (the first picture of a format without a plugin of its
// own, such as the menu bar's PNG icons, makes Qt load every plugin to ask it). Both are
// thread-safe and shared with the main thread, which waits for what it needs.
struct WarmUp {
    std::thread fonts{[] { QFontDatabase::families(); }};
    std::thread images{[] { QImageReader::supportedImageFormats(); }};
    ~WarmUp() {
        fonts.join();
        images.join();
    }
};

} // namespace

int run(int& argc, char** argv, const std::function<void(QApplication&)>& started) {
    // The order screen's web view, loaded later as a module, shares the program's GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calendra"));
    const WarmUp warmUp;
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

#include "app/screens.h"
#include "designer/scratchtables.h"
#include "platform/ui/application.h"
#include "shell/schema.h"
#include "shell/starter.h"
#include "themes/themetable.h"

int main(int argc, char** argv) {
    // The order screen's web view, loaded later as a module, shares the program's GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    calendra::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calendra"));

    // Every table of the system is declared before start-up creates the missing ones.
    calendra::shell::registerTables();
    calendra::themes::registerThemeTable();
    calendra::designer::registerScratchTables();

    calendra::app::registerScreens();

    return calendra::shell::starter();
}

#include "shell/menubar.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace calendra::shell {

void definemenu(QMainWindow& w) {
    QMenu* file = w.menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("file"));
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("exit"));
    // Ends the event loop only; start-up then runs the exit sequence. (quit() would close the
    // windows first, which is the shutdown path.)
    QObject::connect(exit, &QAction::triggered, [] { QCoreApplication::exit(0); });
}

} // namespace calendra::shell

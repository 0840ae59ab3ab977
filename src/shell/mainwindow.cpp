#include "shell/mainwindow.h"

#include <QCloseEvent>

namespace calendra::shell {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainwindow"));
}

void MainWindow::setShutdownHandler(std::function<void()> handler) {
    shutdown_ = std::move(handler);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (shutdown_) {
        // Move the handler out first: it may clear itself while running.
        auto handler = shutdown_;
        handler();
    }
}

} // namespace calendra::shell

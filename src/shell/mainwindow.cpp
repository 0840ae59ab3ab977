/*
 * Provides a top-level window that shows menu status text in a label laid over its foot and runs
 * an installed callback on closing. Status tips arrive in event(), which fills and shows the label
 * or hides it, and statusText() reads the state back from that same label. closeEvent() accepts
 * the close first and then calls whatever setShutdownHandler() stored.
 */
#include "shell/mainwindow.h"
#include "platform/ui/guard.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusTipEvent>

namespace calendra::shell {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("mainwindow"));
    statusLine_ = new QLabel(this);
    statusLine_->setObjectName(QStringLiteral("menustatus"));
    statusLine_->setTextFormat(Qt::PlainText);
    statusLine_->setMargin(3);
    statusLine_->setAutoFillBackground(true);
    statusLine_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusLine_->hide();
}

QString MainWindow::statusText() const {
    // isHidden() looks at the label's own flag, so the text is reported even while the window
    // itself is not on screen.
    return statusLine_->isHidden() ? QString() : statusLine_->text();
}

bool MainWindow::event(QEvent* event) {
    // A highlighted menu command sends its status text (an empty one when it loses the highlight).
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        statusLine_->setText(tip);
        if (tip.isEmpty()) {
            statusLine_->hide();
        } else {
            // No layout manages the label, so each tip places it anew: with a window height of 600
            // and a hint of 20 it starts at y = 580.
            statusLine_->setGeometry(0, height() - statusLine_->sizeHint().height(), width(),
                                     statusLine_->sizeHint().height());
            statusLine_->show();
            statusLine_->raise();
        }
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::setShutdownHandler(std::function<void()> handler) {
    shutdown_ = std::move(handler);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (shutdown_) {
        // Move the handler out first: it may clear itself while running.
        auto handler = shutdown_;
        ui::runGuarded(handler);
    }
}

} // namespace calendra::shell

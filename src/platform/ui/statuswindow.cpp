#include "platform/ui/prompter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace calendra::ui {

namespace {

QStringList& history() {
    static QStringList h;
    return h;
}

// A small frameless window at the top right of the screen. It never takes the focus, so a
// notice does not disturb the focused control.
class StatusWindow : public QLabel {
  public:
    StatusWindow() : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
        setObjectName(QStringLiteral("statuswindow"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
        setMargin(8);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(255, 255, 225));
        p.setColor(QPalette::WindowText, Qt::black);
        setPalette(p);
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
    }

    void notice(const QString& text, int milliseconds) {
        setText(text);
        adjustSize();
        QWidget* anchor = QApplication::activeWindow();
        QRect area =
            anchor ? anchor->frameGeometry()
                   : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                       : QRect(0, 0, 800, 600));
        move(area.right() - width() - 16, area.top() + 40);
        show();
        raise();
        timer_.start(milliseconds > 0 ? milliseconds : 2500);
    }

  private:
    QTimer timer_;
};

QPointer<StatusWindow>& window() {
    static QPointer<StatusWindow> w;
    return w;
}

} // namespace

void status(const QString& text, int milliseconds) {
    history() << text;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (!window())
        window() = new StatusWindow;
    window()->notice(text, milliseconds);
}

QStringList statusHistory() {
    return history();
}
void clearStatusHistory() {
    history().clear();
}

} // namespace calendra::ui

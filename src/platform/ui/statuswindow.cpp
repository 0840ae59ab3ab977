#include "platform/ui/guard.h"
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

class StatusWindow;

// The window of the notice being shown; null once its time is up.
QPointer<StatusWindow>& currentNotice() {
    static QPointer<StatusWindow> w;
    return w;
}

// A small frameless window at the top right of the screen. It never takes the focus, so a
// notice does not disturb the focused control. When its time is up it ends: a window merely
// hidden would live on for the rest of the run, its text still listed among the program's
// windows on the X server and on the accessibility bus, long after the notice.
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
        QObject::connect(&timer_, &QTimer::timeout, this, guarded([this] {
            hide();
            if (currentNotice() == this)
                currentNotice() = nullptr; // the next notice makes a window of its own
            deleteLater();
        }));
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

} // namespace

void status(const QString& text, int milliseconds) {
    history() << text;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (!currentNotice())
        currentNotice() = new StatusWindow;
    currentNotice()->notice(text, milliseconds);
}

QStringList statusHistory() {
    return history();
}
void clearStatusHistory() {
    history().clear();
}

} // namespace calendra::ui

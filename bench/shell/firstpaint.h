#pragma once
// The start-up benchmark's children: prints "painted <platform>" and ends the process on the
// turn of the event loop after a main window's central widget (or a widget inside it) is first
// painted, so that the whole first frame is drawn and flushed.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

class FirstPaint : public QObject {
  public:
    // `then` runs instead of ending the process when given.
    explicit FirstPaint(std::function<void()> then = {}) : then_(std::move(then)) {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint || seen_ || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        auto* main = qobject_cast<QMainWindow*>(w->window());
        QWidget* central = main ? main->centralWidget() : nullptr;
        if (!central || (w != central && !central->isAncestorOf(w)))
            return false;
        seen_ = true;
        QTimer::singleShot(0, [this] {
            std::printf("painted %s\n", qPrintable(QGuiApplication::platformName()));
            std::fflush(stdout);
            if (then_)
                then_();
            else
                std::_Exit(0); // the time to tear down is not start-up's
        });
        return false;
    }

  private:
    std::function<void()> then_;
    bool seen_ = false;
};

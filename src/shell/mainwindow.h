#pragma once
#include <QMainWindow>
#include <functional>

class QLabel;

namespace calendra::shell {

// The program's main window: holds the menu bar and the hub. Closing it runs the shutdown
// handler that start-up installs (when one is installed).
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    void setShutdownHandler(std::function<void()> handler);

    // The status text of the highlighted menu command (empty when none is highlighted). The
    // window has no status bar: the text shows in a line at the window's foot while it lasts.
    QString statusText() const;

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    std::function<void()> shutdown_;
    QLabel* statusLine_ = nullptr;
};

} // namespace calendra::shell

#pragma once
#include <QMainWindow>
#include <functional>

namespace calendra::shell {

// The program's main window: holds the menu bar and the hub. Closing it runs the shutdown
// handler that start-up installs (when one is installed).
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(QWidget* parent = nullptr);
    void setShutdownHandler(std::function<void()> handler);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::function<void()> shutdown_;
};

} // namespace calendra::shell

#pragma once
#include <QWidget>

class QTextBrowser;

namespace calendra::shell {

// The program's help window: the HTML pages in sources/help, index.html first.
class helpviewer : public QWidget {
    Q_OBJECT
  public:
    explicit helpviewer(QWidget* parent = nullptr);
    QTextBrowser* browser() const { return browser_; }

  private:
    QTextBrowser* browser_;
};

// Shows the help window (one for the run), raised; returns it.
helpviewer* showHelp(QWidget* parent);

} // namespace calendra::shell

#pragma once
#include <QTabWidget>

namespace calendra::designer {

// Month or page tabs. When a page becomes the active one its activation runs (pageActivated);
// when the user makes a tab current, by any means (mouse, arrow keys, Ctrl+Tab, the wheel, an
// assistive tool), the activation runs first and then the click handling (tabClicked), as the
// screens expect; a left click on the tab already current runs the click handling alone. A page
// the program activates itself (activate()) runs only its activation. While the frame is not
// live (being built, pages loading) neither signal is sent, so no handler can save blank pages
// over stored ones.
class PageFrame : public QTabWidget {
    Q_OBJECT
  public:
    explicit PageFrame(const QString& objectName, QWidget* parent = nullptr);

    void setLive(bool live) { live_ = live; }

    // Makes `index` the active page (its activation runs when the page changes), without the
    // click handling.
    void activate(int index);
    // As a user's click on tab `index`: activation when the page changes, then the click.
    void clickTab(int index);

  signals:
    void pageActivated(int index);
    void tabClicked(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool live_ = false;
    bool clicking_ = false;                  // clickTab() is changing the page: it sends the click itself
    bool activating_ = false;                // activate() is changing the page: no click
    Qt::MouseButton pressed_ = Qt::NoButton; // the button of the press the bar reports
};

} // namespace calendra::designer

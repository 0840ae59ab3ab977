#include "designer/pageframe.h"
#include "platform/ui/guard.h"
#include <QMouseEvent>
#include <QTabBar>

namespace calendra::designer {

PageFrame::PageFrame(const QString& objectName, QWidget* parent) : QTabWidget(parent) {
    setObjectName(objectName);
    // Every way a user makes a tab current ends here: the mouse, the bar's arrow keys, Ctrl+Tab,
    // the wheel and an assistive tool's press all change the current index.
    connect(this, &QTabWidget::currentChanged, this, ui::guarded([this](int index) {
                if (!live_ || index < 0)
                    return;
                emit pageActivated(index);
                if (!clicking_ && !activating_)
                    emit tabClicked(index);
            }));
    // The bar reports a press before it changes the page, and also a press on the tab already
    // current, which changes nothing but is a click all the same. The bar reports presses of
    // every button, but only the left one chooses a tab.
    tabBar()->installEventFilter(this);
    connect(tabBar(), &QTabBar::tabBarClicked, this, ui::guarded([this](int index) {
                if (index >= 0 && !clicking_ && pressed_ == Qt::LeftButton)
                    clickTab(index);
            }));
}

bool PageFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabBar() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        pressed_ = static_cast<QMouseEvent*>(event)->button();
    return QTabWidget::eventFilter(watched, event);
}

void PageFrame::activate(int index) {
    const bool was = activating_;
    activating_ = true;
    setCurrentIndex(index);
    activating_ = was;
}

void PageFrame::clickTab(int index) {
    const bool was = clicking_;
    clicking_ = true;
    if (index != currentIndex())
        setCurrentIndex(index);
    clicking_ = was;
    if (live_)
        emit tabClicked(index);
}

} // namespace calendra::designer

#include "designer/pageframe.h"
#include "platform/ui/guard.h"
#include <QMouseEvent>
#include <QTabBar>

namespace calendra::designer {

PageFrame::PageFrame(const QString& objectName, QWidget* parent) : QTabWidget(parent) {
    setObjectName(objectName);
    connect(this, &QTabWidget::currentChanged, this, ui::guarded([this](int index) {
                if (live_ && index >= 0)
                    emit pageActivated(index);
            }));
    // The bar reports the press before it changes the page; the click handling follows the
    // activation, so the page is changed here first. The bar reports presses of every button,
    // but only the left one chooses a tab.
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
    setCurrentIndex(index);
}

void PageFrame::clickTab(int index) {
    clicking_ = true;
    if (index != currentIndex())
        setCurrentIndex(index);
    clicking_ = false;
    if (live_)
        emit tabClicked(index);
}

} // namespace calendra::designer

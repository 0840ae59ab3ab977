#pragma once
#include <QLabel>
#include <QMouseEvent>

namespace calendra::designer {

// A label or picture that acts on a click (web links, help pictures).
class ClickLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ClickLabel(const QString& objectName, QWidget* parent = nullptr) : QLabel(parent) {
        setObjectName(objectName);
        setCursor(Qt::PointingHandCursor);
    }
    void click() { emit clicked(); }
  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            click();
    }
};

} // namespace calendra::designer

#pragma once
#include "platform/ui/screen.h"

class QListWidget;

namespace calendra::shell {

// Calendar Projects: lists every project; Open (or a double-click) and Close return the
// highlighted name, Delete marks a project's rows deleted while the dialog stays open.
class openproject : public ui::Screen {
    Q_OBJECT
  public:
    explicit openproject(QWidget* parent = nullptr);
    QString returnValue() const { return whichproject_; }

    void open();
    void deleteSelected();

  private:
    void reload();
    QListWidget* list_;
    QString whichproject_;
};

} // namespace calendra::shell

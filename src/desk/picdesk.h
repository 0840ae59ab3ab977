#pragma once
#include "platform/ui/screen.h"

// The desk calendar designer: opened modal with the project name; records itself as the
// project's last designer when it opens.
class picdesk : public calendra::ui::Screen {
    Q_OBJECT
  public:
    explicit picdesk(const QString& calname, QWidget* parent = nullptr);

  private:
    QString calname_;
};

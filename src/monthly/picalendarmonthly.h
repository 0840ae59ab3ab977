#pragma once
#include "platform/ui/screen.h"

// The monthly calendar designer: opened modal with the project name; records itself as the
// project's last designer when it opens.
class picalendarmonthly : public calendra::ui::Screen {
    Q_OBJECT
  public:
    explicit picalendarmonthly(const QString& calname, QWidget* parent = nullptr);

  private:
    QString calname_;
};

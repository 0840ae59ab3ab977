#pragma once
#include "designer/pendingdesigner.h"

// The monthly calendar designer: opened modal with the project name; records itself as the
// project's last designer when it opens.
class picalendarmonthly : public calendra::designer::PendingDesigner {
    Q_OBJECT
  public:
    explicit picalendarmonthly(const QString& calname, QWidget* parent = nullptr);
};

#pragma once
#include "designer/pendingdesigner.h"

// The mini wall calendar designer: opened modal with the project name; records itself as the
// project's last designer when it opens.
class miniwall : public calendra::designer::PendingDesigner {
    Q_OBJECT
  public:
    explicit miniwall(const QString& calname, QWidget* parent = nullptr);
};

#pragma once
#include "designer/pendingdesigner.h"

// The one-page annual calendar designer: opened modal with the project name; records itself as the
// project's last designer when it opens.
class picalendarannual : public calendra::designer::PendingDesigner {
    Q_OBJECT
  public:
    explicit picalendarannual(const QString& calname, QWidget* parent = nullptr);
};

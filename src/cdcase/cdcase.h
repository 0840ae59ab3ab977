#pragma once
#include "designer/pendingdesigner.h"

// The CD-case calendar designer: opened modal with the project name; records itself as the
// project's last designer when it opens.
class cdcase : public calendra::designer::PendingDesigner {
    Q_OBJECT
  public:
    explicit cdcase(const QString& calname, QWidget* parent = nullptr);
};

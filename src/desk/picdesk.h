#pragma once
#include "designer/pendingdesigner.h"

// The desk calendar designer: opened modal with the project name; records itself as the
// project's last designer when it opens.
class picdesk : public calendra::designer::PendingDesigner {
    Q_OBJECT
  public:
    explicit picdesk(const QString& calname, QWidget* parent = nullptr);
};

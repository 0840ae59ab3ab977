#pragma once
#include "platform/ui/screen.h"

namespace calendra::designer {

// A designer whose pages are not built yet: it opens modal with the project name, records
// itself as the project's last designer, shows the project and closes.
class PendingDesigner : public ui::Screen {
    Q_OBJECT
  public:
    PendingDesigner(const QString& formName, const QString& title, const QString& calname,
                    QWidget* parent = nullptr);
};

} // namespace calendra::designer

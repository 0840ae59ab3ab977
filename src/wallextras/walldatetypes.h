#pragma once
#include "platform/ui/screen.h"

namespace calendra::wallextras {

// "Wall Bottom Templates": sample pictures of the three dates-page styles, "Standard" first.
// Reads and writes no table.
class walldatetypes : public ui::Screen {
    Q_OBJECT
  public:
    explicit walldatetypes(QWidget* parent = nullptr);
};

} // namespace calendra::wallextras

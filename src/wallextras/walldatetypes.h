#pragma once
#include "platform/ui/screen.h"

namespace calendra::wallextras {

// "Wall Bottom Templates": sample pictures of the three dates-page styles, "Standard" first.
// Reads and writes no table.
class DatesStylesHelp : public ui::Screen {
    Q_OBJECT
  public:
    explicit DatesStylesHelp(QWidget* parent = nullptr);
};

} // namespace calendra::wallextras

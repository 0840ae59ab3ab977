#pragma once
#include "platform/ui/screen.h"

namespace calendra::shell {

// Version Information: the program's version and build date, and a link to the update page.
class AboutDialog : public ui::Screen {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

} // namespace calendra::shell

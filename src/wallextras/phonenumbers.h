#pragma once
#include "wallextras/backcoverdialog.h"

namespace calendra::wallextras {

// " Back Cover Directory": the 45 directory texts of the one `days` row on four tabs, and the
// preview of the back-cover layout phonedirectory. Shared by every project.
class phonenumbers : public BackCoverDialog {
    Q_OBJECT
  public:
    explicit phonenumbers(QWidget* parent = nullptr);
};

// " Back Cover - Text" and "Back Cover - 3 Columns of Text": the texts of the two text back covers.
class backcovertext : public BackCoverDialog {
    Q_OBJECT
  public:
    explicit backcovertext(QWidget* parent = nullptr);
};

class backcover3column : public BackCoverDialog {
    Q_OBJECT
  public:
    explicit backcover3column(QWidget* parent = nullptr);
};

} // namespace calendra::wallextras

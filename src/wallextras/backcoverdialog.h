#pragma once
#include "platform/ui/screen.h"

namespace calendra::wallextras {

class BoundBoxes;

// What the back-cover dialogs share: a data session of their own with days, months, packrat,
// csettings and phonenumbers open, boxes bound to fields of the one `days` row (stored when a box
// is left and when the dialog closes, whichever way), "  Preview / Print" of their layout with
// the texts as they stand in the boxes, and "Close".
class BackCoverDialog : public ui::Screen {
    Q_OBJECT
  public:
    BackCoverDialog(const QString& formName, const QString& caption, const QString& layout,
                    QWidget* parent = nullptr);
    BoundBoxes& boxes() const { return *boxes_; }
    // "  Preview / Print": the layout with the preview window in the backward-compatible output
    // mode, then the normal mode again.
    void previewPrint();

  protected:
    // The buttons' row, for the dialog to place under its boxes.
    QWidget* buttonRow();
    void done(int r) override;

  private:
    QString layout_;
    BoundBoxes* boxes_ = nullptr;
};

} // namespace calendra::wallextras

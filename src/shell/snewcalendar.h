#pragma once
#include "platform/ui/screen.h"

namespace calendra::ui {
class stext;
class sspin;
} // namespace calendra::ui
class QComboBox;

namespace calendra::shell {

// New Calendar Project: a name, the wall calendar's start month and year; Create writes the
// project's rows. Its result is the name the hub goes on with: the typed name after Create or
// after the existing-name message, the empty text after Close or the close box.
class NewProjectDialog : public ui::Screen {
    Q_OBJECT
  public:
    explicit NewProjectDialog(QWidget* parent = nullptr);
    QString returnValue() const { return result_; }

    void create(); // the Create button

  protected:
    void done(int r) override;

  private:
    ui::stext* name_;
    QComboBox* month_;
    ui::sspin* year_;
    QString result_;
    bool chosen_ = false;
};

} // namespace calendra::shell

#pragma once
#include "designer/monthtabkind.h"
#include <QSet>

namespace calendra::mini {

// The style picker as the designer builds it: its codes, their layout pages and thumbnails.
designer::PickerConfig miniwallPicker();

// The mini wall calendar designer: twelve month tabs with four photo layouts each, on the
// project's cminiwall rows of months 1-12 (four photos, style, theme and caption each; every
// save writes every field, blanks included). Its own are the warning for months without a row
// and the commands around the month pages.
class MiniWallDesigner : public designer::MonthTabDesigner {
    Q_OBJECT
  public:
    explicit MiniWallDesigner(const QString& calname, QWidget* parent = nullptr);

    void savepics() override;

  private:
    void buildScreen();

    QSet<int> warned_; // months without a row whose loss was said
};

} // namespace calendra::mini

// The hub and the other screens name the designer by its form name.
class miniwall : public calendra::mini::MiniWallDesigner {
    Q_OBJECT
  public:
    using MiniWallDesigner::MiniWallDesigner;
};

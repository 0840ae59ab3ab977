#pragma once
#include "designer/designerform.h"
#include "designer/pageconfig.h"
#include "designer/pagestore.h"
#include <QSet>

class QSpinBox;

namespace calendra::designer {
class DateListsPanel;
class StylePicker;
} // namespace calendra::designer

namespace calendra::mini {

// The kind: the project's cminiwall rows of months 1-12, four photos, style, theme and caption
// each, kept in janimage1filelocation .. decimage4filelocation, janstyle .., jantheme ..,
// jancaption ..; every save writes every field, blanks included.
designer::PageKind miniwallPageKind();
designer::PageSteps miniwallSteps();
designer::PickerConfig miniwallPicker();
QVector<designer::PageConfig> miniwallPages();

// The mini wall calendar designer: twelve month tabs with four photo layouts each, driven by
// the framework; its own are the style display that shows any other code as A1 and the
// commands around the month pages.
class MiniWallDesigner : public designer::DesignerForm {
    Q_OBJECT
  public:
    explicit MiniWallDesigner(const QString& calname, QWidget* parent = nullptr);

    designer::StylePicker* stylePicker() const { return picker(0); }
    designer::DateListsPanel* dateLists() const { return lists_; }
    QSpinBox* yearSpinner() const { return year_; }

    void displayappropriatemonth() override;
    void savepics() override;
    void previewPrint();

  protected:
    void showCurrentStyle() override;

  private:
    void buildScreen();

    designer::DateListsPanel* lists_ = nullptr;
    QSpinBox* year_ = nullptr;
    QSet<int> warned_; // months without a row whose loss was said
};

} // namespace calendra::mini

// The hub and the other screens name the designer by its form name.
class miniwall : public calendra::mini::MiniWallDesigner {
    Q_OBJECT
  public:
    using MiniWallDesigner::MiniWallDesigner;
};

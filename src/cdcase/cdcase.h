#pragma once
#include "designer/designerform.h"
#include "designer/pageconfig.h"
#include "designer/pagestore.h"

class QLineEdit;
class QCheckBox;
class QSpinBox;

namespace calendra::designer {
class DateListsPanel;
class StylePicker;
} // namespace calendra::designer

namespace calendra::cd {

// The kind: the project's ccdcaseimages rows of months 1-12: four photos (three with slots,
// the fourth kept as stored), style, theme and caption, kept in janimage1filelocation ..,
// janstyle .., jantheme .., jancaption ..; every save writes every field.
designer::PageKind cdPageKind();
designer::PageSteps cdSteps();
designer::PickerConfig cdPicker();
QVector<designer::PageConfig> cdPages();

// The CD-case calendar designer: twelve month tabs with four photo layouts each, driven by the
// framework; its own are the style display (any other code shows as A1, a tab click shows a
// non-matching code as nothing), the holiday symbol and the commands around the month pages.
class CdCaseDesigner : public designer::DesignerForm {
    Q_OBJECT
  public:
    explicit CdCaseDesigner(const QString& calname, QWidget* parent = nullptr);

    designer::StylePicker* stylePicker() const { return picker(0); }
    designer::DateListsPanel* dateLists() const { return lists_; }
    QSpinBox* yearSpinner() const { return year_; }
    QCheckBox* approvalBox() const { return check1_; }
    QLineEdit* holidayBox() const { return holiday_; }

    void displayappropriatemonth() override;
    void savepics() override;
    void previewPrint();
    void order();

  protected:
    void showCurrentStyle() override;
    void showPageStyle(int page, const QString& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildScreen();
    void storeHolidaySymbol();

    designer::DateListsPanel* lists_ = nullptr;
    QSpinBox* year_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QLineEdit* holiday_ = nullptr;
    bool warned_ = false; // a save without rows was said
};

} // namespace calendra::cd

// The hub and the other screens name the designer by its form name.
class cdcase : public calendra::cd::CdCaseDesigner {
    Q_OBJECT
  public:
    using CdCaseDesigner::CdCaseDesigner;
};

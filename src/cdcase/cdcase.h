#pragma once
#include "designer/monthtabkind.h"

class QLineEdit;
class QCheckBox;

namespace calendra::cd {

// The style picker as the designer builds it: its codes, their layout pages and thumbnails.
designer::PickerConfig cdPicker();

// The CD-case calendar designer: twelve month tabs with four photo layouts each, on the
// project's ccdcaseimages rows of months 1-12 (four photos, three with slots and the fourth kept
// as stored, style, theme and caption; every save writes every field). Its own are the holiday
// symbol, the print dialog's page choice and the order behind the approval box.
class CdCaseDesigner : public designer::MonthTabDesigner {
    Q_OBJECT
  public:
    explicit CdCaseDesigner(const QString& calname, QWidget* parent = nullptr);

    QCheckBox* approvalBox() const { return check1_; }
    QLineEdit* holidayBox() const { return holiday_; }

    void order();

  protected:
    ui::MonthPrintArgs printArgs() const override; // ... and whichpage
    void showCurrentStyle() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildScreen();
    void storeHolidaySymbol();

    QCheckBox* check1_ = nullptr;
    QLineEdit* holiday_ = nullptr;
};

} // namespace calendra::cd

// The hub and the other screens name the designer by its form name.
class cdcase : public calendra::cd::CdCaseDesigner {
    Q_OBJECT
  public:
    using CdCaseDesigner::CdCaseDesigner;
};

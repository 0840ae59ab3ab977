#pragma once
#include "designer/designerform.h"
#include "designer/pageconfig.h"
#include "designer/pagestore.h"

class QLineEdit;
class QSpinBox;

namespace calendra::designer {
class DateListsPanel;
class StylePicker;
} // namespace calendra::designer

namespace calendra::desk {

// The kind: the project's cdeskimages rows of months 1-12: four photos (three with slots, the
// fourth kept as stored), style, theme and caption; every save writes every field.
designer::PageKind deskPageKind();
designer::PageSteps deskSteps();
designer::PickerConfig deskPicker();
QVector<designer::PageConfig> deskPages();

// The desk calendar designer: twelve month tabs with three photo layouts each, driven by the
// framework; its own are the one-thumbnail style picker, the base text shared by all desk
// calendars and the commands around the month pages.
class DeskDesigner : public designer::DesignerForm {
    Q_OBJECT
  public:
    explicit DeskDesigner(const QString& calname, QWidget* parent = nullptr);

    designer::StylePicker* stylePicker() const { return picker(0); }
    designer::DateListsPanel* dateLists() const { return lists_; }
    QSpinBox* yearSpinner() const { return year_; }
    QLineEdit* baseText() const { return base_; }        // Text1 of the form
    QLineEdit* pickerBaseText() const { return base2_; } // Text2 on the picker tab

    void displayappropriatemonth() override;
    void savepics() override;
    void previewPrint();

  protected:
    void showCurrentStyle() override;
    void showPageStyle(int page, const QString& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildScreen();
    void storeBaseText(QLineEdit* box);
    void refreshBaseText();

    designer::DateListsPanel* lists_ = nullptr;
    QSpinBox* year_ = nullptr;
    QLineEdit* base_ = nullptr;
    QLineEdit* base2_ = nullptr;
    bool warned_ = false; // a save without rows was said
};

} // namespace calendra::desk

// The hub and the other screens name the designer by its form name.
class picdesk : public calendra::desk::DeskDesigner {
    Q_OBJECT
  public:
    using DeskDesigner::DeskDesigner;
};

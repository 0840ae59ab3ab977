#pragma once
#include "designer/monthtabkind.h"

class QLineEdit;

namespace calendra::desk {

// The style picker as the designer builds it: its codes, their layout pages and thumbnails.
designer::PickerConfig deskPicker();

// The desk calendar designer: twelve month tabs with three photo layouts each, on the project's
// cdeskimages rows of months 1-12 (four photos, three with slots and the fourth kept as stored,
// style, theme and caption; every save writes every field). Its own are the one-thumbnail
// style picker and the base text shared by all desk calendars.
class DeskDesigner : public designer::MonthTabDesigner {
    Q_OBJECT
  public:
    explicit DeskDesigner(const QString& calname, QWidget* parent = nullptr);

    QLineEdit* baseText() const { return base_; }        // Text1 of the form
    QLineEdit* pickerBaseText() const { return base2_; } // Text2 on the picker tab

  protected:
    void showCurrentStyle() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildScreen();
    void storeBaseText(QLineEdit* box);
    void refreshBaseText();

    QLineEdit* base_ = nullptr;
    QLineEdit* base2_ = nullptr;
};

} // namespace calendra::desk

// The hub and the other screens name the designer by its form name.
class picdesk : public calendra::desk::DeskDesigner {
    Q_OBJECT
  public:
    using DeskDesigner::DeskDesigner;
};

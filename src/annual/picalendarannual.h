#pragma once
#include "designer/designercommands.h"
#include "designer/designerform.h"

class QCheckBox;
class QPlainTextEdit;
class QSpinBox;

namespace calendra::designer {
class DateListsPanel;
class PhotoPage;
class SwatchButton;
class StylePicker;
} // namespace calendra::designer

namespace calendra::annual {

// The one-page annual calendar designer: one of twelve templates, twelve photos shared by all
// of them, a theme, a caption, the event colour and the year, kept in form properties
// (image1filelocation .. image12filelocation, covtheme, covcaption, lstpick, whichpage) and
// written to the project's cannualimages row by the save steps.
class AnnualDesigner : public designer::DesignerForm {
    Q_OBJECT
  public:
    explicit AnnualDesigner(const QString& calname, QWidget* parent = nullptr);
    ~AnnualDesigner() override;

    designer::PhotoPage* page() const;
    designer::StylePicker* templatePicker() const { return picker(0); }
    designer::DateListsPanel* dateLists() const { return lists_; }
    designer::SwatchButton* eventSwatch() const { return swatch_; }
    QCheckBox* approvalBox() const { return check1_; }
    QPlainTextEdit* phoneBox() const { return phones_; }
    QSpinBox* yearSpinner() const { return year_; }

    // The template picker's methods: shows the code in lstpick; stores it in it_style.
    void displayappropriatemonth() override;
    void selecttemplate();
    // The save steps: the picked template, the non-blank photos, theme and caption.
    void savepics() override;

    // As the user's actions.
    void pickStyle(const QString& code) override;
    void editTheme(int page) override;
    void pickEventColor();
    void previewPrint();
    void order();

  protected:
    void showCurrentStyle() override;
    void pageActivated(designer::PhotoPage& page, bool hasRow) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildScreen();
    void showTemplate(const QString& code, bool atOpening);
    void layoutShown(int position);
    void storePhoneList();
    designer::DesignerCommands commands();

    designer::DateListsPanel* lists_ = nullptr;
    designer::SwatchButton* swatch_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QPlainTextEdit* phones_ = nullptr;
    QSpinBox* year_ = nullptr;
};

} // namespace calendra::annual

// The hub and the other screens name the designer by its form name.
using calendra::annual::AnnualDesigner;

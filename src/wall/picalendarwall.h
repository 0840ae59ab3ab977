#pragma once
#include "designer/designercommands.h"
#include "designer/designerform.h"
#include "designer/stylepicker.h"
#include <QVector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace calendra::designer {
class DateListsPanel;
class PhotoPage;
} // namespace calendra::designer

namespace calendra::wall {

class WallBackPage;

// The wall calendar designer: the front cover, twelve month pages and the back cover of one
// project, kept in named page properties (coverimage1filelocation .. decimage9filelocation,
// coverstyle, covtheme, covcaption, janstyle ..) and saved to the project's cwallimages rows.
// The framework runs the photo pages from the wall's configuration; this class adds the
// back cover, the cover's "Use cover theme for all months", the month titles with their year
// and the starting-month boxes.
class WallDesigner : public designer::DesignerForm {
    Q_OBJECT
  public:
    explicit WallDesigner(const QString& calname, QWidget* parent = nullptr);
    ~WallDesigner() override;

    // Screen parts, for the commands and for tests.
    WallBackPage* backPage() const; // with its controls made
    designer::StylePicker* coverPicker() const { return picker(0); }
    designer::StylePicker* monthPicker() const { return picker(1); }
    designer::DateListsPanel* dateLists() const { return lists_; }
    QCheckBox* approvalBox() const { return check1_; }
    QPushButton* useCoverThemeButton() const;

    // As the user's actions: the cover's all-months button, a back-cover option or "GO".
    void useCoverThemeForAllMonths();
    void chooseBackTemplate(const QString& letter);
    void goBackTemplate(const QString& letter);

  protected:
    void pageBuilt(designer::PhotoPage& page) override;
    void pageActivated(designer::PhotoPage& page, bool hasRow) override;
    void otherTabClicked(int index) override;
    void turnTo(int page, const designer::StyleRow& row) override;

  private:
    // The opening page's photos and border picture start decoding on other threads before the
    // screen is made.
    void decodeOpeningAhead();
    void buildScreen();
    void refreshStartBoxes();
    void refreshCoverTitle();
    designer::DesignerCommands commands() const;

    WallBackPage* back_ = nullptr;
    designer::DateListsPanel* lists_ = nullptr;
    QLineEdit* stmonthBox_ = nullptr;
    QLineEdit* styearBox_ = nullptr;
    QCheckBox* check1_ = nullptr;
};

} // namespace calendra::wall

// The hub and the other screens name the designer by its form name.
using calendra::wall::WallDesigner;

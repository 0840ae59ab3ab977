#pragma once
#include "designer/designercommands.h"
#include "designer/designerform.h"
#include "designer/stylepicker.h"
#include <QDate>
#include <QVector>

class QCheckBox;
class QLineEdit;

namespace calendra::designer {
class DateListsPanel;
class PageFrame;
} // namespace calendra::designer

namespace calendra::wall {

class WallBackPage;
class WallPhotoPage;

// The wall calendar designer: the front cover, twelve month pages and the back cover of one
// project, kept in named page properties (coverimage1filelocation .. decimage9filelocation,
// coverstyle, covtheme, covcaption, janstyle ..) and saved to the project's cwallimages rows.
class picalendarwall : public designer::DesignerForm {
    Q_OBJECT
  public:
    explicit picalendarwall(const QString& calname, QWidget* parent = nullptr);
    ~picalendarwall() override;

    // The designer's methods.
    void loadpics();
    void savepics();
    void loadonlypics();
    void displayappropriatemonth();

    // Screen parts, for the commands and for tests.
    designer::PageFrame* pageFrame() const { return pageframe4_; }
    WallPhotoPage* photoPage(int page) const { return pages_.value(page); }
    WallBackPage* backPage() const { return back_; }
    designer::StylePicker* coverPicker() const { return coverPicker_; }
    designer::StylePicker* monthPicker() const { return monthPicker_; }
    designer::DateListsPanel* dateLists() const { return lists_; }
    QCheckBox* approvalBox() const { return check1_; }

    // As the user's actions: a click on page tab k (0-based: 0 "Cov" .. 13 "Back"), a style
    // thumbnail, a page's "Edit", the cover's all-months button, a back-cover option or "GO".
    void clickTab(int index);
    void pickStyle(const QString& code);
    void editTheme(int page);
    void useCoverThemeForAllMonths();
    void chooseBackTemplate(const QString& letter);
    void goBackTemplate(const QString& letter);

    // The date the designer takes as today (tests pin it; a null date is the real today).
    static void setToday(const QDate& date);
    static QDate today();

  protected:
    void openingValues() override;
    void loadPages() override;
    void showCurrentStyle() override;
    void showFirstPage() override;

  private:
    void buildScreen();
    void connectHandlers();
    void activatePage(int page);
    void tabClickHandling(int page);
    void backTabClick();
    void turnTo(int page, const designer::StyleRow& row);
    void refreshBoxes();
    void refreshStartBoxes();
    int smonth() const;
    void setSmonth(int m);
    int startyear() const;
    QString prop(const QString& name) const;
    void setProp(const QString& name, const QVariant& v);
    db::Cursor& wallRows() const;
    db::Cursor& themes() const;
    designer::DesignerCommands commands() const;

    designer::PageFrame* pageframe4_ = nullptr;
    QVector<WallPhotoPage*> pages_;
    WallBackPage* back_ = nullptr;
    designer::StylePicker* coverPicker_ = nullptr;
    designer::StylePicker* monthPicker_ = nullptr;
    designer::DateListsPanel* lists_ = nullptr;
    QLineEdit* stmonthBox_ = nullptr;
    QLineEdit* styearBox_ = nullptr;
    QCheckBox* check1_ = nullptr;
};

} // namespace calendra::wall

// The hub and the other screens name the designer by its form name.
using calendra::wall::picalendarwall;

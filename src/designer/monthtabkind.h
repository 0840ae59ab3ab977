#pragma once
#include "designer/designercommands.h"
#include "designer/designerform.h"
#include <QPixmap>
#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;

namespace calendra::designer {

class DateListsPanel;

// Month `month`'s (1-12) property prefix ("jan"), tab caption ("Jan") and name ("January").
QString monthPrefix(int month);
QString monthTab(int month);
QString monthName(int month);

// A kind of one row a month (it_month 1-12) in `table`: photos 1-4 in it_img1 .. it_img4, the
// style in it_style and, when `themed`, the theme and caption in it_theme and it_caption. A
// month's properties carry its prefix: janimage1filelocation .., janstyle, jantheme, jancaption.
PageKind monthTabKind(const QString& table, bool themed = true);

// The twelve month pages made from `month`: each takes its page number, tab caption, object
// name "Page<m>" and title, then `perMonth` makes what that month has of its own.
QVector<PageConfig> monthTabPages(const PageConfig& month,
                                  const std::function<void(int month, PageConfig&)>& perMonth = {});

// What a month's tab changes to and saves at (every month activation and click saves the
// twelve rows, "Edit" saves first, and the opening month's activation runs); `chooserKind` is
// the kind word for the theme chooser.
PageSteps monthTabSteps(const QString& chooserKind);

// A style picker Pageframe1 of `pages` tabs "Page 1" .. at the right of the month tabs, whose
// codes match on their first two characters.
PickerConfig monthTabPicker(int pages, const QRect& geometry = QRect(662, 30, 330, 190));
// The picker's first-tab caption "Click on a Style Below:".
PickerConfig::Label styleCaption(const QRect& geometry);

// A layout page: its number, its slot places and the slot numbers that never show.
LayoutPage photoLayout(int number, QVector<QRectF> places, QVector<int> hidden = {});
// A month page's "Dates" panel Label5, where the month's grid prints.
void addDatesHint(PhotoPage& page, const QRect& geometry);
// The two grey panels Shape4 and Shape24 behind a month page's theme and caption rows.
void addHeaderPanels(PhotoPage& page, const QRect& theme, const QRect& caption);

// A standing sheet's sketch: the layout page's shown photo places above a grid of dates; a
// layout page without photos is dates alone.
QPixmap sheetSketch(const LayoutPage& layout);

// What a twelve-month-tab designer says about itself besides its pages, picker and steps.
struct MonthTabConfig {
    QString title; // the window title
    // The folder under images/styles of the style pictures the build renders from the printed
    // layouts ("miniwall").
    QString styleFolder;
    // How the form finds a picture by the name the screens give it (buttons, thumbnails).
    std::function<QPixmap(const QString&)> picture = &formPicture;
    // A thumbnail's last resort; empty: sheetSketch of the style's layout page.
    std::function<QPixmap(const StyleRow&)> sketch;
    // Said once, at a save that finds no row of the project ("" never).
    QString noRowsWarning;
    // A tab click leaves the screen as it is for a code that begins with a blank (or is empty).
    bool clickIgnoresBlank = false;
    QString printDialog; // the form name of the kind's print dialog
};

// The base of the designers with twelve month tabs (mini wall, CD-case, desk, monthly): the
// month tabs, the style display that turns to the month's tab, the print-choice lists, the
// year and the form's commands, built from a MonthTabConfig and the kind's pages and picker.
class MonthTabDesigner : public DesignerForm {
    Q_OBJECT
  public:
    StylePicker* stylePicker() const { return picker(0); }
    DateListsPanel* dateLists() const { return lists_; }
    QSpinBox* yearSpinner() const { return year_; }

    // `stylepick` becomes the style of the month on show and is shown there, a value that
    // matches no code as the first style; the month's tab comes to the front.
    void displayappropriatemonth() override;
    // With a no-rows warning: said once when the project has no row of the kind's table.
    void savepics() override;
    // Selection sync (with the print-choice lists), save, then the print dialog with
    // printArgs().
    virtual void previewPrint();

  protected:
    MonthTabDesigner(const QString& formName, const QString& calname, MonthTabConfig config,
                     QWidget* parent = nullptr);

    // The print dialog's values: project, stylepick, smonth and startyear.
    virtual ui::MonthPrintArgs printArgs() const;

    void showCurrentStyle() override; // the framework's, then followYear()
    void showPageStyle(int page, const QString& value) override;

    // The month tabs Pageframe3 at `geometry`, one per page.
    void addMonthTabs(const QVector<PageConfig>& pages, const QRect& geometry);
    // The style picker with its thumbnails: the row's picture, else the style's picture
    // rendered at build time, else the sketch.
    StylePicker* addMonthPicker(const PickerConfig& picker);
    // The two print-choice lists of the projects (ucaldata), built beforehand by the
    // constructor with buildDateLists().
    DateListsPanel* addDateLists(const QRect& geometry);
    // The year spinner Sspin2 (1583-9999).
    QSpinBox* addYear(const QRect& geometry);
    // The year spinner shows startyear; changing it changes startyear.
    void followYear();

    QLabel* addPicture(const QString& name, const QString& file, const QRect& geometry);
    // " Save", the day-text editor (Command11, `width` wide) and " Preview / Print", where the
    // mini wall, CD-case and desk forms have them.
    QPushButton* addSaveCommand();
    QPushButton* addDatesCommand(const QString& caption, int width);
    QPushButton* addPrintCommand();
    // "Sponsorship Info": the sponsor dialog for the project, month and year.
    QPushButton* addSponsorCommand(const QRect& geometry);
    // "Order Kit": the maker's page of calendar kits.
    QPushButton* addKitCommand(const QRect& geometry, const QString& tip);
    // A help picture that says `text` under `title` when clicked.
    void addHelp(const QString& name, const QRect& geometry, const QString& title, const QString& text);

    // `action` runs on a click of `button`.
    QPushButton* wire(QPushButton* button, const std::function<void()>& action);

  private:
    MonthTabConfig config_;
    DateListsPanel* lists_ = nullptr;
    QSpinBox* year_ = nullptr;
    bool warned_ = false; // the no-rows warning was said
};

} // namespace calendra::designer

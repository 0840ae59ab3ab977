#pragma once
#include "calendar/daytextgrid.h"
#include "platform/ui/screen.h"
#include <functional>

class QBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace calendra::specialdates {

// What the day-text and the day-picture editors share: twelve month tabs over the month grid
// (`pageframe7`, weekday headings "Sunday" to "Saturday", 38 day-number boxes), the year box,
// the holiday list box, and the screen state `calname`, `smonth`, `pickedmonthnumber`,
// `startyear` and `holidays`. The editor adds its own controls to sidePanel() and says what a
// month selection and a month redraw do.
class MonthGridScreen : public ui::Screen {
    Q_OBJECT
  public:
    QTabBar* monthTabs() const { return tabs_; }
    calendar::DayTextGrid* grid() const { return grid_; }
    QLineEdit* yearBox() const { return yearBox_; }
    QPlainTextEdit* holidayBox() const { return holidayBox_; }
    QString calname() const;
    int pickedMonth() const;
    int startYear() const;
    bool monthShown() const; // a month of 1 to 12 is shown

    // As the month tab of m (1 to 12) is chosen, and as a click on the tab strip off any tab.
    void selectMonth(int m);
    void redrawMonth();

  protected:
    MonthGridScreen(const QString& form, const QString& caption, calendar::DayTextGrid::Mode mode,
                    QWidget* parent);
    // Opening: `calname`, `smonth`, `startyear` (the passed year when above 0, else the current
    // year) and the project's first cwallimages row, which the start-year rule reads.
    void openOn(const QString& calname, int page, int year);
    // The opening's last step: month `page` is selected when it is 1 to 12; for any other page
    // the first tab is in front and no month is shown.
    void showOpeningMonth(int page);

    // findstartyear: `startyear` := wl_styear, or wl_styear + 1 for a month before the wall
    // calendar's first month. A project without a row, an unknown month name or a year the
    // grid cannot lay out keeps the year in force.
    void findstartyear();
    // The holiday list box and the year box show `holidays` and `startyear`.
    void showLists();

    virtual void monthSelected() = 0; // the editor's steps of a month selection
    virtual void monthRedrawn() = 0;  // and of a month redraw

    QBoxLayout* sidePanel() const { return side_; }

  private:
    QTabBar* tabs_;
    calendar::DayTextGrid* grid_;
    QLineEdit* yearBox_;
    QPlainTextEdit* holidayBox_;
    QBoxLayout* side_;
    bool settingTab_ = false;
};

// A picture of the shipped images folder (`save.jpg`, `help.jpg` ...) as a button icon.
QIcon imageIcon(const QString& name);

} // namespace calendra::specialdates

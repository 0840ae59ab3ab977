#pragma once
#include "specialdates/monthgridscreen.h"

namespace calendra::specialdates {

// The day-text editor: one month of a project's day texts at a time, each day's text box bound
// to `da`d of the project's cdata row of the shown month and written when the box is left.
// Beside the grid: the month's holidays and chosen date-set dates, the update page, Save,
// Close and the two imports (data/myimport.csv and the previous version's cdata.dbf).
class DayTextEditor : public MonthGridScreen {
    Q_OBJECT
  public:
    // Project name, page number (0 or a missing one: the current month; above 12: no month)
    // and start year (0: the current year).
    DayTextEditor(const QString& calname, int page = 0, int year = 0, QWidget* parent = nullptr);

    void save();        // "  Save"
    void openUpdates(); // "  Check for Holiday Updates"
    void importCsv();   // "Import Dates from CSV File"
    void importOld();   // "Import Dates from Calendra Cal 4.0"

    void done(int result) override; // Close and the close box write the edit in progress

  protected:
    void monthSelected() override;
    void monthRedrawn() override;

  private:
    void paintMonth();
    void showNoMonth();
};

// Opens `url` in the browser when it is an http or https address; otherwise says why not.
void openWebAddress(QWidget* parent, const QString& url);

} // namespace calendra::specialdates

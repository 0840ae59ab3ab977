#pragma once
#include "platform/ui/screen.h"
#include <QVector>

class QLabel;
class QRadioButton;
class QTabWidget;

namespace calendra::db {
class Cursor;
}

namespace calendra::wallextras {

class BoundBoxes;

// "Add Company, Team, School, Club, or Family Information": the sponsor's four lines and logo of
// the cover and each month (rows 0 to 12 of the project's cwallimages), and the sponsor switch
// "None" / "As Defined Below" of the one `days` row, shared by every project. Edits are stored
// when a box is left, a page is selected, the cover is copied and the dialog closes.
class SponsorInfoDialog : public ui::Screen {
    Q_OBJECT
  public:
    // Project, page number and start year as the callers pass them; only the project is used:
    // the dialog always opens on the cover.
    SponsorInfoDialog(const QString& calname, int page, int year, QWidget* parent = nullptr);

    void selectPage(int page);    // a click on the page's tab
    void browse(int page);        // the page's "Browse"
    void useCoverForAllMonths();  // "Use cover info for all months"
    void chooseSwitch(bool none); // "None" (true) or "As Defined Below"
    int currentPage() const { return current_; }

  protected:
    void done(int r) override;

  private:
    db::Cursor* pageRow(int page); // the project's row of the page made current; nullptr when none
    void showLogo(int page);
    QTabWidget* tabs_ = nullptr;
    QRadioButton* none_ = nullptr;
    QRadioButton* defined_ = nullptr;
    QVector<BoundBoxes*> boxes_; // by page
    QVector<QLabel*> logos_;
    int current_ = 0;
};

} // namespace calendra::wallextras

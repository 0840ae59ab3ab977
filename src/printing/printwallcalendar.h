#pragma once
#include "printing/printdialog.h"

class QButtonGroup;
class QLabel;

namespace calendra::printing {

class DatesPreview;

// The wall calendar's print dialog "Print Wall Calendar": Preview / Print and Create PDF of the
// dates pages, photo pages and cover, and the dates-page preview in the month's theme.
class WallPrintDialog : public PrintDialog {
    Q_OBJECT
  public:
    enum Mode { AllMonths = 0, OneMonth = 1, Cover = 2 };

    // The designer's seven values: project, cover style, back-cover style (blank), the style
    // picked last, the page on show (0 cover, 1-12, 13 back cover), the year of that page's month
    // (0: this year) and a dates-style letter (blank).
    WallPrintDialog(const QString& scalname, const QString& scoverstyle, const QString& sbackcoverstyle,
                    const QString& sstylepick, int ssmonth, int sstartyear, const QString& ssbackstyle,
                    QWidget* parent = nullptr);

    Mode mode() const;
    void setMode(Mode m);        // as a click on the print-mode button
    QChar datesStyle() const;    // 'A' Designer, 'B' Standard, 'C' Family Planner
    void setDatesStyle(QChar s); // as a click on the dates-style button
    void chooseMonth(int month); // as picking a month (1-12) in the month box and leaving it
    DatesPreview* preview() const { return preview_; }

    // Registers the dialog with the designers' dialog openers (designer::openDialog), taking
    // the seven values above in their order.
    static void registerOpener();

    // The runs behind the buttons.
    void printDates();  // Command4
    void printPhotos(); // Command6
    void printCover();  // Command8
    void pdfDates();    // Command5
    void pdfPhotos();   // Command1, Command7
    void pdfCover();    // Command2

  private:
    void buildControls();
    void applyMode();
    void showProductInPreview();
    void initialise(int page, int year);
    QString photoLayout();
    QButtonGroup* modes_ = nullptr;
    QButtonGroup* styles_ = nullptr;
    DatesPreview* preview_ = nullptr;
};

} // namespace calendra::printing

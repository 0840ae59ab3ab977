#pragma once
#include "platform/report/layout.h"
#include "printing/printkindcommon.h"

class QLineEdit;

namespace calendra::printing {

// The desk restyle: the wall rules up to the photo borders, then the caption of the desk row,
// days.coname (company name), wl_co1txt and wl_co2txt (address) and wl_co3txt (slogan);
// wl_co4txt keeps the font stored in the layout.
void deskRestyle(report::Layout& layout, const db::Record& theme);

// The desk calendar's print dialog "Print Desk Calendar": the month pages of one month or all
// twelve in deskcalendar, restyled from each month's theme, the picked month as
// bjanuarydesk.pdf .. mdecemberdesk.pdf, and the base page deskcover with the calendar title.
class DeskPrintDialog : public MonthKindDialog {
    Q_OBJECT
  public:
    // The designer's four values: project, the style code picked last, the month on show (1-12), the year.
    DeskPrintDialog(const QString& scalname, const QString& sstylepick, int ssmonth, int sstartyear,
                    QWidget* parent = nullptr);

    void printMonths();   // Command2
    void createPdf();     // Command3
    void printBase();     // Command4
    void createBasePdf(); // Command5
    // The title box (Text1) left: its text written to packrat.covertext.
    void saveTitle();

  private:
    void deskPass(int m, bool allMonths); // the desk month pass for month m
    void restyleMonth(); // theme row of the current desk row, then the desk restyle on the file
    QLineEdit* title_ = nullptr;
};

} // namespace calendra::printing

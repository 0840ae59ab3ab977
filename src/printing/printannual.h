#pragma once
#include "printing/printdialog.h"

namespace calendra::printing {

// The scratch dates list `tempdates` (t_date, t_desc of 40 characters, tag t_date): declared
// and created when missing.
void ensureTempdates();

// The annual calendar's print dialog "Print Annual Calendar": the one-page year restyled from
// the project's theme with its special dates in the event colour, printed with preview or
// written to nbackcover.pdf, and the dates list for the back of the sheet.
class printannual : public PrintDialog {
    Q_OBJECT
  public:
    // The designer's five values: project, its style property (blank, unused), the layout code
    // of the project's style ("1" .. "9", "a", "b", "c"), the year, and 0 (unused).
    printannual(const QString& scalname, const QString& sstylepick, const QString& sswhichpage,
                int sstartyear, int sstartmonth, QWidget* parent = nullptr);

    void previewPrint();   // Command5
    void createPdf();      // Command3
    void printDatesList(); // Command4

    // The dates list: tempdates refilled for the year, in date order.
    void filldates();

  private:
    bool prepare(); // everything up to the print: grids, marks, restyle; false for no layout
    void buildControls();
};

} // namespace calendra::printing

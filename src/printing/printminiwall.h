#pragma once
#include "printing/printkindcommon.h"

namespace calendra::printing {

// The mini wall calendar's print dialog "Print Mini Wall Calendar": the month pages of one
// month or all twelve, each in its style's layout and theme with the sponsor lines of the
// project's wall row of the same month, and the picked month as bjanuarymw.pdf .. mdecembermw.pdf.
class MiniWallPrintDialog : public MonthKindDialog {
    Q_OBJECT
  public:
    // The designer's four values: project, the style code picked last, the month on show (1-12), the year.
    MiniWallPrintDialog(const QString& scalname, const QString& sstylepick, int ssmonth, int sstartyear,
                        QWidget* parent = nullptr);

    void printMonths(); // Command2
    void createPdf();   // Command3

  private:
    void beginMiniRun();
    void wallPass(int m, bool allMonths); // month m: holidays, day cells, texts, its wall and product rows
    QString pageLayout();
};

} // namespace calendra::printing

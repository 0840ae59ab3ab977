#pragma once
#include "printing/printkindcommon.h"

namespace calendra::printing {

// The CD-case calendar's print dialog "Print CD Case Calendar": the month cards of one month or
// all twelve, each in its own style's layout and theme with its list of event dates, the
// dates-on-back card, and the picked month's card as bjanuarycd.pdf .. mdecembercd.pdf.
class CdCasePrintDialog : public MonthKindDialog {
    Q_OBJECT
  public:
    // The designer's five values: project, the style code picked last, the month on show (1-12),
    // the year, and a page code (arrives empty).
    CdCasePrintDialog(const QString& scalname, const QString& sstylepick, int ssmonth, int sstartyear,
                      const QString& swhichpage, QWidget* parent = nullptr);

    void printCards(); // Command2
    void printBack();  // Command4
    void createPdf();  // Command3

    // The event-date list of the month prepared last: a blank, then per grid cell with a day
    // number and a text "day<tab>text\r", the cell's lines joined by ", ", so the card prints
    // the texts hanging beside a column of day numbers (the printed cards and their PDF files alike).
    void buildEventDates();

  private:
    // The month run for month m: holidays, day cells, texts, its wall and product rows, dates list.
    void monthRun(int m);
    QString cardLayout(bool pdf);
};

} // namespace calendra::printing

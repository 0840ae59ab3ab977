#pragma once
#include "printing/printdialog.h"

namespace calendra::printing {

// The scratch dates list `tempdates` (t_date, t_desc of 40 characters, tag t_date): declared
// and created when missing.
void ensureTempdates();

// The phone list that the annual page annual7 prints: the project's phonenumbers row made
// current in the session (project name compared exactly after trimming) and lines 1 to
// kPhoneLines of its `numbers` (one entry a line, blank lines kept) written, each after its
// number ("1. "), into the row's print buffer sedit1 .. sedit27, the fields the page prints.
// Without a row the cursor stands at eof and the list prints empty.
void fillPhoneList(db::DataSession& session, const QString& calname);

// The annual calendar's print dialog "Print Annual Calendar": the one-page year restyled from
// the project's theme with its special dates in the event colour, printed with preview or
// written to nbackcover.pdf, and the dates list for the back of the sheet.
class AnnualPrintDialog : public PrintDialog {
    Q_OBJECT
  public:
    // The designer's five values: project, its style property (blank, unused), the layout code
    // of the project's style ("1" .. "9", "a", "b", "c"), the year, and 0 (unused).
    AnnualPrintDialog(const QString& scalname, const QString& sstylepick, const QString& sswhichpage,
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

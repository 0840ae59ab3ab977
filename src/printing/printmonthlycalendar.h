#pragma once
#include "printing/printkindcommon.h"

class QCheckBox;
class QLineEdit;

namespace calendra::printing {

// The monthly calendar's print dialog "Print Monthly Calendar", working in the data session of
// the monthly designer that opens it: one month at a time with preview and the printer choice,
// in the layout of the month's style code as the designer last themed it (no restyle, no PDF),
// and the settings "Picture Caption:" (packrat.caption) and "Don't Distort Pictures" (nodistort of
// the designer's current theme row).
class MonthlyPrintDialog : public MonthKindDialog {
    Q_OBJECT
  public:
    // The designer's four values (project, the month's style code, the month on show 1-12, the
    // year) and the designer's data session, in which the dialog opens its tables. The tables it
    // opened there are closed again when it closes; those the designer had open stay, with the
    // filters and rows the dialog left.
    MonthlyPrintDialog(const QString& scalname, const QString& sstylepick, int ssmonth, int sstartyear,
                       db::DataSession& designerSession, QWidget* parent = nullptr);
    ~MonthlyPrintDialog() override;

    void previewPrint();        // Command2
    void saveCaption();         // Text1 left
    void setNoDistort(bool on); // Check3 clicked

  private:
    // `before`: the aliases open in the designer's session before the dialog opens its tables.
    MonthlyPrintDialog(const QString& scalname, const QString& sstylepick, int ssmonth, int sstartyear,
                       db::DataSession& designerSession, QWidget* parent, const QStringList& before);

    QStringList opened_; // the tables this dialog opened in the designer's session
    QLineEdit* caption_ = nullptr;
    QCheckBox* nodistort_ = nullptr;
};

} // namespace calendra::printing

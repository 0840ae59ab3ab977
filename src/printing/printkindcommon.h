#pragma once
#include "printing/printdialog.h"
#include <QString>
#include <QStringList>
#include <functional>

class QBoxLayout;
class QButtonGroup;
class QDialog;
class QFrame;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace calendra::printing {

// What the annual, CD-case, desk, mini wall and monthly print dialogs share beyond the
// framework: their profiles, their layouts by style code, their PDF file names and their controls.

// Registers the openers of printannual, printcdcase, printdesk, printminiwall and
// printmonthlycalendar with the designers' dialog table (designer::openDialog), each taking the
// values in the order its designer passes them; the monthly dialog runs in the caller's session.
void registerKindPrintDialogs();

KindProfile annualProfile();   // printannual: cannualimages, the annual grid names
KindProfile cdcaseProfile();   // printcdcase: ccdcaseimages, 4.787 by 5.537 inch PDF pages
KindProfile deskProfile();     // printdesk: cdeskimages
KindProfile miniwallProfile(); // printminiwall: cminiwall
KindProfile monthlyProfile();  // printmonthlycalendar: cmonthlyimages, the wall grids

// Style code to layout; codes compared whole, trailing blanks ignored.
QString cdMonthLayout(const QString& style,
                      bool pdf);              // A1 cdcalendar .. C2 cdcalendar6 (pdf: cdcalendarpdf ..)
QString miniwallLayout(const QString& style); // A1 miniwall1, A2 miniwall4, B1 miniwall2, B2 miniwall3
QString monthlyLayout(const QString& style);  // A1 monthly6 .. D1 familyplanit; else monthly6
inline constexpr char kDeskLayout[] = "deskcalendar";
inline constexpr char kDeskBaseLayout[] = "deskcover";
inline constexpr char kCdBackLayout[] = "cdcalendar4";
inline constexpr char kDatesListLayout[] = "printAlldates";

// PDF file names (without folder and extension, see pdfPath): the page letter (b January ..
// m December), the month's English name in lower case and the kind's ending.
QString cdFile(int month);       // bjanuarycd .. mdecembercd; any other month bmarchcd
QString deskFile(int month);     // bjanuarydesk .. mdecemberdesk; any other bjanuarydesk
QString miniwallFile(int month); // bjanuarymw .. mdecembermw; any other bjanuarymw
inline constexpr char kDeskBaseFile[] = "deskcover";
inline constexpr char kAnnualFile[] = "nbackcover";

// The wall row of the project and month current in cwallimages (the sponsor lines that a month
// page shows): project name compared exactly after trimming, so a project whose name only
// begins with this one's never lends its lines. False, and eof, when there is none.
bool makeWallRow(Host& d, int month);

// A run needs a year whose days form dates (1583 to 9999): any other year, as a designer may
// pass it, is refused with a message (calendra::Error, to the global error handler) before
// anything is prepared or printed.
void requirePrintableYear(Host& d);

// A run of a kind's dialog: the year checked first, then the run's frame (PrintRun).
struct KindRun {
    explicit KindRun(PrintDialog& dialog) : run((requirePrintableYear(dialog), dialog)) {}
    PrintRun run;
};

// Builders of the dialogs' controls: object names and captions as given, pictures from sources.
QPushButton* kindButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip,
                        bool printPicture);
QWidget* kindLabel(QWidget* parent, const QString& name, const QString& text, bool heading = false);
// The print mode group " Print One Month" (id 0, chosen) / " Print All Months" (id 1).
QWidget* printModeGroup(QWidget* parent, QButtonGroup*& buttons);
void setKindWindow(QWidget* dialog, const QString& caption, bool fixedSize);
// A framed box of the dialog (object name `name`) added to `into`, its heading label first; the
// box's controls go into `layout`, with `frame` as their parent.
struct KindBox {
    QFrame* frame;
    QVBoxLayout* layout;
};
KindBox addKindBox(QWidget* dialog, QBoxLayout* into, const QString& name, const QString& headingName,
                   const QString& heading);
// The "Close" button (Command1) added to `into`; it closes the dialog as Cancel does.
void addKindClose(QDialog* dialog, QBoxLayout* into);

// Every property the month layouts print exists from the start, blank until a pass fills it.
void blankMonthProperties(PropertyBag& p, bool neighbours);

// The month-by-month dialogs (CD case, desk, mini wall, monthly): Init from the designer's
// values, the month box, and the print mode with the one-month PDF button it shows.
class MonthKindDialog : public PrintDialog {
    Q_OBJECT
  public:
    using PrintDialog::PrintDialog;

    bool allMonths() const;      // " Print All Months" chosen
    void setAllMonths(bool all); // as a click on the print-mode button
    // As picking month m (1-12) in the month box and leaving it.
    void chooseMonth(int month);
    // The layouts that the page runs printed or rendered since opening, in order.
    const QStringList& layoutsRun() const { return layoutsRun_; }

    // A page run on the printer with preview (restyled from the current row's theme when
    // `restyled`), and a PDF run: what the framework does, with the layout noted.
    bool printKindPage(const QString& layout, bool restyled = true);
    int pdfKindPage(const QString& layout, const QString& file);

  protected:
    // Init: the values kept, the project's rows narrowed, the grids and month names, the month.
    void initialise(const QString& scalname, const QString& sstylepick, int ssmonth, int sstartyear);
    // The print mode group and the month box, placed in `layout`; `pdf` is shown in one-month mode.
    void addMonthControls(QBoxLayout* layout, QWidget* parent, QPushButton* pdf, bool withMode);
    bool monthSelectsOneMonth = true; // choosing a month also chooses " Print One Month"
    // A run that takes a month above 12 as January shows January's name too.
    void takeJanuary();
    // The pages of a print run: with " Print All Months" months 1 to 12, each picked in turn and
    // pickedmonth 13 after; else the picked month. pass(m, all) prepares month m, page() prints it.
    void printMonthPages(const std::function<void(int month, bool all)>& pass,
                         const std::function<void()>& page);

  private:
    void applyMode();
    QButtonGroup* modes_ = nullptr;
    QPushButton* pdf_ = nullptr;

  protected:
    QStringList layoutsRun_;
};

} // namespace calendra::printing

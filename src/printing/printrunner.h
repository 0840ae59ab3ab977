#pragma once
#include "calendar/celltexts.h"
#include "calendar/daycells.h"
#include "calendar/gathering.h"
#include "calendar/monthgrid.h"
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include "platform/db/datasession.h"
#include "platform/report/layout.h"
#include "platform/report/runproblems.h"
#include "restyle/restyle.h"
#include <QHash>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace calendra::pdf {
class PdfOutput;
}
namespace calendra::report {
class PictureCache;
}

namespace calendra::kinds {
struct Kind;
}

namespace calendra::printing {

// The report engine's output mode: Printing while print and PDF work goes on, Idle otherwise.
enum class OutputMode { Printing = 80, Idle = 90 };
OutputMode outputMode();
void setOutputMode(OutputMode mode);

// Printing for as long as it lives; Idle again however the work ends, an error included.
class OutputModeScope {
  public:
    OutputModeScope() { setOutputMode(OutputMode::Printing); }
    ~OutputModeScope() { setOutputMode(OutputMode::Idle); }
    OutputModeScope(const OutputModeScope&) = delete;
    OutputModeScope& operator=(const OutputModeScope&) = delete;
};

// What one calendar kind's print dialog is made of; the framework below does the rest.
struct KindProfile {
    QString formName;            // "printwallcalendar"
    QStringList tables;          // opened from data at opening, each under its own name
    QStringList projectFiltered; // narrowed to the project's rows at opening
    QString productTable;        // the kind's table (kinds::Kind::table)
    QString productMonth;        // its page-key column: "wl_month" (empty: one row per project)
    QString productTheme;        // "wl_theme"
    QString productStyle;        // "wl_style"
    QString startMonthField;     // "wl_stmonth": the calendar's first month (empty: none)
    QString startYearField;      // "wl_styear"
    calendar::GridSet grids = calendar::GridSet::Fourteen;
    calendar::DayCellForm dayCells = calendar::DayCellForm::Full;
    calendar::CellTextForm cellTexts = calendar::CellTextForm::FirstRow;
    restyle::Variant restyle = restyle::Variant::wall();
    int pdfWidth = 0, pdfHeight = 0; // listener page size in ten-thousandths of an inch; 0: the layout's
    bool syncUnfiltered = false;     // the sync drops the cdata filter first and leaves cdata unfiltered
    bool sponsorSwitch = false;      // the sponsor dialog's "None" leaves the sponsor lines and logo out
};

// How one page is run: the steps around the layout run that differ between the dialogs.
struct PageRun {
    bool restyle = true;                     // the theme row and the restyle before the render
    bool restyleBeforeNaming = false;        // PDF: restyle before the file is named, whatever the answer
    std::function<void()> afterRestyle;      // e.g. the annual date colouring, between restyle and run
    QString driver = QStringLiteral("days"); // the table made current to drive the layout
    bool choosePrinter = true; // print: the printer-choice dialog; otherwise the default printer
    // PDF: the listener's settings for this page (the profile's page size when 0).
    int pdfWidth = 0, pdfHeight = 0;
    QString password;        // both document passwords; empty: none
    bool embedFonts = false; // font-embedding mode 2
    bool openViewer = true;  // the viewer opens on the completed file
};

// The wall calendar's profile.
KindProfile wallProfile();
// The product fields of a profile (its table, page, theme and style columns and the calendar's
// first month) as the kind's descriptor names them.
void setProduct(KindProfile& p, const kinds::Kind& k);

// The name field of a table's project rows ("wl_calname", "calname", "it_calname", ...).
QString projectNameField(const QString& table);

// Steps of the month pass, to be combined; see PrintRunner::monthPass.
enum MonthStep : unsigned {
    StepProductRow = 1u << 1, // pickedmonthnumber := m, the product row of month m current
    StepMonthName = 1u << 2,  // pickedmonth := amonth[m]
    StepYear = 1u << 3,       // startyear := the year of month m
    StepGrids = 1u << 4,      // loaddays
    StepHolidays = 1u << 5,   // loadholidays
    StepDayCells = 1u << 6,   // loadcommondays
    StepCellTexts = 1u << 7,  // replacethem
    StepDayImages = 1u << 8,  // loaddayimages
    StepPrintBuffer = 1u << 9 // the project's phonenumbers row current
};
inline constexpr unsigned kFullPass = StepProductRow | StepMonthName | StepYear | StepGrids | StepHolidays |
                                      StepDayCells | StepCellTexts | StepDayImages | StepPrintBuffer;

// How a run tells the user what happened: the run itself shows nothing. The defaults tell
// nothing and only answer the output's result codes; the dialogs give theirs (printing/pdffiles.h).
class RunTeller {
  public:
    virtual ~RunTeller() = default;
    // Names the file (PdfOutput::setFile). Returns its answer (0 ready).
    virtual int namePdf(pdf::PdfOutput& out, const QString& path);
    // Completes the file (PdfOutput::complete), the viewer on it when `openViewer`. Returns 0 when written.
    virtual int completePdf(pdf::PdfOutput& out, bool openViewer);
    // A run begins (the files it writes are shown together when it ends).
    virtual void runStarted() {}
    // A run has ended: what went wrong in it (nullptr: no run was open), to be told. Called from
    // the run's destructors too, so nothing may leave it.
    virtual void runEnded(report::RunProblems* problems);
};

// One print or PDF run of a calendar kind, apart from any window: the data session and its
// tables, the named properties, Load, the project filters, the selection sync, the year of a
// month, the month pass, the restyle, the PDF runs and their batching. It is the render host of
// the layouts it runs. The print dialogs and the order screen hold one and ask it; they show.
class PrintRunner : public Host {
  public:
    // `callerSession`: the run works in its caller's tables (the monthly dialog) instead of its own.
    explicit PrintRunner(KindProfile profile, db::DataSession* callerSession = nullptr);
    ~PrintRunner() override;
    PrintRunner(const PrintRunner&) = delete;
    PrintRunner& operator=(const PrintRunner&) = delete;

    PropertyBag& props() override { return props_; }
    db::DataSession& session() override { return *session_; }
    QString hostName() const override { return profile_.formName; }
    void changed() override {
        if (onChanged)
            onChanged();
    }
    // Called when a routine changed the run's values (the window showing them repaints).
    std::function<void()> onChanged;
    // How the run tells the user; nullptr: the silent defaults. Not owned.
    void setTeller(RunTeller* teller) { teller_ = teller ? teller : &silent_; }

    const KindProfile& profile() const { return profile_; }

    // Load: tcaldata rebuilt from the distinct (c_checked, calname) pairs of cdata, by calname.
    void load();
    // Narrows profile().projectFiltered to the rows of `calname` (trimmed, exact); first rows current.
    void filterProject();
    // Every cdata row of each tcaldata project takes that list row's c_checked, in list order.
    void selectionSync();
    // The year of month m (1-12) from the current product row's start month and year:
    // Y + 1 when m is before the start month, else Y. nullopt when the start month is no month name.
    std::optional<int> yearOfMonth(int month);

    // The product row of `month` made current (within the project filter); false when missing.
    bool makeProductRow(int month);
    // The theme row named by the current product row made current in csettings (eof when none).
    bool makeThemeRow();
    // The month pass for month m, the steps given.
    void monthPass(int month, unsigned steps);
    // loaddayimages: dimg1 .. dimg37 from the project's cdayimages row of pickedmonthnumber.
    void loaddayimages();

    // The frame of every run: output mode Printing, a pickedmonthnumber outside 1-12 taken as 1, the sync.
    // The files a run writes are shown together when it ends (RunTeller::runStarted).
    void beginRun();
    void endRun(); // output mode Idle; what went wrong told (RunTeller::runEnded)
    // A page for a printer: theme row and restyle as the run asks, the driver table current.
    // Returns the layout to print, as the printed page shows it.
    report::Layout printedPage(const QString& layout, const PageRun& run = {});
    // One PDF run: a listener of its own (the profile's page size), the file named (0 goes on),
    // theme row and restyle, the render with the driver current, completed. A failure to name or
    // complete the file is told (RunTeller). Returns the answer (0 done).
    int pdfPage(const QString& layout, const QString& file, const PageRun& run = {});
    // A batch of PDF runs (a month loop): while one is open, pdfPage renders each file and keeps
    // it, answering the naming's result; the files are completed in order when the batch ends, a
    // failure told then. Meanwhile the photos of all the batch's pages are decoded and encoded
    // side by side on the worker threads.
    class PdfBatch {
      public:
        explicit PdfBatch(PrintRunner& runner);
        ~PdfBatch();
        PdfBatch(const PdfBatch&) = delete;
        PdfBatch& operator=(const PdfBatch&) = delete;

      private:
        PrintRunner& runner_;
        bool outer_;
    };
    // The theme row and the restyle only. Returns the layout as its file then holds it. The
    // restyle runs in memory and rewrites the file only when it changes it; the file is read
    // again only when it has changed since it was last read here.
    report::Layout restylePage(const QString& layout);
    // The layout as its file holds it, read again only when the file has changed since.
    report::Layout layoutFile(const QString& layout);

    // The run's month value, shared with the file naming.
    int runMonth() const { return runMonth_; }
    void setRunMonth(int m) { runMonth_ = m; }

    // pickedmonthnumber.
    int pickedMonth();
    void setPickedMonth(int m);

  private:
    KindProfile profile_;
    PropertyBag props_;
    std::unique_ptr<db::DataSession> ownSession_;
    db::DataSession* session_;
    RunTeller silent_;
    RunTeller* teller_ = &silent_;
    std::unique_ptr<report::RunProblems> problems_; // while a run is open
    void openTables();
    int runMonth_ = 0;
    // The holidays and date sets, read for a run and kept for the next while their tables stay
    // as they were (every write to them goes through the table layer, which tells the watch).
    std::optional<calendar::SpecialDates> specialDates_;
    bool inRun_ = false;
    class TablesWatch;
    std::unique_ptr<TablesWatch> specialDatesWatch_;
    bool batching_ = false;
    struct BatchFile {
        std::unique_ptr<pdf::PdfOutput> out;
        bool openViewer;
    };
    std::vector<BatchFile> batch_;
    std::unique_ptr<report::PictureCache>
        batchPictures_; // the pictures other than photos, decoded once a batch
    struct LayoutFile {
        report::Layout layout;
        std::array<qint64, 5> stamp{}; // device, inode, size, change time (s, ns) of the file read
    };
    QHash<QString, LayoutFile> layoutFiles_; // by layout name
    std::optional<bool> sponsorOff_;         // read once a batch
    bool sponsorOff();
    // The page's restyle (when the run asks for one) and the run's step after it.
    void restyleStep(const QString& layout, const PageRun& run);
    // The layout as its file holds it, without the sponsor where the kind switches it off.
    report::Layout printedLayout(const QString& layout);
};

} // namespace calendra::printing

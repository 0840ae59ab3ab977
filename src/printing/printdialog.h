#pragma once
#include "platform/ui/screen.h"
#include "printing/pdffiles.h"
#include "printing/printrunner.h"
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;

namespace calendra::printing {

// A run's telling in a window: PDF failures and unread photos through pdffiles.h, the run's
// files shown together at its end (ViewerBatch), its problems in one message.
class DialogTeller : public RunTeller {
  public:
    int namePdf(pdf::PdfOutput& out, const QString& path) override;
    int completePdf(pdf::PdfOutput& out, bool openViewer) override;
    void runStarted() override;
    void runEnded(report::RunProblems* problems) override;

  private:
    std::unique_ptr<ViewerBatch> viewerBatch_;
};

// What a RunScreen holds, made before the screen so that the screen works in the run's session.
struct RunScreenRunner {
    RunScreenRunner(KindProfile profile, db::DataSession* callerSession);
    std::unique_ptr<PrintRunner> runner_;
    DialogTeller teller_;
};

// A screen that shows a print run: its named properties and tables are the run's, and the run
// tells through the screen (DialogTeller). The print dialogs and the order screen are such screens.
class RunScreen : private RunScreenRunner, public ui::Screen {
  public:
    // `callerSession`: the run works in its caller's tables (the monthly dialog) instead of its own.
    explicit RunScreen(KindProfile profile, QWidget* parent = nullptr,
                       db::DataSession* callerSession = nullptr);
    ~RunScreen() override;
    PrintRunner& runner() { return *runner_; }
    const PrintRunner& runner() const { return *runner_; }
    const KindProfile& profile() const { return runner_->profile(); }
    PropertyBag& props() override { return runner_->props(); }
};

// The print dialogs' skeleton: the run's steps as the dialogs ask them (PrintRunner), the preview
// and printer choice of a printed page, and the month box. A dialog adds its controls and its runs.
class PrintDialog : public RunScreen {
    Q_OBJECT
  public:
    explicit PrintDialog(KindProfile profile, QWidget* parent = nullptr,
                         db::DataSession* callerSession = nullptr);
    ~PrintDialog() override;

    // The run's steps (PrintRunner).
    void load() { runner().load(); }
    void filterProject() { runner().filterProject(); }
    void selectionSync() { runner().selectionSync(); }
    std::optional<int> yearOfMonth(int month) { return runner().yearOfMonth(month); }
    bool makeProductRow(int month) { return runner().makeProductRow(month); }
    bool makeThemeRow() { return runner().makeThemeRow(); }
    void monthPass(int month, unsigned steps) { runner().monthPass(month, steps); }
    void loaddayimages() { runner().loaddayimages(); }
    void beginRun() { runner().beginRun(); }
    void endRun(); // the run's end; the month box on pickedmonth
    // A page on a printer: theme row, restyle, the preview window (and the printer
    // choice). Returns true when the page went to a printer.
    bool printPage(const QString& layout, const PageRun& run = {});
    int pdfPage(const QString& layout, const QString& file, const PageRun& run = {}) {
        return runner().pdfPage(layout, file, run);
    }
    using PdfBatch = PrintRunner::PdfBatch;
    report::Layout restylePage(const QString& layout) { return runner().restylePage(layout); }
    report::Layout layoutFile(const QString& layout) { return runner().layoutFile(layout); }
    int runMonth() const { return runner().runMonth(); }
    void setRunMonth(int m) { runner().setRunMonth(m); }
    int pickedMonth() { return runner().pickedMonth(); }
    void setPickedMonth(int m) { runner().setPickedMonth(m); }

    // The month box: a list of the twelve names of `amonth` that cannot be typed into and
    // selects by position, so the month it gives is always 1 to 12.
    QComboBox* monthBox() const { return monthBox_; }
    QComboBox* createMonthBox(const QString& objectName = QStringLiteral("Combo1"));
    void fillMonthBox();
    // Called with the chosen month (1-12) when the user picks a month in the box.
    std::function<void(int)> onMonthChosen;

  private:
    QComboBox* monthBox_ = nullptr;
};

// Names of the wall calendar's PDF files, lower-case extension, in the pdf folder.
QString wallPhotoFile(int month, bool allMonths); // bjanimage / janimage; 0 acover (one month); else image
QString wallDatesFile(int month);                 // bjanzdates ..; else dates
QString wallCoverFile();                          // acover
// A month page's lettered name: b to m for January to December, then the month word (three
// letters, or the full English name in lower case) and the suffix: ("zdates") bjanzdates,
// (full, "cd") bjanuarycd. Empty for a month outside 1 to 12.
QString letteredMonthFile(int month, const QString& suffix, bool fullName = false);
// The absolute path of a PDF file name ("bjanzdates") in the pdf folder.
QString pdfPath(const QString& name);
// The project's file in the pdf folder, proposed should the user print to a file: its name with
// what a file name cannot hold (path separators, control and reserved characters, a leading dot)
// made "_", so the file stays in that folder.
QString projectPrintFile(const QString& calname);

// The frame of one run of a dialog: beginRun now, endRun however the run ends.
class PrintRun {
  public:
    explicit PrintRun(PrintDialog& dialog) : d_(dialog) { d_.beginRun(); }
    ~PrintRun() { d_.endRun(); }
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;

  private:
    PrintDialog& d_;
};

} // namespace calendra::printing

/*
 * Connects print dialogs to a runner that does the preparing and rendering, and builds the names
 * of the files they write. The runner reports through DialogTeller, which turns its calls into
 * warnings and holds the PDF viewer back until the run is over. RunScreen ties the runner's
 * changes to the screen, and PrintDialog adds the month box, which follows the pickedmonth
 * property in both directions. The naming functions at the end keep no state.
 */
#include "printing/printdialog.h"
#include "platform/core/paths.h"
#include "platform/report/printing.h"
#include "platform/ui/guard.h"
#include <QComboBox>
#include <QDir>
#include <exception>

namespace calendra::printing {

namespace {
QString trimmed(const QVariant& v) {
    return v.toString().trimmed();
}
} // namespace

// The namespace is spelled out because the bare name would find this method again and recurse
// without end. The same holds for completePdf() below.
int DialogTeller::namePdf(pdf::PdfOutput& out, const QString& path) {
    return printing::namePdf(out, path);
}

int DialogTeller::completePdf(pdf::PdfOutput& out, bool openViewer) {
    return printing::completePdf(out, openViewer);
}

// The old batch is dropped first. Assigning straight away would build the new batch while the old
// one still lived, making it an inner batch that shares the old one's noted files.
void DialogTeller::runStarted() {
    viewerBatch_.reset();
    viewerBatch_ = std::make_unique<ViewerBatch>();
}

// The problems are shown before the batch ends, so the warning comes up before the viewer opens.
// While an exception is unwinding nothing is shown, but the batch still ends.
void DialogTeller::runEnded(report::RunProblems* problems) {
    // An error on its way to the handler is told there; what was gathered goes with the run.
    if (problems && !std::uncaught_exceptions())
        ui::runGuarded([&] { problems->show(); }); // runs in destructors: nothing may leave it
    viewerBatch_.reset();
}

RunScreenRunner::RunScreenRunner(KindProfile profile, db::DataSession* callerSession)
    : runner_(std::make_unique<PrintRunner>(std::move(profile), callerSession)) {
    runner_->setTeller(&teller_);
}

// The runner's base must be built before ui::Screen, whose arguments come from it. The form name
// is read back from the runner because `profile` has been moved from by then.
RunScreen::RunScreen(KindProfile profile, QWidget* parent, db::DataSession* callerSession)
    : RunScreenRunner(std::move(profile), callerSession), ui::Screen(runner_->profile().formName, parent,
                                                                     &runner_->session()) {
    runner_->onChanged = [this] { changed(); };
}

// The callback holds `this`, and the runner lives in a base that is destroyed after this body.
// Clearing it keeps a late change from calling into a screen that is partly gone.
RunScreen::~RunScreen() {
    runner_->onChanged = nullptr;
}

PrintDialog::PrintDialog(KindProfile profile, QWidget* parent, db::DataSession* callerSession)
    : RunScreen(std::move(profile), parent, callerSession) {}

PrintDialog::~PrintDialog() = default;

void PrintDialog::endRun() {
    runner().endRun();
    // The month box shows pickedmonth, which a run may have moved.
    if (monthBox_) {
        // The property is trimmed because fillMonthBox() adds trimmed names. A name not in the
        // list gives -1 and leaves the box as it was. setCurrentIndex() does not fire activated,
        // so onMonthChosen is not called.
        const int i = monthBox_->findText(props().get(QStringLiteral("pickedmonth")).toString().trimmed());
        if (i >= 0)
            monthBox_->setCurrentIndex(i);
    }
}

// Turns a project name into a single file name: control characters, separators and wildcards
// become "_", and so does a leading dot, which would hide the file on some systems. " Club:
// 2025/26 " gives "Club_ 2025_26.pdf"; a blank name gives "calendar.pdf".
QString projectPrintFile(const QString& calname) {
    QString name = calname.trimmed();
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u"/\\<>:\"|?*").contains(c))
            c = u'_';
    if (name.startsWith(u'.'))
        name[0] = u'_';
    return pdfPath(name.isEmpty() ? QStringLiteral("calendar") : name);
}

// With choosePrinter the user's own choice of output is offered, with a file name made from the
// project; otherwise the page goes to the default printer's preview. The result is that of the
// call taken.
bool PrintDialog::printPage(const QString& layout, const PageRun& run) {
    const report::Layout l = runner().printedPage(layout, run);
    report::RenderOptions opt;
    opt.driver = run.driver;
    return run.choosePrinter
               ? report::printWithPreview(l, runner(), this, opt,
                                          projectPrintFile(props().get(QStringLiteral("calname")).toString()))
               : report::previewToDefaultPrinter(l, runner(), this, opt);
}

QComboBox* PrintDialog::createMonthBox(const QString& objectName) {
    monthBox_ = new QComboBox(this);
    monthBox_->setObjectName(objectName);
    monthBox_->setEditable(false); // a list: no text of the user's own, so never month 0
    // activated fires on a user's choice and not on setCurrentIndex(), so filling the box does not
    // change the month. The index counts from 0 and amonth from 1: index 2 is March, amonth(3).
    connect(monthBox_, qOverload<int>(&QComboBox::activated), this, ui::guarded([this](int index) {
                if (index < 0 || index > 11)
                    return;
                props().set(QStringLiteral("pickedmonth"), props().at(QStringLiteral("amonth"), index + 1));
                if (onMonthChosen)
                    onMonthChosen(index + 1);
            }));
    return monthBox_;
}

// clear() drops the selection, so the index is kept and set again; the names may change, but the
// month stays. With nothing selected it is -1 and stays so.
void PrintDialog::fillMonthBox() {
    if (!monthBox_)
        return;
    const int keep = monthBox_->currentIndex();
    monthBox_->clear();
    for (int m = 1; m <= 12; ++m)
        monthBox_->addItem(trimmed(props().at(QStringLiteral("amonth"), m)));
    monthBox_->setCurrentIndex(keep);
}

namespace {
const char* const kMonthWords[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                   "jul", "aug", "sep", "oct", "nov", "dec"};
// The letter makes the files sort in calendar order, which the month words alone would not. Month
// 0 would give "a", the letter that the cover's fixed name starts with.
QString pageLetter(int month) {
    return QString(QChar('a' + month));
} // b January .. m December
} // namespace

// Month 3 alone gives "dmarimage", and "marimage" in a run of all months. Month 0 means the cover
// when printed alone; in a full run, or for a number outside 0 to 12, the name is plain "image".
QString wallPhotoFile(int month, bool allMonths) {
    if (month >= 1 && month <= 12)
        return (allMonths ? QString() : pageLetter(month)) + QLatin1String(kMonthWords[month - 1]) +
               QStringLiteral("image");
    if (month == 0 && !allMonths)
        return wallCoverFile();
    return QStringLiteral("image");
}

// Checks the range itself, because letteredMonthFile() answers an empty string outside 1 to 12 and
// the file still needs a name.
QString wallDatesFile(int month) {
    if (month >= 1 && month <= 12)
        return letteredMonthFile(month, QStringLiteral("zdates"));
    return QStringLiteral("dates");
}

QString wallCoverFile() {
    return QStringLiteral("acover");
}

// Month 1 with suffix "cd" and the full name gives "bjanuarycd"; with the short word it gives
// "bjancd". The full word is taken in English, so the file name does not depend on the user's
// language.
QString letteredMonthFile(int month, const QString& suffix, bool fullName) {
    if (month < 1 || month > 12)
        return {};
    const QString word =
        fullName ? calendar::englishMonthName(month).toLower() : QLatin1String(kMonthWords[month - 1]);
    return pageLetter(month) + word + suffix;
}

// Takes the name without its extension and adds ".pdf" even when the name has a dot in it.
QString pdfPath(const QString& name) {
    return QDir(Paths::pdf()).filePath(name + QStringLiteral(".pdf"));
}

} // namespace calendra::printing

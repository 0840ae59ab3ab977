#include "printing/printdialog.h"
#include "calendar/gathering.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/pdf/pdfoutput.h"
#include "platform/report/layout.h"
#include "platform/report/picturecache.h"
#include "platform/report/printing.h"
#include "platform/ui/guard.h"
#include "printing/sponsorswitch.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QVector>
#include <sys/stat.h>

namespace calendra::printing {

namespace {
OutputMode g_outputMode = OutputMode::Idle;

QString trimmed(const QVariant& v) {
    return v.toString().trimmed();
}

// What tells a file's versions apart: device, inode (a rewrite through a rename makes a new one),
// size and change time. All zero when the file cannot be looked at.
std::array<qint64, 5> fileStamp(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size), qint64(st.st_ctim.tv_sec),
            qint64(st.st_ctim.tv_nsec)};
}
} // namespace

OutputMode outputMode() {
    return g_outputMode;
}
void setOutputMode(OutputMode mode) {
    g_outputMode = mode;
}

KindProfile wallProfile() {
    KindProfile p;
    p.formName = QStringLiteral("printwallcalendar");
    p.tables = {"packrat", "phonenumbers", "cdata",     "days",     "months",    "holidays",
                "dateset", "cwallimages",  "csettings", "tcaldata", "cdayimages"};
    p.projectFiltered = {"phonenumbers", "cdata", "cwallimages"};
    p.productTable = QStringLiteral("cwallimages");
    p.productMonth = QStringLiteral("wl_month");
    p.productTheme = QStringLiteral("wl_theme");
    p.productStyle = QStringLiteral("wl_style");
    p.startMonthField = QStringLiteral("wl_stmonth");
    p.startYearField = QStringLiteral("wl_styear");
    p.grids = calendar::GridSet::Fourteen;
    p.dayCells = calendar::DayCellForm::Full;
    p.cellTexts = calendar::CellTextForm::FirstRow;
    p.restyle = restyle::Variant::wall();
    p.sponsorSwitch = true;
    return p;
}

QString projectNameField(const QString& table) {
    return db::projectField(table);
}

// Hears of every write to the holidays and date-set tables.
class PrintDialog::TablesWatch : public db::TableListener {
  public:
    bool changed = true;
    ~TablesWatch() override { stop(); }
    void listen(db::Database& db) {
        stop();
        db_ = &db;
        for (const QString& t : tables())
            db.watch(t, this);
        changed = false;
    }
    void rowAdded(qint64, const QHash<QString, QVariant>&) override { changed = true; }
    void rowChanged(qint64, const QHash<QString, QVariant>&) override { changed = true; }
    void rowRemoved(qint64) override { changed = true; }
    void tableReset(const QHash<qint64, qint64>&) override { changed = true; }

  private:
    static QStringList tables() { return {QStringLiteral("holidays"), QStringLiteral("dateset")}; }
    void stop() {
        if (db_)
            for (const QString& t : tables())
                db_->unwatch(t, this);
        db_ = nullptr;
    }
    db::Database* db_ = nullptr;
};

PrintDialog::PrintDialog(KindProfile profile, QWidget* parent, db::DataSession* callerSession)
    : ui::Screen(profile.formName, parent, callerSession), profile_(std::move(profile)),
      specialDatesWatch_(std::make_unique<TablesWatch>()) {
    openTables();
}

PrintDialog::~PrintDialog() = default;

void PrintDialog::openTables() {
    for (const QString& t : profile_.tables)
        session().use(t);
}

void PrintDialog::load() {
    db::Cursor& list = session().at(QStringLiteral("tcaldata"));
    db::Cursor& pairs = session().query(
        QStringLiteral("SELECT DISTINCT c_checked, calname FROM cdata ORDER BY calname, c_checked"), {},
        QStringLiteral("printing_pairs"));
    QVector<QHash<QString, QVariant>> rows;
    for (pairs.goTop(); !pairs.eof(); pairs.skip())
        rows.append({{"c_checked", pairs.value("c_checked")}, {"calname", pairs.value("calname")}});
    session().close(QStringLiteral("printing_pairs"));
    list.zap();
    for (const auto& r : rows)
        list.append(r);
    list.goTop();
}

void PrintDialog::filterProject() {
    const QString name = props().get(QStringLiteral("calname")).toString().trimmed();
    for (const QString& t : profile_.projectFiltered) {
        db::Cursor& c = session().at(t);
        const QString field = projectNameField(t);
        c.setFilter([name, field](const db::Record& r) { return r.text(field) == name; });
        c.goTop();
    }
}

void PrintDialog::selectionSync() {
    db::Cursor& list = session().at(QStringLiteral("tcaldata"));
    db::Cursor& cdata = session().at(QStringLiteral("cdata"));
    QVector<QPair<QString, bool>> entries;
    for (list.goTop(); !list.eof(); list.skip())
        entries.append({list.text("calname"), list.value("c_checked").toBool()});
    if (profile_.syncUnfiltered) {
        cdata.setFilter(nullptr);
        for (const auto& [name, checked] : entries)
            for (cdata.goTop(); !cdata.eof(); cdata.skip())
                if (cdata.text(QStringLiteral("calname")) == name)
                    cdata.replace(QStringLiteral("c_checked"), checked);
        list.goTop();
        return;
    }
    for (const auto& [name, checked] : entries) {
        const QString n = name;
        cdata.setFilter([n](const db::Record& r) { return r.text(QStringLiteral("calname")) == n; });
        for (cdata.goTop(); !cdata.eof(); cdata.skip())
            cdata.replace(QStringLiteral("c_checked"), checked);
    }
    list.goTop();
}

std::optional<int> PrintDialog::yearOfMonth(int month) {
    if (profile_.startMonthField.isEmpty())
        return std::nullopt;
    db::Cursor& row = session().at(profile_.productTable);
    const QString start = row.text(profile_.startMonthField);
    int s = 0;
    for (int m = 1; m <= 12; ++m)
        if (calendar::englishMonthName(m) == start)
            s = m;
    if (s == 0)
        return std::nullopt;
    const int y = int(row.value(profile_.startYearField).toDouble());
    return month < s ? y + 1 : y;
}

bool PrintDialog::makeProductRow(int month) {
    db::Cursor& c = session().at(profile_.productTable);
    session().select(profile_.productTable);
    if (profile_.productMonth.isEmpty()) {
        c.goTop();
        return !c.eof();
    }
    const QString field = profile_.productMonth;
    return c.locate([month, field](const db::Record& r) { return int(r.number(field)) == month; });
}

bool PrintDialog::makeThemeRow() {
    const QString theme = session().at(profile_.productTable).text(profile_.productTheme);
    db::Cursor& c = session().at(QStringLiteral("csettings"));
    session().select(QStringLiteral("csettings"));
    return c.locate([theme](const db::Record& r) { return r.text(QStringLiteral("themename")) == theme; });
}

int PrintDialog::pickedMonth() {
    return props().get(QStringLiteral("pickedmonthnumber")).toInt();
}
void PrintDialog::setPickedMonth(int m) {
    props().set(QStringLiteral("pickedmonthnumber"), m);
}

void PrintDialog::loaddayimages() {
    db::Cursor& c = session().at(QStringLiteral("cdayimages"));
    session().select(QStringLiteral("cdayimages"));
    const QString name = props().get(QStringLiteral("calname")).toString().trimmed();
    const int month = pickedMonth();
    c.setFilter([name, month](const db::Record& r) {
        return r.text(QStringLiteral("di_calname")) == name &&
               int(r.number(QStringLiteral("di_month"))) == month;
    });
    c.goTop();
    for (int i = 1; i <= 37; ++i)
        props().set(QStringLiteral("dimg%1").arg(i),
                    c.eof() ? QString() : c.text(QStringLiteral("di_img%1").arg(i)));
}

void PrintDialog::monthPass(int m, unsigned steps) {
    if (steps & StepProductRow) {
        setPickedMonth(m);
        makeProductRow(m);
    }
    if (steps & StepMonthName)
        props().set(QStringLiteral("pickedmonth"), props().at(QStringLiteral("amonth"), m));
    if (steps & StepYear) {
        if (const auto y = yearOfMonth(m))
            props().set(QStringLiteral("startyear"), *y);
    }
    if (steps & StepGrids)
        calendar::loaddays(*this, profile_.grids);
    if (steps & StepHolidays) {
        if (inRun_ && specialDates_)
            calendar::loadholidays(*this, calendar::printGathering(), *specialDates_);
        else
            calendar::loadholidays(*this);
    }
    if (steps & StepDayCells)
        calendar::loadcommondays(*this, pickedMonth(), profile_.dayCells);
    if (steps & StepCellTexts)
        calendar::replacethem(*this, profile_.cellTexts);
    if (steps & StepDayImages)
        loaddayimages();
    if (steps & StepPrintBuffer) {
        session().at(QStringLiteral("phonenumbers")).goTop();
        session().select(QStringLiteral("phonenumbers"));
    }
}

void PrintDialog::beginRun() {
    // What fails in the run, and every photo it could not read, is told in one message at its end.
    problems_ = std::make_unique<report::RunProblems>();
    viewerBatch_.reset();
    viewerBatch_ = std::make_unique<ViewerBatch>();
    setOutputMode(OutputMode::Printing);
    if (pickedMonth() > 12 || pickedMonth() < 1)
        setPickedMonth(1);
    selectionSync();
    if (!specialDates_ || specialDatesWatch_->changed) {
        specialDatesWatch_->listen(session().database()); // again: a closed database forgets it
        specialDates_ = calendar::readSpecialDates(*this);
    }
    inRun_ = true;
}

void PrintDialog::endRun() {
    inRun_ = false;
    setOutputMode(OutputMode::Idle);
    if (problems_) {
        auto problems = std::move(problems_);
        // An error on its way to the handler is told there; what was gathered goes with the run.
        if (!std::uncaught_exceptions())
            ui::runGuarded([&] { problems->show(); }); // endRun runs in destructors: nothing may leave it
    }
    viewerBatch_.reset();
    // The month box shows pickedmonth, which a run may have moved.
    if (monthBox_) {
        const int i = monthBox_->findText(props().get(QStringLiteral("pickedmonth")).toString().trimmed());
        if (i >= 0)
            monthBox_->setCurrentIndex(i);
    }
}

report::Layout PrintDialog::layoutFile(const QString& layout) {
    const QString name = layout.trimmed().toLower();
    const QString path = report::Layout::pathFor(name);
    const std::array<qint64, 5> before = fileStamp(path);
    if (const auto it = layoutFiles_.constFind(name);
        it != layoutFiles_.constEnd() && before[1] != 0 && it->stamp == before)
        return it->layout;
    report::Layout l = report::Layout::open(name);
    if (before[1] != 0 && fileStamp(path) == before)
        layoutFiles_.insert(name, {l, before});
    else
        layoutFiles_.remove(name);
    return l;
}

report::Layout PrintDialog::restylePage(const QString& layout) {
    makeThemeRow();
    report::Layout file = layoutFile(layout);
    report::Layout styled = file;
    if (!restyle::commoncode(*this, styled, profile_.restyle) || styled == file)
        return file;
    styled.save();
    return layoutFile(layout);
}

bool PrintDialog::sponsorOff() {
    if (!batching_)
        return sponsorSwitchedOff(session().database());
    if (!sponsorOff_)
        sponsorOff_ = sponsorSwitchedOff(session().database());
    return *sponsorOff_;
}

void PrintDialog::restyleStep(const QString& layout, const PageRun& run) {
    if (run.restyle)
        restylePage(layout);
    if (run.afterRestyle)
        run.afterRestyle();
}

report::Layout PrintDialog::printedLayout(const QString& layout) {
    report::Layout l = layoutFile(layout); // as restyled, or as the step after the restyle left it
    if (profile_.sponsorSwitch && sponsorOff())
        l = withoutSponsor(std::move(l));
    return l;
}

QString projectPrintFile(const QString& calname) {
    QString name = calname.trimmed();
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringView(u"/\\<>:\"|?*").contains(c))
            c = u'_';
    if (name.startsWith(u'.'))
        name[0] = u'_';
    return pdfPath(name.isEmpty() ? QStringLiteral("calendar") : name);
}

bool PrintDialog::printPage(const QString& layout, const PageRun& run) {
    restyleStep(layout, run);
    session().select(run.driver);
    report::RenderOptions opt;
    opt.driver = run.driver;
    const report::Layout l = printedLayout(layout);
    return run.choosePrinter
               ? report::printWithPreview(l, *this, this, opt,
                                          projectPrintFile(props().get(QStringLiteral("calname")).toString()))
               : report::previewToDefaultPrinter(l, *this, this, opt);
}

int PrintDialog::pdfPage(const QString& layout, const QString& file, const PageRun& run) {
    if (run.restyleBeforeNaming)
        restyleStep(layout, run);
    auto kept = std::make_unique<pdf::PdfOutput>();
    pdf::PdfOutput& out = *kept;
    out.setPasswords(run.password, run.password);
    out.setEmbedFonts(run.embedFonts);
    if (run.pdfWidth > 0 && run.pdfHeight > 0)
        out.setPageSize(run.pdfWidth, run.pdfHeight);
    else if (profile_.pdfWidth > 0 && profile_.pdfHeight > 0)
        out.setPageSize(profile_.pdfWidth, profile_.pdfHeight);
    const int named = namePdf(out, file);
    if (named != 0)
        return named;
    if (!run.restyleBeforeNaming)
        restyleStep(layout, run);
    session().select(run.driver);
    report::RenderOptions opt;
    opt.driver = run.driver;
    if (batching_)
        opt.pictures = batchPictures_.get();
    const report::Layout l = printedLayout(layout);
    out.render(l, *this, opt);
    if (batching_) {
        out.finishPages(); // written on a worker thread while the next pages are drawn
        batch_.push_back({std::move(kept), run.openViewer});
        return named;
    }
    return completePdf(out, run.openViewer);
}

PrintDialog::PdfBatch::PdfBatch(PrintDialog& dialog) : dialog_(dialog), outer_(!dialog.batching_) {
    if (!outer_)
        return;
    dialog_.batching_ = true;
    dialog_.sponsorOff_.reset();
    dialog_.batchPictures_ = std::make_unique<report::PictureCache>();
}

PrintDialog::PdfBatch::~PdfBatch() {
    if (!outer_)
        return;
    dialog_.batching_ = false;
    dialog_.sponsorOff_.reset();
    auto files = std::move(dialog_.batch_);
    for (auto& [out, openViewer] : files) {
        try { // a destructor: nothing may leave it
            completePdf(*out, openViewer);
        } catch (...) {
        }
    }
    files.clear();
    dialog_.batchPictures_.reset();
}

QComboBox* PrintDialog::createMonthBox(const QString& objectName) {
    monthBox_ = new QComboBox(this);
    monthBox_->setObjectName(objectName);
    monthBox_->setEditable(false); // a list: no text of the user's own, so never month 0
    connect(monthBox_, qOverload<int>(&QComboBox::activated), this, ui::guarded([this](int index) {
                if (index < 0 || index > 11)
                    return;
                props().set(QStringLiteral("pickedmonth"), props().at(QStringLiteral("amonth"), index + 1));
                if (onMonthChosen)
                    onMonthChosen(index + 1);
            }));
    return monthBox_;
}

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
QString pageLetter(int month) {
    return QString(QChar('a' + month));
} // b January .. m December
} // namespace

QString wallPhotoFile(int month, bool allMonths) {
    if (month >= 1 && month <= 12)
        return (allMonths ? QString() : pageLetter(month)) + QLatin1String(kMonthWords[month - 1]) +
               QStringLiteral("image");
    if (month == 0 && !allMonths)
        return wallCoverFile();
    return QStringLiteral("image");
}

QString wallDatesFile(int month) {
    if (month >= 1 && month <= 12)
        return letteredMonthFile(month, QStringLiteral("zdates"));
    return QStringLiteral("dates");
}

QString wallCoverFile() {
    return QStringLiteral("acover");
}

QString letteredMonthFile(int month, const QString& suffix, bool fullName) {
    if (month < 1 || month > 12)
        return {};
    const QString word =
        fullName ? calendar::englishMonthName(month).toLower() : QLatin1String(kMonthWords[month - 1]);
    return pageLetter(month) + word + suffix;
}

QString pdfPath(const QString& name) {
    return QDir(Paths::pdf()).filePath(name + QStringLiteral(".pdf"));
}

} // namespace calendra::printing

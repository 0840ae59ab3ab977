/*
 * Carries out print runs for a calendar kind, whose profile names the tables, filters, grids and
 * restyling to use. beginRun writes the selection to cdata and readies the special dates,
 * monthPass fills properties and rows for a month, printedPage or pdfPage turns a layout file into
 * output, and endRun reports the problems. The steps pass data on through the session's current
 * rows, its selected table and the form properties, so their order matters. Parsed layouts are
 * cached by file stamp, and a PdfBatch puts off completing its PDFs until it is destroyed.
 */
#include "printing/printrunner.h"
#include "calendar/gathering.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/pdf/pdfoutput.h"
#include "platform/report/layout.h"
#include "platform/report/picturecache.h"
#include "printing/sponsorswitch.h"
#include "wall/wallkind.h"
#include <QFile>
#include <QVector>
#include <sys/stat.h>

namespace calendra::printing {

namespace {
// One value for the whole process, not one per runner: beginRun sets Printing and endRun sets
// Idle, so runs must not overlap.
OutputMode g_outputMode = OutputMode::Idle;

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

// Empty fields carry meaning: no month field makes makeProductRow take the first row, and no start
// month field makes yearOfMonth give no year.
void setProduct(KindProfile& p, const kinds::Kind& k) {
    p.productTable = k.tableName();
    p.productMonth = k.pageField;
    p.productTheme = k.themeField;
    p.productStyle = k.styleField;
    p.startMonthField = k.startMonthField;
    p.startYearField = k.startYearField;
}

KindProfile wallProfile() {
    const kinds::Kind& k = wall::kindDescriptor();
    KindProfile p;
    p.formName = k.printForm;
    p.tables = {"packrat", "phonenumbers", "cdata",     "days",     "months",    "holidays",
                "dateset", k.tableName(),  "csettings", "tcaldata", "cdayimages"};
    // Each of these must also be in the tables above, because filterProject looks them up among
    // the open cursors.
    p.projectFiltered = {"phonenumbers", "cdata", k.tableName()};
    setProduct(p, k);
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
class PrintRunner::TablesWatch : public db::TableListener {
  public:
    // Starts true, so dates do not count as current before listen() has run.
    bool changed = true;
    ~TablesWatch() override { stop(); }
    void listen(db::Database& db) {
        stop();
        db_ = &db;
        for (const QString& t : tables())
            db.watch(t, this);
        // Cleared before beginRun reads the dates, so a write after this point marks them stale
        // again.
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

int RunTeller::namePdf(pdf::PdfOutput& out, const QString& path) {
    return out.setFile(path);
}

// This base version ignores the viewer flag; opening the finished file is left to a derived
// teller.
int RunTeller::completePdf(pdf::PdfOutput& out, bool) {
    return out.complete();
}

void RunTeller::runEnded(report::RunProblems*) {}

// A caller's session is borrowed, otherwise the runner owns one. session_ takes its pointer from
// ownSession_, so ownSession_ has to be declared first in the class.
PrintRunner::PrintRunner(KindProfile profile, db::DataSession* callerSession)
    : profile_(std::move(profile)),
      ownSession_(callerSession ? nullptr : std::make_unique<db::DataSession>()),
      session_(callerSession ? callerSession : ownSession_.get()),
      specialDatesWatch_(std::make_unique<TablesWatch>()) {
    openTables();
}

PrintRunner::~PrintRunner() = default;

void PrintRunner::openTables() {
    for (const QString& t : profile_.tables)
        session().use(t);
}

// Rebuilds the selection list from the distinct pairs of name and checked state in cdata. A
// calendar with both checked and unchecked rows therefore gets two entries.
void PrintRunner::load() {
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

void PrintRunner::filterProject() {
    const QString name = props().get(QStringLiteral("calname")).toString().trimmed();
    for (const QString& t : profile_.projectFiltered) {
        db::Cursor& c = session().at(t);
        const QString field = projectNameField(t);
        // The filter stays on the cursor after this function returns, so it captures its values by
        // copy.
        c.setFilter([name, field](const db::Record& r) { return r.text(field) == name; });
        c.goTop();
    }
}

// Writes each listed checked state to the cdata rows of that name. If a name is listed twice, the
// later entry overwrites the earlier one.
void PrintRunner::selectionSync() {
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
    // Unlike the branch above, this one leaves cdata filtered to the last name in the list, so
    // readers of cdata after the sync must set or clear the filter themselves.
    for (const auto& [name, checked] : entries) {
        const QString n = name;
        cdata.setFilter([n](const db::Record& r) { return r.text(QStringLiteral("calname")) == n; });
        for (cdata.goTop(); !cdata.eof(); cdata.skip())
            cdata.replace(QStringLiteral("c_checked"), checked);
    }
    list.goTop();
}

std::optional<int> PrintRunner::yearOfMonth(int month) {
    if (profile_.startMonthField.isEmpty())
        return std::nullopt;
    db::Cursor& row = session().at(profile_.productTable);
    const QString start = row.text(profile_.startMonthField);
    int s = 0;
    for (int m = 1; m <= 12; ++m)
        if (calendar::englishMonthName(m) == start)
            s = m;
    // The start month is empty or not an English month name, so no year can be derived.
    if (s == 0)
        return std::nullopt;
    const int y = int(row.value(profile_.startYearField).toDouble());
    // With a start of September 2024, s is 9: months 9 to 12 give 2024 and months 1 to 8 give
    // 2025. A January start never moves to the next year.
    return month < s ? y + 1 : y;
}

// Moves the product table to the row from which style, theme and start year are read later. False
// means that there is no such row.
bool PrintRunner::makeProductRow(int month) {
    db::Cursor& c = session().at(profile_.productTable);
    session().select(profile_.productTable);
    if (profile_.productMonth.isEmpty()) {
        c.goTop();
        return !c.eof();
    }
    const QString field = profile_.productMonth;
    return c.locate([month, field](const db::Record& r) { return int(r.number(field)) == month; });
}

// Needs the product table on the right row already, since the theme name comes from there.
bool PrintRunner::makeThemeRow() {
    const QString theme = session().at(profile_.productTable).text(profile_.productTheme);
    db::Cursor& c = session().at(QStringLiteral("csettings"));
    session().select(QStringLiteral("csettings"));
    return c.locate([theme](const db::Record& r) { return r.text(QStringLiteral("themename")) == theme; });
}

int PrintRunner::pickedMonth() {
    return props().get(QStringLiteral("pickedmonthnumber")).toInt();
}
void PrintRunner::setPickedMonth(int m) {
    props().set(QStringLiteral("pickedmonthnumber"), m);
}

void PrintRunner::loaddayimages() {
    db::Cursor& c = session().at(QStringLiteral("cdayimages"));
    session().select(QStringLiteral("cdayimages"));
    const QString name = props().get(QStringLiteral("calname")).toString().trimmed();
    const int month = pickedMonth();
    c.setFilter([name, month](const db::Record& r) {
        return r.text(QStringLiteral("di_calname")) == name &&
               int(r.number(QStringLiteral("di_month"))) == month;
    });
    c.goTop();
    // Every slot is written even without a matching row, so pictures of the month before do not
    // remain.
    for (int i = 1; i <= 37; ++i)
        props().set(QStringLiteral("dimg%1").arg(i),
                    c.eof() ? QString() : c.text(QStringLiteral("di_img%1").arg(i)));
}

// The steps run in this fixed order whatever the caller asks for. The product row comes first
// because it sets the picked month, which day cells and day images use, and the row from which the
// year is read. A caller that omits StepProductRow must have set both itself.
void PrintRunner::monthPass(int m, unsigned steps) {
    if (steps & StepProductRow) {
        setPickedMonth(m);
        makeProductRow(m);
    }
    if (steps & StepMonthName)
        props().set(QStringLiteral("pickedmonth"), props().at(QStringLiteral("amonth"), m));
    if (steps & StepYear) {
        // Without a derived year, startyear keeps its value.
        if (const auto y = yearOfMonth(m))
            props().set(QStringLiteral("startyear"), *y);
    }
    if (steps & StepGrids)
        calendar::loaddays(*this, profile_.grids);
    if (steps & StepHolidays) {
        // Inside a run the dates read once by beginRun serve each month.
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

void PrintRunner::beginRun() {
    // What fails in the run, and every photo it could not read, is told in one message at its end.
    problems_ = std::make_unique<report::RunProblems>();
    teller_->runStarted();
    setOutputMode(OutputMode::Printing);
    // A month outside 1 to 12, such as 0 or 13, becomes January.
    if (pickedMonth() > 12 || pickedMonth() < 1)
        setPickedMonth(1);
    selectionSync();
    // The dates outlive a run and are read again only after a write to one of the watched tables.
    if (!specialDates_ || specialDatesWatch_->changed) {
        specialDatesWatch_->listen(session().database()); // again: a closed database forgets it
        specialDates_ = calendar::readSpecialDates(*this);
    }
    inRun_ = true;
}

void PrintRunner::endRun() {
    inRun_ = false;
    setOutputMode(OutputMode::Idle);
    // Taken out of the member first, and destroyed when this function ends, so a teller must not
    // keep the pointer.
    const std::unique_ptr<report::RunProblems> problems = std::move(problems_);
    teller_->runEnded(problems.get());
}

report::Layout PrintRunner::layoutFile(const QString& layout) {
    const QString name = layout.trimmed().toLower();
    const QString path = report::Layout::pathFor(name);
    const std::array<qint64, 5> before = fileStamp(path);
    // Element 1 is the inode, which is 0 when the file could not be looked at; such a stamp never
    // matches.
    if (const auto it = layoutFiles_.constFind(name);
        it != layoutFiles_.constEnd() && before[1] != 0 && it->stamp == before)
        return it->layout;
    report::Layout l = report::Layout::open(name);
    // Kept only if the file stayed the same during the read. Otherwise old content could be filed
    // under a new stamp, or the reverse, so the entry is dropped and the next call reads again.
    if (before[1] != 0 && fileStamp(path) == before)
        layoutFiles_.insert(name, {l, before});
    else
        layoutFiles_.remove(name);
    return l;
}

report::Layout PrintRunner::restylePage(const QString& layout) {
    makeThemeRow();
    report::Layout file = layoutFile(layout);
    report::Layout styled = file;
    // An unchanged layout is not written, which leaves the file's stamp and the cached copy valid.
    if (!restyle::commoncode(*this, styled, profile_.restyle) || styled == file)
        return file;
    styled.save();
    // The save gives the file a new stamp, so this reads it back and caches what is on disk.
    return layoutFile(layout);
}

// Within a batch the database is asked once, so a switch changed meanwhile takes effect only after
// the batch.
bool PrintRunner::sponsorOff() {
    if (!batching_)
        return sponsorSwitchedOff(session().database());
    if (!sponsorOff_)
        sponsorOff_ = sponsorSwitchedOff(session().database());
    return *sponsorOff_;
}

void PrintRunner::restyleStep(const QString& layout, const PageRun& run) {
    if (run.restyle)
        restylePage(layout);
    // Runs even when the restyle itself is turned off.
    if (run.afterRestyle)
        run.afterRestyle();
}

report::Layout PrintRunner::printedLayout(const QString& layout) {
    report::Layout l = layoutFile(layout); // as restyled, or as the step after the restyle left it
    if (profile_.sponsorSwitch && sponsorOff())
        l = withoutSponsor(std::move(l));
    return l;
}

report::Layout PrintRunner::printedPage(const QString& layout, const PageRun& run) {
    restyleStep(layout, run);
    // Must follow the restyle, because makeThemeRow selects csettings and the report has to be
    // driven by run.driver.
    session().select(run.driver);
    return printedLayout(layout);
}

// Returns the first nonzero code from naming, before anything is rendered. With
// restyleBeforeNaming the layout file is restyled even if naming then fails.
int PrintRunner::pdfPage(const QString& layout, const QString& file, const PageRun& run) {
    if (run.restyleBeforeNaming)
        restyleStep(layout, run);
    // Held by pointer so that a batch can take it over while the reference below stays valid.
    auto kept = std::make_unique<pdf::PdfOutput>();
    pdf::PdfOutput& out = *kept;
    out.setPasswords(run.password, run.password);
    out.setEmbedFonts(run.embedFonts);
    // The run's size wins over the profile's, and each counts only when both width and height are
    // positive.
    if (run.pdfWidth > 0 && run.pdfHeight > 0)
        out.setPageSize(run.pdfWidth, run.pdfHeight);
    else if (profile_.pdfWidth > 0 && profile_.pdfHeight > 0)
        out.setPageSize(profile_.pdfWidth, profile_.pdfHeight);
    const int named = teller_->namePdf(out, file);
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
        // This is 0 here and speaks for the naming alone; the result of completing the file comes
        // later and is not passed back.
        return named;
    }
    return teller_->completePdf(out, run.openViewer);
}

PrintRunner::PdfBatch::PdfBatch(PrintRunner& runner) : runner_(runner), outer_(!runner.batching_) {
    // A batch inside another does nothing, so its files wait for the outermost one to end.
    if (!outer_)
        return;
    runner_.batching_ = true;
    runner_.sponsorOff_.reset();
    runner_.batchPictures_ = std::make_unique<report::PictureCache>();
}

PrintRunner::PdfBatch::~PdfBatch() {
    if (!outer_)
        return;
    // Cleared before the files are completed, so a PDF made from within completePdf would be
    // finished at once. The list is moved out for the same reason: nothing can add to it while it
    // is walked.
    runner_.batching_ = false;
    runner_.sponsorOff_.reset();
    auto files = std::move(runner_.batch_);
    for (auto& [out, openViewer] : files) {
        try { // a destructor: nothing may leave it
            // Each file has its own try, so one that fails does not keep the rest from being
            // completed.
            runner_.teller_->completePdf(*out, openViewer);
        } catch (...) {
        }
    }
    // The outputs go before the picture cache, whose pointer they were given for rendering.
    files.clear();
    runner_.batchPictures_.reset();
}

} // namespace calendra::printing

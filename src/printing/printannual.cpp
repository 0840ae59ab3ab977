/*
 * Prints one project's year on a single sheet, writes the same sheet as a PDF, or prints a list of
 * its dates. The constructor puts the caller's values into the property bag, then opens the
 * project's rows, which the buttons go on using through the shared session. prepare() is the
 * common first half of preview and PDF: it fills the day grids, marks the event dates and restyles
 * the page's layout, and it must answer true before a page is output. The dates list takes its own
 * path, through filldates() and the scratch table tempdates.
 */
#include "printing/printannual.h"
#include "calendar/monthgrid.h"
#include "kinds/registry.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/pdf/pdfoutput.h"
#include "platform/report/layout.h"
#include "platform/report/printing.h"
#include "platform/ui/guard.h"
#include "printing/pdffiles.h"
#include "printing/printkindcommon.h"
#include "printing/printkindlayouts.h"
#include "restyle/datecolor.h"
#include "restyle/eventmarks.h"
#include "restyle/restyle.h"
#include <QDate>
#include <QFrame>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace calendra::printing {

// Declares the table's fields and tag under its name first, because ensure() is given nothing but
// that name.
void ensureTempdates() {
    db::Schema::global().declare(
        {QStringLiteral("tempdates"),
         {db::Field::date(QStringLiteral("t_date")), db::Field::text(QStringLiteral("t_desc"), 40)},
         {db::Tag{QStringLiteral("t_date"), QStringLiteral("t_date")}}});
    db::Database::instance().ensure(QStringLiteral("tempdates"));
}

// The row that locate() finds stays current, and replace() writes to that row. The whole buffer is
// filled on each call, so lines left from an earlier, longer list are overwritten.
void fillPhoneList(db::DataSession& session, const QString& calname) {
    const QString name = calname.trimmed();
    db::Cursor& c = session.at(QStringLiteral("phonenumbers"));
    if (!c.locate([&](const db::Record& r) { return r.text(QStringLiteral("calname")).trimmed() == name; }))
        return;
    // The pair \r\n comes first in the pattern so that a Windows line end counts as one break.
    // Were \r tried first, each such end would split twice and put an empty line between two
    // entries, shifting the numbers.
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    const QStringList lines = c.value(QStringLiteral("numbers")).toString().split(lineEnd);
    QHash<QString, QVariant> buffer;
    for (int n = 1; n <= kPhoneLines; ++n) {
        // Past the end of the list the entry is empty, and the trim then leaves the bare number.
        // For "Club 555\r\n\r\nHall 777", sedit1 becomes "1. Club 555", sedit2 "2.", sedit3 "3.
        // Hall 777" and sedit4 "4.".
        const QString entry = n <= lines.size() ? lines[n - 1].trimmed() : QString();
        buffer.insert(QStringLiteral("sedit%1").arg(n), QStringLiteral("%1. %2").arg(n).arg(entry).trimmed());
    }
    c.replace(buffer);
}

namespace {
// Runs inside the base class initialiser, so that tempdates exists before PrintDialog is
// constructed with the profile; a call in the constructor's body would come after that.
KindProfile openingProfile() {
    ensureTempdates();
    return annualProfile();
}
} // namespace

AnnualPrintDialog::AnnualPrintDialog(const QString& scalname, const QString& sstylepick,
                                     const QString& sswhichpage, int sstartyear,
                                     int /*sstartmonth: not used*/, QWidget* parent)
    : PrintDialog(openingProfile(), parent) {
    PropertyBag& p = props();
    // The opening values as passed; the year has no default.
    p.set(QStringLiteral("whichpage"), sswhichpage);
    p.set(QStringLiteral("startyear"), sstartyear);
    p.set(QStringLiteral("stylepick"), sstylepick);
    p.set(QStringLiteral("calname"), scalname);
    p.set(QStringLiteral("startmonth"), 0);
    p.dimension(QLatin1String(restyle::marksProperty), 38, 12, false);
    load();
    filterProject(); // phonenumbers, cdata and the project's one annual row
    const QString name = scalname.trimmed();
    // The project's cover row, whose sponsor lines the layouts print.
    const kinds::Kind& wall = kinds::wall();
    // The cover is the wall row with page number 0. locate() leaves the session's cursor on it,
    // and its result is not tested, so a project without a cover row goes on to the next step.
    session().at(wall.tableName()).locate([&](const db::Record& r) {
        return r.text(wall.nameField()) == name && int(r.number(wall.pageField)) == 0;
    });
    // The product row, its theme row and the event colour.
    db::Cursor& product = session().at(profile().productTable);
    // The product cursor goes to its first row before the theme row is made, and the same position
    // serves the photo paths below. At eof the twelve path properties are still set, to empty
    // strings, so a reader finds them defined.
    product.goTop();
    makeThemeRow();
    const db::Cursor& theme = session().at(QStringLiteral("csettings"));
    p.set(QStringLiteral("eventRed"), int(theme.value(QStringLiteral("aevntred")).toDouble()));
    p.set(QStringLiteral("eventGreen"), int(theme.value(QStringLiteral("aevntgreen")).toDouble()));
    p.set(QStringLiteral("eventBlue"), int(theme.value(QStringLiteral("aevntblue")).toDouble()));
    // The photo paths.
    for (int i = 1; i <= 12; ++i)
        p.set(QStringLiteral("image%1filelocation").arg(i),
              product.eof() ? QString() : product.text(QStringLiteral("it_img%1").arg(i)));
    buildControls();
    setKindWindow(this, QStringLiteral("Print Annual Calendar"), true);
}

// Each button is wired through ui::guarded to one public method. The methods take no arguments and
// read their input from the properties and the session.
void AnnualPrintDialog::buildControls() {
    auto* lay = new QVBoxLayout(this);
    const auto [frame, fl] = addKindBox(this, lay, QStringLiteral("Shape3"), QStringLiteral("Label2"),
                                        QStringLiteral("  Print Annual Calendar  "));
    auto* print = kindButton(frame, QStringLiteral("Command5"), QStringLiteral("  Preview / Print"),
                             QStringLiteral("Print Calendar"), true);
    auto* pdf = kindButton(frame, QStringLiteral("Command3"), QStringLiteral("Create PDF"),
                           QStringLiteral("Create PDF"), false);
    auto* dates = kindButton(frame, QStringLiteral("Command4"), QStringLiteral("  Print Dates on Back"),
                             QStringLiteral("Print Calendar"), true);
    connect(print, &QPushButton::clicked, this, ui::guarded(this, &AnnualPrintDialog::previewPrint));
    connect(pdf, &QPushButton::clicked, this, ui::guarded(this, &AnnualPrintDialog::createPdf));
    connect(dates, &QPushButton::clicked, this, ui::guarded(this, &AnnualPrintDialog::printDatesList));
    fl->addWidget(print);
    fl->addWidget(pdf);
    fl->addWidget(dates);
    addKindClose(this, lay);
}

// The order matters: the grids are loaded before the event dates in them are marked, and the
// product row and phone lines are in place before the restyle. When the page code has no layout
// the answer is false, with the grids and marks already changed but no product row made and no
// layout file touched. On success `days` is the selected table, ready to drive the page.
bool AnnualPrintDialog::prepare() {
    calendar::loaddays(*this, profile().grids);
    restyle::highlighteventdates(*this);
    const QString layout = restyle::annualLayout(props().get(QStringLiteral("whichpage")).toString());
    if (layout.isEmpty())
        return false;
    makeProductRow(0);
    fillPhoneList(session(), props().get(QStringLiteral("calname")).toString());
    restylePage(layout); // the theme row, then the restyle, writing the file only when it changes it
    session().select(QStringLiteral("days"));
    return true;
}

// The year is checked before the output mode or a table is changed. Without a layout the method
// ends quietly, with nothing shown.
void AnnualPrintDialog::previewPrint() {
    requirePrintableYear(*this);
    setOutputMode(OutputMode::Printing);
    selectionSync();
    if (prepare())
        restyle::datecolor(*this, this);
    // The output mode stays at Printing after this run.
}

// Shares its preparation with previewPrint(), but datecolorpdf() answers the name of a layout,
// which is then rendered here.
void AnnualPrintDialog::createPdf() {
    requirePrintableYear(*this);
    setOutputMode(OutputMode::Printing);
    selectionSync();
    if (!prepare())
        return;
    const QString layout = restyle::datecolorpdf(*this);
    pdf::PdfOutput out;
    // Page code "8" gets the tabloid sheet; the other codes keep the page size that PdfOutput
    // starts with. The size is set before the file is named and before rendering begins.
    if (props().get(QStringLiteral("whichpage")).toString() == QLatin1String("8"))
        out.setPageSize(kTabloidWidth, kTabloidHeight);
    if (namePdf(out, pdfPath(QLatin1String(kAnnualFile))) != 0)
        return; // the unfinished listener is dropped: nothing written
    report::RenderOptions opt;
    opt.driver = QStringLiteral("days");
    out.render(report::Layout::open(layout), *this, opt);
    completePdf(out, true);
}

// Rebuilds the list from nothing on each call, so repeated calls do not pile up entries. Two
// sources are gathered in `rows` and then appended together. Nothing merges them, so a date found
// in both gives two entries.
void AnnualPrintDialog::filldates() {
    const int year = props().get(QStringLiteral("startyear")).toInt();
    db::Cursor& list = session().at(QStringLiteral("tempdates"));
    list.setOrder(QString());
    list.zap();
    // The open project's checked day texts, in table order; a day that the month lacks in the
    // year (29 February of a common year, day 31 of a 30-day month) gives no entry.
    const QString name = props().get(QStringLiteral("calname")).toString().trimmed();
    // A second cursor on cdata under its own alias, so this walk does not move the session's own
    // cdata cursor. It is closed by that alias once the rows are gathered.
    db::Cursor& texts = session().use(QStringLiteral("cdata"), QStringLiteral("printannual_days"));
    QVector<QHash<QString, QVariant>> rows;
    for (texts.goTop(); !texts.eof(); texts.skip()) {
        if (texts.text(QStringLiteral("calname")) != name ||
            !texts.value(QStringLiteral("c_checked")).toBool())
            continue;
        const int month = int(texts.value(QStringLiteral("mo")).toDouble());
        for (int d = 1; d <= 31; ++d) {
            const QString text = texts.value(QStringLiteral("da%1").arg(d)).toString();
            if (text.trimmed().isEmpty())
                continue;
            const QDate date(year, month, d);
            // `date` may be built from impossible numbers, which gives an invalid QDate and no
            // error; this test drops it. With mo 2, da29 is skipped for 2025 but gives 29 February
            // 2024 for 2024.
            if (month < 1 || month > 12 || !calendar::isValidDate(year, month, d) || !date.isValid())
                continue;
            // Cut to 40 characters, the width declared for t_desc in ensureTempdates().
            rows.append({{"t_date", date}, {"t_desc", text.left(40)}});
        }
    }
    session().close(QStringLiteral("printannual_days"));
    // The checked date sets' unexpired dates of the year.
    const QDate today = QDate::currentDate();
    db::Cursor& sets = session().at(QStringLiteral("dateset"));
    for (sets.goTop(); !sets.eof(); sets.skip()) {
        const QDate date = sets.value(QStringLiteral("ds_date")).toDate();
        const QDate expire = sets.value(QStringLiteral("ds_expire")).toDate();
        // A set date whose expiry is today still counts; one that expired yesterday, or that has
        // no valid expiry, is left out. The year must match exactly, so a date stored for another
        // year is not carried over.
        if (!sets.value(QStringLiteral("ds_checked")).toBool() || !expire.isValid() || expire < today ||
            !date.isValid() || date.year() != year)
            continue;
        rows.append({{"t_date", date}, {"t_desc", sets.value(QStringLiteral("ds_desc"))}});
    }
    for (const auto& r : rows)
        list.append(r);
    // The order is set after the last append and before goTop(), so the cursor ends on the
    // earliest date and the report runs forward from there.
    list.setOrder(QStringLiteral("t_date"));
    list.goTop();
}

// Needs no prepare(), since the list prints from tempdates and not from the day grids. The table
// is refilled at each click, so newly checked texts and sets show up.
void AnnualPrintDialog::printDatesList() {
    requirePrintableYear(*this);
    filldates();
    session().select(QStringLiteral("tempdates"));
    report::RenderOptions opt;
    opt.driver = QStringLiteral("tempdates");
    report::previewToDefaultPrinter(report::Layout::open(QLatin1String(kDatesListLayout)), *this, this, opt);
}

} // namespace calendra::printing

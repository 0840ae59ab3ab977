/*
 * Prints desk calendar months from a single layout file that is restyled on disk for each month,
 * and separately the base page with the title. For a month, deskPass() fills the session and makes
 * the desk row, then restyleMonth() takes the theme from that row and saves the layout, and after
 * that the page is opened; this order must hold, or a month prints in another month's style. The
 * base page needs no month pass: saveTitle() stores the title in packrat and the page is driven by
 * phonenumbers.
 */
#include "printing/printdesk.h"
#include "desk/deskkind.h"
#include "platform/core/error.h"
#include "platform/db/cursor.h"
#include "platform/pdf/pdfoutput.h"
#include "platform/report/printing.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "printing/pdffiles.h"
#include "restyle/restyle.h"
#include "restyle/themerow.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace calendra::printing {

namespace {

// Names the six theme columns that style one kind of text. The constants below fill it by
// position, so the order of the members must match theirs.
struct Group {
    const char *size, *face, *style, *red, *green, *blue;
};
// Copies font and pen colour from the theme row into the layout object. Position, size and
// expression stay as they are.
void writeGroup(report::LayoutObject& o, const db::Record& t, const Group& g) {
    o.fontsize = t.number(QLatin1String(g.size));
    o.fontface = t.text(QLatin1String(g.face));
    o.fontstyle = int(t.number(QLatin1String(g.style)));
    o.penred = int(t.number(QLatin1String(g.red)));
    o.pengreen = int(t.number(QLatin1String(g.green)));
    o.penblue = int(t.number(QLatin1String(g.blue)));
}
const Group kCaption{"captionsiz", "captiontyp", "captionsty", "captionr", "captiong", "captionb"};
const Group kCompany{"conamesize", "conametype", "conamesty", "conamer", "conameg", "conameb"};
const Group kAddress{"coaddsize", "coaddtype", "coaddstyle", "coaddr", "coaddg", "coaddb"};
const Group kSlogan{"cotagsize", "cotagtype", "cotagstyle", "cotagr", "cotagg", "cotagb"};

} // namespace

// Changes the layout in memory; saving it is the caller's business. Objects that are not fields
// keep what commoncode() gave them.
void deskRestyle(report::Layout& layout, const db::Record& theme) {
    // A full copy taken before the shared rules run, since they change the rows in place. It is
    // matched by index below, so it relies on commoncode() keeping the number and order of the
    // rows.
    const QVector<report::LayoutObject> before = layout.rows;
    // The wall rules through the photo borders come from the shared restyle; its own caption and
    // sponsor rules are overruled below, and undone where the desk has no rule.
    restyle::commoncode(layout, theme, restyle::Variant::product(desk::kindDescriptor().layoutCaption()));
    for (int i = 0; i < layout.rows.size(); ++i) {
        report::LayoutObject& o = layout.rows[i];
        if (o.objtype != report::Field)
            continue;
        // Upper case makes the match independent of how the layout spells the expression, and the
        // test of the beginning alone accepts an expression with something after the field name.
        // So "cwallimages.wl_co3txt" and "CWALLIMAGES.WL_CO3TXT + ..." both get the slogan's
        // style.
        const QString e = o.expr.toUpper();
        // Puts the whole object back, not just its font, so that no change of the shared rules
        // remains on this line.
        if (e.startsWith(QLatin1String("CWALLIMAGES.WL_CO4TXT")))
            o = before[i];
        if (e.startsWith(QLatin1String("CDESKIMAGES.IT_CAPTION")))
            writeGroup(o, theme, kCaption);
        if (e.startsWith(QLatin1String("DAYS.CONAME")))
            writeGroup(o, theme, kCompany);
        if (e.startsWith(QLatin1String("CWALLIMAGES.WL_CO1TXT")) ||
            e.startsWith(QLatin1String("CWALLIMAGES.WL_CO2TXT")))
            writeGroup(o, theme, kAddress);
        if (e.startsWith(QLatin1String("CWALLIMAGES.WL_CO3TXT")))
            writeGroup(o, theme, kSlogan);
    }
}

// The title is read from packrat after initialise(), when the dialog's project has been set up.
// Filling the box with setText() does not fire editingFinished, so opening the dialog does not
// write the title back.
DeskPrintDialog::DeskPrintDialog(const QString& scalname, const QString& sstylepick, int ssmonth,
                                 int sstartyear, QWidget* parent)
    : MonthKindDialog(deskProfile(), parent) {
    blankMonthProperties(props(), false);
    monthSelectsOneMonth = false;

    auto* lay = new QVBoxLayout(this);
    const auto [months, ml] = addKindBox(this, lay, QStringLiteral("Shape1"), QStringLiteral("Label3"),
                                         QStringLiteral(" Print Desk Calendar "));
    auto* print = kindButton(months, QStringLiteral("Command2"), QStringLiteral("  Preview / Print"),
                             QStringLiteral("Print Calendar"), true);
    auto* pdf = kindButton(months, QStringLiteral("Command3"), QStringLiteral("Create PDF"),
                           QStringLiteral("Print Calendar"), false);
    addMonthControls(ml, months, pdf, true);
    ml->addWidget(print);
    ml->addWidget(pdf);

    const auto [base, bl] = addKindBox(this, lay, QStringLiteral("Shape2"), QStringLiteral("Label2"),
                                       QStringLiteral(" Print Base for Desk Calendar "));
    auto* row = new QHBoxLayout;
    row->addWidget(kindLabel(base, QStringLiteral("Label7"), QStringLiteral("Calendar Title:")));
    title_ = new ui::stext(base);
    title_->setObjectName(QStringLiteral("Text1"));
    title_->setMaxLength(120);
    title_->setMinimumWidth(260);
    row->addWidget(title_, 1);
    bl->addLayout(row);
    auto* basePrint = kindButton(base, QStringLiteral("Command4"), QStringLiteral(" Preview / Print"),
                                 QStringLiteral("Print Calendar"), true);
    auto* basePdf = kindButton(base, QStringLiteral("Command5"), QStringLiteral("Create PDF"),
                               QStringLiteral("Print Calendar"), false);
    bl->addWidget(kindLabel(base, QStringLiteral("Label1"),
                            QStringLiteral("Place thick card stock paper into printer tray ")));
    bl->addWidget(basePrint);
    bl->addWidget(basePdf);
    addKindClose(this, lay);

    connect(print, &QPushButton::clicked, this, ui::guarded(this, &DeskPrintDialog::printMonths));
    connect(pdf, &QPushButton::clicked, this, ui::guarded(this, &DeskPrintDialog::createPdf));
    connect(basePrint, &QPushButton::clicked, this, ui::guarded(this, &DeskPrintDialog::printBase));
    connect(basePdf, &QPushButton::clicked, this, ui::guarded(this, &DeskPrintDialog::createBasePdf));
    // The box is left when a button takes the focus, or when the line is finished with Enter.
    connect(title_, &QLineEdit::editingFinished, this, ui::guarded(this, &DeskPrintDialog::saveTitle));

    initialise(scalname, sstylepick, ssmonth, sstartyear);
    db::Cursor& packrat = session().at(QStringLiteral("packrat"));
    packrat.goTop();
    title_->setText(packrat.text(QStringLiteral("covertext")));
    setKindWindow(this, QStringLiteral("Print Desk Calendar"), false);
}

// Makes the packrat row when the table is empty, so the title has somewhere to go. The comparison
// uses the trimmed title, while the text is stored as typed. An emptied box is stored too, which
// clears the old title.
void DeskPrintDialog::saveTitle() {
    db::Cursor& packrat = session().at(QStringLiteral("packrat"));
    packrat.goTop();
    if (packrat.eof())
        packrat.append();
    if (packrat.text(QStringLiteral("covertext")) != title_->text().trimmed())
        packrat.replace(QStringLiteral("covertext"), title_->text());
}

// In a run of all months the picked month moves with m; for a single month it stays as the user
// chose it.
void DeskPrintDialog::deskPass(int m, bool all) {
    if (all)
        setPickedMonth(m);
    // The qualified call takes PrintDialog's version of the pass and bypasses an override in a
    // class below it.
    PrintDialog::monthPass(m, StepHolidays | StepDayCells | StepCellTexts);
    // Set again after the pass, so that pickedmonth holds the name of month m whatever the pass
    // left there.
    if (all)
        props().set(QStringLiteral("pickedmonth"), props().at(QStringLiteral("amonth"), m));
    makeProductRow(m);
    // The sponsor lines: the project's own wall row of the month.
    makeWallRow(*this, m);
}

// Overwrites the shared layout file, so it has to run for each month, just before that month's
// page is opened. Without a theme row the file is left as last saved, and the page prints in that
// style.
void DeskPrintDialog::restyleMonth() {
    makeThemeRow();
    const std::optional<db::Record> theme = restyle::themeRow(session());
    if (!theme)
        return;
    report::Layout layout = report::Layout::open(QLatin1String(kDeskLayout));
    deskRestyle(layout, *theme);
    layout.save();
}

// takeJanuary() comes before the run opens and before pickedMonth() is read, so the run starts
// with the month it settles.
void DeskPrintDialog::printMonths() {
    takeJanuary();
    KindRun run(*this);
    setRunMonth(pickedMonth());
    printMonthPages([this](int m, bool all) { deskPass(m, all); },
                    [this] {
                        restyleMonth();
                        printKindPage(QLatin1String(kDeskLayout), false);
                    });
}

// Handles the picked month alone. The file is named before the restyle, so when the name is
// refused the layout on disk has not been changed.
void DeskPrintDialog::createPdf() {
    takeJanuary();
    KindRun run(*this);
    setRunMonth(pickedMonth());
    deskPass(pickedMonth(), false);
    pdf::PdfOutput out;
    if (namePdf(out, pdfPath(deskFile(runMonth()))) != 0)
        return; // nothing restyled or rendered; the listener is released unfinished
    restyleMonth();
    layoutsRun_ << QLatin1String(kDeskLayout);
    // Selected again here because the steps before it work on other tables, while the page has to
    // walk `days`.
    session().select(QStringLiteral("days"));
    report::RenderOptions opt;
    opt.driver = QStringLiteral("days");
    out.render(report::Layout::open(QLatin1String(kDeskLayout)), *this, opt);
    completePdf(out, true);
}

// Saves the title itself and does not count on the box having lost the focus: some platforms do
// not move the focus to a clicked button, and the page would then print the old title.
void DeskPrintDialog::printBase() {
    saveTitle();
    // Held in a named variable so that it lasts to the end of the method, past the printing. An
    // unnamed temporary would end with this statement.
    const OutputModeScope mode;
    session().select(QStringLiteral("phonenumbers"));
    report::RenderOptions opt;
    opt.driver = QStringLiteral("phonenumbers");
    layoutsRun_ << QLatin1String(kDeskBaseLayout);
    report::printWithPreview(report::Layout::open(QLatin1String(kDeskBaseLayout)), *this, this, opt);
}

// The same page as printBase(), written to a file. The layout is noted in layoutsRun_ only once
// the file name has been accepted.
void DeskPrintDialog::createBasePdf() {
    saveTitle();
    const OutputModeScope mode;
    session().select(QStringLiteral("phonenumbers"));
    pdf::PdfOutput out;
    if (namePdf(out, pdfPath(QLatin1String(kDeskBaseFile))) != 0)
        return;
    report::RenderOptions opt;
    opt.driver = QStringLiteral("phonenumbers");
    layoutsRun_ << QLatin1String(kDeskBaseLayout);
    out.render(report::Layout::open(QLatin1String(kDeskBaseLayout)), *this, opt);
    completePdf(out, true);
}

} // namespace calendra::printing

/*
 * Supplies what the annual, CD-case, desk, mini wall and monthly print dialogs share: the openers
 * that build them, the profiles that tell a run its tables and grids, layout and PDF names,
 * control builders, and the month-by-month dialog base. An opener turns a designer's values into a
 * dialog on the stack and runs it modally. In a MonthKindDialog the month box must exist before
 * initialise, which stores those values as properties, loads and narrows the tables, and then
 * fills the box. From then on the mode buttons and the box act through applyMode and chooseMonth,
 * and printMonthPages reads their state to decide which months to prepare and print.
 */
#include "printing/printkindcommon.h"
#include "annual/annualkind.h"
#include "calendar/gathering.h"
#include "calendar/monthgrid.h"
#include "cdcase/cdcasekind.h"
#include "desk/deskkind.h"
#include "kinds/registry.h"
#include "miniwall/miniwallkind.h"
#include "monthly/monthlykind.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/padding.h"
#include "platform/report/layout.h"
#include "platform/report/printing.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/screenargs.h"
#include "platform/ui/widgets.h"
#include "printing/printannual.h"
#include "printing/printcdcase.h"
#include "printing/printdesk.h"
#include "printing/printkindlayouts.h"
#include "printing/printminiwall.h"
#include "printing/printmonthlycalendar.h"
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace calendra::printing {

namespace {

// A kind of month rows printed from its own table and the wall's start month.
KindProfile smallKind(const kinds::Kind& k) {
    const QString& table = k.tableName();
    KindProfile p;
    p.formName = k.printForm;
    p.tables = {"packrat", "phonenumbers", "cdata",   "days",
                "months",  "holidays",     "dateset", kinds::wall().tableName(),
                table,     "csettings",    "tcaldata"};
    // The wall's table is loaded but is not in this list, so makeWallRow has to match the project
    // name as well as the month.
    p.projectFiltered = {"phonenumbers", "cdata", table};
    setProduct(p, k);
    p.grids = calendar::GridSet::ShortNames;
    p.dayCells = calendar::DayCellForm::MainMonth;
    p.cellTexts = calendar::CellTextForm::CurrentRow;
    p.restyle = restyle::Variant::product(k.layoutCaption());
    return p;
}

QString stripped(const QString& code) {
    return db::unpadded(code);
}

QString monthFile(int month, const QString& ending, const QString& other) {
    // The range check comes first because the letter is computed from the month: 1 gives 'a' + 1 =
    // 'b' and 12 gives 'm', while 0 or 13 would give a letter outside b to m. Such months take
    // `other` whole, without the ending being added.
    if (month < 1 || month > 12)
        return other;
    return QString(QChar('a' + month)) + calendar::englishMonthName(month).toLower() + ending;
}

// A picture of the sources folder; the buttons' pictures ship under images/wall.
QString picturePath(const QString& file) {
    // The path as given wins when the file exists; otherwise mid(7) drops the seven characters of
    // "images/", so images/print.jpg is looked for as images/wall/print.jpg. The fallback path is
    // returned without checking that it exists, so callers test it before loading an icon.
    const QString path = QDir(Paths::sources()).filePath(file);
    if (!QFileInfo::exists(path) && file.startsWith(QLatin1String("images/")))
        return QDir(Paths::sources()).filePath(QStringLiteral("images/wall/") + file.mid(7));
    return path;
}

} // namespace

void registerKindPrintDialogs() {
    using M = const ui::MonthPrintArgs&;
    ui::registerScreen<ui::AnnualPrintArgs>(
        annual::kindDescriptor().printForm,
        [](QWidget* parent, const ui::AnnualPrintArgs& a, db::DataSession*) {
            AnnualPrintDialog d(a.calname, a.style, a.layoutCode, a.year, a.month, parent);
            return d.execModal();
        });
    ui::registerScreen<ui::MonthPrintArgs>(
        cd::kindDescriptor().printForm, [](QWidget* parent, M a, db::DataSession*) {
            // An absent page code reaches the dialog as a null string, so the dialog sees no
            // difference between a code not given and a null one.
            CdCasePrintDialog d(a.calname, a.style, a.month, a.year, a.pageCode.value_or(QString()), parent);
            return d.execModal();
        });
    ui::registerScreen<ui::MonthPrintArgs>(desk::kindDescriptor().printForm,
                                           [](QWidget* parent, M a, db::DataSession*) {
                                               DeskPrintDialog d(a.calname, a.style, a.month, a.year, parent);
                                               return d.execModal();
                                           });
    ui::registerScreen<ui::MonthPrintArgs>(
        mini::kindDescriptor().printForm, [](QWidget* parent, M a, db::DataSession*) {
            MiniWallPrintDialog d(a.calname, a.style, a.month, a.year, parent);
            return d.execModal();
        });
    ui::registerScreen<ui::MonthPrintArgs>(
        monthly::kindDescriptor().printForm, [](QWidget* parent, M a, db::DataSession* caller) {
            // Declared before the dialog so that it is destroyed after it: a dialog working in
            // this session still has it while its own destructor runs.
            db::DataSession own; // only when no designer session is given
            MonthlyPrintDialog d(a.calname, a.style, a.month, a.year, caller ? *caller : own, parent);
            return d.execModal();
        });
}

KindProfile annualProfile() {
    const kinds::Kind& k = annual::kindDescriptor();
    KindProfile p;
    p.formName = k.printForm;
    // Besides the tables the small kinds load, the annual run needs tempdates, whose rows the
    // printAlldates layout lists one to a band.
    p.tables = {"packrat",   "phonenumbers", "cdata",
                "days",      "months",       "holidays",
                "dateset",   "tcaldata",     kinds::wall().tableName(),
                "csettings", k.tableName(),  "tempdates"};
    p.projectFiltered = {"phonenumbers", "cdata", k.tableName()};
    p.productTable = k.tableName();
    p.productTheme = k.themeField;
    p.productStyle = k.styleField;
    p.grids = calendar::GridSet::LongNames;
    p.dayCells = calendar::DayCellForm::MainMonth;
    p.cellTexts = calendar::CellTextForm::CurrentRow;
    p.restyle = restyle::Variant::product(k.layoutCaption());
    return p;
}

KindProfile cdcaseProfile() {
    KindProfile p = smallKind(cd::kindDescriptor());
    // The card's own page size for PDF output; the other profiles built here leave the width and
    // height at the defaults of KindProfile.
    p.pdfWidth = kCdWidth;
    p.pdfHeight = kCdHeight;
    return p;
}

KindProfile deskProfile() {
    return smallKind(desk::kindDescriptor());
}

KindProfile miniwallProfile() {
    KindProfile p = smallKind(mini::kindDescriptor());
    p.grids = calendar::GridSet::Fourteen;    // with the months before and after the year
    p.dayCells = calendar::DayCellForm::Full; // its grid shows the neighbour months
    return p;
}

KindProfile monthlyProfile() {
    const kinds::Kind& k = monthly::kindDescriptor();
    KindProfile p = smallKind(k);
    // The same eleven tables as smallKind gives, in another order.
    p.tables = {"packrat",     "phonenumbers", "cdata",
                "days",        "months",       "holidays",
                "dateset",     "tcaldata",     kinds::wall().tableName(),
                k.tableName(), "csettings"};
    // Clears the theme field that the shared profile may have set; together with the monthly
    // restyle variant below, this sets the monthly kind apart from those restyled as products.
    p.productTheme.clear();
    p.grids = calendar::GridSet::Fourteen;
    p.dayCells = calendar::DayCellForm::Full;
    p.restyle = restyle::Variant::monthly();
    return p;
}

QString cdMonthLayout(const QString& style, bool pdf) {
    const kinds::StyleLayout* s = cd::kindDescriptor().style(stripped(style));
    return pdf ? s->pdfLayout : s->layout;
}

QString miniwallLayout(const QString& style) {
    return mini::kindDescriptor().style(stripped(style))->layout;
}

QString monthlyLayout(const QString& style) {
    return monthly::kindDescriptor().style(stripped(style))->layout;
}

QString cdFile(int month) {
    return monthFile(month, QStringLiteral("cd"), QStringLiteral("bmarchcd"));
}
QString deskFile(int month) {
    return monthFile(month, QStringLiteral("desk"), QStringLiteral("bjanuarydesk"));
}
QString miniwallFile(int month) {
    return monthFile(month, QStringLiteral("mw"), QStringLiteral("bjanuarymw"));
}

void requirePrintableYear(Host& d) {
    const QVariant year = d.props().get(QStringLiteral("startyear"));
    // A value that is not a number converts to 0, which is outside the printable range, so it is
    // refused as well. The message quotes the property's own text rather than the converted
    // number, so the user sees what was really passed.
    if (!calendar::validYear(year.toInt()))
        throw Error(
            QStringLiteral("The calendar's year %1 cannot be printed. Please choose a year from %2 to %3.")
                .arg(year.toString().trimmed())
                .arg(calendar::kMinYear)
                .arg(calendar::kMaxYear));
}

bool makeWallRow(Host& d, int month) {
    const QString name = d.props().get(QStringLiteral("calname")).toString().trimmed();
    const kinds::Kind& kind = kinds::wall();
    db::Cursor& wall = d.session().at(kind.tableName());
    // The search moves the table's cursor, and that is the point of the call: layout fields such
    // as cwallimages.wl_co1txt read the current row. It therefore has to run again for each month
    // before that month's page prints.
    return wall.locate([&](const db::Record& r) {
        return r.text(kind.nameField()) == name && int(r.number(kind.pageField)) == month;
    });
}

QPushButton* kindButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip,
                        bool printPicture) {
    QIcon picture;
    if (printPicture) {
        const QString pic = picturePath(QStringLiteral("images/print.jpg"));
        // A missing picture leaves the icon null, and the button then shows its caption alone.
        if (QFileInfo::exists(pic))
            picture = QIcon(pic);
    }
    return ui::makeButton(parent, name, caption, {.tip = tip, .picture = picture});
}

QWidget* kindLabel(QWidget* parent, const QString& name, const QString& text, bool heading) {
    ui::Look look{.wordWrap = true};
    if (heading)
        look.font = ui::FontLook{.scale = 1.3, .bold = true};
    return ui::makeLabel(parent, name, text, look);
}

QWidget* printModeGroup(QWidget* parent, QButtonGroup*& buttons) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("Optiongroup1"));
    auto* lay = new QHBoxLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    // The group is a child of the box, so the pointer handed back through `buttons` is valid only
    // as long as the box lives.
    buttons = new QButtonGroup(box);
    const QStringList captions{QStringLiteral(" Print One Month"), QStringLiteral(" Print All Months")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions[i], box);
        r->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        // The id is the caption's position, and allMonths and setAllMonths rely on it: 0 is one
        // month, 1 is all months. Reordering the captions would swap the two modes.
        buttons->addButton(r, i);
        lay->addWidget(r);
    }
    // Checked before addMonthControls connects idToggled, so this first choice does not call
    // applyMode.
    buttons->button(0)->setChecked(true);
    return box;
}

KindBox addKindBox(QWidget* dialog, QBoxLayout* into, const QString& name, const QString& headingName,
                   const QString& heading) {
    auto* frame = new QFrame(dialog);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(kindLabel(frame, headingName, heading, true));
    into->addWidget(frame);
    return {frame, layout};
}

void addKindClose(QDialog* dialog, QBoxLayout* into) {
    auto* close = kindButton(dialog, QStringLiteral("Command1"), QStringLiteral("Close"), QString(), false);
    into->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
}

void setKindWindow(QWidget* dialog, const QString& caption, bool fixedSize) {
    dialog->setWindowTitle(caption);
    const QString icon = picturePath(QStringLiteral("icon.ico"));
    if (QFileInfo::exists(icon))
        dialog->setWindowIcon(QIcon(icon));
    // The size is frozen at the current size hint, so a fixed-size dialog must have its controls
    // in place before this call.
    if (fixedSize)
        dialog->setFixedSize(dialog->sizeHint());
}

void blankMonthProperties(PropertyBag& p, bool neighbours) {
    // The blank is a single space, not an empty string: the CD cards' day expression compares
    // host.sday with " " to decide whether a holiday symbol may follow the number.
    for (int i = 1; i <= 38; ++i)
        p.set(QStringLiteral("sday%1").arg(i), QStringLiteral(" "));
    if (neighbours) {
        // Fills the 42 cells of each neighbour grid, named by week and weekday: nmw2s3 is the
        // third day of the second week of the next month's grid, and pmw2s3 its twin for the
        // previous month.
        for (int w = 1; w <= 6; ++w)
            for (int d = 1; d <= 7; ++d) {
                p.set(QStringLiteral("nmw%1s%2").arg(w).arg(d), QStringLiteral(" "));
                p.set(QStringLiteral("pmw%1s%2").arg(w).arg(d), QStringLiteral(" "));
            }
        p.set(QStringLiteral("snextmonth"), QString());
        p.set(QStringLiteral("sprevmonth"), QString());
    }
    p.set(QStringLiteral("holidays"), QStringLiteral(" "));
}

bool MonthKindDialog::allMonths() const {
    // A dialog built without the mode group counts as being in one-month mode.
    return modes_ && modes_->checkedId() == 1;
}

void MonthKindDialog::setAllMonths(bool all) {
    if (!modes_)
        return;
    modes_->button(all ? 1 : 0)->setChecked(true);
    // Checking a button that is already checked emits no signal, so the PDF button's visibility is
    // brought up to date here in that case too.
    applyMode();
}

void MonthKindDialog::applyMode() {
    if (pdf_)
        pdf_->setVisible(!allMonths());
}

void MonthKindDialog::chooseMonth(int month) {
    if (month < 1 || month > 12)
        return;
    // When the call comes from the box itself the index already matches, and the box is left
    // alone.
    if (monthBox()->currentIndex() != month - 1)
        monthBox()->setCurrentIndex(month - 1);
    // The property takes the month's name, which the pages print, while setPickedMonth below takes
    // the number that printMonthPages reads. Both must change together, or a page would carry the
    // wrong month's name.
    props().set(QStringLiteral("pickedmonth"), props().at(QStringLiteral("amonth"), month));
    if (monthSelectsOneMonth)
        setAllMonths(false);
    setPickedMonth(month);
}

void MonthKindDialog::initialise(const QString& scalname, const QString& sstylepick, int ssmonth,
                                 int sstartyear) {
    PropertyBag& p = props();
    p.set(QStringLiteral("calname"), scalname);
    p.set(QStringLiteral("stylepick"), sstylepick);
    p.set(QStringLiteral("smonth"), ssmonth);
    p.set(QStringLiteral("startyear"), sstartyear);
    load();
    filterProject();
    calendar::loaddays(*this, profile().grids);
    calendar::loadmonths(*this);
    fillMonthBox();
    // The month is kept as given, even outside 1 to 12. The box is moved only for a real month,
    // and only after fillMonthBox, since an index set on an empty combo box selects nothing.
    setPickedMonth(ssmonth);
    p.set(QStringLiteral("pickedmonth"), calendar::englishMonthName(ssmonth));
    p.set(QStringLiteral("pickedmonthname"), calendar::englishMonthName(ssmonth));
    if (ssmonth >= 1 && ssmonth <= 12)
        monthBox()->setCurrentIndex(ssmonth - 1);
}

void MonthKindDialog::addMonthControls(QBoxLayout* layout, QWidget* parent, QPushButton* pdf, bool withMode) {
    pdf_ = pdf;
    if (withMode) {
        layout->addWidget(printModeGroup(parent, modes_));
        // Switching modes emits this signal twice, once for the button going off and once for the
        // one going on; only the latter is acted on.
        connect(modes_, &QButtonGroup::idToggled, this, ui::guarded([this](int, bool on) {
                    if (on)
                        applyMode();
                }));
    }
    QComboBox* box = createMonthBox();
    box->setParent(parent);
    layout->addWidget(box);
    onMonthChosen = [this](int m) { chooseMonth(m); };
}

bool MonthKindDialog::printKindPage(const QString& layout, bool restyled) {
    // Noted before printing, so layoutsRun also lists a page that the user then cancels or that
    // fails.
    layoutsRun_ << layout;
    if (restyled)
        return printPage(layout);
    // A page that is not restyled bypasses printPage, so no theme row is sought and the layout
    // prints with its stored fonts and colours. The days table is selected and named as the driver
    // here instead.
    session().select(QStringLiteral("days"));
    report::RenderOptions opt;
    opt.driver = QStringLiteral("days");
    return report::printWithPreview(report::Layout::open(layout), *this, this, opt,
                                    projectPrintFile(props().get(QStringLiteral("calname")).toString()));
}

int MonthKindDialog::pdfKindPage(const QString& layout, const QString& file) {
    layoutsRun_ << layout;
    return pdfPage(layout, file);
}

void MonthKindDialog::takeJanuary() {
    // An all-months run leaves the picked month at 13, which is the usual way to get here. Only
    // the name is changed; the number that pickedMonth returns stays as it was.
    if (pickedMonth() > 12 || pickedMonth() < 1)
        props().set(QStringLiteral("pickedmonth"), props().at(QStringLiteral("amonth"), 1));
}

void MonthKindDialog::printMonthPages(const std::function<void(int, bool)>& pass,
                                      const std::function<void()>& page) {
    if (allMonths()) {
        // For each month pass must finish before page, which takes no month and prints whatever
        // pass prepared. An exception from either ends the loop at once, and the picked month is
        // then not set to 13.
        for (int m = 1; m <= 12; ++m) {
            pass(m, true);
            page();
        }
        setPickedMonth(13);
        return;
    }
    // The number is handed over unchecked, so after an all-months run pass can receive 13 and has
    // to cope with it.
    pass(pickedMonth(), false);
    page();
}

} // namespace calendra::printing

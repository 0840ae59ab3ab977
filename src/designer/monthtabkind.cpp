/*
 * Describes a twelve-month calendar designer as data and builds the form that runs on it. The free
 * functions produce the table fields, property names, page configs, steps and picker settings that
 * DesignerForm works from, with month numbers 1 to 12 serving as page numbers throughout.
 * MonthTabDesigner then adds the tabs, picker, year box and command buttons, and its overrides
 * adjust style display and saving. Tabs go in before the picker, which copies page 1's layouts,
 * and the year box must exist before the opening shows the current style.
 */
#include "designer/monthtabkind.h"
#include "designer/clicklabel.h"
#include "designer/datelistspanel.h"
#include "designer/pageframe.h"
#include "designer/photopage.h"
#include "designer/stylepicker.h"
#include "platform/core/paths.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/prompter.h"
#include "platform/ui/widgets.h"
#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>

namespace calendra::designer {

namespace {

constexpr int kMinYear = 1583, kMaxYear = 9999;

// Both tables start at January and hold twelve entries, because monthIndex() yields 0 to 11. The
// prefixes begin property names such as decstyle, so changing one changes which property is read
// and written.
const char* const kPrefixes[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                 "jul", "aug", "sep", "oct", "nov", "dec"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// Clamps instead of failing: month 0 gives index 0 (January) and month 13 gives 11 (December), so
// the table lookups stay in bounds.
int monthIndex(int month) {
    return qBound(1, month, 12) - 1;
}

} // namespace

QString monthPrefix(int month) {
    return QString::fromLatin1(kPrefixes[monthIndex(month)]);
}

QString monthTab(int month) {
    return monthName(month).left(3);
}

QString monthName(int month) {
    return QString::fromLatin1(kMonths[monthIndex(month)]);
}

// An unthemed kind leaves themeField and captionField unset and answers an empty property name for
// both items, so the two halves must stay in step.
PageKind monthTabKind(const QString& table, bool themed) {
    PageKind k;
    k.table = table;
    k.nameField = QStringLiteral("it_calname");
    k.pageField = QStringLiteral("it_month");
    k.tag = QStringLiteral("it_calname");
    for (int m = 1; m <= 12; ++m)
        k.pages.append(m);
    k.photoField = QStringLiteral("it_img");
    k.photos = 4;
    k.styleField = QStringLiteral("it_style");
    if (themed) {
        k.themeField = QStringLiteral("it_theme");
        k.captionField = QStringLiteral("it_caption");
    }
    // Captures themed by value because the function lives on in the returned kind. Photo 2 of page
    // 3 becomes marimage2filelocation, and the style of page 12 becomes decstyle.
    k.propertyName = [themed](int page, PageItem item, int n) {
        const QString p = monthPrefix(page);
        switch (item) {
        case PageItem::Photo:
            return p + QStringLiteral("image%1filelocation").arg(n);
        case PageItem::Style:
            return p + QStringLiteral("style");
        case PageItem::Theme:
            return themed ? p + QStringLiteral("theme") : QString();
        case PageItem::Caption:
            return themed ? p + QStringLiteral("caption") : QString();
        }
        return QString();
    };
    return k;
}

// Each page starts as a copy of the shared config. perMonth runs after the page number, tab,
// object name and title are set, so whatever it writes wins; it may be empty.
QVector<PageConfig> monthTabPages(const PageConfig& month,
                                  const std::function<void(int month, PageConfig&)>& perMonth) {
    QVector<PageConfig> pages;
    for (int m = 1; m <= 12; ++m) {
        PageConfig c = month;
        c.page = m;
        c.tab = monthTab(m);
        c.objectName = QStringLiteral("Page%1").arg(m);
        c.designTitle = monthName(m);
        if (perMonth)
            perMonth(m, c);
        pages.append(c);
    }
    return pages;
}

PageSteps monthTabSteps(const QString& chooserKind) {
    PageSteps s;
    s.activationSaves = true;
    s.clickSaves = true;
    s.editSaves = true;
    s.activateAtOpening = true; // the opening month's activation runs though its tab is current already
    s.chooserKind = chooserKind;
    return s;
}

PickerConfig monthTabPicker(int pages, const QRect& geometry) {
    PickerConfig p;
    p.objectName = QStringLiteral("Pageframe1");
    p.pages = pages;
    p.tabCaption = QStringLiteral("Page %1");
    // displayappropriatemonth() passes the same match mode explicitly, so a change here needs the
    // same change there.
    p.match = StyleMatch::FirstTwo;
    p.geometry = geometry;
    return p;
}

PickerConfig::Label styleCaption(const QRect& geometry) {
    return {1, QStringLiteral("Label1"), QStringLiteral("Click on a Style Below:"), geometry};
}

// Places are fractions of the photo area and hidden holds 1-based place numbers, which is how
// sheetSketch() reads them.
LayoutPage photoLayout(int number, QVector<QRectF> places, QVector<int> hidden) {
    LayoutPage l;
    l.number = number;
    l.places = std::move(places);
    l.hidden = std::move(hidden);
    return l;
}

void addDatesHint(PhotoPage& page, const QRect& geometry) {
    auto* hint = new ui::slabel(QStringLiteral("Dates"), &page);
    hint->setObjectName(QStringLiteral("Label5"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setStyleSheet(
        QStringLiteral("QLabel { background: rgb(250, 250, 250); color: rgb(120, 120, 120); }"));
    hint->setGeometry(geometry);
}

// Qt stacks later siblings on top, so controls meant to lie over these panels must be created
// after this call or raised.
void addHeaderPanels(PhotoPage& page, const QRect& theme, const QRect& caption) {
    auto* panel = new ShapeBox(QStringLiteral("Shape4"), &page, 10);
    panel->setGeometry(theme);
    panel->setFillColor(QColor(236, 236, 240));
    auto* panel2 = new ShapeBox(QStringLiteral("Shape24"), &page, 10);
    panel2->setGeometry(caption);
    panel2->setFillColor(QColor(236, 236, 240));
}

QPixmap sheetSketch(const LayoutPage& layout) {
    QPixmap sketch(96, 132);
    sketch.fill(Qt::white);
    QPainter g(&sketch);
    g.setPen(QColor(120, 120, 120));
    // A one-pixel pen draws the right and bottom edges one pixel past the rectangle, so it is
    // shrunk to keep them inside the pixmap.
    g.drawRect(sketch.rect().adjusted(0, 0, -1, -1));
    const QRectF area(6, 6, 84, 60);
    for (int i = 0; i < layout.places.size(); ++i) {
        if (layout.hidden.contains(i + 1))
            continue;
        const QRectF& f = layout.places[i];
        g.fillRect(QRectF(area.x() + f.x() * area.width(), area.y() + f.y() * area.height(),
                          f.width() * area.width(), f.height() * area.height()),
                   QColor(170, 190, 210));
    }
    // Decided by the list of places, not by what is visible: a layout whose places are all hidden
    // still gets the blank photo area and five date rows. Ten rows from y 10 end at 117, five from
    // 74 end at 126, both within the 132-pixel height.
    const bool datesOnly = layout.places.isEmpty();
    const int top = datesOnly ? 10 : 74, rows = datesOnly ? 10 : 5;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 7; ++c)
            g.fillRect(QRect(8 + c * 12, top + r * 11, 9, 8), QColor(225, 225, 225));
    return sketch;
}

// The parameter is moved from in the initializer list, so the body reads config_ and not config.
MonthTabDesigner::MonthTabDesigner(const QString& formName, const QString& calname, MonthTabConfig config,
                                   QWidget* parent)
    : DesignerForm(formName, calname, parent), config_(std::move(config)) {
    setWindowTitle(config_.title);
    setWindowIcon(designerIcon());
    setAttribute(Qt::WA_AlwaysShowToolTips);
}

void MonthTabDesigner::addMonthTabs(const QVector<PageConfig>& pages, const QRect& geometry) {
    auto* frame = new PageFrame(QStringLiteral("Pageframe3"), this);
    frame->setGeometry(geometry);
    buildPages(pages, frame);
    // On the tab bar alone: a style sheet on the frame would style every control of every page.
    // Set once the tabs are in, so the bar is laid out through it once rather than at every tab.
    frame->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 2px; min-width: 40px; }"));
}

StylePicker* MonthTabDesigner::addMonthPicker(const PickerConfig& config) {
    StylePicker* p = addPicker(config, {});
    // A thumbnail gets its picture when its picker page is made (on show or when asked for).
    const PhotoPage* first = pageAt(1);
    // Copied from January for the thumbnails of all months, since the picture function runs later.
    // Without a page 1 the list is empty.
    const QVector<LayoutPage> layouts = first ? first->config().layouts : QVector<LayoutPage>();
    // Captures copies of the config's functions and folder, so it does not reach back into the
    // form. The row's own picture is tried first, then the style folder's file named by code, then
    // a sketch.
    p->loadRowPictures([picture = config_.picture, sketch = config_.sketch, folder = config_.styleFolder,
                        layouts](const StyleRow& row) {
        QPixmap pm = picture(row.picture);
        if (pm.isNull())
            pm = picture(QStringLiteral("images/styles/%1/%2.jpg").arg(folder, row.code));
        // layoutPage counts from 1. A row with 0 asks for index -1, for which value() returns a
        // default layout, and the sketch shows dates only.
        if (pm.isNull())
            pm = sketch ? sketch(row) : sheetSketch(layouts.value(row.layoutPage - 1));
        return pm;
    });
    return p;
}

// Keeping the panel in lists_ also turns on the date synchronization in previewPrint().
DateListsPanel* MonthTabDesigner::addDateLists(const QRect& geometry) {
    lists_ = new DateListsPanel(session(), QStringLiteral("ucaldata"), this);
    lists_->setGeometry(geometry);
    return lists_;
}

QSpinBox* MonthTabDesigner::addYear(const QRect& geometry) {
    year_ = new ui::sspin(this);
    year_->setObjectName(QStringLiteral("Sspin2"));
    year_->setRange(kMinYear, kMaxYear);
    year_->setGeometry(geometry);
    return year_;
}

// Needs addYear() first, as year_ is used unchecked. The value is set before the signal is
// connected, so showing the stored year does not write it back; each call adds another connection,
// so call it once.
void MonthTabDesigner::followYear() {
    year_->setValue(startyear());
    on(year_, &QSpinBox::valueChanged, [this](int y) { setProp(QStringLiteral("startyear"), y); });
}

QLabel* MonthTabDesigner::addPicture(const QString& name, const QString& file, const QRect& geometry) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setScaledContents(true);
    l->setPixmap(config_.picture(file));
    l->setGeometry(geometry);
    return l;
}

// Hands the button back so that the add functions can create, connect and return it in one
// expression.
QPushButton* MonthTabDesigner::wire(QPushButton* button, const std::function<void()>& action) {
    on(button, &QPushButton::clicked, action);
    return button;
}

QPushButton* MonthTabDesigner::addSaveCommand() {
    return wire(ui::makeButton(this, QStringLiteral("Command1"), QStringLiteral(" Save"),
                               {.tip = QStringLiteral("Save Calendar Project"),
                                .picture = config_.picture(QStringLiteral("save.jpg")),
                                .geometry = {8, 616, 110, 38}}),
                [this] { savepics(); });
}

QPushButton* MonthTabDesigner::addDatesCommand(const QString& caption, int width) {
    return wire(ui::makeButton(this, QStringLiteral("Command11"), caption,
                               {.tip = QStringLiteral("Edit Calendar Dates"),
                                .picture = config_.picture(QStringLiteral("images\\dates.gif")),
                                .geometry = {122, 616, width, 38}}),
                [this] { openDateEditor(this, calname(), smonth(), startyear()); });
}

QPushButton* MonthTabDesigner::addPrintCommand() {
    return wire(ui::makeButton(this, QStringLiteral("Command5"), QStringLiteral(" Preview / Print"),
                               {.tip = QStringLiteral("Preview / Print Calendar"),
                                .picture = config_.picture(QStringLiteral("images\\print.jpg")),
                                .geometry = {8, 662, 150, 40}}),
                [this] { previewPrint(); });
}

QPushButton* MonthTabDesigner::addSponsorCommand(const QRect& geometry) {
    return wire(ui::makeButton(this, QStringLiteral("Command2"), QStringLiteral("Sponsorship Info"),
                               {.geometry = geometry}),
                [this] {
                    ui::open(this, ui::WallInfoArgs{{calname(), smonth(), startyear()}});
                });
}

QPushButton* MonthTabDesigner::addKitCommand(const QRect& geometry, const QString& tip) {
    return wire(
        ui::makeButton(this, QStringLiteral("Command14"), QStringLiteral("Order Kit"),
                       {.tip = tip, .geometry = geometry}),
        [] { openWebPage(makerSiteUrl(QStringLiteral("/calendarkits.htm?source=CalendraSoftware"))); });
}

void MonthTabDesigner::addHelp(const QString& name, const QRect& geometry, const QString& title,
                               const QString& text) {
    auto* h = new ClickLabel(name, this);
    h->setPixmap(config_.picture(QStringLiteral("images\\help.jpg")));
    h->setScaledContents(true);
    h->setGeometry(geometry);
    // Title and text are captured by copy, because the references passed in may be gone by the
    // time of a click.
    on(h, &ClickLabel::clicked, [this, title, text] { infoBox(this, title, text); });
}

// The base step runs first; the year box then takes the startyear that openingValues() set earlier
// in the opening.
void MonthTabDesigner::showCurrentStyle() {
    DesignerForm::showCurrentStyle();
    followYear();
}

void MonthTabDesigner::displayappropriatemonth() {
    const int n = smonth();
    if (n < 1 || n > 12)
        return;
    const QString pick = prop(QStringLiteral("stylepick"));
    // Stored before the lookup, so the pick is kept even when no thumbnail matches it, and before
    // the tab change, whose activation may save the page.
    store().setValue(n, PageItem::Style, pick);
    StylePicker* picker = stylePicker();
    const StyleRow* row = picker ? picker->match(pick, StyleMatch::FirstTwo, true) : nullptr;
    if (!row)
        return;
    picker->highlight(*row);
    // Activates only when another tab is current, so restyling the month on show does not run its
    // activation again. The layout is turned afterwards, on the page now in front.
    if (PageFrame* frame = pageFrame(); frame && frame->currentIndex() != tabOf(n))
        frame->activate(tabOf(n));
    turnTo(n, *row);
}

void MonthTabDesigner::showPageStyle(int page, const QString& value) {
    // The empty test must come first, since at(0) needs a character. A value with a leading blank
    // counts as blank whatever follows, and the page keeps its layout.
    if (config_.clickIgnoresBlank && (value.isEmpty() || value.at(0) == QLatin1Char(' ')))
        return;
    DesignerForm::showPageStyle(page, value);
}

// Warns at most once per form when none of the twelve months has a row, then saves regardless. The
// search stops at the first month found.
void MonthTabDesigner::savepics() {
    if (!config_.noRowsWarning.isEmpty()) {
        bool any = false;
        for (int m = 1; m <= 12 && !any; ++m)
            any = store().locatePage(m);
        if (!any && !warned_) {
            // Set before the message box, which runs its own event loop, so a save triggered
            // meanwhile does not warn again.
            warned_ = true;
            ui::prompter().message(this, config_.noRowsWarning, QMessageBox::Ok, QMessageBox::Warning);
        }
    }
    DesignerForm::savepics();
}

ui::MonthPrintArgs MonthTabDesigner::printArgs() const {
    return {calname(), prop(QStringLiteral("stylepick")), smonth(), startyear(), std::nullopt};
}

void MonthTabDesigner::previewPrint() {
    DesignerCommands c;
    c.parent = this;
    // Without date lists the callback stays empty.
    if (lists_)
        c.sync = [this] { selectionSync(session(), QStringLiteral("ucaldata")); };
    c.save = [this] { savepics(); };
    // printArgs() is evaluated when the dialog opens, not here, so it picks up the style, month
    // and year current at that moment.
    c.openPrint = [this] { ui::open(config_.printDialog, this, printArgs()); };
    c.previewPrint();
}

} // namespace calendra::designer

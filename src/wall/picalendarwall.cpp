/*
 * Builds the wall designer's window and keeps three things in step: the page properties, the
 * project's stored rows and the widgets. The constructor sets the page kind, makes the controls
 * and then runs the opening. Activating a month page puts the year that month prints into the
 * startyear property, and the titles are drawn from it. These steps share one store cursor, so a
 * row must be located before its fields are read or replaced. The print and order callbacks read
 * the properties when they run, not when they are made.
 */
#include "wall/picalendarwall.h"
#include "designer/clicklabel.h"
#include "designer/clipboardformats.h"
#include "designer/datelistspanel.h"
#include "designer/pageframe.h"
#include "designer/photopage.h"
#include "designer/stylepicker.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/widgets.h"
#include "wall/wallbackpage.h"
#include "wall/wallconfig.h"
#include "wall/walldialogs.h"
#include "wall/wallpictures.h"
#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace calendra::wall {

using designer::PageItem;

WallDesigner::WallDesigner(const QString& calname, QWidget* parent)
    : designer::DesignerForm(QStringLiteral("picalendarwall"), calname, parent) {
    setWindowTitle(QStringLiteral("Calendra Version 5"));
    setWindowIcon(designerIcon());
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // These start blank. Later chooseBackTemplate() fills backtemp and the beforeOrder callback
    // fills caltype.
    for (const char* p : {"backtemp", "caltype", "backcoverstyle", "sbackstyle"})
        setProp(QString::fromLatin1(p), QString());
    // The kind names the table, fields and properties of a page, so it is set before stored pages
    // are looked up.
    setKind(wallPageKind(), wallSteps());
    decodeOpeningAhead(); // the decodes are the longest steps of the opening

    // Load: the two print-choice lists, before the controls.
    designer::buildDateLists(session(), QStringLiteral("ucaldata"));
    openThemesOnFirstUse();

    // The controls must exist before the next two calls: refill() works on lists_, and
    // refreshStartBoxes(), which has a case for the opening, writes to the start boxes unchecked.
    buildScreen();
    lists_->refill();
    runOpening();
}

// The member pointers name widgets parented within this window, which Qt deletes with it.
WallDesigner::~WallDesigner() = default;

void WallDesigner::buildScreen() {
    // The parts are placed by pixel geometry, without layouts, so the size is fixed to fit them:
    // the right column ends at 662 + 330 = 992 and the bottom buttons at 662 + 40 = 702.
    setFixedSize(1000, 712);

    auto* frame = new designer::PageFrame(QStringLiteral("Pageframe4"), this);
    frame->setGeometry(8, 8, 644, 600);
    buildPages(wallPages(), frame);
    back_ = new WallBackPage(frame);
    // Continues the names from wallPages(), which are the page number plus 1: the cover is Page1
    // and December Page13.
    back_->setObjectName(QStringLiteral("Page14"));
    frame->addTab(back_, QStringLiteral("Back"));
    // On the tab bar alone: a style sheet on the frame would style every control of every page.
    // Set once the tabs are in, so the bar is laid out through it once rather than at every tab.
    frame->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 2px; min-width: 40px; }"));
    // Two separate steps for the user: choosing an option records its letter, while GO opens the
    // screen that belongs to it.
    connect(back_, &WallBackPage::optionClicked, this, ui::guarded(this, &WallDesigner::chooseBackTemplate));
    connect(back_, &WallBackPage::goClicked, this, ui::guarded(this, &WallDesigner::goBackTemplate));

    ui::makeLabel(this, QStringLiteral("Label10"), QStringLiteral(" Photo Page Templates "),
                  {.geometry = {662, 8, 330, 20}});
    const auto picture = [](const QString& f) { return wallPixmap(f); };
    // The order of these two calls counts: coverPicker() and monthPicker() fetch them as picker 0
    // and picker 1, and the page configuration uses the same numbers. Both occupy the same
    // rectangle, so the cover's starts hidden.
    addPicker(wall::coverPicker(), picture)->hide();
    addPicker(wall::monthPicker(), picture);

    ui::makeLabel(this, QStringLiteral("Label1"),
                  QStringLiteral("Click on photo boxes below to insert your photos"),
                  {.geometry = {662, 224, 330, 18}});
    lists_ = new designer::DateListsPanel(session(), QStringLiteral("ucaldata"), this);
    lists_->setGeometry(662, 246, 330, 250);

    ui::makeLabel(this, QStringLiteral("Label2"), QStringLiteral(" Starting Month "),
                  {.geometry = {662, 502, 150, 18}});
    // Both start boxes are read-only displays of the row. The values are changed in the dialog
    // behind the Edit button.
    stmonthBox_ = new ui::stext(this);
    stmonthBox_->setObjectName(QStringLiteral("text2"));
    stmonthBox_->setReadOnly(true);
    stmonthBox_->setGeometry(662, 522, 110, 24);
    styearBox_ = new ui::stext(this);
    styearBox_->setObjectName(QStringLiteral("Text1"));
    styearBox_->setReadOnly(true);
    styearBox_->setGeometry(776, 522, 60, 24);
    auto* startEdit = ui::makeButton(this, QStringLiteral("Command7"), QStringLiteral("Edit"),
                                     {.geometry = {840, 521, 56, 26}});
    // The project, page and year are read at each click, so the dialog gets the current ones. The
    // boxes are refreshed whatever the dialog's outcome, as no result is tested.
    connect(startEdit, &QPushButton::clicked, this, ui::guarded([this] {
                openStartMonthDialog(this, calname(), smonth(), startyear());
                refreshStartBoxes();
            }));

    auto* save = ui::makeButton(this, QStringLiteral("Command2"), QStringLiteral("  Save"),
                                {.tip = QStringLiteral("Save Calendar Project"),
                                 .picture = wallPixmap(QStringLiteral("save.jpg")),
                                 .geometry = {8, 616, 110, 38}});
    connect(save, &QPushButton::clicked, this, ui::guarded([this] { savepics(); }));
    auto* dates = ui::makeButton(this, QStringLiteral("Command11"), QStringLiteral("  Add or Edit Dates"),
                                 {.tip = QStringLiteral("Edit Calendar Dates"),
                                  .picture = wallPixmap(QStringLiteral("dates.gif")),
                                  .geometry = {122, 616, 160, 38}});
    connect(dates, &QPushButton::clicked, this,
            ui::guarded([this] { designer::openDateEditor(this, calname(), smonth(), startyear()); }));
    auto* pics = ui::makeButton(this, QStringLiteral("Command4"), QStringLiteral(" Add or Edit Date Pics"),
                                {.tip = QStringLiteral("Edit Calendar Dates"),
                                 .picture = wallPixmap(QStringLiteral("picturesetes.gif")),
                                 .geometry = {286, 616, 170, 38}});
    connect(pics, &QPushButton::clicked, this,
            ui::guarded([this] { designer::openDayPictureEditor(this, calname(), smonth(), startyear()); }));
    auto* sponsor = ui::makeButton(this, QStringLiteral("Command6"), QStringLiteral("Sponsorship Info"),
                                   {.geometry = {460, 616, 130, 38}});
    connect(sponsor, &QPushButton::clicked, this,
            ui::guarded([this] { openSponsorDialog(this, calname(), smonth(), startyear()); }));
    auto* narr = ui::makeButton(this, QStringLiteral("Command1"), QStringLiteral("Narrative Text"),
                                {.geometry = {594, 616, 120, 38}});
    // Unlike the date, picture and sponsor editors on this row, this one is handed the designer's
    // own session.
    connect(narr, &QPushButton::clicked, this,
            ui::guarded([this] { openNarrativeEditor(this, session(), calname(), smonth()); }));

    auto* print = ui::makeButton(this, QStringLiteral("Command5"), QStringLiteral(" Preview / Print"),
                                 {.tip = QStringLiteral("Preview / Print Calendar"),
                                  .picture = wallPixmap(QStringLiteral("print.jpg")),
                                  .geometry = {8, 662, 150, 40}});
    connect(print, &QPushButton::clicked, this, ui::guarded([this] { commands().previewPrint(); }));
    check1_ = new QCheckBox(
        QStringLiteral("I have previewed my calendar and I approve it for printing and agree to the"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setGeometry(164, 668, 452, 28);
    // toggled fires when the box is ticked and when it is cleared, so both run the preview. The
    // tick itself is read through the approved callback in commands().
    connect(check1_, &QCheckBox::toggled, this, ui::guarded([this] { commands().previewPrint(); }));
    // A separate label, so that this one word can be clicked without toggling the box. It starts
    // where the check box ends, at 164 + 452 = 616, and completes its sentence.
    auto* terms = new designer::ClickLabel(QStringLiteral("Label40"), this);
    terms->setText(QStringLiteral("<u>terms.</u>"));
    terms->setGeometry(616, 672, 44, 20);
    connect(terms, &designer::ClickLabel::clicked, this, ui::guarded([] {
                designer::openWebPage(designer::printServiceUrl(QStringLiteral("/terms.htm")));
            }));
    auto* order = ui::makeButton(this, QStringLiteral("Command8"), QStringLiteral(" Order Calendar"),
                                 {.tip = QStringLiteral("Order Calendar"), .geometry = {664, 662, 130, 40}});
    connect(order, &QPushButton::clicked, this, ui::guarded([this] { commands().order(); }));
    auto* help1 = new designer::ClickLabel(QStringLiteral("Image5"), this);
    help1->setPixmap(wallPixmap(QStringLiteral("help.jpg")));
    help1->setScaledContents(true);
    help1->setGeometry(798, 668, 28, 28);
    connect(help1, &designer::ClickLabel::clicked, this, ui::guarded([this] {
                designer::infoBox(
                    this, QStringLiteral("Order Calendar"),
                    QStringLiteral(
                        "We professionally print your calendars on heavyweight paper, plastic coil "
                        "bind them, and ship them to your door - Great if you need several calendars made"));
            }));
    auto* kit =
        ui::makeButton(this, QStringLiteral("Command14"), QStringLiteral("Order Kit"),
                       {.tip = QStringLiteral("Order Wall Calendar Kit"), .geometry = {832, 662, 120, 40}});
    connect(kit, &QPushButton::clicked, this, ui::guarded([] {
                designer::openWebPage(
                    designer::makerSiteUrl(QStringLiteral("/calendarkits.htm?source=CalendraSoftware")));
            }));
    auto* help2 = new designer::ClickLabel(QStringLiteral("Image2"), this);
    help2->setPixmap(wallPixmap(QStringLiteral("help.jpg")));
    help2->setScaledContents(true);
    help2->setGeometry(958, 668, 28, 28);
    connect(
        help2, &designer::ClickLabel::clicked, this, ui::guarded([this] {
            designer::infoBox(
                this, QStringLiteral("Order Kit"),
                QStringLiteral("The wall calendar kit includes 15 sheets of prepunched photo calendar paper "
                               "and plastic binder allowing you to create and print your 12-month bound "
                               "calendar at home."));
        }));
}

// Makes the controls first, so a caller can use them before the tab has ever been shown. Repeated
// calls cost nothing, as build() returns at once after the first.
WallBackPage* WallDesigner::backPage() const {
    back_->build();
    return back_;
}

// Null while there is no cover page or its controls are not made yet, so callers must check the
// result.
QPushButton* WallDesigner::useCoverThemeButton() const {
    designer::PhotoPage* cover = photoPage(kCover);
    return cover ? cover->findChild<QPushButton*>(QStringLiteral("Scommand2"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

// Exactly one month page matches, for example page 7 in July; the cover is page 0 and is not
// decoded here.
void WallDesigner::decodeOpeningAhead() {
    // The page the opening shows (the month of the day), before the screen is made.
    for (const designer::PageConfig& p : wallPages())
        if (p.page == today().month())
            decodeStoredPage(p, [rows = monthStyles()](const QString& style) {
                // Turns the stored style code into the layout page whose photos are needed: M4A
                // gives 6, and a code that matches no row gives 0. The pointer refers into rows,
                // which the lambda holds as its own copy, so it stays valid here.
                const designer::StyleRow* r =
                    designer::matchStyle(rows, style, designer::StyleMatch::Prefix, false);
                return r ? r->layoutPage : 0;
            });
}

// Hooks up the parts that exist only on the cover, once they have been made; month pages need
// nothing more.
void WallDesigner::pageBuilt(designer::PhotoPage& page) {
    if (page.page() != kCover)
        return;
    // Earlier refreshes returned without effect because the title band did not exist, so it gets
    // its style and year now.
    refreshCoverTitle();
    if (auto* all = page.findChild<QPushButton*>(QStringLiteral("Scommand2"), Qt::FindDirectChildrenOnly))
        connect(all, &QPushButton::clicked, this, ui::guarded([this] { useCoverThemeForAllMonths(); }));
}

// Shows the start month and year from the row the cursor stands on, so callers locate the page's
// row first. On the cover it also corrects startyear, which may still hold the year of the last
// month shown.
void WallDesigner::refreshStartBoxes() {
    db::Cursor& c = store().cursor();
    if (!opening()) // the start-month dialog writes the rows in a session of its own
        c.refresh();
    stmonthBox_->setText(c.value(QStringLiteral("wl_stmonth")).toString().trimmed());
    const QVariant y = c.value(QStringLiteral("wl_styear"));
    // The year field is read as a double and rounded, so 2025.0 shows as 2025; past the last row
    // the box is left blank instead of showing 0.
    styearBox_->setText(c.eof() ? QString() : QString::number(qRound(y.toDouble())));
    // The cover prints the calendar's start year, so on the cover the designer's year is that one.
    if (smonth() == kCover && !c.eof())
        setProp(QStringLiteral("startyear"), qRound(y.toDouble()));
    // Comes last, because the band takes its year from the startyear property that may just have
    // changed.
    refreshCoverTitle();
}

// The cover's title band: the cover style's, with the year the cover prints.
void WallDesigner::refreshCoverTitle() {
    // There is nothing to update until the cover is built, so this may be called at any time, also
    // while the window is opening.
    designer::PhotoPage* cover = photoPage(kCover);
    CoverTitle* title = cover && cover->isBuilt() ? coverTitle(cover) : nullptr;
    if (!title)
        return;
    // The band hides itself for style C6 and shows for other codes, so the style must be passed on
    // again after each change.
    title->setStyle(store().value(kCover, designer::PageItem::Style));
    // Uses startyear as it stands; a caller that changes the year must set the property before
    // calling.
    title->setYear(QString::number(startyear()));
}

// The base class turns the page first. Only then does the band read the cover's style, so going
// from C1 to C6 hides it and going back shows it again.
void WallDesigner::turnTo(int page, const designer::StyleRow& row) {
    DesignerForm::turnTo(page, row);
    if (page == kCover)
        refreshCoverTitle();
}

// Activation ----------------------------------------------------------------------------------

void WallDesigner::pageActivated(designer::PhotoPage& page, bool hasRow) {
    const int p = page.page();
    // Month pages only. The cover has no month title, and its year is set in refreshStartBoxes().
    if (p >= 1) {
        db::Cursor& c = store().cursor();
        if (hasRow) {
            // Months before the starting month belong to the following year: with a start of
            // October 2024, March gives 2025 and November 2024. A blank or unknown start month
            // gives no value, and startyear then keeps what it had.
            if (auto y = pageYear(p, c.value(QStringLiteral("wl_stmonth")).toString(),
                                  qRound(c.value(QStringLiteral("wl_styear")).toDouble())))
                setProp(QStringLiteral("startyear"), *y);
        }
        // Built after startyear is set, so the heading carries this month's own year, such as
        // March 2025.
        page.theme().title->setText(englishMonth(p) + QLatin1Char(' ') + QString::number(startyear()));
    }
    refreshStartBoxes();
}

// Themes --------------------------------------------------------------------------------------

void WallDesigner::useCoverThemeForAllMonths() {
    // Saved first, so photos and captions placed since the last save are kept by the reload.
    savepics();
    // Read once before the loop, since locatePage() moves the shared cursor from row to row.
    const QString theme = store().value(kCover, PageItem::Theme);
    // One transaction, so the months change together or not at all. A month without a row is
    // skipped, and no row is added for it.
    session().database().transaction([&] {
        for (int m = 1; m <= 12; ++m)
            if (store().locatePage(m))
                store().cursor().replace(store().kind().themeField, theme);
    });
    // The loop changed only the rows. Without this reload the page properties would keep the old
    // themes, and the next save would write them back.
    loadpics();
}

// Back cover ----------------------------------------------------------------------------------

void WallDesigner::otherTabClicked(int) {
    // The back cover uses neither the cover's nor the months' photo styles, so both pickers go
    // away.
    coverPicker()->hide();
    monthPicker()->hide();
    // Set before refreshStartBoxes() below, which would otherwise still treat the cover as current
    // and change startyear.
    setSmonth(kBackCover);
    const bool row = store().locatePage(kBackCover);
    // locatePage() has put the cursor on the back cover's row, so the field can be read directly.
    // Without a row the blank value makes the page show option A.
    back_->showTemplate(row ? store().cursor().value(QStringLiteral("backtemp")).toString() : QString());
    refreshStartBoxes();
}

// Records the choice at once in the property and, where the back cover has a row, in that row too;
// it does not wait for Save. Without a row only the property holds it.
void WallDesigner::chooseBackTemplate(const QString& letter) {
    setSmonth(kBackCover);
    const bool row = store().locatePage(kBackCover);
    setProp(QStringLiteral("backtemp"), letter);
    if (row)
        store().cursor().replace(QStringLiteral("backtemp"), letter);
    // Safe from looping: showTemplate() sets the radio button with its signals blocked, so this is
    // not called again.
    back_->showTemplate(letter);
}

// Handles the letters that have a GO button. A, meaning no back cover, has none, and other letters
// do nothing.
void WallDesigner::goBackTemplate(const QString& letter) {
    if (letter == QLatin1String("B"))
        openPhoneDirectory(this);
    else if (letter == QLatin1String("C"))
        reject(); // back to the hub; nothing is saved on closing
    else if (letter == QLatin1String("E"))
        openBackCoverText(this);
    else if (letter == QLatin1String("F"))
        openBackCoverColumns(this);
}

// Commands ------------------------------------------------------------------------------------

designer::DesignerCommands WallDesigner::commands() const {
    // The callbacks save and set properties, which a const method could not do through its own
    // this. They keep this pointer, so they must not be run after the window is gone.
    auto* self = const_cast<WallDesigner*>(this);
    designer::DesignerCommands c;
    c.parent = self;
    c.save = [self] { self->savepics(); };
    c.sync = [self] { designer::selectionSync(self->session(), QStringLiteral("ucaldata")); };
    c.openPrint = [self] {
        openWallPrintDialog(self, {.calname = self->calname(),
                                   .coverStyle = self->prop(QStringLiteral("coverstyle")),
                                   .backCoverStyle = self->prop(QStringLiteral("backcoverstyle")),
                                   .stylePick = self->prop(QStringLiteral("stylepick")),
                                   .page = self->smonth(),
                                   .year = self->startyear(),
                                   .datesStyle = self->prop(QStringLiteral("sbackstyle"))});
    };
    // Must run before openOrder, which passes caltype on as the order's kind; until this has run,
    // that property is blank.
    c.beforeOrder = [self] { self->setProp(QStringLiteral("caltype"), QStringLiteral("WALL")); };
    c.openOrder = [self] {
        openWallOrderScreen(self, {.calname = self->calname(),
                                   .coverStyle = self->prop(QStringLiteral("coverstyle")),
                                   .backCoverStyle = self->prop(QStringLiteral("backcoverstyle")),
                                   .stylePick = self->prop(QStringLiteral("stylepick")),
                                   .month = self->smonth(),
                                   .year = self->startyear(),
                                   .kind = self->prop(QStringLiteral("caltype")),
                                   .theme = self->themes().value(QStringLiteral("themename")).toString(),
                                   .datesStyle = self->prop(QStringLiteral("sbackstyle")),
                                   .annualLayout = QStringLiteral("1")});
    };
    // Asks the box at the moment of the call, so a tick made or cleared after commands() returned
    // still counts.
    c.approved = [self] { return self->check1_->isChecked(); };
    return c;
}

} // namespace calendra::wall

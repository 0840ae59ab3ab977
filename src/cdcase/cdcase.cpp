/*
 * Builds the designer screen for CD case calendars on top of the shared month-tab designer. The
 * helpers at the top describe the pages, photo layouts and style picker as configuration, which
 * buildScreen hands to the base class. The class itself adds the holiday symbol, kept in the first
 * row of the days table, and the approval box with the order. The constructor sets properties and
 * the table kind first, then opens tables, builds the controls and runs the opening. Methods that
 * open days select the designer's own alias again before they return.
 */
#include "cdcase/cdcase.h"
#include "cdcase/cdcasekind.h"
#include "designer/clicklabel.h"
#include "designer/datelistspanel.h"
#include "designer/photopage.h"
#include "platform/db/cursor.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/widgets.h"
#include <QCheckBox>
#include <QEvent>

namespace calendra::cd {

using designer::LayoutPage;

namespace {

constexpr int kMay = 5;

// The CD card stands upright: its photo over the month's dates, where the printed card has them
// (the photo frame in the proportions of the card's photo area).
const QRect kBorder(110, 104, 414, 480);
// Lies inside kBorder and ends at y = 320, which leaves the lower part of the card, down to y =
// 584, for the dates.
const QRect kPhotos(111, 110, 413, 210);

// Layout 1: one photo (A1); 2: three (A2, B1); 3: photo 1, photo 2's slot hidden (B2);
// 4: one photo (C1, C2).
QVector<LayoutPage> monthLayouts() {
    using designer::photoLayout;
    // Positions and sizes are fractions, with an outer margin of 0.03. In layout 2 the large photo
    // ends at 0.03 + 0.62 = 0.65 and the two small ones start at 0.67; these end at 0.485 and
    // 0.97, one above the other.
    return {photoLayout(1, {QRectF(0.03, 0.03, 0.94, 0.94)}),
            photoLayout(2, {QRectF(0.03, 0.03, 0.62, 0.94), QRectF(0.67, 0.03, 0.30, 0.455),
                            QRectF(0.67, 0.515, 0.30, 0.455)}),
            photoLayout(3, {QRectF(0.03, 0.03, 0.94, 0.94), QRectF(0.03, 0.03, 0.1, 0.1)}, {2}),
            photoLayout(4, {QRectF(0.15, 0.03, 0.70, 0.94)})};
}

designer::MonthTabConfig cdConfig() {
    designer::MonthTabConfig c;
    c.title = QStringLiteral("Create a CD Case Calendar");
    c.styleFolder = QStringLiteral("cdcase");
    c.noRowsWarning =
        QStringLiteral("This project has no CD case calendar records, so nothing could be saved.");
    // A tab click shows a code that matches none of the six (blank included) as nothing.
    c.clickIgnoresBlank = true;
    c.printDialog = QStringLiteral("printcdcase");
    return c;
}

// One configuration serves as the pattern for all months, and the callback at the end adjusts it
// for a single month. A change to c thus reaches every tab, while a change for one month belongs
// in the callback.
QVector<designer::PageConfig> cdPages() {
    designer::PageConfig c;
    c.look.border = kBorder;
    c.look.sheet = QSizeF(4.787, 5.537); // the case's card
    c.look.titleLayout = QStringLiteral("cdcalendar");
    c.look.photos = kPhotos;
    c.look.slotFrame = 2; // a thin border round each photo, as it prints
    c.look.background = [](designer::PhotoPage& page) {
        designer::addHeaderPanels(page, QRect(14, 38, 606, 34), QRect(14, 68, 606, 32));
    };
    c.look.extras = [](designer::PhotoPage& page) {
        // The hint covers y = 350 to 570, below the photos and still within the border.
        designer::addDatesHint(page, QRect(123, 350, 388, 220));
    };
    c.layouts = monthLayouts();
    // The activation compares trimmed names; "Edit" takes the name as held, blanks and all.
    c.activationMatch = designer::ThemeMatch::Exact;
    c.editMatch = designer::ThemeMatch::Prefix;
    return designer::monthTabPages(c, [](int m, designer::PageConfig& month) {
        // m is captured by copy because slotOptions is called after this callback has returned.
        month.slotOptions = [m](int layoutPage, int, designer::PhotoSlot::Options& o) {
            o.filter = QStringLiteral("Pictures (*.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP)");
            // May's three-photo layout offers every picture type; a cancelled picker keeps the
            // photo there as on every other slot.
            if (m == kMay && layoutPage == 2)
                o.filter = QStringLiteral("Pictures (*.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP *.png *.PNG "
                                          "*.gif *.GIF *.tif *.tiff *.webp)");
        };
    });
}

} // namespace

designer::PickerConfig cdPicker() {
    designer::PickerConfig p = designer::monthTabPicker(3);
    // Takes the style code, the picker page, the thumbnail's control, the picture number, the
    // layout page and the box. B2, for example, sits on picker page 2, shows images/cd4.jpg and
    // uses layout 3.
    const auto row = [](const char* code, int page, const char* thumb, int n, int layout, int box) {
        return designer::StyleRow{QString::fromLatin1(code),
                                  page,
                                  QString::fromLatin1(thumb),
                                  QStringLiteral("images/cd%1.jpg").arg(n),
                                  layout,
                                  box,
                                  true};
    };
    // The layout page alone does not identify a style: A2 and B1 share layout 2, and C1 and C2
    // share layout 4. Codes have to stay distinct, since they are what tells such pairs apart.
    p.rows = {row("A1", 1, "Image1", 1, 1, 1), row("A2", 1, "Image2", 2, 2, 2),
              row("B1", 2, "Image1", 3, 2, 1), row("B2", 2, "Image2", 4, 3, 2),
              row("C1", 3, "Image1", 5, 4, 1), row("C2", 3, "Image2", 6, 4, 2)};
    p.labels = {designer::styleCaption(QRect(10, 148, 300, 16))};
    return p;
}

CdCaseDesigner::CdCaseDesigner(const QString& calname, QWidget* parent)
    : designer::MonthTabDesigner(QStringLiteral("cdcase"), calname, cdConfig(), parent) {
    // These start out empty so that a later read finds a value: printArgs reads whichpage, and
    // order passes the others on to the order screen.
    for (const char* p : {"caltype", "whichpage", "coverstyle", "backcoverstyle", "sbackstyle"})
        setProp(QString::fromLatin1(p), QString());
    setKind(designer::monthTabKind(kindDescriptor().tableName()),
            designer::monthTabSteps(QStringLiteral("cd")));

    designer::buildDateLists(session(), QStringLiteral("ucaldata"));
    openThemesOnFirstUse();
    session().use(QStringLiteral("days"));

    // holiday_ and check1_ are null until buildScreen has run, so nothing that leads to
    // showCurrentStyle, order or the date lists may come before it. That is why the refill and the
    // opening follow.
    buildScreen();
    dateLists()->refill();
    runOpening();
}

// The month tabs fill the left side up to x = 652, and the picker, date lists, year and holiday
// symbol stand in a column from x = 662. The commands run along the bottom. Positions are fixed
// pixels in a window of 1000 by 712, so moving one control means checking its neighbours.
void CdCaseDesigner::buildScreen() {
    resize(1000, 712);
    addMonthTabs(cdPages(), QRect(8, 8, 644, 600));

    ui::makeLabel(this, QStringLiteral("Label10"), QStringLiteral("Templates"),
                  {.geometry = {662, 8, 330, 20}});
    // Tab indexes start at 0, so this names the third picker page, the one with C1 and C2.
    addMonthPicker(cdPicker())->setTabText(2, QStringLiteral("Page3"));
    ui::makeLabel(this, QStringLiteral("Label4"),
                  QStringLiteral("Click on photo boxes below to insert your photos"),
                  {.geometry = {662, 226, 300, 18}});
    addPicture(QStringLiteral("Image1"), QStringLiteral("images\\picturesetes.gif"), QRect(962, 222, 26, 26));
    addDateLists(QRect(662, 252, 330, 250));
    ui::makeLabel(this, QStringLiteral("Label13"), QStringLiteral(" Year  "),
                  {.geometry = {662, 510, 44, 24}});
    addYear(QRect(708, 508, 80, 26));
    ui::makeLabel(this, QStringLiteral("Label6"),
                  QStringLiteral("Holiday Denote Symbol  Leave blank for none"),
                  {.geometry = {662, 542, 270, 24}});
    holiday_ = new ui::stext(this);
    holiday_->setObjectName(QStringLiteral("Text1"));
    holiday_->setGeometry(934, 540, 50, 26);
    // The symbol has no save step of its own: eventFilter stores it when the box loses the focus.
    holiday_->installEventFilter(this);

    addSaveCommand();
    addDatesCommand(QStringLiteral("  Add or Edit Dates"), 160);
    addSponsorCommand(QRect(286, 616, 130, 38));
    addPrintCommand();
    // The sentence continues in the "terms." label below, which starts at x = 616, exactly where
    // this box ends (164 + 452). Move or reword the two together.
    check1_ = new QCheckBox(
        QStringLiteral("I have previewed my calendar and I approve it for printing and agree to the"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setGeometry(164, 668, 452, 28);
    // toggled fires when the box is ticked and also when it is cleared, so both open the preview.
    // The order reads the box's state separately, through approved.
    on(check1_, &QCheckBox::toggled, [this] { previewPrint(); });
    auto* terms = new designer::ClickLabel(QStringLiteral("Label40"), this);
    terms->setText(QStringLiteral("terms."));
    QFont tf = terms->font();
    tf.setUnderline(true);
    terms->setFont(tf);
    terms->setGeometry(616, 672, 44, 20);
    on(terms, &designer::ClickLabel::clicked,
       [] { designer::openWebPage(designer::printServiceUrl(QStringLiteral("/terms.htm"))); });
    wire(ui::makeButton(this, QStringLiteral("Command4"), QStringLiteral("Order Calendar"),
                        {.tip = QStringLiteral("Order Calendar"), .geometry = {664, 662, 120, 40}}),
         [this] { order(); });
    addHelp(QStringLiteral("Image5"), QRect(788, 668, 28, 28), QStringLiteral("Order Calendar"),
            QStringLiteral("We professionally print your calendars and ship them to your door"));
    addKitCommand(QRect(822, 662, 120, 40), QStringLiteral("Order Calendar Kit"));
    addHelp(
        QStringLiteral("Image2"), QRect(948, 668, 28, 28), QStringLiteral("Order Kit"),
        QStringLiteral("The cd calendar kit includes 15 sheets of precut photo calendar paper and plastic "
                       "cd case allowing you to create and print your 12-month cd case calendar at home."));
}

// After the base class has shown the style, this loads the holiday symbol from the first row of
// days. With no row there, the box is blank and read-only, which also keeps eventFilter from
// storing anything. The limit of five characters is set before the text, so a longer stored value
// is shown cut.
void CdCaseDesigner::showCurrentStyle() {
    MonthTabDesigner::showCurrentStyle();
    db::Cursor& days = session().use(QStringLiteral("days"));
    days.goTop();
    holiday_->setMaxLength(5);
    holiday_->setText(days.eof() ? QString() : days.value(QStringLiteral("holiday")).toString().trimmed());
    holiday_->setReadOnly(days.eof());
    // Opening days changed the selected alias; this goes back to the designer's table for code
    // that works on the current selection.
    session().select(store().kind().alias);
}

// Writes to the same first row that showCurrentStyle reads, and does nothing to an empty table.
// The text is passed on as typed, while reading trims it, so blanks around a symbol do not show up
// again.
void CdCaseDesigner::storeHolidaySymbol() {
    db::Cursor& days = session().use(QStringLiteral("days"));
    days.goTop();
    if (!days.eof())
        days.replace(QStringLiteral("holiday"), holiday_->text());
    session().select(store().kind().alias);
}

ui::MonthPrintArgs CdCaseDesigner::printArgs() const {
    ui::MonthPrintArgs a = MonthTabDesigner::printArgs();
    a.pageCode = prop(QStringLiteral("whichpage"));
    return a;
}

// Supplies the steps of an order as callbacks and leaves their sequence to c.order(). One
// dependency matters here: beforeOrder sets caltype and openOrder reads it, so beforeOrder has to
// run first.
void CdCaseDesigner::order() {
    designer::DesignerCommands c;
    c.parent = this;
    c.sync = [this] { designer::selectionSync(session(), QStringLiteral("ucaldata")); };
    c.save = [this] { savepics(); };
    c.beforeOrder = [this] { setProp(QStringLiteral("caltype"), kindDescriptor().order.caltype); };
    c.approved = [this] { return check1_->isChecked(); };
    c.openOrder = [this] {
        // The theme row the designer last stood on (the current month's, in normal use).
        db::Cursor& t = themes();
        // Without a current theme row the order screen gets an empty theme name.
        const QString theme = t.eof() ? QString() : t.text(QStringLiteral("themename"));
        // The arguments are read when this callback runs, not when order() starts, so they include
        // what the earlier steps have changed, such as caltype.
        ui::open(this, ui::OrderScreenArgs{calname(), prop(QStringLiteral("coverstyle")),
                                           prop(QStringLiteral("backcoverstyle")),
                                           prop(QStringLiteral("stylepick")), smonth(), startyear(),
                                           prop(QStringLiteral("caltype")), theme,
                                           prop(QStringLiteral("sbackstyle")), QStringLiteral("1")});
    };
    c.order();
}

bool CdCaseDesigner::eventFilter(QObject* watched, QEvent* event) {
    // Stores the symbol on leaving the box, unless it is read-only for want of a row. The event
    // still goes on to the base class, so the box handles its loss of focus as usual.
    if (watched == holiday_ && event->type() == QEvent::FocusOut && !holiday_->isReadOnly())
        ui::runGuarded([this] { storeHolidaySymbol(); });
    return designer::MonthTabDesigner::eventFilter(watched, event);
}

} // namespace calendra::cd

/*
 * Sets up the mini wall calendar's designer on top of the shared month-tab designer. The
 * configuration functions describe the pages, photo layouts and style picker; the constructor
 * names the table, prepares the date lists, builds the screen from those descriptions and then
 * runs the opening. A style code leads through its picker row to a layout page, and so to a set of
 * photo boxes. Saving is the shared one, with a warning added for months that have no row to save
 * into.
 */
#include "miniwall/miniwall.h"
#include "designer/datelistspanel.h"
#include "designer/photopage.h"
#include "miniwall/miniwallkind.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/prompter.h"
#include "platform/ui/widgets.h"

namespace calendra::mini {

using designer::LayoutPage;
using designer::PageItem;

namespace {

const QRect kBorder(14, 104, 606, 470); // the month's page with its border
// Spans x 40 to 594, leaving 26 to the border on either side, and ends at y 426, ten above the
// dates hint placed at 436.
const QRect kPhotos(40, 126, 554, 300); // the layout frame: the photo half of the sheet

// Layout pages 1-4 hold 1, 2, 4 and 3 photos, placed as the printed month places them.
QVector<LayoutPage> monthLayouts() {
    using designer::photoLayout;
    // Positions and sizes are shares of the photo frame. On page 3 the left column ends at 0.02 +
    // 0.47 = 0.49 and the right one starts at 0.51; the upper row ends at 0.485 and the lower
    // starts at 0.515. The position in this list goes with the page number that the picker rows
    // refer to.
    return {photoLayout(1, {QRectF(0.02, 0.03, 0.96, 0.94)}),
            photoLayout(2, {QRectF(0.02, 0.03, 0.47, 0.94), QRectF(0.51, 0.03, 0.47, 0.94)}),
            photoLayout(3, {QRectF(0.02, 0.03, 0.47, 0.455), QRectF(0.51, 0.03, 0.47, 0.455),
                            QRectF(0.02, 0.515, 0.47, 0.455), QRectF(0.51, 0.515, 0.47, 0.455)}),
            photoLayout(4, {QRectF(0.02, 0.03, 0.62, 0.94), QRectF(0.66, 0.03, 0.32, 0.455),
                            QRectF(0.66, 0.515, 0.32, 0.455)})};
}

designer::MonthTabConfig miniwallConfig() {
    designer::MonthTabConfig c;
    c.title = QStringLiteral("Create a  Mini Wall Calendar");
    c.styleFolder = QStringLiteral("miniwall");
    c.printDialog = QStringLiteral("printminiwall");
    return c;
}

QVector<designer::PageConfig> miniwallPages() {
    designer::PageConfig c;
    c.look.border = kBorder;
    c.look.sheet = QSizeF(8.5, 11); // a letter page
    c.look.titleLayout = QStringLiteral("miniwall1");
    c.look.photos = kPhotos;
    c.look.slotFrame = 2; // a thin border round each photo, as it prints
    // The dates half of the sheet below the photos: the month's grid prints there.
    c.look.extras = [](designer::PhotoPage& page) { designer::addDatesHint(page, QRect(40, 436, 554, 126)); };
    c.layouts = monthLayouts();
    // The activation compares trimmed names; "Edit" keeps leading blanks.
    c.activationMatch = designer::ThemeMatch::Exact;
    // With a row named "Beach", a page holding " Beach" finds it on activation but not after
    // "Edit"; "Beach" with blanks behind it is found both times.
    c.editMatch = designer::ThemeMatch::Right;
    c.slotOptions = [](int, int, designer::PhotoSlot::Options& o) {
        o.filter = QStringLiteral("Pictures (*.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP *.png *.PNG *.gif "
                                  "*.GIF *.tif *.tiff *.webp)");
    };
    // The months share `c`; the callback sets what differs by month, here only the object name of
    // the fifth month's edit button.
    return designer::monthTabPages(c, [](int m, designer::PageConfig& month) {
        month.look.editName = m == 5 ? QStringLiteral("Command1") : QStringLiteral("Command6");
    });
}

} // namespace

designer::PickerConfig miniwallPicker() {
    designer::PickerConfig p = designer::monthTabPicker(2);
    // After the picture comes the layout page, which doesn't follow the order of the codes: A2
    // opens page 4 with three photos, B1 page 2 with two, B2 page 3 with four. A new page number
    // here needs its layout in monthLayouts(). The number after the code is the picker tab, so
    // Image1 can occur once on each.
    p.rows = {
        {QStringLiteral("A1"), 1, QStringLiteral("Image1"), QStringLiteral("images/mini1.jpg"), 1, 1, true},
        {QStringLiteral("A2"), 1, QStringLiteral("Image4"), QStringLiteral("images/mini2.jpg"), 4, 2, true},
        {QStringLiteral("B1"), 2, QStringLiteral("Image1"), QStringLiteral("images/mini3.jpg"), 2, 1, true},
        {QStringLiteral("B2"), 2, QStringLiteral("Image2"), QStringLiteral("images/mini4.jpg"), 3, 2, true}};
    p.labels = {designer::styleCaption(QRect(10, 148, 300, 16))};
    return p;
}

MiniWallDesigner::MiniWallDesigner(const QString& calname, QWidget* parent)
    : designer::MonthTabDesigner(QStringLiteral("miniwall"), calname, miniwallConfig(), parent) {
    // The table name comes from the kind's descriptor, so the designer and the registry can't
    // disagree about it.
    setKind(designer::monthTabKind(kindDescriptor().tableName()),
            designer::monthTabSteps(QStringLiteral("mini")));

    // Load: the two print-choice lists, before the controls (as the annual designer's Load).
    designer::buildDateLists(session(), QStringLiteral("ucaldata"));
    openThemesOnFirstUse();

    // The order matters: buildScreen() adds the date lists that refill() then fills, and the
    // opening runs last, when the controls exist.
    buildScreen();
    dateLists()->refill();
    runOpening();
}

void MiniWallDesigner::buildScreen() {
    resize(1000, 712);
    addMonthTabs(miniwallPages(), QRect(8, 8, 644, 600));

    ui::makeLabel(this, QStringLiteral("Label10"), QStringLiteral("Templates"),
                  {.geometry = {662, 8, 330, 20}});
    addMonthPicker(miniwallPicker());
    ui::makeLabel(this, QStringLiteral("Label11"),
                  QStringLiteral("Click on photo boxes below to insert your photos"),
                  {.geometry = {662, 226, 300, 18}});
    addPicture(QStringLiteral("Image5"), QStringLiteral("images\\picturesetes.gif"), QRect(962, 222, 26, 26));
    addDateLists(QRect(662, 252, 330, 270));
    ui::makeLabel(this, QStringLiteral("Label13"), QStringLiteral(" Year  "),
                  {.geometry = {662, 532, 44, 24}});
    addYear(QRect(708, 530, 80, 26));

    addSaveCommand();
    addDatesCommand(QStringLiteral("  Edit My Dates"), 150);
    addSponsorCommand(QRect(276, 616, 130, 38));
    addPrintCommand();
    addKitCommand(QRect(664, 662, 120, 40), QStringLiteral("Order Calendar Kit"));
    addHelp(
        QStringLiteral("Image3"), QRect(790, 668, 28, 28), QStringLiteral("Order Calendar"),
        QStringLiteral("The mini wall calendar kit includes 15 sheets of prepunched photo calendar paper "
                       "and plastic binder allowing you to create and print your 12-month bound mini wall "
                       "calendar at home."));
}

void MiniWallDesigner::savepics() {
    // A month without a row has nowhere to go: once the user has set something for it, say
    // so (once a month), rather than dropping it silently.
    QStringList missing;
    // Looks for months that have something set but no row. Suppose months 3 and 7 have no row and
    // only 3 has a caption: this save names 3 alone. Month 7 isn't marked as warned, so a photo
    // set there later is still reported by the next save, while 3 isn't named again by this
    // designer.
    for (int m = 1; m <= 12; ++m) {
        if (warned_.contains(m) || store().locatePage(m))
            continue;
        // Text of blanks alone counts as nothing set.
        bool set = !store().value(m, PageItem::Theme).trimmed().isEmpty() ||
                   !store().value(m, PageItem::Caption).trimmed().isEmpty();
        // Four is the most photos a layout here holds (page 3). All are checked whatever the
        // month's current style, so a photo the present layout doesn't show counts too.
        for (int n = 1; n <= 4; ++n)
            set = set || !store().photo(m, n).trimmed().isEmpty();
        if (set) {
            warned_.insert(m);
            missing << designer::monthName(m);
        }
    }
    // The save runs before the message, so the months that do have rows are handled without
    // waiting for the user to answer.
    MonthTabDesigner::savepics();
    if (!missing.isEmpty())
        ui::prompter().message(this,
                               QStringLiteral("These months have no record in this project, so what was set "
                                              "for them could not be saved: %1.")
                                   .arg(missing.join(QStringLiteral(", "))),
                               QMessageBox::Ok, QMessageBox::Warning);
}

} // namespace calendra::mini

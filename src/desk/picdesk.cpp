#include "desk/picdesk.h"
#include "designer/datelistspanel.h"
#include "designer/photopage.h"
#include "designer/stylepicker.h"
#include "desk/deskkind.h"
#include "platform/db/cursor.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/widgets.h"
#include <QEvent>
#include <QPainter>
#include <QSpinBox>

namespace calendra::desk {

using designer::LayoutPage;

namespace {

constexpr int kBaseTextWidth = 120; // packrat.covertext

// The desk sheet lies wide (8.5 by 4.25 inches): photos on the left, the month on the right, in
// the proportions of the printed sheet's photo area.
const QRect kBorder(14, 104, 606, 310);
const QRect kPhotos(34, 124, 276, 270);

// Layout 1: one photo (A1); 2: three (A2, B1); 3: two (B2).
QVector<LayoutPage> monthLayouts() {
    using designer::photoLayout;
    return {photoLayout(1, {QRectF(0.03, 0.03, 0.94, 0.94)}),
            photoLayout(2, {QRectF(0.03, 0.03, 0.94, 0.46), QRectF(0.03, 0.51, 0.46, 0.46),
                            QRectF(0.51, 0.51, 0.46, 0.46)}),
            photoLayout(3, {QRectF(0.03, 0.03, 0.94, 0.46), QRectF(0.03, 0.51, 0.94, 0.46)})};
}

// The wide sheet's sketch: a photo on the left, the month's dates on the right.
QPixmap deskSketch(const designer::StyleRow&) {
    QPixmap sketch(132, 80);
    sketch.fill(Qt::white);
    QPainter g(&sketch);
    g.setPen(QColor(120, 120, 120));
    g.drawRect(sketch.rect().adjusted(0, 0, -1, -1));
    g.fillRect(QRect(6, 6, 60, 68), QColor(170, 190, 210));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
            g.fillRect(QRect(72 + c * 8, 14 + r * 12, 6, 9), QColor(225, 225, 225));
    return sketch;
}

designer::MonthTabConfig deskConfig() {
    designer::MonthTabConfig c;
    c.title = QStringLiteral("Create a Desk Calendar");
    c.styleFolder = QStringLiteral("desk");
    c.sketch = deskSketch;
    c.noRowsWarning = QStringLiteral("This project has no desk calendar records, so nothing could be saved.");
    // A tab click shows a code outside the four (blank included) as nothing.
    c.clickIgnoresBlank = true;
    c.printDialog = QStringLiteral("printdesk");
    return c;
}

QVector<designer::PageConfig> deskPages() {
    designer::PageConfig c;
    c.look.border = kBorder;
    c.look.sheet = QSizeF(8.5, 4.25); // the desk's month page
    c.look.titleLayout = QStringLiteral("deskcalendar");
    c.look.photos = kPhotos;
    c.look.slotFrame = 2; // a thin border round each photo, as it prints
    c.look.themeLabel = QRect(336, 44, 48, 22);
    c.look.themeBox = QRect(386, 42, 170, 24);
    c.look.title = QRect(24, 40, 300, 28);
    c.look.setsTitleFont = false; // the title's font is never changed
    c.look.background = [](designer::PhotoPage& page) {
        designer::addHeaderPanels(page, QRect(330, 38, 290, 34), QRect(14, 68, 606, 32));
    };
    c.look.extras = [](designer::PhotoPage& page) {
        designer::addDatesHint(page, QRect(326, 124, 274, 270));
    };
    c.layouts = monthLayouts();
    c.activationMatch = designer::ThemeMatch::Exact;
    c.editMatch = designer::ThemeMatch::Right;
    c.slotOptions = [](int layoutPage, int, designer::PhotoSlot::Options& o) {
        o.filter = QStringLiteral("Pictures (*.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP *.png *.PNG *.gif "
                                  "*.GIF *.tif *.tiff *.webp)");
        // On layout pages 2 and 3 a cancelled picker empties the slot: the only way to remove
        // a photo there.
        o.cancelClears = layoutPage >= 2;
    };
    return designer::monthTabPages(c);
}

} // namespace

designer::PickerConfig deskPicker() {
    designer::PickerConfig p = designer::monthTabPicker(1);
    p.thumbnailSize = QSize(132, 80);
    // One thumbnail offers A1; the other codes show when a row holds them. The picker has one
    // tab, so B1 and B2 stay on it.
    p.rows = {
        {QStringLiteral("A1"), 1, QStringLiteral("Image2"), QStringLiteral("images/desk1.jpg"), 1, 1, true},
        {QStringLiteral("A2"), 1, QString(), QString(), 2, 1, true},
        {QStringLiteral("B1"), 1, QString(), QString(), 2, 1, true},
        {QStringLiteral("B2"), 1, QString(), QString(), 3, 1, true}};
    return p;
}

DeskDesigner::DeskDesigner(const QString& calname, QWidget* parent)
    : designer::MonthTabDesigner(QStringLiteral("picdesk"), calname, deskConfig(), parent) {
    setProp(QStringLiteral("navto"), QString());
    designer::PageSteps steps = designer::monthTabSteps(QStringLiteral("desk"));
    steps.activationReloads = true; // an activation saves, then reloads every month
    steps.editSaves = false;        // "Edit" opens the chooser without saving first
    setKind(designer::monthTabKind(kindDescriptor().tableName()), steps);

    db::Cursor& sets = session().use(QStringLiteral("dateset"));
    sets.goTop();
    if (!sets.eof())
        setProp(QStringLiteral("navto"), sets.value(QStringLiteral("ds_navto")).toString());
    designer::buildDateLists(session(), QStringLiteral("ucaldata"));
    openThemesOnFirstUse();
    session().use(QStringLiteral("packrat"));

    buildScreen();
    dateLists()->refill();
    runOpening();
}

void DeskDesigner::buildScreen() {
    resize(1000, 712);
    addMonthTabs(deskPages(), QRect(8, 8, 644, 440));

    ui::makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Templates"),
                  {.geometry = {662, 8, 330, 20}});
    designer::StylePicker* picker = addMonthPicker(deskPicker());
    base2_ = new ui::stext(picker->pickerPage(1));
    base2_->setObjectName(QStringLiteral("Text2"));
    base2_->setMaxLength(kBaseTextWidth);
    base2_->setGeometry(10, 110, 300, 24);
    base2_->installEventFilter(this);

    addDateLists(QRect(662, 230, 330, 270));
    ui::makeLabel(this, QStringLiteral("Label2"), QStringLiteral(" Year  "),
                  {.geometry = {662, 510, 44, 24}});
    addYear(QRect(708, 508, 80, 26));

    ui::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Calendar Base Text:"),
                  {.geometry = {14, 460, 130, 24}});
    base_ = new ui::stext(this);
    base_->setObjectName(QStringLiteral("Text1"));
    base_->setMaxLength(kBaseTextWidth);
    base_->setGeometry(146, 458, 500, 26);
    base_->installEventFilter(this);

    addSaveCommand();
    addDatesCommand(QStringLiteral("  Edit My Dates"), 150);
    addPrintCommand();
    addKitCommand(QRect(664, 662, 120, 40), QStringLiteral("Order Calendar Kit"));
    addHelp(QStringLiteral("Image2"), QRect(790, 668, 28, 28), QStringLiteral("Order Kit"),
            QStringLiteral("The desk calendar kit includes 15 sheets of prepunched and precut photo desk "
                           "calendar paper and plastic binder allowing you to create and print your 12-month "
                           "desk calendar at home."));
}

void DeskDesigner::showCurrentStyle() {
    MonthTabDesigner::showCurrentStyle();
    on(yearSpinner(), &QSpinBox::editingFinished, [this] { refreshBaseText(); });
    refreshBaseText();
}

void DeskDesigner::refreshBaseText() {
    db::Cursor& p = session().use(QStringLiteral("packrat"));
    p.refresh();
    p.goTop();
    const QString text =
        p.eof() ? QString() : designer::shownValue(p.value(QStringLiteral("covertext")).toString());
    base_->setText(text);
    base2_->setText(text);
    base_->setReadOnly(p.eof());
    base2_->setReadOnly(p.eof());
    session().select(store().kind().alias);
}

void DeskDesigner::storeBaseText(QLineEdit* box) {
    db::Cursor& p = session().use(QStringLiteral("packrat"));
    p.goTop();
    if (!p.eof())
        p.replace(QStringLiteral("covertext"), box->text());
    session().select(store().kind().alias);
    // Leaving the form's box refreshes the picker tab's, which shows the same field.
    if (box == base_)
        base2_->setText(box->text());
}

bool DeskDesigner::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == base_ || watched == base2_)) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (!box->isReadOnly())
            ui::runGuarded([this, box] { storeBaseText(box); });
    }
    return designer::MonthTabDesigner::eventFilter(watched, event);
}

} // namespace calendra::desk

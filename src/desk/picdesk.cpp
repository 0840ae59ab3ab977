#include "desk/picdesk.h"
#include "designer/clicklabel.h"
#include "designer/datelistspanel.h"
#include "designer/designercommands.h"
#include "designer/pageframe.h"
#include "designer/photopage.h"
#include "designer/stylepicker.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/prompter.h"
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPushButton>

namespace calendra::desk {

using designer::LayoutPage;
using designer::PageItem;

namespace {

constexpr int kMinYear = 1583, kMaxYear = 9999;
constexpr int kBaseTextWidth = 120; // packrat.covertext

const char* const kPrefixes[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                 "jul", "aug", "sep", "oct", "nov", "dec"};
const char* const kTabs[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// The desk sheet lies wide (8.5 by 4.25 inches): photos on the left, the month on the right.
const QRect kBorder(14, 104, 606, 310);
const QRect kPhotos(34, 124, 330, 270);

using designer::formPicture;

LayoutPage layoutPage(int number, QVector<QRectF> places) {
    LayoutPage l;
    l.number = number;
    l.places = std::move(places);
    return l;
}

// Layout 1: one photo (A1); 2: three (A2, B1); 3: two (B2).
QVector<LayoutPage> monthLayouts() {
    return {layoutPage(1, {QRectF(0.03, 0.03, 0.94, 0.94)}),
            layoutPage(2, {QRectF(0.03, 0.03, 0.94, 0.46), QRectF(0.03, 0.51, 0.46, 0.46),
                           QRectF(0.51, 0.51, 0.46, 0.46)}),
            layoutPage(3, {QRectF(0.03, 0.03, 0.94, 0.46), QRectF(0.03, 0.51, 0.94, 0.46)})};
}

QPixmap stylePicture(const QString& file) {
    QPixmap p = formPicture(file);
    if (p.isNull()) // the picture rendered at build time from the layout that prints the desk page
        p = formPicture(QStringLiteral("images/styles/desk/A1.jpg"));
    if (!p.isNull())
        return p;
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

void monthBackground(designer::PhotoPage& page) {
    auto* panel = new designer::ShapeBox(QStringLiteral("Shape4"), &page, 10);
    panel->setGeometry(330, 38, 290, 34);
    panel->setFillColor(QColor(236, 236, 240));
    auto* panel2 = new designer::ShapeBox(QStringLiteral("Shape24"), &page, 10);
    panel2->setGeometry(14, 68, 606, 32);
    panel2->setFillColor(QColor(236, 236, 240));
}

void monthExtras(designer::PhotoPage& page) {
    auto* hint = new ui::slabel(QStringLiteral("Dates"), &page);
    hint->setObjectName(QStringLiteral("Label5"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setStyleSheet(
        QStringLiteral("QLabel { background: rgb(250, 250, 250); color: rgb(120, 120, 120); }"));
    hint->setGeometry(384, 124, 216, 270);
}

} // namespace

designer::PageKind deskPageKind() {
    designer::PageKind k;
    k.table = QStringLiteral("cdeskimages");
    k.nameField = QStringLiteral("it_calname");
    k.pageField = QStringLiteral("it_month");
    k.tag = QStringLiteral("it_calname");
    for (int m = 1; m <= 12; ++m)
        k.pages.append(m);
    k.photoField = QStringLiteral("it_img");
    k.photos = 4;
    k.styleField = QStringLiteral("it_style");
    k.themeField = QStringLiteral("it_theme");
    k.captionField = QStringLiteral("it_caption");
    k.propertyName = [](int page, PageItem item, int n) {
        const QString p = QString::fromLatin1(kPrefixes[qBound(1, page, 12) - 1]);
        switch (item) {
        case PageItem::Photo:
            return p + QStringLiteral("image%1filelocation").arg(n);
        case PageItem::Style:
            return p + QStringLiteral("style");
        case PageItem::Theme:
            return p + QStringLiteral("theme");
        case PageItem::Caption:
            return p + QStringLiteral("caption");
        }
        return QString();
    };
    return k;
}

designer::PageSteps deskSteps() {
    designer::PageSteps s;
    s.activationSaves = true;
    s.activationReloads = true; // an activation saves, then reloads every month
    s.clickSaves = true;
    s.editSaves = false;        // "Edit" opens the chooser without saving first
    s.activateAtOpening = true; // January is painted at opening too
    s.chooserKind = QStringLiteral("desk");
    return s;
}

designer::PickerConfig deskPicker() {
    designer::PickerConfig p;
    p.objectName = QStringLiteral("Pageframe1");
    p.pages = 1;
    p.tabCaption = QStringLiteral("Page %1");
    p.thumbnailSize = QSize(132, 80);
    // One thumbnail offers A1; the other codes show when a row holds them. The picker has one
    // tab, so B1 and B2 stay on it.
    p.rows = {
        {QStringLiteral("A1"), 1, QStringLiteral("Image2"), QStringLiteral("images/desk1.jpg"), 1, 1, true},
        {QStringLiteral("A2"), 1, QString(), QString(), 2, 1, true},
        {QStringLiteral("B1"), 1, QString(), QString(), 2, 1, true},
        {QStringLiteral("B2"), 1, QString(), QString(), 3, 1, true}};
    p.match = designer::StyleMatch::FirstTwo;
    p.geometry = QRect(662, 30, 330, 190);
    return p;
}

QVector<designer::PageConfig> deskPages() {
    QVector<designer::PageConfig> pages;
    for (int m = 1; m <= 12; ++m) {
        designer::PageConfig c;
        c.page = m;
        c.tab = QString::fromLatin1(kTabs[m - 1]);
        c.objectName = QStringLiteral("Page%1").arg(m);
        c.designTitle = QString::fromLatin1(kMonths[m - 1]);
        c.look.width = 634;
        c.look.border = kBorder;
        c.look.photos = kPhotos;
        c.look.themeLabel = QRect(336, 44, 48, 22);
        c.look.themeBox = QRect(386, 42, 170, 24);
        c.look.title = QRect(24, 40, 300, 28);
        c.look.setsTitleFont = false; // the title's font is never changed
        c.look.background = monthBackground;
        c.look.extras = monthExtras;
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
        pages.append(c);
    }
    return pages;
}

DeskDesigner::DeskDesigner(const QString& calname, QWidget* parent)
    : designer::DesignerForm(QStringLiteral("picdesk"), calname, parent) {
    setWindowTitle(QStringLiteral("Create a Desk Calendar"));
    setWindowIcon(QIcon(Paths::resolve(QStringLiteral("icon.ico"))));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setProp(QStringLiteral("navto"), QString());
    setKind(deskPageKind(), deskSteps());

    db::Cursor& sets = session().use(QStringLiteral("dateset"));
    sets.goTop();
    if (!sets.eof())
        setProp(QStringLiteral("navto"), sets.value(QStringLiteral("ds_navto")).toString());
    designer::buildDateLists(session(), QStringLiteral("ucaldata"));
    session().use(QStringLiteral("csettings"));
    session().use(QStringLiteral("packrat"));

    buildScreen();
    lists_->refill();
    runOpening();
}

void DeskDesigner::buildScreen() {
    resize(1000, 712);
    auto* frame = new designer::PageFrame(QStringLiteral("Pageframe3"), this);
    frame->setGeometry(8, 8, 644, 440);
    frame->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 2px; min-width: 40px; }"));
    buildPages(deskPages(), frame);

    auto label = [this](const QString& name, const QString& text, const QRect& g) {
        auto* l = new ui::slabel(text, this);
        l->setObjectName(name);
        l->setGeometry(g);
        return l;
    };
    auto button = [this](const QString& name, const QString& text, const QRect& g, const QString& tip = {},
                         const QString& picture = {}) {
        auto* b = new ui::scommand(text, this);
        b->setObjectName(name);
        b->setGeometry(g);
        if (!tip.isEmpty())
            b->setToolTip(tip);
        if (!picture.isEmpty())
            b->setIcon(QIcon(formPicture(picture)));
        return b;
    };

    label(QStringLiteral("Label3"), QStringLiteral("Templates"), QRect(662, 8, 330, 20));
    designer::StylePicker* picker = addPicker(deskPicker(), &stylePicture);
    base2_ = new ui::stext(picker->pickerPage(1));
    base2_->setObjectName(QStringLiteral("Text2"));
    base2_->setMaxLength(kBaseTextWidth);
    base2_->setGeometry(10, 110, 300, 24);
    base2_->installEventFilter(this);

    lists_ = new designer::DateListsPanel(session(), QStringLiteral("ucaldata"), this);
    lists_->setGeometry(662, 230, 330, 270);

    label(QStringLiteral("Label2"), QStringLiteral(" Year  "), QRect(662, 510, 44, 24));
    year_ = new ui::sspin(this);
    year_->setObjectName(QStringLiteral("Sspin2"));
    year_->setRange(kMinYear, kMaxYear);
    year_->setGeometry(708, 508, 80, 26);

    label(QStringLiteral("Label1"), QStringLiteral("Calendar Base Text:"), QRect(14, 460, 130, 24));
    base_ = new ui::stext(this);
    base_->setObjectName(QStringLiteral("Text1"));
    base_->setMaxLength(kBaseTextWidth);
    base_->setGeometry(146, 458, 500, 26);
    base_->installEventFilter(this);

    auto* save = button(QStringLiteral("Command1"), QStringLiteral(" Save"), QRect(8, 616, 110, 38),
                        QStringLiteral("Save Calendar Project"), QStringLiteral("save.jpg"));
    on(save, &QPushButton::clicked, [this] { savepics(); });
    auto* dates =
        button(QStringLiteral("Command11"), QStringLiteral("  Edit My Dates"), QRect(122, 616, 150, 38),
               QStringLiteral("Edit Calendar Dates"), QStringLiteral("images\\dates.gif"));
    on(dates, &QPushButton::clicked,
       [this] { designer::openDateEditor(this, calname(), smonth(), startyear()); });
    auto* print =
        button(QStringLiteral("Command5"), QStringLiteral(" Preview / Print"), QRect(8, 662, 150, 40),
               QStringLiteral("Preview / Print Calendar"), QStringLiteral("images\\print.jpg"));
    on(print, &QPushButton::clicked, [this] { previewPrint(); });
    auto* kit = button(QStringLiteral("Command14"), QStringLiteral("Order Kit"), QRect(664, 662, 120, 40));
    on(kit, &QPushButton::clicked, [] {
        designer::openWebPage(
            designer::makerSiteUrl(QStringLiteral("/calendarkits.htm?source=CalendraSoftware")));
    });
    auto* help = new designer::ClickLabel(QStringLiteral("Image2"), this);
    help->setPixmap(formPicture(QStringLiteral("images\\help.jpg")));
    help->setScaledContents(true);
    help->setGeometry(790, 668, 28, 28);
    on(help, &designer::ClickLabel::clicked, [this] {
        designer::infoBox(
            this, QStringLiteral("Order Kit"),
            QStringLiteral("The desk calendar kit includes 15 sheets of prepunched and precut photo "
                           "desk calendar paper and plastic binder allowing you to create and print "
                           "your 12-month desk calendar at home."));
    });
}

void DeskDesigner::showCurrentStyle() {
    DesignerForm::showCurrentStyle();
    year_->setValue(startyear());
    on(year_, &QSpinBox::valueChanged, [this](int y) { setProp(QStringLiteral("startyear"), y); });
    on(year_, &QSpinBox::editingFinished, [this] { refreshBaseText(); });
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

void DeskDesigner::displayappropriatemonth() {
    const int n = smonth();
    if (n < 1 || n > 12)
        return;
    const QString pick = prop(QStringLiteral("stylepick"));
    store().setValue(n, PageItem::Style, pick);
    designer::StylePicker* picker = stylePicker();
    const designer::StyleRow* row = picker->match(pick, designer::StyleMatch::FirstTwo, true);
    if (!row)
        return;
    picker->highlight(*row);
    if (designer::PageFrame* frame = pageFrame(); frame && frame->currentIndex() != tabOf(n))
        frame->activate(tabOf(n));
    turnTo(n, *row);
}

void DeskDesigner::showPageStyle(int page, const QString& value) {
    // A tab click shows a code outside the four (blank included) as nothing.
    if (value.isEmpty() || value.at(0) == QLatin1Char(' '))
        return;
    DesignerForm::showPageStyle(page, value);
}

void DeskDesigner::savepics() {
    bool any = false;
    for (int m = 1; m <= 12 && !any; ++m)
        any = store().locatePage(m);
    if (!any && !warned_) {
        warned_ = true;
        ui::prompter().message(this,
                               QStringLiteral("This project has no desk calendar records, so nothing could "
                                              "be saved."),
                               QMessageBox::Ok, QMessageBox::Warning);
    }
    DesignerForm::savepics();
}

void DeskDesigner::previewPrint() {
    designer::DesignerCommands c;
    c.parent = this;
    c.sync = [this] { designer::selectionSync(session(), QStringLiteral("ucaldata")); };
    c.save = [this] { savepics(); };
    c.openPrint = [this] {
        designer::openDialog(QStringLiteral("printdesk"), this,
                             {calname(), prop(QStringLiteral("stylepick")), smonth(), startyear()});
    };
    c.previewPrint();
}

bool DeskDesigner::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == base_ || watched == base2_)) {
        auto* box = static_cast<QLineEdit*>(watched);
        if (!box->isReadOnly())
            ui::runGuarded([this, box] { storeBaseText(box); });
    }
    return designer::DesignerForm::eventFilter(watched, event);
}

} // namespace calendra::desk

#include "miniwall/miniwall.h"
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
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPushButton>

namespace calendra::mini {

using designer::LayoutPage;
using designer::PageItem;

namespace {

constexpr int kMinYear = 1583, kMaxYear = 9999;

const char* const kPrefixes[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                 "jul", "aug", "sep", "oct", "nov", "dec"};
const char* const kTabs[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

const QRect kBorder(14, 104, 606, 470); // the month's page with its border
const QRect kPhotos(40, 126, 554, 300); // the layout frame: the photo half of the sheet

using designer::formPicture;

LayoutPage layoutPage(int number, QVector<QRectF> places) {
    LayoutPage l;
    l.number = number;
    l.places = std::move(places);
    return l;
}

// Layout pages 1-4 hold 1, 2, 4 and 3 photos, placed as the printed month places them.
QVector<LayoutPage> monthLayouts() {
    return {layoutPage(1, {QRectF(0.02, 0.03, 0.96, 0.94)}),
            layoutPage(2, {QRectF(0.02, 0.03, 0.47, 0.94), QRectF(0.51, 0.03, 0.47, 0.94)}),
            layoutPage(3, {QRectF(0.02, 0.03, 0.47, 0.455), QRectF(0.51, 0.03, 0.47, 0.455),
                           QRectF(0.02, 0.515, 0.47, 0.455), QRectF(0.51, 0.515, 0.47, 0.455)}),
            layoutPage(4, {QRectF(0.02, 0.03, 0.62, 0.94), QRectF(0.66, 0.03, 0.32, 0.455),
                           QRectF(0.66, 0.515, 0.32, 0.455)})};
}

// A style thumbnail: the shipped picture, else a sketch of its layout page's photo places.
QPixmap stylePicture(const QString& file) {
    QPixmap p = formPicture(file);
    if (!p.isNull())
        return p;
    static const QHash<QString, QString> codeOf = {
        {QStringLiteral("images/mini1.jpg"), QStringLiteral("A1")},
        {QStringLiteral("images/mini2.jpg"), QStringLiteral("A2")},
        {QStringLiteral("images/mini3.jpg"), QStringLiteral("B1")},
        {QStringLiteral("images/mini4.jpg"), QStringLiteral("B2")}};
    // The picture rendered at build time from the layout that prints the style.
    p = formPicture(QStringLiteral("images/styles/miniwall/%1.jpg").arg(codeOf.value(file)));
    if (!p.isNull())
        return p;
    static const QHash<QString, int> layoutOf = {{QStringLiteral("images/mini1.jpg"), 1},
                                                 {QStringLiteral("images/mini2.jpg"), 4},
                                                 {QStringLiteral("images/mini3.jpg"), 2},
                                                 {QStringLiteral("images/mini4.jpg"), 3}};
    QPixmap sketch(96, 132);
    sketch.fill(Qt::white);
    QPainter g(&sketch);
    g.setPen(QColor(120, 120, 120));
    g.drawRect(sketch.rect().adjusted(0, 0, -1, -1));
    const QRectF area(6, 6, 84, 60);
    for (const QRectF& f : monthLayouts().value(layoutOf.value(file, 1) - 1).places)
        g.fillRect(QRectF(area.x() + f.x() * area.width(), area.y() + f.y() * area.height(),
                          f.width() * area.width(), f.height() * area.height()),
                   QColor(170, 190, 210));
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
            g.fillRect(QRect(8 + c * 12, 74 + r * 11, 9, 8), QColor(225, 225, 225));
    return sketch;
}

// The dates half of the sheet below the photos, as a sketch: the month's grid prints there.
void monthExtras(designer::PhotoPage& page) {
    auto* hint = new ui::slabel(QStringLiteral("Dates"), &page);
    hint->setObjectName(QStringLiteral("Label5"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setStyleSheet(
        QStringLiteral("QLabel { background: rgb(250, 250, 250); color: rgb(120, 120, 120); }"));
    hint->setGeometry(40, 436, 554, 126);
}

} // namespace

designer::PageKind miniwallPageKind() {
    designer::PageKind k;
    k.table = QStringLiteral("cminiwall");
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

designer::PageSteps miniwallSteps() {
    designer::PageSteps s;
    s.activationSaves = true; // every month activation and click stores the twelve rows
    s.clickSaves = true;
    s.editSaves = true;
    s.activateAtOpening = true; // January's activation runs though its tab is current already
    s.chooserKind = QStringLiteral("mini");
    return s;
}

designer::PickerConfig miniwallPicker() {
    designer::PickerConfig p;
    p.objectName = QStringLiteral("Pageframe1");
    p.pages = 2;
    p.tabCaption = QStringLiteral("Page %1");
    p.rows = {
        {QStringLiteral("A1"), 1, QStringLiteral("Image1"), QStringLiteral("images/mini1.jpg"), 1, 1, true},
        {QStringLiteral("A2"), 1, QStringLiteral("Image4"), QStringLiteral("images/mini2.jpg"), 4, 2, true},
        {QStringLiteral("B1"), 2, QStringLiteral("Image1"), QStringLiteral("images/mini3.jpg"), 2, 1, true},
        {QStringLiteral("B2"), 2, QStringLiteral("Image2"), QStringLiteral("images/mini4.jpg"), 3, 2, true}};
    p.match = designer::StyleMatch::FirstTwo;
    p.geometry = QRect(662, 30, 330, 190);
    p.labels = {
        {1, QStringLiteral("Label1"), QStringLiteral("Click on a Style Below:"), QRect(10, 148, 300, 16)}};
    return p;
}

QVector<designer::PageConfig> miniwallPages() {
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
        c.look.editName = m == 5 ? QStringLiteral("Command1") : QStringLiteral("Command6");
        c.look.extras = monthExtras;
        c.layouts = monthLayouts();
        // The activation compares trimmed names; "Edit" keeps leading blanks.
        c.activationMatch = designer::ThemeMatch::Exact;
        c.editMatch = designer::ThemeMatch::Right;
        c.slotOptions = [](int, int, designer::PhotoSlot::Options& o) {
            o.filter = QStringLiteral("Pictures (*.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP *.png *.PNG *.gif "
                                      "*.GIF *.tif *.tiff *.webp)");
        };
        pages.append(c);
    }
    return pages;
}

MiniWallDesigner::MiniWallDesigner(const QString& calname, QWidget* parent)
    : designer::DesignerForm(QStringLiteral("miniwall"), calname, parent) {
    setWindowTitle(QStringLiteral("Create a  Mini Wall Calendar"));
    setWindowIcon(QIcon(Paths::resolve(QStringLiteral("icon.ico"))));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setKind(miniwallPageKind(), miniwallSteps());

    // Load: the two print-choice lists, before the controls (as the annual designer's Load).
    designer::buildDateLists(session(), QStringLiteral("ucaldata"));
    session().use(QStringLiteral("csettings"));

    buildScreen();
    lists_->refill();
    runOpening();
}

void MiniWallDesigner::buildScreen() {
    resize(1000, 712);
    auto* frame = new designer::PageFrame(QStringLiteral("Pageframe3"), this);
    frame->setGeometry(8, 8, 644, 600);
    frame->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 2px; min-width: 40px; }"));
    buildPages(miniwallPages(), frame);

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

    label(QStringLiteral("Label10"), QStringLiteral("Templates"), QRect(662, 8, 330, 20));
    addPicker(miniwallPicker(), &stylePicture);
    label(QStringLiteral("Label11"), QStringLiteral("Click on photo boxes below to insert your photos"),
          QRect(662, 226, 300, 18));
    auto* deco = new QLabel(this);
    deco->setObjectName(QStringLiteral("Image5"));
    deco->setScaledContents(true);
    deco->setPixmap(formPicture(QStringLiteral("images\\picturesetes.gif")));
    deco->setGeometry(962, 222, 26, 26);

    lists_ = new designer::DateListsPanel(session(), QStringLiteral("ucaldata"), this);
    lists_->setGeometry(662, 252, 330, 270);

    label(QStringLiteral("Label13"), QStringLiteral(" Year  "), QRect(662, 532, 44, 24));
    year_ = new ui::sspin(this);
    year_->setObjectName(QStringLiteral("Sspin2"));
    year_->setRange(kMinYear, kMaxYear);
    year_->setGeometry(708, 530, 80, 26);

    auto* save = button(QStringLiteral("Command1"), QStringLiteral(" Save"), QRect(8, 616, 110, 38),
                        QStringLiteral("Save Calendar Project"), QStringLiteral("save.jpg"));
    on(save, &QPushButton::clicked, [this] { savepics(); });
    auto* dates =
        button(QStringLiteral("Command11"), QStringLiteral("  Edit My Dates"), QRect(122, 616, 150, 38),
               QStringLiteral("Edit Calendar Dates"), QStringLiteral("images\\dates.gif"));
    on(dates, &QPushButton::clicked,
       [this] { designer::openDateEditor(this, calname(), smonth(), startyear()); });
    auto* sponsor =
        button(QStringLiteral("Command2"), QStringLiteral("Sponsorship Info"), QRect(276, 616, 130, 38));
    on(sponsor, &QPushButton::clicked, [this] {
        designer::openDialog(QStringLiteral("walldatestemplates"), this, {calname(), smonth(), startyear()});
    });
    auto* print =
        button(QStringLiteral("Command5"), QStringLiteral(" Preview / Print"), QRect(8, 662, 150, 40),
               QStringLiteral("Preview / Print Calendar"), QStringLiteral("images\\print.jpg"));
    on(print, &QPushButton::clicked, [this] { previewPrint(); });
    auto* kit = button(QStringLiteral("Command14"), QStringLiteral("Order Kit"), QRect(664, 662, 120, 40),
                       QStringLiteral("Order Calendar Kit"));
    on(kit, &QPushButton::clicked, [] {
        designer::openWebPage(
            designer::makerSiteUrl(QStringLiteral("/calendarkits.htm?source=CalendraSoftware")));
    });
    auto* help = new designer::ClickLabel(QStringLiteral("Image3"), this);
    help->setPixmap(formPicture(QStringLiteral("images\\help.jpg")));
    help->setScaledContents(true);
    help->setGeometry(790, 668, 28, 28);
    on(help, &designer::ClickLabel::clicked, [this] {
        designer::infoBox(this, QStringLiteral("Order Calendar"),
                          QStringLiteral("The mini wall calendar kit includes 15 sheets of prepunched photo "
                                         "calendar paper and plastic binder allowing you to create and print "
                                         "your 12-month bound mini wall calendar at home."));
    });
}

void MiniWallDesigner::showCurrentStyle() {
    DesignerForm::showCurrentStyle();
    year_->setValue(startyear());
    on(year_, &QSpinBox::valueChanged, [this](int y) { setProp(QStringLiteral("startyear"), y); });
}

void MiniWallDesigner::displayappropriatemonth() {
    const int n = smonth();
    if (n < 1 || n > 12)
        return;
    const QString pick = prop(QStringLiteral("stylepick"));
    store().setValue(n, PageItem::Style, pick);
    designer::StylePicker* picker = stylePicker();
    // Any code outside the table, blank included, shows as A1.
    const designer::StyleRow* row = picker->match(pick, designer::StyleMatch::FirstTwo, true);
    if (!row)
        return;
    picker->highlight(*row);
    if (designer::PageFrame* frame = pageFrame(); frame && frame->currentIndex() != tabOf(n))
        frame->activate(tabOf(n));
    turnTo(n, *row);
}

void MiniWallDesigner::savepics() {
    // A month without a row has nowhere to go: once the user has set something for it, say
    // so (once a month), rather than dropping it silently.
    QStringList missing;
    for (int m = 1; m <= 12; ++m) {
        if (warned_.contains(m) || store().locatePage(m))
            continue;
        bool set = !store().value(m, PageItem::Theme).trimmed().isEmpty() ||
                   !store().value(m, PageItem::Caption).trimmed().isEmpty();
        for (int n = 1; n <= 4; ++n)
            set = set || !store().photo(m, n).trimmed().isEmpty();
        if (set) {
            warned_.insert(m);
            missing << QString::fromLatin1(kMonths[m - 1]);
        }
    }
    DesignerForm::savepics();
    if (!missing.isEmpty())
        ui::prompter().message(this,
                               QStringLiteral("These months have no record in this project, so what was set "
                                              "for them could not be saved: %1.")
                                   .arg(missing.join(QStringLiteral(", "))),
                               QMessageBox::Ok, QMessageBox::Warning);
}

void MiniWallDesigner::previewPrint() {
    designer::DesignerCommands c;
    c.parent = this;
    c.sync = [this] { designer::selectionSync(session(), QStringLiteral("ucaldata")); };
    c.save = [this] { savepics(); };
    c.openPrint = [this] {
        designer::openDialog(QStringLiteral("printminiwall"), this,
                             {calname(), prop(QStringLiteral("stylepick")), smonth(), startyear()});
    };
    c.previewPrint();
}

} // namespace calendra::mini

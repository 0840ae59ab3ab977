#include "cdcase/cdcase.h"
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
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPushButton>

namespace calendra::cd {

using designer::LayoutPage;
using designer::PageItem;

namespace {

constexpr int kMinYear = 1583, kMaxYear = 9999;
constexpr int kMay = 5;

const char* const kPrefixes[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                 "jul", "aug", "sep", "oct", "nov", "dec"};
const char* const kTabs[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// The CD card stands upright: its photo over the month's dates.
const QRect kBorder(110, 104, 414, 480);
const QRect kPhotos(136, 126, 362, 250);

using designer::formPicture;

LayoutPage layoutPage(int number, QVector<QRectF> places, QVector<int> hidden = {}) {
    LayoutPage l;
    l.number = number;
    l.places = std::move(places);
    l.hidden = std::move(hidden);
    return l;
}

// Layout 1: one photo (A1); 2: three (A2, B1); 3: photo 1, photo 2's slot hidden (B2);
// 4: one photo (C1, C2).
QVector<LayoutPage> monthLayouts() {
    return {layoutPage(1, {QRectF(0.03, 0.03, 0.94, 0.94)}),
            layoutPage(2, {QRectF(0.03, 0.03, 0.62, 0.94), QRectF(0.67, 0.03, 0.30, 0.455),
                           QRectF(0.67, 0.515, 0.30, 0.455)}),
            layoutPage(3, {QRectF(0.03, 0.03, 0.94, 0.94), QRectF(0.03, 0.03, 0.1, 0.1)}, {2}),
            layoutPage(4, {QRectF(0.15, 0.03, 0.70, 0.94)})};
}

QPixmap stylePicture(const QString& file) {
    QPixmap p = formPicture(file);
    if (!p.isNull())
        return p;
    static const char* const codes[] = {"A1", "A2", "B1", "B2", "C1", "C2"};
    for (int i = 0; i < 6; ++i)
        if (file == QStringLiteral("images/cd%1.jpg").arg(i + 1)) {
            // The picture rendered at build time from the layout that prints the style.
            p = formPicture(QStringLiteral("images/styles/cdcase/%1.jpg").arg(QLatin1String(codes[i])));
            if (!p.isNull())
                return p;
        }
    static const QHash<QString, int> layoutOf = {
        {QStringLiteral("images/cd1.jpg"), 1}, {QStringLiteral("images/cd2.jpg"), 2},
        {QStringLiteral("images/cd3.jpg"), 2}, {QStringLiteral("images/cd4.jpg"), 3},
        {QStringLiteral("images/cd5.jpg"), 4}, {QStringLiteral("images/cd6.jpg"), 4}};
    QPixmap sketch(96, 132);
    sketch.fill(Qt::white);
    QPainter g(&sketch);
    g.setPen(QColor(120, 120, 120));
    g.drawRect(sketch.rect().adjusted(0, 0, -1, -1));
    const QRectF area(6, 6, 84, 60);
    const LayoutPage lp = monthLayouts().value(layoutOf.value(file, 1) - 1);
    for (int i = 0; i < lp.places.size(); ++i) {
        if (lp.hidden.contains(i + 1))
            continue;
        const QRectF& f = lp.places[i];
        g.fillRect(QRectF(area.x() + f.x() * area.width(), area.y() + f.y() * area.height(),
                          f.width() * area.width(), f.height() * area.height()),
                   QColor(170, 190, 210));
    }
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
            g.fillRect(QRect(8 + c * 12, 74 + r * 11, 9, 8), QColor(225, 225, 225));
    return sketch;
}

void monthBackground(designer::PhotoPage& page) {
    auto* panel = new designer::ShapeBox(QStringLiteral("Shape4"), &page, 10);
    panel->setGeometry(14, 38, 606, 34);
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
    hint->setGeometry(136, 388, 362, 174);
}

} // namespace

designer::PageKind cdPageKind() {
    designer::PageKind k;
    k.table = QStringLiteral("ccdcaseimages");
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

designer::PageSteps cdSteps() {
    designer::PageSteps s;
    s.activationSaves = true;
    s.clickSaves = true;
    s.editSaves = true;
    s.activateAtOpening = true; // January is painted at opening too
    s.chooserKind = QStringLiteral("cd");
    return s;
}

designer::PickerConfig cdPicker() {
    designer::PickerConfig p;
    p.objectName = QStringLiteral("Pageframe1");
    p.pages = 3;
    p.tabCaption = QStringLiteral("Page %1");
    const auto row = [](const char* code, int page, const char* thumb, int n, int layout, int box) {
        return designer::StyleRow{QString::fromLatin1(code),
                                  page,
                                  QString::fromLatin1(thumb),
                                  QStringLiteral("images/cd%1.jpg").arg(n),
                                  layout,
                                  box,
                                  true};
    };
    p.rows = {row("A1", 1, "Image1", 1, 1, 1), row("A2", 1, "Image2", 2, 2, 2),
              row("B1", 2, "Image1", 3, 2, 1), row("B2", 2, "Image2", 4, 3, 2),
              row("C1", 3, "Image1", 5, 4, 1), row("C2", 3, "Image2", 6, 4, 2)};
    p.match = designer::StyleMatch::FirstTwo;
    p.geometry = QRect(662, 30, 330, 190);
    p.labels = {
        {1, QStringLiteral("Label1"), QStringLiteral("Click on a Style Below:"), QRect(10, 148, 300, 16)}};
    return p;
}

QVector<designer::PageConfig> cdPages() {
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
        c.look.background = monthBackground;
        c.look.extras = monthExtras;
        c.layouts = monthLayouts();
        // The activation compares trimmed names; "Edit" takes the name as held, blanks and all.
        c.activationMatch = designer::ThemeMatch::Exact;
        c.editMatch = designer::ThemeMatch::Prefix;
        c.slotOptions = [m](int layoutPage, int, designer::PhotoSlot::Options& o) {
            o.filter = QStringLiteral("Pictures (*.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP)");
            // May's three-photo layout offers every picture type; a cancelled picker keeps the
            // photo there as on every other slot.
            if (m == kMay && layoutPage == 2)
                o.filter = QStringLiteral("Pictures (*.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP *.png *.PNG "
                                          "*.gif *.GIF *.tif *.tiff *.webp)");
        };
        pages.append(c);
    }
    return pages;
}

CdCaseDesigner::CdCaseDesigner(const QString& calname, QWidget* parent)
    : designer::DesignerForm(QStringLiteral("cdcase"), calname, parent) {
    setWindowTitle(QStringLiteral("Create a CD Case Calendar"));
    setWindowIcon(QIcon(Paths::resolve(QStringLiteral("icon.ico"))));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    for (const char* p : {"caltype", "whichpage", "coverstyle", "backcoverstyle", "sbackstyle"})
        setProp(QString::fromLatin1(p), QString());
    setKind(cdPageKind(), cdSteps());

    designer::buildDateLists(session(), QStringLiteral("ucaldata"));
    session().use(QStringLiteral("csettings"));
    session().use(QStringLiteral("days"));

    buildScreen();
    lists_->refill();
    runOpening();
}

void CdCaseDesigner::buildScreen() {
    resize(1000, 712);
    auto* frame = new designer::PageFrame(QStringLiteral("Pageframe3"), this);
    frame->setGeometry(8, 8, 644, 600);
    frame->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 2px; min-width: 40px; }"));
    buildPages(cdPages(), frame);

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
    auto help = [this](const QString& name, const QRect& g, const QString& title, const QString& text) {
        auto* h = new designer::ClickLabel(name, this);
        h->setPixmap(formPicture(QStringLiteral("images\\help.jpg")));
        h->setScaledContents(true);
        h->setGeometry(g);
        on(h, &designer::ClickLabel::clicked, [this, title, text] { designer::infoBox(this, title, text); });
    };

    label(QStringLiteral("Label10"), QStringLiteral("Templates"), QRect(662, 8, 330, 20));
    designer::StylePicker* picker = addPicker(cdPicker(), &stylePicture);
    picker->setTabText(2, QStringLiteral("Page3"));
    label(QStringLiteral("Label4"), QStringLiteral("Click on photo boxes below to insert your photos"),
          QRect(662, 226, 300, 18));
    auto* deco = new QLabel(this);
    deco->setObjectName(QStringLiteral("Image1"));
    deco->setScaledContents(true);
    deco->setPixmap(formPicture(QStringLiteral("images\\picturesetes.gif")));
    deco->setGeometry(962, 222, 26, 26);

    lists_ = new designer::DateListsPanel(session(), QStringLiteral("ucaldata"), this);
    lists_->setGeometry(662, 252, 330, 250);

    label(QStringLiteral("Label13"), QStringLiteral(" Year  "), QRect(662, 510, 44, 24));
    year_ = new ui::sspin(this);
    year_->setObjectName(QStringLiteral("Sspin2"));
    year_->setRange(kMinYear, kMaxYear);
    year_->setGeometry(708, 508, 80, 26);
    label(QStringLiteral("Label6"), QStringLiteral("Holiday Denote Symbol  Leave blank for none"),
          QRect(662, 542, 270, 24));
    holiday_ = new ui::stext(this);
    holiday_->setObjectName(QStringLiteral("Text1"));
    holiday_->setGeometry(934, 540, 50, 26);
    holiday_->installEventFilter(this);

    auto* save = button(QStringLiteral("Command1"), QStringLiteral(" Save"), QRect(8, 616, 110, 38),
                        QStringLiteral("Save Calendar Project"), QStringLiteral("save.jpg"));
    on(save, &QPushButton::clicked, [this] { savepics(); });
    auto* dates =
        button(QStringLiteral("Command11"), QStringLiteral("  Add or Edit Dates"), QRect(122, 616, 160, 38),
               QStringLiteral("Edit Calendar Dates"), QStringLiteral("images\\dates.gif"));
    on(dates, &QPushButton::clicked,
       [this] { designer::openDateEditor(this, calname(), smonth(), startyear()); });
    auto* sponsor =
        button(QStringLiteral("Command2"), QStringLiteral("Sponsorship Info"), QRect(286, 616, 130, 38));
    on(sponsor, &QPushButton::clicked, [this] {
        designer::openDialog(QStringLiteral("walldatestemplates"), this, {calname(), smonth(), startyear()});
    });
    auto* print =
        button(QStringLiteral("Command5"), QStringLiteral(" Preview / Print"), QRect(8, 662, 150, 40),
               QStringLiteral("Preview / Print Calendar"), QStringLiteral("images\\print.jpg"));
    on(print, &QPushButton::clicked, [this] { previewPrint(); });
    check1_ = new QCheckBox(
        QStringLiteral("I have previewed my calendar and I approve it for printing and agree to the"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setGeometry(164, 668, 452, 28);
    on(check1_, &QCheckBox::clicked, [this] { previewPrint(); });
    auto* terms = new designer::ClickLabel(QStringLiteral("Label40"), this);
    terms->setText(QStringLiteral("terms."));
    QFont tf = terms->font();
    tf.setUnderline(true);
    terms->setFont(tf);
    terms->setGeometry(616, 672, 44, 20);
    on(terms, &designer::ClickLabel::clicked,
       [] { designer::openWebPage(designer::printServiceUrl(QStringLiteral("/terms.htm"))); });
    auto* orderButton = button(QStringLiteral("Command4"), QStringLiteral("Order Calendar"),
                               QRect(664, 662, 120, 40), QStringLiteral("Order Calendar"));
    on(orderButton, &QPushButton::clicked, [this] { order(); });
    help(QStringLiteral("Image5"), QRect(788, 668, 28, 28), QStringLiteral("Order Calendar"),
         QStringLiteral("We professionally print your calendars and ship them to your door"));
    auto* kit = button(QStringLiteral("Command14"), QStringLiteral("Order Kit"), QRect(822, 662, 120, 40),
                       QStringLiteral("Order Calendar Kit"));
    on(kit, &QPushButton::clicked, [] {
        designer::openWebPage(
            designer::makerSiteUrl(QStringLiteral("/calendarkits.htm?source=CalendraSoftware")));
    });
    help(
        QStringLiteral("Image2"), QRect(948, 668, 28, 28), QStringLiteral("Order Kit"),
        QStringLiteral("The cd calendar kit includes 15 sheets of precut photo calendar paper and plastic cd "
                       "case allowing you to create and print your 12-month cd case calendar at home."));
}

void CdCaseDesigner::showCurrentStyle() {
    DesignerForm::showCurrentStyle();
    year_->setValue(startyear());
    on(year_, &QSpinBox::valueChanged, [this](int y) { setProp(QStringLiteral("startyear"), y); });
    db::Cursor& days = session().use(QStringLiteral("days"));
    days.goTop();
    holiday_->setMaxLength(5);
    holiday_->setText(days.eof() ? QString() : days.value(QStringLiteral("holiday")).toString().trimmed());
    holiday_->setReadOnly(days.eof());
    session().select(store().kind().alias);
}

void CdCaseDesigner::storeHolidaySymbol() {
    db::Cursor& days = session().use(QStringLiteral("days"));
    days.goTop();
    if (!days.eof())
        days.replace(QStringLiteral("holiday"), holiday_->text());
    session().select(store().kind().alias);
}

void CdCaseDesigner::displayappropriatemonth() {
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

void CdCaseDesigner::showPageStyle(int page, const QString& value) {
    // A tab click shows a code that matches none of the six (blank included) as nothing.
    if (value.isEmpty() || value.at(0) == QLatin1Char(' '))
        return;
    DesignerForm::showPageStyle(page, value);
}

void CdCaseDesigner::savepics() {
    bool any = false;
    for (int m = 1; m <= 12 && !any; ++m)
        any = store().locatePage(m);
    if (!any && !warned_) {
        warned_ = true;
        ui::prompter().message(this,
                               QStringLiteral("This project has no CD case calendar records, so nothing "
                                              "could be saved."),
                               QMessageBox::Ok, QMessageBox::Warning);
    }
    DesignerForm::savepics();
}

void CdCaseDesigner::previewPrint() {
    designer::DesignerCommands c;
    c.parent = this;
    c.sync = [this] { designer::selectionSync(session(), QStringLiteral("ucaldata")); };
    c.save = [this] { savepics(); };
    c.openPrint = [this] {
        designer::openDialog(QStringLiteral("printcdcase"), this,
                             {calname(), prop(QStringLiteral("stylepick")), smonth(), startyear(),
                              prop(QStringLiteral("whichpage"))});
    };
    c.previewPrint();
}

void CdCaseDesigner::order() {
    designer::DesignerCommands c;
    c.parent = this;
    c.sync = [this] { designer::selectionSync(session(), QStringLiteral("ucaldata")); };
    c.save = [this] { savepics(); };
    c.beforeOrder = [this] { setProp(QStringLiteral("caltype"), QStringLiteral("CD")); };
    c.approved = [this] { return check1_->isChecked(); };
    c.openOrder = [this] {
        // The theme row the designer last stood on (the current month's, in normal use).
        db::Cursor& t = themes();
        const QString theme = t.eof() ? QString() : t.text(QStringLiteral("themename"));
        designer::openDialog(QStringLiteral("upload2"), this,
                             {calname(), prop(QStringLiteral("coverstyle")),
                              prop(QStringLiteral("backcoverstyle")), prop(QStringLiteral("stylepick")),
                              smonth(), startyear(), prop(QStringLiteral("caltype")), theme,
                              prop(QStringLiteral("sbackstyle")), QStringLiteral("1")});
    };
    c.order();
}

bool CdCaseDesigner::eventFilter(QObject* watched, QEvent* event) {
    if (watched == holiday_ && event->type() == QEvent::FocusOut && !holiday_->isReadOnly())
        ui::runGuarded([this] { storeHolidaySymbol(); });
    return designer::DesignerForm::eventFilter(watched, event);
}

} // namespace calendra::cd

#include "wall/picalendarwall.h"
#include "designer/clicklabel.h"
#include "designer/clipboardformats.h"
#include "designer/datelistspanel.h"
#include "designer/pageframe.h"
#include "designer/stylepicker.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/ui/basecontrols.h"
#include "wall/wallbackpage.h"
#include "wall/walldialogs.h"
#include "wall/wallphotopage.h"
#include "wall/wallpictures.h"
#include <QCheckBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace calendra::wall {

using designer::PageItem;

namespace {

QDate& pinnedToday() {
    static QDate d;
    return d;
}

// A box shows its property without the blanks that pad a stored value to its field's width,
// so a caption read back at full width still takes typing.
QString shown(const QString& value) {
    qsizetype n = value.size();
    while (n > 0 && value.at(n - 1) == QLatin1Char(' '))
        --n;
    return value.left(n);
}

QString resolvePicture(const QString& path) {
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.isEmpty() ? p : Paths::resolve(p);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& g,
                    const QString& tip = {}, const QString& picture = {}) {
    auto* b = new ui::scommand(text, parent);
    b->setObjectName(name);
    b->setGeometry(g);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    if (!picture.isEmpty())
        b->setIcon(QIcon(wallPixmap(picture)));
    return b;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& g) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(g);
    return l;
}

} // namespace

void picalendarwall::setToday(const QDate& date) {
    pinnedToday() = date;
}

QDate picalendarwall::today() {
    return pinnedToday().isValid() ? pinnedToday() : QDate::currentDate();
}

picalendarwall::picalendarwall(const QString& calname, QWidget* parent)
    : designer::DesignerForm(QStringLiteral("picalendarwall"), calname, parent) {
    setWindowTitle(QStringLiteral("Calendra Version 5"));
    setWindowIcon(QIcon(Paths::resolve(QStringLiteral("icon.ico"))));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setProp(QStringLiteral("smonth"), 1);
    setProp(QStringLiteral("startyear"), 0);
    for (const char* p : {"stylepick", "backtemp", "caltype", "backcoverstyle", "sbackstyle"})
        setProp(QString::fromLatin1(p), QString());
    setKind(wallPageKind());

    // Load: the two print-choice lists, before the controls.
    designer::buildDateLists(session(), QStringLiteral("ucaldata"));
    session().use(QStringLiteral("csettings"));

    buildScreen();
    lists_->refill();
    runOpening();
}

picalendarwall::~picalendarwall() = default;

QString picalendarwall::prop(const QString& name) const {
    return const_cast<picalendarwall*>(this)->ui::Screen::props().get(name).toString();
}

void picalendarwall::setProp(const QString& name, const QVariant& v) {
    ui::Screen::props().set(name, v);
}

int picalendarwall::smonth() const {
    return const_cast<picalendarwall*>(this)->ui::Screen::props().get(QStringLiteral("smonth")).toInt();
}

void picalendarwall::setSmonth(int m) {
    setProp(QStringLiteral("smonth"), m);
}

int picalendarwall::startyear() const {
    return const_cast<picalendarwall*>(this)->ui::Screen::props().get(QStringLiteral("startyear")).toInt();
}

db::Cursor& picalendarwall::wallRows() const {
    return store().cursor();
}

db::Cursor& picalendarwall::themes() const {
    return const_cast<picalendarwall*>(this)->session().at(QStringLiteral("csettings"));
}

void picalendarwall::buildScreen() {
    setFixedSize(1000, 712);

    pageframe4_ = new designer::PageFrame(QStringLiteral("Pageframe4"), this);
    pageframe4_->setGeometry(8, 8, 644, 600);
    pageframe4_->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 2px; min-width: 40px; }"));
    for (const WallPageConfig& c : wallPages()) {
        auto* page = new WallPhotoPage(c, *this, pageframe4_);
        page->setObjectName(QStringLiteral("Page%1").arg(c.page + 1));
        pages_.append(page);
        pageframe4_->addTab(page, c.tab);
        const int p = c.page;
        connect(page->theme().edit, &QPushButton::clicked, this, [this, p] { editTheme(p); });
        connect(page->theme().themeBox, &QLineEdit::textEdited, this,
                [this, p](const QString& t) { store().setValue(p, PageItem::Theme, t); });
        connect(page->theme().captionBox, &QLineEdit::textEdited, this,
                [this, p](const QString& t) { store().setValue(p, PageItem::Caption, t); });
        if (QPushButton* all = page->useCoverThemeButton())
            connect(all, &QPushButton::clicked, this, [this] { useCoverThemeForAllMonths(); });
    }
    back_ = new WallBackPage(pageframe4_);
    back_->setObjectName(QStringLiteral("Page14"));
    pageframe4_->addTab(back_, QStringLiteral("Back"));
    connect(back_, &WallBackPage::optionClicked, this, &picalendarwall::chooseBackTemplate);
    connect(back_, &WallBackPage::goClicked, this, &picalendarwall::goBackTemplate);

    label(this, QStringLiteral("Label10"), QStringLiteral(" Photo Page Templates "), QRect(662, 8, 330, 20));
    coverPicker_ = new designer::StylePicker(QStringLiteral("Pageframe1"), 3, coverStyles(),
                                             designer::StyleMatch::Prefix, this);
    monthPicker_ = new designer::StylePicker(QStringLiteral("Pageframe2"), 5, monthStyles(),
                                             designer::StyleMatch::Prefix, this);
    for (designer::StylePicker* p : {coverPicker_, monthPicker_}) {
        p->setGeometry(662, 30, 330, 190);
        p->loadPictures([](const QString& f) { return wallPixmap(f); });
        connect(p, &designer::StylePicker::picked, this, &picalendarwall::pickStyle);
    }
    monthPicker_->addLabel(3, QStringLiteral("Label1"), QStringLiteral("Full Bleed Image"),
                           QRect(10, 142, 300, 16));
    monthPicker_->addLabel(4, QStringLiteral("Label1"), QStringLiteral("Portrait Style"),
                           QRect(6, 142, 108, 16));
    monthPicker_->addLabel(4, QStringLiteral("Label2"), QStringLiteral("Portrait Style"),
                           QRect(130, 142, 108, 16));
    coverPicker_->hide();

    label(this, QStringLiteral("Label1"), QStringLiteral("Click on photo boxes below to insert your photos"),
          QRect(662, 224, 330, 18));
    lists_ = new designer::DateListsPanel(session(), QStringLiteral("ucaldata"), this);
    lists_->setGeometry(662, 246, 330, 250);

    label(this, QStringLiteral("Label2"), QStringLiteral(" Starting Month "), QRect(662, 502, 150, 18));
    stmonthBox_ = new ui::stext(this);
    stmonthBox_->setObjectName(QStringLiteral("text2"));
    stmonthBox_->setReadOnly(true);
    stmonthBox_->setGeometry(662, 522, 110, 24);
    styearBox_ = new ui::stext(this);
    styearBox_->setObjectName(QStringLiteral("Text1"));
    styearBox_->setReadOnly(true);
    styearBox_->setGeometry(776, 522, 60, 24);
    auto* startEdit =
        button(this, QStringLiteral("Command7"), QStringLiteral("Edit"), QRect(840, 521, 56, 26));
    connect(startEdit, &QPushButton::clicked, this, [this] {
        openStartMonthDialog(this, calname(), smonth(), startyear());
        refreshStartBoxes();
    });

    auto* save = button(this, QStringLiteral("Command2"), QStringLiteral("  Save"), QRect(8, 616, 110, 38),
                        QStringLiteral("Save Calendar Project"), QStringLiteral("save.jpg"));
    connect(save, &QPushButton::clicked, this, [this] { savepics(); });
    auto* dates =
        button(this, QStringLiteral("Command11"), QStringLiteral("  Add or Edit Dates"),
               QRect(122, 616, 160, 38), QStringLiteral("Edit Calendar Dates"), QStringLiteral("dates.gif"));
    connect(dates, &QPushButton::clicked, this,
            [this] { designer::openDateEditor(this, calname(), smonth(), startyear()); });
    auto* pics = button(this, QStringLiteral("Command4"), QStringLiteral(" Add or Edit Date Pics"),
                        QRect(286, 616, 170, 38), QStringLiteral("Edit Calendar Dates"),
                        QStringLiteral("picturesetes.gif"));
    connect(pics, &QPushButton::clicked, this,
            [this] { designer::openDayPictureEditor(this, calname(), smonth(), startyear()); });
    auto* sponsor = button(this, QStringLiteral("Command6"), QStringLiteral("Sponsorship Info"),
                           QRect(460, 616, 130, 38));
    connect(sponsor, &QPushButton::clicked, this,
            [this] { openSponsorDialog(this, calname(), smonth(), startyear()); });
    auto* narr =
        button(this, QStringLiteral("Command1"), QStringLiteral("Narrative Text"), QRect(594, 616, 120, 38));
    connect(narr, &QPushButton::clicked, this,
            [this] { openNarrativeEditor(this, session(), calname(), smonth()); });

    auto* print =
        button(this, QStringLiteral("Command5"), QStringLiteral(" Preview / Print"), QRect(8, 662, 150, 40),
               QStringLiteral("Preview / Print Calendar"), QStringLiteral("print.jpg"));
    connect(print, &QPushButton::clicked, this, [this] { commands().previewPrint(); });
    check1_ = new QCheckBox(
        QStringLiteral("I have previewed my calendar and I approve it for printing and agree to the"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setGeometry(164, 668, 452, 28);
    connect(check1_, &QCheckBox::clicked, this, [this] { commands().previewPrint(); });
    auto* terms = new designer::ClickLabel(QStringLiteral("Label40"), this);
    terms->setText(QStringLiteral("<u>terms.</u>"));
    terms->setGeometry(616, 672, 44, 20);
    connect(terms, &designer::ClickLabel::clicked, this,
            [] { designer::openWebPage(designer::printServiceUrl(QStringLiteral("/terms.htm"))); });
    auto* order = button(this, QStringLiteral("Command8"), QStringLiteral(" Order Calendar"),
                         QRect(664, 662, 130, 40), QStringLiteral("Order Calendar"));
    connect(order, &QPushButton::clicked, this, [this] { commands().order(); });
    auto* help1 = new designer::ClickLabel(QStringLiteral("Image5"), this);
    help1->setPixmap(wallPixmap(QStringLiteral("help.jpg")));
    help1->setScaledContents(true);
    help1->setGeometry(798, 668, 28, 28);
    connect(help1, &designer::ClickLabel::clicked, this, [this] {
        designer::infoBox(
            this, QStringLiteral("Order Calendar"),
            QStringLiteral(
                "We professionally print your calendars on heavyweight paper, plastic coil "
                "bind them, and ship them to your door - Great if you need several calendars made"));
    });
    auto* kit = button(this, QStringLiteral("Command14"), QStringLiteral("Order Kit"),
                       QRect(832, 662, 120, 40), QStringLiteral("Order Wall Calendar Kit"));
    connect(kit, &QPushButton::clicked, this, [] {
        designer::openWebPage(
            designer::makerSiteUrl(QStringLiteral("/calendarkits.htm?source=CalendraSoftware")));
    });
    auto* help2 = new designer::ClickLabel(QStringLiteral("Image2"), this);
    help2->setPixmap(wallPixmap(QStringLiteral("help.jpg")));
    help2->setScaledContents(true);
    help2->setGeometry(958, 668, 28, 28);
    connect(help2, &designer::ClickLabel::clicked, this, [this] {
        designer::infoBox(
            this, QStringLiteral("Order Kit"),
            QStringLiteral("The wall calendar kit includes 15 sheets of prepunched photo calendar paper "
                           "and plastic binder allowing you to create and print your 12-month bound "
                           "calendar at home."));
    });
}

void picalendarwall::connectHandlers() {
    connect(pageframe4_, &designer::PageFrame::pageActivated, this, [this](int index) {
        if (index <= 12)
            activatePage(index);
    });
    connect(pageframe4_, &designer::PageFrame::tabClicked, this, [this](int index) {
        if (index == kBackCover)
            backTabClick();
        else
            tabClickHandling(index);
    });
    pageframe4_->setLive(true);
}

// Opening steps -------------------------------------------------------------------------------

void picalendarwall::openingValues() {
    setProp(QStringLiteral("startyear"), today().year());
    setSmonth(today().month());
}

void picalendarwall::loadPages() {
    loadpics();
}

void picalendarwall::showCurrentStyle() {
    const bool row = store().locatePage(smonth());
    setProp(QStringLiteral("stylepick"),
            row ? wallRows().value(QStringLiteral("wl_style")).toString() : QString());
    displayappropriatemonth();
    setSmonth(today().month());
}

void picalendarwall::showFirstPage() {
    // The handlers run only from here on: the pages are loaded, so no save can write blanks.
    connectHandlers();
    const int m = today().month();
    pageframe4_->activate(m);
    pageframe4_->clickTab(m);
}

// Page data -----------------------------------------------------------------------------------

void picalendarwall::loadpics() {
    store().load();
    loadonlypics();
    refreshBoxes();
}

void picalendarwall::savepics() {
    store().save();
}

void picalendarwall::loadonlypics() {
    for (WallPhotoPage* page : pages_)
        for (designer::PhotoSlot* s : page->photoSlots())
            s->setPicture(store().photo(page->page(), s->number()));
}

void picalendarwall::refreshBoxes() {
    for (WallPhotoPage* page : pages_) {
        page->theme().themeBox->setText(shown(store().value(page->page(), PageItem::Theme)));
        page->theme().captionBox->setText(shown(store().value(page->page(), PageItem::Caption)));
    }
}

void picalendarwall::refreshStartBoxes() {
    db::Cursor& c = wallRows();
    c.refresh();
    stmonthBox_->setText(c.value(QStringLiteral("wl_stmonth")).toString().trimmed());
    const QVariant y = c.value(QStringLiteral("wl_styear"));
    styearBox_->setText(c.eof() ? QString() : QString::number(qRound(y.toDouble())));
}

// Styles --------------------------------------------------------------------------------------

void picalendarwall::turnTo(int page, const designer::StyleRow& row) {
    if (WallPhotoPage* p = photoPage(page))
        p->setLayoutPage(row.layoutPage);
}

void picalendarwall::displayappropriatemonth() {
    const int p = smonth();
    if (p < 0 || p > 12)
        return;
    const QString pick = prop(QStringLiteral("stylepick"));
    store().setValue(p, PageItem::Style, pick);
    designer::StylePicker* picker = p == kCover ? coverPicker_ : monthPicker_;
    if (const designer::StyleRow* row = picker->select(pick))
        turnTo(p, *row);
}

void picalendarwall::pickStyle(const QString& code) {
    setProp(QStringLiteral("stylepick"), code);
    displayappropriatemonth();
    bool reloads = true;
    for (const auto& rows : {coverStyles(), monthStyles()})
        for (const designer::StyleRow& r : rows)
            if (r.code == code)
                reloads = r.reloadsSlots;
    if (reloads)
        loadonlypics();
}

// Tabs and activation -------------------------------------------------------------------------

void picalendarwall::clickTab(int index) {
    pageframe4_->clickTab(index);
}

void picalendarwall::activatePage(int p) {
    const WallPageConfig& cfg = wallPage(p);
    setSmonth(p);
    designer::ThemeLook look;
    themes().refresh(); // the theme chooser and editor write the themes in sessions of their own
    if (!cfg.lookupAfterReread)
        look = designer::lookupTheme(themes(), store().value(p, PageItem::Theme), cfg.activationMatch);
    const bool row = store().locatePage(p);
    db::Cursor& c = wallRows();
    const QString stored = row ? c.value(QStringLiteral("wl_theme")).toString() : QString();
    store().setValue(p, PageItem::Theme, stored);
    if (cfg.lookupAfterReread)
        look = designer::lookupTheme(themes(), stored, cfg.activationMatch);
    WallPhotoPage* page = photoPage(p);
    page->theme().display(look, resolvePicture);
    page->theme().refreshThemeBox(shown(stored));
    if (p >= 1) {
        if (row) {
            if (auto y = pageYear(p, c.value(QStringLiteral("wl_stmonth")).toString(),
                                  qRound(c.value(QStringLiteral("wl_styear")).toDouble())))
                setProp(QStringLiteral("startyear"), *y);
        }
        page->theme().title->setText(cfg.titleWord + QString::number(startyear()));
    }
    refreshStartBoxes();
    session().select(store().kind().alias);
}

void picalendarwall::tabClickHandling(int p) {
    savepics();
    setSmonth(p);
    coverPicker_->setVisible(p == kCover);
    monthPicker_->setVisible(p != kCover);
    designer::StylePicker* picker = p == kCover ? coverPicker_ : monthPicker_;
    if (const designer::StyleRow* row = picker->select(store().value(p, PageItem::Style)))
        turnTo(p, *row);
}

// Themes --------------------------------------------------------------------------------------

void picalendarwall::editTheme(int p) {
    const WallPageConfig& cfg = wallPage(p);
    WallPhotoPage* page = photoPage(p);
    designer::ThemeEditSteps steps;
    steps.save = [this] { savepics(); };
    steps.openChooser = [this, p] {
        openThemeChooser(this, calname(), QStringLiteral("wall"), smonth(),
                         store().value(p, PageItem::Theme));
    };
    steps.rereadTheme = [this] {
        db::Cursor& c = wallRows();
        c.refresh();
        return store().locatePage(smonth()) ? c.value(QStringLiteral("wl_theme")).toString() : QString();
    };
    steps.setTheme = [this, p](const QString& t) { store().setValue(p, PageItem::Theme, t); };
    steps.lookup = [this, &cfg](const QString& t) {
        db::Cursor& th = themes();
        th.refresh();
        return designer::lookupTheme(th, t, cfg.editMatch);
    };
    steps.display = [this, page](const designer::ThemeLook& look) {
        page->theme().display(look, resolvePicture);
        page->theme().refreshThemeBox(shown(store().value(page->page(), PageItem::Theme)));
    };
    designer::runThemeEdit(steps);
    session().select(store().kind().alias);
}

void picalendarwall::useCoverThemeForAllMonths() {
    // Saved first, so photos and captions placed since the last save are kept by the reload.
    savepics();
    const QString theme = store().value(kCover, PageItem::Theme);
    session().database().transaction([&] {
        for (int m = 1; m <= 12; ++m)
            if (store().locatePage(m))
                wallRows().replace(QStringLiteral("wl_theme"), theme);
    });
    loadpics();
}

// Back cover ----------------------------------------------------------------------------------

void picalendarwall::backTabClick() {
    coverPicker_->hide();
    monthPicker_->hide();
    setSmonth(kBackCover);
    const bool row = store().locatePage(kBackCover);
    back_->showTemplate(row ? wallRows().value(QStringLiteral("backtemp")).toString() : QString());
    refreshStartBoxes();
}

void picalendarwall::chooseBackTemplate(const QString& letter) {
    setSmonth(kBackCover);
    const bool row = store().locatePage(kBackCover);
    setProp(QStringLiteral("backtemp"), letter);
    if (row)
        wallRows().replace(QStringLiteral("backtemp"), letter);
    back_->showTemplate(letter);
}

void picalendarwall::goBackTemplate(const QString& letter) {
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

designer::DesignerCommands picalendarwall::commands() const {
    auto* self = const_cast<picalendarwall*>(this);
    designer::DesignerCommands c;
    c.parent = self;
    c.save = [self] { self->savepics(); };
    c.sync = [self] { designer::selectionSync(self->session(), QStringLiteral("ucaldata")); };
    c.openPrint = [self] {
        openWallPrintDialog(self, self->calname(), self->prop(QStringLiteral("coverstyle")),
                            self->prop(QStringLiteral("backcoverstyle")),
                            self->prop(QStringLiteral("stylepick")), self->smonth(), self->startyear(),
                            self->prop(QStringLiteral("sbackstyle")));
    };
    c.beforeOrder = [self] { self->setProp(QStringLiteral("caltype"), QStringLiteral("WALL")); };
    c.openOrder = [self] {
        openWallOrderScreen(self, self->calname(), self->prop(QStringLiteral("coverstyle")),
                            self->prop(QStringLiteral("backcoverstyle")),
                            self->prop(QStringLiteral("stylepick")), self->smonth(), self->startyear(),
                            self->prop(QStringLiteral("caltype")),
                            self->themes().value(QStringLiteral("themename")).toString(),
                            self->prop(QStringLiteral("sbackstyle")), QStringLiteral("1"));
    };
    c.approved = [self] { return self->check1_->isChecked(); };
    return c;
}

} // namespace calendra::wall

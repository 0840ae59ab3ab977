/*
 * Shows and edits a project's annual calendar in one window, where a picked template stays in form
 * properties and on screen until a save. The constructor opens the tables, builds the controls and
 * then runs the opening steps. A pick goes through pickStyle to displayappropriatemonth and
 * showTemplate, which sets whichpage for the print and order screens. savepics writes the code in
 * lstpick to the calendar row before the store saves the rest. The phone list and the event colour
 * bypass that step: the first is stored when its box loses focus, the second goes straight into
 * the theme row.
 */
#include "annual/picalendarannual.h"
#include "annual/annualconfig.h"
#include "annual/annualkind.h"
#include "designer/clicklabel.h"
#include "designer/datelistspanel.h"
#include "designer/photopage.h"
#include "designer/stylepicker.h"
#include "designer/themeblock.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/prompter.h"
#include "platform/ui/widgets.h"
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace calendra::annual {

namespace {

constexpr int kMinYear = 1583, kMaxYear = 9999;

using designer::formPicture;

// A template thumbnail: the picture rendered at build time from the layout that prints the
// template, else the shipped picture of its name, else a sketch.
QPixmap thumbnailPicture(const QString& file) {
    if (file.isEmpty())
        return {};
    // The picture name leads back to its template, because the rendered picture is filed under the
    // layout code instead. A rendered picture that fails to load does not end the search; the code
    // falls through to the shipped file.
    for (const AnnualTemplate& t : annualTemplates())
        if (t.picture == file) {
            const QPixmap p = formPicture(QStringLiteral("images/styles/annual/%1.jpg").arg(t.layoutCode));
            if (!p.isNull())
                return p;
        }
    if (QPixmap p = formPicture(file); !p.isNull())
        return p;
    QPixmap sketch(96, 132);
    sketch.fill(Qt::white);
    QPainter g(&sketch);
    g.setPen(QColor(120, 120, 120));
    // An outline one pixel wide covers one pixel more than its rectangle each way, so without the
    // -1 the right and bottom edges would fall outside the pixmap.
    g.drawRect(sketch.rect().adjusted(0, 0, -1, -1));
    g.fillRect(QRect(8, 8, 80, 48), QColor(170, 190, 210));
    // Twelve cells in four rows of three: columns start at x = 10, 36 and 62, rows at y = 62, 78,
    // 94 and 110, so the last cell ends at 84 by 122, inside the 96 by 132 sketch.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            g.fillRect(QRect(10 + c * 26, 62 + r * 16, 22, 12), QColor(225, 225, 225));
    return sketch;
}

// Gives every line feed exactly one carriage return. Pairs are first reduced to a bare line feed,
// since otherwise an existing pair would gain a second carriage return: "a\r\nb\nc" becomes
// "a\nb\nc" and then "a\r\nb\r\nc".
QString toStored(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString fromStored(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

} // namespace

AnnualDesigner::AnnualDesigner(const QString& calname, QWidget* parent)
    : designer::DesignerForm(QStringLiteral("picalendarannual"), calname, parent) {
    setWindowTitle(QStringLiteral("Create an Annual Calendar"));
    setWindowIcon(designerIcon());
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setProp(QStringLiteral("startmonth"), 1);
    for (const char* p : {"lstpick", "whichpage", "caltype"})
        setProp(QString::fromLatin1(p), QString());
    designer::PageSteps steps;
    steps.editSaves = false; // "Edit" saves nothing first
    steps.clickSaves = false;
    steps.chooserKind = QStringLiteral("annual");
    setKind(annualPageKind(), steps);

    // Load: the two print-choice lists, before the controls.
    designer::buildDateLists(session(), QStringLiteral("ucaldata"));
    openThemesOnFirstUse();
    session().use(QStringLiteral("phonenumbers")).setOrder(QStringLiteral("calname"));

    // Must come before runOpening: showCurrentStyle and pageActivated use year_ and swatch_, which
    // are null until the controls exist.
    buildScreen();
    lists_->refill();
    runOpening();
}

AnnualDesigner::~AnnualDesigner() = default;

// Gives null while no page has been built, so callers that use the result directly must run after
// buildPages.
designer::PhotoPage* AnnualDesigner::page() const {
    return photoPages().value(0);
}

void AnnualDesigner::buildScreen() {
    resize(1000, 712);

    buildPages({annualPage()}, nullptr, QRect(8, 8, 644, 600));
    designer::PhotoPage* p = page();
    // The phone box belongs to the photo page and is found by its object name; if it is absent,
    // phones_ stays null and layoutShown does nothing. The event filter is what stores the text
    // later.
    phones_ = p->findChild<QPlainTextEdit*>(QStringLiteral("Edit1"));
    if (phones_)
        phones_->installEventFilter(this);

    ui::makeLabel(this, QStringLiteral("Label10"), QStringLiteral("Templates:"),
                  {.geometry = {662, 8, 330, 20}});
    addPicker(annualPicker(), &thumbnailPicture);
    ui::makeLabel(this, QStringLiteral("Label11"),
                  QStringLiteral("Click on photo boxes below to insert your photos"),
                  {.geometry = {32, 20, 300, 18}});
    auto* deco = new QLabel(this);
    deco->setObjectName(QStringLiteral("Image4"));
    deco->setScaledContents(true);
    deco->setPixmap(formPicture(QStringLiteral("images\\picturesetes.gif")));
    deco->setGeometry(430, 608, 28, 28);

    ui::makeLabel(this, QStringLiteral("Label12"), QStringLiteral("Event Color:"),
                  {.geometry = {662, 226, 80, 22}});
    swatch_ = new designer::SwatchButton(QStringLiteral("Shape2"), this);
    swatch_->setGeometry(744, 226, 40, 22);
    swatch_->setAccessibleName(QStringLiteral("Event Color"));
    on(swatch_, &QAbstractButton::clicked, [this] { pickEventColor(); });
    ui::makeLabel(this, QStringLiteral("Label13"), QStringLiteral(" Year  "),
                  {.geometry = {800, 226, 44, 22}});
    // The spin box forces values into its range, so a start year of 0 is displayed as 1583.
    year_ = new ui::sspin(this);
    year_->setObjectName(QStringLiteral("Sspin2"));
    year_->setRange(kMinYear, kMaxYear);
    year_->setSingleStep(1);
    year_->setGeometry(846, 224, 80, 26);

    lists_ = new designer::DateListsPanel(session(), QStringLiteral("ucaldata"), this);
    lists_->setGeometry(662, 256, 330, 270);
    if (auto* heading = lists_->findChild<QLabel*>(QStringLiteral("Label3")))
        heading->setText(QStringLiteral(" Select Dates to Print"));

    auto* save = ui::makeButton(this, QStringLiteral("Command2"), QStringLiteral(" Save"),
                                {.tip = QStringLiteral("Save Calendar Project"),
                                 .picture = formPicture(QStringLiteral("save.jpg")),
                                 .geometry = {662, 534, 110, 36}});
    on(save, &QPushButton::clicked, [this] { savepics(); });
    auto* dates = ui::makeButton(this, QStringLiteral("Command11"), QStringLiteral("  Edit My Dates"),
                                 {.tip = QStringLiteral("Edit Calendar Dates"),
                                  .picture = formPicture(QStringLiteral("images\\dates.gif")),
                                  .geometry = {776, 534, 140, 36}});
    on(dates, &QPushButton::clicked,
       [this] { designer::openDateEditor(this, calname(), smonth(), startyear()); });
    auto* sponsor = ui::makeButton(this, QStringLiteral("Command1"), QStringLiteral("Sponsorship Info"),
                                   {.geometry = {662, 574, 130, 36}});
    // The month is set to 0 before the screen opens, matching the 0 passed in its arguments;
    // editTheme resets it in the same way.
    on(sponsor, &QPushButton::clicked, [this] {
        setSmonth(0);
        ui::open(this, ui::WallInfoArgs{{calname(), 0, startyear()}});
    });
    auto* print = ui::makeButton(this, QStringLiteral("Command5"), QStringLiteral(" Preview / Print"),
                                 {.tip = QStringLiteral("Preview / Print Calendar"),
                                  .picture = formPicture(QStringLiteral("images\\print.jpg")),
                                  .geometry = {8, 662, 150, 40}});
    on(print, &QPushButton::clicked, [this] { previewPrint(); });
    check1_ = new QCheckBox(
        QStringLiteral("I have previewed my calendar and I approve it for printing and agree to the"), this);
    check1_->setObjectName(QStringLiteral("Check1"));
    check1_->setGeometry(164, 668, 452, 28);
    // Both ticking and clearing the box run the preview command, as does a change made from code.
    // The command reads the box's state through the approved callback in commands().
    on(check1_, &QCheckBox::toggled, [this] { previewPrint(); });
    auto* terms = new designer::ClickLabel(QStringLiteral("Label40"), this);
    terms->setText(QStringLiteral("terms."));
    QFont tf = terms->font();
    tf.setUnderline(true);
    terms->setFont(tf);
    terms->setGeometry(616, 672, 44, 20);
    on(terms, &designer::ClickLabel::clicked,
       [] { designer::openWebPage(designer::printServiceUrl(QStringLiteral("/terms.htm"))); });
    auto* orderButton =
        ui::makeButton(this, QStringLiteral("Command3"), QStringLiteral("Order Calendar"),
                       {.tip = QStringLiteral("Order Calendar"), .geometry = {664, 662, 130, 40}});
    on(orderButton, &QPushButton::clicked, [this] { order(); });
}

// Opening ------------------------------------------------------------------------------------

void AnnualDesigner::showCurrentStyle() {
    db::Cursor& c = store().cursor();
    // Moves the cursor that c refers to, so it must run before it_style is read. Without a row the
    // code is empty and showTemplate uses A1.
    const bool row = store().locatePage(1);
    showTemplate(row ? c.value(QStringLiteral("it_style")).toString() : QString(), true);
    year_->setValue(startyear());
    // Connected only after the first setValue, so a start year that the range altered for display
    // is not written back; the property changes once the spin box next changes.
    on(year_, &QSpinBox::valueChanged, [this](int y) { setProp(QStringLiteral("startyear"), y); });
}

void AnnualDesigner::pageActivated(designer::PhotoPage&, bool) {
    // The page's theme row as the theme lookup found it (none: black).
    const std::optional<db::Record> t = currentTheme();
    // Rounds and limits a stored colour part to 0-255, so 127.6 gives 128 and 300 gives 255. It
    // reads through t without a test, so it may be called only when a theme was found, as the
    // conditional below ensures.
    auto part = [&t](const char* field) {
        return qBound(0, qRound(t->value(QString::fromLatin1(field)).toDouble()), 255);
    };
    const QColor c = t ? QColor(part("aevntred"), part("aevntgreen"), part("aevntblue")) : QColor(0, 0, 0);
    swatch_->setFillColor(c);
}

// Templates ------------------------------------------------------------------------------------

void AnnualDesigner::showTemplate(const QString& code, bool atOpening) {
    designer::StylePicker* picker = templatePicker();
    // A blank style counts as A1, while a code that is filled in but unknown leaves the picker,
    // the page and whichpage as they were.
    const bool blank = designer::shownValue(code).isEmpty();
    const AnnualTemplate* t = annualTemplate(blank ? QStringLiteral("A1") : code);
    if (!t)
        return; // a code outside the table shows nothing of its own
    // Read before the highlighting, which may bring another tab to the front; after a click this
    // tab is restored, at opening the highlighted one stays.
    const int tab = picker->currentIndex();
    for (const designer::StyleRow& r : picker->rows())
        if (r.code == t->code)
            picker->highlight(r);
    if (!atOpening)
        picker->setCurrentIndex(tab); // a click keeps the tab it came from
    designer::PhotoPage* p = page();
    // Compared before showLayout changes the page. Picking a template whose layout is already
    // showing then leaves the phone box alone instead of reloading it from the table.
    const bool changed = p->layoutPage() != t->position;
    p->showLayout(t->position, atOpening);
    if (changed || atOpening)
        layoutShown(t->position);
    // Taken from the template and not from the code passed in; the print and order screens receive
    // this value as their layout.
    setProp(QStringLiteral("whichpage"), t->layoutCode);
}

void AnnualDesigner::layoutShown(int position) {
    if (position != kPhonePosition || !phones_)
        return;
    db::Cursor& c = session().use(QStringLiteral("phonenumbers"));
    // Finds the project's phone row. When there is none the box is emptied and made read-only, and
    // that same flag keeps eventFilter from trying to store it.
    const bool found = c.locate([this](const db::Record& r) {
        return designer::sameProject(r.text(QStringLiteral("calname")), calname());
    });
    phones_->setPlainText(found ? fromStored(c.value(QStringLiteral("numbers")).toString()) : QString());
    phones_->setReadOnly(!found);
    // Working on phonenumbers made it the session's current table, so the calendar's table is
    // selected again for the code that follows.
    session().select(store().kind().alias);
}

// Updates an existing phone row and never adds one. It uses phones_ without a test; eventFilter
// calls it only when the watched object is that box.
void AnnualDesigner::storePhoneList() {
    db::Cursor& c = session().use(QStringLiteral("phonenumbers"));
    if (c.locate([this](const db::Record& r) {
            return designer::sameProject(r.text(QStringLiteral("calname")), calname());
        }))
        c.replace(QStringLiteral("numbers"), toStored(phones_->toPlainText()));
    session().select(store().kind().alias);
}

void AnnualDesigner::displayappropriatemonth() {
    if (annualTemplate(prop(QStringLiteral("lstpick"))))
        showTemplate(prop(QStringLiteral("lstpick")), false);
}

// Records the pick before showing it, since displayappropriatemonth takes the code from lstpick.
// Nothing reaches it_style until selecttemplate runs.
void AnnualDesigner::pickStyle(const QString& code) {
    setProp(QStringLiteral("lstpick"), code);
    displayappropriatemonth();
}

void AnnualDesigner::selecttemplate() {
    // If lstpick names no template, the stored style is kept. Otherwise the table's own code is
    // written, so a pick with trailing blanks is stored without them.
    const AnnualTemplate* t = annualTemplate(prop(QStringLiteral("lstpick")));
    if (!t)
        return;
    db::Cursor& c = store().cursor();
    // Ends with the cursor past the last row, so code that needs the calendar row afterwards must
    // locate it again.
    for (c.goTop(); !c.eof(); c.skip())
        c.replace(QStringLiteral("it_style"), t->code);
}

void AnnualDesigner::savepics() {
    // Checked first because without a row there is nothing to write to; the user is told and
    // neither the style nor the other values are saved.
    if (!store().locatePage(1)) {
        ui::prompter().message(this,
                               QStringLiteral("This project has no annual calendar record, so nothing "
                                              "could be saved. Create the project again from the hub."),
                               QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    selecttemplate();
    store().save();
}

// Commands ---------------------------------------------------------------------------------------

void AnnualDesigner::editTheme(int p) {
    setSmonth(0);
    DesignerForm::editTheme(p);
}

void AnnualDesigner::pickEventColor() {
    db::Cursor& t = themes();
    t.refresh();
    // The lookup also positions the theme cursor: the replace further down writes to the row it
    // found, so nothing in between may move that cursor.
    const designer::ThemeLook look =
        designer::lookupTheme(t, store().value(1, designer::PageItem::Theme), designer::ThemeMatch::Right);
    const int c = ui::prompter().color(this, -1);
    if (c < 0)
        return;
    // The chosen colour is one number with red in the lowest byte, then green, then blue: 255 is
    // pure red and 16711680 pure blue. A negative number means no colour was chosen.
    const QColor colour(c & 0xff, (c >> 8) & 0xff, (c >> 16) & 0xff);
    swatch_->setFillColor(colour);
    if (!look.found) {
        ui::prompter().message(
            this,
            QStringLiteral("The theme of this calendar names no theme, so the event "
                           "colour could not be stored. Choose a theme with \"Edit\" first."),
            QMessageBox::Ok, QMessageBox::Warning);
        return;
    }
    // The colour is stored in the theme's row, not the calendar's, so anything else that reads
    // this theme gets it too.
    t.replace({{QStringLiteral("aevntred"), colour.red()},
               {QStringLiteral("aevntgreen"), colour.green()},
               {QStringLiteral("aevntblue"), colour.blue()}});
    session().select(store().kind().alias);
    update();
}

// Collects this form's callbacks anew for each preview or order. They capture the form and read
// its properties when called, so they see the latest template and year.
designer::DesignerCommands AnnualDesigner::commands() {
    designer::DesignerCommands c;
    c.parent = this;
    c.save = [this] { savepics(); };
    c.sync = [this] { designer::selectionSync(session(), QStringLiteral("ucaldata")); };
    c.openPrint = [this] {
        setProp(QStringLiteral("startmonth"), 0);
        ui::open(this, ui::AnnualPrintArgs{.calname = calname(),
                                           .layoutCode = prop(QStringLiteral("whichpage")),
                                           .year = startyear(),
                                           .month = 0});
    };
    // Has to run before openOrder, which passes caltype on as the kind; the constructor leaves
    // that property empty.
    c.beforeOrder = [this] { setProp(QStringLiteral("caltype"), kindDescriptor().order.caltype); };
    c.openOrder = [this] {
        ui::open(this, ui::OrderScreenArgs{.calname = calname(),
                                           .month = smonth(),
                                           .year = startyear(),
                                           .kind = prop(QStringLiteral("caltype")),
                                           .annualLayout = prop(QStringLiteral("whichpage"))});
    };
    c.approved = [this] { return check1_->isChecked(); };
    return c;
}

void AnnualDesigner::previewPrint() {
    commands().previewPrint();
}

void AnnualDesigner::order() {
    commands().order();
}

// Stores the phone list when its box loses focus, provided it is editable. The event is then
// passed on to the base class, so the box still handles its own focus change.
bool AnnualDesigner::eventFilter(QObject* watched, QEvent* event) {
    ui::runGuarded([&] {
        if (watched == phones_ && event->type() == QEvent::FocusOut && !phones_->isReadOnly())
            storePhoneList();
    });
    return designer::DesignerForm::eventFilter(watched, event);
}

} // namespace calendra::annual

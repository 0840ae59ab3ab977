#include "monthly/picalendarmonthly.h"
#include "designer/clicklabel.h"
#include "designer/designercommands.h"
#include "designer/pageframe.h"
#include "designer/photopage.h"
#include "designer/stylepicker.h"
#include "monthly/monthlykind.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/report/layout.h"
#include "platform/report/layoutswap.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/prompter.h"
#include "platform/ui/widgets.h"
#include "restyle/restyle.h"
#include "specialdates/datesets.h"
#include "themes/templateselector.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QPushButton>

namespace calendra::monthly {

using designer::LayoutPage;
using designer::PageItem;

namespace {

// The layout frame on a month page, in the proportions of the printed page's photo band, and
// below it the month's dates.
const QRect kPhotos(24, 80, 540, 277);
const QRect kDates(24, 367, 540, 150);

// Layout pages 1-5: one photo; two side by side; four; two one above the other; none.
QVector<LayoutPage> monthLayouts() {
    using designer::photoLayout;
    QVector<LayoutPage> l = {
        photoLayout(1, {QRectF(0.03, 0.03, 0.94, 0.94)}),
        photoLayout(2, {QRectF(0.03, 0.03, 0.455, 0.94), QRectF(0.515, 0.03, 0.455, 0.94)}),
        photoLayout(3, {QRectF(0.03, 0.03, 0.455, 0.455), QRectF(0.515, 0.03, 0.455, 0.455),
                        QRectF(0.03, 0.515, 0.455, 0.455), QRectF(0.515, 0.515, 0.455, 0.455)}),
        photoLayout(4, {QRectF(0.03, 0.03, 0.94, 0.455), QRectF(0.03, 0.515, 0.94, 0.455)}),
        photoLayout(5, {})};
    l[4].emptyText = QStringLiteral("No Pictures");
    return l;
}

// A style thumbnail's picture of the working folder by its name as the rows give it
// ("images\monthly1.jpg"): not looked for among the wall's pictures, which are other styles'.
// The buttons' pictures are the designers' common ones (designer::formPicture).
QPixmap formPicture(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = Paths::resolve(n);
    return QFileInfo(path).isFile() ? QPixmap(path) : QPixmap();
}

// The monthly calendar keeps no theme or caption per month: the page shows its title only.
void hideThemeHeader(designer::PhotoPage& page) {
    page.theme().themeBox->hide();
    page.theme().captionBox->hide();
    page.theme().edit->hide();
    for (const char* name : {"Label1", "Label4"})
        if (auto* l = page.findChild<QLabel*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            l->hide();
}

designer::MonthTabConfig monthlyConfig() {
    designer::MonthTabConfig c;
    c.title = QStringLiteral("Create a Monthly Calendar");
    c.styleFolder = QStringLiteral("monthly");
    c.picture = formPicture;
    return c;
}

QVector<designer::PageConfig> monthlyPages() {
    designer::PageConfig c;
    c.look.width = 590;
    c.look.photos = kPhotos;
    c.look.photoBorderMargin = -1;
    c.look.extras = [](designer::PhotoPage& page) {
        hideThemeHeader(page);
        designer::addDatesHint(page, kDates);
    };
    c.layouts = monthLayouts();
    // No file-type list, no type check, and a cancelled picker empties the slot: the only way
    // to take a photo out of a month.
    c.slotOptions = [](int, int, designer::PhotoSlot::Options& o) {
        o.filter.clear();
        o.cancelClears = true;
    };
    return designer::monthTabPages(c);
}

} // namespace

designer::PickerConfig monthlyPicker() {
    designer::PickerConfig p = designer::monthTabPicker(4, QRect(620, 30, 396, 206));
    // Code, picker tab, thumbnail, picture, layout page, highlight box, whether a pick re-shows the slots.
    p.rows = {
        {QStringLiteral("A1"), 1, QStringLiteral("Image1"), QStringLiteral("monthly1.jpg"), 1, 1, true},
        {QStringLiteral("A2"), 1, QStringLiteral("Image2"), QStringLiteral("monthly7.jpg"), 4, 2, true},
        {QStringLiteral("A3"), 1, QStringLiteral("Image3"), QStringLiteral("monthly8.jpg"), 1, 3, true},
        {QStringLiteral("B1"), 2, QStringLiteral("Image1"), QStringLiteral("monthly2.jpg"), 2, 1, true},
        {QStringLiteral("B2"), 2, QStringLiteral("Image2"), QStringLiteral("monthly3.gif"), 3, 2, true},
        {QStringLiteral("C1"), 3, QStringLiteral("Image1"), QStringLiteral("monthly4.jpg"), 3, 1, true},
        {QStringLiteral("C2"), 3, QStringLiteral("Image2"), QStringLiteral("monthly5.jpg"), 2, 2, true},
        {QStringLiteral("C3"), 3, QStringLiteral("Image3"), QStringLiteral("monthly6.jpg"), 5, 3, false},
        {QStringLiteral("D1"), 4, QStringLiteral("Image3"), QStringLiteral("monthly6.jpg"), 5, 1, false}};
    p.labels = {designer::styleCaption(QRect(10, 152, 300, 16))};
    return p;
}

QStringList themedLayouts() {
    return {QStringLiteral("monthly1"),    QStringLiteral("monthly2"), QStringLiteral("monthly3"),
            QStringLiteral("monthly4"),    QStringLiteral("monthly5"), QStringLiteral("monthly6"),
            QStringLiteral("monthly7"),    QStringLiteral("monthly8"), QStringLiteral("monthly9"),
            QStringLiteral("familyplanit")};
}

QString restyleAll(const QStringList& names, const db::Record& theme,
                   const std::function<void(int)>& afterRename) {
    QVector<report::Layout> layouts;
    try {
        for (const QString& name : names) {
            report::Layout l = report::Layout::open(name);
            restyle::commoncode(l, theme, restyle::Variant::monthly());
            layouts.append(std::move(l));
        }
    } catch (const std::exception& e) {
        return QStringLiteral("The monthly templates keep their previous theme, none was changed: %1")
            .arg(QString::fromUtf8(e.what()));
    }
    // All ten or none, a kill included: the next start finishes a swap cut short.
    const report::SwapResult r = report::swapLayouts(layouts, afterRename);
    if (r.error.isEmpty() || !r.unchanged)
        return r.error;
    return QStringLiteral("The monthly templates keep their previous theme, none was changed: %1")
        .arg(r.error);
}

void registerScreens() {
    ui::registerScreen<ui::TemplateEditorArgs>(
        [](QWidget* parent, const ui::TemplateEditorArgs& a, db::DataSession* caller) {
            db::DataSession own; // only when no caller's session is given
            themes::TemplateEditor editor(a.recno, a.picture, caller ? *caller : own, parent);
            return editor.execModal();
        });
}

MonthlyDesigner::MonthlyDesigner(const QString& calname, QWidget* parent)
    : designer::MonthTabDesigner(QStringLiteral("picalendarmonthly"), calname, monthlyConfig(), parent) {
    designer::PageSteps steps;
    steps.clickSaves = false; // only " Save" and "Preview / Print" store the months
    setKind(designer::monthTabKind(kindDescriptor().tableName(), false), steps);
    // The tables of the session, before any control is built; csettings in stored order.
    for (const char* t : {"packrat", "phonenumbers", "cdata", "days", "months", "holidays", "dateset",
                          "csettings", "lastpick"})
        session().use(QString::fromLatin1(t));
    session().at(QStringLiteral("csettings")).goTop();
    buildScreen();
    runOpening();
    followYear();
}

void MonthlyDesigner::buildScreen() {
    resize(1024, 700);
    addMonthTabs(monthlyPages(), QRect(8, 30, 604, 590));

    ui::makeLabel(this, QStringLiteral("Label4"),
                  QStringLiteral("Click on Empty Boxes Below to Select Pictures"),
                  {.geometry = {12, 8, 400, 18}});
    ui::makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Templates"),
                  {.geometry = {620, 8, 300, 20}});
    addMonthPicker(monthlyPicker())->setTabText(3, QStringLiteral("Page4"));
    buildFamilyPage();

    ui::makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Change Theme"),
                  {.geometry = {620, 250, 100, 24}});
    themes_ = new QComboBox(this);
    themes_->setObjectName(QStringLiteral("Combo1"));
    themes_->setEditable(false);
    themes_->setGeometry(724, 248, 200, 26);
    fillThemeList();
    on(themes_, &QComboBox::activated, [this](int index) { chooseTheme(index); });
    wire(ui::makeButton(this, QStringLiteral("Command6"), QStringLiteral(" Edit Themes"),
                        {.picture = designer::formPicture(QStringLiteral("images\\themes.gif")),
                         .geometry = {724, 282, 150, 34}}),
         [this] { editThemes(); });

    ui::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Year"), {.geometry = {620, 330, 100, 24}});
    addYear(QRect(724, 328, 90, 26));

    wire(ui::makeButton(this, QStringLiteral("Command3"), QStringLiteral(" Save"),
                        {.tip = QStringLiteral("Save Calendar Project"),
                         .picture = designer::formPicture(QStringLiteral("save.jpg")),
                         .geometry = {8, 630, 120, 40}}),
         [this] { savepics(); });
    wire(ui::makeButton(this, QStringLiteral("Command2"), QStringLiteral("Preview / Print"),
                        {.tip = QStringLiteral("Print Calendar"),
                         .picture = designer::formPicture(QStringLiteral("images\\print.jpg")),
                         .geometry = {136, 630, 160, 40}}),
         [this] { previewPrint(); });
    wire(ui::makeButton(this, QStringLiteral("Command11"), QStringLiteral("  Edit Dates"),
                        {.tip = QStringLiteral("Edit Calendar Dates"),
                         .picture = designer::formPicture(QStringLiteral("images\\dates.gif")),
                         .geometry = {304, 630, 150, 40}}),
         [this] { editDates(); });
}

void MonthlyDesigner::buildFamilyPage() {
    QWidget* page = stylePicker()->pickerPage(4);
    auto* planner = new designer::ClickLabel(QStringLiteral("Label3"), page);
    planner->setText(QStringLiteral("Family Planner"));
    planner->setAlignment(Qt::AlignCenter);
    planner->setGeometry(4, 150, 116, 18);
    on(planner, &designer::ClickLabel::clicked, [this] { pickStyle(QStringLiteral("D1")); });
    auto* members = new ui::slabel(QStringLiteral("Family Members"), page);
    members->setObjectName(QStringLiteral("Label2"));
    members->setWordWrap(true);
    members->setGeometry(140, 8, 220, 20);
    db::Cursor& days = session().at(QStringLiteral("days"));
    days.goTop();
    for (int n = 1; n <= 4; ++n) {
        auto* box = new ui::stext(page);
        box->setObjectName(QStringLiteral("Text%1").arg(n + 1));
        box->setMaxLength(30);
        box->setGeometry(140, 32 + (n - 1) * 30, 220, 24);
        box->setText(days.eof() ? QString() : days.text(QStringLiteral("name%1").arg(n)).trimmed());
        on(box, &QLineEdit::editingFinished, [this, n] { saveFamilyName(n); });
        names_.append(box);
    }
}

void MonthlyDesigner::saveFamilyName(int n) {
    db::Cursor& days = session().at(QStringLiteral("days"));
    days.goTop();
    if (days.eof()) // the one row comes with the program; should it be gone, the name still keeps
        days.append();
    days.replace(QStringLiteral("name%1").arg(n), names_.value(n - 1)->text());
}

void MonthlyDesigner::fillThemeList() {
    db::Cursor& th = themes();
    const qint64 current = th.eof() ? -1 : th.recno();
    themes_->clear();
    for (th.goTop(); !th.eof(); th.skip())
        themes_->addItem(th.text(QStringLiteral("themename")).trimmed(), th.recno());
    const int at = themes_->findData(current);
    themes_->setCurrentIndex(at);
    if (current < 0 || !th.go(current))
        th.goTop();
}

void MonthlyDesigner::loadpics() {
    DesignerForm::loadpics();
    withValue_.clear();
    db::Cursor& c = store().cursor();
    for (c.goTop(); !c.eof(); c.skip())
        withValue_.insert(qRound(c.value(QStringLiteral("it_month")).toDouble()));
    c.goTop();
}

void MonthlyDesigner::showCurrentStyle() {
    const bool row = store().locatePage(smonth());
    setProp(QStringLiteral("stylepick"),
            row ? store().cursor().value(QStringLiteral("it_style")).toString() : QString());
    displayappropriatemonth();
}

void MonthlyDesigner::displayappropriatemonth() {
    // The month's style property now holds a value; a value that begins with none of the
    // codes, blank included, shows as A1.
    if (const int n = smonth(); n >= 1 && n <= 12)
        withValue_.insert(n);
    MonthTabDesigner::displayappropriatemonth();
}

void MonthlyDesigner::activatePage(int) {}

void MonthlyDesigner::showPageStyle(int page, const QString& value) {
    // An empty property (the month had no row) changes nothing; a blank one shows as A1.
    if (value.isEmpty() && !withValue_.contains(page))
        return;
    if (const designer::StyleRow* row = stylePicker()->match(value, designer::StyleMatch::FirstTwo, false)) {
        stylePicker()->highlight(*row);
        turnTo(page, *row);
    }
}

void MonthlyDesigner::previewPrint() {
    // The print dialog needs the scratch lists the date-set chooser holds: an open chooser is
    // closed first, writing its flags back as its own Close does.
    QList<QPointer<specialdates::datesets>> open;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* chooser = qobject_cast<specialdates::datesets*>(w))
            open.append(chooser);
    for (const QPointer<specialdates::datesets>& chooser : open) {
        if (!chooser)
            continue;
        chooser->closeChooser();
        delete chooser.data(); // now, not later: its session lets go of the scratch tables
    }
    savepics();
    ui::open(QStringLiteral("printmonthlycalendar"), this,
             ui::MonthPrintArgs{calname(), prop(QStringLiteral("stylepick")), smonth(), startyear()},
             &session());
    session().select(kindDescriptor().tableName());
}

void MonthlyDesigner::editDates() {
    ui::open(this, ui::DateSetsArgs{calname()}, nullptr, true);
}

void MonthlyDesigner::chooseTheme(int index) {
    db::Cursor& th = themes();
    const qint64 recno = themes_->itemData(index).toLongLong();
    if (recno <= 0 || !th.go(recno))
        return;
    restyleLayouts();
}

void MonthlyDesigner::restyleLayouts() {
    db::Cursor& th = themes();
    if (th.eof())
        return;
    ui::status(QStringLiteral("Updating Templates"), 5000);
    const QString fault = restyleAll(themedLayouts(), th.record());
    if (!fault.isEmpty())
        ui::prompter().message(this, fault, QMessageBox::Ok, QMessageBox::Warning);
}

void MonthlyDesigner::editThemes() {
    db::Cursor& th = themes();
    if (th.eof())
        return;
    const qint64 recno = th.recno();
    ui::open(this, ui::TemplateEditorArgs{recno, resolvePicture(store().photo(smonth(), 1))}, &session());
    // The editor may have renamed the row or moved the table: the list follows the chosen row.
    th.refresh();
    if (!th.go(recno))
        th.goTop();
    fillThemeList();
    restyleLayouts();
    session().select(kindDescriptor().tableName());
}

} // namespace calendra::monthly

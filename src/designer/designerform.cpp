/*
 * Runs a designer screen whose pages hold photos, a style, a theme and a caption. The page store
 * moves these values between form properties and the kind's table, and the pages and pickers show
 * them. A form calls setKind, then buildPages, then addPicker, and last runOpening; from there tab
 * signals, style picks and theme edits drive the work. With a page frame, the property `smonth`
 * names the current page. Page controls are made late, so some lookups build a page and others
 * leave it unbuilt.
 */
#include "designer/designerform.h"
#include "designer/clipboardformats.h"
#include "designer/designercommands.h"
#include "designer/lastpick.h"
#include "designer/pageframe.h"
#include "designer/photopage.h"
#include "designer/stylepicker.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/db/padding.h"
#include "platform/report/themeart.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "platform/ui/storewarmup.h"
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QThreadPool>
#include <QTimer>
#include <optional>

namespace calendra::designer {

namespace {
// One date for all designers. While it is invalid, today() uses the system date, so passing an
// invalid date to setToday returns to the clock.
QDate& pinnedToday() {
    static QDate d;
    return d;
}
} // namespace

QString shownValue(const QString& value) {
    return db::unpadded(value);
}

void DesignerForm::setToday(const QDate& date) {
    pinnedToday() = date;
}

QDate DesignerForm::today() {
    return pinnedToday().isValid() ? pinnedToday() : QDate::currentDate();
}

DesignerForm::DesignerForm(const QString& formName, const QString& calname, QWidget* parent)
    : ui::Screen(formName, parent) {
    // These properties exist before a page or store reads them; smonth and startyear hold
    // placeholders until openingValues sets them from the date.
    props().set(QStringLiteral("calname"), calname);
    props().set(QStringLiteral("picextention"), QString());
    props().set(QStringLiteral("smonth"), 1);
    props().set(QStringLiteral("startyear"), 0);
    props().set(QStringLiteral("stylepick"), QString());
}

DesignerForm::~DesignerForm() {
    PhotoSlot::dropDecodesAhead();
}

// Has to run before runOpening, which uses the store without testing it. The page properties start
// out cleared, and table values arrive only with loadpics.
void DesignerForm::setKind(PageKind kind, PageSteps steps) {
    store_ = std::make_unique<PageStore>(std::move(kind), props(), session());
    store_->clearProperties();
    steps_ = std::move(steps);
}

// A page refers to its picker by position in pickers_, so the order of these calls matters: the
// first picker added is number 0. Tab captions count from 1.
StylePicker* DesignerForm::addPicker(const PickerConfig& c,
                                     const std::function<QPixmap(const QString&)>& picture) {
    auto* p = new StylePicker(c.objectName, c.pages, c.rows, c.match, this, c.thumbnailSize);
    for (int i = 0; i < p->count(); ++i)
        p->setTabText(i, c.tabCaption.arg(i + 1));
    p->setGeometry(c.geometry);
    if (picture)
        p->loadPictures(picture);
    for (const PickerConfig::Label& l : c.labels)
        p->addLabel(l.page, l.objectName, l.text, l.geometry);
    connect(p, &StylePicker::picked, this, ui::guarded(this, &DesignerForm::pickStyle));
    pickers_.append(p);
    // The new picker's own index. Only now can its style rows tell which layout a stored style
    // uses.
    decodeOpeningAhead(int(pickers_.size()) - 1);
    return p;
}

// Acts at most once, and only for the picker that the opening page uses. With no pages built yet
// it finds none and does nothing, which is why buildPages goes first.
void DesignerForm::decodeOpeningAhead(int picker) {
    // The page the opening shows unless a kind turns elsewhere (then it decodes when it paints).
    PhotoPage* page = frame_ ? pageAt(today().month()) : pages_.value(0);
    if (openingDecoding_ || !page || page->config().picker != picker)
        return;
    StylePicker* styles = pickers_.at(picker);
    decodeStoredPage(page->config(), [styles](const QString& style) {
        const StyleRow* row = styles->match(style);
        return row ? row->layoutPage : 0;
    });
}

void DesignerForm::decodeStoredPage(const PageConfig& page,
                                    const std::function<int(const QString&)>& layoutOf) {
    if (!store_ || !store_->hasItem(PageItem::Photo))
        return;
    openingDecoding_ = true;
    const PageKind& k = store_->kind();
    // A kind without a style or theme field selects an empty literal instead, so the positions
    // stay fixed: c0 is the style, c1 the theme and photo n is c(1+n). With four photos the
    // columns run from c0 to c5.
    QStringList cols{k.styleField.isEmpty() ? QStringLiteral("''") : k.styleField,
                     k.themeField.isEmpty() ? QStringLiteral("''") : k.themeField};
    for (int n = 1; n <= k.photos; ++n)
        cols << k.photoField + QString::number(n);
    for (int i = 0; i < cols.size(); ++i)
        cols[i] += QStringLiteral(" AS c%1").arg(i);
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(cols.join(QLatin1Char(',')), k.table, k.nameField);
    QVariantList params{calname().trimmed()};
    // Without a page field the project name alone selects the row.
    if (!k.pageField.isEmpty()) {
        sql += QStringLiteral(" AND %1 = ?").arg(k.pageField);
        params << page.page;
    }
    // One query of that row alone, as a hint: a name that does not match as stored, or a table
    // the opening finds wrong, leaves the pictures to decode when they paint.
    db::DataSession peek(session().database());
    try {
        const db::Cursor& row =
            peek.query(sql + QStringLiteral(" LIMIT 1"), params, QStringLiteral("opening"));
        if (row.eof())
            return;
        auto at = [&](int i) { return row.value(QStringLiteral("c%1").arg(i)).toString(); };
        // A kind without styles uses layout 1. A style the picker does not know gives 0, and then
        // no photos are decoded, though the theme's art below still is.
        const int layout = k.styleField.isEmpty() ? 1 : layoutOf(at(0));
        if (layout > 0)
            PhotoSlot::decodeAhead(PhotoPage::shownPictures(page, layout, [&](int n) { return at(1 + n); }));
        const QString theme = at(1).trimmed();
        if (theme.isEmpty())
            return;
        const db::Cursor& look =
            peek.query(QStringLiteral("SELECT imagem FROM csettings WHERE themename = ? LIMIT 1"), {theme},
                       QStringLiteral("look"));
        const QString file =
            look.eof() ? QString() : resolvePicture(look.value(QStringLiteral("imagem")).toString());
        // The border boxes' art, drawn on pool threads so that the page finds it kept when it
        // shows (report::sheetArtImage keeps what it draws).
        QVector<QSize> boxes =
            ThemeBlock::artSizes(page.look.border.size(), page.look.sheet, !page.look.titleLayout.isEmpty());
        // A lower box of a size already listed would only have the same art drawn twice.
        if (!page.look.lower.isEmpty() && !boxes.contains(page.look.lower.size()))
            boxes << page.look.lower.size();
        // The tasks may run after this function has returned, so the lambda captures copies and no
        // reference to the page.
        if (!file.isEmpty())
            for (const QSize& box : boxes)
                QThreadPool::globalInstance()->start(
                    [file, box, sheet = page.look.sheet] { report::sheetArtImage(file, box, sheet); });
    } catch (const Error&) {
    }
}

// With a frame each page becomes a tab; without one the pages are children of the form and all get
// the same geometry. Unnamed pages are called Page1, Page2 and so on, by their place in pages_.
void DesignerForm::buildPages(const QVector<PageConfig>& pages, PageFrame* frame, const QRect& geometry) {
    frame_ = frame;
    for (const PageConfig& c : pages) {
        auto* page = new PhotoPage(c, *this, frame ? static_cast<QWidget*>(frame) : this);
        page->setObjectName(c.objectName.isEmpty() ? QStringLiteral("Page%1").arg(pages_.size() + 1)
                                                   : c.objectName);
        pages_.append(page);
        // The page's controls are made when it first shows or is first asked for.
        connect(page, &PhotoPage::built, this,
                ui::guarded([this](PhotoPage* built) { connectPage(*built); }));
        if (frame)
            frame->addTab(page, c.tab);
        else
            page->setGeometry(geometry);
    }
}

void DesignerForm::connectPage(PhotoPage& page) {
    // The handlers keep the page number rather than the page, and read or write through the store
    // by that number.
    const int p = page.page();
    connect(page.theme().edit, &QPushButton::clicked, this, ui::guarded([this, p] { editTheme(p); }));
    // textEdited fires for typing only. When refreshBoxes sets the text, nothing flows back, so
    // the unpadded display text does not replace the stored value.
    connect(page.theme().themeBox, &QLineEdit::textEdited, this,
            ui::guarded([this, p](const QString& t) { store().setValue(p, PageItem::Theme, t); }));
    connect(page.theme().captionBox, &QLineEdit::textEdited, this,
            ui::guarded([this, p](const QString& t) { store().setValue(p, PageItem::Caption, t); }));
    pageBuilt(page);
}

// Empty here; it is called once the page's own controls are connected.
void DesignerForm::pageBuilt(PhotoPage&) {}

// Without a frame the first page counts as current, whatever smonth says. -1 means that there are
// no pages.
int DesignerForm::currentPage() const {
    if (frame_)
        return smonth();
    return pages_.isEmpty() ? -1 : pages_.first()->page();
}

// Leaves the page unbuilt, so it suits questions about configuration and layout. Code that touches
// the controls goes through photoPage.
PhotoPage* DesignerForm::pageAt(int page) const {
    for (PhotoPage* p : pages_)
        if (p->page() == page)
            return p;
    return nullptr;
}

PhotoPage* DesignerForm::photoPage(int page) const {
    PhotoPage* p = pageAt(page);
    if (p)
        p->build();
    return p;
}

// Builds all pages at once, which gives up the gradual building after the first paint.
const QVector<PhotoPage*>& DesignerForm::photoPages() const {
    for (PhotoPage* p : pages_)
        p->build();
    return pages_;
}

int DesignerForm::tabOf(int page) const {
    if (!frame_)
        return -1;
    PhotoPage* p = pageAt(page);
    return p ? frame_->indexOf(p) : -1;
}

// The frame can also hold tabs that are not photo pages. These give -1, and the tab handlers use
// that to pass them to otherTabActivated or otherTabClicked.
int DesignerForm::pageOfTab(int index) const {
    if (!frame_)
        return -1;
    auto* p = qobject_cast<PhotoPage*>(frame_->widget(index));
    return p && pages_.contains(p) ? p->page() : -1;
}

// value() returns null for an index outside the list, so a page whose picker number is -1 simply
// has no picker.
StylePicker* DesignerForm::pickerOf(int page) const {
    PhotoPage* p = pageAt(page);
    return p ? pickers_.value(p->config().picker) : nullptr;
}

void DesignerForm::runOpening() {
    // The opening writes what a later opening writes again (the designer last used, the pages
    // saved as they were just read): its commits need not wait for the disk.
    db::Database::RelaxedCommits relaxed(session().database());
    // While this is set, activatePage does not refresh the themes and may look up a single theme
    // row.
    opening_ = true;
    // A screen of a fixed size has its window and backing store made now, the store's memory
    // made ready on other threads while the opening runs, rather than in its first frame.
    std::optional<ui::StoreWarmUp> store;
    if (isWindow() && minimumSize() == maximumSize()) {
        create();
        store.emplace(*this);
    }
    // The order below matters: the store opens before pages load, smonth is set before the current
    // page is asked for, and the style is shown only after its row can be found.
    recordLastPick();
    narrowTable();
    openingValues();
    loadPages();
    showCurrentStyle();
    // The opening page's photos decode on other threads while the screen is made and shown.
    decodeAhead(currentPage());
    fillFormats();
    showFirstPage();
    // Asked again because showing the first page can reload its photos.
    decodeAhead(currentPage());
    paintPagesLast();
    store.reset();
    opening_ = false;
}

// Raises the pages above their siblings, but only when no other child widget overlaps them, since
// a raised page would cover it. raise() orders siblings only, hence the test of the parent.
void DesignerForm::paintPagesLast() {
    QWidget* pages = frame_ ? static_cast<QWidget*>(frame_) : pages_.value(0);
    if (!pages || pages->parentWidget() != this)
        return;
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o);
            w && w != pages && !w->isWindow() && w->geometry().intersects(pages->geometry()))
            return;
    pages->raise(); // the stacking order only: the focus order stays as the controls were made
}

void DesignerForm::decodeAhead(int page) {
    if (PhotoPage* p = pageAt(page))
        PhotoSlot::decodeAhead(p->shownPictures());
}

void DesignerForm::paintEvent(QPaintEvent* e) {
    ui::Screen::paintEvent(e);
    if (painted_)
        return;
    // Set before the timer is queued, so later paints do not start the work again.
    painted_ = true;
    // Once the screen is on show: the other pages' photos decode on other threads and their
    // controls are made one page at a time while the program waits for input, so a page tab
    // shows its page at once.
    QTimer::singleShot(0, this, ui::guarded([this] {
                           QVector<SlotPicture> all;
                           for (PhotoPage* p : pages_)
                               all += p->shownPictures(layoutOnShow(p->page()));
                           PhotoSlot::decodeAhead(all);
                           buildNextPage();
                       }));
}

// Gives 0 when the page has no picker, the kind has no style, or the code is in none of the
// picker's rows.
int DesignerForm::layoutOnShow(int page) const {
    StylePicker* picker = pickerOf(page);
    if (picker && store_->hasItem(PageItem::Style))
        if (const StyleRow* row = picker->match(store_->value(page, PageItem::Style)))
            return row->layoutPage;
    return 0;
}

// Builds one page per call and queues itself again with a zero timer, so waiting input is handled
// in between. Pages already built on demand are passed over, and the chain ends when none is left.
void DesignerForm::buildNextPage() {
    for (PhotoPage* p : pages_) {
        if (!p->isBuilt()) {
            p->build();
            QTimer::singleShot(0, this, ui::guarded([this] { buildNextPage(); }));
            return;
        }
    }
}

void DesignerForm::recordLastPick() {
    designer::recordLastPick(session(), calname(), objectName());
}

void DesignerForm::narrowTable() {
    store_->open(calname());
}

// The month doubles as the page number: in July the form starts with smonth 7.
void DesignerForm::openingValues() {
    setProp(QStringLiteral("startyear"), today().year());
    setSmonth(today().month());
}

void DesignerForm::loadPages() {
    loadpics();
}

void DesignerForm::showCurrentStyle() {
    if (!store_->hasItem(PageItem::Style))
        return;
    // The style is read from the table row, not from the property. Without a row it becomes empty,
    // and displayappropriatemonth then stores that empty code for the page.
    const bool row = store_->locatePage(currentPage());
    setProp(QStringLiteral("stylepick"),
            row ? store_->cursor().value(store_->kind().styleField).toString() : QString());
    displayappropriatemonth();
}

// The drop test reads this array from the form's properties and refuses every drag until it is
// filled.
void DesignerForm::fillFormats() {
    fillClipboardFormats(props());
}

void DesignerForm::showFirstPage() {
    const int page = currentPage();
    // Without tabs there are no signals to connect, so the page is activated directly.
    if (!frame_) {
        activatePage(page);
        return;
    }
    // The handlers run only from here on: the pages are loaded, so no save can write blanks.
    connect(frame_, &PageFrame::pageActivated, this, ui::guarded([this](int index) {
                const int p = pageOfTab(index);
                if (p >= 0)
                    activatePage(p);
                else
                    otherTabActivated(index);
            }));
    connect(frame_, &PageFrame::tabClicked, this, ui::guarded([this](int index) {
                const int p = pageOfTab(index);
                if (p >= 0)
                    tabClickHandling(p);
                else
                    otherTabClicked(index);
            }));
    frame_->setLive(true);
    const int tab = tabOf(page);
    if (tab < 0)
        return;
    // A tab that is already current would bring no change, so the page is activated here if the
    // designer's steps ask for it. Otherwise the frame is told to turn to the tab.
    if (frame_->currentIndex() == tab) {
        if (steps_.activateAtOpening)
            activatePage(page);
    } else {
        frame_->activate(tab);
    }
    if (steps_.clickAtOpening)
        frame_->clickTab(tab);
}

// Page data -----------------------------------------------------------------------------------

void DesignerForm::loadpics() {
    // Loading replaces the properties with the table's values, so edits that must survive have to
    // be saved first. The slots and text boxes are then shown from the new properties.
    store_->load();
    loadonlypics();
    refreshBoxes();
}

void DesignerForm::savepics() {
    store_->save();
}

// Shows the properties again without reading the table, so unsaved photo choices stay.
void DesignerForm::loadonlypics() {
    for (PhotoPage* page : pages_)
        page->showProperties();
}

void DesignerForm::refreshBoxes() {
    // Padding is removed for display only; the property keeps the text as stored.
    for (PhotoPage* page : pages_)
        page->setBoxTexts(shownValue(store_->value(page->page(), PageItem::Theme)),
                          shownValue(store_->value(page->page(), PageItem::Caption)));
}

// Styles --------------------------------------------------------------------------------------

void DesignerForm::turnTo(int page, const StyleRow& row) {
    if (PhotoPage* p = pageAt(page)) {
        // The layout is set first because it decides which pictures the page shows, and so which
        // are worth decoding.
        p->setLayoutPage(row.layoutPage);
        PhotoSlot::decodeAhead(p->shownPictures());
    }
}

void DesignerForm::displayappropriatemonth() {
    const int p = currentPage();
    StylePicker* picker = pickerOf(p);
    if (!picker)
        return;
    const QString pick = prop(QStringLiteral("stylepick"));
    // The code is stored even when the picker has no row for it; in that case the page keeps its
    // present layout.
    store_->setValue(p, PageItem::Style, pick);
    if (const StyleRow* row = picker->select(pick))
        turnTo(p, *row);
}

void DesignerForm::pickStyle(const QString& code) {
    setProp(QStringLiteral("stylepick"), code);
    displayappropriatemonth();
    // Every row with this code sets the flag, so the last one found decides: two rows giving true
    // and then false leave the slots alone. A code found in no row reloads them.
    bool reloads = true;
    for (StylePicker* p : pickers_)
        for (const StyleRow& r : p->rows())
            if (r.code == code)
                reloads = r.reloadsSlots;
    if (reloads)
        loadonlypics();
}

// Shows a style without changing the page's style property or stylepick, unlike
// displayappropriatemonth.
void DesignerForm::showPageStyle(int page, const QString& value) {
    if (StylePicker* picker = pickerOf(page))
        if (const StyleRow* row = picker->select(value))
            turnTo(page, *row);
}

// Tabs and activation -------------------------------------------------------------------------

void DesignerForm::clickTab(int index) {
    if (frame_)
        frame_->clickTab(index);
}

void DesignerForm::activatePage(int p) {
    PhotoPage* page = photoPage(p);
    if (!page)
        return;
    const PageConfig& cfg = page->config();
    if (frame_)
        setSmonth(p);
    // Saving goes before reloading: in the other order, loadpics would replace edited properties
    // with the old table values before they were written.
    if (steps_.activationSaves)
        savepics();
    if (steps_.activationReloads)
        loadpics();
    ThemeLook look;
    // The theme chooser and editor write the themes in sessions of their own; at the opening
    // the themes were just read.
    if (!opening_)
        themes().refresh();
    // The lookup of a single row applies only during the opening and only until something asks for
    // the full theme table.
    auto lookUp = [&](const QString& name) {
        return opening_ && themesUnread_ ? lookupOpeningTheme(name, cfg.activationMatch)
                                         : lookupTheme(themes(), name, cfg.activationMatch);
    };
    // The property and the row can hold different names, say A and B. With lookupAfterReread off
    // the look comes from A, before the property is overwritten; with it on, from B. The theme box
    // shows B either way.
    if (!cfg.lookupAfterReread)
        look = lookUp(store_->value(p, PageItem::Theme));
    const bool row = store_->locatePage(p);
    // A page without a row gets an empty theme.
    const QString stored = row ? store_->cursor().value(store_->kind().themeField).toString() : QString();
    store_->setValue(p, PageItem::Theme, stored);
    if (cfg.lookupAfterReread)
        look = lookUp(stored);
    displayTheme(p, look);
    pageActivated(*page, row);
    // The theme lookup works on another table, so the kind's own alias is selected again for
    // whatever runs next.
    session().select(store_->kind().alias);
}

void DesignerForm::pageActivated(PhotoPage&, bool) {}

void DesignerForm::tabClickHandling(int p) {
    // Saves while smonth still names the page being left.
    if (steps_.clickSaves)
        savepics();
    setSmonth(p);
    StylePicker* mine = pickerOf(p);
    // Compared by picker, not by page, so pages that share a picker keep it visible when the user
    // moves between them.
    for (StylePicker* picker : pickers_)
        picker->setVisible(picker == mine);
    showPageStyle(p, store_->value(p, PageItem::Style));
}

void DesignerForm::otherTabActivated(int) {}

void DesignerForm::otherTabClicked(int) {}

// Themes --------------------------------------------------------------------------------------

void DesignerForm::displayTheme(int p, const ThemeLook& look) {
    // Builds the page if necessary, since the theme's controls must exist before they can be
    // filled.
    if (PhotoPage* page = photoPage(p)) {
        page->theme().display(look, &DesignerForm::resolvePicture);
        page->theme().refreshThemeBox(shownValue(store_->value(p, PageItem::Theme)));
    }
}

// Passes the theme from the property, which may not be saved yet.
int DesignerForm::openThemeChooser(int p) {
    return ui::open(this, ui::ThemeChooserArgs{calname(), steps_.chooserKind, smonth(),
                                               store_->value(p, PageItem::Theme)});
}

// Only supplies the steps; runThemeEdit decides when each one runs. They capture this form and the
// page number, and the edit finishes within this call.
void DesignerForm::editTheme(int p) {
    PhotoPage* page = photoPage(p);
    if (!page)
        return;
    const ThemeMatch match = page->config().editMatch;
    ThemeEditSteps s;
    s.save = [this] {
        if (steps_.editSaves)
            savepics();
    };
    s.openChooser = [this, p] { openThemeChooser(p); };
    s.rereadTheme = [this, p] {
        db::Cursor& c = store_->cursor();
        // The chooser writes through another session, so this cursor could still hold the previous
        // theme.
        c.refresh();
        // With a frame the page is taken from smonth at the moment of reading; without one it is
        // the page that was clicked.
        return store_->locatePage(frame_ ? smonth() : p) ? c.value(store_->kind().themeField).toString()
                                                         : QString();
    };
    s.setTheme = [this, p](const QString& t) { store_->setValue(p, PageItem::Theme, t); };
    s.lookup = [this, match](const QString& t) {
        db::Cursor& th = themes();
        th.refresh();
        return lookupTheme(th, t, match);
    };
    s.display = [this, p](const ThemeLook& look) { displayTheme(p, look); };
    runThemeEdit(s);
    session().select(store_->kind().alias);
}

// Asking for this cursor ends the shortcut of the opening: the kept record is dropped and later
// lookups use the table. It opens the table if the session has no cursor for it yet.
db::Cursor& DesignerForm::themes() const {
    auto* self = const_cast<DesignerForm*>(this);
    db::Cursor* c = self->session().cursor(QStringLiteral("csettings"));
    self->themesUnread_ = false;
    self->openingTheme_.reset();
    return c ? *c : self->session().use(QStringLiteral("csettings"));
}

std::optional<db::Record> DesignerForm::currentTheme() const {
    // Tested before themes() is called, because that call would clear the kept record. Afterwards
    // the current theme is the row on which the last lookup left the cursor, and past the end
    // there is none.
    if (themesUnread_ && openingTheme_)
        return openingTheme_;
    const db::Cursor& t = themes();
    return t.eof() ? std::nullopt : std::optional<db::Record>(t.record());
}

// Delays reading the theme table. The flag lets lookups during the opening fetch one row instead,
// so this has to come before the first page is activated.
void DesignerForm::openThemesOnFirstUse() {
    session().use(QStringLiteral("csettings"), {}, db::Cursor::Read::OnFirstUse);
    themesUnread_ = true;
}

ThemeLook DesignerForm::lookupOpeningTheme(const QString& name, ThemeMatch match) {
    // Every row that matches holds the name, trimmed, in its stored text; the match itself is
    // the cursor's, in its order. A name with nothing to look for, or no row, reads the table.
    const QString key = name.trimmed();
    if (!key.isEmpty()) {
        db::Database& database = session().database();
        const QVector<db::Field> fields = database.columns(QStringLiteral("csettings"));
        const db::RowPredicate matches = themeMatcher(name, match);
        QVector<QHash<QString, QVariant>> found;
        // The SQL condition only narrows the rows: the key "Sea" also brings in "Sea Shore". The
        // matcher then decides, and the first row it accepts is kept.
        database.readRows(QStringLiteral("csettings"), fields,
                          [&](qint64, QHash<QString, QVariant>&& values) {
                              db::Record r;
                              r.values = std::move(values);
                              r.origin = QStringLiteral("csettings");
                              if (found.isEmpty() && matches(r))
                                  found.append(std::move(r.values));
                          },
                          QStringLiteral("instr(themename, ?) > 0"), {key});
        if (!found.isEmpty()) {
            // Where a lookup over the whole table would have left the cursor, once it is read.
            session().at(QStringLiteral("csettings")).locateOnFirstRead(matches);
            // A cursor over that one row lets themeLookOf read it just as it would read the table.
            const db::Cursor row(QStringLiteral("csettings"), fields, found);
            openingTheme_ = row.record();
            return themeLookOf(row);
        }
    }
    // Reached with a blank name or no match; it reads the whole table and ends the shortcut.
    return lookupTheme(themes(), name, match);
}

QIcon DesignerForm::designerIcon() {
    static QHash<QString, QIcon> icons; // by file: the root can change (tests)
    const QString file = Paths::resolve(QStringLiteral("icon.ico"));
    auto it = icons.constFind(file);
    if (it != icons.cend())
        return *it;
    QIcon icon(file);
    // A missing file is not cached, so the next call looks for it again.
    if (QFileInfo::exists(file)) // a file laid down later is read then
        icons.insert(file, icon);
    return icon;
}

QString DesignerForm::resolvePicture(const QString& path) {
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A blank path stays blank, so callers can tell "no picture" from a resolved path.
    return p.isEmpty() ? p : Paths::resolve(p);
}

// Properties ----------------------------------------------------------------------------------

int DesignerForm::smonth() const {
    return prop(QStringLiteral("smonth")).toInt();
}

void DesignerForm::setSmonth(int page) {
    setProp(QStringLiteral("smonth"), page);
}

int DesignerForm::startyear() const {
    return prop(QStringLiteral("startyear")).toInt();
}

QString DesignerForm::prop(const QString& name) const {
    // Values come back as text: a smonth of 7 is "7" here, and smonth() turns it into a number
    // again.
    return const_cast<DesignerForm*>(this)->props().get(name).toString();
}

void DesignerForm::setProp(const QString& name, const QVariant& v) {
    props().set(name, v);
}

void DesignerForm::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    // Accepted and kept from the base class, so these keys cannot trigger whatever it does with
    // them.
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        return;
    default:
        ui::Screen::keyPressEvent(e);
    }
}

QString DesignerForm::calname() const {
    return prop(QStringLiteral("calname"));
}

void DesignerForm::checkextention() {
    // Compares the last three characters without regard to case: "Sea.Jpg" passes quietly and
    // "sea.png" brings the notice. The notice only informs; the picture is not refused.
    const QString ext = prop(QStringLiteral("picextention")).right(3).toUpper();
    if (ext == QLatin1String("JPG") || ext == QLatin1String("BMP"))
        return;
    ui::prompter().message(
        this,
        QStringLiteral("You are using an image other than .bmp or .jpg. These will not show "
                       "properly if you decide to use our print service."),
        QMessageBox::Ok, QMessageBox::Information, QStringLiteral("Image Type Caution"));
}

QString DesignerForm::photoPath(int page, int number) const {
    return store_->photo(page, number);
}

void DesignerForm::setPhotoPath(int page, int number, const QString& path) {
    store_->setPhoto(page, number, path);
}

// Reads the table, not the property, so it gives the path of the last save even when a new photo
// has been chosen since. It moves the store's cursor to that page, and gives an empty string when
// the page has no row.
QString DesignerForm::savedPhotoPath(int page, int number) const {
    if (!store_->locatePage(page))
        return QString();
    return store_->cursor().value(store_->kind().photoField + QString::number(number)).toString();
}

// The slots read the ClipboardFormats array through this, which is the array fillFormats fills.
const PropertyBag& DesignerForm::slotFormats() const {
    return const_cast<DesignerForm*>(this)->props();
}

void DesignerForm::pictureTypeCheck(const QString& path) {
    // Holds the whole path, not just the extension; checkextention cuts off the end itself.
    props().set(QStringLiteral("picextention"), path);
    checkextention();
}

} // namespace calendra::designer

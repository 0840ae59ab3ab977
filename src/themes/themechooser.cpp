/*
 * Lets the user pick, filter, recolour, add, edit and delete calendar themes, and stores the
 * picked theme's name in a calendar page's row. The constructor builds the window and then opens
 * the tables; run() shows the dialog only if that opening found its page. One cursor on the themes
 * table is the shared state: list clicks, filters and the editor move it, and the list highlight,
 * check boxes and sample month are redrawn from it. Theme changes are written as they are made,
 * while apply() writes the chosen name to the page.
 */
#include "themes/themechooser.h"
#include "kinds/registry.h"
#include "platform/core/paths.h"
#include "platform/core/propertybag.h"
#include "platform/core/settings.h"
#include "platform/db/padding.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenargs.h"
#include "platform/ui/widgets.h"
#include "themes/templateselector.h"
#include "themes/themetable.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace calendra::themes {

namespace {

// Names the table that open() uses and also the key by which themes() finds its cursor again.
const QString kThemes = QStringLiteral("csettings");

// Category buttons: caption and the prefix its test keeps ("All" and "Favorites" are tests of their own).
struct CategoryButton {
    // The position in the table matters as well as the text: button ids are index + 1, and
    // categoryFilter() tests ids 2 and 11 directly.
    QString caption;
    // Can be shorter than the caption: "Solid Color and Gradient" filters on "Solid Color". It
    // stays empty for "All" and "Favorites", whose filters carry no text.
    QString prefix;
};

const QVector<CategoryButton>& categoryButtons() {
    // Reordering these entries breaks categoryFilter(), which expects "All" at index 1 (button 2)
    // and "Favorites" at index 10 (button 11).
    static const QVector<CategoryButton> b = {
        {QStringLiteral("Plaster"), QStringLiteral("Plaster")},
        {QStringLiteral("All"), QString()},
        {QStringLiteral("Holiday and Seasonal"), QStringLiteral("Holiday and Seasonal")},
        {QStringLiteral("Stone and Brick"), QStringLiteral("Stone and Brick")},
        {QStringLiteral("Solid Color and Gradient"), QStringLiteral("Solid Color")},
        {QStringLiteral("Plaid"), QStringLiteral("Plaid")},
        {QStringLiteral("Grain"), QStringLiteral("Grain")},
        {QStringLiteral("Photo Background"), QStringLiteral("Photo Background")},
        {QStringLiteral("Baby"), QStringLiteral("Baby")},
        {QStringLiteral("Other"), QStringLiteral("Other")},
        {QStringLiteral("Favorites"), QString()},
        {QStringLiteral("Stripes"), QStringLiteral("Stripes")},
        {QStringLiteral("General Texture"), QStringLiteral("General Texture")},
    };
    return b;
}

// The chips' colours, one per colour button.
const QVector<QColor>& chipColors() {
    // Runs parallel to colorCaptions(): buildWindow() reads both lists with the same index, so a
    // colour added or moved here needs the same change there.
    static const QVector<QColor> c = {QColor(112, 64, 160),  QColor(40, 80, 170),   QColor(196, 30, 40),
                                      QColor(210, 180, 140), QColor(240, 130, 30),  QColor(240, 150, 180),
                                      QColor(245, 210, 50),  QColor(20, 20, 20),    QColor(0, 128, 128),
                                      QColor(128, 128, 128), QColor(40, 140, 60),   QColor(110, 70, 40),
                                      QColor(184, 115, 51),  QColor(255, 255, 255), QColor(110, 20, 40)};
    return c;
}

} // namespace

// These captions are also the filter values: colorClicked() trims the caption and searches for it.
// The leading blank in " White" therefore shows on the radio button only, not in the filter, the
// tool tip or the accessible name.
const QStringList& ThemeChooser::colorCaptions() {
    static const QStringList c = {
        QStringLiteral("Purple"), QStringLiteral("Blue"),   QStringLiteral("Red"),
        QStringLiteral("Tan"),    QStringLiteral("Orange"), QStringLiteral("Pink"),
        QStringLiteral("Yellow"), QStringLiteral("Black"),  QStringLiteral("Teal"),
        QStringLiteral("Gray"),   QStringLiteral("Green"),  QStringLiteral("Brown"),
        QStringLiteral("Copper"), QStringLiteral(" White"), QStringLiteral("Burgundy")};
    return c;
}

// The chooser lives on the stack for one call, and run() blocks until it is closed. The session
// handed in by the caller is not used.
void ThemeChooser::registerOpener() {
    ui::registerScreen<ui::ThemeChooserArgs>(
        [](QWidget* parent, const ui::ThemeChooserArgs& a, db::DataSession*) {
            ThemeChooser chooser(a.calname, a.kind, a.month, a.theme, parent);
            return chooser.run();
        });
}

// The properties must be set before open(), which reads the calendar name, month and kind from
// them. The widgets must exist before it too, because open() fills the sample and the list.
ThemeChooser::ThemeChooser(const QString& scalname, const QString& sstylepick, double ssmonth,
                           const QString& sthemename, QWidget* parent)
    : ui::Screen(QStringLiteral("themes1"), parent) {
    props().set(QStringLiteral("calname"), scalname);
    props().set(QStringLiteral("stylepick"), sstylepick);
    props().set(QStringLiteral("smonth"), ssmonth);
    props().set(QStringLiteral("themename"), sthemename.trimmed());
    props().set(QStringLiteral("coverimage1filelocation"), QString());
    props().set(QStringLiteral("covcaption"), QString());
    props().set(QStringLiteral("pickedmonthnumber"), 1);
    props().set(QStringLiteral("shouldifireactivate"), true);
    buildWindow();
    open();
}

ThemeChooser::~ThemeChooser() {
    // Closing the window moves the focus out of the list; nothing may reach this screen then.
    list_->removeEventFilter(this);
    // Qt deletes the child widgets only in the base class destructor, when this class's own
    // members are already gone. Cutting their connections here keeps a late signal from running a
    // handler on a half-destroyed object.
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

void ThemeChooser::buildWindow() {
    setWindowTitle(QStringLiteral("Calendar Themes"));
    setModal(true);
    auto* root = new QHBoxLayout(this);

    sample_ = new SampleMonth(SampleMode::Chooser, this);
    sample_->setMinimumSize(330, 510);
    connect(sample_, &SampleMonth::elementClicked, this, ui::guarded([this](SampleHit h) { pick(h); }));
    root->addWidget(sample_, 3);

    auto* middle = new QVBoxLayout;
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstthemes"));
    list_->installEventFilter(this);
    connect(list_, &QListWidget::currentRowChanged, this, ui::guarded([this](int row) {
                // Changes made by reloadList() and syncHighlight() arrive here too; syncing_
                // filters them out so that only a choice by the user moves the cursor. Row -1
                // means that nothing is current.
                if (!syncing_ && row >= 0)
                    chooseItem(row);
            }));
    connect(list_, &QListWidget::itemDoubleClicked, this, ui::guarded([this](QListWidgetItem* item) {
                // Double-clicking the row that is already current sends no row change, so the
                // cursor is put on the row explicitly before its name is applied.
                chooseItem(list_->row(item));
                apply();
            }));
    middle->addWidget(list_, 1);

    const QString images = QDir(Paths::sources()).filePath(QStringLiteral("images"));
    auto* applyButton = ui::makeButton(this, QStringLiteral("cmdapply"), QStringLiteral("Apply"));
    connect(applyButton, &QPushButton::clicked, this, ui::guarded(this, &ThemeChooser::apply));
    auto* editButton =
        ui::makeButton(this, QStringLiteral("cmdedit"), QStringLiteral("  Edit"),
                       {.picture = QIcon(QDir(images).filePath(QStringLiteral("editbutton.jpg")))});
    connect(editButton, &QPushButton::clicked, this, ui::guarded(this, &ThemeChooser::edit));
    auto* addButton = ui::makeButton(this, QStringLiteral("cmdadd"), QStringLiteral(" Add"),
                                     {.picture = QIcon(QDir(images).filePath(QStringLiteral("add.gif")))});
    connect(addButton, &QPushButton::clicked, this, ui::guarded(this, &ThemeChooser::add));
    auto* deleteButton =
        ui::makeButton(this, QStringLiteral("cmddelete"), QStringLiteral("  Delete"),
                       {.picture = QIcon(QDir(images).filePath(QStringLiteral("delete.gif")))});
    connect(deleteButton, &QPushButton::clicked, this, ui::guarded(this, &ThemeChooser::remove));
    auto* buttons = new QGridLayout;
    buttons->addWidget(applyButton, 0, 0);
    buttons->addWidget(editButton, 0, 1);
    buttons->addWidget(addButton, 1, 0);
    buttons->addWidget(deleteButton, 1, 1);
    middle->addLayout(buttons);

    fav_ = new QCheckBox(QStringLiteral("Mark as Favorite"), this);
    fav_->setObjectName(QStringLiteral("chkfav"));
    // With no theme current nothing is stored, and the box keeps showing that.
    connect(fav_, &QCheckBox::toggled, this, ui::guarded([this](bool on) {
                // Past the last row the box is unchecked again. That fires this handler a second
                // time with false, where setting false changes nothing, so it ends there.
                if (!themes().eof())
                    themes().replace(QStringLiteral("fav"), on);
                else
                    fav_->setChecked(false);
            }));
    nodistort_ = new QCheckBox(QStringLiteral("Don't Distort Photos"), this);
    nodistort_->setObjectName(QStringLiteral("chknodistort"));
    connect(nodistort_, &QCheckBox::toggled, this, ui::guarded([this](bool on) {
                if (!themes().eof())
                    themes().replace(QStringLiteral("nodistort"), on ? 1 : 0);
                else
                    nodistort_->setChecked(false);
            }));
    middle->addWidget(fav_);
    middle->addWidget(nodistort_);
    root->addLayout(middle, 2);

    auto* right = new QVBoxLayout;
    auto* catBox = new QGroupBox(QStringLiteral("Theme Categories"), this);
    auto* catLayout = new QVBoxLayout(catBox);
    categories_ = new QButtonGroup(this);
    for (int i = 0; i < categoryButtons().size(); ++i) {
        auto* b = new QRadioButton(categoryButtons()[i].caption, catBox);
        b->setObjectName(QStringLiteral("optcat%1").arg(i + 1));
        categories_->addButton(b, i + 1);
        catLayout->addWidget(b);
    }
    // Checked before the handlers are attached below, so this does not start a filter while open()
    // has not yet run.
    categories_->button(2)->setChecked(true); // "All" shown, no filter in force
    for (int i = 0; i < categoryButtons().size(); ++i)
        ui::onChosen(categories_->button(i + 1), [this, i] { categoryClicked(i + 1); });
    right->addWidget(catBox);

    auto* colBox = new QGroupBox(QStringLiteral("Sort By Color"), this);
    auto* colLayout = new QGridLayout(colBox);
    colors_ = new QButtonGroup(this);
    for (int i = 0; i < colorCaptions().size(); ++i) {
        auto* chip = new QToolButton(colBox);
        chip->setObjectName(QStringLiteral("chip%1").arg(i + 1));
        chip->setFixedSize(16, 16);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid #555; }")
                                .arg(chipColors()[i].name()));
        chip->setAccessibleName(colorCaptions()[i].trimmed());
        chip->setToolTip(colorCaptions()[i].trimmed());
        connect(chip, &QToolButton::clicked, this, ui::guarded([this, i] { chipClicked(i + 1); }));
        auto* b = new QRadioButton(colorCaptions()[i], colBox);
        b->setObjectName(QStringLiteral("optcolor%1").arg(i + 1));
        colors_->addButton(b, i + 1);
        colLayout->addWidget(chip, i, 0);
        colLayout->addWidget(b, i, 1);
    }
    colors_->button(2)->setChecked(true); // "Blue" shown, no filter in force
    for (int i = 0; i < colorCaptions().size(); ++i)
        ui::onChosen(colors_->button(i + 1), [this, i] { colorClicked(i + 1); });
    right->addWidget(colBox);

    auto* more = new QLabel(QStringLiteral("<a href=\"#\">More Themes Online</a>"), this);
    more->setObjectName(QStringLiteral("lblmorethemes"));
    more->setCursor(Qt::PointingHandCursor);
    connect(more, &QLabel::linkActivated, this, ui::guarded([this] { moreThemesOnline(); }));
    right->addWidget(more);
    auto* close = ui::makeButton(this, QStringLiteral("cmdclose"), QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    right->addWidget(close);
    right->addStretch();
    root->addLayout(right, 2);
}

void ThemeChooser::open() {
    auto& t = session().use(kThemes);
    t.setOrder(QStringLiteral("themename"));
    t.goTop();

    const QString calname = props().get(QStringLiteral("calname")).toString().trimmed();
    const double month = props().get(QStringLiteral("smonth")).toDouble();
    kind_ = productKind(props().get(QStringLiteral("stylepick")).toString());

    SampleContent content;
    content.imageRoot = Paths::sources();
    content.shadowPath = QDir(Paths::sources()).filePath(QStringLiteral("images/shadow.jpg"));

    // The wall page rows carry the sponsor lines that the sample shows; every project has them.
    const kinds::Kind& wall = kinds::wall();
    wall_ = &session().use(wall.tableName());
    wall_->setOrder(QString());
    // Both the trimmed name and the page number must match, and the number is compared exactly: a
    // page 2.5 is not found under 2. Without a match the sponsor lines stay blank, as
    // repaintpage() tests for the end of the table.
    wall_->locate([&](const db::Record& r) {
        return r.values.value(wall.nameField()).toString().trimmed() == calname &&
               r.values.value(wall.pageField).toDouble() == month;
    });

    if (kind_) {
        product_ = &session().use(kind_->table);
        product_->setOrder(QString());
        const ProductKind k = *kind_;
        productFound_ = product_->locate([&](const db::Record& r) {
            if (r.values.value(k.nameColumn).toString().trimmed() != calname)
                return false;
            // A kind without a month column is matched by calendar name alone, so the first row
            // with that name is taken.
            return k.monthColumn.isEmpty() || r.values.value(k.monthColumn).toDouble() == month;
        });
        // Leaves before the sample and the list are filled; run() sees productFound_ as false and
        // never shows the window.
        if (!productFound_)
            return;
        const QString photo = product_->text(k.photoColumn);
        const QString caption = product_->text(k.captionColumn);
        // Kept as a property because edit() and add() pass this photo path on to the editor.
        props().set(QStringLiteral("coverimage1filelocation"), photo);
        props().set(QStringLiteral("covcaption"), caption);
        content.photoPath = photo;
        content.caption = caption;
    } else {
        // No product row is searched: the design picture and its caption stay.
        productFound_ = true;
        content.photoPath = QDir(Paths::sources()).filePath(QStringLiteral("pictures/pa183539.jpg"));
        content.caption = QStringLiteral("Lake Tahoe");
    }
    props().set(QStringLiteral("pickedmonthnumber"), month);
    // Only whole months have a name: 3.0 gives the name of month 3, while 2.5 shows a blank title.
    content.monthTitle = (month == std::floor(month)) ? englishMonthName(int(month)) : QStringLiteral(" ");
    sample_->setContent(content);
    session().select(kThemes);
    reloadList();
}

// Returns Rejected without opening the dialog when the page's row was not found, so to the caller
// this looks the same as a cancelled choice. Otherwise the calendar's present theme is made
// current first.
int ThemeChooser::run() {
    if (!productFound_)
        return QDialog::Rejected;
    activate();
    return execModal();
}

// The const_cast lets const methods reach the session. The cursor returned is the live one, so
// moving it moves the chooser's current theme.
db::Cursor& ThemeChooser::themes() const {
    return const_cast<ThemeChooser*>(this)->session().at(kThemes);
}

// Gives an empty record past the last row, which lets repaintpage() draw the "no theme" state
// without a separate branch.
db::Record ThemeChooser::currentRecord() const {
    auto& t = themes();
    if (t.eof())
        return {};
    return t.record();
}

// Compares names without their padding and moves the cursor; the first match in the current order
// wins when names repeat.
bool ThemeChooser::locateName(const QString& name) {
    const QString wanted = name.trimmed();
    return themes().locate([wanted](const db::Record& r) {
        return r.values.value(QStringLiteral("themename")).toString().trimmed() == wanted;
    });
}

// Puts the cursor back on the theme remembered in "themename" and redraws from there. Once add()
// has cleared the flag, this returns at once and the cursor stays where the last action left it.
void ThemeChooser::activate() {
    if (!props().get(QStringLiteral("shouldifireactivate")).toBool())
        return;
    locateName(props().get(QStringLiteral("themename")).toString());
    syncHighlight();
    repaintpage();
}

// Redraws everything that depends on the current theme. The photo, caption and month title set by
// open() are carried over; only the sponsor lines are read anew from the wall row.
void ThemeChooser::repaintpage() {
    const db::Record theme = currentRecord();
    SampleContent c = sample_->content();
    if (wall_ && !wall_->eof()) {
        c.company = wall_->text(QStringLiteral("wl_co1txt"));
        c.address = wall_->text(QStringLiteral("wl_co2txt"));
        c.slogan = wall_->text(QStringLiteral("wl_co4txt"));
    } else {
        c.company.clear(), c.address.clear(), c.slogan.clear();
    }
    sample_->setContent(c);
    sample_->showTheme(theme);
    // Without the blockers, setting the boxes would fire their toggled handlers and write the
    // values just read back into the theme row.
    const QSignalBlocker b1(fav_), b2(nodistort_);
    fav_->setChecked(rowLogical(theme, QStringLiteral("fav")));
    nodistort_->setChecked(rowNumber(theme, QStringLiteral("nodistort")) != 0);
}

// Rebuilds the list by walking the cursor through its present order and filter, then returns to
// the row that was current. recnos_ gets one record number for each list row in the same order;
// chooseItem() and add() turn a list row into a record through it.
void ThemeChooser::reloadList() {
    auto& t = themes();
    const bool atEnd = t.eof();
    const qint64 current = t.recno();
    syncing_ = true;
    recnos_.clear();
    list_->clear();
    for (t.goTop(); !t.eof(); t.skip(1)) {
        recnos_ << t.recno();
        list_->addItem(db::unpadded(t.value(QStringLiteral("themename")).toString()));
    }
    // If the old row can no longer be reached, for instance because it was deleted, the cursor is
    // parked past the last row, which means "no theme" throughout this class. The eof() test
    // avoids skipping again when the table is empty.
    if (atEnd || !t.go(current)) {
        t.goBottom();
        if (!t.eof())
            t.skip(1);
    }
    syncing_ = false;
    syncHighlight();
}

// Makes the list follow the cursor, the reverse of chooseItem(). A row that is not listed gives -1
// and clears the highlight. It ends by resetting syncing_, so reloadList() calls it only after its
// own guarded part is finished.
void ThemeChooser::syncHighlight() {
    syncing_ = true;
    const int row = themes().eof() ? -1 : int(recnos_.indexOf(themes().recno()));
    list_->setCurrentRow(row);
    if (row < 0)
        list_->clearSelection();
    syncing_ = false;
}

QStringList ThemeChooser::listedNames() const {
    QStringList names;
    for (int i = 0; i < list_->count(); ++i)
        names << list_->item(i)->text();
    return names;
}

int ThemeChooser::highlighted() const {
    return themes().eof() ? -1 : list_->currentRow();
}

// Moves the cursor to the record behind a list row. If that record cannot be reached any more, the
// cursor goes past the end, so the highlight clears and the sample shows no theme.
void ThemeChooser::chooseItem(int row) {
    if (row < 0 || row >= recnos_.size())
        return;
    if (!themes().go(recnos_[row])) {
        themes().goBottom();
        if (!themes().eof())
            themes().skip(1);
    }
    syncHighlight();
    repaintpage();
}

// Remembers the current theme whenever the list loses focus, for example to a button. activate()
// and add() later use this name to find the way back. The event itself is still passed on.
bool ThemeChooser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::FocusOut)
        props().set(QStringLiteral("themename"),
                    db::unpadded(themes().value(QStringLiteral("themename")).toString()).trimmed());
    return ui::Screen::eventFilter(watched, event);
}

void ThemeChooser::apply() {
    auto& t = themes();
    const QString name = t.eof() ? QString() : db::unpadded(t.value(QStringLiteral("themename")).toString());
    // The name is checked before anything is written, so a blank name never reaches the page.
    if (name.trimmed().isEmpty()) {
        ui::prompter().message(this, QStringLiteral("Please Create a Name for this Theme"), QMessageBox::Ok,
                               QMessageBox::Warning, QStringLiteral("Calendra"));
        return;
    }
    // With no product kind there is no page to write to: the dialog is accepted but applied_ stays
    // unset.
    if (kind_ && product_ && !product_->eof()) {
        product_->replace(kind_->themeColumn, name);
        applied_ = name;
    }
    accept();
}

// The editor works on this screen's session, so it shares the cursor, and its changes and moves
// are seen here afterwards.
void ThemeChooser::edit() {
    auto& t = themes();
    if (t.eof())
        return; // no theme to edit
    session().select(kThemes);
    TemplateEditor editor(t.recno(), props().get(QStringLiteral("coverimage1filelocation")).toString(),
                          session(), this);
    editor.execModal();
    // The list shows what the editor changed (a new name) before activation re-selects.
    themes().refresh();
    reloadList();
    activate();
}

void ThemeChooser::add() {
    // The new row is appended through a cursor of its own, so a filter in force cannot hide it
    // from the append.
    qint64 recno = 0;
    {
        auto& fresh = session().use(kThemes, QStringLiteral("csettingsadd"));
        fresh.append(newThemeDefaults());
        // Copied out before the extra cursor is closed, since the reference to it must not be used
        // after that.
        recno = fresh.recno();
        session().close(QStringLiteral("csettingsadd"));
    }
    auto& t = themes();
    t.refresh();
    // A filter in force may hide the new row from this cursor; it is then parked past the end
    // instead of staying on an unrelated theme.
    if (!t.go(recno)) {
        t.goBottom();
        if (!t.eof())
            t.skip(1);
    }
    // From here on activate() no longer jumps back to the remembered name, so it cannot pull the
    // cursor away from the theme selected below.
    props().set(QStringLiteral("shouldifireactivate"), false);
    session().select(kThemes);

    QString returned;
    {
        TemplateEditor editor(recno, props().get(QStringLiteral("coverimage1filelocation")).toString(),
                              session(), this);
        editor.execModal();
        returned = editor.result();
    }
    t.refresh();
    reloadList();

    // The editor can step to other rows, so the name it returns decides which theme becomes
    // current, not the record number appended above. Padding is trimmed on both sides, and the
    // first of several equal names is taken.
    const QString wanted = returned.trimmed();
    int position = -1;
    for (int i = 0; i < list_->count(); ++i)
        if (list_->item(i)->text().trimmed() == wanted) {
            position = i;
            break;
        }
    if (position >= 0) {
        // For the wall kind the theme's name goes into the page at once, without waiting for
        // apply(); for other kinds the theme only becomes current.
        t.go(recnos_[position]);
        // A blank name is never written into the page.
        if (kind_ && kind_->kind == QLatin1String("wall") && product_ && !product_->eof() &&
            !wanted.isEmpty())
            product_->replace(kind_->themeColumn,
                              db::unpadded(t.value(QStringLiteral("themename")).toString()));
    } else {
        if (!locateName(props().get(QStringLiteral("themename")).toString())) {
            t.goBottom();
            if (!t.eof())
                t.skip(1);
        }
    }
    syncHighlight();
    repaintpage();
}

void ThemeChooser::remove() {
    auto& t = themes();
    if (t.eof())
        return; // no theme to delete
    const QString name = t.value(QStringLiteral("themename")).toString();
    // Only the first 13 characters count, so padding or further text after them does not make the
    // default theme deletable.
    if (name.left(13) == kDefaultTheme)
        return;
    const auto answer = ui::prompter().message(this, QStringLiteral("Delete? Are you sure?"),
                                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning,
                                               QStringLiteral("Calendra"), QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        ui::status(QStringLiteral("No Delete"));
        return;
    }
    // The neighbours are looked up before the deletion, while the current row still marks the
    // place. Record number 0 stands for "none". With rows 4, 9, 7 in list order and 9 current,
    // next is 7 and previous is 4; with 7 current, next stays 0 and the cursor falls back to 4.
    const qint64 current = t.recno();
    qint64 next = 0, previous = 0;
    t.skip(1);
    if (!t.eof())
        next = t.recno();
    t.go(current);
    t.skip(-1);
    // Stepping back from the first row may leave the cursor on that same row, which is about to go
    // and must not count as its own neighbour.
    if (!t.bof() && t.recno() != current)
        previous = t.recno();
    t.go(current);
    t.remove();
    if (!(next && t.go(next)) && !(previous && t.go(previous))) {
        t.goBottom();
        if (!t.eof())
            t.skip(1);
    }
    reloadList();
}

// Category and colour filters replace each other, because the cursor holds one predicate at a
// time. The first match becomes current; with no match the cursor is past the end and the list and
// sample are empty.
void ThemeChooser::filterBy(const ThemeFilter& filter) {
    auto& t = themes();
    t.setFilter(filter.predicate());
    t.goTop();
    reloadList();
    repaintpage();
}

// Translates a 1-based button id: 5 reads entry 4 and filters on "Solid Color", while 2 and 11
// choose the tests that need no text.
ThemeFilter ThemeChooser::categoryFilter(int button) const {
    ThemeFilter f;
    if (button == 2)
        f.kind = ThemeFilter::All;
    else if (button == 11)
        f.kind = ThemeFilter::Favorites;
    else {
        f.kind = ThemeFilter::Category;
        f.text = categoryButtons().value(button - 1).prefix;
    }
    return f;
}

// A filter button filters whenever it is chosen or clicked (ui::onChosen): choosing one that is
// not chosen yet hands over to that.
void ThemeChooser::categoryClicked(int button) {
    if (button < 1 || button > categoryButtons().size())
        return;
    // Checking the button fires its handler, which calls this method again with the button
    // checked; filtering here as well would do the work twice.
    if (QAbstractButton* b = categories_->button(button); !b->isChecked())
        return b->setChecked(true);
    filterBy(categoryFilter(button));
}

void ThemeChooser::colorClicked(int button) {
    if (button < 1 || button > colorCaptions().size())
        return;
    if (QAbstractButton* b = colors_->button(button); !b->isChecked())
        return b->setChecked(true);
    filterBy({ThemeFilter::Color, colorCaptions()[button - 1].trimmed()});
}

// The small colour squares only forward to their radio button, so both ways of choosing a colour
// end in the same check and filter.
void ThemeChooser::chipClicked(int button) {
    colorClicked(button);
}

// Recolours the clicked part of the sample in the current theme. The three columns come in the
// order red, green, blue, and parts without columns are ignored before any dialog appears.
void ThemeChooser::pick(const SampleHit& hit) {
    const QStringList columns = chooserPickColumns(hit);
    if (columns.isEmpty())
        return;
    const int c = ui::prompter().color(this, -1);
    auto& t = themes();
    // A negative value means that no colour was chosen. The three parts are stored in one replace
    // call, so the row is not written with a mix of old and new parts.
    if (c >= 0 && !t.eof()) {
        const Rgb rgb = splitColor(c);
        t.replace({{columns[0], rgb.red}, {columns[1], rgb.green}, {columns[2], rgb.blue}});
    }
    session().select(kThemes);
    repaintpage();
}

void ThemeChooser::moreThemesOnline() {
    ui::prompter().openUrl(settings::joinPage(settings::printSite(), QStringLiteral("designs.htm")));
}

} // namespace calendra::themes

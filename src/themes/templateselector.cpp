/*
 * Edits one theme row in a modal window beside a painted sample of it. Each change is written to
 * the current row with replace(); refreshControls() and Activate() then read the row back into the
 * controls and the sample where a change needs it. row() decides which cursor is meant: the shared
 * one, or a private one for a row the shared one can't reach. The editing handlers call
 * commitName() first, so a name still in the box is stored before the row moves or the controls
 * are reloaded. Clicks on swatches and on coloured sample elements meet in swatchClicked().
 */
#include "themes/templateselector.h"
#include "kinds/registry.h"
#include "platform/core/paths.h"
#include "platform/core/propertybag.h"
#include "platform/db/padding.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "platform/ui/widgets.h"
#include "themes/sgetfont.h"
#include "themes/themelogic.h"
#include "themes/themetable.h"
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace calendra::themes {

namespace {

const QString kThemes = QStringLiteral("csettings");
// Alias of a second cursor on the same table. It is kept open only while privateRow_ is true.
const QString kPrivate = QStringLiteral("csettingsedit");

// One coloured element of the page: the key that names its swatch and routes its clicks, the three
// colour columns, and in flagGroup the column whose choice group supplies the radio buttons beside
// the swatch.
struct ElementSwatch {
    QString key, caption, red, green, blue, flagGroup;
};

// The keys are repeated as literals in buildWindow(), updateSwatches() and pick(), so a renamed
// key must change there too. They must also differ from the keys of textGroups(), because both
// lists fill the same swatches_ table and are searched by the same swatchClicked().
const QVector<ElementSwatch>& elementSwatches() {
    static const QVector<ElementSwatch> s = {
        {QStringLiteral("bordercol"), QStringLiteral("Calendar Border"), QStringLiteral("bordercolr"),
         QStringLiteral("bordercolg"), QStringLiteral("bordercolb"), QStringLiteral("bordertypa")},
        {QStringLiteral("datesback"), QStringLiteral("Background Rectangle "), QStringLiteral("datesbackr"),
         QStringLiteral("datesbackg"), QStringLiteral("datesbackb"), QStringLiteral("dateback")},
        {QStringLiteral("imagebord"), QStringLiteral("Border Around Image"), QStringLiteral("imagebordr"),
         QStringLiteral("imagebordg"), QStringLiteral("imagebordb"), QStringLiteral("borderstya")},
        {QStringLiteral("ahdfill"), QStringLiteral("Weekday Rectangle "), QStringLiteral("ahdfillr"),
         QStringLiteral("ahdfillg"), QStringLiteral("ahdfillb"), QStringLiteral("weekdaybar")},
        {QStringLiteral("grid"), QStringLiteral("Grid Lines "), QStringLiteral("gridred"),
         QStringLiteral("gridgreen"), QStringLiteral("gridblue"), QStringLiteral("gridlinesy")},
    };
    return s;
}

// The captions run parallel to choiceGroup(first): buildWindow() takes both by the same index, so
// each list needs as many entries, in the same order, as its group has columns.
QStringList flagCaptions(const QString& first) {
    if (first == QLatin1String("bordertypa"))
        return {QStringLiteral("Color"), QStringLiteral("Image"), QStringLiteral("None")};
    if (first == QLatin1String("prevon"))
        return {QStringLiteral("Yes"), QStringLiteral("No")};
    return {QStringLiteral("Color"), QStringLiteral("None")};
}

// QColor::name() gives the form that a style sheet takes, for example #ff0000 for red 255, green
// 0, blue 0. Each call replaces the button's whole style sheet, so the border has to be repeated
// here.
void fillSwatch(QPushButton* b, const QColor& c) {
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid #444; }").arg(c.name()));
}

} // namespace

// The tab text of an entry must equal one of the tab titles in buildWindow(), since an unknown
// title would give a null grid there. Groups of one tab appear in the order of this list. The list
// is static, so pointers to its entries stay valid.
const QVector<TemplateEditor::TextGroup>& TemplateEditor::textGroups() {
    static const QVector<TextGroup> g = {
        {QStringLiteral("caption"), QStringLiteral("Caption / Etc"), QStringLiteral("Image Caption"),
         QStringLiteral("captiontyp"), QStringLiteral("captionsiz"), QStringLiteral("captionsty"),
         QStringLiteral("captionr"), QStringLiteral("captiong"), QStringLiteral("captionb")},
        {QStringLiteral("month"), QStringLiteral("Year, Weekday, Etc"),
         QStringLiteral("Year and Month Text "), QStringLiteral("monthtype"), QStringLiteral("monthsize"),
         QStringLiteral("monthstyle"), QStringLiteral("amopenr"), QStringLiteral("amopeng"),
         QStringLiteral("amopenb")},
        {QStringLiteral("week"), QStringLiteral("Year, Weekday, Etc"), QStringLiteral("Weekday  Text  "),
         QStringLiteral("weekstype"), QStringLiteral("adowfsize"), QStringLiteral("weeksstyle"),
         QStringLiteral("adowpenr"), QStringLiteral("adowpeng"), QStringLiteral("adowpenb")},
        {QStringLiteral("days"), QStringLiteral("Year, Weekday, Etc"), QStringLiteral("Day Numbers Text "),
         QStringLiteral("daystype"), QStringLiteral("adatfsize"), QStringLiteral("daysstyle"),
         QStringLiteral("adatpenr"), QStringLiteral("adatpeng"), QStringLiteral("adatpenb")},
        {QStringLiteral("event"), QStringLiteral("Year, Weekday, Etc"), QStringLiteral("Event Text  "),
         QStringLiteral("meventfont"), QStringLiteral("meventsize"), QStringLiteral("meventstyl"),
         QStringLiteral("meventred"), QStringLiteral("meventgree"), QStringLiteral("meventblue")},
        {QStringLiteral("year"), QStringLiteral("Year, Weekday, Etc"),
         QStringLiteral("Year Text For Annual Style Only"), QStringLiteral("yearfont"),
         QStringLiteral("yearsize"), QStringLiteral("yearstyle"), QStringLiteral("ayrpenr"),
         QStringLiteral("ayrpeng"), QStringLiteral("ayrpenb")},
        {QStringLiteral("coname"), QStringLiteral("Company / Family Info"),
         QStringLiteral("Company or Family Name"), QStringLiteral("conametype"), QStringLiteral("conamesize"),
         QStringLiteral("conamesty"), QStringLiteral("conamer"), QStringLiteral("conameg"),
         QStringLiteral("conameb")},
        {QStringLiteral("coadd"), QStringLiteral("Company / Family Info"),
         QStringLiteral("Address, Phone, Website"), QStringLiteral("coaddtype"), QStringLiteral("coaddsize"),
         QStringLiteral("coaddstyle"), QStringLiteral("coaddr"), QStringLiteral("coaddg"),
         QStringLiteral("coaddb")},
        {QStringLiteral("cotag"), QStringLiteral("Company / Family Info"), QStringLiteral("Slogan"),
         QStringLiteral("cotagtype"), QStringLiteral("cotagsize"), QStringLiteral("cotagstyle"),
         QStringLiteral("cotagr"), QStringLiteral("cotagg"), QStringLiteral("cotagb")},
    };
    return g;
}

TemplateEditor::TemplateEditor(qint64 recno, const QString& ximageFileLocation,
                               db::DataSession& callerSession, QWidget* parent)
    : ui::Screen(QStringLiteral("templateselector"), parent, &callerSession), shared_(callerSession) {
    props().set(QStringLiteral("passedimagefilelocation"), ximageFileLocation);
    props().set(QStringLiteral("sthemename"), QString());
    props().set(QStringLiteral("covcaption"), QString());
    props().set(QStringLiteral("sfont"), QString());
    props().set(QStringLiteral("ssize"), 0);
    props().set(QStringLiteral("cfontstyle"), QString());
    props().set(QStringLiteral("cfontname"), QString());
    props().set(QStringLiteral("nfontsize"), 0);
    // The widgets must exist before anything below runs: sample_ takes the photo, and
    // refreshControls() and Activate() fill what is built here.
    buildWindow();

    // Init: the photo, then the row by record number whatever the order and the filter. A row
    // that the chooser's filter hides (a new theme under a category filter) is edited through a
    // cursor of its own.
    SampleContent content;
    content.photoPath = ximageFileLocation;
    content.imageRoot = Paths::sources();
    sample_->setContent(content);
    session().select(kThemes);
    auto& shared = session().at(kThemes);
    if (!shared.go(recno)) {
        // No filter is set on this second cursor, so it can stand on a row that the shared one
        // hides, and the shared cursor keeps its own filter and order.
        auto& own = session().use(kThemes, kPrivate);
        own.setOrder(QStringLiteral("themename"));
        // When the record number isn't found here either, the private cursor is closed again and
        // row() falls back to the shared one; onRow() then tells whether there is anything to
        // edit.
        privateRow_ = own.go(recno);
        if (!privateRow_)
            session().close(kPrivate);
        session().select(kThemes);
    }
    // Both calls are needed: refreshControls() fills the boxes and radio buttons, Activate() the
    // sample and, after it, the swatches.
    refreshControls();
    Activate();
    name_->setFocus();
}

TemplateEditor::~TemplateEditor() {
    // Closing the window moves the focus out of the name box; nothing may reach this screen then.
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
    // Only the cursor opened by this window is closed; the shared one stays open for the caller.
    if (privateRow_)
        session().close(kPrivate);
}

// The property is blank from the start, is filled by closeEditor() and is blanked again by the
// window's close box. A blank result therefore means that no theme was handed back.
QString TemplateEditor::result() const {
    return const_cast<TemplateEditor*>(this)->props().get(QStringLiteral("sthemename")).toString();
}

// The handlers reach the edited row through here, so changing privateRow_ switches the whole
// editor to the other cursor. Don't keep the reference across leavePrivateRow(), which may close
// the cursor behind it.
db::Cursor& TemplateEditor::row() const {
    auto& s = const_cast<TemplateEditor*>(this)->session();
    return privateRow_ ? s.at(kPrivate) : s.at(kThemes);
}

// Handlers that write test this first, since past the last row there is no record to replace.
bool TemplateEditor::onRow() const {
    return !row().eof();
}

// With no current row this gives an empty record, which lets refreshControls(), updateSwatches()
// and Activate() run without a test of their own.
db::Record TemplateEditor::currentRecord() const {
    return onRow() ? row().record() : db::Record{};
}

// Besides laying out the window, this fills sizeBoxes_, fontBoxes_, flagButtons_ and swatches_,
// keyed by group key or column name. The refresh methods look widgets up there without a null
// test, so every entry of the two lists must get its widgets here.
void TemplateEditor::buildWindow() {
    setWindowTitle(QStringLiteral("Edit Calendar Theme"));
    setModal(true);
    auto* root = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    sample_ = new SampleMonth(SampleMode::Editor, this);
    sample_->setMinimumSize(300, 464);
    connect(sample_, &SampleMonth::elementClicked, this, ui::guarded([this](SampleHit h) { pick(h); }));
    left->addWidget(sample_, 1);
    auto* nav = new QHBoxLayout;
    auto* prev = ui::makeButton(this, QStringLiteral("cmdprevious"), QStringLiteral("<"));
    connect(prev, &QPushButton::clicked, this, ui::guarded(this, &TemplateEditor::previous));
    auto* nextButton = ui::makeButton(this, QStringLiteral("cmdnext"), QStringLiteral(">"));
    connect(nextButton, &QPushButton::clicked, this, ui::guarded(this, &TemplateEditor::next));
    nav->addWidget(prev);
    nav->addWidget(nextButton);
    left->addLayout(nav);
    root->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Theme:"), this));
    name_ = new ui::stext(this);
    name_->setObjectName(QStringLiteral("txtthemename"));
    // editingFinished comes on Enter and when the box loses the focus. The handlers still call
    // commitName() themselves, because a click elsewhere need not take the focus away.
    connect(name_, &QLineEdit::editingFinished, this, ui::guarded(this, &TemplateEditor::commitName));
    nameRow->addWidget(name_, 1);
    right->addLayout(nameRow);

    const QString images = QDir(Paths::sources()).filePath(QStringLiteral("images"));
    auto* themeBox = new QGroupBox(QStringLiteral(" Calendar Theme  "), this);
    auto* themeGrid = new QGridLayout(themeBox);
    int r = 0;
    for (const auto& s : elementSwatches()) {
        auto* group = new QGroupBox(s.caption, themeBox);
        auto* gl = new QHBoxLayout(group);
        // The button group makes the choices exclude each other, and refreshControls() later
        // reaches it through group() to clear them all.
        auto* buttons = new QButtonGroup(group);
        const QStringList columns = choiceGroup(s.flagGroup);
        const QStringList captions = flagCaptions(s.flagGroup);
        for (int i = 0; i < columns.size(); ++i) {
            auto* b = new QRadioButton(captions[i], group);
            b->setObjectName(QStringLiteral("opt_") + columns[i]);
            buttons->addButton(b);
            flagButtons_.insert(columns[i], b);
            // The lambda holds its own copy of the name, since the column list is gone by the time
            // the button is clicked.
            const QString col = columns[i];
            ui::onChosen(b, [this, col] { chooseFlag(col); });
            gl->addWidget(b);
        }
        auto* sw = new QPushButton(group);
        sw->setObjectName(QStringLiteral("swatch_") + s.key);
        sw->setFixedSize(28, 18);
        sw->setCursor(Qt::PointingHandCursor);
        const QString key = s.key;
        connect(sw, &QPushButton::clicked, this, ui::guarded([this, key] { swatchClicked(key); }));
        swatches_.insert(s.key, sw);
        gl->addWidget(sw);
        // The calendar border is the one element here that can also be a picture, so its group
        // alone gets the picture button and a size hint.
        if (s.key == QLatin1String("bordercol")) {
            selectImage_ =
                ui::makeButton(group, QStringLiteral("cmdselectimage"), QStringLiteral("Select Image"));
            connect(selectImage_, &QPushButton::clicked, this,
                    ui::guarded(this, &TemplateEditor::selectImage));
            gl->addWidget(selectImage_);
            auto* help = new QToolButton(group);
            help->setObjectName(QStringLiteral("cmdhelpborder"));
            help->setIcon(QIcon(QDir(images).filePath(QStringLiteral("help.jpg"))));
            connect(help, &QToolButton::clicked, this, ui::guarded(this, &TemplateEditor::helpBorderSize));
            gl->addWidget(help);
        }
        gl->addStretch();
        themeGrid->addWidget(group, r++, 0);
    }
    right->addWidget(themeBox);

    auto* textBox = new QGroupBox(QStringLiteral(" Calendar Text  "), this);
    auto* textLayout = new QVBoxLayout(textBox);
    auto* tabs = new QTabWidget(textBox);
    tabs->setObjectName(QStringLiteral("pgftext"));
    QHash<QString, QGridLayout*> tabLayouts;
    for (const QString& tab : {QStringLiteral("Caption / Etc"), QStringLiteral("Year, Weekday, Etc"),
                               QStringLiteral("Company / Family Info")}) {
        auto* page = new QWidget(tabs);
        tabLayouts.insert(tab, new QGridLayout(page));
        tabs->addTab(page, tab);
    }
    QHash<QString, int> rows;
    for (const auto& g : textGroups()) {
        auto* grid = tabLayouts.value(g.tab);
        // Each text group takes two grid rows, its caption above its controls. The third group of
        // a tab, such as "days", gets rr = 2 and so rows 4 and 5; the counter of a tab not met
        // before starts at 0.
        const int rr = rows[g.tab]++;
        grid->addWidget(new QLabel(g.caption, tabs), rr * 2, 0, 1, 6);
        grid->addWidget(new QLabel(QStringLiteral("Size:"), tabs), rr * 2 + 1, 0);
        auto* size = new QLineEdit(tabs);
        size->setObjectName(QStringLiteral("txtsize_") + g.key);
        // The size and font boxes only display; their values change through editFont(), which
        // needs no parsing of typed text.
        size->setReadOnly(true);
        size->setFixedWidth(44);
        sizeBoxes_.insert(g.key, size);
        grid->addWidget(size, rr * 2 + 1, 1);
        auto* font = new QLineEdit(tabs);
        font->setObjectName(QStringLiteral("txtfont_") + g.key);
        font->setReadOnly(true);
        fontBoxes_.insert(g.key, font);
        grid->addWidget(font, rr * 2 + 1, 2);
        auto* edit = ui::makeButton(tabs, QStringLiteral("cmdfont_") + g.key, QStringLiteral("Edit Font"));
        const QString key = g.key;
        connect(edit, &QPushButton::clicked, this, ui::guarded([this, key] { editFont(key); }));
        grid->addWidget(edit, rr * 2 + 1, 3);
        grid->addWidget(new QLabel(QStringLiteral("Color:"), tabs), rr * 2 + 1, 4);
        auto* sw = new QPushButton(tabs);
        sw->setObjectName(QStringLiteral("swatch_") + g.key);
        sw->setFixedSize(28, 18);
        connect(sw, &QPushButton::clicked, this, ui::guarded([this, key] { swatchClicked(key); }));
        swatches_.insert(g.key, sw);
        grid->addWidget(sw, rr * 2 + 1, 5);
    }
    {
        auto* grid = tabLayouts.value(QStringLiteral("Caption / Etc"));
        auto* group = new QGroupBox(QStringLiteral("Display Previous and Next Months on Bottom"), tabs);
        auto* gl = new QHBoxLayout(group);
        auto* buttons = new QButtonGroup(group);
        const QStringList columns = choiceGroup(QStringLiteral("prevon"));
        const QStringList captions = flagCaptions(QStringLiteral("prevon"));
        for (int i = 0; i < columns.size(); ++i) {
            auto* b = new QRadioButton(captions[i], group);
            b->setObjectName(QStringLiteral("opt_") + columns[i]);
            buttons->addButton(b);
            flagButtons_.insert(columns[i], b);
            const QString col = columns[i];
            ui::onChosen(b, [this, col] { chooseFlag(col); });
            gl->addWidget(b);
        }
        // The tab has one text group, so the counter stands at 1 and this box goes to row 2, just
        // below that group's rows 0 and 1.
        grid->addWidget(group, rows[QStringLiteral("Caption / Etc")] * 2, 0, 1, 6);
    }
    // Each tab's groups stand at its top, however tall the page frame is.
    for (auto* grid : std::as_const(tabLayouts))
        grid->setRowStretch(grid->rowCount(), 1);
    textLayout->addWidget(tabs);
    right->addWidget(textBox);

    auto* catalogue = new QGridLayout;
    catalogue->addWidget(new QLabel(QStringLiteral("Category:"), this), 0, 0);
    category_ = new QComboBox(this);
    category_->setObjectName(QStringLiteral("cbocategory"));
    category_->addItems(themeCategories());
    // activated is sent for a choice by the user and not for setCurrentIndex(), so loading a row
    // into the box doesn't write it back.
    connect(category_, &QComboBox::activated, this,
            ui::guarded([this](int i) { setCategory(category_->itemText(i)); }));
    catalogue->addWidget(category_, 0, 1);
    catalogue->addWidget(new QLabel(QStringLiteral("Primary Color:"), this), 1, 0);
    primary_ = new QComboBox(this);
    primary_->setObjectName(QStringLiteral("cboprimec"));
    primary_->addItems(themeColorWords());
    connect(primary_, &QComboBox::activated, this,
            ui::guarded([this](int i) { setPrimaryColor(primary_->itemText(i)); }));
    catalogue->addWidget(primary_, 1, 1);
    auto* help = new QToolButton(this);
    help->setObjectName(QStringLiteral("cmdhelpcolor"));
    help->setIcon(QIcon(QDir(images).filePath(QStringLiteral("help.jpg"))));
    connect(help, &QToolButton::clicked, this, ui::guarded(this, &TemplateEditor::helpPrimaryColor));
    catalogue->addWidget(help, 1, 2);
    right->addLayout(catalogue);

    auto* bottom = new QHBoxLayout;
    auto* saveButton = ui::makeButton(this, QStringLiteral("cmdsave"), QStringLiteral("Save"),
                                      {.tip = QStringLiteral("Save Changes")});
    connect(saveButton, &QPushButton::clicked, this, ui::guarded(this, &TemplateEditor::save));
    auto* close = ui::makeButton(this, QStringLiteral("cmdclose"), QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, ui::guarded(this, &TemplateEditor::closeEditor));
    bottom->addStretch();
    bottom->addWidget(saveButton);
    bottom->addWidget(close);
    right->addLayout(bottom);
    root->addLayout(right, 4);

    // Enter in "Theme:" stores the name only: no button is the window's default.
    for (auto* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
}

// Copies the row into the controls without storing anything: signals are blocked on the name box,
// on each radio button being checked and on the two combo boxes, as these are the controls whose
// handlers write to the row. Text not yet committed in the name box is overwritten, so callers run
// commitName() first.
void TemplateEditor::refreshControls() {
    const db::Record r = currentRecord();
    {
        const QSignalBlocker b(name_);
        name_->setText(db::unpadded(r.values.value(QStringLiteral("themename")).toString()));
    }
    for (const auto& g : textGroups()) {
        sizeBoxes_.value(g.key)->setText(QString::number(rowNumber(r, g.size)));
        fontBoxes_.value(g.key)->setText(rowText(r, g.font));
    }
    // Only flags at 1 act here; checking a button makes its exclusive group release the one
    // checked for the previous row.
    for (auto it = flagButtons_.begin(); it != flagButtons_.end(); ++it) {
        const QSignalBlocker b(it.value());
        if (rowNumber(r, it.key()) == 1)
            it.value()->setChecked(true);
    }
    // A group with no flag at 1 shows no choice.
    for (const QString& first :
         {QStringLiteral("bordertypa"), QStringLiteral("borderstya"), QStringLiteral("dateback"),
          QStringLiteral("weekdaybar"), QStringLiteral("gridlinesy"), QStringLiteral("prevon")}) {
        // Without this pass, a group whose flags are all off would go on showing the choice of the
        // row displayed before.
        bool any = false;
        for (const QString& c : choiceGroup(first))
            any = any || rowNumber(r, c) == 1;
        if (!any) {
            auto* group = flagButtons_.value(first)->group();
            // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted
            // while the buttons are cleared and restored afterwards.
            group->setExclusive(false);
            for (const QString& c : choiceGroup(first))
                flagButtons_.value(c)->setChecked(false);
            group->setExclusive(true);
        }
    }
    const QSignalBlocker b1(category_), b2(primary_);
    // A stored word that isn't in the list makes findText() return -1, and index -1 leaves the box
    // with no selection.
    category_->setCurrentIndex(category_->findText(rowText(r, QStringLiteral("category"))));
    primary_->setCurrentIndex(primary_->findText(rowText(r, QStringLiteral("primec"))));
}

void TemplateEditor::updateSwatches() {
    const db::Record r = currentRecord();
    for (const auto& g : textGroups())
        fillSwatch(swatches_.value(g.key), rowColor(r, g.red, g.green, g.blue));
    // Visibility is taken from the sample and not from the row, so this method has to run after
    // showTheme() or showGroupElements() has brought the sample up to date.
    const SampleVisibility& v = sample_->visibility();
    for (const auto& s : elementSwatches()) {
        auto* sw = swatches_.value(s.key);
        fillSwatch(sw, rowColor(r, s.red, s.green, s.blue));
        // Swatches of hidden elements are hidden too, so a colour can't be picked for something
        // the sample doesn't show. A key without a branch below stays visible.
        bool shown = true;
        if (s.key == QLatin1String("bordercol"))
            shown = v.border;
        else if (s.key == QLatin1String("datesback"))
            shown = v.datesBack;
        else if (s.key == QLatin1String("imagebord"))
            shown = v.photoBorder;
        else if (s.key == QLatin1String("ahdfill"))
            shown = v.weekdayBar;
        else if (s.key == QLatin1String("grid"))
            shown = v.gridLines;
        sw->setVisible(shown);
    }
    selectImage_->setVisible(v.borderPictures);
}

// Redraws the sample from the current row. The order counts: the content is set first, then
// showTheme() derives the visibility from the row's flags, and updateSwatches() reads that
// visibility last.
void TemplateEditor::Activate() {
    session().select(kThemes);
    const db::Record r = currentRecord();
    // Starting from the present content keeps the photo path and image folder that the constructor
    // set; only the texts are replaced.
    SampleContent c = sample_->content();
    c.monthTitle = englishMonthName(QDate::currentDate().month());
    // The texts come from the current wall calendar row. With no such cursor, or one past its last
    // row, they are cleared, so none remain from an earlier call.
    db::Cursor* wall = session().cursor(kinds::wall().tableName());
    if (wall && !wall->eof()) {
        c.caption = wall->text(QStringLiteral("wl_caption"));
        c.company = wall->text(QStringLiteral("wl_co1txt"));
        c.address = wall->text(QStringLiteral("wl_co2txt"));
        c.slogan = wall->text(QStringLiteral("wl_co4txt"));
    } else {
        c.caption.clear(), c.company.clear(), c.address.clear(), c.slogan.clear();
    }
    props().set(QStringLiteral("covcaption"), c.caption);
    sample_->setContent(c);
    sample_->showTheme(r);
    updateSwatches();
}

void TemplateEditor::commitName() {
    if (!onRow())
        return;
    // Both sides are compared without padding, the same form that refreshControls() puts in the
    // box, so a name that wasn't touched causes no write to the row.
    if (name_->text() != db::unpadded(row().value(QStringLiteral("themename")).toString()))
        row().replace(QStringLiteral("themename"), name_->text());
}

// Input and output pass through properties: sfont, ssize and cfontstyle go in; cfontname,
// nfontsize and cfontstyle come out. As cfontstyle serves both ways, it must be set anew before
// each call, which editFont() does.
void TemplateEditor::sgetfont() {
    // A cancelled dialog gives a blank name, size 0 and "N".
    const FontChoice fc = themes::sgetfont(this, {props().get(QStringLiteral("sfont")).toString(),
                                                  props().get(QStringLiteral("ssize")).toDouble(),
                                                  props().get(QStringLiteral("cfontstyle")).toString()})
                              .value_or(FontChoice{});
    props().set(QStringLiteral("cfontname"), fc.name);
    props().set(QStringLiteral("nfontsize"), fc.size);
    props().set(QStringLiteral("cfontstyle"), fc.style);
}

void TemplateEditor::editFont(const QString& key) {
    commitName();
    if (!onRow())
        return;
    const TextGroup* g = nullptr;
    for (const auto& t : textGroups())
        if (t.key == key)
            g = &t;
    if (!g)
        return;
    auto& t = row();
    const QString font = t.text(g->font);
    const double size = t.value(g->size).toDouble();
    props().set(QStringLiteral("sfont"), font.isEmpty() ? QStringLiteral("Arial") : font);
    props().set(QStringLiteral("ssize"), size > 0 ? size : 10);
    props().set(QStringLiteral("cfontstyle"), fontStyleLetters(int(t.value(g->style).toDouble())));
    sgetfont();
    const QString name = props().get(QStringLiteral("cfontname")).toString().trimmed();
    // A cancelled dialog leaves the group as it was.
    if (!name.isEmpty()) {
        t.replace(g->font, name);
        const double chosen = props().get(QStringLiteral("nfontsize")).toDouble();
        // Without a size above 0 from the dialog, the row keeps the size it had, while name and
        // style are still replaced.
        if (chosen > 0)
            t.replace(g->size, chosen);
        // The column holds a number where the dialog works with letters, so "BI", bold and italic
        // together, is stored as 3.
        t.replace(g->style, fontStyleCode(props().get(QStringLiteral("cfontstyle")).toString()));
    }
    refreshControls();
    Activate();
}

// Shared end of every colour change: asks for a colour and spreads it over the three given columns
// of the row.
void TemplateEditor::pickColor(const QString& red, const QString& green, const QString& blue) {
    commitName();
    const int c = ui::prompter().color(this, -1);
    // The test is for 0 and above because black is colour 0 and a valid choice; a negative answer
    // leaves the row's colour alone.
    if (c >= 0 && onRow()) {
        const Rgb rgb = splitColor(c);
        row().replace({{red, rgb.red}, {green, rgb.green}, {blue, rgb.blue}});
    }
    Activate();
}

// Looks the key up among the text groups and then among the elements, and an unknown key does
// nothing. The key "days", for instance, leads to adatpenr, adatpeng and adatpenb.
void TemplateEditor::swatchClicked(const QString& key) {
    for (const auto& g : textGroups())
        if (g.key == key)
            return pickColor(g.red, g.green, g.blue);
    for (const auto& s : elementSwatches())
        if (s.key == key)
            return pickColor(s.red, s.green, s.blue);
}

// Translates a clicked element into the key of its swatch, so that both ways of picking a colour
// run the same code. The index of the hit isn't used: a click on any one grid line recolours the
// whole grid.
void TemplateEditor::pick(const SampleHit& hit) {
    switch (hit.element) {
    case SampleElement::MonthTitle:
        return swatchClicked(QStringLiteral("month"));
    case SampleElement::WeekdayName:
        return swatchClicked(QStringLiteral("week"));
    case SampleElement::DayNumber:
        return swatchClicked(QStringLiteral("days"));
    case SampleElement::Caption:
        return swatchClicked(QStringLiteral("caption"));
    case SampleElement::Company:
        return swatchClicked(QStringLiteral("coname"));
    case SampleElement::Address:
        return swatchClicked(QStringLiteral("coadd"));
    case SampleElement::Slogan:
        return swatchClicked(QStringLiteral("cotag"));
    case SampleElement::GridLine:
        return swatchClicked(QStringLiteral("grid"));
    case SampleElement::WeekdayBar:
        return swatchClicked(QStringLiteral("ahdfill"));
    case SampleElement::DatesBackground:
        return swatchClicked(QStringLiteral("datesback"));
    case SampleElement::CalendarBorder:
        return swatchClicked(QStringLiteral("bordercol"));
    case SampleElement::PhotoBorder:
        return swatchClicked(QStringLiteral("imagebord"));
    // A picture has no colour columns, so this click opens the picture choice instead.
    case SampleElement::BorderPicture:
        return selectImage();
    // The photo, the labels of the neighbouring months, the backing and the decoration take no
    // click in the editor.
    default:
        return;
    }
}

void TemplateEditor::showGroupElements(const QString& column) {
    // Only the group's own elements change; the rest of the sample stays as painted.
    const db::Record r = currentRecord();
    SampleVisibility& v = sample_->visibility();
    // The copy matters because apply() leaves elements alone when their choice has no flag at 1;
    // they then keep the sample's present state. The chosen group's fields are copied back from it
    // below.
    SampleVisibility fresh = v;
    fresh.apply(r, SampleMode::Editor);
    // Any column of a group may come in, and the first one of its group serves as the group's name
    // in the tests below.
    const QString first = choiceGroup(column).value(0);
    if (first == QLatin1String("bordertypa")) {
        v.border = fresh.border, v.borderPictures = fresh.borderPictures,
        v.noBorderBacking = fresh.noBorderBacking;
        // The editor's sample shows no shadow, whichever border is chosen.
        v.shadow = false;
    } else if (first == QLatin1String("borderstya")) {
        v.photoBorder = fresh.photoBorder;
    } else if (first == QLatin1String("dateback")) {
        v.datesBack = fresh.datesBack;
    } else if (first == QLatin1String("weekdaybar")) {
        v.weekdayBar = fresh.weekdayBar;
    } else if (first == QLatin1String("gridlinesy")) {
        v.gridLines = fresh.gridLines;
    } else if (first == QLatin1String("prevon")) {
        v.prevNext = fresh.prevNext;
    }
    // The visibility was changed in place through a reference, which the widget doesn't notice, so
    // the repaint has to be requested.
    sample_->update();
    updateSwatches();
}

void TemplateEditor::chooseFlag(const QString& column) {
    commitName();
    if (!onRow())
        return;
    QHash<QString, QVariant> values;
    // All columns of the group are collected and written together, so exactly one ends at 1.
    // Choosing bordertypa, for example, writes 1 there and 0 to the group's other two columns.
    for (const QString& c : choiceGroup(column))
        values.insert(c, c == column ? 1 : 0);
    row().replace(values);
    if (auto* b = flagButtons_.value(column)) {
        // The block keeps setChecked() from reaching the button's own handler, which would call
        // this method again.
        const QSignalBlocker block(b);
        b->setChecked(true);
    }
    showGroupElements(column);
}

void TemplateEditor::selectImage() {
    commitName();
    const QString path = ui::prompter().picture(
        this, QStringLiteral("Select Image"),
        QStringLiteral("Pictures (*.jpg *.jpeg *.png *.gif *.bmp *.tif *.tiff *.webp);;All files (*)"),
        QString());
    // A cancelled dialog keeps the border picture.
    if (!path.isEmpty() && onRow())
        row().replace(QStringLiteral("imagem"), path);
    Activate();
}

void TemplateEditor::leavePrivateRow(bool forward) {
    // From a row the chooser's filter hides, step to its neighbour in name order among the
    // rows the filter admits.
    auto& own = session().at(kPrivate);
    // Name and record number are copied out first, as the scan below compares against them on
    // every row.
    const QString name = own.value(QStringLiteral("themename")).toString();
    const qint64 recno = own.recno();
    auto& shared = session().at(kThemes);
    qint64 target = 0;
    // Going forward, the scan stops at the first row that sorts after this one. Going back, it
    // runs to the end and keeps the last row that doesn't. With Alpha, Delta and Zebra admitted
    // and Maple being left, next finds Zebra; previous notes Alpha, then replaces it with Delta.
    // This relies on the shared cursor walking in name order.
    for (shared.goTop(); !shared.eof(); shared.skip(1)) {
        const QString n = shared.value(QStringLiteral("themename")).toString();
        // Equal names are ranked by record number, so that duplicates still have a definite before
        // and after.
        const bool after = n > name || (n == name && shared.recno() > recno);
        if (forward && after) {
            target = shared.recno();
            break;
        }
        if (!forward && !after)
            target = shared.recno();
    }
    // Zero stands for no neighbour on that side. The private cursor then stays open and its row
    // remains the edited one.
    if (!target)
        return;
    // The shared cursor is put on its row before the flag is cleared, because from then on row()
    // returns it. The reference own must not be used after the close.
    shared.go(target);
    session().close(kPrivate);
    privateRow_ = false;
}

void TemplateEditor::next() {
    step(true);
}

void TemplateEditor::previous() {
    step(false);
}

void TemplateEditor::step(bool forward) {
    // The name has to be stored while its own row is still current; after the move row() is a
    // different theme.
    commitName();
    if (privateRow_) {
        leavePrivateRow(forward);
    } else {
        auto& t = row();
        // At either end there is nowhere to go, and the controls already show this row, so nothing
        // is reloaded.
        if (forward ? t.eof() : t.bof())
            return;
        const qint64 here = t.recno();
        t.skip(forward ? 1 : -1);
        if (t.eof())
            t.go(here); // the end rows stay current: there is no row past them to edit
    }
    refreshControls();
    Activate();
}

// Colours, fonts, flags, the picture and the two catalogue words went to the row when they were
// chosen, so the name is the one edit that may still be waiting. The window stays open.
void TemplateEditor::save() {
    commitName();
    session().select(kThemes);
}

// The name is committed before it is read, so the caller receives the new name even when the box
// still had the focus.
void TemplateEditor::closeEditor() {
    commitName();
    // The value is passed on as the column gives it, without the unpadding done for the name box;
    // with no current row it is blank.
    props().set(QStringLiteral("sthemename"),
                onRow() ? row().value(QStringLiteral("themename")).toString() : QString());
    accept();
}

void TemplateEditor::closeEvent(QCloseEvent* e) {
    // The window's close box: edits stay, the result is empty.
    ui::runGuarded([&] {
        commitName();
        // Blanking the property is what sets this way out apart from closeEditor(); the name
        // itself is stored in both cases.
        props().set(QStringLiteral("sthemename"), QString());
    });
    // The base class gets the event after the guarded block and not inside it, so that closing
    // goes on once the name has been dealt with.
    ui::Screen::closeEvent(e);
}

// No reload follows, since the box already shows the word that the user picked.
void TemplateEditor::setCategory(const QString& value) {
    commitName();
    if (onRow())
        row().replace(QStringLiteral("category"), value);
}

// Works as setCategory() does, for the colour word that the theme is catalogued under; it doesn't
// touch any of the colours painted in the sample.
void TemplateEditor::setPrimaryColor(const QString& value) {
    commitName();
    if (onRow())
        row().replace(QStringLiteral("primec"), value);
}

void TemplateEditor::helpPrimaryColor() {
    ui::prompter().message(
        this,
        QStringLiteral(
            "The primary color indicates which color you see the most within the theme.  This is helpful "
            "because if you added a photo that had a lot of red in it - you would probably want a redish "
            "theme - therefore you can select red and see all the redish themes"),
        QMessageBox::Ok, QMessageBox::Information, QStringLiteral("Calendar Border Size"));
}

void TemplateEditor::helpBorderSize() {
    ui::prompter().message(
        this,
        QStringLiteral("We recommend using landscape style photos and for optimal results use "
                       "100dpi 1100x850 pixels"),
        QMessageBox::Ok, QMessageBox::Information, QStringLiteral("Calendar Border Size"));
}

} // namespace calendra::themes

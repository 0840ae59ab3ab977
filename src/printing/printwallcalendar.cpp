/*
 * Builds the wall calendar's print dialog and turns its buttons into print and PDF runs for photo
 * pages, dates pages and the cover. The constructor seeds the named properties, builds the
 * controls, loads the project list and then positions everything on the opening month. A run
 * handler opens a PrintRun frame, lets monthPass fill the shared properties and move the tables'
 * current rows, and then hands a layout name to printPage or pdfPage. The layout often depends on
 * the current product row, so the pass has to come before the layout is chosen. The mode buttons
 * decide whether a handler covers one month or loops over twelve.
 */
#include "printing/printwallcalendar.h"
#include "calendar/gathering.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/screenargs.h"
#include "platform/ui/widgets.h"
#include "printing/datespreview.h"
#include "printing/walllayouts.h"
#include "wall/wallkind.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace calendra::printing {

namespace {

// A cover run: the photo layouts that serve as covers print the year after the title.
struct CoverYear {
    // Held by reference, so the property bag has to outlive this object.
    PropertyBag& p;
    // Takes startyear as it stands at construction; a later change to startyear does not reach
    // coveryear.
    explicit CoverYear(PropertyBag& props) : p(props) {
        p.set(QStringLiteral("coveryear"), p.get(QStringLiteral("startyear")));
    }
    // Goes back to a blank, not to the earlier value: the same layouts also run as ordinary photo
    // pages, where a year left behind would be printed.
    ~CoverYear() { p.set(QStringLiteral("coveryear"), QStringLiteral(" ")); }
};

// A photo page may print its month's days (M4A), so each month of a run takes its own year's grids.
constexpr unsigned kPhotoAllSteps = StepProductRow | StepMonthName | StepYear | StepGrids | StepHolidays |
                                    StepDayCells | StepCellTexts | StepPrintBuffer;
// Leaves out the month name, year and grids, so pickedmonth, startyear and the loaded days stay as
// they were; for a picked month, chooseMonth has set them beforehand.
constexpr unsigned kPhotoOneSteps =
    StepProductRow | StepHolidays | StepDayCells | StepCellTexts | StepPrintBuffer;
// Has no StepProductRow because the cover's row is not that of a month: the cover runs select row
// 0 themselves once the pass is over.
constexpr unsigned kCoverSteps = StepHolidays | StepDayCells | StepCellTexts | StepPrintBuffer;

// A picture of the sources folder; the buttons' pictures ship under images/wall.
QPixmap picture(const QString& file) {
    // The plain path wins. For "images/print.jpg" the second try drops the seven characters of
    // "images/" and looks for "images/wall/print.jpg"; a name outside images/ gets no second try.
    QString path = QDir(Paths::sources()).filePath(file);
    if (!QFileInfo::exists(path) && file.startsWith(QLatin1String("images/")))
        path = QDir(Paths::sources()).filePath(QStringLiteral("images/wall/") + file.mid(7));
    // A file found in neither place gives a null pixmap, so the control simply shows no picture.
    return QFileInfo::exists(path) ? QPixmap(path) : QPixmap();
}
} // namespace

// Registers the dialog under the form name from the kind's descriptor, so other screens can open
// it by passing WallPrintArgs. The session handed to the opener is ignored, and the dialog lives
// on the stack until its modal loop returns.
void WallPrintDialog::registerOpener() {
    ui::registerScreen<ui::WallPrintArgs>(
        wall::kindDescriptor().printForm, [](QWidget* parent, const ui::WallPrintArgs& a, db::DataSession*) {
            WallPrintDialog d(a.calname, a.coverStyle, a.backCoverStyle, a.stylePick, a.page, a.year,
                              a.datesStyle, parent);
            d.execModal();
            return 0;
        });
}

// The month and year arguments may be 0, and the month may be 13 for the cover; they are stored as
// passed here and resolved later by initialise.
WallPrintDialog::WallPrintDialog(const QString& scalname, const QString& scoverstyle,
                                 const QString& sbackcoverstyle, const QString& sstylepick, int ssmonth,
                                 int sstartyear, const QString& ssbackstyle, QWidget* parent)
    : PrintDialog(wallProfile(), parent) {
    setWindowTitle(QStringLiteral("Print Wall Calendar"));
    const QString icon = QDir(Paths::sources()).filePath(QStringLiteral("icon.ico"));
    if (QFileInfo::exists(icon))
        setWindowIcon(QIcon(icon));
    setSizeGripEnabled(true);
    // Every property the layouts print exists from the start, blank until a pass fills it.
    PropertyBag& p = props();
    // Most text properties start as a single space, while picture and file properties start as an
    // empty string.
    for (int i = 1; i <= 38; ++i)
        p.set(QStringLiteral("sday%1").arg(i), QStringLiteral(" "));
    for (int w = 1; w <= 6; ++w)
        for (int d = 1; d <= 7; ++d) {
            // Six weeks of seven days, from nmw1s1 to nmw6s7, with the matching pmw set beside it.
            p.set(QStringLiteral("nmw%1s%2").arg(w).arg(d), QStringLiteral(" "));
            p.set(QStringLiteral("pmw%1s%2").arg(w).arg(d), QStringLiteral(" "));
        }
    // The same 37 names that loaddayimages fills from the project's cdayimages row.
    for (int i = 1; i <= 37; ++i)
        p.set(QStringLiteral("dimg%1").arg(i), QString());
    p.set(QStringLiteral("coveryear"), QStringLiteral(" ")); // the cover's year, set by the cover runs
    for (int i = 1; i <= 12; ++i)
        p.set(QStringLiteral("image%1filelocation").arg(i), QString());
    p.set(QStringLiteral("snextmonth"), QString());
    p.set(QStringLiteral("sprevmonth"), QString());
    p.set(QStringLiteral("holidays"), QStringLiteral(" "));
    // The opening values as passed.
    p.set(QStringLiteral("calname"), scalname);
    p.set(QStringLiteral("coverstyle"), scoverstyle);
    p.set(QStringLiteral("backcoverstyle"), sbackcoverstyle);
    p.set(QStringLiteral("stylepick"), sstylepick);
    // Keeps the page the dialog was opened with. Choosing another month changes pickedmonthnumber
    // and leaves this alone.
    p.set(QStringLiteral("smonth"), ssmonth);
    p.set(QStringLiteral("startyear"), sstartyear);
    p.set(QStringLiteral("sbackstyle"), ssbackstyle);

    // The controls have to exist before initialise runs, since it fills the month box, checks mode
    // and style buttons and writes to the preview.
    buildControls();
    load();
    initialise(ssmonth, sstartyear);
}

// Puts the dialog on its opening page. Both 0 and 13 mean the cover: 13 becomes 0, cover mode is
// noted, and the current month is then picked so that the month box and preview still have a real
// month. Any other page outside 1 to 12 also falls back to the current month, but in one-month
// mode.
void WallPrintDialog::initialise(int page, int year) {
    PropertyBag& p = props();
    if (page == 13)
        page = 0;
    // Must be read before the range check below, which replaces page 0 with the current month.
    const bool cover = page == 0;
    if (page < 1 || page > 12)
        page = QDate::currentDate().month();
    if (year == 0)
        year = QDate::currentDate().year();
    // Set ahead of loaddays, so that the grids are built for the resolved year and not for a
    // passed 0.
    p.set(QStringLiteral("startyear"), year);
    // Comes before makeProductRow, which looks for the month's row within the project filter.
    filterProject();
    calendar::loaddays(*this, profile().grids);
    calendar::loadmonths(*this);
    fillMonthBox();
    setPickedMonth(page);
    p.set(QStringLiteral("pickedmonth"), calendar::englishMonthName(page));
    // The box counts from 0 and months from 1, so January is index 0.
    monthBox()->setCurrentIndex(page - 1);
    setMode(cover ? Cover : OneMonth);
    setDatesStyle(QLatin1Char('B'));
    // The product row goes first: makeThemeRow looks up the theme that this row names.
    makeProductRow(page);
    makeThemeRow();
    showProductInPreview();
}

// Shows whatever product row is current, so callers move to the month's row first. The title comes
// from pickedmonthnumber instead, and therefore needs that property set as well.
void WallPrintDialog::showProductInPreview() {
    const db::Cursor& row = session().at(profile().productTable);
    preview_->setMonthTitle(calendar::englishMonthName(pickedMonth()));
    preview_->repaintpage();
    // Without a current row the photo and caption are emptied, so those of the month shown before
    // do not linger.
    preview_->setPhoto(row.eof() ? QString() : row.text(QStringLiteral("wl_img1")));
    preview_->setCaption(row.eof() ? QString() : row.text(QStringLiteral("wl_caption")));
}

// Creates the widgets and wires them to the handlers. The object names are more than labels:
// applyMode and setDatesStyle find controls by them, so a renamed control must be renamed there
// too.
void WallPrintDialog::buildControls() {
    auto* root = new QHBoxLayout(this);
    root->setSizeConstraint(QLayout::SetMinimumSize);
    auto* left = new QVBoxLayout;
    root->addLayout(left, 1);
    auto label = [this](const QString& name, const QString& text, QWidget* parent = nullptr) {
        return ui::makeLabel(parent ? parent : this, name, text, {.wordWrap = true});
    };
    auto button = [this](const QString& name, const QString& text, const QString& tip, const QString& pic,
                         QWidget* parent, void (WallPrintDialog::*run)()) {
        auto* b = ui::makeButton(parent ? parent : this, name, text,
                                 {.tip = tip, .picture = pic.isEmpty() ? QIcon() : QIcon(picture(pic))});
        connect(b, &QPushButton::clicked, this, ui::guarded(this, run));
        return b;
    };
    auto image = [this](const QString& name, const QString& file, QWidget* parent) {
        auto* l = new QLabel(parent ? parent : this);
        l->setObjectName(name);
        l->setPixmap(picture(file));
        return l;
    };
    // Makes a row of radio buttons and hands their button group back through the last parameter;
    // the group is owned by the returned box.
    auto group = [this](const QString& name, const QStringList& captions, QButtonGroup*& buttons) {
        auto* box = new QWidget(this);
        box->setObjectName(name);
        auto* lay = new QHBoxLayout(box);
        lay->setContentsMargins(0, 0, 0, 0);
        buttons = new QButtonGroup(box);
        for (int i = 0; i < captions.size(); ++i) {
            auto* r = new QRadioButton(captions[i], box);
            r->setObjectName(QStringLiteral("Option%1").arg(i + 1));
            // The id is the caption's position and is used as a value later: cast to Mode in one
            // group, added to 'A' in the other. Reordering captions changes what a choice does.
            buttons->addButton(r, i);
            lay->addWidget(r);
        }
        return box;
    };
    const QString print = QStringLiteral("images/print.jpg"), tip = QStringLiteral("Print Calendar");

    // Print mode and month box.
    auto* modeBox = group(
        QStringLiteral("Optiongroup1"),
        {QStringLiteral("Print All Months"), QStringLiteral("Print One Month"), QStringLiteral("Cover")},
        modes_);
    // The signal comes for the button going off as well as the one going on. Moving from One Month
    // to Cover reports 1 off and 2 on, and just the second is acted on.
    connect(modes_, &QButtonGroup::idToggled, this, ui::guarded([this](int id, bool on) {
                if (on)
                    setMode(Mode(id));
            }));
    left->addWidget(modeBox);
    left->addWidget(createMonthBox());
    onMonthChosen = [this](int m) { chooseMonth(m); };

    // Photo page group.
    auto* photo = new QFrame(this);
    photo->setObjectName(QStringLiteral("Shape2"));
    photo->setFrameShape(QFrame::Box);
    auto* pl = new QGridLayout(photo);
    pl->addWidget(
        label(QStringLiteral("Label9333"), QStringLiteral("  Print Top Photo Page on Front  "), photo), 0, 0,
        1, 2);
    pl->addWidget(button(QStringLiteral("Command6"), QStringLiteral("  Preview / Print"), tip, print, photo,
                         &WallPrintDialog::printPhotos),
                  1, 0);
    pl->addWidget(button(QStringLiteral("Command1"), QStringLiteral("Create PDF"),
                         QStringLiteral("Create PDF"), {}, photo, &WallPrintDialog::pdfPhotos),
                  1, 1);
    pl->addWidget(image(QStringLiteral("Image6"), QStringLiteral("images/wall1.jpg"), photo), 2, 0, 1, 2);
    pl->addWidget(
        label(
            QStringLiteral("Label1022"),
            QStringLiteral("Load paper in printer tray so the holes will be on the bottom side of the page."),
            photo),
        3, 0, 1, 2);
    left->addWidget(photo);

    // Dates page group.
    auto* dates = new QFrame(this);
    dates->setObjectName(QStringLiteral("Shape5"));
    dates->setFrameShape(QFrame::Box);
    auto* dl = new QGridLayout(dates);
    dl->addWidget(
        label(QStringLiteral("Label422"), QStringLiteral("  Print Bottom Dates Page on Back  "), dates), 0, 0,
        1, 2);
    dl->addWidget(button(QStringLiteral("Command4"), QStringLiteral(" Preview / Print"), tip, print, dates,
                         &WallPrintDialog::printDates),
                  1, 0);
    dl->addWidget(button(QStringLiteral("Command5"), QStringLiteral("Create PDF"),
                         QStringLiteral("Create PDF"), {}, dates, &WallPrintDialog::pdfDates),
                  1, 1);
    dl->addWidget(image(QStringLiteral("Image5"), QStringLiteral("images/wall1dates.jpg"), dates), 2, 0, 1,
                  2);
    dl->addWidget(
        label(QStringLiteral("Label1333"),
              QStringLiteral("Load paper in printer tray so the holes will be on the top side of the page. "),
              dates),
        3, 0, 1, 2);
    auto* styleBox = group(
        QStringLiteral("Optiongroup4"),
        {QStringLiteral("Designer"), QStringLiteral("Standard"), QStringLiteral("Family Planner")}, styles_);
    // The helper parents the box on the dialog; inside the dates frame it is hidden and shown
    // along with that frame.
    styleBox->setParent(dates);
    // Ids 0, 1 and 2 become the style letters A, B and C.
    connect(styles_, &QButtonGroup::idToggled, this, ui::guarded([this](int id, bool on) {
                if (on)
                    setDatesStyle(QChar(QLatin1Char(char('A' + id))));
            }));
    dl->addWidget(styleBox, 4, 0);
    auto* help = new PreviewLabel(QString(), dates);
    help->setObjectName(QStringLiteral("Image7"));
    help->setPixmap(picture(QStringLiteral("images/help.jpg")));
    help->setToolTip(QStringLiteral("Wall Bottom Templates"));
    // The templates screen is given this dialog's session, so it works in the same open tables.
    connect(help, &PreviewLabel::clicked, this,
            ui::guarded([this] { ui::open(this, ui::DatesStylesArgs{}, &session()); }));
    dl->addWidget(help, 4, 1);
    auto* names = new QWidget(dates);
    names->setObjectName(QStringLiteral("Pageframe1"));
    auto* nl = new QGridLayout(names);
    nl->setContentsMargins(0, 0, 0, 0);
    // The four name fields, Text8 to Text11, edit name1 to name4 of the days table. They are
    // visible with the Family Planner style alone; see setDatesStyle.
    for (int i = 1; i <= 4; ++i) {
        nl->addWidget(label(QStringLiteral("Label%1").arg(100 + i), QStringLiteral("Name %1:").arg(i), names),
                      i - 1, 0);
        auto* t = new ui::stext(names);
        t->setObjectName(QStringLiteral("Text%1").arg(7 + i));
        t->setMaxLength(30);
        t->setMinimumHeight(t->sizeHint().height());
        t->setText(session().at(QStringLiteral("days")).text(QStringLiteral("name%1").arg(i)));
        // Copied into the handler below, which outlives this pass of the loop.
        const QString field = QStringLiteral("name%1").arg(i);
        // textEdited reports the user's typing and not setText, so filling the field does not
        // write back to the table. Each edit is stored at once, with no separate save step.
        connect(t, &QLineEdit::textEdited, this, ui::guarded([this, field](const QString& text) {
                    db::Cursor& days = session().at(QStringLiteral("days"));
                    // The names live in the first row, and other work may have left the cursor
                    // elsewhere.
                    days.goTop();
                    // An empty table gets its first row when a name is first typed.
                    if (days.eof())
                        days.append();
                    days.replace(field, text);
                }));
        nl->addWidget(t, i - 1, 1);
    }
    names->setMinimumHeight(nl->sizeHint().height());
    dl->addWidget(names, 5, 0, 1, 2);
    left->addWidget(dates);
    left->addWidget(
        label(QStringLiteral("Label1311"),
              QStringLiteral("Hint: Print January Pictures on Blank Sheet, February Pictures on Back of "
                             "January Dates, March Pictures on Back of February Dates, etc.")));

    // Cover group.
    auto* cover = new QFrame(this);
    cover->setObjectName(QStringLiteral("Shape1"));
    cover->setFrameShape(QFrame::Box);
    auto* cl = new QGridLayout(cover);
    cl->addWidget(label(QStringLiteral("Label333"), QStringLiteral("  Print Cover "), cover), 0, 0, 1, 2);
    cl->addWidget(button(QStringLiteral("Command8"), QStringLiteral("  Preview / Print Cover"), tip, print,
                         cover, &WallPrintDialog::printCover),
                  1, 0);
    cl->addWidget(button(QStringLiteral("Command2"), QStringLiteral("Create PDF"),
                         QStringLiteral("Create PDF"), {}, cover, &WallPrintDialog::pdfCover),
                  1, 1);
    cl->addWidget(image(QStringLiteral("Image8"), QStringLiteral("images/cover1.jpg"), cover), 2, 0, 1, 2);
    cl->addWidget(
        label(QStringLiteral("Label533"),
              QStringLiteral("Place paper in tray and make sure the holes are on the top part of the page."),
              cover),
        3, 0, 1, 2);
    left->addWidget(cover);

    // Always shown.
    left->addWidget(button(QStringLiteral("Command7"), QStringLiteral("Create PhotosPDF"),
                           QStringLiteral("Create PDF"), {}, nullptr, &WallPrintDialog::pdfPhotos));
    auto* close = new ui::scommand(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command3"));
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    left->addWidget(close);
    left->addStretch();

    preview_ = new DatesPreview(*this, this);
    // The properties are read at the click, not when the handler is made. The month passed on is
    // smonth, the page the dialog was opened with.
    preview_->onSponsorClicked = [this] {
        ui::open(this, ui::WallInfoArgs{{props().get(QStringLiteral("calname")).toString(),
                                         props().get(QStringLiteral("smonth")).toInt(),
                                         props().get(QStringLiteral("startyear")).toInt()}});
    };
    // The notes that always show sit under the preview.
    auto* right = new QVBoxLayout;
    right->addWidget(preview_);
    right->addWidget(
        label(QStringLiteral("Label40"), QStringLiteral("Tip:  Print test samples on plain paper to make "
                                                        "sure you have the paper oriented correctly")));
    right->addWidget(
        label(QStringLiteral("Label41"),
              QStringLiteral("Please note that the color of some borders (especially darker) will appear "
                             "different between the gloss side that contains your image and the matte "
                             "side that contains your")));
    right->addWidget(
        label(QStringLiteral("Label42"),
              QStringLiteral("dates. How much difference will depend on the theme style chosen, your "
                             "printer, and the paper used.")));
    for (const char* n : {"Label40", "Label41", "Label42"}) { // wrapped to the preview's width
        auto* l = control<QLabel>(QLatin1String(n));
        // The width is fixed first; the height is then what the wrapped text needs at that width,
        // so no line is cut off.
        l->setFixedWidth(preview_->width());
        l->setMinimumHeight(l->heightForWidth(preview_->width()));
    }
    right->addStretch();
    root->addLayout(right);
}

// With no button checked, checkedId is -1, which is raised to 0 and reads as the first mode.
WallPrintDialog::Mode WallPrintDialog::mode() const {
    return Mode(std::max(0, modes_->checkedId()));
}

// Checking a button that is already checked sends no signal, so applyMode is called directly to
// bring the controls in line in that case too.
void WallPrintDialog::setMode(Mode m) {
    modes_->button(m)->setChecked(true);
    applyMode();
}

// The inverse of the mapping in setDatesStyle: id 1 gives 'B', and no checked button (-1) gives
// 'A'.
QChar WallPrintDialog::datesStyle() const {
    return QChar(QLatin1Char(char('A' + std::max(0, styles_->checkedId()))));
}

// Accepts any character and ends on A, B or C. 'b' is raised to 'B' and gives 1; 'Z' gives 25 and
// is held at 2, so 'C'; a space gives -33 and is held at 0, so 'A'. The property gets the
// corrected letter, not the one passed.
void WallPrintDialog::setDatesStyle(QChar s) {
    const int id = std::clamp(s.toUpper().unicode() - 'A', 0, 2);
    styles_->button(id)->setChecked(true);
    props().set(QStringLiteral("sbackstyle"), QString(QChar(QLatin1Char(char('A' + id)))));
    control(QStringLiteral("Pageframe1"))->setVisible(id == 2);
}

// Shows the controls that belong to the checked mode. A name listed here has to match a control
// made earlier, so this may not run before buildControls has finished.
void WallPrintDialog::applyMode() {
    const Mode m = mode();
    const bool months = m != Cover;
    for (const char* n : {"Shape2", "Shape5", "Label9333", "Command6", "Image6", "Label1022", "Label422",
                          "Command4", "Image5", "Label1333", "Optiongroup4", "Image7", "Label1311"})
        control(QLatin1String(n))->setVisible(months);
    for (const char* n : {"Shape1", "Label333", "Command8", "Image8", "Label533", "Command2"})
        control(QLatin1String(n))->setVisible(m == Cover);
    // Narrower than the first list: the month box and the PDF buttons inside the photo and dates
    // frames show for one month alone. Command7 is in none of these lists and stays visible, which
    // lets photo PDFs be made for all months.
    for (const char* n : {"Combo1", "Command5", "Command1"})
        control(QLatin1String(n))->setVisible(m == OneMonth);
}

// Moves the whole dialog to a month: box, name, product row, theme, preview, year and grids. A
// number outside 1 to 12 changes nothing.
void WallPrintDialog::chooseMonth(int month) {
    if (month < 1 || month > 12)
        return;
    // When the choice came from the box itself the index already fits and is not set again.
    if (monthBox()->currentIndex() != month - 1)
        monthBox()->setCurrentIndex(month - 1);
    props().set(QStringLiteral("pickedmonth"), props().at(QStringLiteral("amonth"), month));
    // Choosing: the month's row and theme, shown in the preview.
    setPickedMonth(month);
    // Everything after this depends on the row: the theme it names, the photo and caption, and the
    // start month and year that yearOfMonth reads.
    makeProductRow(month);
    makeThemeRow();
    showProductInPreview();
    // Leaving the box: the month's year and its grids.
    if (const auto y = yearOfMonth(month))
        props().set(QStringLiteral("startyear"), *y);
    // Runs after startyear is settled. With a calendar starting in September 2024, March gives
    // 2025 and October 2024; if the start month is no month name, the grids are built for the year
    // already set.
    calendar::loaddays(*this, profile().grids);
}

// Reads the style of the current product row, so it has to be asked again after each month's pass:
// twelve months may use twelve different photo layouts.
QString WallPrintDialog::photoLayout() {
    return photoLayoutForStyle(
        session().at(profile().productTable).value(QStringLiteral("wl_style")).toString());
}

// Prints the dates side. The layout is chosen once, before the loop, because the dates style
// belongs to the dialog and not to a month's row.
void WallPrintDialog::printDates() {
    PrintRun frame(*this);
    const QString layout = datesLayoutForStyle(datesStyle());
    if (mode() == AllMonths) {
        for (int m = 1; m <= 12; ++m) {
            monthPass(m, kFullPass);
            printPage(layout);
        }
        // One past December, so no month counts as picked any more; a run begun with this value
        // takes it as 1 (PrintRunner::beginRun).
        setPickedMonth(13);
        return;
    }
    monthPass(pickedMonth(), kFullPass);
    // The pass has just made the month's product row current, so its theme row can follow and the
    // preview is repainted before the page goes out.
    if (datesStyle() == QLatin1Char('A')) {
        makeThemeRow();
        preview_->repaintpage();
    }
    printPage(layout);
}

void WallPrintDialog::printPhotos() {
    PrintRun frame(*this);
    if (mode() == AllMonths) {
        for (int m = 1; m <= 12; ++m) {
            monthPass(m, kPhotoAllSteps);
            // The layout is looked up inside the loop, after the pass, since the style may change
            // from month to month.
            printPage(photoLayout());
        }
        setPickedMonth(13);
        return;
    }
    monthPass(pickedMonth(), kPhotoOneSteps);
    printPage(photoLayout());
}

// Prints the cover from product row 0, while the days and holidays come from the picked month.
void WallPrintDialog::printCover() {
    PrintRun frame(*this);
    monthPass(pickedMonth(), kCoverSteps);
    // A named object, so the year stays set while the page is printed and is blanked when the
    // function ends, before the run frame closes.
    CoverYear year(props());
    // Has to follow monthPass and precede the layout choice, which reads the cover's own style
    // from this row.
    makeProductRow(0);
    printPage(coverLayoutForStyle(
        session().at(profile().productTable).value(QStringLiteral("wl_style")).toString()));
}

// Writes one dates PDF per month, for the picked month or for all twelve.
void WallPrintDialog::pdfDates() {
    PrintRun frame(*this);
    // Declared after the run frame and so destroyed before it: the batch completes its files while
    // the run is still open, and a failure there can be told with the rest.
    PdfBatch batch(runner());
    setRunMonth(pickedMonth());
    const QString layout = datesLayoutForStyle(datesStyle());
    // One loop serves both modes: with May picked it runs from 5 to 5, with all months from 1 to
    // 12.
    const int first = mode() == AllMonths ? 1 : pickedMonth();
    const int last = mode() == AllMonths ? 12 : pickedMonth();
    // The month passes' writes (the day cells) are committed once for the run, not once a page.
    session().database().transaction([&] {
        // The answer of pdfPage is not used to stop the loop, so a month whose file cannot be
        // named does not hold up the months after it.
        for (int m = first; m <= last; ++m) {
            monthPass(m, kFullPass);
            // Set before the path is built, because the file name is made from the run month.
            setRunMonth(m);
            pdfPage(layout, pdfPath(wallDatesFile(runMonth())));
        }
    });
    if (mode() == AllMonths)
        setPickedMonth(13);
}

// Writes the photo pages as PDFs. Two buttons lead here, and one of them also shows in cover mode,
// where the picked month's photo page is written just as in one-month mode.
void WallPrintDialog::pdfPhotos() {
    PrintRun frame(*this);
    PdfBatch batch(runner());
    setRunMonth(pickedMonth());
    if (mode() == AllMonths) {
        session().database().transaction([&] { // the day cells' writes committed once
            for (int m = 1; m <= 12; ++m) {
                monthPass(m, kPhotoAllSteps);
                setRunMonth(m);
                pdfPage(photoLayout(), pdfPath(wallPhotoFile(runMonth(), true)));
            }
        });
        setPickedMonth(13);
        return;
    }
    // A single pass, so its writes are not gathered in a transaction as the twelve above are. The
    // month name, year and grids stay as they were.
    monthPass(pickedMonth(), StepProductRow | StepHolidays | StepDayCells | StepCellTexts);
    setRunMonth(pickedMonth());
    pdfPage(photoLayout(), pdfPath(wallPhotoFile(runMonth(), false)));
}

// Writes the cover as a PDF. No batch is opened here, so pdfPage completes the file before it
// returns.
void WallPrintDialog::pdfCover() {
    PrintRun frame(*this);
    // Month 0 stands for the cover, the same key that makeProductRow is given below.
    setRunMonth(0);
    monthPass(pickedMonth(), kCoverSteps);
    CoverYear year(props());
    // Again after the pass, so that the style and theme are the cover's and not those of a month.
    makeProductRow(0);
    pdfPage(coverLayoutForStyle(
                session().at(profile().productTable).value(QStringLiteral("wl_style")).toString()),
            pdfPath(wallCoverFile()));
}

} // namespace calendra::printing

/*
 * Runs the dialog that turns a finished project into print-ready PDF files and passes them on for
 * upload. The constructor picks the kind, opens the tables, fills the shared property bag and
 * positions the cursors; it builds the controls last, because they show those properties. Sending
 * stores and checks the order number, lets the kind's writer produce the pages, checks the photos
 * and opens the upload screen on the same data session. The writers read the same properties and
 * cursors, so a property or filter changed here also changes the printed pages.
 */
#include "ordering/orderscreen.h"
#include "calendar/gathering.h"
#include "calendar/monthgrid.h"
#include "designer/designercommands.h"
#include "ordering/photocheck.h"
#include "ordering/pricingview.h"
#include "platform/core/paths.h"
#include "platform/core/settings.h"
#include "platform/db/cursor.h"
#include "platform/db/padding.h"
#include "platform/kind/kind.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "platform/ui/widgets.h"
#include "printing/datespreview.h"
#include "printing/printkindcommon.h"
#include "restyle/eventmarks.h"
#include <QButtonGroup>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace calendra::ordering {

namespace {

// Blanks around the text and its letter case are ignored. A text that matches neither the CD nor
// the annual descriptor, an empty one included, falls through to Wall, so an unknown kind is
// ordered as a wall calendar and not refused.
OrderKind kindOf(const QString& caltype) {
    const QString t = caltype.trimmed().toUpper();
    for (OrderKind k : {OrderKind::Cd, OrderKind::Annual})
        if (t == orderedKind(k).order.caltype)
            return k;
    return OrderKind::Wall;
}

// The tables of the order screen, and the kind's table as the framework's product table: the
// month pass and the theme row of a page run on it.
printing::KindProfile orderProfile(OrderKind kind) {
    // Starts from the wall profile and replaces what differs; fields not set below keep the wall's
    // values.
    printing::KindProfile p = printing::wallProfile();
    p.formName = QStringLiteral("upload2");
    p.tables = {"packrat", "csettings"};
    // All three kinds' tables are opened whatever is ordered: a wall order whose back cover is
    // style "C" reads the annual table, and the CD and annual orders read the wall row for their
    // pages and for the start month.
    for (OrderKind k : {OrderKind::Wall, OrderKind::Cd, OrderKind::Annual})
        p.tables << orderedKind(k).tableName();
    p.tables << QStringList{"phonenumbers", "cdata",   "days",       "months",
                            "holidays",     "dateset", "cdayimages", "tcaldata"};
    // Has to run before the next assignment, which reads p.productTable to choose the table
    // filtered by project.
    printing::setProduct(p, orderedKind(kind));
    p.projectFiltered = {"phonenumbers", "cdata", p.productTable};
    p.sponsorSwitch = kind == OrderKind::Wall; // as the kinds' own print dialogs print
    return p;
}

// Object names of the two buttons that differ by kind, and the web pages behind them. The pointers
// refer to string literals, so a copy of the struct stays valid for the whole run.
struct KindControls {
    const char* send;
    const char* order;
    const char* orderPage;
    const char* pricingPage;
};
KindControls controlsOf(OrderKind kind) {
    switch (kind) {
    case OrderKind::Cd:
        return {"Command2", "Command14", "/ordercdcalendar.htm", "/cdpricing.htm"};
    case OrderKind::Annual:
        return {"Command1", "Command15", "/orderannualcalendar.htm", "/annualpricing.htm"};
    // Wall leaves the switch and shares the final return, which also gives the function a result
    // for a value outside the enum.
    case OrderKind::Wall:
        break;
    }
    return {"Command4", "Command8", "/orderwallcalendar.htm", "/wallpricing.htm"};
}

// A missing file gives a null pixmap, so the control appears without its picture and the screen
// still opens.
QPixmap picture(const QString& file) {
    const QString path = QDir(Paths::sources()).filePath(file);
    return QFileInfo::exists(path) ? QPixmap(path) : QPixmap();
}

} // namespace

void OrderScreen::registerOpener() {
    // The screen lives on the stack for the length of its modal run, and the caller gets the run's
    // result. The caller's data session is ignored: the screen works on the one its own runner
    // loads.
    ui::registerScreen<ui::OrderScreenArgs>(
        [](QWidget* parent, const ui::OrderScreenArgs& a, db::DataSession*) {
            OrderScreen screen(a, parent);
            return screen.execModal();
        });
}

// The base class is built before kind_ has a value, so its profile needs its own kindOf call;
// passing kind_ there would read an uninitialised member.
OrderScreen::OrderScreen(const ui::OrderScreenArgs& args, QWidget* parent)
    : RunScreen(orderProfile(kindOf(args.kind)), parent), kind_(kindOf(args.kind)) {
    setWindowTitle(QStringLiteral("Order Calendar"));
    PropertyBag& p = props();
    // Every property the layouts print exists from the start, blank until a run fills it.
    printing::blankMonthProperties(p, true);
    for (int i = 1; i <= 37; ++i)
        p.set(QStringLiteral("dimg%1").arg(i), QString());
    for (int i = 1; i <= 12; ++i)
        p.set(QStringLiteral("image%1filelocation").arg(i), QString());
    p.set(QStringLiteral("sEventDates"), QStringLiteral(" "));
    p.set(QStringLiteral("coveryear"), QStringLiteral(" ")); // the cover's year, set for the cover only
    p.set(QStringLiteral("includeAll"), false);
    p.set(QStringLiteral("imagesAreOk"), false);
    p.dimension(QLatin1String(restyle::marksProperty), 38, 12, false);
    for (const char* c : {"eventRed", "eventGreen", "eventBlue"})
        p.set(QLatin1String(c), 0);

    // The tables (opened with the screen) and the list of projects.
    runner().load();
    // The ten values the screen opens with, and the stored order number.
    p.set(QStringLiteral("calname"), args.calname);
    p.set(QStringLiteral("coverstyle"), args.coverStyle);
    p.set(QStringLiteral("backcoverstyle"), args.backCoverStyle);
    p.set(QStringLiteral("stylepick"), args.stylePick);
    p.set(QStringLiteral("smonth"), args.month);
    p.set(QStringLiteral("startyear"), args.year);
    p.set(QStringLiteral("caltype"), args.kind);
    p.set(QStringLiteral("themename"), args.theme.trimmed());
    p.set(QStringLiteral("sbackstyle"), args.datesStyle);
    p.set(QStringLiteral("whichpage"), args.annualLayout);
    // The order number sits in the first record of packrat, the same one storeOrderNumber writes.
    // With no record the box starts empty.
    db::Cursor& packrat = session().at(QStringLiteral("packrat"));
    packrat.goTop();
    // The field reads back padded to its width; the box shows what was typed.
    p.set(QStringLiteral("ssemail"),
          packrat.eof() ? QString() : db::unpadded(packrat.value(QStringLiteral("email")).toString()));
    // A month outside 1 to 12 is this month, a year of 0 this year.
    int month = p.get(QStringLiteral("smonth")).toInt();
    if (month < 1 || month > 12)
        month = QDate::currentDate().month();
    // The corrected month goes back into the property, so code that reads smonth later gets the
    // same month as the calls below that take the local variable.
    p.set(QStringLiteral("smonth"), month);
    if (p.get(QStringLiteral("startyear")).toInt() == 0)
        p.set(QStringLiteral("startyear"), QDate::currentDate().year());
    // The project's rows, and the kind's row of the month.
    runner().filterProject();
    // Needs the corrected month: a passed 0 or 13 has become the current month by now.
    runner().makeProductRow(month);
    // The annual page prints all twelve photos at once, so their paths are loaded together; a
    // project without an annual row leaves them blank. A wall order that ends in an annual page
    // fills the same properties itself just before writing it.
    if (kind_ == OrderKind::Annual) {
        const kinds::Kind& k = orderedKind(OrderKind::Annual);
        const db::Cursor& annual = session().at(k.tableName());
        for (int i = 1; i <= 12; ++i)
            p.set(QStringLiteral("image%1filelocation").arg(i),
                  annual.eof() ? QString() : annual.text(k.photo(i)));
    }
    p.set(QStringLiteral("surl"),
          settings::joinPage(settings::printSite(), QLatin1String(controlsOf(kind_).pricingPage)));
    // The month grids of the year and the month names.
    calendar::loaddays(runner(), profile().grids);
    calendar::loadmonths(runner());
    // The month at work.
    runner().setPickedMonth(month);
    p.set(QStringLiteral("pickedmonth"), calendar::englishMonthName(month));
    // The theme row of the kind (each order-file run sets every page's theme itself).
    db::Cursor& themes = session().at(QStringLiteral("csettings"));
    // The annual theme is found by prefix, and locate only moves the cursor, leaving the table
    // unfiltered. The other kinds filter the table down to exact matches. That filter outlives
    // this block, hence the theme captured by value, and the writers clear it with
    // setFilter(nullptr) before they look up themes of their own.
    if (kind_ == OrderKind::Annual) {
        const kinds::Kind& k = orderedKind(OrderKind::Annual);
        const QString theme = session().at(k.tableName()).text(k.themeField);
        themes.locate(
            [theme](const db::Record& r) { return r.text(QStringLiteral("themename")).startsWith(theme); });
    } else {
        const QString theme = p.get(QStringLiteral("themename")).toString();
        themes.setFilter(
            [theme](const db::Record& r) { return r.text(QStringLiteral("themename")) == theme; });
        themes.goTop();
    }
    // Comes last because the controls read calname, ssemail and surl from the properties set
    // above.
    buildControls();
}

void OrderScreen::buildControls() {
    const KindControls k = controlsOf(kind_);
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    root->addLayout(left);
    auto label = [this](const QString& name, const QString& text) {
        return ui::makeLabel(this, name, text, {.wordWrap = true});
    };
    auto button = [this](const QString& name, const QString& text, const QString& tip) {
        return ui::makeButton(this, name, text, {.tip = tip});
    };

    left->addWidget(label(QStringLiteral("Label5"), QStringLiteral("Step 1:")));
    auto* order = button(QLatin1String(k.order), QStringLiteral("Order Online"),
                         QStringLiteral("Order Calendars Online"));
    const QString orderPage = QLatin1String(k.orderPage);
    connect(order, &QPushButton::clicked, this, ui::guarded([this, orderPage] { openWebPage(orderPage); }));
    left->addWidget(order);
    const QString phone = settings::value(QStringLiteral("web/orderphone"));
    left->addWidget(
        label(QStringLiteral("Label6"), QStringLiteral("Order your Calendar Online or Call ") + phone));
    left->addWidget(label(QStringLiteral("Label7"),
                          QStringLiteral("After you order your calendars, please continue with Step 2.")));
    left->addWidget(
        label(QStringLiteral("Label8"),
              QStringLiteral("Note: When you order in step 1, you will receive an order number on "
                             "your receipt, i.e. 100100")));
    left->addWidget(label(QStringLiteral("Label9"), QStringLiteral("Step 2:")));
    left->addWidget(label(QStringLiteral("Label10"), QStringLiteral("Process Your Calendar for Printing")));

    auto* fields = new QGridLayout;
    fields->addWidget(label(QStringLiteral("Label1"), QStringLiteral("Calendar Name:")), 0, 0);
    auto* name = new ui::stext(this);
    name->setObjectName(QStringLiteral("Text1"));
    name->setText(props().get(QStringLiteral("calname")).toString());
    // Read-only because the name identifies the project's rows and goes into the order file names.
    name->setReadOnly(true);
    fields->addWidget(name, 0, 1);
    fields->addWidget(label(QStringLiteral("Label2"), QStringLiteral("Your Order Number:")), 1, 0);
    orderBox_ = new ui::stext(this);
    orderBox_->setObjectName(QStringLiteral("Text2"));
    orderBox_->setText(props().get(QStringLiteral("ssemail")).toString());
    orderBox_->installEventFilter(this);
    // textEdited fires for typing but not for setText. The property therefore follows each
    // keystroke, while the table is written when the focus leaves the box, on sending and on
    // closing.
    connect(orderBox_, &QLineEdit::textEdited, this,
            ui::guarded([this](const QString& text) { props().set(QStringLiteral("ssemail"), text); }));
    fields->addWidget(orderBox_, 1, 1);
    left->addLayout(fields);

    // The other kinds have no dates style to choose, so styles_ stays null for them; datesStyle
    // and setDatesStyle both test for that.
    if (kind_ == OrderKind::Wall) {
        auto* row = new QHBoxLayout;
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("Optiongroup4"));
        box->setToolTip(QStringLiteral("Please Choose Calendar Style"));
        auto* lay = new QHBoxLayout(box);
        lay->setContentsMargins(0, 0, 0, 0);
        styles_ = new QButtonGroup(box);
        const QStringList captions{QStringLiteral("Designer"), QStringLiteral("Standard"),
                                   QStringLiteral("Family Planner")};
        for (int i = 0; i < captions.size(); ++i) {
            auto* r = new QRadioButton(captions[i], box);
            r->setObjectName(QStringLiteral("Option%1").arg(i + 1));
            // The button id is the style's offset from 'A': 0 is "A", 1 is "B", 2 is "C".
            styles_->addButton(r, i);
            lay->addWidget(r);
        }
        // One click toggles two buttons, the old one off and the new one on; only the second may
        // set the style. setDatesStyle then checks a button that is already checked, which emits
        // nothing, so the calls do not loop.
        connect(styles_, &QButtonGroup::idToggled, this, ui::guarded([this](int id, bool on) {
                    if (on)
                        setDatesStyle(QChar(char16_t(u'A' + id)));
                }));
        row->addWidget(box);
        auto* help = new printing::PreviewLabel(QString(), this);
        help->setObjectName(QStringLiteral("Image7"));
        help->setPixmap(picture(QStringLiteral("images/help.jpg")));
        connect(help, &printing::PreviewLabel::clicked, this,
                ui::guarded([this] { ui::open(this, ui::DatesStylesArgs{}); }));
        row->addWidget(help);
        left->addLayout(row);
        setDatesStyle(u'B'); // "Standard" at opening, whatever the designer passed
    }

    auto* send = button(QLatin1String(k.send), QStringLiteral("  Send For Printing"),
                        QStringLiteral("Upload Calendar"));
    send->setIcon(QIcon(picture(QStringLiteral("images/satelite.gif"))));
    connect(send, &QPushButton::clicked, this, ui::guarded([this] { sendForPrinting(); }));
    left->addWidget(send);
    wait_ =
        label(QStringLiteral("Label4"),
              QStringLiteral("Please wait while the software generates your calendar files for printing."));
    wait_->hide();
    left->addWidget(wait_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("orderprogress"));
    progress_->hide();
    left->addWidget(progress_);

    auto* links = new QHBoxLayout;
    auto* more = label(QStringLiteral("Label3"), QStringLiteral("More Info..."));
    more->setCursor(Qt::PointingHandCursor);
    // A label has no click signal; eventFilter recognises this one by its object name, so renaming
    // it disables the link.
    more->installEventFilter(this);
    links->addWidget(more);
    auto* status = button(QStringLiteral("Command18"), QStringLiteral("Check Order Status"),
                          QStringLiteral("Check Order Status"));
    connect(status, &QPushButton::clicked, this,
            ui::guarded([this] { openWebPage(QStringLiteral("/orderlookup.htm")); }));
    links->addWidget(status);
    auto* support = button(QStringLiteral("Command19"), QStringLiteral("Support"), QStringLiteral("Support"));
    connect(support, &QPushButton::clicked, this,
            ui::guarded([this] { openWebPage(QStringLiteral("/contactus.htm")); }));
    links->addWidget(support);
    auto* close = button(QStringLiteral("Command21"), QStringLiteral("Close"), QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, ui::guarded([this] { reject(); }));
    links->addWidget(close);
    left->addLayout(links);
    left->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(label(QStringLiteral("Label11"), QStringLiteral("Calendar Pricing (per calendar)")));
    right->addWidget(createPricingView(this, props().get(QStringLiteral("surl")).toString()), 1);
    root->addLayout(right, 1);
}

void OrderScreen::openWebPage(const QString& page) {
    designer::openWebPage(settings::joinPage(settings::printSite(), page));
}

bool OrderScreen::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the order box writes packrat: a failed write is reported, and the event goes on.
    ui::runGuarded([&] {
        if (watched == orderBox_ && event->type() == QEvent::FocusOut)
            storeOrderNumber();
        else if (watched->objectName() == QLatin1String("Label3") &&
                 event->type() == QEvent::MouseButtonRelease)
            designer::openWebPage(settings::printSite());
    });
    return RunScreen::eventFilter(watched, event);
}

void OrderScreen::storeOrderNumber() {
    const QString text = orderBox_->text();
    props().set(QStringLiteral("ssemail"), text);
    db::Cursor& packrat = session().at(QStringLiteral("packrat"));
    packrat.goTop();
    // An empty table gets its first record here, so that replace has a row to write to. The text
    // is stored as typed; sendForPrinting trims its own copy.
    if (packrat.eof())
        packrat.append();
    packrat.replace(QStringLiteral("email"), text);
}

void OrderScreen::done(int result) {
    // Closing leaves the box, too: what was typed is kept for the next order.
    if (orderBox_ && !sending_)
        storeOrderNumber();
    RunScreen::done(result);
}

QChar OrderScreen::datesStyle() const {
    if (!styles_)
        return u'B';
    // With no button checked, checkedId is -1 and max turns it into 0, giving "A". Kinds without
    // the style buttons report "B" above.
    return QChar(char16_t(u'A' + std::max(0, styles_->checkedId())));
}

void OrderScreen::setDatesStyle(QChar s) {
    if (!styles_)
        return;
    // Lower case is accepted and anything out of range goes to the nearest style: 'b' gives 1, 'Z'
    // gives 25 and is cut to 2 ("C"), '?' gives -2 and is raised to 0 ("A").
    const int id = std::clamp(int(s.toUpper().unicode()) - 'A', 0, 2);
    styles_->button(id)->setChecked(true);
    props().set(QStringLiteral("sbackstyle"), QString(QChar(char16_t(u'A' + id))));
}

void OrderScreen::sendForPrinting() {
    // The writers process events between pages, so a second call could arrive while the first is
    // still running.
    if (sending_)
        return;
    // Also copies the box's text into ssemail, which the next line reads, so text put there by
    // code and not typed is included.
    storeOrderNumber();
    const QString orderNumber = props().get(QStringLiteral("ssemail")).toString().trimmed();
    // A number that cannot lead the files' names is refused before any file is written; the screen
    // stays open for the number to be put right.
    if (const QString problem = orderNumberProblem(orderNumber); !problem.isEmpty()) {
        ui::prompter().message(this, problem, QMessageBox::Ok, QMessageBox::Warning);
        orderBox_->setFocus();
        return;
    }
    sending_ = true;
    // The style radio buttons are abstract buttons too and are found inside their box, so the
    // dates style, which the wall writer reads only after the photo pages, cannot be clicked to
    // another value midway.
    for (QWidget* w : findChildren<QWidget*>())
        if (w != wait_ && w != progress_ && qobject_cast<QAbstractButton*>(w))
            w->setEnabled(false);
    bool written = false;
    switch (kind_) {
    case OrderKind::Wall:
        written = generatewallcalendar();
        break;
    case OrderKind::Cd:
        written = generatecdcalendar();
        break;
    case OrderKind::Annual:
        written = generateannualcalendar();
        break;
    }
    // The photos are checked only once all pages are written. A failed check closes the screen and
    // leaves those files in the pdf folder; the next run of the kind removes them before it
    // writes.
    if (!written || !checkImages(kind_)) {
        reject();
        return;
    }
    // The kind's descriptor names the upload screen. It receives the trimmed number that passed
    // the check, and this screen then closes as accepted whatever the upload screen returned.
    const QString form = orderedKind(kind_).order.uploadForm;
    ui::open(form, this,
             ui::UploadArgs{.startMonth = startMonthName(),
                            .includeAll = props().get(QStringLiteral("includeAll")).toBool(),
                            .calname = props().get(QStringLiteral("calname")).toString(),
                            .orderNumber = orderNumber},
             &session());
    accept();
}

QString OrderScreen::startMonthName() {
    // Every kind takes its start month from the wall table's row 0. makeWallRow has to come first,
    // since text reads the record the cursor stands on.
    printing::makeWallRow(runner(), 0);
    const kinds::Kind& wall = orderedKind(OrderKind::Wall);
    return session().at(wall.tableName()).text(wall.startMonthField);
}

bool OrderScreen::checkImages(OrderKind kind) {
    const PhotoCheckResult result =
        checkPhotos(projectPhotoPaths(session(), kind, props().get(QStringLiteral("calname")).toString()));
    // Recorded before any message appears. At most one message follows: unreadable photos are
    // listed only when all the file endings are acceptable.
    props().set(QStringLiteral("imagesAreOk"), result.ok());
    if (!result.endingsOk)
        ui::prompter().message(this, photoEndingMessage(), QMessageBox::Ok, QMessageBox::Warning,
                               QLatin1String(kPhotoCheckTitle));
    else if (!result.unreadable.isEmpty())
        ui::prompter().message(this, unreadablePhotoMessage(result.unreadable), QMessageBox::Ok,
                               QMessageBox::Warning, QLatin1String(kPhotoCheckTitle));
    return result.ok();
}

} // namespace calendra::ordering

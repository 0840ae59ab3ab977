/*
 * Edits the sponsor lines and logo of a project's cover and twelve months, along with a switch
 * that hides or shows those pages. One cursor, filtered to the project, serves all thirteen tabs:
 * pageRow() moves it to the page wanted, and each tab's boxes reach their row through that method.
 * Because the cursor is shared, the boxes of a page are committed before another page is shown.
 * The switch lives in the days table instead and is written as soon as it is chosen.
 */
#include "wallextras/walldatestemplates.h"
#include "designer/pagestore.h"
#include "platform/core/paths.h"
#include "platform/core/picturefile.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "platform/ui/widgets.h"
#include "wall/wallkind.h"
#include "wallextras/boundboxes.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace calendra::wallextras {

namespace {
// The index is the page number, 0 for the cover, and matches the wl_month value that pageRow()
// looks for.
const char* const kTabs[] = {"Cov", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLines[] = {"Line 1:  For Example: Company, School, Club, or Family Name",
                              "Line 2:   For Example: Address",
                              "Line 3:  For Example: Phone and Website:", "Line 4:  For Example: Slogan"};
// The wall's rows, which hold the sponsor lines.
const QString& wallTable() {
    return wall::kindDescriptor().tableName();
}
} // namespace

SponsorInfoDialog::SponsorInfoDialog(const QString& calname, int, int, QWidget* parent)
    : ui::Screen(QStringLiteral("walldatestemplates"), parent) {
    setWindowTitle(QStringLiteral("Add Company, Team, School, Club, or Family Information"));
    props().set(QStringLiteral("calname"), calname);
    props().set(QStringLiteral("picturelocation"), QString());
    db::Cursor& rows = session().use(wallTable());
    // With the cursor limited to one project, pageRow() has to compare only the month. The name is
    // captured by value because the filter outlives the constructor's argument.
    rows.setFilter([calname](const db::Record& r) {
        return designer::sameProject(r.value(QStringLiteral("wl_calname")).toString(), calname);
    });
    db::Cursor& days = session().use(QStringLiteral("days"));
    days.goTop();

    auto* root = new QVBoxLayout(this);
    auto* switchBox = new QWidget(this);
    switchBox->setObjectName(QStringLiteral("Optiongroup1"));
    auto* sl = new QHBoxLayout(switchBox);
    none_ = new QRadioButton(QStringLiteral("None"), switchBox);
    none_->setObjectName(QStringLiteral("Option1"));
    defined_ = new QRadioButton(QStringLiteral("As Defined Below"), switchBox);
    defined_->setObjectName(QStringLiteral("Option2"));
    // The group makes the two buttons exclusive: checking one unchecks the other.
    auto* group = new QButtonGroup(switchBox);
    group->addButton(none_);
    group->addButton(defined_);
    sl->addWidget(none_);
    sl->addWidget(defined_);
    sl->addStretch();
    // With an empty days table both tests are false, so neither button is checked and the tabs
    // stay visible.
    const bool off = !days.eof() && days.value(QStringLiteral("cooption1")).toDouble() != 0;
    none_->setChecked(off);
    defined_->setChecked(!days.eof() && days.value(QStringLiteral("cooption2")).toDouble() != 0);
    ui::onChosen(none_, [this] { chooseSwitch(true); });
    ui::onChosen(defined_, [this] { chooseSwitch(false); });
    root->addWidget(switchBox);

    auto* tip = ui::makeLabel(
        this, QStringLiteral("Label1"),
        QStringLiteral("Tip: Raise extra funds for your calendar by sponsoring a different company on each "
                       "month. Sell each sponsorship listing for $100 and you just raised $1200 for your "
                       "calendar."),
        {.wordWrap = true});
    root->addWidget(tip);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Pageframe1"));
    for (int page = 0; page <= 12; ++page) {
        auto* w = new QWidget(tabs_);
        w->setObjectName(QStringLiteral("Page%1").arg(page + 1));
        auto* g = new QGridLayout(w);
        // The boxes get a function rather than a row, because the shared cursor may have moved to
        // another page since they were last used.
        auto* boxes = new BoundBoxes([this, page] { return pageRow(page); }, w);
        for (int i = 1; i <= 4; ++i) {
            g->addWidget(new QLabel(QLatin1String(kLines[i - 1]), w), 2 * (i - 1), 0);
            QLineEdit* box = boxes->line(QStringLiteral("wl_co%1txt").arg(i), w);
            g->addWidget(box, 2 * (i - 1) + 1, 0);
        }
        auto* logo = new QLabel(w);
        logo->setObjectName(QStringLiteral("Image1"));
        logo->setFixedSize(100, 100);
        logo->setFrameShape(QFrame::Box);
        // The picture is stretched to the 100 by 100 label, whatever its own proportions.
        logo->setScaledContents(true);
        g->addWidget(logo, 0, 1, 5, 1, Qt::AlignTop);
        g->addWidget(new QLabel(QStringLiteral("Size: 1\" x 1\"  100dpi"), w), 5, 1);
        auto* browse = ui::makeButton(w, QStringLiteral("Command1"), QStringLiteral("Browse"));
        connect(browse, &QPushButton::clicked, this, ui::guarded([this, page] { this->browse(page); }));
        g->addWidget(browse, 6, 1);
        if (page == 0) {
            auto* all = ui::makeButton(w, QStringLiteral("Command2"),
                                       QStringLiteral("Use cover info for all months"));
            connect(all, &QPushButton::clicked, this,
                    ui::guarded(this, &SponsorInfoDialog::useCoverForAllMonths));
            g->addWidget(all, 8, 0, Qt::AlignLeft);
        }
        boxes_.append(boxes);
        logos_.append(logo);
        tabs_->addTab(w, QLatin1String(kTabs[page]));
    }
    root->addWidget(tabs_);
    // Connected only after the tabs are added, since adding the first one already changes the
    // current index. The selectPage(0) call below therefore fills the cover explicitly.
    connect(tabs_, &QTabWidget::currentChanged, this, ui::guarded([this](int index) { selectPage(index); }));

    auto* note =
        ui::makeLabel(this, QStringLiteral("Label2"),
                      QStringLiteral("Note: You can change the font type and color in the theme editor."));
    root->addWidget(note);
    auto* close = ui::makeButton(this, QStringLiteral("Command3"), QStringLiteral("CLOSE"));
    // accept() leads to done(), where the last edits are committed, so the button needs no saving
    // of its own.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    root->addWidget(close, 0, Qt::AlignRight);

    tabs_->setVisible(!off);
    selectPage(0);
}

// The pointer is to the shared cursor, not to a copy of the row: the next call moves it, so read
// what you need before asking for another page.
db::Cursor* SponsorInfoDialog::pageRow(int page) {
    db::Cursor& rows = session().at(wallTable());
    const bool found = rows.locate(
        [page](const db::Record& r) { return qRound(r.number(QStringLiteral("wl_month"))) == page; });
    return found ? &rows : nullptr;
}

void SponsorInfoDialog::showLogo(int page) {
    db::Cursor* row = pageRow(page);
    const QString path = row ? row->text(QStringLiteral("wl_coimg")) : QString();
    const QString file = path.isEmpty() ? QString() : Paths::resolve(path);
    // A missing row or blank path leaves the file name empty. Where no valid size can be read, the
    // image stays null and the label is cleared, so the previous logo does not linger.
    const QSize full = pictureSize(file);
    // The picture is read at a reduced size that fits 200 by 200, twice the label's side: 600 by
    // 300 is read as 200 by 100.
    const QImage img =
        full.isValid() ? readPicture(file, full.scaled(200, 200, Qt::KeepAspectRatio)) : QImage();
    logos_[page]->setPixmap(img.isNull() ? QPixmap() : QPixmap::fromImage(img));
}

void SponsorInfoDialog::selectPage(int page) {
    // Also stops the -1 that a tab widget reports when it has no current tab, which would index
    // outside the vectors.
    if (page < 0 || page > 12)
        return;
    if (page != current_)
        boxes_[current_]->commit(); // the page left is stored before another row is made current
    // Must be set before the tab is switched: setCurrentIndex() signals back into this method, and
    // the nested call then finds the page already current and does not commit again.
    current_ = page;
    if (tabs_->currentIndex() != page)
        tabs_->setCurrentIndex(page);
    showLogo(page);
    boxes_[page]->refresh();
}

void SponsorInfoDialog::browse(int page) {
    // Stores typed text before the picker opens.
    boxes_[page]->commit();
    const QString path = ui::prompter().picture(this, QStringLiteral("Picture"), QString(), Paths::sources());
    props().set(QStringLiteral("picturelocation"), path);
    // A cancelled picker gives a blank path, which is stored too: it is how a logo is removed.
    if (db::Cursor* row = pageRow(page))
        row->replace(QStringLiteral("wl_coimg"), path);
    showLogo(page);
}

void SponsorInfoDialog::useCoverForAllMonths() {
    boxes_[0]->commit(); // a text just typed into a cover box goes to the months too
    db::Cursor* cover = pageRow(0);
    if (!cover)
        return;
    // The cover's values are copied out first, because pageRow() in the loop moves the very cursor
    // that `cover` points to; reading from it there would give the month's own values.
    QHash<QString, QVariant> values;
    for (const char* f : {"wl_co1txt", "wl_co2txt", "wl_co3txt", "wl_co4txt", "wl_coimg"})
        values.insert(QString::fromLatin1(f), shown(cover->value(QString::fromLatin1(f)).toString()));
    // The months are written in one transaction, and a month without a row is skipped. Their boxes
    // are not refreshed here; selectPage() does that when a month's tab is opened.
    session().database().transaction([&] {
        for (int page = 1; page <= 12; ++page)
            if (db::Cursor* row = pageRow(page))
                row->replace(values);
    });
    // Puts the cursor back on the cover, the page whose button was clicked, instead of leaving it
    // where the loop ended.
    pageRow(0);
}

void SponsorInfoDialog::chooseSwitch(bool none) {
    // An exclusive group refuses to uncheck its checked button. When switching to "As Defined
    // Below", this call has no effect and the next one does the change.
    none_->setChecked(none);
    defined_->setChecked(!none);
    db::Cursor& days = session().at(QStringLiteral("days"));
    days.goTop();
    // The two fields are written together as opposites: "None" stores 1 and 0, "As Defined Below"
    // 0 and 1. An empty table is left empty.
    if (!days.eof())
        days.replace(
            {{QStringLiteral("cooption1"), none ? 1 : 0}, {QStringLiteral("cooption2"), none ? 0 : 1}});
    tabs_->setVisible(!none);
    // The page is already current, so this commits nothing; it reloads the logo and boxes now
    // shown again.
    if (!none)
        selectPage(current_);
}

// Both accept() and reject() end here, so closing by either route commits the open page. The
// commit has its own guard because CLOSE is connected straight to accept(), and it comes before
// the base class ends the dialog.
void SponsorInfoDialog::done(int r) {
    ui::runGuarded([this] { boxes_[current_]->commit(); });
    ui::Screen::done(r);
}

} // namespace calendra::wallextras

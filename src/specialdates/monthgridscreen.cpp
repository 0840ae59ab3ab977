/*
 * Turns a click on a month tab into a shown month. The constructor builds the tab strip, weekday
 * headings, day grid, year box and holiday list, then connects the tabs and the year box. A month
 * choice passes through selectMonth(), which moves the tab, stores `pickedmonthnumber` and hands
 * over to the derived editor's monthSelected(). The state lives in the screen's properties, and
 * the year and holiday boxes follow it when showLists() copies it into them. openOn() has to run
 * before showOpeningMonth(), because it clears the picked month and places the wall cursor that
 * findstartyear() reads.
 */
#include "specialdates/monthgridscreen.h"
#include "calendar/monthgrid.h"
#include "kinds/registry.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/widgets.h"
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace calendra::specialdates {

namespace {
// The wall's rows, which hold the calendar's start month and year.
const QString& wallTable() {
    return kinds::wall().tableName();
}
const QStringList kTabs{"Jan", "Feb", "Mar", "Apr", "May", "June", "July", "Aug", "Sep", "Oct", "Nov", "Dec"};
const QStringList kHeadings{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
} // namespace

// A missing picture gives an empty icon rather than one with a dead path.
QIcon imageIcon(const QString& name) {
    const QString path = QDir(Paths::sources()).filePath(QStringLiteral("images/") + name);
    return QFileInfo::exists(path) ? QIcon(path) : QIcon();
}

MonthGridScreen::MonthGridScreen(const QString& form, const QString& caption,
                                 calendar::DayTextGrid::Mode mode, QWidget* parent)
    : ui::Screen(form, parent) {
    setWindowTitle(caption);
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left, 1);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("pageframe1"));
    tabs_->setExpanding(false);
    tabs_->setFocusPolicy(Qt::NoFocus);
    // Filled before the signals are connected below, so the currentChanged sent for the first tab
    // reaches no handler and building the screen selects no month.
    for (const QString& t : kTabs)
        tabs_->addTab(t);
    left->addWidget(tabs_);

    auto* heads = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        auto* h = ui::makeLabel(this, QStringLiteral("Label%1").arg(i + 1), kHeadings[i]);
        h->setAlignment(Qt::AlignCenter);
        heads->addWidget(h, 1);
    }
    left->addLayout(heads);
    grid_ = new calendar::DayTextGrid(mode, this);
    left->addWidget(grid_, 1);

    side_ = new QVBoxLayout;
    top->addLayout(side_);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("Year"), this));
    yearBox_ = new QLineEdit(this);
    yearBox_->setObjectName(QStringLiteral("Text1"));
    // QLineEdit sends editingFinished only for text its validator accepts, so a year outside
    // kMinYear to kMaxYear does not reach `startyear`.
    yearBox_->setValidator(new QIntValidator(calendar::kMinYear, calendar::kMaxYear, yearBox_));
    yearBox_->setMaximumWidth(70);
    yearRow->addWidget(yearBox_);
    yearRow->addStretch(1);
    side_->addLayout(yearRow);
    side_->addWidget(new QLabel(QStringLiteral("Holidays and Date Set Dates"), this));
    holidayBox_ = new QPlainTextEdit(this);
    holidayBox_->setObjectName(QStringLiteral("Edit1"));
    holidayBox_->setReadOnly(true);
    holidayBox_->setMinimumWidth(240);
    side_->addWidget(holidayBox_, 1);

    // A typed year becomes `startyear` when the box is left; the box repaints nothing.
    on(yearBox_, &QLineEdit::editingFinished,
       [this] { props().set(QStringLiteral("startyear"), yearBox_->text().toInt()); });
    // settingTab_ marks a tab change made by the code itself, which must not run the month
    // selection a second time.
    on(tabs_, &QTabBar::currentChanged, [this](int index) {
        if (!settingTab_ && index >= 0)
            selectMonth(index + 1);
    });
    // currentChanged stays silent when the clicked tab is already in front, as after an opening
    // without a month, so that click is caught here. A click beside the tabs arrives as -1.
    on(tabs_, &QTabBar::tabBarClicked, [this](int index) {
        if (index < 0)
            redrawMonth();
        else if (index == tabs_->currentIndex() && pickedMonth() != index + 1)
            selectMonth(index + 1); // the tab in front while no month is shown
    });
}

QString MonthGridScreen::calname() const {
    return const_cast<MonthGridScreen*>(this)->props().get(QStringLiteral("calname")).toString();
}
int MonthGridScreen::pickedMonth() const {
    return const_cast<MonthGridScreen*>(this)->props().get(QStringLiteral("pickedmonthnumber")).toInt();
}
int MonthGridScreen::startYear() const {
    return const_cast<MonthGridScreen*>(this)->props().get(QStringLiteral("startyear")).toInt();
}
bool MonthGridScreen::monthShown() const {
    return pickedMonth() >= 1 && pickedMonth() <= 12;
}

void MonthGridScreen::openOn(const QString& name, int page, int year) {
    props().set(QStringLiteral("calname"), name);
    props().set(QStringLiteral("smonth"), page);
    props().set(QStringLiteral("startyear"), year > 0 ? year : QDate::currentDate().year());
    // 0 stands for no month: monthShown() is false and redrawMonth() does nothing until
    // selectMonth() stores 1 to 12.
    props().set(QStringLiteral("pickedmonthnumber"), 0);
    db::Cursor& wall = session().use(wallTable());
    const QString project = name.trimmed();
    wall.locate([&](const db::Record& r) { return r.text(QStringLiteral("wl_calname")) == project; });
}

void MonthGridScreen::showOpeningMonth(int page) {
    if (page >= 1 && page <= 12) {
        selectMonth(page);
        return;
    }
    settingTab_ = true;
    tabs_->setCurrentIndex(0);
    settingTab_ = false;
    grid_->clearthecal();
    props().set(QStringLiteral("holidays"), QString());
    showLists();
}

void MonthGridScreen::findstartyear() {
    db::Cursor& wall = session().at(wallTable());
    if (wall.eof())
        return;
    const QString first = wall.text(QStringLiteral("wl_stmonth"));
    int k = 0;
    for (int m = 1; m <= 12 && k == 0; ++m)
        if (calendar::englishMonthName(m) == first)
            k = m;
    const int year = int(wall.value(QStringLiteral("wl_styear")).toDouble());
    // The following year is checked too, since months before the wall's first month are laid out
    // in it.
    if (k == 0 || !calendar::validYear(year) || !calendar::validYear(year + 1))
        return;
    // With a wall starting in September 2024, k is 9: months 9 to 12 get 2024 and months 1 to 8
    // get 2025. The picked month must therefore be stored before this runs.
    props().set(QStringLiteral("startyear"), pickedMonth() < k ? year + 1 : year);
}

void MonthGridScreen::selectMonth(int m) {
    if (m < 1 || m > 12)
        return;
    settingTab_ = true;
    tabs_->setCurrentIndex(m - 1);
    settingTab_ = false;
    props().set(QStringLiteral("pickedmonthnumber"), m);
    monthSelected();
}

void MonthGridScreen::redrawMonth() {
    if (monthShown())
        monthRedrawn();
}

void MonthGridScreen::showLists() {
    QString list = props().get(QStringLiteral("holidays")).toString();
    list.replace(QChar(13), QLatin1Char('\n'));
    holidayBox_->setPlainText(list);
    yearBox_->setText(QString::number(startYear()));
}

} // namespace calendra::specialdates

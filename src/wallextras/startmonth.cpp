/*
 * Lets the user pick a starting month and year and writes them to a project's wall rows. The
 * widgets copy each change into the screen's properties, and closing with the button passes those
 * properties to writeStartMonth(). The writing function needs only a database, so it also works
 * without the dialog.
 */
#include "wallextras/startmonth.h"
#include "designer/pagestore.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/widgets.h"
#include "themes/themelogic.h"
#include "wall/wallkind.h"
#include <QComboBox>
#include <QGridLayout>

namespace calendra::wallextras {

void writeStartMonth(db::Database& database, const QString& calname, int month, int year) {
    // A cursor local to this function does the searching, so the caller's own cursors are not used
    // to find the rows.
    db::Cursor rows(database, wall::kindDescriptor().tableName(), QStringLiteral("startmonthrows"));
    database.transaction([&] {
        for (int page = 0; page <= 13; ++page) {
            const bool found = rows.locate([&](const db::Record& r) {
                // Both tests are needed, since the table holds the pages of many projects. The
                // page number is read as a floating-point number and rounded before it is
                // compared.
                return designer::sameProject(r.value(QStringLiteral("wl_calname")).toString(), calname) &&
                       qRound(r.number(QStringLiteral("wl_month"))) == page;
            });
            if (!found)
                continue;
            rows.replace(QStringLiteral("wl_styear"), year);
            // A month outside 1 to 12 leaves the stored name alone while the year is still
            // written. With month 3 and year 2025 each page found gets the English name of March
            // and 2025.
            if (month >= 1 && month <= 12)
                rows.replace(QStringLiteral("wl_stmonth"), themes::englishMonthName(month));
        }
    });
}

startmonth::startmonth(const QString& calname, int page, int year, QWidget* parent)
    : ui::Screen(QStringLiteral("startmonth"), parent) {
    setWindowTitle(QStringLiteral("Starting Month"));
    props().set(QStringLiteral("calname"), calname);
    // This may start as 0 or 13 for a page that is no month; unless the user picks one,
    // writeStartMonth() then skips the month.
    props().set(QStringLiteral("startmonth"), page);
    props().set(QStringLiteral("startyear"), year);

    auto* grid = new QGridLayout(this);
    auto* caption = ui::makeLabel(this, QStringLiteral("Label1"), QStringLiteral(" Starting Month"));
    grid->addWidget(caption, 0, 0);
    months_ = new QComboBox(this);
    months_->setObjectName(QStringLiteral("Combo1"));
    months_->setEditable(false); // only a name from the list sets the month
    for (int m = 1; m <= 12; ++m)
        months_->addItem(themes::englishMonthName(m));
    // List indexes start at 0, so page 3 selects index 2; -1 shows no choice. The signal is
    // connected afterwards, so this preset does not run the handler.
    months_->setCurrentIndex(page >= 1 && page <= 12 ? page - 1 : -1);
    connect(months_, &QComboBox::currentIndexChanged, this, ui::guarded([this](int index) {
                if (index >= 0)
                    props().set(QStringLiteral("startmonth"), index + 1);
            }));
    grid->addWidget(months_, 1, 0);
    auto* spinner = new ui::sspin(this);
    spinner->setObjectName(QStringLiteral("Spinner1"));
    // The range must be set before the value, or the value would be clamped to the spin box's
    // earlier range.
    spinner->setRange(1583, 9999); // a valid four-digit year of the calendar in use, as every year box
    spinner->setValue(year);
    // Read back because the box clamps: a year of 0 becomes 1583, and the property must match what
    // is shown.
    props().set(QStringLiteral("startyear"), spinner->value());
    connect(spinner, &QSpinBox::valueChanged, this,
            ui::guarded([this](int y) { props().set(QStringLiteral("startyear"), y); }));
    grid->addWidget(spinner, 1, 1);
    auto* close = ui::makeButton(this, QStringLiteral("Command1"), QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, ui::guarded(this, &startmonth::closeAndWrite));
    grid->addWidget(close, 2, 1);
}

// Writes before accepting, so an exception from the write skips accept().
void startmonth::closeAndWrite() {
    writeStartMonth(session().database(), props().get(QStringLiteral("calname")).toString(),
                    props().get(QStringLiteral("startmonth")).toInt(),
                    props().get(QStringLiteral("startyear")).toInt());
    accept();
}

} // namespace calendra::wallextras

/*
 * Asks for a project's name, start month and start year and has createProject() write its rows
 * through the dialog's own session. create() acts on the outcome: a blank name keeps the dialog
 * open, while a new or an existing name becomes the result and closes it. Since each way out
 * passes through done(), chosen_ tells there whether result_ may stand.
 */
#include "shell/snewcalendar.h"
#include "calendar/monthgrid.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "shell/projects.h"
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>

namespace calendra::shell {

NewProjectDialog::NewProjectDialog(QWidget* parent) : ui::Screen(QStringLiteral("snewcalendar"), parent) {
    setWindowTitle(QStringLiteral("New Calendar Project"));
    // createProject() works on this session, so the project tables are opened in it beforehand.
    for (const QString& t : projectTables())
        session().use(t);

    auto* grid = new QGridLayout(this);
    auto* l1 = new ui::slabel(QStringLiteral("Calendar Project Name:"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    name_ = new ui::stext(this);
    name_->setObjectName(QStringLiteral("Text1"));
    name_->setMaxLength(30);
    name_->setMinimumWidth(260);
    auto* l2 = new ui::slabel(QStringLiteral("  Starting Month (wall calendar only)"), this);
    l2->setObjectName(QStringLiteral("Label2"));
    month_ = new QComboBox(this);
    month_->setObjectName(QStringLiteral("Combo1"));
    for (int m = 1; m <= 12; ++m)
        month_->addItem(englishMonth(m));
    const QDate today = QDate::currentDate();
    // Months are added in order from January, so the index is the month less one: March, 3, is
    // index 2. create() adds the one back.
    month_->setCurrentIndex(today.month() - 1);
    year_ = new ui::sspin(this);
    year_->setObjectName(QStringLiteral("Spinner1"));
    // A spin box keeps its value within its range, so the range is set first; the other way round,
    // the default range would cut the current year.
    year_->setRange(calendar::kMinYear, calendar::kMaxYear); // the years that have month grids
    year_->setSingleStep(1);
    year_->setValue(today.year());

    auto* create = new ui::scommand(QStringLiteral("Create"), this);
    create->setObjectName(QStringLiteral("Command1"));
    create->setDefault(true);
    auto* close = new ui::scommand(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Command2"));

    grid->addWidget(l1, 0, 0);
    grid->addWidget(name_, 0, 1, 1, 2);
    grid->addWidget(l2, 1, 0);
    grid->addWidget(month_, 1, 1);
    grid->addWidget(year_, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(create);
    buttons->addWidget(close);
    grid->addLayout(buttons, 2, 0, 1, 3);

    connect(create, &QPushButton::clicked, this, ui::guarded(this, &NewProjectDialog::create));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // Starting values for the screen's properties; create() overwrites them on each press, before
    // it knows whether the name will do.
    props().set(QStringLiteral("scalname"), QString());
    props().set(QStringLiteral("startmonth"), month_->currentIndex() + 1);
    props().set(QStringLiteral("startyear"), year_->value());
}

void NewProjectDialog::create() {
    // Taken as typed, without trimming; the same text goes to createProject() and becomes the
    // result.
    const QString name = name_->text();
    const int startmonth = month_->currentIndex() + 1;
    const int startyear = year_->value();
    props().set(QStringLiteral("scalname"), name);
    props().set(QStringLiteral("startmonth"), startmonth);
    props().set(QStringLiteral("startyear"), startyear);

    switch (createProject(session(), name, startmonth, startyear)) {
    case CreateResult::Blank:
        // Nothing is created for a blank name; the dialog stays open for a real one.
        ui::prompter().message(this, QStringLiteral("Please type a name for the new calendar project."),
                               QMessageBox::Ok, QMessageBox::Warning);
        name_->setFocus();
        // Returning here skips the shared ending below, so chosen_ stays false and closing
        // afterwards still yields an empty result.
        return;
    case CreateResult::Exists:
        ui::prompter().message(this,
                               QStringLiteral("A project with this name already exists - please try again"));
        // An existing name goes on to the same ending as a new one: after the message the dialog
        // closes and the caller receives that name.
        break;
    case CreateResult::Created:
        break;
    }
    // Must be set before accept(), which calls done() at once; there an unset flag would empty
    // result_.
    chosen_ = true;
    result_ = name;
    accept();
}

void NewProjectDialog::done(int r) {
    // Close and the close box choose nothing: a name that was only typed names no project.
    if (!chosen_)
        result_.clear();
    ui::Screen::done(r);
}

} // namespace calendra::shell

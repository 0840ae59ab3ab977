/*
 * Shows the project names in a list and lets the user pick or delete one. The highlighted entry
 * drives whichproject_, which is mirrored into the screen's properties and read by the caller
 * through returnValue(). reload() refills the list and clears that choice, both at construction
 * and after each delete request. The project tables are put in use before the first reload.
 */
#include "shell/openproject.h"
#include "platform/core/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "shell/projects.h"
#include <QGridLayout>
#include <QIcon>
#include <QListWidget>

namespace calendra::shell {

openproject::openproject(QWidget* parent) : ui::Screen(QStringLiteral("openproject"), parent) {
    setWindowTitle(QStringLiteral("Calendar Projects"));
    setSizeGripEnabled(true);
    for (const QString& t : projectTables())
        session().use(t);

    auto* grid = new QGridLayout(this);
    auto* label = new ui::slabel(QStringLiteral("Please select a project below:"), this);
    label->setObjectName(QStringLiteral("Label1"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setMinimumSize(280, 220);
    auto* openBtn = new ui::scommand(QStringLiteral("  Open"), this);
    openBtn->setObjectName(QStringLiteral("Command1"));
    openBtn->setIcon(QIcon(Paths::resolve(QStringLiteral("open.jpg"))));
    openBtn->setIconSize(QSize(32, 32));
    auto* closeBtn = new ui::scommand(QStringLiteral("Close"), this);
    closeBtn->setObjectName(QStringLiteral("Command2"));
    auto* delBtn = new ui::scommand(QStringLiteral("  Delete"), this);
    delBtn->setObjectName(QStringLiteral("Command3"));
    delBtn->setIcon(QIcon(Paths::resolve(QStringLiteral("images/delete.gif"))));
    delBtn->setIconSize(QSize(24, 24));

    grid->addWidget(label, 0, 0, 1, 2);
    // The list spans rows 1 to 4 while the buttons take rows 1 to 3; the stretch on the empty row
    // 4 absorbs extra height and keeps the buttons together at the top.
    grid->addWidget(list_, 1, 0, 4, 1);
    grid->addWidget(openBtn, 1, 1);
    grid->addWidget(delBtn, 2, 1);
    grid->addWidget(closeBtn, 3, 1);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(0, 1);

    // The selected name follows the highlighted entry. The entry the view makes current when
    // the list takes the focus is not highlighted, so it is not chosen.
    connect(list_, &QListWidget::itemSelectionChanged, this, ui::guarded([this] {
                const auto items = list_->selectedItems();
                // The name is read from the item's user data, and with no selection it becomes
                // empty.
                whichproject_ = items.isEmpty() ? QString() : items.first()->data(Qt::UserRole).toString();
                props().set(QStringLiteral("whichproject"), whichproject_);
            }));
    connect(list_, &QListWidget::itemDoubleClicked, this, ui::guarded([this](QListWidgetItem* item) {
                // Making the item current selects it, which updates whichproject_ through the
                // handler above before open() closes the dialog.
                list_->setCurrentItem(item);
                open();
            }));
    connect(openBtn, &QPushButton::clicked, this, ui::guarded(this, &openproject::open));
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(delBtn, &QPushButton::clicked, this, ui::guarded(this, &openproject::deleteSelected));

    reload();
}

void openproject::reload() {
    // Clearing and refilling would otherwise fire the selection handler midway. With signals
    // blocked, that handler does not run, so the name and its property are reset by hand at the
    // end.
    const QSignalBlocker block(list_);
    list_->clear();
    for (const QString& name : projectList(session())) {
        auto* item = new QListWidgetItem(name, list_);
        item->setData(Qt::UserRole, name);
    }
    list_->setCurrentRow(-1);
    whichproject_.clear();
    props().set(QStringLiteral("whichproject"), whichproject_);
}

void openproject::open() {
    // Nothing checks for a selection here: with no entry highlighted the dialog still closes, and
    // returnValue() is empty.
    accept();
}

void openproject::deleteSelected() {
    const auto answer = ui::prompter().message(this, QStringLiteral("Delete? Are you sure?"),
                                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning,
                                               QStringLiteral("Delete?"), QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        ui::status(QStringLiteral("No Delete"));
    } else if (!list_->selectedItems().isEmpty()) {
        // Reached only with an entry highlighted. An empty name would match rows whose name field
        // is blank.
        deleteProject(session(), whichproject_);
    }
    // This runs after a No as well, so the highlight is lost whichever answer was given.
    reload();
}

} // namespace calendra::shell

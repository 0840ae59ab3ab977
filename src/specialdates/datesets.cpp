/*
 * Shows the projects in a list and carries changed check flags from two scratch tables back to the
 * stored ones. The constructor opens the tables, has the scratch lists built and remembers their
 * flags by record number. The highlighted name is kept in the property whichproject, which edit
 * reads, and the update address in navto, which openUpdates reads. closeChooser runs syncChanged,
 * which compares the scratch flags with the remembered ones and writes the differences.
 * openDateSets keeps one chooser at a time.
 */
#include "specialdates/datesets.h"
#include "designer/datelistspanel.h"
#include "designer/designercommands.h"
#include "kinds/registry.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/widgets.h"
#include "specialdates/editdates.h"
#include "specialdates/monthgridscreen.h"
#include <QApplication>
#include <QGridLayout>
#include <QListWidget>
#include <QPointer>
#include <QScreen>

namespace calendra::specialdates {

namespace {
const QString kProjects = QStringLiteral("tcaldata");
const QString kSets = QStringLiteral("tdateset");

// Maps record number to flag by walking the whole cursor, which is left at its end. The map
// describes the rows as they stand now, so it has to be taken after the list is built and before
// anything can change a flag.
QHash<qint64, bool> readFlags(db::Cursor& list, const QString& field) {
    QHash<qint64, bool> flags;
    for (list.goTop(); !list.eof(); list.skip())
        flags.insert(list.recno(), list.value(field).toBool());
    return flags;
}
} // namespace

datesets::datesets(const QString& calname, QWidget* parent) : ui::Screen(QStringLiteral("datesets"), parent) {
    setWindowTitle(QStringLiteral("Edit Calendar Dates"));
    setModal(false);
    auto* label = ui::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("  Date Sets"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    auto* editButton = ui::makeButton(
        this, QStringLiteral("Command1"), QStringLiteral("  Edit"),
        {.tip = QStringLiteral("Edit Date Set"), .picture = imageIcon(QStringLiteral("editbutton.jpg"))});
    auto* updates = ui::makeButton(
        this, QStringLiteral("Command2"), QStringLiteral("  Check for Updates"),
        {.tip = QStringLiteral("Renew Subscription"), .picture = imageIcon(QStringLiteral("dates.gif"))});
    auto* close = ui::makeButton(this, QStringLiteral("Command3"), QStringLiteral("Close"),
                                 {.tip = QStringLiteral("Close")});
    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(list_, 1, 0, 4, 1);
    grid->addWidget(editButton, 1, 1);
    grid->addWidget(updates, 2, 1);
    grid->addWidget(close, 4, 1);
    resize(460, 360);

    // The project list's table and its name column come from the registry, so this code names
    // neither. The tables are opened first because session().at below looks them up by name.
    const kinds::Kind& list = kinds::projectList();
    for (const QString& t : {list.tableName(), QStringLiteral("cdata"), QStringLiteral("dateset"),
                             QStringLiteral("tcaldata"), QStringLiteral("tdateset")})
        session().use(t);
    db::Cursor& sets = session().at(QStringLiteral("dateset"));
    sets.goTop();
    // Only the first row of dateset supplies the update address; an empty table leaves it an empty
    // string.
    props().set(QStringLiteral("navto"), sets.eof() ? QString() : sets.text(QStringLiteral("ds_navto")));
    // The order matters: the lists are built first and their flags read second. Flags read before
    // the build would describe the previous content, and syncChanged would then take rebuilt rows
    // for changes.
    designer::buildDateLists(session(), kProjects);
    readProjects_ = readFlags(session().at(kProjects), QStringLiteral("c_checked"));
    readSets_ = readFlags(session().at(kSets), QStringLiteral("ds_checked"));
    db::Cursor& projects = session().at(list.tableName());
    projects.setOrder(list.nameField());
    for (projects.goTop(); !projects.eof(); projects.skip())
        list_->addItem(projects.text(list.nameField()));
    // No row is highlighted at first, in step with the empty whichproject set below. The property
    // follows the highlight only once the signal is connected, after the list has been filled.
    list_->setCurrentRow(-1);
    props().set(QStringLiteral("calname"), calname);
    props().set(QStringLiteral("whichproject"), QString());

    on(list_, &QListWidget::currentTextChanged,
       [this](const QString& text) { props().set(QStringLiteral("whichproject"), text); });
    on(editButton, &QPushButton::clicked, [this] { edit(); });
    on(updates, &QPushButton::clicked, [this] { openUpdates(); });
    on(close, &QPushButton::clicked, [this] { closeChooser(); });
}

void datesets::edit() {
    // The day-text editor through the registry, modal over the chooser; the error handler stays on.
    ui::open(this, ui::DateEditorArgs{
                       {props().get(QStringLiteral("whichproject")).toString(), std::nullopt, std::nullopt}});
}

void datesets::openUpdates() {
    openWebAddress(this, props().get(QStringLiteral("navto")).toString());
}

// Copies changed flags from tdateset to dateset by ds_id, then from tcaldata to cdata by calname,
// in one transaction over both. It relies on record numbers still meaning the same scratch rows as
// at opening.
void datesets::syncChanged() {
    db::Cursor& projects = session().at(kProjects);
    db::Cursor& sets = session().at(kSets);
    db::Cursor& cdata = session().at(QStringLiteral("cdata"));
    db::Cursor& dateset = session().at(QStringLiteral("dateset"));
    session().database().transaction([&] {
        for (sets.goTop(); !sets.eof(); sets.skip()) {
            const bool value = sets.value(QStringLiteral("ds_checked")).toBool();
            // The current value doubles as the default, so a row with no remembered flag counts as
            // unchanged. A flag read as false and now true differs and is written; one that was
            // switched on and off again is skipped.
            if (readSets_.value(sets.recno(), value) == value)
                continue;
            const QString id = sets.text(QStringLiteral("ds_id"));
            // The scan goes on after a match, so the value reaches every row with this id, not
            // just the first.
            for (dateset.goTop(); !dateset.eof(); dateset.skip())
                if (dateset.text(QStringLiteral("ds_id")) == id)
                    dateset.replace(QStringLiteral("ds_checked"), value);
        }
        for (projects.goTop(); !projects.eof(); projects.skip()) {
            const bool value = projects.value(QStringLiteral("c_checked")).toBool();
            if (readProjects_.value(projects.recno(), value) == value)
                continue;
            const QString name = projects.text(QStringLiteral("calname"));
            // A project can own several cdata rows, one for each month for example, and they share
            // the name; the whole table is walked so that they get the same flag.
            for (cdata.goTop(); !cdata.eof(); cdata.skip())
                if (cdata.text(QStringLiteral("calname")) == name)
                    cdata.replace(QStringLiteral("c_checked"), value);
        }
    });
}

void datesets::closeChooser() {
    // The sync runs before close because the chooser made by openDateSets deletes itself on
    // closing, and the remembered flags go with it.
    ui::runGuarded([this] { syncChanged(); });
    close();
}

void openDateSets(QWidget* parent, const QString& calname) {
    // The QPointer turns null when the chooser is deleted, so a later call makes a new one. While
    // it is set, the call only brings the window forward and `calname` is ignored.
    static QPointer<datesets> open;
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }
    open = new datesets(calname, parent);
    open->setAttribute(Qt::WA_DeleteOnClose);
    if (parent) {
        QWidget* main = parent->window();
        // Centres the chooser on the top-level window that holds `parent`. With a main window at
        // (100, 100) of 1000 by 800 and a chooser of 460 by 360, the centres are (599, 499) and
        // (229, 179), which puts the chooser at (370, 320).
        open->move(main->geometry().center() - open->rect().center());
    }
    open->show();
}

} // namespace calendra::specialdates

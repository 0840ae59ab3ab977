/*
 * Runs a month-grid dialog that edits a project's day texts and takes in dates from two kinds of
 * import. The constructor opens the project and its tables, sets the filters and chooses the
 * opening month; after that, month changes and redraws both end in paintMonth(), which places the
 * shared `cdata` cursor and has the grid paint from it. The edit in progress is flushed through
 * the grid before an import changes rows or the dialog closes. Each import then sets the filters
 * again and redraws, so the boxes show the stored rows.
 */
#include "specialdates/editdates.h"
#include "calendar/monthgrid.h"
#include "calendar/projectfilters.h"
#include "kinds/registry.h"
#include "platform/db/cursor.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "platform/ui/widgets.h"
#include "specialdates/dayimports.h"
#include <QDate>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>

namespace calendra::specialdates {

namespace {

const QString kCdata = QStringLiteral("cdata");

const QString kCsvHelp = QStringLiteral(
    "This feature will import dates from the file myimport.csv which is located in the data folder.   "
    "In column 1 place the DATE in format of 01/31/2006. In column 2 place the event.");
const QString kOldHelp =
    QStringLiteral("This feature will import dates from your version 4 Calendra Program.  "
                   "You will be asked to select the data folder of your old version.");

// The parent owns the button and is also the context of the connection, so the handler cannot run
// after the parent is gone. The text is captured by value because the handler outlives this call.
QToolButton* helpPicture(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(imageIcon(QStringLiteral("help.jpg")));
    b->setAutoRaise(true);
    QObject::connect(b, &QToolButton::clicked, parent, ui::guarded([parent, text] {
                         ui::prompter().message(parent, text, QMessageBox::Ok, QMessageBox::Information,
                                                QStringLiteral("Order Calendar"));
                     }));
    return b;
}

// The old project's rows with all their columns, read-only, until the user closes the view.
void showOldRows(QWidget* parent, const OldImport& old) {
    // The view lives on the stack and owns the table, its items and the layout, so all of them go
    // when the modal exec() has returned and the function ends.
    QDialog view(parent);
    view.setObjectName(QStringLiteral("cdataOld"));
    view.setWindowTitle(QStringLiteral("cdataOld"));
    auto* table = new QTableWidget(int(old.rows.size()), int(old.fields.size()), &view);
    table->setObjectName(QStringLiteral("grid"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList heads;
    for (const auto& f : old.fields)
        heads << f.name;
    table->setHorizontalHeaderLabels(heads);
    // Values are looked up by field name, so a row without a value for a column gives an empty
    // variant and a blank cell, and the other columns keep their places.
    for (int r = 0; r < old.rows.size(); ++r)
        for (int c = 0; c < old.fields.size(); ++c)
            table->setItem(r, c,
                           new QTableWidgetItem(old.rows[r].values.value(old.fields[c].name).toString()));
    auto* box = new QVBoxLayout(&view);
    box->addWidget(table);
    view.resize(900, 400);
    ui::prompter().exec(&view);
}

} // namespace

void openWebAddress(QWidget* parent, const QString& url) {
    // Strict parsing refuses a malformed address instead of repairing it. Blanks are trimmed first
    // so that surrounding spaces alone do not make an address fail.
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    // A bare host name has no scheme and fails here; so does an http address with no host. Both
    // fall through to the message below.
    if (u.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
        !u.host().isEmpty()) {
        ui::prompter().openUrl(u.toString());
        return;
    }
    ui::prompter().message(parent,
                           url.trimmed().isEmpty()
                               ? QStringLiteral("No address of the update page is set.")
                               : QStringLiteral("The update page address \"%1\" is not an http or https "
                                                "address, so it is not opened.")
                                     .arg(url.trimmed()),
                           QMessageBox::Ok, QMessageBox::Warning);
}

DayTextEditor::DayTextEditor(const QString& name, int page, int year, QWidget* parent)
    : MonthGridScreen(QStringLiteral("editdates"),
                      QStringLiteral("Edit Calendar Dates / Events / Appointments"),
                      calendar::DayTextGrid::Mode::DayTexts, parent) {
    auto* save = ui::makeButton(this, QStringLiteral("Command1"), QStringLiteral("  Save"),
                                {.picture = imageIcon(QStringLiteral("save.jpg"))});
    auto* close = ui::makeButton(this, QStringLiteral("Command2"), QStringLiteral("Close"));
    auto* updates =
        ui::makeButton(this, QStringLiteral("Command3"), QStringLiteral("  Check for Holiday Updates"),
                       {.tip = QStringLiteral("Renew Subscription")});
    auto* csv =
        ui::makeButton(this, QStringLiteral("Command4"), QStringLiteral("Import Dates from CSV File"));
    auto* old = ui::makeButton(this, QStringLiteral("Command5"),
                               QStringLiteral("Import Dates from Calendra Cal 4.0"));
    for (QPushButton* b : {save, close, updates})
        sidePanel()->addWidget(b);
    // Each import button shares a row with its own help picture. The stretch of 1 gives spare
    // width to the import button.
    for (auto [b, help] : {std::pair{csv, helpPicture(this, QStringLiteral("Image1"), kCsvHelp)},
                           std::pair{old, helpPicture(this, QStringLiteral("Image2"), kOldHelp)}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(b, 1);
        row->addWidget(help);
        sidePanel()->addLayout(row);
    }
    // `this->` is needed: the local button pointer `save` hides the method of the same name.
    on(save, &QPushButton::clicked, [this] { this->save(); });
    on(close, &QPushButton::clicked, [this] { accept(); });
    on(updates, &QPushButton::clicked, [this] { openUpdates(); });
    on(csv, &QPushButton::clicked, [this] { importCsv(); });
    on(old, &QPushButton::clicked, [this] { importOld(); });
    resize(1100, 700);

    openOn(name, page, year);
    db::Cursor& sets = session().use(QStringLiteral("dateset"));
    sets.goTop();
    // After goTop(), eof() means that `dateset` has no rows. The empty text stored then makes
    // openUpdates() report that no address is set.
    props().set(QStringLiteral("navto"), sets.eof() ? QString() : sets.text(QStringLiteral("ds_navto")));
    // paintMonth() fetches `cdata` with at(), so the tables are opened, and the filters set,
    // before a month is shown.
    QStringList tables{"cdates"};
    for (const kinds::Kind* k : kinds::all())
        if (k->heldOpen)
            tables << k->tableName();
    tables << QStringList{"phonenumbers", "thumbnail", "holidays", "mydateimport", "cdata"};
    for (const QString& t : tables)
        session().use(t);
    calendar::setthefilters(*this);
    // A page of 0 or less becomes the current month, while 13 stays 13 and goes to showNoMonth().
    const int month = page > 0 ? page : QDate::currentDate().month();
    props().set(QStringLiteral("pickedmonthnumber"), month);
    if (month <= 12)
        showOpeningMonth(month);
    else
        showNoMonth();
}

// The lock set here ends in paintMonth(), which enables every box again when a month is painted.
void DayTextEditor::showNoMonth() {
    showOpeningMonth(0);
    // No month is shown (the back cover): the boxes stay in view, but nothing typed into them
    // could be stored, so they take no typing until a month tab is chosen.
    for (int c = 1; c <= calendar::kCells; ++c) {
        grid()->textBox(c)->setVisible(true);
        grid()->textBox(c)->setEnabled(false);
    }
}

void DayTextEditor::monthSelected() {
    findstartyear();
    paintMonth();
}

void DayTextEditor::monthRedrawn() {
    paintMonth();
}

void DayTextEditor::paintMonth() {
    const int m = pickedMonth();
    db::Cursor& cdata = session().at(kCdata);
    // Only the month number is compared, so the cursor's filter must already limit `cdata` to this
    // project. That is why the filters are set before the first month is shown and again after
    // each import.
    cdata.locate([m](const db::Record& r) { return int(r.number(QStringLiteral("mo"))) == m; });
    grid()->clearthecal();
    for (int c = 1; c <= calendar::kCells; ++c) {
        // Each box starts hidden and enabled, and paintcal() has to bring back those in use.
        // Without the second call, boxes locked by showNoMonth() would stay locked.
        grid()->textBox(c)->setVisible(false);
        grid()->textBox(c)->setEnabled(true);
    }
    grid()->paintcal(*this);
    session().select(kCdata);
    showLists();
}

void DayTextEditor::save() {
    if (monthShown())
        grid()->paintcal(*this); // writes the edit in progress, then shows the row as stored
    showLists();
}

void DayTextEditor::done(int result) {
    // The edit is flushed before the base class ends the dialog. The base call stands outside the
    // guarded block, so closing is not part of the guarded work.
    ui::runGuarded([this] {
        if (monthShown())
            grid()->clearthecal();
    });
    MonthGridScreen::done(result);
}

void DayTextEditor::openUpdates() {
    openWebAddress(this, props().get(QStringLiteral("navto")).toString());
}

void DayTextEditor::importCsv() {
    ui::runGuarded([this] {
        if (monthShown())
            grid()->clearthecal(); // the edit in progress is written before the file's texts
        CsvImportResult result;
        try {
            // The namespace is spelled out because the method importCsv() hides the free function
            // it calls.
            result = specialdates::importCsv(session(), calname());
        } catch (...) {
            // A failed import gets the same filters and redraw as a finished one, so the screen is
            // in order again before the exception goes on to the guard.
            calendar::setthefilters(*this);
            redrawMonth();
            throw;
        }
        calendar::setthefilters(*this);
        redrawMonth();
        if (result.skipped == 0)
            return;
        // The arg() call with two strings fills both places in one pass, so a percent sign and
        // digit inside the skipped line stay as they are.
        const QString text =
            result.skipped == 1
                ? QStringLiteral("1 line of myimport.csv names no date of the calendar and was skipped:\n%1")
                      .arg(result.firstSkipped)
                : QStringLiteral("%1 lines of myimport.csv name no date of the calendar and were skipped. "
                                 "The first of them:\n%2")
                      .arg(QString::number(result.skipped), result.firstSkipped);
        ui::prompter().message(this, text, QMessageBox::Ok, QMessageBox::Warning);
    });
}

void DayTextEditor::importOld() {
    ui::runGuarded([this] {
        const QString folder =
            ui::prompter().folder(this, QStringLiteral("Locate Old Calendar Data Folder"), QString());
        if (folder.isEmpty())
            return;
        // The old data is read in full before the session is touched, so a folder that gives an
        // error leaves the project's rows and the edit in progress alone.
        const OldImport old = readOldDayTexts(folder, calname());
        if (!old.error.isEmpty()) {
            ui::prompter().message(this, old.error, QMessageBox::Ok, QMessageBox::Warning);
            return;
        }
        // The result of the view is not used: the import goes on however the user closes it.
        showOldRows(this, old);
        // Typed text is written before the imported texts are applied, so it cannot be written
        // over them afterwards.
        if (monthShown())
            grid()->clearthecal();
        applyOldDayTexts(session(), calname(), old);
        calendar::setthefilters(*this);
        redrawMonth();
    });
}

} // namespace calendra::specialdates

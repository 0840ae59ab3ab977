/*
 * Shows the stored weekday and month names in text boxes and writes back those that were changed.
 * namesPage() fills one page from a table's current row and records each box, its table and its
 * first text in three hashes that share the field name as key. Every way of closing ends in
 * done(), which runs save() under a guard; save() compares the boxes with their first texts and
 * writes the differences in one transaction. The dialog closes only when that succeeds.
 */
#include "shell/settings.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/db/padding.h"
#include "platform/ui/application.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include <QFormLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace calendra::shell {

settings::settings(QWidget* parent) : ui::Screen(QStringLiteral("settings"), parent) {
    setWindowTitle(QStringLiteral(" Calendar Settings"));
    // Both cursors must stand on their first row before the pages are made, because namesPage()
    // reads whatever row is current.
    session().use(QStringLiteral("days")).goTop();
    session().use(QStringLiteral("months")).goTop();

    auto* layout = new QVBoxLayout(this);
    auto* frame = new QTabWidget(this);
    frame->setObjectName(QStringLiteral("Pageframe1"));

    auto* weekdays = new QWidget(frame);
    auto* wl = new QVBoxLayout(weekdays);
    auto* intro = new ui::slabel(
        QStringLiteral(
            "International Customers can modify the names of the week to accomodate their language:  "
            "i.e. Monday = Lunes for Spanish"),
        weekdays);
    intro->setWordWrap(true);
    wl->addWidget(intro);
    auto* inner = new QTabWidget(weekdays);
    inner->setObjectName(QStringLiteral("Pageframe2"));
    // Without scroll buttons the tab bar asks for the width of all three titles instead of hiding
    // some behind arrows.
    inner->setUsesScrollButtons(false);
    inner->addTab(namesPage(QStringLiteral("days"),
                            {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
                            {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"},
                            {}),
                  QStringLiteral("Regular"));
    inner->addTab(
        namesPage(QStringLiteral("days"), {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"},
                  {"mon", "tue", "wed", "thu", "fri", "sat", "sun"},
                  QStringLiteral("Some of the Calendar Templates use a 3 character abbreviation for the "
                                 "days of the week.   You can modify these here.")),
        QStringLiteral("Abbreviated"));
    // The labels repeat T and S, which does no harm: boxes are told apart by field name, so the
    // second T is th and the second S is su.
    inner->addTab(namesPage(QStringLiteral("days"), {"M", "T", "W", "T", "F", "S", "S"},
                            {"m", "t", "w", "th", "f", "s", "su"},
                            QStringLiteral("Letter of Days of Week for Previous and Next Months")),
                  QStringLiteral("Previous/Next Months"));
    wl->addWidget(inner);
    frame->addTab(weekdays, QStringLiteral("Weekday Names"));

    QStringList monthLabels, monthFields;
    for (const char* n : {"January", "February", "March", "April", "May", "June", "July", "August",
                          "September", "October", "November", "December"})
        monthLabels << QString::fromLatin1(n);
    for (int i = 1; i <= 12; ++i)
        monthFields << QStringLiteral("mo_name%1").arg(i);
    frame->addTab(namesPage(QStringLiteral("months"), monthLabels, monthFields, {}),
                  QStringLiteral("Monthly Names"));
    layout->addWidget(frame);

    auto* close = new ui::scommand(QStringLiteral("CLOSE"), this);
    close->setObjectName(QStringLiteral("Command1"));
    // accept() leads to done(), and so does the reject() behind the close box, so both ways of
    // closing save.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    setMinimumWidth(520);
}

// The two lists run in parallel, and labels needs at least as many entries as fields. A field name
// may appear on one page only, even across tables, or the later box would replace the earlier in
// the hashes and edits in the first would be lost. The page has no parent until addTab() takes it.
QWidget* settings::namesPage(const QString& table, const QStringList& labels, const QStringList& fields,
                             const QString& note) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    db::Cursor& c = session().at(table);
    for (int i = 0; i < fields.size(); ++i) {
        auto* box = new ui::stext(page);
        box->setObjectName(fields[i]);
        // The limit comes from the table itself, so a name cannot be typed longer than its column:
        // 20 characters for monday, 3 for th as declared.
        for (const auto& f : c.fields())
            if (f.name == fields[i] && f.width > 0)
                box->setMaxLength(f.width);
        // The stored text as it stands, leading blanks kept (only the field's padding goes).
        const QString text = db::unpadded(c.value(fields[i]).toString());
        box->setText(text);
        shown_.insert(fields[i], text);
        form->addRow(labels[i], box);
        boxes_.insert(fields[i], box);
        tableOf_.insert(fields[i], table);
    }
    if (!note.isEmpty()) {
        auto* text = new ui::slabel(note, page);
        text->setWordWrap(true);
        form->addRow(text);
    }
    return page;
}

void settings::save() {
    if (saved_)
        return;
    // Set before the writing, so that a second call meanwhile does nothing; done() takes it back
    // on failure.
    saved_ = true;
    // Table name to changed fields. Monday changed to Lunes and January to Enero gives days
    // {monday: Lunes} and months {mo_name1: Enero}; with no change it stays empty and no table is
    // touched.
    QHash<QString, QHash<QString, QVariant>> rows;
    // Only the names the user changed are written: a name left alone is stored unchanged.
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it)
        if (it.value()->text() != shown_.value(it.key()))
            rows[tableOf_.value(it.key())].insert(it.key(), it.value()->text());
    // One transaction covers both tables, so a failure in the second does not leave the first
    // changed.
    session().database().transaction([&] {
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            db::Cursor& c = session().at(it.key());
            c.goTop();
            if (c.eof())
                c.append(); // a missing row is made, so the names are not lost
            c.replace(it.value());
        }
    });
}

void settings::done(int r) {
    // A save that fails (a full disk) is told, and the dialog stays open with the edits.
    if (!ui::runGuarded([this] { save(); })) {
        // Without this the next attempt to close would find saved_ set, skip the writing and drop
        // the edits.
        saved_ = false;
        return;
    }
    ui::Screen::done(r);
}

} // namespace calendra::shell

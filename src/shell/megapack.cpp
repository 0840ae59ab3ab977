/*
 * Packs a fixed set of tables together with those of the packed kinds, and rebuilds one key tag on
 * part of them. packTables() puts the tables from reindexed() first and the pack-only ones after
 * them, and maintenancePass() relies on that order to find each key by position. Failures are
 * collected rather than thrown, so the dialog's cleanup() can report them one by one once the pass
 * is over.
 */
#include "shell/megapack.h"
#include "kinds/registry.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/ui/application.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include <QHBoxLayout>
#include <QIcon>
#include <algorithm>
#include <exception>

namespace calendra::shell {

namespace {

// The tables packed and reindexed, by name, each with the key column that names its one tag
// after the pass: every packed kind's table and the project and theme tables.
QVector<std::pair<QString, QString>> reindexed() {
    QVector<std::pair<QString, QString>> tables{{"cdata", "calname"},         {"cdates", "dt_calname"},
                                                {"cdayimages", "di_calname"}, {"cimages", "it_calname"},
                                                {"csettings", "themename"},   {"lastpick", "scalname"},
                                                {"phonenumbers", "calname"}};
    for (const kinds::Kind* k : kinds::all())
        if (k->packed)
            tables.append({k->tableName(), k->nameField()});
    // Pairs sort by table name first. packTables() and maintenancePass() each call this function,
    // and the fixed order keeps position i the same table in both results.
    std::sort(tables.begin(), tables.end());
    return tables;
}

} // namespace

QStringList packTables() {
    QStringList tables;
    for (const auto& t : reindexed())
        tables << t.first;
    // These nine names must stay behind the reindexed ones: put in front, they would shift every
    // index and pair tables with the wrong key column.
    return tables + QStringList{"dateset", "days",     "holidays", "months",   "mydateimport",
                                "packrat", "tcaldata", "tdateset", "thumbnail"};
}

int reindexedTableCount() {
    return int(reindexed().size());
}

QVector<PackFailure> maintenancePass(db::Database& db) {
    QVector<PackFailure> failures;
    const QStringList tables = packTables();
    const auto keys = reindexed();
    for (int i = 0; i < tables.size(); ++i) {
        const QString& t = tables[i];
        try {
            // The error thrown here is caught just below, so a missing table becomes one entry in
            // the failures and the loop goes on.
            if (!db.exists(t))
                throw Error(QStringLiteral("the table %1 is missing").arg(t));
            db.transaction([&] {
                db.pack(t);
                // With n reindexed tables, positions 0 to n - 1 have a key in keys; from position
                // n on the table is packed only.
                if (i < keys.size()) {
                    // Whatever tags the table had, it ends with the one on its key column.
                    const QString& key = keys[i].second;
                    db.reindex(t, {db::Tag{key, key}});
                }
            });
        } catch (const Error& e) {
            failures.append({t, e.message()});
        } catch (const std::exception& e) {
            failures.append({t, QString::fromLocal8Bit(e.what())});
        }
    }
    return failures;
}

megapack::megapack(QWidget* parent) : ui::Screen(QStringLiteral("megapack"), parent) {
    setWindowTitle(QStringLiteral("Maintenance"));
    setWindowIcon(QIcon(Paths::resolve(QStringLiteral("icon.ico"))));
    auto* layout = new QHBoxLayout(this);
    auto* clean = new QPushButton(QStringLiteral("Cleanup Cache"), this);
    clean->setObjectName(QStringLiteral("Command1"));
    auto* close = new ui::scommand(QStringLiteral("CLOSE"), this);
    close->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* b : {static_cast<QPushButton*>(clean), static_cast<QPushButton*>(close)}) {
        b->setMinimumSize(130, 40);
        layout->addWidget(b);
    }
    layout->setContentsMargins(24, 24, 24, 24);
    connect(clean, &QPushButton::clicked, this, ui::guarded(this, &megapack::cleanup));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void megapack::cleanup() {
    ui::status(QStringLiteral("Cleaning up Cache - Please Wait"));
    // The session's open tables are closed before the pass packs and reindexes them.
    session().closeAll();
    // One message appears for each failed table, and the dialog is accepted afterwards whether or
    // not there were failures.
    for (const PackFailure& f : maintenancePass(session().database()))
        ui::prompter().message(
            this,
            QStringLiteral("The table %1 could not be cleaned up; it keeps its rows and index.\n%2")
                .arg(f.table, f.error),
            QMessageBox::Ok, QMessageBox::Warning);
    accept();
}

} // namespace calendra::shell

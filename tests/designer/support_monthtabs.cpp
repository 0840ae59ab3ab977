/*
 * Sets up a temporary installation for designer tests, takes it down again, and reads or writes
 * one kind's rows by project and month. openFixture has to come first, since it sets the table
 * name and the session that the row helpers work through. The root path, the database and the
 * pinned today are reached through static calls, so two fixtures cannot be open side by side.
 */
#include "designer/support_monthtabs.h"
#include "designer/designerform.h"
#include "designer/scratchtables.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/ui/screen.h"
#include "shell/schema.h"
#include "themes/themetable.h"
#include <QDialog>
#include <QDir>

using namespace calendra;

void MonthTabFixture::openFixture(const QString& table, const QStringList& more, const QDate& today) {
    table_ = table;
    dir = std::make_unique<QTemporaryDir>();
    Paths::setRoot(dir->path());
    QDir(dir->path()).mkpath(QStringLiteral("data"));
    shell::registerTables();
    themes::registerThemeTable();
    db::Database& db = db::Database::instance();
    db.open(Paths::dbFile());
    for (const QString& t : QStringList{table, QStringLiteral("lastpick"), QStringLiteral("cdata"),
                                        QStringLiteral("dateset"), QStringLiteral("csettings")} +
                                more)
        db.ensure(t);
    designer::ensureScratchTables(db);
    s = std::make_unique<db::DataSession>();
    s->use(QStringLiteral("cdata"))
        .append({{QStringLiteral("calname"), QStringLiteral("Smith")}, {QStringLiteral("c_checked"), true}});
    prompter = std::make_unique<ui::ScriptedPrompter>();
    scope_ = std::make_unique<ui::ScriptedPrompter::Scope>(*prompter);
    designer::DesignerForm::setToday(today);
}

void MonthTabFixture::closeFixture() {
    // The scope refers to the prompter and so goes before it. In the same way the session closes
    // before the database, and the database before the folder is deleted.
    scope_.reset();
    prompter.reset();
    s->closeAll();
    s.reset();
    db::Database::instance().close();
    dir.reset();
    // A null date replaces the pinned one, so that it does not outlive the fixture.
    designer::DesignerForm::setToday(QDate());
}

void MonthTabFixture::addMonths(const QString& name,
                                const std::function<QHash<QString, QVariant>(int month)>& fields,
                                const QList<int>& skip) {
    db::Cursor& c = s->use(table_);
    for (int m = 0; m <= 13; ++m) {
        if (skip.contains(m))
            continue;
        QHash<QString, QVariant> row = fields(m);
        // The keys go in after fields() has run, so they win over entries of the same name in its
        // result.
        row.insert(QStringLiteral("it_calname"), name);
        row.insert(QStringLiteral("it_month"), m);
        c.append(row);
    }
    s->use(QStringLiteral("lastpick"))
        .append({{QStringLiteral("scalname"), name},
                 {QStringLiteral("sformname"), QStringLiteral("picalendar2")}});
}

QHash<QString, QVariant> MonthTabFixture::themedMonth(const QString& name, int month, int special,
                                                      const QString& style) {
    // Fills %1 and %2 and leaves %3 for the calls below: "Trip" and month 2 give
    // "/p/Trip-2%3.jpg", from which it_img2 becomes "/p/Trip-2b.jpg".
    const QString photo = QStringLiteral("/p/%1-%2%3.jpg").arg(name).arg(month);
    return {{QStringLiteral("it_style"), month == special ? style : QStringLiteral("A1")},
            {QStringLiteral("it_theme"),
             month == special ? QStringLiteral("Sea") : QStringLiteral("Black Speckle")},
            {QStringLiteral("it_caption"), QStringLiteral("%1 %2").arg(name).arg(month)},
            {QStringLiteral("it_img1"), photo.arg(QString())},
            {QStringLiteral("it_img2"), photo.arg(QStringLiteral("b"))},
            {QStringLiteral("it_img4"), photo.arg(QStringLiteral("d"))}};
}

db::Cursor& MonthTabFixture::locate(const QString& name, int month) {
    db::Cursor& c = s->use(table_);
    c.refresh();
    c.locate([&](const db::Record& r) {
        return r.text(QStringLiteral("it_calname")) == name &&
               qRound(r.number(QStringLiteral("it_month"))) == month;
    });
    return c;
}

QString MonthTabFixture::field(const QString& name, int month, const char* f) {
    db::Cursor& c = locate(name, month);
    // End of file means that locate() matched no row; the marker keeps that apart from a blank
    // field, which trims to an empty string.
    return c.eof() ? QStringLiteral("<none>") : c.value(QString::fromLatin1(f)).toString().trimmed();
}

void MonthTabFixture::setField(const QString& name, int month, const char* f, const QString& v) {
    locate(name, month).replace(QString::fromLatin1(f), v);
}

QStringList MonthTabFixture::params(QDialog* dlg, int n) {
    QStringList p;
    auto* screen = dynamic_cast<ui::Screen*>(dlg);
    // Parameters count from 1: n = 2 reads param1 and param2.
    for (int i = 1; i <= n; ++i)
        p << screen->props().get(QStringLiteral("param%1").arg(i)).toString().trimmed();
    return p;
}

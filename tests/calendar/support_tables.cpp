/*
 * Sets up a throwaway database for the calendar tests and gives them helpers to fill and read its
 * rows. The constructor registers and creates the tables under a temporary directory, then opens
 * the session and host that the routines under test work with. The helpers use short-lived
 * sessions of their own instead. The database is one process-wide instance, so two fixtures must
 * not be alive together.
 */
#include "support_tables.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "shell/schema.h"
#include <QDir>
#include <QFile>

namespace calendra::test {

// If the temporary directory can't be made, the early return leaves ok() false and the session and
// host null, so a test has to check ok() before it calls session() or host().
CalendarFixture::CalendarFixture(const QString& hostName) {
    if (!root_.isValid())
        return;
    qputenv("CALENDRA_HOME", QFile::encodeName(root_.path()));
    QDir(root_.path()).mkpath(QStringLiteral("data"));
    shell::registerTables();
    db::Database& db = db::Database::instance();
    db.open(QDir(root_.path()).filePath(QStringLiteral("data/calendra.db")));
    for (const QString& table : db::Schema::global().names())
        db.ensure(table);
    // setPrintHolidays replaces a field of the first packrat row and adds none, so that row has to
    // exist from the start.
    db::DataSession setup;
    setup.use(QStringLiteral("packrat")).append({{QStringLiteral("printhol"), true}});
    setup.use(QStringLiteral("months")).append();
    session_ = std::make_unique<db::DataSession>();
    host_ = std::make_unique<PlainHost>(hostName, props, *session_);
    ok_ = true;
}

// The host refers to the session, so it goes first, and both must be gone before the database
// closes. Left to the members' own destruction, they would outlive the close.
CalendarFixture::~CalendarFixture() {
    host_.reset();
    session_.reset();
    db::Database::instance().close();
}

void CalendarFixture::addHoliday(const QDate& date, const QString& name) {
    db::DataSession setup;
    setup.use(QStringLiteral("holidays"))
        .append({{QStringLiteral("hdate"), date}, {QStringLiteral("hdesc"), name}});
}

void CalendarFixture::addDateEntry(const QString& id, const QString& text, const QDate& date, bool checked,
                                   const QDate& expire) {
    db::DataSession setup;
    setup.use(QStringLiteral("dateset"))
        .append({{QStringLiteral("ds_id"), id},
                 {QStringLiteral("ds_desc"), text},
                 {QStringLiteral("ds_date"), date},
                 {QStringLiteral("ds_checked"), checked},
                 {QStringLiteral("ds_expire"), expire}});
}

void CalendarFixture::addProject(const QString& name, bool checked) {
    db::DataSession setup;
    db::Cursor& cdata = setup.use(QStringLiteral("cdata"));
    for (int m = 0; m <= 13; ++m)
        cdata.append({{QStringLiteral("calname"), name},
                      {QStringLiteral("mo"), m},
                      {QStringLiteral("c_checked"), checked}});
    setup.use(QStringLiteral("phonenumbers")).append({{QStringLiteral("calname"), name}});
}

void CalendarFixture::setDayText(const QString& project, int month, int day, const QString& text) {
    db::DataSession setup;
    db::Cursor& cdata = setup.use(QStringLiteral("cdata"));
    // Day 5 goes to field da5. If no row matches the project and month, nothing is written and no
    // error shows.
    if (cdata.locate([&](const db::Record& r) {
            return r.text(QStringLiteral("calname")) == project &&
                   int(r.number(QStringLiteral("mo"))) == month;
        }))
        cdata.replace(QStringLiteral("da%1").arg(day), text);
}

void CalendarFixture::setPrintHolidays(bool on) {
    db::DataSession setup;
    db::Cursor& packrat = setup.use(QStringLiteral("packrat"));
    packrat.goTop();
    packrat.replace(QStringLiteral("printhol"), on);
}

QString CalendarFixture::cell(const QString& project, int cell) {
    db::DataSession read;
    db::Cursor& phonenumbers = read.use(QStringLiteral("phonenumbers"));
    // The marker text tells a project without a row from a cell that is merely empty.
    if (!phonenumbers.locate(
            [&](const db::Record& r) { return r.text(QStringLiteral("calname")) == project; }))
        return QStringLiteral("<no row>");
    return phonenumbers.value(QStringLiteral("sedit%1").arg(cell)).toString();
}

} // namespace calendra::test

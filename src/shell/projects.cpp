/*
 * Creates, finds, lists and deletes calendar projects, where a project is a set of rows in several
 * tables tied together by a name column. Each function puts its tables in use in the session first
 * and then works through their cursors. Creating and deleting run in one transaction each, so a
 * failure partway does not leave half a project. Lookups share named(), which finds the right name
 * column for a table and compares trimmed text.
 */
#include "shell/projects.h"
#include "kinds/registry.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/db/padding.h"
#include "platform/db/schema.h"
#include <algorithm>

namespace calendra::shell {

using db::Cursor;
using db::Record;

namespace {

const QString kDefaultTheme = QStringLiteral("Black Speckle");

// The rows of `table` whose name field names the project.
db::RowPredicate named(const QString& table, const QString& name) {
    const QString field = nameField(table);
    const QString key = name.trimmed();
    // Both sides are trimmed, so padding does not matter: " Trip " finds "Trip". Case does matter.
    // The field and key are captured by value, so the predicate does not depend on the caller's
    // strings.
    return [field, key](const Record& r) { return r.value(field).toString().trimmed() == key; };
}

QStringList kindTables() {
    QStringList tables;
    for (const kinds::Kind* k : kinds::all())
        tables << k->tableName();
    return tables;
}

// The rows a new project gets in a kind's table.
void appendKindRows(Cursor& c, const kinds::Kind& k, const QString& name, const QString& stmonth,
                    int startYear) {
    const bool paged = !k.pageField.isEmpty();
    // A kind without a page field gets last equal to the first page, so the loop runs once. A
    // paged kind with pages 1 to 3 would get three rows.
    const int last = paged ? k.newRows.lastPage : k.newRows.firstPage;
    for (int page = k.newRows.firstPage; page <= last; ++page) {
        // Later inserts replace earlier ones: the first page's values override the common ones,
        // and the name, page, theme and start month override both.
        QVariantHash row = k.newRows.values;
        if (page == k.newRows.firstPage)
            row.insert(k.newRows.firstPageValues);
        row.insert(k.nameField(), name);
        if (paged)
            row.insert(k.pageField, page);
        if (!k.themeField.isEmpty())
            row.insert(k.themeField, kDefaultTheme);
        if (!k.startMonthField.isEmpty()) {
            row.insert(k.startMonthField, stmonth);
            row.insert(k.startYearField, startYear);
        }
        c.append(row);
    }
}

} // namespace

QStringList projectTables() {
    return QStringList{"lastpick"} + kindTables() +
           QStringList{"phonenumbers", "cdates", "cdayimages", "thumbnail", "cdata"};
}

QStringList deleteTables() {
    return kindTables() + QStringList{"phonenumbers", "cdates", "cdayimages", "cdata", "thumbnail"};
}

QString nameField(const QString& table) {
    return db::projectField(table);
}

QString englishMonth(int month) {
    static const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    // Month 0 or 13 gives an empty string instead of reading outside the array.
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(names[month - 1]);
}

bool projectExists(db::DataSession& s, const QString& name) {
    const QString& table = kinds::projectList().tableName();
    Cursor& c = s.use(table);
    return c.locate(named(table, name));
}

CreateResult createProject(db::DataSession& s, const QString& name, int startMonth, int startYear) {
    if (name.trimmed().isEmpty())
        return CreateResult::Blank;
    if (projectExists(s, name))
        return CreateResult::Exists;

    // Out-of-range months are pulled to the nearest end: 0 becomes January and 15 becomes
    // December. The year is stored as given.
    const QString stmonth = englishMonth(std::clamp(startMonth, 1, 12));
    // The tables are put in use before the transaction because the code inside reaches their
    // cursors through s.at().
    for (const QString& t : projectTables())
        s.use(t);
    s.database().transaction([&] {
        s.at("lastpick").append({{"scalname", name}, {"sformname", QStringLiteral("picalendar2")}});
        s.at("phonenumbers").append({{"calname", name}});
        for (const kinds::Kind* k : kinds::all())
            appendKindRows(s.at(k->tableName()), *k, name, stmonth, startYear);
        // Months run from 0 to 13, not 1 to 12, so each of these four tables gets fourteen rows
        // for the project.
        for (int m = 0; m <= 13; ++m) {
            s.at("cdates").append({{"dt_calname", name}, {"dt_month", m}});
            s.at("cdayimages").append({{"di_calname", name}, {"di_month", m}});
            s.at("thumbnail").append({{"tt_calname", name}, {"tt_month", m}});
            s.at("cdata").append({{"c_checked", true}, {"calname", name}, {"mo", m}});
        }
    });
    return CreateResult::Created;
}

void deleteProject(db::DataSession& s, const QString& name) {
    for (const QString& t : deleteTables())
        s.use(t);
    s.database().transaction([&] {
        for (const QString& t : deleteTables()) {
            Cursor& c = s.at(t);
            const auto pred = named(t, name);
            // A project can own many rows in one table, such as the fourteen month rows, so the
            // search repeats until nothing matches.
            while (c.locate(pred))
                c.remove();
        }
    });
}

QStringList projectList(db::DataSession& s) {
    const kinds::Kind& list = kinds::projectList();
    Cursor& c = s.use(list.tableName());
    QStringList names;
    for (c.goTop(); !c.eof(); c.skip())
        names << db::unpadded(c.value(list.nameField()).toString());
    // QString compares by character code, so "Zoo" comes before "art". Duplicate names are kept.
    std::sort(names.begin(), names.end());
    return names;
}

QString lastDesigner(db::DataSession& s, const QString& name) {
    Cursor& c = s.use(QStringLiteral("lastpick"));
    c.setOrder(QStringLiteral("scalname"));
    // A project without a row here gives an empty string; one just created gives "picalendar2",
    // the value createProject() stores.
    if (!c.locate(named(QStringLiteral("lastpick"), name)))
        return {};
    return c.value(QStringLiteral("sformname")).toString().trimmed();
}

} // namespace calendra::shell

#include "shell/projects.h"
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
    return [field, key](const Record& r) { return r.value(field).toString().trimmed() == key; };
}

} // namespace

QStringList projectTables() {
    return {"lastpick",  "cannualimages", "phonenumbers", "cwallimages", "cmonthlyimages", "cdeskimages",
            "cminiwall", "ccdcaseimages", "cdates",       "cdayimages",  "thumbnail",      "cdata"};
}

QStringList deleteTables() {
    return {"cannualimages", "cmonthlyimages", "cdeskimages", "ccdcaseimages", "cminiwall", "cwallimages",
            "phonenumbers",  "cdates",         "cdayimages",  "cdata",         "thumbnail"};
}

QString nameField(const QString& table) {
    return db::projectField(table);
}

QString englishMonth(int month) {
    static const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(names[month - 1]);
}

bool projectExists(db::DataSession& s, const QString& name) {
    Cursor& c = s.use(QStringLiteral("cannualimages"));
    return c.locate(named(QStringLiteral("cannualimages"), name));
}

CreateResult createProject(db::DataSession& s, const QString& name, int startMonth, int startYear) {
    if (name.trimmed().isEmpty())
        return CreateResult::Blank;
    if (projectExists(s, name))
        return CreateResult::Exists;

    const QString stmonth = englishMonth(std::clamp(startMonth, 1, 12));
    for (const QString& t : projectTables())
        s.use(t);
    s.database().transaction([&] {
        s.at("lastpick").append({{"scalname", name}, {"sformname", QStringLiteral("picalendar2")}});
        s.at("cannualimages").append({{"it_calname", name}, {"it_theme", kDefaultTheme}, {"it_style", "A1"}});
        s.at("phonenumbers").append({{"calname", name}});
        for (int m = 0; m <= 13; ++m) {
            s.at("cwallimages")
                .append({{"wl_calname", name},
                         {"wl_month", m},
                         {"wl_r", 0},
                         {"wl_g", 0},
                         {"wl_b", 0},
                         {"wl_fsize", 11},
                         {"wl_ftype", 0},
                         {"wl_fname", "Arial"},
                         {"wl_theme", kDefaultTheme},
                         {"wl_style", m == 0 ? "C1" : "M1A"},
                         {"backtemp", "A"},
                         {"wl_stmonth", stmonth},
                         {"wl_styear", startYear}});
            s.at("cmonthlyimages").append({{"it_calname", name}, {"it_month", m}});
            for (const char* t : {"cdeskimages", "cminiwall", "ccdcaseimages"})
                s.at(QString::fromLatin1(t))
                    .append({{"it_calname", name},
                             {"it_month", m},
                             {"it_theme", kDefaultTheme},
                             {"it_style", "A1"}});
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
            while (c.locate(pred))
                c.remove();
        }
    });
}

QStringList projectList(db::DataSession& s) {
    Cursor& c = s.use(QStringLiteral("cannualimages"));
    QStringList names;
    for (c.goTop(); !c.eof(); c.skip())
        names << db::unpadded(c.value(QStringLiteral("it_calname")).toString());
    std::sort(names.begin(), names.end());
    return names;
}

QString lastDesigner(db::DataSession& s, const QString& name) {
    Cursor& c = s.use(QStringLiteral("lastpick"));
    c.setOrder(QStringLiteral("scalname"));
    if (!c.locate(named(QStringLiteral("lastpick"), name)))
        return {};
    return c.value(QStringLiteral("sformname")).toString().trimmed();
}

} // namespace calendra::shell

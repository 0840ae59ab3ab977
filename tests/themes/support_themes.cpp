/*
 * Builds a throwaway installation in a temporary folder and fills its theme and product tables
 * with rows for the tests. Construction opens the shared database instance on that folder, so
 * fixtures must not overlap in time. The add methods append rows and the query methods read them
 * back, each through a DataSession of its own, so a test checks what the tables hold and not what
 * an open screen shows.
 */
#include "support_themes.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/db/schema.h"
#include "shell/schema.h"
#include "themes/themelogic.h"
#include "themes/themetable.h"
#include <QDir>

using namespace calendra;

// The order matters: the root is set before any path is asked for, the folders exist before the
// database file is opened in them, and both sets of tables are registered before ensure() is
// called with their names.
ThemeFixture::ThemeFixture() {
    if (!dir_.isValid())
        qFatal("no temporary folder");
    Paths::setRoot(dir_.path());
    QDir().mkpath(Paths::data());
    QDir().mkpath(Paths::sources());
    shell::registerTables();
    themes::registerThemeTable();
    auto& db = db::Database::instance();
    db.open(Paths::dbFile());
    for (const char* t :
         {"csettings", "cwallimages", "cannualimages", "cdeskimages", "ccdcaseimages", "cminiwall"})
        db.ensure(QString::fromLatin1(t));
}

// dir_ is destroyed after this body has run, so the database is closed before its folder is
// removed.
ThemeFixture::~ThemeFixture() {
    db::Database::instance().close();
}

qint64 ThemeFixture::addTheme(const QString& name, const QString& category, const QString& primec,
                              const QHash<QString, QVariant>& extra) {
    db::DataSession s;
    auto& c = s.use(QStringLiteral("csettings"));
    auto values = themes::newThemeDefaults();
    values.insert(QStringLiteral("themename"), name);
    values.insert(QStringLiteral("category"), category);
    values.insert(QStringLiteral("primec"), primec);
    // The extra values go in last, so a key in them replaces the default or the argument stored
    // under the same column.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        values.insert(it.key(), it.value());
    c.append(values);
    return c.recno();
}

void ThemeFixture::addProject(const QString& name) {
    db::DataSession s;
    auto& wall = s.use(QStringLiteral("cwallimages"));
    for (int m = 0; m <= 13; ++m)
        wall.append({{QStringLiteral("wl_calname"), name},
                     {QStringLiteral("wl_month"), m},
                     {QStringLiteral("wl_img1"), QStringLiteral("/photos/%1-%2.jpg").arg(name).arg(m)},
                     {QStringLiteral("wl_caption"), QStringLiteral("Caption %1").arg(m)},
                     {QStringLiteral("wl_theme"), themes::kDefaultTheme},
                     {QStringLiteral("wl_co1txt"), QStringLiteral("%1 Family").arg(name)},
                     {QStringLiteral("wl_co2txt"), QStringLiteral("1 Main Street")},
                     {QStringLiteral("wl_co4txt"), QStringLiteral("Every day")}});
    // This row is given no it_month, so pageTheme() finds it by name, with month left at -1.
    s.use(QStringLiteral("cannualimages"))
        .append({{QStringLiteral("it_calname"), name},
                 {QStringLiteral("it_img1"), QStringLiteral("/photos/annual.jpg")},
                 {QStringLiteral("it_caption"), QStringLiteral("Annual")},
                 {QStringLiteral("it_theme"), themes::kDefaultTheme}});
    for (const char* t : {"cdeskimages", "ccdcaseimages", "cminiwall"}) {
        auto& c = s.use(QString::fromLatin1(t));
        for (int m = 0; m <= 13; ++m)
            c.append({{QStringLiteral("it_calname"), name},
                      {QStringLiteral("it_month"), m},
                      {QStringLiteral("it_caption"), QStringLiteral("Month %1").arg(m)},
                      {QStringLiteral("it_theme"), themes::kDefaultTheme}});
    }
}

QString ThemeFixture::pageTheme(const QString& table, const QString& project, int month) const {
    db::DataSession s;
    auto& c = s.use(table);
    const bool wall = table == QLatin1String("cwallimages");
    const QString nameCol = wall ? QStringLiteral("wl_calname") : QStringLiteral("it_calname");
    const QString monthCol = wall ? QStringLiteral("wl_month") : QStringLiteral("it_month");
    // A negative month lets any page of the project match. The stored name is trimmed before the
    // comparison because a text column can come back padded with blanks.
    const bool found = c.locate([&](const db::Record& r) {
        return r.values.value(nameCol).toString().trimmed() == project &&
               (month < 0 || r.values.value(monthCol).toInt() == month);
    });
    // A marker of its own keeps a missing row apart from a row whose theme is blank.
    if (!found)
        return QStringLiteral("<none>");
    return c.text(wall ? QStringLiteral("wl_theme") : QStringLiteral("it_theme"));
}

// An unknown name gives an invalid QVariant, which reads as 0 or as empty text. Text comes back
// untrimmed, so callers trim it before they compare.
QVariant ThemeFixture::themeValue(const QString& name, const QString& column) const {
    db::DataSession s;
    auto& c = s.use(QStringLiteral("csettings"));
    if (!c.locate([&](const db::Record& r) {
            return r.values.value(QStringLiteral("themename")).toString().trimmed() == name;
        }))
        return {};
    return c.value(column);
}

int ThemeFixture::themeCount() const {
    db::DataSession s;
    return s.use(QStringLiteral("csettings")).count();
}

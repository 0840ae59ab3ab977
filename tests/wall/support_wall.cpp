/*
 * Puts a test database under an installation root and gives tests one data session to seed and
 * read it through. The root is set before the paths are used, and the tables are registered before
 * the database is opened and they are ensured. The row helpers match on project name and page
 * number; reads and changes refresh the cursor first, so rows written through another session,
 * such as a designer's, are seen.
 */
#include "support_wall.h"
#include "designer/scratchtables.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "shell/schema.h"
#include "themes/themechooser.h"
#include "themes/themetable.h"
#include <QDir>
#include <QImage>

using namespace calendra;

WallFixture::WallFixture(const QString& existing) {
    Paths::setRoot(existing.isEmpty() ? dir.path() : existing);
    QDir root(Paths::root());
    for (const char* d : {"sources", "data", "pdf", "photos"})
        root.mkpath(QString::fromLatin1(d));
    shell::registerTables();
    themes::registerThemeTable();
    db::Database& db = db::Database::instance();
    db.open(Paths::dbFile());
    for (const char* t : {"cwallimages", "lastpick", "cdata", "dateset", "csettings"})
        db.ensure(QString::fromLatin1(t));
    designer::ensureScratchTables(db);
    themes::ThemeChooser::registerOpener();
}

WallFixture::~WallFixture() {
    // The session's cursors go before the database they read from.
    session.closeAll();
    db::Database::instance().close();
}

void WallFixture::addProject(const QString& name, const QString& stmonth, int styear, QList<int> pages) {
    // An empty list means all fourteen pages, so it can't ask for a project without pages.
    if (pages.isEmpty())
        for (int p = 0; p <= 13; ++p)
            pages << p;
    db::Cursor& w = session.use(QStringLiteral("cwallimages"));
    db::Cursor& c = session.use(QStringLiteral("cdata"));
    for (int p : pages) {
        // Page 0 takes a cover style code; the others, the back cover's page 13 included, take a
        // month code.
        w.append({{"wl_calname", name},
                  {"wl_month", p},
                  {"wl_style", p == 0 ? "C1" : "M1A"},
                  {"wl_theme", "Black Speckle"},
                  {"backtemp", "A"},
                  {"wl_fname", "Arial"},
                  {"wl_fsize", 11},
                  {"wl_stmonth", stmonth},
                  {"wl_styear", styear}});
        c.append({{"calname", name}, {"mo", p}, {"c_checked", true}});
    }
    db::Cursor& l = session.use(QStringLiteral("lastpick"));
    l.append({{"scalname", name}, {"sformname", "picalendar2"}});
}

void WallFixture::addTheme(const QString& name, const QHash<QString, QVariant>& values) {
    QHash<QString, QVariant> v = values;
    // Inserted last, so the name argument wins over a "themename" among the values.
    v.insert(QStringLiteral("themename"), name);
    session.use(QStringLiteral("csettings")).append(v);
}

QVariant WallFixture::field(const QString& project, int page, const QString& f) {
    db::Cursor& w = session.use(QStringLiteral("cwallimages"));
    w.refresh();
    // The name must match in full, so "Garden" doesn't find "Garden Club". Without a match the
    // result is an invalid QVariant.
    if (!w.locate([&](const db::Record& r) {
            return r.text(QStringLiteral("wl_calname")) == project &&
                   qRound(r.number(QStringLiteral("wl_month"))) == page;
        }))
        return {};
    return w.value(f);
}

void WallFixture::setField(const QString& project, int page, const QString& f, const QVariant& v) {
    db::Cursor& w = session.use(QStringLiteral("cwallimages"));
    w.refresh();
    // Without a matching row nothing is written and the caller isn't told.
    if (w.locate([&](const db::Record& r) {
            return r.text(QStringLiteral("wl_calname")) == project &&
                   qRound(r.number(QStringLiteral("wl_month"))) == page;
        }))
        w.replace(f, v);
}

int WallFixture::rowCount(const QString& table) {
    db::Cursor& c = session.use(table);
    c.refresh();
    return c.count();
}

QString WallFixture::picture(const QString& name, int w, int h) {
    const QString path = QDir(dir.path()).filePath(QStringLiteral("photos/") + name);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    img.save(path);
    return path;
}

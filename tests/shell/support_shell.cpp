/*
 * Builds a throwaway installation for each shell test and counts table rows for it. The
 * constructor points Paths at a temporary folder, copies the shipped sources, registers screens
 * and tables, opens the database and only then creates the session that the counting methods use.
 */
#include "support_shell.h"
#include "app/screens.h"
#include "designer/scratchtables.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "shell/megapack.h"
#include "shell/projects.h"
#include "shell/schema.h"
#include "themes/themetable.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace calendra;

namespace {

// Creates the target folder first, since QFile::copy makes no folders. It does not overwrite
// either, so a file already there stays.
void copyTree(const QString& from, const QString& to) {
    QDir src(from);
    QDir().mkpath(to);
    for (const QFileInfo& fi : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(fi.fileName());
        if (fi.isDir())
            copyTree(fi.filePath(), target);
        else
            QFile::copy(fi.filePath(), target);
    }
}

} // namespace

ShellFixture::ShellFixture() {
    // Leaves ok() false and the session null, so a test has to check ok() before it calls
    // session().
    if (!dir_.isValid())
        return;
    Paths::setRoot(dir_.path());
    app::registerScreens(); // the designers the hub opens by form name
    for (const char* sub : {"sources", "data", "pdf"})
        QDir(dir_.path()).mkpath(QString::fromLatin1(sub));
    // The pictures and help pages, as start-up lays them down.
    copyTree(QDir(Paths::shipped()).filePath("sources"), Paths::sources());
    // Registration comes before the ensure() calls below, which pass nothing but a table name.
    shell::registerTables();
    themes::registerThemeTable();
    designer::registerScratchTables();
    auto& db = db::Database::instance();
    db.open(Paths::dbFile());
    QStringList tables = shell::packTables();
    tables << "cdeskimages"
           << "ucaldata";
    for (const QString& t : tables)
        db.ensure(t);
    for (const char* t : {"days", "months", "packrat"}) {
        const QString file =
            QDir(Paths::shipped()).filePath(QStringLiteral("data/%1.json").arg(QString::fromLatin1(t)));
        if (QFile::exists(file))
            db.loadRows(QString::fromLatin1(t), file);
    }
    session_ = std::make_unique<db::DataSession>(db);
    ok_ = true;
}

ShellFixture::~ShellFixture() {
    // The session was built on the database, so it goes before the database is closed.
    session_.reset();
    db::Database::instance().close();
}

int ShellFixture::rows(const QString& table) {
    db::Cursor& c = session_->use(table);
    c.refresh();
    return c.count();
}

int ShellFixture::rowsOf(const QString& table, const QString& name) {
    db::Cursor& c = session_->use(table);
    c.refresh();
    // The name column differs between tables, so it is looked up for each one.
    const QString field = shell::nameField(table);
    int n = 0;
    for (c.goTop(); !c.eof(); c.skip())
        if (c.value(field).toString().trimmed() == name)
            ++n;
    return n;
}

#include "shell/installroot.h"

#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace calendra::shell {

namespace {

Error unusableRoot(const QString& root, const QString& why) {
    return Error(
        QStringLiteral("Calendra cannot use its folder %1: %2.\n\n"
                       "Make the folder writable, or set CALENDRA_HOME to a folder you can write to.")
            .arg(QDir::toNativeSeparators(root), why));
}

void makeWritableFolder(const QString& root, const QString& folder) {
    if (!QDir().mkpath(folder))
        throw unusableRoot(
            root, QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(folder)));
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".probe-XXXXXX")));
    if (!probe.open())
        throw unusableRoot(
            root, QStringLiteral("nothing can be written in %1").arg(QDir::toNativeSeparators(folder)));
}

} // namespace

int layDownMissing(const QString& from, const QString& to) {
    if (from.isEmpty() || !QFileInfo(from).isDir())
        return 0;
    const QDir src(from);
    int copied = 0;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = src.relativeFilePath(file);
        const QString target = QDir(to).filePath(rel);
        const QFileInfo info(target);
        if (info.exists() || info.isSymLink())
            continue; // the user's file (or link) stays as it is
        if (!QDir().mkpath(info.absolutePath()) || !QFile::copy(file, target))
            throw Error(
                QStringLiteral("Calendra cannot lay down %1 in %2.").arg(rel, QDir::toNativeSeparators(to)));
        // Shipped files may be read-only in the shipped copy; the user's copy is theirs to change.
        QFile::setPermissions(target,
                              QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
        ++copied;
    }
    return copied;
}

void createMissingTables(db::Database& database, const QString& shippedData) {
    const auto& schema = db::Schema::global();
    for (const QString& name : schema.names()) {
        if (database.exists(name))
            continue;
        // Created and filled in one transaction: a table whose shipped rows cannot be loaded is
        // not left behind empty, so the next start tries again.
        const QString rows = QDir(shippedData).filePath(name + QStringLiteral(".json"));
        database.transaction([&] {
            database.create(*schema.find(name));
            if (!shippedData.isEmpty() && QFileInfo(rows).isFile())
                database.loadRows(name, rows);
        });
    }
}

void prepareInstallRoot() {
    const QString root = Paths::root();
    for (const QString& folder : {Paths::sources(), Paths::data(), Paths::pdf()})
        makeWritableFolder(root, folder);

    const QString shipped = Paths::shipped();
    if (!shipped.isEmpty())
        layDownMissing(QDir(shipped).filePath(QStringLiteral("sources")), Paths::sources());

    auto& database = db::Database::instance();
    try {
        database.open(Paths::dbFile());
    } catch (const Error& e) {
        throw unusableRoot(root, e.message());
    }
    createMissingTables(database,
                        shipped.isEmpty() ? QString() : QDir(shipped).filePath(QStringLiteral("data")));
}

} // namespace calendra::shell

/*
 * Derives every folder the program uses from one root, worked out anew on each call, so a pin set
 * through setRoot applies to all later lookups. The shipped copy is the exception: it has its own
 * variable and falls back to the search from the executable.
 */
#include "platform/core/paths.h"
#include "platform/core/programdir.h"

#include <QDir>
#include <QFileInfo>

namespace calendra {

namespace {

QString& pinnedRoot() {
    static QString root;
    return root;
}

} // namespace

void Paths::setRoot(const QString& root) {
    // An empty argument removes the pin, and root() goes back to the environment.
    pinnedRoot() = root.isEmpty() ? QString() : QDir::cleanPath(root);
}

QString Paths::root() {
    if (!pinnedRoot().isEmpty())
        return pinnedRoot();
    const QString home = qEnvironmentVariable("CALENDRA_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(QDir(home).absolutePath());
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share/calendra"));
}

QString Paths::sources() {
    return QDir(root()).filePath(QStringLiteral("sources"));
}
QString Paths::data() {
    return QDir(root()).filePath(QStringLiteral("data"));
}
QString Paths::pdf() {
    return QDir(root()).filePath(QStringLiteral("pdf"));
}
QString Paths::dbFile() {
    return QDir(data()).filePath(QStringLiteral("calendra.db"));
}

QString Paths::shipped() {
    const QString env = qEnvironmentVariable("CALENDRA_SHARE");
    if (!env.isEmpty())
        return QDir::cleanPath(QDir(env).absolutePath());
    return programShippedCopy();
}

QString Paths::resolve(const QString& name) {
    if (name.isEmpty())
        return sources();
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    const QString inSources = QDir::cleanPath(QDir(sources()).filePath(name));
    // A name with a folder part is never looked up in data: "a/b.jpg" gives sources/a/b.jpg,
    // existing or not.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return inSources;
    // Sources is tried first, so it wins when both folders hold the name.
    if (QFileInfo::exists(inSources))
        return inSources;
    const QString inData = QDir::cleanPath(QDir(data()).filePath(name));
    if (QFileInfo::exists(inData))
        return inData;
    return inSources;
}

} // namespace calendra

/*
 * Searches upwards from the executable for a folder; the two named lookups supply relative paths
 * set by build macros.
 */
#include "platform/core/programdir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace calendra {

QString besideProgram(const QString& relative) {
    if (!QCoreApplication::instance())
        return {};
    QDir dir(QCoreApplication::applicationDirPath());
    // From /opt/app/bin the candidates start there, then /opt/app, /opt and /, where cdUp fails.
    do {
        const QString candidate = QDir::cleanPath(dir.filePath(relative));
        if (QFileInfo(candidate).isDir())
            return candidate;
    } while (dir.cdUp());
    return {};
}

QString programShippedCopy() {
    return besideProgram(QStringLiteral(CALENDRA_SHIPPED_SUBDIR));
}

QString programModuleFolder() {
    return besideProgram(QStringLiteral(CALENDRA_MODULE_SUBDIR));
}

} // namespace calendra

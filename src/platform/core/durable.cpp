/*
 * Opens a path, has the system flush it and reports the outcome, for a file's data or a folder's
 * entries.
 */
#include "platform/core/durable.h"
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace calendra {

namespace {

bool flush(const QString& path, int flags, bool dataOnly) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    int r;
    // A flush interrupted by a signal is repeated.
    do {
        r = dataOnly ? ::fdatasync(fd) : ::fsync(fd);
    } while (r != 0 && errno == EINTR);
    // close may overwrite errno, which the test below still needs.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return r == 0 || (!dataOnly && (errno == EINVAL || errno == EROFS));
}

} // namespace

bool flushFile(const QString& path) {
    return flush(path, O_RDONLY, true);
}

bool flushFolder(const QString& folder) {
    return flush(folder, O_RDONLY | O_DIRECTORY, false);
}

} // namespace calendra

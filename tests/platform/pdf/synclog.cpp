// Loaded with LD_PRELOAD by the test of file flushes: logs each flush and rename the process
// makes, as "flush <path>", "flushdir <path>" and "rename <from> <to>" (a new name given by a
// link counts as one), one line each, its words apart by tabs, to the file named by CALENDRA_SYNC_LOG, then
// does the call.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void logLine(const char* what, const char* a, const char* b) {
    const char* file = getenv("CALENDRA_SYNC_LOG");
    if (!file)
        return;
    char line[3 * PATH_MAX];
    const int n = snprintf(line, sizeof line, "%s\t%s%s%s\n", what, a, b ? "\t" : "", b ? b : "");
    const int fd = open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (n > 0) {
        [[maybe_unused]] const auto w =
            write(fd, line, size_t(n) < sizeof line ? size_t(n) : sizeof line - 1);
    }
    close(fd);
}

// The path of an open file, as the log names it.
bool fdPath(const char* link, char* path) {
    const ssize_t n = readlink(link, path, PATH_MAX - 1);
    if (n <= 0)
        return false;
    path[n] = '\0';
    return true;
}

void logFd(int fd) {
    char link[64], path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    if (!fdPath(link, path))
        return;
    struct stat st {};
    logLine(fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) ? "flushdir" : "flush", path, nullptr);
}

// A relative path as the process sees it, made absolute for the log.
const char* absolute(const char* p, char* buf) {
    if (p[0] == '/' || !getcwd(buf, PATH_MAX))
        return p;
    strncat(buf, "/", PATH_MAX - strlen(buf) - 1);
    strncat(buf, p, PATH_MAX - strlen(buf) - 1);
    return buf;
}

template <class F> F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int fsync(int fd) {
    logFd(fd);
    return next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
    logFd(fd);
    return next<int (*)(int)>("fdatasync")(fd);
}

int rename(const char* from, const char* to) {
    char a[PATH_MAX], b[PATH_MAX];
    const int r = next<int (*)(const char*, const char*)>("rename")(from, to);
    if (r == 0)
        logLine("rename", absolute(from, a), absolute(to, b));
    return r;
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
    char a[PATH_MAX], b[PATH_MAX];
    const int r = next<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
    if (r == 0)
        logLine("rename", fromDir == AT_FDCWD ? absolute(from, a) : from,
                toDir == AT_FDCWD ? absolute(to, b) : to);
    return r;
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    char a[PATH_MAX], b[PATH_MAX];
    const int r = next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromDir, from,
                                                                                           toDir, to, flags);
    if (r == 0)
        logLine("rename", fromDir == AT_FDCWD ? absolute(from, a) : from,
                toDir == AT_FDCWD ? absolute(to, b) : to);
    return r;
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    char a[PATH_MAX], b[PATH_MAX];
    // An unnamed file is linked from its /proc entry: the log names the file as its flush did.
    const bool open = std::strncmp(from, "/proc/self/fd/", 14) == 0 && fdPath(from, a);
    const int r =
        next<int (*)(int, const char*, int, const char*, int)>("linkat")(fromDir, from, toDir, to, flags);
    if (r == 0)
        logLine("rename", open ? a : from, toDir == AT_FDCWD ? absolute(to, b) : to);
    return r;
}

} // extern "C"

#include "shell/installroot.h"

#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/report/layoutswap.h"
#include "shell/scratchtables.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <mutex>
#include <sys/file.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

// Copies `in` (of `size` bytes) to `out` inside the kernel: by copy_file_range, else by sendfile
// (older kernels refuse copy_file_range between two file systems, as a shipped copy under /usr
// and a home folder may be), else through a buffer. Each moves both files' offsets, so a later
// way goes on where an earlier one stopped.
bool copyBytes(int in, int out, off_t size) {
    off_t done = 0;
    while (done < size) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(size - done), 0);
        if (n > 0)
            done += n;
        else if (n == 0)
            return true; // shorter than it was: what there is is copied
        else if (errno != EINTR && errno != EXDEV && errno != EINVAL && errno != ENOSYS &&
                 errno != EOPNOTSUPP)
            return false;
        else if (errno != EINTR)
            break;
    }
    while (done < size) {
        const ssize_t n = ::sendfile(out, in, nullptr, size_t(size - done));
        if (n > 0)
            done += n;
        else if (n == 0)
            return true;
        else if (errno != EINTR && errno != EINVAL && errno != ENOSYS)
            return false;
        else if (errno != EINTR)
            break;
    }
    if (done >= size)
        return true;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
        for (ssize_t at = 0; at < n;) {
            const ssize_t w = ::write(out, buf + at, size_t(n - at));
            if (w < 0 && errno != EINTR)
                return false;
            at += std::max<ssize_t>(w, 0);
        }
    }
}

// Whether anything (a file, a folder, a link, even a dangling one) stands at `path`.
bool standsThere(const QByteArray& path) {
    struct stat st = {};
    return ::lstat(path.constData(), &st) == 0;
}

// Copies a shipped file under a temporary name, then gives it its name unless a file has taken
// that name meanwhile. A copy cut short never stands under the shipped name (the next start lays
// it down again); no sync per file, so a fresh root is laid down in one quick pass. The copy gets
// the shipped file's permissions, and is always its owner's to read and change (shipped files may
// be read-only in the shipped copy).
bool copyShipped(const QByteArray& from, const QByteArray& to) {
    const int slash = to.lastIndexOf('/');
    const QByteArray tmp = to.left(slash + 1) + '.' + to.mid(slash + 1) + ".calendra-part";
    const int in = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    bool copied = false;
    struct stat st = {};
    if (::fstat(in, &st) == 0) {
        constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
        int out = ::open(tmp.constData(), flags, 0600);
        if (out < 0 && errno == EEXIST && ::unlink(tmp.constData()) == 0) // a killed start's
            out = ::open(tmp.constData(), flags, 0600);
        if (out >= 0) {
            copied = copyBytes(in, out, st.st_size) &&
                     ::fchmod(out, (st.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
            copied = ::close(out) == 0 && copied;
        }
    }
    ::close(in);
    if (copied && ::renameat2(AT_FDCWD, tmp.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    ::unlink(tmp.constData());
    return standsThere(to); // a file that took the name meanwhile stays, as any other would
}

Error cannotLayDown(const QString& rel, const QDir& to) {
    return Error(
        QStringLiteral("Calendra cannot lay down %1 in %2.").arg(rel, QDir::toNativeSeparators(to.path())));
}

// Lays down the shipped file `rel` of `from` under `to` unless a file (or link) stands there;
// true when it copied. A file the user has is never touched.
bool layDownOne(const QDir& from, const QDir& to, const QString& rel) {
    const QString target = to.filePath(rel);
    const QByteArray name = QFile::encodeName(target);
    if (standsThere(name))
        return false;
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) ||
        !copyShipped(QFile::encodeName(from.filePath(rel)), name))
        throw cannotLayDown(rel, to);
    return true;
}

// Lays down every shipped file of `from` that `to` lacks, those in `skip` aside. The folders are
// made first, once each; then the files are copied on up to kLayDownThreads threads (the kernel's
// copying of one file's pages runs beside another's), the largest first so that the threads end
// together. A root that has them all is only looked over.
constexpr int kLayDownThreads = 4;

void layDownAll(const QDir& from, const QDir& to, const QStringList& skip) {
    struct Missing {
        QString rel;
        QByteArray from, to;
        qint64 size;
    };
    std::vector<Missing> missing;
    QSet<QString> folders;
    qint64 bytes = 0;
    QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString rel = from.relativeFilePath(it.filePath());
        if (skip.contains(rel))
            continue;
        const QString target = to.filePath(rel);
        QByteArray name = QFile::encodeName(target);
        if (standsThere(name))
            continue;
        folders.insert(QFileInfo(target).absolutePath());
        const qint64 size = it.fileInfo().size();
        bytes += size;
        missing.push_back({rel, QFile::encodeName(it.filePath()), std::move(name), size});
    }
    if (missing.empty())
        return;
    for (const QString& folder : std::as_const(folders))
        if (!QDir().mkpath(folder))
            throw cannotLayDown(to.relativeFilePath(folder), to);
    std::sort(missing.begin(), missing.end(),
              [](const Missing& a, const Missing& b) { return a.size > b.size; });

    std::atomic<size_t> next = 0;
    std::mutex faultMutex;
    std::exception_ptr fault;
    auto copy = [&] {
        for (size_t i; (i = next.fetch_add(1)) < missing.size();) {
            const Missing& m = missing[i];
            if (!copyShipped(m.from, m.to)) {
                const std::lock_guard lock(faultMutex);
                if (!fault)
                    fault = std::make_exception_ptr(cannotLayDown(m.rel, to));
                next = missing.size(); // the others stop too
            }
        }
    };
    // One thread a megabyte or so, up to the most: a few files missing are copied here alone.
    const int helpers = int(std::min<qint64>(kLayDownThreads, bytes >> 20)) - 1;
    std::vector<std::thread> threads;
    for (int h = 0; h < helpers; ++h)
        threads.emplace_back(copy);
    copy();
    for (std::thread& t : threads)
        t.join();
    if (fault)
        std::rethrow_exception(fault);
}

struct HeldLock {
    QString file;
    int fd = -1;
};

HeldLock& heldLock() {
    static HeldLock l;
    return l;
}

} // namespace

void lockInstallRoot() {
    const QString file = QDir(Paths::data()).filePath(QStringLiteral("calendra.lock"));
    HeldLock& held = heldLock();
    if (held.fd >= 0 && held.file == file)
        return;
    unlockInstallRoot();
    const QByteArray name = QFile::encodeName(file);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        throw unusableRoot(
            Paths::root(),
            QStringLiteral("its lock file %1 cannot be opened").arg(QDir::toNativeSeparators(file)));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char buf[64] = {};
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        ::close(fd);
        const QString owner = n > 0 ? QString::fromLatin1(buf, int(n)).trimmed() : QString();
        throw Error(QStringLiteral("Calendra is already running on the folder %1%2.\n\n"
                                   "Only one Calendra can use a folder at a time: close the other one, "
                                   "or set CALENDRA_HOME to another folder.")
                        .arg(QDir::toNativeSeparators(Paths::root()),
                             owner.isEmpty() ? QString() : QStringLiteral(" (process %1)").arg(owner)));
    }
    // The holder's process number, for the message another start gives: written over the last
    // holder's in a fixed width, so that the file is cut only when it has another length (cutting
    // it would wait for the last holder's number to reach the disk).
    const QByteArray pid = QByteArray::number(qint64(::getpid())).leftJustified(20) + '\n';
    struct stat st = {};
    if ((::fstat(fd, &st) == 0 && st.st_size != pid.size() && ::ftruncate(fd, 0) != 0) ||
        ::pwrite(fd, pid.constData(), size_t(pid.size()), 0) != pid.size()) {
        // The number is only for the message; the lock holds without it.
    }
    held.file = file;
    held.fd = fd;
}

void unlockInstallRoot() {
    HeldLock& held = heldLock();
    if (held.fd < 0)
        return;
    ::close(held.fd); // frees the flock
    held.fd = -1;
    held.file.clear();
}

int removeStalePartFiles(const QString& folder) {
    // The names PdfOutput gives its temporary files: ".<name>.XXXXXX.part", then ".XXXXXX" more
    // for the encrypted copy.
    static const QRegularExpression own(
        QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}\\.part(\\.[A-Za-z0-9]{6})?$"));
    int removed = 0;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& fi : entries)
        if (!fi.isSymLink() && fi.isFile() && own.match(fi.fileName()).hasMatch() &&
            QFile::remove(fi.filePath()))
            ++removed;
    return removed;
}

namespace {

bool sameColumns(const QVector<db::Field>& a, const QVector<db::Field>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const db::Field& x, const db::Field& y) {
        return x.name == y.name && x.type == y.type && x.width == y.width && x.decimals == y.decimals;
    });
}

} // namespace

void createMissingTables(db::Database& database, const QString& shippedData, const QStringList& leaveOut) {
    const auto& schema = db::Schema::global();
    QSet<QString> left;
    for (const QString& name : leaveOut)
        left.insert(name.toLower());
    // The shipped rows of the missing tables are read from their files on threads of their own
    // meanwhile, for the columns declared (checked against those made before they are written).
    struct Missing {
        QString name;
        QString rows; // the shipped file, or empty
        std::future<db::Database::ShippedRows> read;
    };
    std::vector<Missing> missing;
    for (const QString& name : schema.names()) {
        if (left.contains(name.toLower()) || database.exists(name))
            continue;
        Missing m{name, {}, {}};
        const QString rows = QDir(shippedData).filePath(name + QStringLiteral(".json"));
        if (!shippedData.isEmpty() && QFileInfo(rows).isFile()) {
            m.rows = rows;
            QVector<db::Field> fields = schema.find(name)->fields;
            for (db::Field& f : fields)
                f.name = f.name.toLower();
            m.read = std::async(std::launch::async, [name, fields, rows] {
                return db::Database::readShippedRows(name, fields, rows);
            });
        }
        missing.push_back(std::move(m));
    }
    if (missing.empty())
        return;
    // All made and filled in one transaction, so a fresh root commits once, not once a table, and
    // a table whose shipped rows cannot be loaded is not left behind empty: the next start tries
    // again.
    database.transaction([&] {
        QVector<db::TableDef> defs;
        for (const Missing& m : missing)
            defs << *schema.find(m.name);
        database.create(defs);
        for (Missing& m : missing) {
            if (!m.read.valid())
                continue;
            db::Database::ShippedRows rows = m.read.get();
            const QVector<db::Field> made = database.columns(m.name);
            if (!sameColumns(rows.fields, made))
                rows = db::Database::readShippedRows(m.name, made, m.rows);
            database.loadRows(m.name, rows);
        }
    });
}

namespace {

// The kinds of value a column holds; fixed-width and long text hold the same kind.
QString kindOf(const db::Field& f) {
    switch (f.type) {
    case db::FieldType::Char:
    case db::FieldType::Memo:
        return QStringLiteral("text");
    case db::FieldType::Numeric:
        return QStringLiteral("a number");
    case db::FieldType::Date:
        return QStringLiteral("a date");
    case db::FieldType::Logical:
        return QStringLiteral("a logical value");
    }
    return {};
}

} // namespace

QStringList conformTables(db::Database& database) {
    const auto& schema = db::Schema::global();
    QSet<QString> scratch;
    for (const db::TableDef& t : designer::scratchTableDefs())
        scratch.insert(t.name.toLower());
    QList<std::pair<QString, db::Field>> missing;
    for (const QString& name : schema.names()) {
        if (scratch.contains(name.toLower()) || !database.exists(name))
            continue;
        QHash<QString, db::Field> has;
        for (const db::Field& f : database.columns(name))
            has.insert(f.name, f);
        // The theme table has a rule of its own for what it may lack (start-up's primec step).
        const bool addsColumns = name.toLower() != QLatin1String("csettings");
        for (const db::Field& want : schema.find(name)->fields) {
            const auto it = has.constFind(want.name.toLower());
            if (it == has.cend()) {
                if (addsColumns)
                    missing.append({name, want});
            } else if (kindOf(*it) != kindOf(want)) {
                throw Error(
                    QStringLiteral(
                        "The database file %1 is not of this version of Calendra: its table %2 holds "
                        "%3 in the column %4, where this version keeps %5. Calendra has not changed "
                        "the file.\n\n"
                        "Start the version of Calendra that made it, or move the file away (or put "
                        "back a copy you saved) and start Calendra again: without it, Calendra starts "
                        "with a new, empty database.")
                        .arg(QDir::toNativeSeparators(database.fileName()), name, kindOf(*it), want.name,
                             kindOf(want)));
            }
        }
    }
    QStringList added;
    if (missing.isEmpty())
        return added;
    database.transaction([&] {
        for (const auto& [table, field] : missing) {
            database.addColumn(table, field);
            added << table + QLatin1Char('.') + field.name;
        }
    });
    return added;
}

void takeInstallRoot() {
    const QString root = Paths::root();
    for (const QString& folder : {Paths::sources(), Paths::data(), Paths::pdf()})
        makeWritableFolder(root, folder);
    lockInstallRoot();
}

void layDownShipped(const QString& shipped, const QString& sources, const QStringList& files) {
    if (shipped.isEmpty())
        return;
    const QDir from(QDir(shipped).filePath(QStringLiteral("sources")));
    for (const QString& rel : files)
        if (QFileInfo(from.filePath(rel)).isFile())
            layDownOne(from, QDir(sources), rel);
}

namespace {

// completeInstallRoot on `database`, leaving the shipped files in `skip` alone and the tables in
// `madeByMore` to `more`; then `more`, if given, on the same connection, while the shipped files
// may still be being laid down.
void completeOn(db::Database& database, const QStringList& skip, const QStringList& madeByMore,
                const std::function<void(db::Database&)>& more) {
    const QString root = Paths::root();
    lockInstallRoot(); // already held after takeInstallRoot: a no-op then
    // With the lock held no other run of this root is writing: what is left is a killed run's.
    removeStalePartFiles(Paths::pdf());
    // A set of layouts a killed run was replacing is finished (or put back) before anything reads them.
    report::finishLayoutSwap();

    // The shipped files are laid down on a thread of their own while the tables are made.
    const QString shipped = Paths::shipped();
    std::exception_ptr layDownFault;
    struct Joined {
        std::thread t;
        ~Joined() {
            if (t.joinable())
                t.join();
        }
    } layDown;
    if (!shipped.isEmpty()) {
        layDown.t = std::thread([&] {
            try {
                const QDir from(QDir(shipped).filePath(QStringLiteral("sources")));
                if (!QFileInfo(from.path()).isDir())
                    return;
                layDownAll(from, QDir(Paths::sources()), skip);
            } catch (...) {
                layDownFault = std::current_exception();
            }
        });
    }

    try {
        database.open(Paths::dbFile());
    } catch (const db::DamagedDatabase&) {
        throw; // says what to do itself: the folder is not at fault
    } catch (const Error& e) {
        throw unusableRoot(root, e.message());
    }
    // A file of another version is made to fit, or refused untouched, before anything is written.
    {
        // Start-up's own writes need not wait for the disk: what a power loss could undo of them
        // (a column added, a missing table made and filled with its shipped rows) is done again
        // at the next start, and the file stays whole.
        const db::Database::RelaxedCommits relaxed(database);
        conformTables(database);
        createMissingTables(database,
                            shipped.isEmpty() ? QString() : QDir(shipped).filePath(QStringLiteral("data")),
                            more ? madeByMore : QStringList());
    }
    if (more)
        more(database);
    if (layDown.t.joinable())
        layDown.t.join();
    if (layDownFault)
        std::rethrow_exception(layDownFault);
}

} // namespace

void completeInstallRoot() {
    completeOn(db::Database::instance(), {}, {}, {});
}

InstallRootCompletion::InstallRootCompletion(const QStringList& skip, const QStringList& madeByMore,
                                             std::function<void(db::Database&)> more)
    : tables_(std::make_unique<db::Database>(QStringLiteral("calendra-start"))) {
    thread_ =
        std::thread([this, skip, madeByMore, more = std::move(more), target = QThread::currentThread()] {
            try {
                completeOn(*tables_, skip, madeByMore, more);
                tables_->handOver(target);
            } catch (...) {
                fault_ = std::current_exception();
                tables_->close();
            }
        });
}

InstallRootCompletion::~InstallRootCompletion() {
    if (thread_.joinable())
        thread_.join();
}

void InstallRootCompletion::finish() {
    if (thread_.joinable())
        thread_.join();
    if (fault_)
        std::rethrow_exception(std::exchange(fault_, nullptr));
    db::Database::instance().adopt(*tables_);
}

void prepareInstallRoot() {
    takeInstallRoot();
    completeInstallRoot();
}

} // namespace calendra::shell

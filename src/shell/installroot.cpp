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
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/file.h>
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

// Copies a shipped file under a temporary name, then gives it its name unless a file has taken
// that name meanwhile. A copy cut short never stands under the shipped name (the next start lays
// it down again); no sync per file, so a fresh root is laid down in one quick pass.
bool copyShipped(const QString& from, const QString& to) {
    const QFileInfo target(to);
    const std::filesystem::path dst = QFile::encodeName(to).toStdString();
    const std::filesystem::path tmp =
        QFile::encodeName(
            QDir(target.absolutePath()).filePath(QStringLiteral(".%1.calendra-part").arg(target.fileName())))
            .toStdString();
    std::error_code ec;
    std::filesystem::copy_file(QFile::encodeName(from).toStdString(), tmp,
                               std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec && ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    std::filesystem::remove(tmp, ec);
    return QFileInfo::exists(to); // a file that took the name meanwhile stays, as any other would
}

// Lays down the shipped file `rel` of `from` under `to` unless a file (or link) stands there;
// true when it copied. A file the user has is never touched.
bool layDownOne(const QDir& from, const QDir& to, const QString& rel) {
    const QString target = to.filePath(rel);
    const QFileInfo info(target);
    if (info.exists() || info.isSymLink())
        return false;
    if (!QDir().mkpath(info.absolutePath()) || !copyShipped(from.filePath(rel), target))
        throw Error(QStringLiteral("Calendra cannot lay down %1 in %2.")
                        .arg(rel, QDir::toNativeSeparators(to.path())));
    // Shipped files may be read-only in the shipped copy; the user's copy is theirs to change.
    QFile::setPermissions(target,
                          QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    return true;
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

void createMissingTables(db::Database& database, const QString& shippedData) {
    const auto& schema = db::Schema::global();
    // The shipped rows of the missing tables are read from their files on threads of their own
    // meanwhile, for the columns declared (checked against those made before they are written).
    struct Missing {
        QString name;
        QString rows; // the shipped file, or empty
        std::future<db::Database::ShippedRows> read;
    };
    std::vector<Missing> missing;
    for (const QString& name : schema.names()) {
        if (database.exists(name))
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

// completeInstallRoot on `database`, leaving the shipped files in `skip` alone; then `more`, if
// given, on the same connection, while the shipped files may still be being laid down.
void completeOn(db::Database& database, const QStringList& skip,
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
                const QDir to(Paths::sources());
                QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
                while (it.hasNext()) {
                    const QString rel = from.relativeFilePath(it.next());
                    if (!skip.contains(rel))
                        layDownOne(from, to, rel);
                }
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
                            shipped.isEmpty() ? QString() : QDir(shipped).filePath(QStringLiteral("data")));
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
    completeOn(db::Database::instance(), {}, {});
}

InstallRootCompletion::InstallRootCompletion(const QStringList& skip, std::function<void(db::Database&)> more)
    : tables_(std::make_unique<db::Database>(QStringLiteral("calendra-start"))) {
    thread_ = std::thread([this, skip, more = std::move(more), target = QThread::currentThread()] {
        try {
            completeOn(*tables_, skip, more);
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

#pragma once
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

namespace calendra::db {
class Database;
}

namespace calendra::shell {

// Makes the installation root ready: the sources, data and pdf folders; the root's lock taken;
// unfinished PDF files of an earlier run removed; the shipped files laid down where missing; the
// database opened; every declared table that is missing created and, when the shipped copy
// holds its rows, filled. Nothing the user has is overwritten.
// Throws calendra::Error with a message for the user when the root cannot be used, or when
// another running Calendra holds it.
void prepareInstallRoot();

// The two halves of prepareInstallRoot, which start-up runs on either side of the hub's first
// paint: takeInstallRoot makes the folders and takes the lock; completeInstallRoot does the rest.
void takeInstallRoot();
void completeInstallRoot();

// completeInstallRoot's work begun on a thread of its own right after takeInstallRoot, so that it
// runs while the first window is made and drawn: the database opened and its tables made on a
// connection of that thread, `more` run on it once the tables are made (while the shipped files may
// still be being laid down), the missing tables in `madeByMore` left for it to make rather than made
// twice; the shipped files in `skip` are left to the
// thread that lays them down meanwhile. The connection is then handed to the thread that made the
// InstallRootCompletion, where finish() waits for the work, throws what it threw (the connection
// closed then), and makes that connection the program's (db::Database::instance()). Joined when
// destroyed; a connection never taken is closed then.
class InstallRootCompletion {
  public:
    InstallRootCompletion(const QStringList& skip, const QStringList& madeByMore,
                          std::function<void(db::Database&)> more);
    ~InstallRootCompletion();
    void finish();

  private:
    std::unique_ptr<db::Database> tables_;
    std::thread thread_;
    std::exception_ptr fault_;
};

// Lays down those of the shipped `files` (relative to the sources folder) that are missing, from
// the shipped copy `shipped` (Paths::shipped()) into `sources` (Paths::sources()). Once the lock
// is taken it may run on any thread.
void layDownShipped(const QString& shipped, const QString& sources, const QStringList& files);

// One Calendra per root: the lock file data/calendra.lock, held by an flock() for as long as
// the process runs (the system frees it when the process ends, however it ends, so the lock of
// a process that died is taken over). Taking it again for the root already held is a no-op.
// Throws calendra::Error naming the process that holds it.
void lockInstallRoot();
void unlockInstallRoot();

// Removes the temporary files that unfinished PDF runs leave beside their output
// (".<name>.XXXXXX.part", and its encrypted copy) from `folder`. Returns how many went.
int removeStalePartFiles(const QString& folder);

// Creates each table declared in the schema that the database lacks, loading
// `shippedData`/<table>.json into it when that file exists; those named in `leaveOut` are left to
// the caller.
void createMissingTables(db::Database& database, const QString& shippedData,
                         const QStringList& leaveOut = {});

// Compares each declared table the database has (the scratch tables aside: they are made anew)
// with its declaration. A column it lacks is added with its blank default, as a file of an older
// version needs (the theme table aside: start-up adds its primec by a rule of its own); a column that holds
// another kind of value than declared (text, number, date, logical) cannot be made to fit, and the file is
// refused before anything is written to it: throws calendra::Error naming the file, the table and the column.
// Returns the columns added, as "table.column".
QStringList conformTables(db::Database& database);

} // namespace calendra::shell

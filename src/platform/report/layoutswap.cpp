#include "platform/report/layoutswap.h"
#include "platform/core/durable.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace calendra::report {

namespace {

const QString kNew = QStringLiteral(".restyle");
const QString kOld = QStringLiteral(".restyle-old");

QString lastError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool renameFile(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The marker, written whole or not at all.
bool writeMarker(const QString& direction, const QStringList& names, QString* error) {
    QJsonObject o;
    o.insert(QStringLiteral("direction"), direction);
    o.insert(QStringLiteral("layouts"), QJsonArray::fromStringList(names));
    QSaveFile f(layoutSwapMarker());
    const QByteArray data = QJsonDocument(o).toJson(QJsonDocument::Compact);
    if (f.open(QIODevice::WriteOnly) && f.write(data) == data.size() && f.commit() &&
        flushFolder(Paths::sources()))
        return true;
    if (error)
        *error = f.errorString();
    return false;
}

// Keeps the file as it is under `kept`: a second name for the same file where the file system
// has them, otherwise a flushed copy.
bool keepOld(const QString& path, const QString& kept) {
    QFile::remove(kept);
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) == 0)
        return true;
    QFile in(path);
    QSaveFile out(kept);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = in.readAll();
    return out.write(data) == data.size() && out.commit();
}

void removeFiles(const QStringList& paths) {
    for (const QString& p : paths)
        QFile::remove(p);
}

// Removes what swaps left beside the layouts: new and old copies and their unfinished writes.
void removeStrays() {
    const QDir dir(Paths::sources());
    const QStringList strays =
        dir.entryList({QStringLiteral("*.layout.json.restyle*"), QStringLiteral(".layouts.swap.*")},
                      QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : strays)
        QFile::remove(dir.filePath(name));
}

} // namespace

QString layoutSwapMarker() {
    return QDir(Paths::sources()).filePath(QStringLiteral(".layouts.swap"));
}

SwapResult swapLayouts(const QVector<Layout>& layouts, const std::function<void(int)>& afterRename) {
    QStringList names, paths, fresh, old;
    for (const Layout& l : layouts) {
        names << l.name;
        paths << Layout::pathFor(l.name);
        fresh << paths.last() + kNew;
        old << paths.last() + kOld;
    }
    // 1. The new files and the old ones kept, all on the disk before anything takes a name.
    try {
        for (int i = 0; i < layouts.size(); ++i) {
            layouts[i].write(fresh[i]);
            if (!keepOld(paths[i], old[i]))
                throw Error(QStringLiteral("The layout %1 cannot be kept while it is replaced (%2).")
                                .arg(names[i], lastError()));
        }
    } catch (const Error& e) {
        removeFiles(fresh + old);
        return {e.message()};
    }
    // 2. From the marker on, the next start finishes whatever a kill leaves undone.
    QString error;
    if (!writeMarker(QStringLiteral("forward"), names, &error)) {
        removeFiles(fresh + old);
        QFile::remove(layoutSwapMarker());
        return {QStringLiteral("the layouts cannot be replaced together (%1).").arg(error)};
    }
    // 3. The renames.
    for (int i = 0; i < layouts.size(); ++i) {
        if (renameFile(fresh[i], paths[i])) {
            if (afterRename)
                afterRename(i + 1);
            continue;
        }
        const QString why = lastError();
        // Those already renamed get their old files back; the marker first says so, for a kill
        // in between.
        bool back = writeMarker(QStringLiteral("back"), names, nullptr);
        for (int j = 0; back && j < i; ++j)
            back = renameFile(old[j], paths[j]);
        if (!back)
            return {QStringLiteral("The layout %1 cannot be replaced (%2), and the layouts already changed "
                                   "cannot be put back now: when Calendra next starts, it gives them all the "
                                   "same theme again.")
                        .arg(names[i], why),
                    false};
        flushFolder(Paths::sources());
        QFile::remove(layoutSwapMarker());
        removeFiles(fresh + old);
        flushFolder(Paths::sources());
        return {QStringLiteral("The layout %1 cannot be replaced (%2).").arg(names[i], why)};
    }
    // 4. Done: the marker goes, then the old files.
    flushFolder(Paths::sources());
    QFile::remove(layoutSwapMarker());
    flushFolder(Paths::sources());
    removeFiles(old);
    return {};
}

void finishLayoutSwap() {
    QFile f(layoutSwapMarker());
    if (f.open(QIODevice::ReadOnly)) {
        const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        f.close();
        static const QRegularExpression plainName(QStringLiteral("^[a-z0-9_]+$"));
        QStringList names;
        for (const QJsonValue& v : o.value(QLatin1String("layouts")).toArray())
            if (plainName.match(v.toString()).hasMatch()) // never a path of any other file
                names << v.toString();
        // Forward: each new file where it has not taken its name yet. Back: each old file, also
        // where it was never replaced (it is the same file then). The first that fails is named.
        auto run = [&](bool forward) -> QString {
            for (const QString& name : names) {
                const QString path = Layout::pathFor(name);
                const QString from = path + (forward ? kNew : kOld);
                if (QFileInfo::exists(from) && !renameFile(from, path))
                    return QStringLiteral("Calendra cannot finish changing the layout %1 (%2): %3.")
                        .arg(name, QDir::toNativeSeparators(path), lastError());
            }
            return {};
        };
        const bool forward = o.value(QLatin1String("direction")).toString() == QLatin1String("forward");
        QString failed = run(forward);
        if (!failed.isEmpty() && forward) // what cannot be finished is put back, every old file being kept
            failed = run(false);
        if (!failed.isEmpty())
            throw Error(failed);
        flushFolder(Paths::sources());
        QFile::remove(layoutSwapMarker());
        flushFolder(Paths::sources());
    }
    removeStrays();
}

} // namespace calendra::report

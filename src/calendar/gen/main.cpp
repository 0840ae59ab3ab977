// Writes the shipped holiday and date-set tables: calendra_calendar_gen <output folder>.
#include "calendar/holidayrules.h"
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <cstdio>

namespace {

// QSaveFile collects the output in a temporary file and commit() puts it in place of path, so a
// failed run leaves an earlier table as it was. A write error also makes commit() return false, so
// the result of write() needs no test of its own.
bool write(const QString& path, const QJsonArray& rows) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(rows).toJson(QJsonDocument::Indented));
    return file.commit();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    using namespace calendra::calendar::rules;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    // The || stops at the first failure, so dateset.json is not tried once holidays.json has
    // failed. The reverse can leave a new holidays.json beside an old dateset.json.
    if (!write(out.filePath(QStringLiteral("holidays.json")),
               holidayRows(kFirstShippedYear, kLastShippedYear)) ||
        !write(out.filePath(QStringLiteral("dateset.json")),
               datesetRows(kFirstShippedYear, kLastShippedYear))) {
        std::fprintf(stderr, "cannot write the shipped tables into %s\n", argv[1]);
        return 1;
    }
    return 0;
}

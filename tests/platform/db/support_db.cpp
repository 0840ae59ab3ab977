/*
 * Gives the database tests a throwaway data file, a sample table and helpers that fill and list
 * it. The constructor opens the shared Database instance on a file in a temporary folder and the
 * destructor closes that same instance, so TempDb objects should follow one another and not
 * overlap.
 */
#include "support_db.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace calendra::db;

TempDb::TempDb() {
    if (!dir_.isValid())
        qFatal("no temporary folder");
    Database::instance().open(QDir(dir_.path()).filePath(QStringLiteral("data/calendra.db")));
}

TempDb::~TempDb() {
    // The destructor body runs before dir_ is destroyed, so the database is closed before its
    // folder is removed.
    Database::instance().close();
}

QString TempDb::writeFile(const QString& name, const QByteArray& content) const {
    const QString path = QDir(dir_.path()).filePath(name);
    QFile f(path);
    // A short write counts as a failure too.
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write a test file");
    return path;
}

TableDef peopleTable() {
    return {QStringLiteral("people"),
            {Field::text(QStringLiteral("name"), 10), Field::number(QStringLiteral("age"), 3),
             Field::number(QStringLiteral("score"), 6, 2), Field::date(QStringLiteral("born")),
             Field::logical(QStringLiteral("active")), Field::memo(QStringLiteral("notes"))},
            {Tag{QStringLiteral("name"), QStringLiteral("name")},
             Tag{QStringLiteral("age"), QStringLiteral("age")},
             Tag{QStringLiteral("born"), QStringLiteral("born")}}};
}

void addPeople(Cursor& c, const QList<std::pair<QString, double>>& rows) {
    for (const auto& [name, age] : rows)
        c.append({{QStringLiteral("name"), name}, {QStringLiteral("age"), age}});
}

QStringList names(Cursor& c, const QString& field) {
    QStringList out;
    // Starts from the top wherever the cursor stood, and leaves it at eof.
    for (c.goTop(); !c.eof(); c.skip())
        out << c.text(field);
    return out;
}

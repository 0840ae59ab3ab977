#pragma once
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/db/field.h"

#include <QTemporaryDir>

// A fresh database under a temporary installation root for one test case.
class TempDb {
  public:
    TempDb();
    ~TempDb();
    calendra::db::Database& db() { return calendra::db::Database::instance(); }
    QString root() const { return dir_.path(); }
    QString writeFile(const QString& name, const QByteArray& content) const;

  private:
    QTemporaryDir dir_;
};

// A small table with one column of each kind and two tags.
calendra::db::TableDef peopleTable();
// Appends rows (name, age) to `people` through a cursor.
void addPeople(calendra::db::Cursor& c, const QList<std::pair<QString, double>>& rows);
// The names of the visible rows in the cursor's order, trimmed (moves the cursor).
QStringList names(calendra::db::Cursor& c, const QString& field = QStringLiteral("name"));

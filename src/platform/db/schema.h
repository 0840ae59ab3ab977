#pragma once
#include "platform/db/field.h"
#include <QHash>
#include <QStringList>

namespace calendra::db {

// Every table of the system, declared in code. Each module adds its own tables with a
// register function called at start-up (and by the tests that need them).
class Schema {
  public:
    static Schema& global();
    void declare(const TableDef& def); // replaces a declaration of the same name
    const TableDef* find(const QString& name) const;
    QStringList names() const; // in declaration order

  private:
    QStringList order_;
    QHash<QString, TableDef> tables_;
};

// The project column of a declared table ("wl_calname", "calname", ...); "" when it has none.
QString projectField(const QString& table);

} // namespace calendra::db

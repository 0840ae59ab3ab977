#pragma once
#include <QString>
#include <QStringList>

namespace calendra::db {
class DataSession;
}

namespace calendra::shell {

// The tables keyed by the project name (every kind's, lastpick and the shared ones), and those a
// Delete empties of a project (lastpick keeps its row).
QStringList projectTables();
QStringList deleteTables();
// Name column of a project table.
QString nameField(const QString& table);

// English month names, January first; what wl_stmonth stores whatever names the user chose.
QString englishMonth(int month);

// True when a project of that name exists: a row of the project-list kind's table.
bool projectExists(db::DataSession& s, const QString& name);

enum class CreateResult { Created, Exists, Blank };
// Writes the rows of a new project (129 for the six kinds) in one transaction: a failure leaves no
// part of it.
CreateResult createProject(db::DataSession& s, const QString& name, int startMonth, int startYear);

// Marks the project's rows deleted in the delete tables, in one transaction.
void deleteProject(db::DataSession& s, const QString& name);

// Names of every project (the project-list kind's rows), trailing blanks removed, sorted by
// character codes.
QStringList projectList(db::DataSession& s);

// sformname of the project's first lastpick row in scalname order; empty when none.
QString lastDesigner(db::DataSession& s, const QString& name);

} // namespace calendra::shell

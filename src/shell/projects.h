#pragma once
#include <QString>
#include <QStringList>

namespace calendra::db {
class DataSession;
}

namespace calendra::shell {

// The twelve tables keyed by the project name, and the eleven a Delete empties of a project
// (lastpick keeps its row).
QStringList projectTables();
QStringList deleteTables();
// Name column of a project table.
QString nameField(const QString& table);

// English month names, January first; what wl_stmonth stores whatever names the user chose.
QString englishMonth(int month);

// True when a project of that name exists: a cannualimages row, the project register.
bool projectExists(db::DataSession& s, const QString& name);

enum class CreateResult { Created, Exists, Blank };
// Writes the 129 rows of a new project in one transaction: a failure leaves no part of it.
CreateResult createProject(db::DataSession& s, const QString& name, int startMonth, int startYear);

// Marks the project's rows deleted in the eleven tables, in one transaction.
void deleteProject(db::DataSession& s, const QString& name);

// Names of every project (cannualimages rows), trailing blanks removed, sorted by character codes.
QStringList projectList(db::DataSession& s);

// sformname of the project's first lastpick row in scalname order; empty when none.
QString lastDesigner(db::DataSession& s, const QString& name);

} // namespace calendra::shell

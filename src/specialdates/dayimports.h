#pragma once
#include "specialdates/dbftable.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace calendra::db {
class DataSession;
}

namespace calendra::specialdates {

// The fields of one line of the import file: separated by ",", a field that begins with "_"
// runs to the next "_" (so it may hold commas); double quotes are ordinary characters.
QStringList splitImportLine(const QString& line);
// A month/day/year date such as "01/31/2006"; an invalid date when there is no such day.
QDate importDate(const QString& text);

struct CsvImportResult {
    int lines = 0;        // rows appended to mydateimport
    int skipped = 0;      // lines whose date does not exist
    QString firstSkipped; // the first of them, as it stands in the file
};

// The CSV import: empties `mydateimport`, appends the lines of data/myimport.csv to it and
// writes each line's text into its day of the project's cdata row of that month (da1..da31,
// the later line winning). A missing or unreadable file throws calendra::Error after
// mydateimport has been emptied, with no day text changed.
CsvImportResult importCsv(db::DataSession& session, const QString& calname);
QString csvImportFile(); // data/myimport.csv

struct OldImport {
    QString error;                   // set when nothing can be imported
    QVector<DbfTable::Field> fields; // of the old table
    QVector<DbfTable::Row> rows;     // the project's live rows, in stored order
};

// The previous version's day texts of `calname` from cdata.dbf in `folder`: every row whose
// trimmed calname equals the trimmed project name and that is not marked deleted. A folder
// without the file, a file that cannot be read as a table or one without calname, mo and
// da1..da38 gives an error text.
OldImport readOldDayTexts(const QString& folder, const QString& calname);
// Replaces all 38 day texts of each of the project's cdata rows that has an old row of the same
// mo, in one transaction. Returns the number of rows written.
int applyOldDayTexts(db::DataSession& session, const QString& calname, const OldImport& old);

} // namespace calendra::specialdates

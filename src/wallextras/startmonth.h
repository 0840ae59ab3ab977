#pragma once
#include "platform/ui/screen.h"

class QComboBox;

namespace calendra::db {
class Database;
}

namespace calendra::wallextras {

// "Starting Month": the month and year a wall calendar project begins with. "Close" writes them
// on the project's 14 rows; the window's close box writes nothing.
class startmonth : public ui::Screen {
    Q_OBJECT
  public:
    // The project, the designer's page number (1-12 preset the month; 0, 13 leave it unchosen)
    // and the year of that page.
    startmonth(const QString& calname, int page, int year, QWidget* parent = nullptr);
    void closeAndWrite(); // "Close"

  private:
    QComboBox* months_ = nullptr;
};

// "Close"'s writing, for page numbers 0 to 13: on the first row (stored order) of each page of
// project `calname` (names compared exactly, trimmed) `wl_styear` := year and, when `month` is 1 to
// 12, `wl_stmonth` := its English name. Missing pages are skipped. One transaction.
void writeStartMonth(db::Database& database, const QString& calname, int month, int year);

} // namespace calendra::wallextras

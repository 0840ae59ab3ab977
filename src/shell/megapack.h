#pragma once
#include "platform/ui/screen.h"
#include <QStringList>

namespace calendra::db {
class Database;
}

namespace calendra::shell {

// The tables the maintenance pass packs, in order; the first reindexedTableCount() (twelve for the
// six kinds) get their key tag rebuilt.
QStringList packTables();
int reindexedTableCount();

// One failed table of a pass: its name and what went wrong.
struct PackFailure {
    QString table;
    QString error;
};

// Packs every table of the list, each in its own transaction: a table that fails keeps its
// rows and tag, and the pass goes on with the next one.
QVector<PackFailure> maintenancePass(db::Database& db);

// Maintenance: "Cleanup Cache" runs the pass and closes; CLOSE or the close box touch nothing.
class megapack : public ui::Screen {
    Q_OBJECT
  public:
    explicit megapack(QWidget* parent = nullptr);
    void cleanup();
};

} // namespace calendra::shell

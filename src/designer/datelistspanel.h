#pragma once
#include "platform/db/datasession.h"
#include <QTableWidget>
#include <QWidget>

namespace calendra::designer {

// Builds the two print-choice lists in the scratch tables: the project list (distinct pairs of
// c_checked and calname over every cdata row, by calname) and the date-set list `tdateset`
// (distinct triples of ds_checked, ds_id and ds_expire over dateset, by ds_id). Both tables are
// emptied first; both lists end on their first row.
void buildDateLists(db::DataSession& session, const QString& projectListTable = QStringLiteral("ucaldata"));

// The selection sync: writes the project list's ticks into c_checked of every cdata row of
// that project, and the date-set list's ticks into ds_checked of every dateset row of that set
// (names compared exactly after trimming; a name listed twice ends with its last row's tick).
// Both lists are left past their last row. Runs in one transaction.
void selectionSync(db::DataSession& session, const QString& projectListTable = QStringLiteral("ucaldata"));

// The two check lists: "My Date Sets" over the project list and "Subscription Date Sets" over
// `tdateset`. Only the check boxes edit (the scratch row); names and dates are read-only.
class DateListsPanel : public QWidget {
    Q_OBJECT
  public:
    DateListsPanel(db::DataSession& session, const QString& projectListTable, QWidget* parent = nullptr);

    // Fills both grids from the scratch tables.
    void refill();
    QTableWidget* projectGrid() const { return grid1_; }
    QTableWidget* dateSetGrid() const { return grid2_; }
    // As a tick in a grid row (0-based): writes the scratch row.
    void setProjectChecked(int row, bool checked);
    void setDateSetChecked(int row, bool checked);

  private:
    void onItemChanged(QTableWidget* grid, const QString& table, const QString& field,
                       QTableWidgetItem* item);
    db::DataSession& session_;
    QString projectTable_;
    QTableWidget* grid1_;
    QTableWidget* grid2_;
    bool filling_ = false;
};

} // namespace calendra::designer

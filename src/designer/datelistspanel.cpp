/*
 * Carries print choices from the stored tables cdata and dateset into two scratch lists, shows
 * these as grids with check boxes, and writes the ticks back. buildDateLists comes first, then
 * refill puts the lists into the grids. A tick changes only its scratch row; selectionSync copies
 * it to the stored rows. Building the lists again before a sync therefore discards the ticks made
 * since.
 */
#include "designer/datelistspanel.h"
#include "designer/scratchtables.h"
#include "platform/core/dates.h"
#include "platform/db/database.h"
#include "platform/ui/guard.h"
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace calendra::designer {

void buildDateLists(db::DataSession& session, const QString& projectListTable) {
    // The lists are made again at every opening from cdata and dateset: a commit that does not
    // wait for the disk loses nothing.
    db::Database::RelaxedCommits relaxed(session.database());
    ensureScratchTables(session.database());
    // The tick is part of what makes a pair distinct: a project with both ticked and unticked rows
    // appears twice in the list.
    struct Pair {
        bool checked;
        QString name;
    };
    QVector<Pair> pairs;
    db::Cursor& cdata = session.use(QStringLiteral("cdata"));
    // A filter still set on the cursor would hide projects from the list.
    cdata.setFilter(nullptr);
    for (cdata.goTop(); !cdata.eof(); cdata.skip()) {
        Pair p{cdata.value(QStringLiteral("c_checked")).toBool(),
               cdata.value(QStringLiteral("calname")).toString()};
        // Keeps the first of equal pairs. Names are compared here as stored, without trimming, and
        // each row is checked against all pairs found so far.
        if (std::none_of(pairs.begin(), pairs.end(),
                         [&](const Pair& q) { return q.checked == p.checked && q.name == p.name; }))
            pairs.append(p);
    }
    // Stable, so two entries of one name stay in the order they were read. That order matters
    // later, because the sync lets the last entry win.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& a, const Pair& b) { return a.name < b.name; });

    // The expiry date counts too: one set stored with two dates gives two rows.
    struct Triple {
        bool checked;
        QString id;
        QDate expire;
    };
    QVector<Triple> sets;
    db::Cursor& dateset = session.use(QStringLiteral("dateset"));
    for (dateset.goTop(); !dateset.eof(); dateset.skip()) {
        Triple t{dateset.value(QStringLiteral("ds_checked")).toBool(),
                 dateset.value(QStringLiteral("ds_id")).toString(),
                 dateset.value(QStringLiteral("ds_expire")).toDate()};
        if (std::none_of(sets.begin(), sets.end(), [&](const Triple& q) {
                return q.checked == t.checked && q.id == t.id && q.expire == t.expire;
            }))
            sets.append(t);
    }
    std::stable_sort(sets.begin(), sets.end(), [](const Triple& a, const Triple& b) { return a.id < b.id; });

    // Reading is finished before the first zap, and one transaction covers both tables, so the two
    // lists are replaced together.
    session.database().transaction([&] {
        db::Cursor& list = session.use(projectListTable);
        list.zap();
        for (const Pair& p : pairs)
            list.append({{QStringLiteral("c_checked"), p.checked}, {QStringLiteral("calname"), p.name}});
        list.goTop();
        db::Cursor& tds = session.use(QStringLiteral("tdateset"));
        tds.zap();
        for (const Triple& t : sets)
            tds.append({{QStringLiteral("ds_checked"), t.checked},
                        {QStringLiteral("ds_id"), t.id},
                        {QStringLiteral("ds_expire"), t.expire}});
        tds.goTop();
    });
}

// For each list row the whole stored table is scanned, since several rows can belong to one name:
// 5 list rows against 12 stored rows make 60 comparisons.
void selectionSync(db::DataSession& session, const QString& projectListTable) {
    session.database().transaction([&] {
        db::Cursor& tds = session.use(QStringLiteral("tdateset"));
        db::Cursor& dateset = session.use(QStringLiteral("dateset"));
        for (tds.goTop(); !tds.eof(); tds.skip()) {
            const QString id = tds.value(QStringLiteral("ds_id")).toString().trimmed();
            const bool checked = tds.value(QStringLiteral("ds_checked")).toBool();
            for (dateset.goTop(); !dateset.eof(); dateset.skip()) {
                // Only the identifier is compared, not the expiry date, so a tick reaches the rows
                // of that set whatever their date. Trimming both sides keeps padding from spoiling
                // the match.
                if (dateset.value(QStringLiteral("ds_id")).toString().trimmed() == id)
                    dateset.replace(QStringLiteral("ds_checked"), checked);
            }
        }
        db::Cursor& list = session.use(projectListTable);
        db::Cursor& cdata = session.use(QStringLiteral("cdata"));
        // With a filter left on, the hidden rows of a project would keep their old tick.
        cdata.setFilter(nullptr);
        for (list.goTop(); !list.eof(); list.skip()) {
            const QString name = list.value(QStringLiteral("calname")).toString().trimmed();
            const bool checked = list.value(QStringLiteral("c_checked")).toBool();
            for (cdata.goTop(); !cdata.eof(); cdata.skip()) {
                if (cdata.value(QStringLiteral("calname")).toString().trimmed() == name)
                    cdata.replace(QStringLiteral("c_checked"), checked);
            }
        }
    });
}

namespace {
// Makes an empty grid without visible headers. NoEditTriggers stops typing in the cells, while
// check boxes still answer clicks because they depend on the item flags.
QTableWidget* makeGrid(const QString& name, const QStringList& captions, QWidget* parent) {
    auto* g = new QTableWidget(0, captions.size(), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(captions);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setShowGrid(false);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}
} // namespace

DateListsPanel::DateListsPanel(db::DataSession& session, const QString& projectListTable, QWidget* parent)
    : QWidget(parent), session_(session), projectTable_(projectListTable) {
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    auto* heading = new QLabel(QStringLiteral("  Select Date Sets to Print "), this);
    heading->setObjectName(QStringLiteral("Label3"));
    auto* l4 = new QLabel(QStringLiteral("My Date Sets"), this);
    l4->setObjectName(QStringLiteral("Label4"));
    grid1_ = makeGrid(QStringLiteral("Grid1"), {QString(), QStringLiteral("My Dates")}, this);
    auto* l5 = new QLabel(QStringLiteral("Subscription Date Sets"), this);
    l5->setObjectName(QStringLiteral("Label5"));
    grid2_ = makeGrid(QStringLiteral("Grid2"),
                      {QString(), QStringLiteral("Subscription Dates"), QStringLiteral("Exp.")}, this);
    lay->addWidget(heading);
    lay->addWidget(l4);
    lay->addWidget(grid1_, 1);
    lay->addWidget(l5);
    lay->addWidget(grid2_, 1);
    // itemChanged also fires when the program changes an item, which is why refill has to mute the
    // handler. Both grids share that handler and differ only in the table and field passed to it.
    connect(grid1_, &QTableWidget::itemChanged, this, ui::guarded([this](QTableWidgetItem* it) {
                onItemChanged(grid1_, projectTable_, QStringLiteral("c_checked"), it);
            }));
    connect(grid2_, &QTableWidget::itemChanged, this, ui::guarded([this](QTableWidgetItem* it) {
                onItemChanged(grid2_, QStringLiteral("tdateset"), QStringLiteral("ds_checked"), it);
            }));
}

void DateListsPanel::refill() {
    // While this is set, the items created below do not write their own values back to the scratch
    // tables.
    filling_ = true;
    auto fill = [&](QTableWidget* g, const QString& table, const QString& flag, const QStringList& cols) {
        db::Cursor& c = session_.use(table);
        g->setRowCount(0);
        for (c.goTop(); !c.eof(); c.skip()) {
            const int row = g->rowCount();
            g->insertRow(row);
            auto* check = new QTableWidgetItem;
            check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            check->setCheckState(c.value(flag).toBool() ? Qt::Checked : Qt::Unchecked);
            // The record number ties the grid row to its scratch row, so the handler needs no link
            // between grid position and table order.
            check->setData(Qt::UserRole, c.recno());
            g->setItem(row, 0, check);
            for (int i = 0; i < cols.size(); ++i) {
                const QVariant v = c.value(cols[i]);
                // Dates get the program's date text; other values lose their padding.
                const QString text =
                    v.typeId() == QMetaType::QDate ? dates::toText(v.toDate()) : v.toString().trimmed();
                auto* it = new QTableWidgetItem(text);
                it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                // Column 0 holds the check box, so the fields start at column 1: ds_id goes to
                // column 1 and ds_expire to column 2.
                g->setItem(row, i + 1, it);
            }
        }
        g->resizeColumnToContents(0);
        // The loop ends past the last row; this puts the cursor back on the first.
        c.goTop();
    };
    fill(grid1_, projectTable_, QStringLiteral("c_checked"), {QStringLiteral("calname")});
    fill(grid2_, QStringLiteral("tdateset"), QStringLiteral("ds_checked"),
         {QStringLiteral("ds_id"), QStringLiteral("ds_expire")});
    filling_ = false;
}

void DateListsPanel::onItemChanged(QTableWidget*, const QString& table, const QString& field,
                                   QTableWidgetItem* item) {
    // Text cells carry no record number, so only the check column may go on to the write.
    if (filling_ || item->column() != 0)
        return;
    db::Cursor& c = session_.use(table);
    // If the cursor cannot go to the record, nothing is written.
    if (c.go(item->data(Qt::UserRole).toLongLong()))
        c.replace(field, item->checkState() == Qt::Checked);
}

// Writes nothing itself: changing the item emits itemChanged, and onItemChanged stores the tick. A
// row outside the grid is ignored, and setting the state an item already has emits no signal.
void DateListsPanel::setProjectChecked(int row, bool checked) {
    if (QTableWidgetItem* it = grid1_->item(row, 0))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Takes the same path through the item's signal, ending in tdateset.
void DateListsPanel::setDateSetChecked(int row, bool checked) {
    if (QTableWidgetItem* it = grid2_->item(row, 0))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace calendra::designer

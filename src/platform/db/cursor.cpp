/*
 * Keeps a table's live rows in memory and walks them through a sorted list of visible record
 * numbers. Calls that touch rows generally go through fresh() first, which reads the rows on first
 * use or again after a reset, and then work on that cache. Writes go to Database, which reports
 * them back through the listener methods, so a cursor learns of its own changes in the same way as
 * the other cursors on the table. A result cursor is filled once by its constructor, has no
 * database behind it and refuses writes.
 */
#include "platform/db/cursor.h"
#include "platform/core/error.h"
#include "platform/db/database.h"
#include "platform/db/values.h"

#include <algorithm>
#include <map>
#include <utility>

namespace calendra::db {

using namespace detail;

// ---- Record ----

QVariant Record::value(const QString& field) const {
    // The keys of values are lower case, so the name asked for is folded to match. An absent field
    // throws instead of reading as an invalid value.
    auto it = values.constFind(field.toLower());
    if (it == values.cend())
        throw Error(origin.isEmpty() ? QStringLiteral("Unknown field %1").arg(field)
                                     : QStringLiteral("%1 has no field %2").arg(origin, field));
    return *it;
}

QString Record::text(const QString& field) const {
    return textOf(value(field));
}
double Record::number(const QString& field) const {
    return value(field).toDouble();
}
bool Record::logical(const QString& field) const {
    return value(field).toBool();
}

// ---- Cursor ----

// The cursor keeps every live row of its table (a few thousand at most) and the ids of the
// visible ones in the current order. The current row is known by its id, so it stays current
// while other rows come and go; a current row that leaves the visible set (removed, or
// replaced out of the filter) stays current until the cursor moves.
struct Cursor::Impl : TableListener {
    // Not owned. The destructor calls unwatch() through it, so the database must outlive a table
    // cursor; it stays null for a result.
    Database* db = nullptr;
    QString table;
    QString alias;
    bool result = false;

    QVector<Field> fields;
    // Column name to index in fields. It must be rebuilt by indexFields() whenever fields is
    // replaced.
    QHash<QString, int> fieldIndex;
    QVector<Tag> tags;
    // Ordered by record number, which is storage order, so rebuild() needs no sort when no tag is
    // set.
    std::map<qint64, Record> rows;

    // The tag is remembered by name across readings; orderCol is the column index found from it,
    // -1 for storage order.
    QString orderTag;
    int orderCol = -1;
    RowPredicate filter;
    // The condition continueLocate() repeats.
    RowPredicate lastLocate;

    // Record numbers of the rows that pass the filter, in the current order. The binary searches
    // below rely on it being sorted.
    QVector<qint64> vis;
    // The inverse of vis, built on demand by indexPositions(). A change of vis sets posDirty,
    // because an insertion or removal shifts the positions behind it.
    QHash<qint64, int> posOf;
    bool posDirty = true;

    qint64 cur = 0; // 0: eof
    bool bofFlag = false;
    Record detached; // the current row after it was removed
    // Set when the cached rows no longer match the table. Until the next reading the listener
    // calls are ignored.
    bool stale = false;
    bool loaded = false;       // false until the rows are first read (Read::OnFirstUse)
    RowPredicate locateOnLoad; // locateOnFirstRead()'s match, until the first reading
    // Old record number to new one after a pack; reload() uses it once to carry the current row
    // over.
    QHash<qint64, qint64> renumbered;

    // A result was never registered. When the constructor throws before watch(), unwatch() finds
    // no entry and changes nothing.
    ~Impl() override {
        if (db && !result)
            db->unwatch(table, this);
    }

    // -- listener --
    void rowAdded(qint64 rid, const QHash<QString, QVariant>& values) override {
        // The row is already in the table, so the reading that a stale cursor still has to do will
        // bring it in.
        if (stale)
            return;
        Record r;
        r.values = values;
        r.origin = describe();
        // Stored before the filter sees it. If the filter throws, Database::notify() resets this
        // cursor and the rows are read again.
        rows[rid] = std::move(r);
        if (visibleRow(rows[rid]))
            insertVisible(rid);
    }
    void rowChanged(qint64 rid, const QHash<QString, QVariant>& changes) override {
        if (stale)
            return;
        auto it = rows.find(rid);
        if (it == rows.end()) {
            // A removed row that is still current lives in detached, so a write to it is copied
            // there and value() gives the new data.
            if (rid == cur)
                for (auto c = changes.cbegin(); c != changes.cend(); ++c)
                    detached.values[c.key()] = *c;
            return;
        }
        // was tells whether the row is in vis now, and must be taken before vis changes; the later
        // now is the filter's answer for the new values.
        const bool was = isVisible(rid);
        bool orderChanged = false;
        const QString orderField = orderCol >= 0 ? fields[orderCol].name : QString();
        for (auto c = changes.cbegin(); c != changes.cend(); ++c) {
            QVariant& slot = it->second.values[c.key()];
            // Compared before the slot is overwritten. Values that compare equal under the
            // column's type do not count as a move.
            if (c.key() == orderField && compare(fields[orderCol].type, slot, *c) != 0)
                orderChanged = true;
            slot = *c;
        }
        const bool now = visibleRow(it->second);
        // Unchanged membership needs no work unless a visible row's sort value moved: a row going
        // from 5 to 9 must be taken out and put back behind the one with 7.
        if (was == now && !(now && orderChanged))
            return;
        // Taken out before the insertion, because the row's new value at its old place would leave
        // vis unsorted for the binary search.
        if (was)
            removeVisible(rid);
        if (now)
            insertVisible(rid);
    }
    void rowRemoved(qint64 rid) override {
        if (stale)
            return;
        auto it = rows.find(rid);
        if (it == rows.end())
            return;
        // Copied before the erase below, so the removed row stays readable while it is current.
        if (rid == cur)
            detached = it->second;
        if (isVisible(rid))
            removeVisible(rid);
        rows.erase(it);
    }
    void tableReset(const QHash<qint64, qint64>& map) override {
        // Only marks the cache as outdated; the reading waits for the next use, so a series of
        // resets costs one reading.
        if (!stale)
            renumbered = map;
        else if (!map.isEmpty() || !renumbered.isEmpty())
            renumbered.clear(); // two packs in a row: positions are no longer known
        stale = true;
    }

    // -- helpers --
    void fresh() {
        // loaded is tested first: a cursor opened with OnFirstUse is stale as well, but needs the
        // top row and the pending locate that load() gives.
        if (!loaded)
            load();
        else if (stale)
            reload(true);
    }

    // The first reading, on the top row.
    void load() {
        reload(false);
        // Set after reload() has succeeded, so a missing table is reported again at the next use.
        loaded = true;
        moveTo(0);
        // The pending match is cleared before it runs, so it runs once even if it throws.
        if (RowPredicate pred = std::exchange(locateOnLoad, nullptr)) {
            lastLocate = pred;
            scanFrom(0, lastLocate);
        }
    }

    // Reads columns, tags and rows anew, finds the order again by its name, and puts the cursor
    // back on its row or at eof.
    void reload(bool keepCurrent) {
        qint64 keep = keepCurrent ? cur : 0;
        // If a pack turned rows 2 and 5 into 1 and 2, a current row 5 becomes 2. A row the pack
        // dropped is not in the map and becomes 0, which is eof.
        if (keep && !renumbered.isEmpty())
            keep = renumbered.value(keep, 0);
        renumbered.clear();
        stale = false;
        if (!result) {
            fields = db->columns(table);
            tags = db->tags(table);
            indexFields();
            rows.clear();
            const QString origin = describe();
            db->readRows(table, fields, [this, &origin](qint64 rid, QHash<QString, QVariant>&& v) {
                Record r;
                r.values = std::move(v);
                r.origin = origin;
                rows.emplace(rid, std::move(r));
            });
            // The column index may have changed, so it is looked up again. A tag that is gone, or
            // whose column is gone, falls back to storage order without an error.
            orderCol = -1;
            if (!orderTag.isEmpty()) {
                const Tag* t = findTag(orderTag);
                if (t)
                    orderCol = fieldIndex.value(t->column.toLower(), -1);
                if (orderCol < 0)
                    orderTag.clear();
            }
        }
        rebuild();
        // Tested against rows and not vis, so a current row that the filter hides stays current.
        if (keep && rows.count(keep)) {
            cur = keep;
        } else {
            cur = 0;
        }
        // The current row is now either in rows or eof, so the copy of a removed one has no
        // further use.
        detached = Record();
    }

    void indexFields() {
        fieldIndex.clear();
        for (int i = 0; i < fields.size(); ++i)
            fieldIndex.insert(fields[i].name, i);
    }

    const Tag* findTag(const QString& name) const {
        for (const Tag& t : tags)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                return &t;
        return nullptr;
    }

    int fieldAt(const QString& name) const {
        const int i = fieldIndex.value(name.toLower(), -1);
        if (i < 0)
            throw Error(QStringLiteral("%1 has no field %2").arg(describe(), name));
        return i;
    }

    QString describe() const {
        return result ? QStringLiteral("Result %1").arg(alias) : QStringLiteral("Table %1").arg(table);
    }

    bool visibleRow(const Record& r) const { return !filter || filter(r); }

    // Needs an order to be set and a row held in rows, with a value for the order column.
    const QVariant& orderValue(qint64 rid) const {
        return rows.at(rid).values.find(fields[orderCol].name).value();
    }

    // Whether row a comes before row b in the current order.
    bool before(qint64 a, qint64 b) const {
        if (orderCol >= 0) {
            const int c = compare(fields[orderCol].type, orderValue(a), orderValue(b));
            if (c != 0)
                return c < 0;
        }
        // Equal values fall back to the record number, so a row has exactly one place. The stable
        // sort in rebuild() agrees, because it starts from record order.
        return a < b;
    }

    // Like before(), but the second row is given by its values: anchor() needs this for a current
    // row that is no longer in rows.
    bool beforeRecord(qint64 a, const Record& rb, qint64 b) const {
        if (orderCol >= 0) {
            const int c =
                compare(fields[orderCol].type, orderValue(a), rb.values.value(fields[orderCol].name));
            if (c != 0)
                return c < 0;
        }
        return a < b;
    }

    // Builds vis from nothing: filters in record order, then sorts by the tag column. A filter
    // that throws leaves vis half filled, which setFilter() repairs.
    void rebuild() {
        vis.clear();
        vis.reserve(qsizetype(rows.size()));
        for (const auto& [rid, rec] : rows)
            if (visibleRow(rec))
                vis << rid;
        if (orderCol >= 0) {
            const QString name = fields[orderCol].name;
            const FieldType type = fields[orderCol].type;
            // The sort values are looked up once and held by pointer, which saves hash lookups in
            // the comparisons. The rows must not change meanwhile.
            QVector<std::pair<const QVariant*, qint64>> keyed;
            keyed.reserve(vis.size());
            for (qint64 rid : vis)
                keyed.push_back({&rows.at(rid).values.find(name).value(), rid});
            std::stable_sort(keyed.begin(), keyed.end(), [type](const auto& a, const auto& b) {
                return compare(type, *a.first, *b.first) < 0;
            });
            for (qsizetype i = 0; i < keyed.size(); ++i)
                vis[i] = keyed[i].second;
        }
        posDirty = true;
    }

    bool isVisible(qint64 rid) {
        indexPositions();
        return posOf.contains(rid);
    }

    // Walks the whole of vis, so it is put off until a position is asked for; a run of appends
    // then pays for one walk.
    void indexPositions() {
        if (!posDirty)
            return;
        posOf.clear();
        posOf.reserve(vis.size());
        for (int i = 0; i < vis.size(); ++i)
            posOf.insert(vis[i], i);
        posDirty = false;
    }

    // The row must be in rows already, as before() reads its value, and must not be in vis yet.
    void insertVisible(qint64 rid) {
        auto at = std::lower_bound(vis.begin(), vis.end(), rid,
                                   [this](qint64 a, qint64 b) { return before(a, b); });
        vis.insert(at, rid);
        posDirty = true;
    }

    // Finds the row by its position and not by its sort value, so it works after rowChanged() has
    // stored the new values.
    void removeVisible(qint64 rid) {
        indexPositions();
        const int i = posOf.value(rid, -1);
        if (i >= 0)
            vis.remove(i);
        posDirty = true;
    }

    // Position of the current row in the visible list; when it is not visible, the position of
    // the first visible row after it. vis.size() at eof.
    int anchor(bool* visible = nullptr) {
        if (visible)
            *visible = false;
        if (cur == 0)
            return int(vis.size());
        indexPositions();
        if (auto it = posOf.constFind(cur); it != posOf.cend()) {
            if (visible)
                *visible = true;
            return *it;
        }
        const Record& r = currentRecord();
        // A hidden or removed row is placed by its own values: with visible sort values 10, 20, 40
        // and a current row of 30, the result is 2, the index of 40.
        auto at = std::lower_bound(vis.begin(), vis.end(), cur,
                                   [this, &r](qint64 a, qint64 b) { return beforeRecord(a, r, b); });
        return int(at - vis.begin());
    }

    const Record& currentRecord() const {
        auto it = rows.find(cur);
        return it == rows.end() ? detached : it->second;
    }

    // Turns an index into a current row and clamps it: with three rows, -1 gives the first row
    // with bof set and 3 gives eof. With no rows both bof and eof hold.
    void moveTo(int index) {
        bofFlag = false;
        if (vis.isEmpty()) {
            cur = 0;
            bofFlag = true;
        } else if (index < 0) {
            cur = vis.first();
            bofFlag = true;
        } else if (index >= vis.size()) {
            cur = 0;
        } else {
            cur = vis[index];
        }
    }

    // After the order or filter changed: the row stays current when still visible, else the top.
    void keepOrTop() {
        // A cursor at eof stays there; a new order does not bring it back to a row.
        if (cur == 0)
            return;
        if (!isVisible(cur))
            moveTo(0);
    }

    void requireWritable(const char* what) const {
        if (result)
            throw Error(
                QStringLiteral("%1 is a read-only result: cannot %2").arg(describe(), QLatin1String(what)));
    }

    // Unknown columns throw here, before anything is written, and the keys come out spelled as the
    // column names are.
    QHash<QString, QVariant> normalized(const QHash<QString, QVariant>& in) const {
        QHash<QString, QVariant> out;
        for (auto it = in.cbegin(); it != in.cend(); ++it) {
            const Field& f = fields[fieldAt(it.key())];
            out.insert(f.name, normalize(f, *it, table));
        }
        return out;
    }

    // Puts the cursor on the first match at or after start and returns its index; without a match
    // it leaves eof and returns -1.
    int scanFrom(int start, const RowPredicate& pred) {
        for (int i = std::max(start, 0); i < vis.size(); ++i) {
            if (pred(rows.at(vis[i]))) {
                bofFlag = false;
                cur = vis[i];
                return i;
            }
        }
        cur = 0;
        bofFlag = false;
        return -1;
    }
};

Cursor::Cursor(Database& db, const QString& table, const QString& alias, Read read)
    : d(std::make_unique<Impl>()) {
    d->db = &db;
    d->table = table.toLower();
    d->alias = (alias.isEmpty() ? table : alias).toLower();
    if (read == Read::Now)
        d->load();
    else
        d->stale = true; // what the table hears of meanwhile is read with the rest
    // Registered after the first reading, so a constructor that throws there leaves no dangling
    // listener behind.
    db.watch(d->table, d.get());
}

Cursor::Cursor(const QString& alias, QVector<Field> fields, QVector<QHash<QString, QVariant>> rows)
    : d(std::make_unique<Impl>()) {
    d->result = true;
    d->alias = alias.toLower();
    for (Field& f : fields)
        f.name = f.name.toLower();
    d->fields = std::move(fields);
    d->indexFields();
    // Result rows are numbered 1, 2, 3 in the order given, and these numbers serve as their record
    // numbers.
    qint64 rid = 0;
    for (const auto& in : rows) {
        Record r;
        r.origin = d->describe();
        r.values.reserve(d->fields.size());
        for (const Field& f : d->fields) {
            auto found = in.constFind(f.name);
            if (found == in.cend()) // keys in another case
                for (found = in.cbegin(); found != in.cend(); ++found)
                    if (found.key().compare(f.name, Qt::CaseInsensitive) == 0)
                        break;
            r.values.insert(f.name, fromStorage(f, found == in.cend() ? QVariant() : *found));
        }
        d->rows.emplace(++rid, std::move(r));
    }
    d->rebuild();
    d->loaded = true;
    d->moveTo(0);
}

Cursor::~Cursor() = default;

QString Cursor::alias() const {
    return d->alias;
}
bool Cursor::isResult() const {
    return d->result;
}

QVector<Field> Cursor::fields() const {
    d->fresh();
    return d->fields;
}

int Cursor::fieldCount() const {
    d->fresh();
    return int(d->fields.size());
}

bool Cursor::hasField(const QString& name) const {
    d->fresh();
    return d->fieldIndex.contains(name.toLower());
}

void Cursor::goTop() {
    d->fresh();
    d->moveTo(0);
}

void Cursor::goBottom() {
    d->fresh();
    // With five rows this is index 4. With none it is -1, and moveTo() answers with eof and bof.
    d->moveTo(int(d->vis.size()) - 1);
    d->bofFlag = d->vis.isEmpty();
}

void Cursor::skip(int n) {
    d->fresh();
    if (d->vis.isEmpty()) {
        d->moveTo(0);
        return;
    }
    bool visible = false;
    const int at = d->anchor(&visible);
    // skip(0) leaves a hidden current row and the bof flag as they are.
    if (n == 0)
        return;
    int target = 0;
    // From a visible row or eof the step counts from anchor(): at eof with 3 rows, skip(-1) gives
    // 3 - 1 = 2, the last row. From a hidden row anchor() is already the row after it, so skip(1)
    // must land on that row, hence the - 1.
    if (visible || d->cur == 0)
        target = at + n;
    else
        target = n > 0 ? at + n - 1 : at + n;
    d->moveTo(target);
}

bool Cursor::go(qint64 recno) {
    d->fresh();
    d->bofFlag = false;
    if (d->rows.count(recno) && d->isVisible(recno)) {
        d->cur = recno;
        return true;
    }
    d->cur = 0;
    return false;
}

bool Cursor::bof() const {
    d->fresh();
    return d->bofFlag || d->vis.isEmpty();
}

bool Cursor::eof() const {
    d->fresh();
    return d->cur == 0;
}

qint64 Cursor::recno() const {
    d->fresh();
    // Rows of a result are not removed, so their number is also the last record number.
    if (d->cur)
        return d->cur;
    // At eof: one past the last record number, deleted rows included, so it never names a live row.
    if (d->result || !d->db)
        return qint64(d->rows.size()) + 1;
    return qint64(d->db->physicalRowCount(d->table, true)) + 1;
}

int Cursor::count() const {
    d->fresh();
    return int(d->vis.size());
}

QVariant Cursor::value(const QString& field) const {
    d->fresh();
    // Looked up before the eof test, so an unknown field throws at eof too.
    const Field& f = d->fields[d->fieldAt(field)];
    if (d->cur == 0)
        return blank(f);
    return d->currentRecord().values.value(f.name, blank(f));
}

QString Cursor::text(const QString& field) const {
    return textOf(value(field));
}

Record Cursor::record() const {
    d->fresh();
    if (d->cur)
        return d->currentRecord();
    Record r;
    r.origin = d->describe();
    for (const Field& f : d->fields)
        r.values.insert(f.name, blank(f));
    return r;
}

void Cursor::replace(const QString& field, const QVariant& v) {
    replace(QHash<QString, QVariant>{{field, v}});
}

void Cursor::replace(const QHash<QString, QVariant>& values) {
    d->fresh();
    d->requireWritable("replace");
    const QHash<QString, QVariant> changes = d->normalized(values);
    if (d->cur == 0)
        throw Error(QStringLiteral("%1: no current row to replace (end of file)").arg(d->describe()));
    // The cache is updated through rowChanged() during this call. The current row is not touched,
    // so it stays current even when it leaves the filter.
    d->db->updateRow(d->table, d->cur, d->fields, changes);
}

void Cursor::append() {
    append(QHash<QString, QVariant>{});
}

void Cursor::append(const QHash<QString, QVariant>& values) {
    d->fresh();
    d->requireWritable("append");
    QHash<QString, QVariant> full = d->normalized(values);
    // Columns not given are written as blanks.
    for (const Field& f : d->fields)
        if (!full.contains(f.name))
            full.insert(f.name, blank(f));
    const qint64 rid = d->db->insertRow(d->table, d->fields, full);
    // rowAdded() has already run for this cursor by now. The new row becomes current without
    // asking whether the filter shows it.
    d->cur = rid;
    d->bofFlag = false;
}

void Cursor::remove() {
    d->fresh();
    d->requireWritable("remove");
    if (d->cur == 0)
        throw Error(QStringLiteral("%1: no current row to remove (end of file)").arg(d->describe()));
    if (!d->rows.count(d->cur))
        return; // already removed
    // rowRemoved() copies the row into detached during this call, so it can still be read
    // afterwards.
    d->db->deleteRow(d->table, d->cur);
}

void Cursor::zap() {
    d->fresh();
    d->requireWritable("zap");
    d->db->zap(d->table);
    // The table's zap() has just marked this cursor stale; reading at once leaves it loaded and at
    // eof.
    d->reload(false);
    d->moveTo(0);
}

void Cursor::setOrder(const QString& tag) {
    d->fresh();
    if (tag.trimmed().isEmpty()) {
        d->orderTag.clear();
        d->orderCol = -1;
    } else {
        const Tag* t = d->findTag(tag.trimmed());
        if (!t)
            throw Error(QStringLiteral("%1 has no tag %2").arg(d->describe(), tag));
        // Both checks come before the order is changed, so a failed call keeps the old one.
        const int col = d->fieldIndex.value(t->column.toLower(), -1);
        if (col < 0)
            throw Error(QStringLiteral("%1: tag %2 is on a missing column").arg(d->describe(), tag));
        d->orderTag = t->name;
        d->orderCol = col;
    }
    d->rebuild();
    d->keepOrTop();
}

QString Cursor::order() const {
    d->fresh();
    return d->orderTag;
}

void Cursor::setFilter(RowPredicate filter) {
    d->fresh();
    RowPredicate previous = std::move(d->filter);
    d->filter = std::move(filter);
    try {
        d->rebuild();
    } catch (...) {
        d->filter = std::move(previous); // a filter that fails is not kept
        // The failed attempt left vis incomplete, so it is built again under the old filter.
        d->rebuild();
        throw;
    }
    // No row pointer moves: a row the filter hides stays current until the cursor is next
    // positioned, and skip(1) then goes to the visible row after it.
}

bool Cursor::locate(const RowPredicate& pred) {
    d->fresh();
    // Remembered even when it is empty; continueLocate() then goes to eof.
    d->lastLocate = pred;
    if (!pred) {
        d->moveTo(0);
        return !eof();
    }
    return d->scanFrom(0, pred) >= 0;
}

void Cursor::locateOnFirstRead(RowPredicate pred) {
    // Tests loaded without calling fresh(), which would do the very reading this call puts off. A
    // later call replaces a match still waiting.
    if (d->loaded || d->result)
        locate(pred);
    else
        d->locateOnLoad = std::move(pred);
}

bool Cursor::continueLocate() {
    d->fresh();
    if (!d->lastLocate || d->cur == 0) {
        d->cur = 0;
        return false;
    }
    bool visible = false;
    const int at = d->anchor(&visible);
    // A visible current row has been dealt with, so the scan starts after it. For a hidden one, at
    // is already the next row and must be tested itself.
    return d->scanFrom(visible ? at + 1 : at, d->lastLocate) >= 0;
}

bool Cursor::seek(const QVariant& key) {
    d->fresh();
    if (d->orderCol < 0)
        throw Error(QStringLiteral("%1: seek needs an order (no tag set)").arg(d->describe()));
    const Field& f = d->fields[d->orderCol];
    const bool text = f.type == FieldType::Char || f.type == FieldType::Memo;
    // A text key stays as given because it is matched as a prefix; other types are normalized so
    // that they can compare equal to the column's values.
    const QVariant k = text ? QVariant(key.toString()) : normalize(f, key, d->table);
    // Finds the first row not before the key. That row may be larger and no match: for the key
    // "ab" among "aa" and "b" the search stops at "b", which the test below refuses.
    auto at = std::lower_bound(d->vis.begin(), d->vis.end(), k, [this, &f](qint64 rid, const QVariant& kv) {
        return compare(f.type, d->orderValue(rid), kv) < 0;
    });
    d->bofFlag = false;
    if (at != d->vis.end()) {
        const QVariant& v = d->orderValue(*at);
        const bool hit = text ? textStartsEq(v.toString(), k.toString()) : compare(f.type, v, k) == 0;
        if (hit) {
            d->cur = *at;
            return true;
        }
    }
    d->cur = 0;
    return false;
}

void Cursor::refresh() {
    if (d->result)
        return;
    if (!d->loaded) {
        d->load();
        return;
    }
    d->reload(true);
    // Stricter than the automatic re-reading in fresh(): a current row that the filter now hides
    // gives eof.
    if (d->cur && !d->isVisible(d->cur))
        d->cur = 0;
}

} // namespace calendra::db

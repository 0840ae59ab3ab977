/*
 * Exercises cursors over a database table: movement, tag order, filters, seek and locate, writes,
 * query results and the sessions that hold the cursors. Each test body starts from a fresh TempDb
 * with the people table, opens cursors through a DataSession, and compares names, counts or record
 * numbers after each step. Sessions in one test work on the same Database, which is how the tests
 * check that a write made through one cursor reaches another. Record numbers start at 1 and follow
 * storage order, whichever tag is set.
 */
#include "platform/core/error.h"
#include "support_db.h"

#include <QSqlQuery>
#include <QTest>

using namespace calendra;
using namespace calendra::db;

namespace {
// Runs a navigation script ("top", "bottom", "skip N", "go N") and describes where it ends:
// the current name (or "eof"), then "bof" when set.
QString walk(Cursor& c, const QString& script) {
    // "top, skip 1" becomes the steps "top" and "skip 1". Every "skip" and "go" must carry its
    // number, since w[1] is read without a check, and an unknown word is passed over.
    for (const QString& step : script.split(',', Qt::SkipEmptyParts)) {
        const QStringList w = step.trimmed().split(' ');
        if (w[0] == "top")
            c.goTop();
        else if (w[0] == "bottom")
            c.goBottom();
        else if (w[0] == "skip")
            c.skip(w[1].toInt());
        else if (w[0] == "go")
            c.go(w[1].toInt());
    }
    // Eof is asked first because the fields read as blank there. Bof is different: the cursor
    // still stands on the first visible row, so a name and "bof" can appear together.
    QString where = c.eof() ? QString("eof") : c.text("name");
    if (c.bof())
        where += " bof";
    return where;
}

// A people table holding a (age 30), b (10), c (20) in that storage order.
struct Abc {
    // The order of these members matters: t opens the database before s is built on it, and s is
    // destroyed first, while the database is still open.
    TempDb t;
    DataSession s{t.db()};
    Cursor* c = nullptr;
    Abc() {
        t.db().create(peopleTable());
        // The cursor belongs to the session, so c is only borrowed and must not be used after its
        // alias is closed.
        c = &s.use("people");
        addPeople(*c, {{"a", 30}, {"b", 10}, {"c", 20}});
        // Appending left the cursor on the last new row, c.
        c->goTop();
    }
};
} // namespace

class TestCursor : public QObject {
    Q_OBJECT
  private slots:
    void emptyTable() {
        TempDb t;
        t.db().create(peopleTable());
        DataSession s(t.db());
        Cursor& c = s.use("people");
        QVERIFY(c.eof());
        QVERIFY(c.bof());
        QCOMPARE(c.count(), 0);
        // At eof the record number is one past the last record, which is 1 in an empty table.
        QCOMPARE(c.recno(), 1);
        // Moving in an empty table is no error; it leaves both flags set.
        c.skip();
        c.goBottom();
        QVERIFY(c.eof() && c.bof());
        QCOMPARE(c.value("name").toString(), QString(10, ' ')); // blank at eof
        QVERIFY(!c.go(1));
        c.setOrder("name");
        QVERIFY(!c.seek("x"));
        QVERIFY(c.eof());
    }

    // An empty order means storage order: a, b, c. The age tag gives b (10), c (20), a (30). Each
    // script begins with top, bottom or go, so the result does not depend on where the cursor
    // stood before.
    void navigation_data() {
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::newRow("top") << ""
                             << "top"
                             << "a";
        QTest::newRow("skip one") << ""
                                  << "top, skip 1"
                                  << "b";
        QTest::newRow("past the last row") << ""
                                           << "top, skip 3"
                                           << "eof";
        // However large the skip, the cursor stops at the one position after the last row.
        QTest::newRow("far past the last row") << ""
                                               << "top, skip 10"
                                               << "eof";
        QTest::newRow("before the first row") << ""
                                              << "top, skip -1"
                                              << "a bof";
        // Eof is a position of its own just after c, so a single step back lands on c and not on
        // b.
        QTest::newRow("back from eof") << ""
                                       << "bottom, skip 1, skip -1"
                                       << "c";
        QTest::newRow("bottom") << ""
                                << "bottom"
                                << "c";
        // The failed step back leaves the cursor on a with bof set; the next step goes to b and
        // clears the flag.
        QTest::newRow("bof cleared by a move") << ""
                                               << "top, skip -1, skip 1"
                                               << "b";
        QTest::newRow("go by record number") << ""
                                             << "go 2"
                                             << "b";
        QTest::newRow("go past the end") << ""
                                         << "go 4"
                                         << "eof";
        QTest::newRow("tag order top") << "age"
                                       << "top"
                                       << "b";
        QTest::newRow("tag order walk") << "age"
                                        << "top, skip 1"
                                        << "c";
        QTest::newRow("tag order bottom") << "age"
                                          << "bottom"
                                          << "a";
        // The number picks the row by storage position, record 3 being c (20); the skip then
        // follows the tag to the next age, a (30).
        QTest::newRow("tag order go keeps order") << "age"
                                                  << "go 3, skip 1"
                                                  << "a";
        QTest::newRow("tag order back to start") << "age"
                                                 << "bottom, skip -5"
                                                 << "b bof";
    }
    void navigation() {
        QFETCH(QString, order);
        QFETCH(QString, script);
        QFETCH(QString, expected);
        Abc f;
        f.c->setOrder(order);
        QCOMPARE(walk(*f.c, script), expected);
    }

    void recordNumbers() {
        Abc f;
        Cursor& c = *f.c;
        c.setOrder("age");
        c.goTop();
        QCOMPARE(c.recno(), 2); // storage position, not order position
        c.goBottom();
        c.skip();
        // Here all three rows are live, so eof reads as 4. The steps below show that it is not the
        // count of live rows that decides this.
        QCOMPARE(c.recno(), c.count() + 1);
        QVERIFY(c.go(2));
        c.remove();
        QVERIFY(!c.go(2)); // deleted: not visible
        QVERIFY(c.eof());

        // At eof, past every record number, deleted ones included: going there finds no live row.
        QVERIFY(c.go(1));
        c.remove(); // a and b deleted, c (record 3) alive
        c.goBottom();
        c.skip();
        // Only c is live, so count plus one would be 2. Eof still reads as 4 because the deleted
        // records keep their numbers, and so the number can never name an existing row.
        QCOMPARE(c.recno(), 4);
        QVERIFY(!c.go(c.recno()));
        QVERIFY(c.eof());
        c.setOrder("");
        QVERIFY(c.go(3));
        QCOMPARE(c.text("name"), QString("c"));
    }

    // Text compares by its stored (padded) value, numbers and dates by value, the empty date
    // first; ties keep storage order.
    void tagOrder_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("storage") << "" << QStringList{"b!", "a b", "B", "ab", "b", "ab!"};
        // Names are padded with spaces to 10 characters and compared by character code. Upper case
        // B comes before lower case, and a space sorts before both "!" and "b", which puts "a b"
        // before "ab" and "ab" before "ab!".
        QTest::newRow("text") << "name" << QStringList{"B", "a b", "ab", "ab!", "b", "b!"};
        // The three rows of age 3 stay as they were appended, b!, B, b, between ab (2) and ab!
        // (9).
        QTest::newRow("number, ties in storage order")
            << "age" << QStringList{"a b", "ab", "b!", "B", "b", "ab!"};
        QTest::newRow("date, empty first") << "born" << QStringList{"B", "ab!", "a b", "b!", "b", "ab"};
    }
    void tagOrder() {
        QFETCH(QString, tag);
        QFETCH(QStringList, expected);
        TempDb t;
        t.db().create(peopleTable());
        DataSession s(t.db());
        Cursor& c = s.use("people");
        const QList<std::tuple<QString, int, QDate>> rows{
            {"b!", 3, QDate(2001, 1, 1)}, {"a b", 1, QDate(2000, 5, 1)}, {"B", 3, QDate()},
            {"ab", 2, QDate(2010, 1, 1)}, {"b", 3, QDate(2005, 1, 1)},   {"ab!", 9, QDate()}};
        for (const auto& [name, age, born] : rows)
            c.append({{"name", name}, {"age", age}, {"born", born}});
        c.setOrder(tag.toUpper()); // tag names are case-insensitive
        // Both sides are in lower case, so the test does not fix the spelling in which order()
        // returns the tag.
        QCOMPARE(c.order().toLower(), tag);
        QCOMPARE(names(c), expected);
    }

    void orderAndFilterKeepTheCurrentRow() {
        Abc f;
        Cursor& c = *f.c;
        QVERIFY(c.go(3)); // c
        c.setOrder("age");
        // Setting an order moves nothing; it only changes which row the next skip leads to, here
        // from c (20) to a (30).
        QCOMPARE(c.text("name"), QString("c"));
        c.skip();
        QCOMPARE(c.text("name"), QString("a"));
        c.setFilter([](const Record& r) { return r.number("age") >= 20; });
        QCOMPARE(c.text("name"), QString("a")); // still visible: stays
        QCOMPARE(c.count(), 2);
        c.setFilter([](const Record& r) { return r.number("age") < 20; });
        QCOMPARE(c.text("name"), QString("a")); // hidden: no row pointer moves
        QCOMPARE(c.recno(), 1);
        c.skip(); // from a (30) on in age order: nothing visible after it
        QVERIFY(c.eof());
        // The listing starts again at the top, so it finds b (10), which lies before the hidden
        // row in age order.
        QCOMPARE(names(c), QStringList{"b"});
        c.setFilter(nullptr);
        QCOMPARE(c.count(), 3);
        c.setOrder("");
        QCOMPARE(names(c), QStringList({"a", "b", "c"}));
    }

    void seek_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole value") << "name" << QVariant("Smith") << "Smith";
        // A text key matches the start of the stored value, so "Smi" finds Smith.
        QTest::newRow("prefix") << "name" << QVariant("Smi") << "Smith";
        QTest::newRow("padded key") << "name" << QVariant("Smith     ") << "Smith";
        // The stored value is "Smith" followed by spaces, so the sixth character of the key
        // already differs.
        QTest::newRow("longer than any value") << "name" << QVariant("Smithsonian") << "eof";
        // Both Jo and Jones begin with the key. Jo comes first in the tag, as its padding space
        // sorts before "n".
        QTest::newRow("first of equal prefixes") << "name" << QVariant("Jo") << "Jo";
        QTest::newRow("case matters") << "name" << QVariant("smith") << "eof";
        // An empty key is a prefix of every value, so the first row in tag order matches.
        QTest::newRow("empty key: the first row") << "name" << QVariant("") << "Jo";
        QTest::newRow("not there") << "name" << QVariant("Zed") << "eof";
        QTest::newRow("number") << "age" << QVariant(40) << "Jones";
        QTest::newRow("number as text") << "age" << QVariant("40") << "Jones";
        QTest::newRow("number not there") << "age" << QVariant(41) << "eof";
        QTest::newRow("date") << "born" << QVariant(QDate(1990, 1, 2)) << "Smith";
        // Text is read with the month first: 01/02/1990 is 2 January 1990.
        QTest::newRow("date as text") << "born" << QVariant("01/02/1990") << "Smith";
        QTest::newRow("empty date") << "born" << QVariant(QDate()) << "Jo";
    }
    void seek() {
        QFETCH(QString, tag);
        QFETCH(QVariant, key);
        QFETCH(QString, expected);
        TempDb t;
        t.db().create(peopleTable());
        DataSession s(t.db());
        Cursor& c = s.use("people");
        c.append({{"name", "Smith"}, {"age", 30}, {"born", QDate(1990, 1, 2)}});
        c.append({{"name", "Jones"}, {"age", 40}, {"born", QDate(1980, 1, 2)}});
        c.append({{"name", "Jo"}, {"age", 50}});
        // Append made the new row current, so this removes record 3. The number is not used again,
        // and the next Jo becomes record 4.
        c.remove(); // a deleted "Jo" is never found
        c.append({{"name", "Jo"}, {"age", 50}});
        c.setOrder(tag);
        const bool found = c.seek(key);
        QCOMPARE(found, expected != "eof");
        QCOMPARE(c.eof() ? QString("eof") : c.text("name"), expected);
        // The name alone could not tell the live Jo from the deleted one; record 4 instead of 3
        // does.
        if (found)
            QCOMPARE(c.recno(), expected == "Jo" ? 4 : (expected == "Smith" ? 1 : 2));
    }

    void seekNeedsAnOrder() {
        Abc f;
        // The cursor is still in storage order, where there is no tag to search by.
        QVERIFY_THROWS_EXCEPTION(Error, f.c->seek("a"));
    }

    void locateAndContinue() {
        TempDb t;
        t.db().create(peopleTable());
        DataSession s(t.db());
        Cursor& c = s.use("people");
        addPeople(c, {{"a", 1}, {"b", 2}, {"c", 1}, {"d", 2}, {"e", 1}});
        c.setOrder("name");
        auto ones = [](const Record& r) { return r.number("age") == 1; };
        QStringList hits;
        // The condition given to locate is kept, and continueLocate looks for its next match after
        // the current row. When none is left it returns false and the cursor is at eof.
        for (bool ok = c.locate(ones); ok; ok = c.continueLocate())
            hits << c.text("name");
        QCOMPARE(hits, QStringList({"a", "c", "e"}));
        QVERIFY(c.eof());
        QVERIFY(!c.locate([](const Record& r) { return r.number("age") == 3; }));
        QVERIFY(c.eof());
        c.setFilter([](const Record& r) { return r.text("name") != "c"; });
        QVERIFY(c.locate(ones));
        // Locate looks at visible rows only: it stopped at a, and the filter hides c, so the next
        // match is e.
        QVERIFY(c.continueLocate());
        QCOMPARE(c.text("name"), QString("e")); // c is filtered out
    }

    // A removed row is hidden; it stays current until the cursor moves, so a walk that removes
    // as it goes sees every row once.
    void removeWhileWalking_data() {
        QTest::addColumn<QString>("order");
        QTest::newRow("storage order") << "";
        QTest::newRow("tag order") << "age";
    }
    void removeWhileWalking() {
        QFETCH(QString, order);
        TempDb t;
        t.db().create(peopleTable());
        DataSession s(t.db());
        Cursor& c = s.use("people");
        addPeople(c, {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}});
        c.setOrder(order);
        QStringList seen;
        // The skip often starts from a row that was just removed, so its old place in the order
        // must still be known; otherwise the walk would miss or repeat a row.
        for (c.goTop(); !c.eof(); c.skip()) {
            seen << c.text("name");
            // This removes b, d and f for their even ages, and c, so that b, c and d go one after
            // another. Left are a and e.
            if (int(c.value("age").toDouble()) % 2 == 0 || c.text("name") == "c") {
                c.remove();
                QCOMPARE(c.text("name"), seen.last()); // still current, values readable
            }
        }
        QCOMPARE(seen, QStringList({"a", "b", "c", "d", "e", "f"}));
        QCOMPARE(names(c), QStringList({"a", "e"}));
        QCOMPARE(c.count(), 2);
        // The removal holds beyond this cursor: a session opened later and an SQL query on people
        // both leave the deleted rows out.
        DataSession other(t.db());
        QCOMPARE(other.use("people").count(), 2);
        QCOMPARE(other.query("SELECT * FROM people", {}, "q").count(), 2);
    }

    // An appended row is current even when the filter hides it, so the fields that make it
    // visible can be written next.
    void appendUnderFilter() {
        Abc f;
        Cursor& c = *f.c;
        c.setOrder("name");
        c.setFilter([](const Record& r) { return r.text("name") == "zz"; });
        QCOMPARE(c.count(), 0);
        // The new row has a blank name, so the filter rejects it, yet the cursor stands on it and
        // not at eof.
        c.append();
        QVERIFY(!c.eof());
        // Now the filter accepts the row, so the count goes from 0 to 1.
        c.replace("name", "zz");
        c.replace("age", 5);
        QCOMPARE(c.count(), 1);
        c.goTop();
        QCOMPARE(c.value("age").toDouble(), 5.0);
        c.setFilter(nullptr);
        QCOMPARE(names(c), QStringList({"a", "b", "c", "zz"}));
    }

    void replaceMovesTheRowInTagOrder() {
        Abc f;
        Cursor& c = *f.c;
        c.setOrder("age");
        c.goTop(); // b 10
        // The new key puts b behind c (20) and a (30). The cursor stays with the row and not with
        // its old place, so the next skip reaches eof.
        c.replace("age", 99);
        QCOMPARE(c.text("name"), QString("b"));
        c.skip();
        QVERIFY(c.eof());
        QCOMPARE(names(c), QStringList({"c", "a", "b"}));
        c.goTop();
        // Both fields of c change in one call, and age 1 keeps the row first, before a (30) and b
        // (99).
        c.replace(QHash<QString, QVariant>{{"name", "Zed"}, {"AGE", 1}}); // field names any case
        QCOMPARE(c.text("name"), QString("Zed"));
        QCOMPARE(names(c), QStringList({"Zed", "a", "b"}));
    }

    // Cursors on one table see each other's writes without a refresh, in any session.
    void cursorsStayInStep() {
        Abc f;
        DataSession other(f.t.db());
        Cursor& o = other.use("people", "p2");
        o.setOrder("age");
        Cursor& c = *f.c;
        QVERIFY(c.go(2));
        c.replace("age", 25);
        c.append({{"name", "d"}, {"age", 5}});
        QVERIFY(c.go(1));
        c.remove();
        // The other cursor lists the writes by age: the new d (5), c (20), then b, raised from 10
        // to 25. The removed a is gone.
        QCOMPARE(names(o), QStringList({"d", "c", "b"}));
        o.goTop();
        o.replace("name", "dd");
        // The top row of o was d, stored as record 4, so c finds the new name under that number.
        QVERIFY(c.go(4));
        QCOMPARE(c.text("name"), QString("dd"));
        // A change made past the layer shows after refresh.
        QSqlQuery q(f.t.db().connection());
        // This writes straight to the table underneath, where _rid 3 is the row that go(3)
        // reaches.
        QVERIFY(q.exec("UPDATE _people SET name = 'raw' WHERE _rid = 3"));
        c.refresh();
        QVERIFY(c.go(3));
        QCOMPARE(c.text("name"), QString("raw"));
        QCOMPARE(c.recno(), 3);
        // Emptying and packing through one session reach the other.
        o.goTop();
        // In age order the top row is dd (5). With a removed earlier, packing has two deleted
        // records to drop.
        o.remove();
        f.t.db().pack("people");
        QCOMPARE(c.count(), 2);
        QCOMPARE(names(c), QStringList({"b", "raw"}));
        // Packing renumbers what is left: b becomes record 1 and raw moves from 3 to 2, so record
        // numbers held from before a pack are no longer valid.
        QVERIFY(c.go(2));
        QCOMPARE(c.text("name"), QString("raw"));
        o.zap();
        QCOMPARE(c.count(), 0);
        QVERIFY(c.eof());
    }

    // A filter that fails on a row written elsewhere does not stop the write.
    void failingFilterElsewhere() {
        Abc f;
        DataSession other(f.t.db());
        Cursor& o = other.use("people");
        o.setFilter([](const Record& r) {
            if (r.text("name") == "bad")
                throw Error("filter failed on bad");
            return true;
        });
        f.c->append({{"name", "bad"}});
        // The append of "bad" went through although the filter of o throws on that row, and later
        // writes go on as usual.
        f.c->append({{"name", "good"}});
        QCOMPARE(f.c->count(), 5);
        // The failure comes out where the filter belongs, at the next use of o, and the cursor
        // works again once the filter is cleared.
        QVERIFY_THROWS_EXCEPTION(Error, o.count());
        o.setFilter(nullptr);
        QCOMPARE(o.count(), 5);
        // The filter is run while it is being set, so a wrong field name throws here and not at a
        // later move.
        QVERIFY_THROWS_EXCEPTION(Error, o.setFilter([](const Record& r) { return r.text("nosuch") == ""; }));
        QCOMPARE(o.count(), 5); // the failed filter is not kept
    }

    void queryIntoResultSet() {
        TempDb t;
        t.db().create(peopleTable());
        DataSession s(t.db());
        Cursor& c = s.use("people");
        c.append({{"name", "Ann"}, {"age", 31}, {"born", QDate(1995, 6, 1)}, {"active", true}});
        c.append({{"name", "Bob"}, {"age", 40}});
        c.append({{"name", "Cy"}, {"age", 50}});
        // Cy is deleted, but c stays on that row; the parameter test below relies on it.
        c.remove();

        Cursor& q = s.query("SELECT name, age, born, active, notes, upper(name) AS big FROM people "
                            "WHERE age > ? ORDER BY age DESC",
                            {30}, "Res");
        // A query selects its result as the current cursor, and the alias "Res" is kept in lower
        // case.
        QCOMPARE(s.selected(), &q);
        QVERIFY(q.isResult());
        QCOMPARE(q.alias(), QString("res"));
        QCOMPARE(q.count(), 2); // the deleted row is not seen
        QCOMPARE(q.fieldCount(), 6);
        QCOMPARE(int(q.fields()[0].type), int(FieldType::Char));
        QCOMPARE(q.value("name").toString(), QString("Bob       ")); // padded as the column
        QCOMPARE(q.value("big").toString(), QString("BOB"));         // an expression: as computed
        // Age runs downwards, so the first row is Bob (40), who was given no birth date; the skip
        // then leads to Ann (31).
        QVERIFY(q.value("born").toDate().isNull());
        q.skip();
        QCOMPARE(q.value("born").toDate(), QDate(1995, 6, 1));
        QCOMPARE(q.value("active").toBool(), true);
        QCOMPARE(q.value("age").toDouble(), 31.0);
        // A result set can only be read: both replace and append throw.
        QVERIFY_THROWS_EXCEPTION(Error, q.replace("age", 1));
        QVERIFY_THROWS_EXCEPTION(Error, q.append());

        // This result takes the place of the one opened as "Res", so q must not be used from here
        // on.
        Cursor& again = s.query("SELECT count(*) AS n FROM people", {}, "res"); // replaces the alias
        QCOMPARE(again.value("n").toDouble(), 2.0);
        QCOMPARE(s.aliases().mid(0, 2), QStringList({"people", "res"}));

        // Parameters as cursors give them: padded text, dates, logicals.
        Cursor& byParams = s.query("SELECT name FROM people WHERE name = ? AND born = ? AND active = ?",
                                   {c.value("name"), QDate(1995, 6, 1), true}, "params");
        QCOMPARE(byParams.count(), 0); // c is at "Cy", removed
        c.goTop();
        Cursor& again2 = s.query("SELECT name FROM people WHERE name = ? AND born = ? AND active = ?",
                                 {c.value("name"), QDate(1995, 6, 1), true}, "params");
        // The name from the cursor is "Ann" padded to 10 characters, and it still equals the
        // stored value.
        QCOMPARE(again2.count(), 1);
        QCOMPARE(s.query("SELECT name FROM people WHERE born < ?", {QDate(2000, 1, 1)}, "old").count(),
                 2); // the empty date comes before every date
        // The literal has no padding and matches all the same, so SQL can be written with plain
        // names.
        QCOMPARE(s.query("SELECT name FROM people WHERE name = 'Bob'", {}, "bare").count(), 1);

        Cursor& empty = s.query("SELECT name FROM people WHERE name = ?", {"nobody"}, "none");
        QVERIFY(empty.eof() && empty.bof());
        // Even with no rows the result knows the width of its column, and a blank value is 10
        // spaces.
        QCOMPARE(empty.value("name").toString(), QString(10, ' '));
    }

    void queryRefusesWritesAndBadSql_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("delete") << "DELETE FROM _people";
        QTest::newRow("update") << "UPDATE _people SET age = 1";
        // A statement that only reads must not carry a second one behind it, so the whole text is
        // refused.
        QTest::newRow("two statements") << "SELECT 1; DELETE FROM _people";
        QTest::newRow("bad sql") << "SELECT nosuch FROM people";
        QTest::newRow("unknown table") << "SELECT * FROM nosuch";
    }
    void queryRefusesWritesAndBadSql() {
        QFETCH(QString, sql);
        Abc f;
        QVERIFY_THROWS_EXCEPTION(Error, f.s.query(sql, {}, "q"));
        // The three rows are still there, and a refused query leaves no cursor under its alias.
        QCOMPARE(f.t.db().physicalRowCount("people", false), 3);
        QVERIFY(!f.s.cursor("q"));
    }

    // A cursor that reads on first use reads what the table holds then, at its top row, and from
    // then on keeps in step as any other; on a missing table it fails when first used.
    void readOnFirstUse() {
        TempDb t;
        t.db().create(peopleTable());
        DataSession s(t.db());
        Cursor& writer = s.use("people", "writer");
        addPeople(writer, {{"a", 30}});
        Cursor& lazy = s.use("people", "lazy", Cursor::Read::OnFirstUse);
        // This row and the new name below are written after lazy was opened but before it is used,
        // so they show that opening it read nothing.
        addPeople(writer, {{"b", 10}});
        writer.goTop();
        writer.replace("name", "a2");
        QCOMPARE(lazy.text("name"), QString("a2"));
        QCOMPARE(lazy.count(), 2);
        addPeople(writer, {{"c", 20}});
        lazy.setOrder("age");
        // The row c was added after the first read and arrives without a refresh. By age the order
        // is b (10), c (20), a2 (30).
        QCOMPARE(names(lazy), (QStringList{"b", "c", "a2"}));

        Cursor& refreshed = s.use("people", "refreshed", Cursor::Read::OnFirstUse);
        // A refresh is allowed as the first use and leaves the cursor on the top row.
        refreshed.refresh();
        QCOMPARE(refreshed.text("name"), QString("a2"));

        Cursor& missing = s.use("nosuch", "missing", Cursor::Read::OnFirstUse);
        // Asking for the alias does not read the table, so the missing table goes unnoticed until
        // count().
        QCOMPARE(missing.alias(), QString("missing"));
        QVERIFY_THROWS_EXCEPTION(Error, missing.count());
        // Without the third argument the table is read at once, so use() itself throws.
        QVERIFY_THROWS_EXCEPTION(Error, s.use("nosuch", "now"));
    }

    // A locate asked of a cursor not read yet is done when it is first read, over what the
    // table holds then, so the next match follows it; on a cursor read already it is done at once.
    void locateOnFirstRead() {
        TempDb t;
        t.db().create(peopleTable());
        DataSession s(t.db());
        Cursor& writer = s.use("people", "writer");
        addPeople(writer, {{"a", 30}});
        Cursor& lazy = s.use("people", "lazy", Cursor::Read::OnFirstUse);
        // At this moment the table holds only a (30), which does not match. The condition waits
        // until the text() call below reads all three rows, and then stops at b (10).
        lazy.locateOnFirstRead([](const Record& r) { return r.value("age").toInt() < 25; });
        addPeople(writer, {{"b", 10}, {"c", 20}});
        QCOMPARE(lazy.text("name"), QString("b"));
        QVERIFY(lazy.continueLocate());
        QCOMPARE(lazy.text("name"), QString("c"));

        // The cursor has been read and stands on c, yet it finds a, so the search begins at the
        // top and not at the current row.
        lazy.locateOnFirstRead([](const Record& r) { return r.text("name") == "a"; });
        QCOMPARE(lazy.text("name"), QString("a"));
        Cursor& none = s.use("people", "none", Cursor::Read::OnFirstUse);
        none.locateOnFirstRead([](const Record& r) { return r.text("name") == "z"; });
        // Asking for eof is enough to cause the first read, and with no match the cursor ends
        // there.
        QVERIFY(none.eof());
    }

    void sessionAliases() {
        Abc f;
        DataSession& s = f.s;
        // The table is already open under its own name, so the same cursor comes back. A different
        // alias, as below, opens a second, independent one.
        Cursor& p = s.use("people");
        QCOMPARE(&p, f.c);
        Cursor& p2 = s.use("PEOPLE", "Other");
        QVERIFY(&p2 != &p);
        QCOMPARE(s.selected(), &p2);
        QCOMPARE(&s.use("people", "OTHER"), &p2); // open alias: returned as it stands
        s.select("People");
        QCOMPARE(s.selected(), &p);
        QCOMPARE(s.cursor("other"), &p2);
        // An unknown alias makes at() throw, while cursor() returns null and leaves the check to
        // the caller.
        QVERIFY_THROWS_EXCEPTION(Error, s.at("nosuch"));
        QVERIFY(!s.cursor("nosuch"));
        s.close("people");
        // Closing the selected cursor leaves nothing selected; the session does not fall back to
        // "other". From here on p and f.c must not be used.
        QVERIFY(!s.selected());
        QCOMPARE(s.aliases(), QStringList{"other"});
        s.closeAll();
        QVERIFY(s.aliases().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCursor)
#include "tst_cursor.moc"

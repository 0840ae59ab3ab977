/*
 * Checks the database layer against real SQLite files, comparing what sessions and cursors report
 * with what plain SQL on the same connection finds. A table such as people is stored physically as
 * _people, with the hidden columns _rid and _del, and is read in SQL through a view with the plain
 * name. Tests therefore write through a Cursor or loadRows() and then look underneath with
 * QSqlQuery or physicalRowCount(), or read again in a new DataSession. Schema::global() holds
 * declarations apart from the tables themselves, so several tests make the two differ on purpose.
 */
#include "platform/core/error.h"
#include "platform/db/schema.h"
#include "support_db.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <memory>
#include <thread>

using namespace calendra;
using namespace calendra::db;

// QTest's data tables move values through Qt's metatype system, which addColumn<Field>() and
// QFETCH in columnKinds rely on. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(calendra::db::Field)

namespace {
QString sqlTypeOf(const QString& table, const QString& column) {
    QSqlQuery q(Database::instance().connection());
    q.prepare("SELECT type FROM pragma_table_info(?) WHERE name = ?");
    q.addBindValue("_" + table);
    q.addBindValue(column);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

// Turns an expected failure into text that can be checked. If f() throws nothing the result is
// empty, so a contains() or startsWith() check on it fails as it should. Exceptions that are not
// an Error pass through.
QString messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}
} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data slot once per data
// row. Objects local to the slot, such as TempDb, are constructed anew for each row.
class TestDatabase : public QObject {
    Q_OBJECT
  private slots:
    void opensOneFileWithWal() {
        TempDb t;
        QVERIFY(t.db().isOpen());
        QVERIFY(QFileInfo::exists(t.root() + "/data/calendra.db"));
        QSqlQuery q(t.db().connection());
        QVERIFY(q.exec("PRAGMA journal_mode"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("wal"));
    }

    void openFailsClearly() {
        QTemporaryDir dir;
        const QString file = dir.filePath("garbage.db");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // An SQLite file starts with a fixed text header, so a page of x bytes cannot pass for
        // one. The size check at the end shows that the failed open did not change the file's
        // length.
        f.write(QByteArray(4096, 'x'));
        // Closing writes out QFile's buffer; before that the bytes might not be on disk for open()
        // to find.
        f.close();
        const QString msg = messageOf([&] { Database::instance().open(file); });
        QVERIFY2(msg.contains("garbage.db"), qPrintable(msg));
        QVERIFY2(msg.contains("damaged") && msg.contains("never overwrites"), qPrintable(msg));
        // Opening a second time also shows that the first failure left the instance able to try
        // again and fail in the same way.
        QVERIFY_THROWS_EXCEPTION(DamagedDatabase, Database::instance().open(file));
        QVERIFY(!Database::instance().isOpen());
        QCOMPARE(QFileInfo(file).size(), 4096);
    }

    // A failed write says what failed and what it means; SQLite's own text comes after.
    void sqliteFailuresAreExplained() {
        TempDb t;
        t.db().create(peopleTable());
        DataSession s(t.db());
        Cursor& c = s.use("people");
        QSqlQuery q(t.db().connection());
        QVERIFY(q.exec("PRAGMA page_count") && q.next());
        const int pages = q.value(0).toInt();
        // Capping the file at its present size makes SQLite report a full disk as soon as it needs
        // another page. The limit belongs to the connection, so it has to be set on the one the
        // cursor writes through.
        QVERIFY(q.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
        const QString msg = messageOf([&] {
            // The first rows may still fit in free space on existing pages, so the loop goes on
            // until a new page is needed. The append that fails throws and ends it.
            for (int i = 0; i < 5000; ++i)
                c.append({{"name", QString(10, QChar('a' + i % 26))}});
        });
        QVERIFY2(msg.startsWith("Table people: a row cannot be written: the disk is full"), qPrintable(msg));
        QVERIFY2(msg.contains("(SQLite: "), qPrintable(msg));
    }

    // Each kind describes itself in the physical column and reads back as declared.
    void columnKinds_data() {
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("sqlType");
        QTest::newRow("text") << Field::text("c", 30) << "CHAR(30)";
        // A number declared without decimals still spells out the zero in its type.
        QTest::newRow("number") << Field::number("c", 4) << "NUMERIC(4,0)";
        QTest::newRow("number with decimals") << Field::number("c", 8, 2) << "NUMERIC(8,2)";
        QTest::newRow("date") << Field::date("c") << "DATE";
        QTest::newRow("logical") << Field::logical("c") << "LOGICAL";
        // SQLite gives a column text affinity when its type contains TEXT. MEMO alone would give
        // numeric affinity and turn a note such as 0123 into 123, which the long text of digits
        // row in values_data guards against.
        QTest::newRow("long text") << Field::memo("c") << "MEMO TEXT";
    }
    void columnKinds() {
        QFETCH(Field, field);
        QFETCH(QString, sqlType);
        TempDb t;
        // The fixed column k comes first, so the column under test is always at index 1 below.
        t.db().create(TableDef{"kinds", {Field::text("k", 1), field}, {}});
        QCOMPARE(sqlTypeOf("kinds", "c"), sqlType);
        const QVector<Field> cols = t.db().columns("kinds");
        QCOMPARE(cols.size(), 2);
        QCOMPARE(cols[1].name, QString("c"));
        QCOMPARE(int(cols[1].type), int(field.type));
        QCOMPARE(cols[1].width, field.width);
        QCOMPARE(cols[1].decimals, field.decimals);
    }

    // The deleted mark and storage order are no columns; a table of 103 columns reports 103 and
    // an added column comes last, blank in existing rows.
    void columnCountsShowOnlyDeclaredColumns() {
        TempDb t;
        TableDef def{"wide", {}, {}};
        for (int i = 1; i <= 103; ++i)
            def.fields << Field::text(QString("c%1").arg(i), 5);
        t.db().create(def);
        DataSession s(t.db());
        Cursor& c = s.use("wide");
        c.append({{"c1", "one"}});
        // Removal marks the row but leaves it in storage, so addColumn() below meets one hidden
        // and one visible row.
        c.remove();
        c.append({{"c1", "two"}});
        QCOMPARE(t.db().columns("wide").size(), 103);
        QCOMPARE(c.fieldCount(), 103);
        QVERIFY(!c.hasField("_del"));
        QVERIFY(!c.hasField("_rid"));

        t.db().addColumn("wide", Field::text("primec", 30));
        const QVector<Field> cols = t.db().columns("wide");
        QCOMPARE(cols.size(), 104);
        QCOMPARE(cols.last().name, QString("primec"));
        QCOMPARE(cols.last().width, 30);
        QCOMPARE(c.fieldCount(), 104); // the open cursor sees the new column
        // The top is the first visible row, so the cursor lands on "two" although "one" was stored
        // before it.
        c.goTop();
        QCOMPARE(c.text("c1"), QString("two"));
        // value() gives text padded to the column width, here 30 blanks, while text() drops the
        // trailing blanks.
        QCOMPARE(c.value("primec").toString(), QString(30, ' '));
        QCOMPARE(c.count(), 1); // the deleted row stays hidden
        const QString msg = messageOf([&] { t.db().addColumn("wide", Field::text("primec", 30)); });
        QVERIFY2(msg.contains("wide") && msg.contains("primec"), qPrintable(msg));
    }

    // A table made by an older declaration reads back with the columns it has.
    void olderLayoutReadsBack() {
        TempDb t;
        // create() with an explicit TableDef lays out the table from that definition. The
        // declare() that follows changes only what the schema says, which leaves two columns in
        // the file against three declared.
        t.db().create(TableDef{"themes", {Field::text("themename", 20), Field::number("size", 2)}, {}});
        Schema::global().declare(
            TableDef{"themes",
                     {Field::text("themename", 20), Field::number("size", 2), Field::text("primec", 30)},
                     {}});
        DataSession s(t.db());
        Cursor& c = s.use("themes");
        QCOMPARE(c.fieldCount(), 2);
        QVERIFY(!c.hasField("primec"));
        t.db().ensure("themes"); // exists: left alone
        QCOMPARE(t.db().columns("themes").size(), 2);
        QVERIFY_THROWS_EXCEPTION(Error, t.db().ensure("other")); // not declared
    }

    void values_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("text padded") << "name" << QVariant("Ann") << QVariant("Ann       ");
        // The name column is 10 wide: "Bartholomew!" has 12 characters and loses its last two,
        // while "Ann" gains seven blanks.
        QTest::newRow("text cut at width") << "name" << QVariant("Bartholomew!") << QVariant("Bartholome");
        QTest::newRow("text leading blanks kept") << "name" << QVariant("  x") << QVariant("  x       ");
        // Ten Å take twenty bytes in UTF-8, so the width counts characters and not bytes.
        QTest::newRow("text non-ASCII cut") << "name" << QVariant("ÅÅÅÅÅÅÅÅÅÅÅÅ") << QVariant("ÅÅÅÅÅÅÅÅÅÅ");
        QTest::newRow("text empty") << "name" << QVariant("") << QVariant(QString(10, ' '));
        // Null is not kept apart from empty text: both read back as ten blanks.
        QTest::newRow("text from null") << "name" << QVariant() << QVariant(QString(10, ' '));
        QTest::newRow("number") << "age" << QVariant(42) << QVariant(42.0);
        QTest::newRow("number rounded to decimals") << "score" << QVariant(3.14159) << QVariant(3.14);
        // Halves round away from zero: 2.5 becomes 3, where rounding to even would give 2. The
        // negative row below follows the same rule, with -0.255 becoming -0.26.
        QTest::newRow("number rounded to integer") << "age" << QVariant(2.5) << QVariant(3.0);
        QTest::newRow("number from text") << "score" << QVariant(" 12.5 ") << QVariant(12.5);
        QTest::newRow("number negative") << "score" << QVariant(-0.255) << QVariant(-0.26);
        QTest::newRow("date") << "born" << QVariant(QDate(2005, 2, 28)) << QVariant(QDate(2005, 2, 28));
        QTest::newRow("date empty") << "born" << QVariant(QDate()) << QVariant(QDate());
        // Slashed dates are read month first, so this is 28 February.
        QTest::newRow("date from text") << "born" << QVariant("2/28/2005") << QVariant(QDate(2005, 2, 28));
        // An impossible day written through a cursor becomes an empty date without an error.
        // loadRows() is stricter and refuses such a value.
        QTest::newRow("date naming no real day") << "born" << QVariant("2/30/2005") << QVariant(QDate());
        // Two-digit years split between 49 and 50: 49 is read as 2049 and 50 as 1950.
        QTest::newRow("date two-digit year 49")
            << "born" << QVariant("1/1/49") << QVariant(QDate(2049, 1, 1));
        QTest::newRow("date two-digit year 50")
            << "born" << QVariant("1/1/50") << QVariant(QDate(1950, 1, 1));
        QTest::newRow("date ISO text") << "born" << QVariant("2026-12-27") << QVariant(QDate(2026, 12, 27));
        QTest::newRow("date blank text") << "born" << QVariant("  /  /    ") << QVariant(QDate());
        QTest::newRow("logical true") << "active" << QVariant(true) << QVariant(true);
        QTest::newRow("logical false") << "active" << QVariant(false) << QVariant(false);
        // Long text has no width, so all 5000 characters and the two trailing blanks have to come
        // back, unlike fixed-width text.
        QTest::newRow("long text as stored")
            << "notes" << QVariant(QString(5000, 'x') + "  ") << QVariant(QString(5000, 'x') + "  ");
        QTest::newRow("long text of digits stays text") << "notes" << QVariant("0123") << QVariant("0123");
        QTest::newRow("long text lines") << "notes" << QVariant("a\nb\n") << QVariant("a\nb\n");
    }
    void values() {
        QFETCH(QString, field);
        QFETCH(QVariant, written);
        QFETCH(QVariant, expected);
        TempDb t;
        t.db().create(peopleTable());
        {
            DataSession s(t.db());
            // Repeated use() calls within a session have to give the same cursor at the same
            // position: append() makes the new row current, replace() writes to it and value()
            // reads it.
            s.use("people").append();
            s.use("people").replace(field, written);
            QCOMPARE(s.use("people").value(field), expected); // as the writing cursor has it
        }
        // The writing session has ended by now, so a value held only in its cursor cannot make
        // this second check pass.
        DataSession s(t.db()); // as read back from the file
        Cursor& c = s.use("people");
        QCOMPARE(c.count(), 1);
        const QVariant got = c.value(field);
        // QVariant compares numbers across types, so an int 42 would equal the double 42.0.
        // Comparing the type ids first catches a column that reads back as the wrong type.
        QCOMPARE(got.typeId(), expected.typeId());
        QCOMPARE(got, expected);
    }

    void blankRow() {
        TempDb t;
        t.db().create(peopleTable());
        DataSession s(t.db());
        Cursor& c = s.use("people");
        // Appending without values has to give each kind its own blank: ten blanks, zero, a null
        // date, false and empty text.
        c.append();
        QCOMPARE(c.value("name").toString(), QString(10, ' '));
        QCOMPARE(c.value("age").toDouble(), 0.0);
        QVERIFY(c.value("born").toDate().isNull());
        QCOMPARE(c.value("active").toBool(), false);
        QCOMPARE(c.value("notes").toString(), QString());
        QCOMPARE(c.text("name"), QString());
    }

    void errorsNameTheirObject_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown table") << "open nosuch"
                                       << "nosuch";
        QTest::newRow("unknown field read") << "read nofield"
                                            << "nofield";
        QTest::newRow("unknown field write") << "write nofield"
                                             << "nofield";
        QTest::newRow("not a number") << "write age abc"
                                      << "people.age";
        QTest::newRow("create twice") << "create people"
                                      << "people";
        QTest::newRow("table name with a quote") << "create bad\"name"
                                                 << "bad\"name";
        QTest::newRow("column name with a blank") << "column bad name"
                                                  << "bad name";
        QTest::newRow("unknown tag") << "order notag"
                                     << "notag";
        QTest::newRow("replace at eof") << "replace at eof"
                                        << "people";
        QTest::newRow("columns of a missing table") << "columns gone"
                                                    << "gone";
        QTest::newRow("undeclared table") << "declared nosuch"
                                          << "nosuch";
    }
    // The what string picks one branch below. A string that matches no branch throws nothing, so
    // the message stays empty and the check on expected fails.
    void errorsNameTheirObject() {
        QFETCH(QString, what);
        QFETCH(QString, expected);
        TempDb t;
        t.db().create(peopleTable());
        DataSession s(t.db());
        Cursor& c = s.use("people");
        c.append();
        const QString msg = messageOf([&] {
            if (what == "open nosuch")
                s.use("nosuch");
            else if (what == "read nofield")
                c.value("nofield");
            else if (what == "filter nofield")
                c.setFilter([](const Record& r) { return r.logical("nofield"); });
            else if (what == "write nofield")
                c.replace("nofield", 1);
            else if (what == "write age abc")
                c.replace("age", "abc");
            else if (what == "create people")
                t.db().create(peopleTable());
            else if (what == "create bad\"name")
                t.db().create(TableDef{"bad\"name", {Field::text("a", 1)}, {}});
            else if (what == "column bad name")
                t.db().create(TableDef{"fine", {Field::text("bad name", 1)}, {}});
            else if (what == "order notag")
                c.setOrder("notag");
            else if (what == "replace at eof") {
                // Skipping past the last row puts the cursor at end of file, where there is no
                // current row to write to.
                c.goBottom();
                c.skip();
                c.replace("age", 1);
            } else if (what == "columns gone")
                t.db().columns("gone");
            else if (what == "declared nosuch")
                t.db().create("nosuch");
        });
        QVERIFY2(msg.contains(expected), qPrintable(what + ": " + msg));
        // A refused operation must not cost the existing table, which matters above all for
        // creating people twice.
        QVERIFY(t.db().exists("people"));
    }

    // Values reach SQL as bound parameters: odd names are stored and found as they are.
    void oddNamesAreBound_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("quote") << "O'Brien";
        QTest::newRow("double quote") << "say \"hi\"";
        // The text names the physical table, so if it ever ran as SQL, _people would be gone and
        // the later counts would fail.
        QTest::newRow("injection") << "x'); DROP TABLE _people; --";
        QTest::newRow("semicolon") << "a;b;c";
        QTest::newRow("non-ASCII") << "Zoë Ångström";
        QTest::newRow("CJK") << "李雷";
        // Both characters are wildcards in LIKE, but = and seek() have to take them literally.
        QTest::newRow("percent") << "100%_";
    }
    void oddNamesAreBound() {
        QFETCH(QString, name);
        TempDb t;
        TableDef def = peopleTable();
        // The longest name here has 27 characters, so the usual width of 10 would cut it and no
        // lookup could match.
        def.fields[0] = Field::text("name", 30);
        t.db().create(def);
        DataSession s(t.db());
        Cursor& c = s.use("people");
        addPeople(c, {{"before", 1}, {name, 2}, {"after", 3}});

        Cursor& q = s.query("SELECT name, age FROM people WHERE name = ?", {name}, "found");
        QCOMPARE(q.count(), 1);
        QCOMPARE(q.text("name"), name);
        QCOMPARE(q.value("age").toDouble(), 2.0);
        Cursor& like =
            s.query("SELECT count(*) AS n FROM people WHERE name LIKE ?", {QString("%;%")}, "semi");
        // "before" and "after" hold no semicolon, so the count depends on the tested name alone: 1
        // for "a;b;c", 0 for "O'Brien".
        QCOMPARE(like.value("n").toInt(), name.contains(';') ? 1 : 0);

        // seek() is given only a value; the column it searches comes from the order set here.
        c.setOrder("name");
        QVERIFY(c.seek(name));
        QCOMPARE(c.text("name"), name);
        // locate() tests rows with a C++ predicate, so this finds the name a third way, next to
        // the bound query and the index.
        QVERIFY(c.locate([&](const Record& r) { return r.text("name") == name; }));
        QCOMPARE(c.value("age").toDouble(), 2.0);
        QCOMPARE(t.db().physicalRowCount("people", true), 3);

        // A new session starts without an order, so the names come in storage order although c is
        // still ordered by name.
        DataSession fresh(t.db());
        QCOMPARE(names(fresh.use("people")), QStringList({"before", name, "after"}));
    }

    void zapPackAndReindex() {
        TempDb t;
        t.db().create(peopleTable());
        DataSession s(t.db());
        Cursor& c = s.use("people");
        addPeople(c, {{"a", 5}, {"b", 4}, {"c", 3}, {"d", 2}, {"e", 1}});
        QVERIFY(c.go(2));
        c.remove();
        QVERIFY(c.go(4));
        c.remove();
        // With true the marked rows are counted as well, giving 5; with false only the three live
        // ones are.
        QCOMPARE(t.db().physicalRowCount("people", true), 5);
        QCOMPARE(t.db().physicalRowCount("people", false), 3);
        // The cursor is put on the last row before packing, because that row's number has to
        // change.
        QVERIFY(c.go(5));

        // Packing removes b and d for good and closes the gaps, so a, c and e move from positions
        // 1, 3 and 5 to 1, 2 and 3. The open cursor has to be moved along with them.
        t.db().pack("people");
        QCOMPARE(t.db().physicalRowCount("people", true), 3);
        QCOMPARE(c.recno(), 3); // the current row followed its new storage position
        QCOMPARE(c.text("name"), QString("e"));
        QStringList byRecno;
        for (qint64 r = 1; r <= 3; ++r) {
            QVERIFY(c.go(r));
            byRecno << c.text("name");
        }
        QCOMPARE(byRecno, QStringList({"a", "c", "e"}));
        c.append({{"name", "f"}, {"age", 0}});
        // Numbering goes on from the packed table: the new row is 4, not 6.
        QCOMPARE(c.recno(), 4);

        t.db().reindex("people");
        c.setOrder("age");
        // By age the rows run f 0, e 1, c 3, a 5, the reverse of their storage order, so the
        // result cannot come from an unsorted read.
        QCOMPARE(names(c), QStringList({"f", "e", "c", "a"}));
        QCOMPARE(t.db().tags("people").size(), 3);

        c.zap();
        QCOMPARE(c.count(), 0);
        // In an empty table both ends hold at once, so loops in either direction stop immediately.
        QVERIFY(c.eof() && c.bof());
        QCOMPARE(t.db().physicalRowCount("people", true), 0);
        c.append();
        // Zapping also restarts the record numbers; without that the new row would be number 5.
        QCOMPARE(c.recno(), 1);
    }

    // reindex builds a declared tag that the table lacks.
    void reindexBuildsMissingTag() {
        TempDb t;
        t.db().create(TableDef{"lastpick", {Field::text("scalname", 30)}, {}});
        // The declaration gains the tag only after the table exists, so the table stays without it
        // until reindex() compares the two.
        Schema::global().declare(
            TableDef{"lastpick", {Field::text("scalname", 30)}, {Tag{"scalname", "scalname"}}});
        QVERIFY(t.db().tags("lastpick").isEmpty());
        t.db().reindex("lastpick");
        QCOMPARE(t.db().tags("lastpick").size(), 1);
        QCOMPARE(t.db().tags("lastpick")[0].column, QString("scalname"));
    }

    // reindex with a tag list leaves exactly those tags, whatever the table had.
    void reindexToExactTags() {
        TempDb t;
        t.db().create(peopleTable());
        DataSession s(t.db());
        Cursor& c = s.use("people");
        addPeople(c, {{"b", 1}, {"a", 2}});
        // Ordering by age first makes the reindex below remove the very tag the open cursor is
        // using.
        c.setOrder("age");
        t.db().reindex("people", {Tag{"name", "name"}});
        QCOMPARE(t.db().tags("people").size(), 1);
        QCOMPARE(t.db().tags("people")[0].name, QString("name"));
        QCOMPARE(c.order(), QString()); // the tag in use is gone: storage order
        c.setOrder("name");
        QCOMPARE(names(c), QStringList({"a", "b"}));
        QVERIFY_THROWS_EXCEPTION(Error, c.setOrder("age"));
        QVERIFY_THROWS_EXCEPTION(Error, t.db().reindex("people", {Tag{"x", "nosuch"}}));
        // The failed reindex above must leave the earlier tag in place; removing old tags without
        // undoing that on failure would leave none.
        QCOMPARE(t.db().tags("people").size(), 1);
        // An empty list means no tags at all, which differs from leaving the argument out, where
        // the declared tags are built.
        t.db().reindex("people", {});
        QVERIFY(t.db().tags("people").isEmpty());
    }

    void transactionCommitsOrRollsBack_data() {
        // The value is compared with the loop index, so 0 fails before any append and 2 fails
        // after new0 and new1 are written.
        QTest::addColumn<int>("failAt"); // -1: no failure
        QTest::addColumn<bool>("nested");
        QTest::newRow("all rows written") << -1 << false;
        QTest::newRow("failure on the first row") << 0 << false;
        QTest::newRow("failure on the third row") << 2 << false;
        QTest::newRow("failure inside a nested transaction") << 2 << true;
    }
    void transactionCommitsOrRollsBack() {
        QFETCH(int, failAt);
        QFETCH(bool, nested);
        TempDb t;
        t.db().create(peopleTable());
        DataSession s(t.db());
        Cursor& c = s.use("people");
        addPeople(c, {{"old1", 1}, {"old2", 2}});
        bool threw = false;
        try {
            t.db().transaction([&] {
                c.goTop();
                // This change comes before the appends, so even a failure on the first row leaves
                // something to undo.
                c.replace("age", 10);
                auto rows = [&] {
                    for (int i = 0; i < 4; ++i) {
                        if (i == failAt)
                            throw Error("disk full");
                        c.append({{"name", QString("new%1").arg(i)}});
                    }
                };
                // In the nested case the error has to leave the inner transaction and then the
                // outer one, undoing the age change made outside the inner one as well.
                if (nested)
                    t.db().transaction(rows);
                else
                    rows();
            });
        } catch (const Error&) {
            threw = true;
        }
        QCOMPARE(threw, failAt >= 0);
        DataSession other(t.db());
        // The cursor that did the writing is checked next to one from a new session, because its
        // own idea of the rows has to be rolled back together with the file.
        for (Cursor* cur : {&c, &other.use("people")}) {
            if (failAt >= 0) {
                QCOMPARE(names(*cur), QStringList({"old1", "old2"}));
                cur->goTop();
                QCOMPARE(cur->value("age").toDouble(), 1.0);
            } else {
                // Two old rows and four new ones.
                QCOMPARE(cur->count(), 6);
                cur->goTop();
                QCOMPARE(cur->value("age").toDouble(), 10.0);
            }
        }
    }

    // What the layer knows of the schema follows every change: its own, one undone, and one
    // made in SQL past it.
    void schemaChangesAreSeen() {
        TempDb t;
        QVERIFY(!t.db().exists("people"));
        try {
            t.db().transaction([&] {
                t.db().create(TableDef{"people", {Field::text("name", 10)}, {}});
                // Asking for the columns here makes the layer look at the new table before the
                // rollback. If it kept that answer, the checks after the catch would see a table
                // that no longer exists.
                QCOMPARE(t.db().columns("people").size(), 1);
                throw Error("undone");
            });
        } catch (const Error&) {
        }
        QVERIFY(!t.db().exists("people"));
        t.db().transaction([&] { t.db().create(peopleTable()); });
        QCOMPARE(t.db().columns("people").size(), peopleTable().fields.size());
        QCOMPARE(t.db().tags("people").size(), peopleTable().tags.size());

        // This query uses the layer's connection but none of its methods, so the layer has to
        // notice the three changes below by itself.
        QSqlQuery q(t.db().connection());
        // SQLite accepts a NOT NULL column on an existing table only with a default that is not
        // null.
        QVERIFY(q.exec("ALTER TABLE _people ADD COLUMN extra NUMERIC(4,0) NOT NULL DEFAULT 0"));
        QVERIFY(q.exec("CREATE INDEX _people__extra ON _people (extra, _rid)"));
        QVERIFY(q.exec("CREATE TABLE _other (_rid INTEGER PRIMARY KEY, _del INTEGER NOT NULL DEFAULT 0)"));
        QCOMPARE(t.db().columns("people").size(), peopleTable().fields.size() + 1);
        QCOMPARE(t.db().columns("people").last().name, QString("extra"));
        QCOMPARE(t.db().tags("people").size(), peopleTable().tags.size() + 1);
        QVERIFY(t.db().exists("other"));
        // This table was made without a view, and dropping it has to work all the same.
        t.db().drop("other");
        QVERIFY(!t.db().exists("other"));
    }

    // Relaxed commits do not wait for the disk while the scope lives (and not inside a
    // transaction begun before it); the file keeps them, and later commits wait again.
    void relaxedCommits() {
        TempDb t;
        t.db().create(peopleTable());
        // Reads SQLite's synchronous setting: 1 is NORMAL, 2 is FULL and 3 is EXTRA. A failed
        // query gives -1, which matches none of the expected levels.
        auto level = [&] {
            QSqlQuery q(t.db().connection());
            return q.exec("PRAGMA synchronous") && q.next() ? q.value(0).toInt() : -1;
        };
        const int durable = level();
        QVERIFY(durable >= 2);
        {
            DataSession s(t.db());
            Database::RelaxedCommits relaxed(t.db());
            // In WAL mode this level leaves out the disk sync at each commit and syncs at
            // checkpoints instead.
            QCOMPARE(level(), 1);
            addPeople(s.use("people"), {{"kept", 1}});
            { Database::RelaxedCommits inner(t.db()); }
            // The end of the inner scope must not restore the durable level while the outer one is
            // still alive.
            QCOMPARE(level(), 1);
        }
        QCOMPARE(level(), durable);
        // SQLite does not change this setting inside a transaction, so a scope begun here has to
        // leave the level as it is, both now and when it ends.
        t.db().transaction([&] {
            Database::RelaxedCommits relaxed(t.db());
            QCOMPARE(level(), durable);
        });
        QCOMPARE(level(), durable);

        const QString file = t.db().fileName();
        // The setting belongs to the connection, so reopening shows that a new one starts durable,
        // and that the row written under relaxed commits is in the file.
        t.db().close();
        t.db().open(file);
        QCOMPARE(level(), durable);
        DataSession s(t.db());
        QCOMPARE(names(s.use("people")), QStringList{"kept"});
    }

    void loadRows() {
        TempDb t;
        t.db().create(peopleTable());
        // Column names match in any case, as NAME shows, and columns left out get their blanks, so
        // {} still makes a row. Values are fitted as in a cursor write: 1.239 is stored as 1.24,
        // and an empty date string is an empty date.
        const QString file = t.writeFile("people.json", R"([
            {"name": "Ann", "age": 31, "score": 1.239, "born": "1995-06-01", "active": true, "notes": "x"},
            {"NAME": "Bartholomew!", "born": "", "active": false},
            {}
        ])");
        t.db().loadRows("people", file);
        DataSession s(t.db());
        Cursor& c = s.use("people");
        QCOMPARE(c.count(), 3);
        QCOMPARE(c.value("name").toString(), QString("Ann       "));
        QCOMPARE(c.value("age").toDouble(), 31.0);
        QCOMPARE(c.value("score").toDouble(), 1.24);
        QCOMPARE(c.value("born").toDate(), QDate(1995, 6, 1));
        QCOMPARE(c.value("active").toBool(), true);
        c.skip();
        QCOMPARE(c.value("name").toString(), QString("Bartholome"));
        QVERIFY(c.value("born").toDate().isNull());
        c.skip();
        QCOMPARE(c.value("name").toString(), QString(10, ' '));
    }

    // Fixed-width text is stored cut to its width (never half a character) and without its
    // trailing blanks, as a cursor would write it.
    void loadRowsStoresTextAsWritten() {
        TempDb t;
        t.db().create(peopleTable());
        // The name has nine letters and then a character of two UTF-16 units. A width of 10 would
        // fall between the two, so the whole character is dropped and nine remain. Its bytes stand
        // in an ordinary literal because raw strings do not interpret escapes.
        const QString file = t.writeFile("people.json", R"([{"name": "Ann   "}, {"name": "Bartholom)"
                                                        "\xF0\x9F\x98\x80" // a character of two halves
                                                        R"("}, {"name": "  x  y  "}, {"name": ""}])");
        t.db().loadRows("people", file);
        QSqlQuery q(t.db().connection());
        // Reading _people directly shows the stored form; a cursor would pad the text and hide
        // whether trailing blanks were kept.
        QVERIFY(q.exec("SELECT name, length(name) FROM _people ORDER BY rowid"));
        QList<std::pair<QString, int>> stored;
        while (q.next())
            stored.append({q.value(0).toString(), q.value(1).toInt()});
        const QList<std::pair<QString, int>> expected{{"Ann", 3}, {"Bartholom", 9}, {"  x  y", 6}, {"", 0}};
        QCOMPARE(stored, expected);
        DataSession s(t.db());
        Cursor& c = s.use("people");
        c.skip();
        // The nine stored letters are padded back to ten on reading.
        QCOMPARE(c.value("name").toString(), QString("Bartholom "));
    }

    // A connection opened and used on one thread is taken over by another Database on the thread
    // it was handed to: open on the same file, usable there, its tables and cursors as before; the
    // one it came from holds nothing. Without a hand-over, adopting fails.
    void connectionHandedOverBetweenThreads() {
        QTemporaryDir dir;
        const QString file = dir.filePath("data/calendra.db");
        // Held by pointer so that it can be destroyed while the taker is still using the
        // connection.
        auto from = std::make_unique<Database>("handed-over");
        // The capture is evaluated here, on the test's thread, so target is the thread that adopts
        // later. Calling currentThread() inside the lambda body would name the opener instead.
        std::thread opener([&, target = QThread::currentThread()] {
            from->open(file);
            from->create(peopleTable());
            DataSession s(*from);
            addPeople(s.use("people"), {{"a", 30}});
            from->handOver(target);
        });
        // Joining makes sure that handOver() has finished and the opener no longer touches the
        // connection before it is adopted.
        opener.join();
        Database taker("taker");
        taker.adopt(*from);
        QVERIFY(taker.isOpen());
        QCOMPARE(taker.fileName(), file);
        QVERIFY(!from->isOpen());
        from.reset(); // closes nothing
        QVERIFY(taker.isOpen());
        DataSession s(taker);
        Cursor& c = s.use("people");
        // Writing after the source is gone shows that the connection still works, beyond isOpen()
        // saying so.
        addPeople(c, {{"b", 10}});
        QCOMPARE(names(c), (QStringList{"a", "b"}));
        taker.close();
        QVERIFY(!taker.isOpen());

        Database other("never-handed");
        QVERIFY_THROWS_EXCEPTION(Error, taker.adopt(other));
        // A refused adoption leaves the taker closed, and it can still open the file itself
        // afterwards.
        QVERIFY(!taker.isOpen());
        taker.open(file); // under its own name again
        QCOMPARE(taker.physicalRowCount("people", false), 2);
    }

    void loadRowsRefusesBadContent_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        // When the file as a whole is unusable there is no column to blame, so the message names
        // the table.
        QTest::newRow("no array") << QByteArray(R"({"name": "x"})") << "people";
        QTest::newRow("broken") << QByteArray(R"([{"name": )") << "people";
        QTest::newRow("unknown column") << QByteArray(R"([{"nosuch": 1}])") << "nosuch";
        QTest::newRow("bad date") << QByteArray(R"([{"born": "2005-02-30"}])") << "born";
        // Only the ISO form is accepted here, although a cursor's replace() also reads month-first
        // dates.
        QTest::newRow("date in another form") << QByteArray(R"([{"born": "02/03/2005"}])") << "born";
        // JSON types have to match the column: text is not converted, while replace() turns " 12.5
        // " into 12.5.
        QTest::newRow("text for a number") << QByteArray(R"([{"age": "12"}])") << "age";
        QTest::newRow("number for a logical") << QByteArray(R"([{"active": 1}])") << "active";
        // Rows are counted from 1 in the message. The first row is valid, so the zero row count
        // checked below also shows that it was taken back.
        QTest::newRow("bad second row") << QByteArray(R"([{"age": 1}, {"age": true}])") << "row 2";
    }
    void loadRowsRefusesBadContent() {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        TempDb t;
        t.db().create(peopleTable());
        const QString file = t.writeFile("bad.json", json);
        const QString msg = messageOf([&] { t.db().loadRows("people", file); });
        QVERIFY2(msg.contains(expected), qPrintable(msg));
        QCOMPARE(t.db().physicalRowCount("people", true), 0); // nothing half-loaded
    }

    // A table dropped outside the layer leaves its view behind; making the table again replaces it.
    void createOverALeftView() {
        TempDb t;
        t.db().create(peopleTable());
        QSqlQuery q(t.db().connection());
        // Only the storage table goes; the view named people stays and would collide with the one
        // create() makes.
        QVERIFY(q.exec("DROP TABLE _people"));
        QVERIFY(!t.db().exists("people"));
        t.db().create(peopleTable());
        DataSession s(t.db());
        addPeople(s.use("people"), {{"a", 1}});
        // Plain SQL on the view's name shows that the view reads the new table.
        QVERIFY(q.exec("SELECT name FROM people"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("a"));
    }

    void dropAndEnsure() {
        TempDb t;
        Schema::global().declare(
            TableDef{"scratch", {Field::logical("c_checked"), Field::text("calname", 30)}, {}});
        // ensure() makes a missing table from its declaration; olderLayoutReadsBack covers a table
        // that is already there.
        t.db().ensure("scratch");
        QVERIFY(t.db().exists("scratch"));
        {
            // The inner scope ends the session, so no cursor is open on the table when it is
            // dropped.
            DataSession s(t.db());
            s.use("scratch").append({{"calname", "x"}});
        }
        t.db().drop("scratch");
        QVERIFY(!t.db().exists("scratch"));
        t.db().drop("scratch"); // not there: skipped
        t.db().create("scratch");
        // The row written before the drop must not come back with the new table.
        QCOMPARE(t.db().physicalRowCount("scratch", true), 0);
        QCOMPARE(t.db().columns("scratch").size(), 2);
    }
};

// Runs on a core application, so no display is needed.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"

// The two day-text imports: the CSV reader and import, the dBase reader on good and damaged
// tables, and the previous-version import.
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include "printing/support_wall.h"
#include "specialdates/dayimports.h"
#include "support_dbf.h"
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

using namespace calendra;
using namespace calendra::specialdates;
using calendra::test::OldRow;
using calendra::testing::WallFixture;

namespace {

using Texts = QHash<QString, QString>; // "month/day" -> text

// Every day text of a project, months 0 to 13, days 1 to 38, keyed "m/d" (blank ones left out).
Texts dayTexts(const QString& project) {
    // Walks the whole table and keeps the project's rows. Blank days are left out, so a cleared
    // day and one that was never filled compare equal, and two results can be compared as whole
    // maps. Month 1, day 31 becomes "1/31".
    Texts out;
    db::DataSession s;
    db::Cursor& c = s.use(QStringLiteral("cdata"));
    for (c.goTop(); !c.eof(); c.skip()) {
        if (c.text("calname") != project)
            continue;
        for (int d = 1; d <= 38; ++d) {
            const QString t = c.value(QStringLiteral("da%1").arg(d)).toString();
            if (!t.isEmpty())
                out.insert(QStringLiteral("%1/%2").arg(int(c.value("mo").toDouble())).arg(d), t);
        }
    }
    return out;
}

// Replaces the whole import file, so nothing of an earlier case's lines remains.
void writeCsv(const QByteArray& bytes) {
    QFile f(csvImportFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Counts the lines held in the import table, through a session of its own.
int importRows() {
    db::DataSession s;
    return s.use(QStringLiteral("mydateimport")).count();
}

// Lies inside the installation root and is removed before each case, so a table written by one
// case is not read by the next.
QString oldFolder() {
    return QDir(Paths::root()).filePath(QStringLiteral("old"));
}

} // namespace

class tst_dayimports : public QObject {
    Q_OBJECT
    std::unique_ptr<WallFixture> fx;

  private slots:
    // One installation root for every case; each case starts from blank day texts.
    void initTestCase() {
        fx = std::make_unique<WallFixture>();
        // The second name begins with the first, so an import that matched projects by prefix
        // would show up as a change in Family Club.
        fx->addProject("Family");
        fx->addProject("Family Club");
    }
    void init() {
        // The fixture is shared, so the day texts of both projects are blanked here, including
        // days 32 to 38, along with the import files. Cases can then run in any order.
        db::DataSession s;
        db::Cursor& c = s.use(QStringLiteral("cdata"));
        for (c.goTop(); !c.eof(); c.skip())
            for (int d = 1; d <= 38; ++d)
                c.replace(QStringLiteral("da%1").arg(d), QString());
        QFile::remove(csvImportFile());
        QDir(oldFolder()).removeRecursively();
    }
    void cleanupTestCase() { fx.reset(); }
    void splitLine_data();
    void splitLine();
    void dates_data();
    void dates();
    void csvImport_data();
    void csvImport();
    void missingCsvChangesNothing();
    void oldImportReplacesMatchingMonths();
    void oldTableErrors_data();
    void oldTableErrors();
    void damagedTablesNeverCrash();
};

// The rules these rows fix: a comma separates fields, and an underscore at the start of a field
// encloses it up to the next underscore, commas included. The enclosing underscores are not part
// of the result.
void tst_dayimports::splitLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("plain") << "01/31/2006,Party" << QStringList{"01/31/2006", "Party"};
    QTest::newRow("enclosed comma") << "01/31/2006,_Mom, Dad_,x"
                                    << QStringList{"01/31/2006", "Mom, Dad", "x"};
    // The comma splits the text although it stands between quotes, and both the quotes and the
    // blank after the comma are kept.
    QTest::newRow("double quotes are ordinary")
        << "1/2/2006,\"Mom, Dad\"" << QStringList{"1/2/2006", "\"Mom", " Dad\""};
    QTest::newRow("empty text") << "01/02/2006," << QStringList{"01/02/2006", ""};
    // A single field, unlike the row above, where the comma alone is enough to give a second,
    // empty one.
    QTest::newRow("no separator") << "01/02/2006" << QStringList{"01/02/2006"};
    QTest::newRow("unclosed enclosure runs to the end")
        << "1/2/2006,_a, b" << QStringList{"1/2/2006", "a, b"};
    // An underscore encloses only where a field begins; here it is an ordinary character.
    QTest::newRow("underscore inside a text")
        << "1/2/2006,snake_case" << QStringList{"1/2/2006", "snake_case"};
    QTest::newRow("enclosed date") << "_1/2/2006_,x" << QStringList{"1/2/2006", "x"};
}

void tst_dayimports::splitLine() {
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(splitImportLine(line), fields);
}

// The month comes first, so 3/4/2026 is March 4. Text that names no real day must give a null
// date, not one moved to a neighbouring day.
void tst_dayimports::dates_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("month/day/year") << "01/31/2006" << QDate(2006, 1, 31);
    QTest::newRow("single digits") << "3/4/2026" << QDate(2026, 3, 4);
    QTest::newRow("leap day") << "02/29/2008" << QDate(2008, 2, 29);
    QTest::newRow("no leap day") << "02/29/2009" << QDate();
    QTest::newRow("02/30") << "02/30/2006" << QDate();
    QTest::newRow("month 13") << "13/01/2006" << QDate();
    QTest::newRow("month 0") << "00/10/2006" << QDate();
    QTest::newRow("day 0") << "01/00/2006" << QDate();
    QTest::newRow("day past the month") << "04/31/2006" << QDate();
    QTest::newRow("words") << "New Year" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void tst_dayimports::dates() {
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(importDate(text), date);
}

// The expected texts are given as differences from what csvImport sets up first, "Old text" on 1/5
// and a text on 3/32. A skipped line is reported whole, date and text together.
void tst_dayimports::csvImport_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Texts>("changed"); // day texts of "Family" that differ from before ("" = cleared)
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QString>("firstSkipped");
    QTest::newRow("plain") << QByteArray("01/31/2006,Party\n") << Texts{{"1/31", "Party"}} << 0 << "";
    QTest::newRow("comma inside the enclosure")
        << QByteArray("03/14/2026,_Mom, Dad_\n") << Texts{{"3/14", "Mom, Dad"}} << 0 << "";
    // The line splits into three fields and only the second is taken as the text, so the rest
    // after the comma is lost.
    QTest::newRow("double quotes kept, cut at the comma")
        << QByteArray("03/14/2026,\"Mom, Dad\"\n") << Texts{{"3/14", "\"Mom"}} << 0 << "";
    QTest::newRow("two lines for one day: the later wins")
        << QByteArray("05/01/2026,First\n05/01/2026,Second\n") << Texts{{"5/1", "Second"}} << 0 << "";
    QTest::newRow("blank lines and CRLF")
        << QByteArray("\n\r\n06/02/2026,Picnic\r\n\n") << Texts{{"6/2", "Picnic"}} << 0 << "";
    // Day 1/5 holds "Old text" beforehand, so this row sees it removed.
    QTest::newRow("no text clears the day") << QByteArray("01/05/2026,\n") << Texts{{"1/5", ""}} << 0 << "";
    // Lines A to F each fail on their date and are counted, while the good seventh line is still
    // imported. Only the first failure is reported by its text.
    QTest::newRow("dates that do not exist are skipped")
        << QByteArray("02/30/2026,A\n13/01/2026,B\n00/05/2026,C\n01/00/2026,D\n04/31/2026,E\nsoon,F\n"
                      "07/04/2026,Fourth\n")
        << Texts{{"7/4", "Fourth"}} << 6 << "02/30/2026,A";
    // Of 1500 characters 1024 remain, and the line does not count as skipped. It also has no line
    // end, as the last line of a file may not.
    QTest::newRow("a text longer than the field is cut at its width")
        << QByteArray("08/08/2026,") + QByteArray(1500, 'x') << Texts{{"8/8", QString(1024, 'x')}} << 0 << "";
    QTest::newRow("non-ASCII UTF-8") << QByteArray("12/24/2026,R\xc3\xa9veillon \xe2\x80\x93 \xce\xa9\n")
                                     << Texts{{"12/24", QString::fromUtf8("Réveillon – Ω")}} << 0 << "";
    // The single byte EB followed by "l" is not valid UTF-8, so the file has to be read in the
    // ANSI code page, where that byte is ë.
    QTest::newRow("ANSI file") << QByteArray("12/25/2026,No\xebl\n")
                               << Texts{{"12/25", QString::fromUtf8("Noël")}} << 0 << "";
    QTest::newRow("further fields ignored")
        << QByteArray("10/10/2026,Party,extra,_more_\n") << Texts{{"10/10", "Party"}} << 0 << "";
    QTest::newRow("empty file") << QByteArray() << Texts{} << 0 << "";
}

void tst_dayimports::csvImport() {
    QFETCH(QByteArray, file);
    QFETCH(Texts, changed);
    QFETCH(int, skipped);
    QFETCH(QString, firstSkipped);
    WallFixture& f = *fx;
    f.setDayText("Family", 1, 5, "Old text");
    // No date in a CSV file can name day 32, so this text has to survive each of the imports.
    f.setDayText("Family", 3, 32, "Kept beyond the grid");
    // Taken after the two texts are set, then turned into the expected result by applying the
    // differences below.
    Texts before = dayTexts("Family");
    const Texts club = dayTexts("Family Club");
    writeCsv(file);
    CsvImportResult result;
    {
        db::DataSession s;
        // The blanks around the name are deliberate: the import has to find the project Family all
        // the same.
        result = importCsv(s, " Family ");
    }
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        if (it.value().isEmpty())
            before.remove(it.key());
        else
            before.insert(it.key(), it.value());
    }
    // Comparing all the texts also catches a day that was changed without being named in the file.
    QCOMPARE(dayTexts("Family"), before);
    QCOMPARE(dayTexts("Family Club"), club);
    QCOMPARE(result.skipped, skipped);
    QCOMPARE(result.firstSkipped, firstSkipped);
    // Skipped lines are not left out of this check: the table must hold as many rows as the import
    // says it read.
    QCOMPARE(importRows(), result.lines);
}

void tst_dayimports::missingCsvChangesNothing() {
    WallFixture& f = *fx;
    // A first import that works puts a row into the import table, so the later count of 0 shows
    // that the failed one emptied it.
    writeCsv("01/31/2026,Party\n");
    db::DataSession s;
    importCsv(s, "Family");
    QCOMPARE(importRows(), 1);
    // Differs from the imported "Party", so a failed import that used the old lines again would be
    // seen.
    f.setDayText("Family", 1, 31, "Mine");
    QFile::remove(csvImportFile());
    // The missing file is reported by an exception, and the checks after it cover the state left
    // behind: no lines in the import table, and the day texts as they were.
    QVERIFY_THROWS_EXCEPTION(Error, importCsv(s, "Family"));
    QCOMPARE(importRows(), 0);
    QCOMPARE(dayTexts("Family"), (Texts{{"1/31", "Mine"}}));
}

void tst_dayimports::oldImportReplacesMatchingMonths() {
    WallFixture& f = *fx;
    // The old table has a month 1 without a text for day 5. A month is replaced as a whole, so
    // this text must go, while month 4 is not in the old table and keeps its text.
    f.setDayText("Family", 1, 5, "Cleared by the old month");
    f.setDayText("Family", 4, 9, "Untouched month");
    QVector<OldRow> rows{
        {"Family", 1, false, {{2, "Skiing"}, {38, "Day 38 too"}}},
        {"Family", 3, true, {{1, "Deleted row"}}},
        {"Family Club", 1, false, {{1, "Other project"}}},
        {"Family", 13, false, {{1, QString::fromUtf8("Noël")}}},
        {"Family", 15, false, {{1, "No such month"}}},
        {"Family", 6, false, {}},
    };
    test::writeOldTable(oldFolder(), test::makeOldTable(rows));
    // Read here with a trailing slash on the folder and at the end of the test without one; both
    // must work.
    const OldImport old = readOldDayTexts(oldFolder() + "/", "Family");
    QVERIFY2(old.error.isEmpty(), qPrintable(old.error));
    // Months 1, 13, 15 and 6 of Family. The deleted row and the one of Family Club are left out at
    // reading.
    QCOMPARE(old.rows.size(), 4);
    // calname, mo and c_checked, then the 38 day fields.
    QCOMPARE(old.fields.size(), 41);
    db::DataSession s;
    // Month 15 was read but has no row to go to, so 3 of the 4 rows are applied. The empty month 6
    // still counts as one of them.
    QCOMPARE(applyOldDayTexts(s, "Family", old), 3);
    QCOMPARE(dayTexts("Family"), (Texts{{"1/2", "Skiing"},
                                        {"1/38", "Day 38 too"},
                                        {"13/1", QString::fromUtf8("Noël")},
                                        {"4/9", "Untouched month"}}));
    QVERIFY(dayTexts("Family Club").isEmpty());
    // A second import from the same folder reads the table again.
    QCOMPARE(applyOldDayTexts(s, "Family", readOldDayTexts(oldFolder(), "Family")), 3);
}

// The first column is a keyword that oldTableErrors turns into one kind of damage; the second is a
// part of the message that the reader must give for it.
void tst_dayimports::oldTableErrors_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("no cdata.dbf") << "none"
                                  << "holds no cdata.dbf";
    QTest::newRow("truncated header") << "header"
                                      << "header is cut short";
    QTest::newRow("not a table") << "text"
                                 << "not a dBase table";
    QTest::newRow("field past the record") << "field"
                                           << "runs past the end of its row";
    QTest::newRow("row count past the end") << "count"
                                            << "names 7 rows, but the file ends after 2";
    QTest::newRow("memo outside its file") << "memo"
                                           << "lies outside its memo file";
    QTest::newRow("memo file missing") << "nofpt"
                                       << "memo file of cdata.dbf is missing";
    QTest::newRow("fields missing") << "rename"
                                    << "has no field da38";
}

void tst_dayimports::oldTableErrors() {
    QFETCH(QString, damage);
    QFETCH(QString, message);
    WallFixture& f = *fx;
    // Must still be there after each failed import.
    f.setDayText("Family", 1, 1, "Mine");
    test::OldTable t =
        test::makeOldTable({{"Family", 1, false, {{1, "Old"}}}, {"Family", 2, false, {{3, "Old"}}}});
    // Each branch spoils one thing in a good table of two rows. Twenty bytes end inside the
    // 32-byte start of the header. Byte 4 is the low byte of the row count, which then says 7
    // instead of 2. A memo file of 520 bytes is its 512-byte header plus the 8 bytes that open the
    // first text. Renaming DA38 changes its field descriptor and leaves the sizes as they were.
    if (damage == "header")
        t.dbf.truncate(20);
    else if (damage == "text")
        t.dbf = "Date,Text\n01/31/2006,Party\n02/01/2006,Walk\n";
    else if (damage == "field")
        t.dbf[10] = char(20); // a record length of 20 bytes: calname alone takes 31
    else if (damage == "count")
        t.dbf[4] = 7;
    else if (damage == "memo")
        t.fpt.truncate(520); // the first memo block loses its text
    else if (damage == "nofpt")
        t.fpt.clear();
    else if (damage == "rename")
        t.dbf.replace("DA38", "DB38");
    // Without a table the folder still has to exist, so that the missing file is what gets
    // reported and not a missing folder.
    if (damage != "none")
        test::writeOldTable(oldFolder(), t);
    else
        QDir().mkpath(oldFolder());
    const OldImport old = readOldDayTexts(oldFolder(), "Family");
    QVERIFY2(old.error.contains(message), qPrintable(old.error));
    db::DataSession s;
    // A result that carries an error can be passed on: nothing is applied, and the existing text
    // stays.
    QCOMPARE(applyOldDayTexts(s, "Family", old), 0);
    QCOMPARE(dayTexts("Family"), (Texts{{"1/1", "Mine"}}));
}

void tst_dayimports::damagedTablesNeverCrash() {
    // The second row is marked deleted, so an undamaged read gives one row, and the loop over cut
    // tables allows no more than that.
    const test::OldTable good = test::makeOldTable(
        {{"Family", 1, false, {{1, "One"}, {31, "Two"}}}, {"Family", 2, true, {{2, "Three"}}}});
    // Cut at every length: each is an error or a readable table, never a read past the end.
    for (int n = 0; n < good.dbf.size(); ++n) {
        // Only the table is cut, from 0 bytes up to one short of its full length; the memo file
        // stays whole.
        test::OldTable cut = good;
        cut.dbf.truncate(n);
        test::writeOldTable(oldFolder(), cut);
        const OldImport old = readOldDayTexts(oldFolder(), "Family");
        QVERIFY(!old.error.isEmpty() || old.rows.size() <= 1);
    }
    // The fixed seed gives the same damage on each run, so a failing round can be repeated.
    QRandomGenerator random(16);
    for (int round = 0; round < 3000; ++round) {
        test::OldTable bad = good;
        // Every third round spoils the memo file and the others the table, with 1 to 5 random
        // writes. The reference makes the writes land in the copy that is then saved.
        QByteArray& target = round % 3 == 0 ? bad.fpt : bad.dbf;
        for (int k = 0; k < 1 + round % 5; ++k)
            target[random.bounded(int(target.size()))] = char(random.bounded(256));
        test::writeOldTable(oldFolder(), bad);
        const OldImport old = readOldDayTexts(oldFolder(), "Family");
        // The limit is 2 here, not 1, because a changed byte can also turn the deleted row into a
        // live one. An error is not required, since some changes leave a readable table.
        QVERIFY(old.rows.size() <= 2);
    }
}

QTEST_MAIN(tst_dayimports)
#include "tst_dayimports.moc"

/*
 * Saves, reads back and deliberately damages layout files, checking that a good layout comes back
 * equal and that a bad one raises an Error that names the layout and what is wrong with it. The
 * saving tests start from the one layout built by sample(); the tests of bad or partial input put
 * raw bytes at the path pathFor gives and then call open. A fresh fixture surrounds each test and
 * each data row, and the tests that list the sources folder rely on it starting empty.
 */
#include "platform/core/error.h"
#include "platform/report/support_fixture.h"
#include <QtTest>

using namespace calendra;
using namespace calendra::report;

namespace {

// The rows differ in kind and set different columns, so a column lost in writing or reading shows
// up in roundTrip. Their order counts: diffsAsRows expects the label first and changes the
// rectangle at index 3.
Layout sample() {
    Layout l;
    l.name = QStringLiteral("sample");
    // Lengths are in ten-thousandths of an inch, so this page is 11 by 17 inches.
    l.pageWidth = 110000;
    l.pageHeight = 170000;
    // The five heights add up to the page height: 5000 + 10000 + 140000 + 10000 + 5000 = 170000.
    l.bandHeight = {5000, 10000, 140000, 10000, 5000};
    // The expression holds both quotes and backslashes, "Happy \"days\"" once C++ has read the
    // literal, so the JSON writer has to escape each of them again and the reader undo exactly
    // that.
    LayoutObject label =
        testing::object(Label, 1000, 2000, 30000, 4000, QStringLiteral("\"Happy \\\"days\\\"\""));
    label.fontface = QStringLiteral("DejaVu Sans");
    label.fontsize = 14.5;
    label.fontstyle = 3;
    label.align = Align::Center;
    label.band = Band::Title;
    LayoutObject field = testing::object(Field, 0, 0, 20000, 3000, QStringLiteral("trim(host.pickedmonth)"));
    field.stretch = true;
    // Letters outside ASCII show that the text keeps its encoding through the file.
    field.comment = QStringLiteral("month caption, é ü");
    // A height of zero is legal for a row and has to pass the checks made on reading.
    LayoutObject line = testing::object(Line, 0, 500, 100000, 0);
    line.offset = 1;
    LayoutObject rect = testing::object(Rectangle, 500, 500, 5000, 5000);
    rect.objcode = 6;
    rect.fillpat = 1;
    rect.radius = 800;
    rect.band = Band::PageFooter;
    rect.fillpicture = QStringLiteral("images/borders/linen.jpg");
    rect.printwhen = QStringLiteral("cwallimages.wl_img1");
    field.typescale = 2.5;
    LayoutObject pic = testing::object(Picture, 0, 0, 60000, 40000);
    pic.picture = QStringLiteral("images/shadow.jpg");
    pic.picexpr = QStringLiteral("cwallimages.wl_img1");
    pic.scaling = Scaling::Stretch;
    pic.band = Band::Summary;
    // The list takes copies, so a column set on one of these objects below this line would not
    // reach the layout.
    l.rows = {label, field, line, rect, pic};
    return l;
}

// Hidden files are listed too, so that a temporary left behind under a dotted name cannot go
// unnoticed. Folders are left out.
QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data supplies the rows for
// the slot of the same name without it, and init and cleanup run around every row.
class TestLayoutFile : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::Fixture> fx;

  private slots:
    void init() { fx = std::make_unique<testing::Fixture>(); }
    // Dropping the fixture here ends it before the next one is built. Left to the assignment in
    // init, the new fixture would be constructed while the old one was still alive.
    void cleanup() { fx.reset(); }

    void roundTrip() {
        const Layout l = sample();
        l.save();
        QVERIFY(Layout::exists(QStringLiteral("sample")));
        // The capital S is deliberate: names are lowered for the file, so "Sample" and "sample"
        // lead to the same one.
        QCOMPARE(Layout::pathFor(QStringLiteral("Sample")),
                 QDir(Paths::sources()).filePath("sample.layout.json"));
        const Layout back = Layout::open(QStringLiteral("sample"));
        // A failed comparison leaves the test, so the loop below can index both lists by the size
        // of one.
        QCOMPARE(back.rows.size(), l.rows.size());
        // Rows are compared one at a time to report the index of the one that differs; the
        // comparison of whole layouts after it also takes in what is not a row.
        for (int i = 0; i < l.rows.size(); ++i)
            QVERIFY2(back.rows[i] == l.rows[i], qPrintable(QString::number(i)));
        QVERIFY(back == l);
        QCOMPARE(back.toJson(), l.toJson()); // rewriting what was read changes nothing
        QCOMPARE(filesIn(Paths::sources()), QStringList{"sample.layout.json"}); // no temporary left
    }

    void diffsAsRows() {
        // One row per line with a fixed key order: a change to one row shows as one changed line.
        Layout l = sample();
        const QList<QByteArray> before = l.toJson().split('\n');
        l.rows[3].fillred = 12;
        const QList<QByteArray> after = l.toJson().split('\n');
        // The line counts must agree first, as the loop walks both lists by the length of the
        // first.
        QCOMPARE(after.size(), before.size());
        int changed = 0;
        for (int i = 0; i < before.size(); ++i)
            changed += before[i] != after[i];
        QCOMPARE(changed, 1);
        const QByteArray first = after.at(6).trimmed();
        QVERIFY2(first.startsWith("{\"objtype\": 5, \"objcode\": 0, \"band\": \"title\", \"hpos\": 1000"),
                 first);
    }

    void rewriteReplacesWhole() {
        Layout l = sample();
        l.save();
        // Only the label stays, so the second file is much shorter than the first. Any tail of the
        // old one left behind would spoil the JSON or bring rows back.
        l.rows.resize(1);
        l.save();
        QCOMPARE(Layout::open(QStringLiteral("sample")).rows.size(), 1);
        QCOMPARE(filesIn(Paths::sources()), QStringList{"sample.layout.json"});
    }

    void failedWriteKeepsOldFile() {
        // The folder has gone: the write fails with an error naming the layout, nothing half-written.
        Layout l = sample();
        l.save();
        // These are the bytes now on disk. The font size changes only after they are taken, so a
        // failed write that touched the old file would show in the last comparison.
        const QByteArray old = l.toJson();
        l.rows[0].fontsize = 99;
        const QString other = fx->path(QStringLiteral("gone/sample.layout.json"));
        try {
            l.write(other);
            QFAIL("no error");
        } catch (const Error& e) {
            QVERIFY2(e.message().contains(QStringLiteral("\"sample\"")), qPrintable(e.message()));
        }
        // A rewrite onto a name taken by a folder fails the same way and leaves the folder alone.
        QDir(Paths::sources()).mkpath(QStringLiteral("blocked.layout.json"));
        // save() finds its file by the layout's name, so renaming is enough to aim it at the
        // folder.
        l.name = QStringLiteral("blocked");
        QVERIFY_THROWS_EXCEPTION(Error, l.save());
        QVERIFY(QFileInfo(Layout::pathFor(QStringLiteral("blocked"))).isDir());
        // Read after both failures, so this one check covers the two of them.
        QFile f(Layout::pathFor(QStringLiteral("sample")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
    }

    // Each row gives the raw bytes of a file and a piece of text that the error must contain.
    void badFiles_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("says");
        // The page of 100 by 100 is 0.01 inch a side, the smallest allowed, so rows built on this
        // head fail only for what they add. The object is left open and each row closes it.
        const QByteArray head =
            "{\"format\": \"calendra-layout 1\", \"page\": {\"width\": 100, \"height\": 100}, ";
        QTest::newRow("cut short") << QByteArray("{\"format\": \"calendra-layout 1\", \"rows\": [")
                                   << "offset";
        QTest::newRow("not ours") << QByteArray("{\"rows\": []}") << "not a layout";
        QTest::newRow("no page") << QByteArray("{\"format\": \"calendra-layout 1\"}") << "page size";
        // A column name that is not known is refused, not skipped, so a misspelt one cannot
        // silently lose its value.
        QTest::newRow("unknown column") << head + "\"rows\": [{\"objtype\": 5, \"colour\": 3}]}"
                                        << "\"colour\"";
        QTest::newRow("bad band") << head + "\"rows\": [{\"band\": \"middle\"}]}"
                                  << "\"band\"";
        // A number in quotes is not converted, even where its text would read as one.
        QTest::newRow("text for number") << head + "\"rows\": [{\"hpos\": \"10\"}]}"
                                         << "\"hpos\"";
        QTest::newRow("negative band") << head + "\"bands\": {\"detail\": -5}, \"rows\": []}"
                                       << "detail";
        // Geometry outside sane bounds: a page of 0.01 to 100 inches, objects and bands within 100.
        const QByteArray ok =
            "{\"format\": \"calendra-layout 1\", \"page\": {\"width\": 85000, \"height\": 110000}, ";
        // The width of 1 is too small as well, but the error expected is the one for the height:
        // 2147483647 / 10000 = 214748.3647 inches.
        QTest::newRow("page 1 by 2^31-1")
            << QByteArray("{\"format\": \"calendra-layout 1\", \"page\": {\"width\": 1, "
                          "\"height\": 2147483647}, \"rows\": []}")
            << "its page height of 214748.3647 inches is too large: a page is at most 100 inches a side";
        // Numbers beyond the range of the columns are too large, never read as wrapped round.
        QTest::newRow("page height 2^31")
            << QByteArray("{\"format\": \"calendra-layout 1\", \"page\": {\"width\": 85000, "
                          "\"height\": 2147483648}, \"rows\": []}")
            << "its page height of 214748.3648 inches is too large: a page is at most 100 inches a side";
        // Cut to 32 bits, 2^32 would become 0; the message has to show the width as written in the
        // file.
        QTest::newRow("page width 2^32")
            << QByteArray("{\"format\": \"calendra-layout 1\", \"page\": {\"width\": 4294967296, "
                          "\"height\": 110000}, \"rows\": []}")
            << "its page width of 429496.7296 inches is too large";
        // This is the treacherous case: 4294967301 - 4294967296 = 5, a perfectly good place, so a
        // wrapped value would be accepted without any error.
        QTest::newRow("object at 2^32 + 5") << ok + "\"rows\": [{\"vpos\": 4294967301}]}"
                                            << "row 1: its place or size lies beyond 100 inches";
        // Wrapped to a signed 32-bit number this would be negative, and the complaint would be
        // about the wrong thing.
        QTest::newRow("band 2^31 high") << ok + "\"bands\": {\"title\": 2147483648}, \"rows\": []}"
                                        << "band title is more than 100 inches high";
        // One unit past the limit, as 100 inches are 1000000 units.
        QTest::newRow("page over 100 inches")
            << QByteArray("{\"format\": \"calendra-layout 1\", \"page\": {\"width\": "
                          "1000001, \"height\": 110000}, \"rows\": []}")
            << "its page width of 100.0001 inches is too large";
        // One unit short of the limit, as 0.01 inch is 100 units.
        QTest::newRow("page under 0.01 inches")
            << QByteArray("{\"format\": \"calendra-layout 1\", \"page\": {\"width\": "
                          "85000, \"height\": 99}, \"rows\": []}")
            << "outside 0.01 to 100 inches";
        QTest::newRow("object far off the page") << ok + "\"rows\": [{\"hpos\": 2000000000}]}"
                                                 << "row 1: its place or size lies beyond 100 inches";
        // The empty first row takes the defaults and passes, which shows that rows are counted
        // from 1 in messages. The width is negative: the bound holds in both directions.
        QTest::newRow("object too wide") << ok + "\"rows\": [{}, {\"width\": -1000001}]}"
                                         << "row 2: its place or size lies beyond 100 inches";
        QTest::newRow("band too high") << ok + "\"bands\": {\"detail\": 1000001}, \"rows\": []}"
                                       << "more than 100 inches";
    }
    void badFiles() {
        QFETCH(QByteArray, json);
        QFETCH(QString, says);
        QFile f(Layout::pathFor(QStringLiteral("broken")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(json);
        // Closing writes out what is still buffered; open would otherwise find an incomplete file.
        f.close();
        try {
            Layout::open(QStringLiteral("broken"));
            QFAIL("no error");
        } catch (const Error& e) {
            // The name and the reason are checked apart, since a message with only one of them
            // would not help a user find the fault.
            QVERIFY2(e.message().contains(QStringLiteral("\"broken\"")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(says), qPrintable(e.message()));
        }
    }

    // A damaged copy of a shipped layout names its file and says that removing it brings the
    // shipped copy back (it is laid down only where missing).
    void damagedShippedLayout() {
        QTemporaryDir share;
        QDir().mkpath(share.filePath("sources"));
        QFile shipped(share.filePath("sources/wall.layout.json"));
        QVERIFY(shipped.open(QIODevice::WriteOnly));
        // The shipped file is no valid layout itself; that it exists is enough for the hint to
        // appear.
        shipped.write("{}");
        shipped.close();
        qputenv("CALENDRA_SHARE", share.path().toLocal8Bit());
        // Both files get the same damage. They differ only in that "wall" has a counterpart in the
        // share folder and "own" has none.
        for (const QString& name : {QStringLiteral("wall"), QStringLiteral("own")}) {
            QFile f(Layout::pathFor(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("{\"format\": \"calendra-layout 1\", \"rows\": [");
            f.close();
            try {
                Layout::open(name);
                QFAIL("no error");
            } catch (const Error& e) {
                QVERIFY2(e.message().contains(QDir::toNativeSeparators(Layout::pathFor(name))),
                         qPrintable(e.message()));
                // Only a layout that ships has a copy to come back.
                QCOMPARE(
                    e.message().contains("Remove it and start Calendra again to get the shipped copy back"),
                    name == "wall");
            }
        }
        // The variable belongs to the whole process and would otherwise reach the tests that run
        // after this one.
        qunsetenv("CALENDRA_SHARE");
    }

    void missingFile() {
        // Asking whether a layout exists answers false quietly; only opening it raises an error.
        QVERIFY(!Layout::exists(QStringLiteral("nosuch")));
        QVERIFY_THROWS_EXCEPTION(Error, Layout::open(QStringLiteral("nosuch")));
    }

    void defaultsForMissingColumns() {
        QFile f(Layout::pathFor(QStringLiteral("short")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The row gives just its type and expression, and the file has no bands at all. The row
        // then falls into the detail band, and that band has a height of 0.
        f.write("{\"format\": \"calendra-layout 1\", \"page\": {\"width\": 100, \"height\": 200},"
                " \"rows\": [{\"objtype\": 8, \"expr\": \"host.x\"}]}");
        f.close();
        const Layout l = Layout::open(QStringLiteral("short"));
        QCOMPARE(l.rows.size(), 1);
        QCOMPARE(l.rows[0].expr, QStringLiteral("host.x"));
        QCOMPARE(l.rows[0].band, Band::Detail);
        QCOMPARE(l.bandHeightOf(Band::Detail), 0);
    }
};

// The class is declared in a source file, so the moc output has to be included below it for the
// slots to be found.
QTEST_MAIN(TestLayoutFile)
#include "tst_layoutfile.moc"

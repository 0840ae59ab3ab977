// The text back covers: the shipped layouts are the built ones, each prints its `days` texts
// with its own fonts, and a project's back-cover choice picks what writeBackCoverPdf writes.
#include "platform/core/host.h"
#include "platform/core/paths.h"
#include "platform/core/propertybag.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include "printing/backcoverlayouts.h"
#include "printing/support_wall.h"
#include "printing/walllayouts.h"
#include <QDir>
#include <QFile>
#include <QtTest>

using namespace calendra;
using namespace calendra::printing;
using calendra::testing::WallFixture;

namespace {
// The fields the directory prints: 22 named ones, then 10 friends, 5 restaurants and 8 addresses,
// 45 in all. The position matters, as the test derives each field's value from it: momcell is 1,
// dfriend1 is 22, address8 is 44.
const QStringList kDirectoryFields = [] {
    QStringList f{"momwork",    "momcell", "dadwork", "dadcell",  "emergency", "doctor",
                  "dentist",    "vet",     "school",  "neighbor", "neighbor2", "babysitter",
                  "babysitte2", "daycare", "church",  "movie",    "library",   "mechanic",
                  "hvac",       "barber",  "hair",    "notes"};
    for (int i = 1; i <= 10; ++i)
        f << QStringLiteral("dfriend%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        f << QStringLiteral("rest%1").arg(i);
    for (int i = 1; i <= 8; ++i)
        f << QStringLiteral("address%1").arg(i);
    return f;
}();

// Writes into the first days row through a session that ends with the call, so the session used
// for printing is opened on finished data.
void setDays(const QHash<QString, QVariant>& values) {
    db::DataSession s;
    db::Cursor& d = s.use(QStringLiteral("days"));
    d.goTop();
    d.replace(values);
}

// Turns each run of spaces and line breaks into one space, so "A page\nof  words" read from a PDF
// still matches "A page of words".
QString flat(const QString& s) {
    return QString(s).simplified();
}
} // namespace

class tst_backcovers : public QObject {
    Q_OBJECT
  private slots:
    void shippedLayoutsAreTheBuiltOnes();
    void directoryPrintsAllItsFields();
    void projectChoiceWritesItsBackCover_data();
    void projectChoiceWritesItsBackCover();
};

// Compares the layout files with what the code builds, field by field through Layout's own ==. A
// change to the builder without new files, or the reverse, fails here under the layout's name.
void tst_backcovers::shippedLayoutsAreTheBuiltOnes() {
    WallFixture f;
    for (const QString& name : backCoverLayoutNames()) {
        const report::Layout l = report::Layout::open(name);
        QVERIFY2(l == buildBackCoverLayout(name), qPrintable(name));
        QCOMPARE(l.pageWidth, kWallWidth);
        QCOMPARE(l.pageHeight, kWallHeight);
    }
}

// Fills each field with its own marker, prints the directory and looks for the markers in the text
// of the page.
void tst_backcovers::directoryPrintsAllItsFields() {
    WallFixture f;
    QHash<QString, QVariant> v;
    // Values by position: the fonts' ligatures (ti, tt) do not read back as letters.
    for (int i = 0; i < kDirectoryFields.size(); ++i)
        v.insert(kDirectoryFields[i], QStringLiteral("<%1>").arg(i));
    // insert replaces the "<1>" given to momcell in the loop.
    v.insert(QStringLiteral("momcell"), QString()); // an empty field prints empty
    setDays(v);
    db::DataSession s;
    PropertyBag props;
    PlainHost host(QStringLiteral("phonenumbers"), props, s);
    const QString path = QDir(f.root()).filePath(QStringLiteral("pdf/dir.pdf"));
    QCOMPARE(writeBackCoverLayoutPdf(host, QStringLiteral("phonedirectory"), path), 0);
    const QStringList pages = testing::pdfPageTexts(path);
    QCOMPARE(pages.size(), 1);
    const QString text = flat(pages[0]);
    for (int i = 0; i < kDirectoryFields.size(); ++i)
        if (kDirectoryFields[i] != QLatin1String("momcell"))
            QVERIFY2(text.contains(QStringLiteral("<%1>").arg(i)), qPrintable(kDirectoryFields[i]));
    // The closing bracket keeps the markers apart: "<1>" is not part of "<10>" or "<12>", so its
    // absence really speaks for momcell alone.
    QVERIFY(!text.contains(QStringLiteral("<%1>").arg(kDirectoryFields.indexOf(QStringLiteral("momcell")))));
    QVERIFY(text.contains(QStringLiteral("Place of Worship:")));
    // A sheet of 17 by 11 inches at 72 points to the inch: 1224 by 792.
    QCOMPARE(testing::pdfPageSize(path).toSize(), QSize(17 * 72, 11 * 72));
}

// An empty "shown" list means that the letter has no text back cover and no file may be written.
// For the others, "absent" holds texts that are in the days row too, so finding one means the
// wrong layout was printed.
void tst_backcovers::projectChoiceWritesItsBackCover_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("shown");  // texts on the page
    QTest::addColumn<QStringList>("absent"); // texts of the other back covers
    const QStringList text{"Our Year", "A page of words"},
        columns{"First column", "Second column", "Third column"};
    QTest::newRow("B directory") << "B" << QStringList{"Emergency:", "911 call"} << text + columns;
    QTest::newRow("E text page") << "E" << text << columns + QStringList{"Emergency:"};
    QTest::newRow("F three columns") << "F" << columns << text;
    QTest::newRow("A none") << "A" << QStringList{} << QStringList{};
    QTest::newRow("C annual page is not a text back cover") << "C" << QStringList{} << QStringList{};
    QTest::newRow("D none") << "D" << QStringList{} << QStringList{};
}

// All texts are stored at once, whatever the letter, so only the project's choice decides what
// appears on the page.
void tst_backcovers::projectChoiceWritesItsBackCover() {
    QFETCH(QString, letter);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, absent);
    WallFixture f;
    // The longer name is added first and given F. A lookup by prefix would stop at "Garden Club"
    // and, for letter E, print the three columns instead of the page text.
    f.addProject(QStringLiteral("Garden Club"));
    f.addProject(QStringLiteral("Garden"));
    f.setWall(QStringLiteral("Garden"), 13, QStringLiteral("backtemp"), letter);
    f.setWall(QStringLiteral("Garden Club"), 13, QStringLiteral("backtemp"), QStringLiteral("F"));
    setDays({{"emergency", "911 call"},
             {"header1", "Our Year"},
             {"column0", "A page of words"},
             {"column1", "First column"},
             {"column2", "Second column"},
             {"column3", "Third column"}});
    db::DataSession s;
    s.use(QStringLiteral("cwallimages"));
    s.use(QStringLiteral("months")); // selected: the run leaves the host's choice alone
    PropertyBag props;
    PlainHost host(QStringLiteral("upload2"), props, s);
    const QString path = QDir(f.root()).filePath(QStringLiteral("pdf/nbackcover.Garden.Pdf"));
    // The name is passed with blanks around it and must still find the row of "Garden".
    const int answer = writeBackCoverPdf(host, QStringLiteral(" Garden "), path);
    // Checked before the branch below, so the selection must survive the runs that write nothing
    // as well.
    QCOMPARE(s.selected()->alias(), QStringLiteral("months"));
    if (shown.isEmpty()) {
        // The answer alone is not enough: a file left behind could be taken for a back cover.
        QCOMPARE(answer, kNoBackCover);
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(answer, 0);
    const QStringList pages = testing::pdfPageTexts(path);
    QCOMPARE(pages.size(), 1);
    const QString text = flat(pages[0]);
    for (const QString& t : shown)
        QVERIFY2(text.contains(t), qPrintable(t));
    for (const QString& t : absent)
        QVERIFY2(!text.contains(t), qPrintable(t));
}

QTEST_MAIN(tst_backcovers)
#include "tst_backcovers.moc"

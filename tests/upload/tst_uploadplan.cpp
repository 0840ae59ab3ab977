// Remote names, start-month prefixes, the order number check and the presence rule.
#include "platform/core/paths.h"
#include "upload/uploadplan.h"
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace calendra;
using namespace calendra::upload;

// Checks the upload plan without a server: how local order files become remote names, which order
// numbers are accepted, and which files count as already sent. The plan functions look for files
// below Paths::pdf(), so a temporary root is set once and small files are written there. That
// folder is shared by all the tests here, and a file written by one stays for those after it. The
// presence test fills in sizes and hashes by hand and lets markPresent weigh them against a
// listing and a record.
class tst_uploadplan : public QObject {
    Q_OBJECT
    QTemporaryDir root;
    static void write(const QString& name) {
        // The content is five bytes long, which is the localSize that
        // localFilesMatchWhateverTheCase expects.
        QFile f(QDir(Paths::pdf()).filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write("12345");
    }

  private slots:
    void initTestCase() {
        // The root goes first, because the next line asks Paths::pdf() for the folder to make.
        Paths::setRoot(root.path());
        QDir().mkpath(Paths::pdf());
    }
    void startMonthPrefixes_data();
    void startMonthPrefixes();
    void wallNamesSortInPrintOrder();
    void cdAndAnnualNames();
    void localFilesMatchWhateverTheCase();
    void orderNumbers_data();
    void orderNumbers();
    void presence_data();
    void presence();
    void sentRecordKeptPerServerAndOrder();
};

// Each string holds one letter per calendar month, January first, and the letter gives the month's
// place in the calendar: b for the first month up to m for the twelfth. With a March start January
// is the eleventh month, so the March row begins with l.
void tst_uploadplan::startMonthPrefixes_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("letters"); // January to December
    QTest::newRow("January") << "January"
                             << "bcdefghijklm";
    QTest::newRow("February") << "February"
                              << "mbcdefghijkl";
    QTest::newRow("March") << "March"
                           << "lmbcdefghijk";
    QTest::newRow("April") << "April"
                           << "klmbcdefghij";
    QTest::newRow("May") << "May"
                         << "jklmbcdefghi";
    QTest::newRow("June") << "June"
                          << "ijklmbcdefgh";
    QTest::newRow("July") << "July"
                          << "hijklmbcdefg";
    QTest::newRow("August") << "August"
                            << "ghijklmbcdef";
    QTest::newRow("September") << "September"
                               << "fghijklmbcde";
    QTest::newRow("October") << "October"
                             << "efghijklmbcd";
    QTest::newRow("November") << "November"
                              << "defghijklmbc";
    QTest::newRow("December") << "December"
                              << "cdefghijklmb";
}

void tst_uploadplan::startMonthPrefixes() {
    QFETCH(QString, start);
    QFETCH(QString, letters);
    const int s = monthOfName(start);
    QString got;
    // The letters are joined over all twelve months, so one comparison covers the row and a
    // failure shows the whole sequence.
    for (int m = 1; m <= 12; ++m)
        got += startMonthPrefix(s, m);
    QCOMPARE(got, letters);
    QCOMPARE(monthOfName(start.toLower()), 0); // compared exactly, case included
}

void tst_uploadplan::wallNamesSortInPrintOrder() {
    // This has to run before the back cover is written: wallFiles lists that page only when its
    // file exists, so the count goes from 25 to 26.
    QCOMPARE(wallFiles(QStringLiteral("100100"), QStringLiteral("My.Cal 2"), 3).size(), 25); // no back cover
    write(QStringLiteral("nbackcover.My.Cal 2.Pdf"));
    // The blanks around the project name are dropped, both in the remote names and in the search
    // for the back cover file.
    const QList<UploadFile> files = wallFiles(QStringLiteral("100100"), QStringLiteral("  My.Cal 2 "), 3);
    QCOMPARE(files.size(), 26);
    QStringList names, tails;
    for (const UploadFile& f : files) {
        names << f.remoteName;
        // Cuts off the common start "100100.My.Cal 2.", 16 characters, and leaves the part that
        // decides the sorting within an order.
        tails << f.remoteName.mid(QStringLiteral("100100.My.Cal 2.").size());
    }
    QCOMPARE(names.first(), QStringLiteral("100100.My.Cal 2.Aacover.pdf"));
    // The list itself runs from January to December whatever the start month. The first letter of
    // a month page follows the start month, here l for January as the eleventh month; the second
    // is fixed to the calendar month, b for January.
    QCOMPARE(names[1], QStringLiteral("100100.My.Cal 2.lbjanimage.pdf"));
    QCOMPARE(names[2], QStringLiteral("100100.My.Cal 2.lbjanzdates.pdf"));
    // March is month 3, so its photo is at index 1 + 2 * (3 - 1) = 5, and as the start month it
    // gets b.
    QCOMPARE(names[5], QStringLiteral("100100.My.Cal 2.bdmarimage.pdf"));
    QCOMPARE(names[24], QStringLiteral("100100.My.Cal 2.kmdeczdates.pdf"));
    QCOMPARE(names.last(), QStringLiteral("100100.My.Cal 2.nbackcover.pdf"));
    // Sorted, the tails run cover, March (photo, dates), April .. February, back cover.
    QStringList sorted = tails;
    // The sort compares case, so the capital A of the cover comes before all the small letters.
    // Within a month "image" comes before "zdates", which puts the photo ahead of its dates.
    sorted.sort();
    QCOMPARE(sorted.mid(0, 3), (QStringList{"Aacover.pdf", "bdmarimage.pdf", "bdmarzdates.pdf"}));
    // Index 21 skips the cover and the ten months from March to December, 1 + 2 * 10. The two
    // pages each of January and February and the back cover remain.
    QCOMPARE(sorted.mid(21), (QStringList{"lbjanimage.pdf", "lbjanzdates.pdf", "mcfebimage.pdf",
                                          "mcfebzdates.pdf", "nbackcover.pdf"}));
    QList<int> boxes;
    for (const UploadFile& f : files)
        boxes << f.box;
    // Both pages of a month share the box with the month's number; the cover has box 0 and the
    // back cover box 13.
    QCOMPARE(boxes, (QList<int>{0, 1, 1, 2, 2, 3, 3,  4,  4,  5,  5,  6,  6,
                                7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13}));
}

void tst_uploadplan::cdAndAnnualNames() {
    const QList<UploadFile> cd = cdFiles(QString(), QStringLiteral("Trip"));
    // The twelve entries are there although no CD page was written to the folder; unlike the
    // wall's back cover, they do not depend on a local file.
    QCOMPARE(cd.size(), 12);
    QCOMPARE(cd.first().remoteName,
             QStringLiteral(".Trip.bjanuarycd.pdf")); // an empty number is not refused here
    QCOMPARE(cd.last().remoteName, QStringLiteral(".Trip.mdecembercd.pdf"));
    // Index 8 is September: the box is the month number, not the index in the list.
    QCOMPARE(cd[8].box, 9);
    const QList<UploadFile> annual = annualFiles(QStringLiteral("7"), QStringLiteral("a/b"));
    QCOMPARE(annual.size(), 1);
    QCOMPARE(annual.first().remoteName,
             QStringLiteral("7.a_b~c14cddc0.nbackcover.pdf")); // the safe project name
}

void tst_uploadplan::localFilesMatchWhateverTheCase() {
    write(QStringLiteral("nbackcover.Family.Pdf"));
    const UploadFile page = annualFiles(QStringLiteral("1"), QStringLiteral(" Family ")).first();
    QCOMPARE(page.localPath, QDir(Paths::pdf()).filePath(QStringLiteral("nbackcover.Family.Pdf")));
    QCOMPARE(page.localSize, 5);
    // Another project whose name differs only in case keeps its own file.
    write(QStringLiteral("nbackcover.family.Pdf"));
    QCOMPARE(annualFiles(QStringLiteral("1"), QStringLiteral("family")).first().localPath,
             QDir(Paths::pdf()).filePath(QStringLiteral("nbackcover.family.Pdf")));
    // Neither "Family" nor "family" is taken for "FAMILY": the project part is compared with its
    // case, and without a match the path is empty.
    QCOMPARE(annualFiles(QStringLiteral("1"), QStringLiteral("FAMILY")).first().localPath, QString());
    const UploadFile missing = annualFiles(QStringLiteral("1"), QStringLiteral("Other")).first();
    QCOMPARE(missing.localPath, QString());
    // A missing file has size -1, which keeps it apart from an empty file of size 0.
    QCOMPARE(missing.localSize, -1);
}

void tst_uploadplan::orderNumbers_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("problem"); // the start of the message, empty when accepted
    QTest::newRow("receipt number") << "100100"
                                    << "";
    QTest::newRow("letters and dashes") << "AB-77 x"
                                        << "";
    QTest::newRow("inner dot") << "100.100"
                               << "";
    QTest::newRow("empty") << ""
                           << "Please type the order number";
    // A number of blanks only gets the same message as an empty one.
    QTest::newRow("blanks") << "   "
                            << "Please type the order number";
    // A dot is refused only in front; the row "100.100" above shows that one inside is accepted.
    QTest::newRow("leading dot") << ".100"
                                 << "The order number \".100\" cannot";
    QTest::newRow("slash") << "1/2"
                           << "The order number \"1/2\" cannot";
    QTest::newRow("backslash") << "1\\2"
                               << "The order number \"1\\2\" cannot";
    // The line break is shown as a blank in the message, so the quoted number stays on one line.
    QTest::newRow("control") << "1\n2"
                             << "The order number \"1 2\" cannot";
}

void tst_uploadplan::orderNumbers() {
    QFETCH(QString, number);
    QFETCH(QString, problem);
    const QString got = orderNumberProblem(number);
    // An accepted number needs its own test for an empty result, because startsWith with an empty
    // string is true for every message.
    QVERIFY2(problem.isEmpty() ? got.isEmpty() : got.startsWith(problem), qPrintable(got));
}

void tst_uploadplan::presence_data() {
    QTest::addColumn<QList<net::FtpEntry>>("listing");
    // Per file (cover, January photo, back cover): what the order's record holds of it:
    // "r" verified as the local file is now, "c" verified with other content, "-" nothing.
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("present"); // "x" present
    QTest::addColumn<QString>("changed"); // "c" sent again because the local file changed
    // The cover's remote name. The presence test gives the cover, the January photo and the back
    // cover the sizes 10, 20 and 30, and the listings below are written against these.
    const QString c = QStringLiteral("100100.Family.Aacover.pdf");
    // The record alone is not enough: all three were verified once, but a file that is no longer
    // listed is needed again.
    QTest::newRow("empty listing") << QList<net::FtpEntry>{} << "rrr"
                                   << "---"
                                   << "---";
    QTest::newRow("same name and size") << QList<net::FtpEntry>{{c, 10}} << "rrr"
                                        << "x--"
                                        << "---";
    // The server's copy has the right size, but the record holds another hash than the local file
    // has now, so the file is needed again and flagged as changed.
    QTest::newRow("same name and size, content changed") << QList<net::FtpEntry>{{c, 10}} << "crr"
                                                         << "---"
                                                         << "c--";
    // Without a record a matching size proves nothing about the content. The file is needed, but
    // not flagged as changed, since there is nothing it could differ from.
    QTest::newRow("same name and size, never verified") << QList<net::FtpEntry>{{c, 10}} << "-rr"
                                                        << "---"
                                                        << "---";
    QTest::newRow("size 0") << QList<net::FtpEntry>{{c, 0}} << "rrr"
                            << "---"
                            << "---";
    QTest::newRow("truncated") << QList<net::FtpEntry>{{c, 9}} << "rrr"
                               << "---"
                               << "---";
    // The size has to be equal; a larger copy is no better than a truncated one.
    QTest::newRow("old version, larger") << QList<net::FtpEntry>{{c, 11}} << "rrr"
                                         << "---"
                                         << "---";
    // One good entry is enough, even when another of the same name comes first in the listing.
    QTest::newRow("size 0 beside a good copy") << QList<net::FtpEntry>{{c, 0}, {c, 10}} << "rrr"
                                               << "x--"
                                               << "---";
    QTest::newRow("other project, same number")
        << QList<net::FtpEntry>{{"100100.Other.Aacover.pdf", 10}} << "rrr"
        << "---"
        << "---";
    // The whole name is compared, so order 100100 does not claim a file of order 1001001.
    QTest::newRow("longer number") << QList<net::FtpEntry>{{"1001001.Family.Aacover.pdf", 10}} << "rrr"
                                   << "---"
                                   << "---";
    QTest::newRow("other case") << QList<net::FtpEntry>{{"100100.family.Aacover.pdf", 10}} << "rrr"
                                << "---"
                                << "---";
    // With a January start the photo is called bbjanimage. The c belongs to a calendar that starts
    // in December, with January as its second month.
    QTest::newRow("page sent under another start month")
        << QList<net::FtpEntry>{{"100100.Family.cbjanimage.pdf", 20}} << "rrr"
        << "---"
        << "---";
    QTest::newRow("names without dots") << QList<net::FtpEntry>{{"Aacover", 10}, {"x.pdf", 10}} << "rrr"
                                        << "---"
                                        << "---";
    // The listing runs in the opposite order to the files, so matching by position would fail
    // here.
    const QList<net::FtpEntry> all{
        {"100100.Family.nbackcover.pdf", 30}, {"100100.Family.bbjanimage.pdf", 20}, {c, 10}};
    QTest::newRow("all three") << all << "rrr"
                               << "xxx"
                               << "---";
    QTest::newRow("all three, two changed") << all << "rcc"
                                            << "x--"
                                            << "-cc";
}

void tst_uploadplan::presence() {
    QFETCH(QList<net::FtpEntry>, listing);
    QFETCH(QString, record);
    QFETCH(QString, present);
    QFETCH(QString, changed);
    // The back cover has to exist before wallFiles is called; otherwise the list ends at index 24
    // and wall[25] is out of range.
    write(QStringLiteral("nbackcover.Family.pdf"));
    const QList<UploadFile> wall = wallFiles(QStringLiteral("100100"), QStringLiteral("Family"), 1);
    QList<UploadFile> files{wall[0], wall[1], wall[25]};
    SentRecord sent;
    for (int i = 0; i < 3; ++i) {
        files[i].localSize = 10 * (i + 1);
        // Each file gets its own 32-byte hash of repeated a, b or c. The z used below for changed
        // content equals none of them.
        files[i].localSha256 = QByteArray(32, char('a' + i));
        if (record[i] != u'-')
            sent.files.insert(
                files[i].remoteName,
                SentFile{files[i].localSize, record[i] == u'r' ? files[i].localSha256 : QByteArray(32, 'z')});
    }
    files[1].verified = true; // every check starts from all files needed
    markPresent(files, listing, sent);
    QString got, gotChanged;
    for (const UploadFile& f : files) {
        // One character per file, so a failure shows the state of all three at once.
        got += f.verified ? u'x' : u'-';
        gotChanged += f.changed ? u'c' : u'-';
    }
    QCOMPARE(got, present);
    QCOMPARE(gotChanged, changed);
}

// The record of what was verified is kept per server and order number, beside the others.
void tst_uploadplan::sentRecordKeptPerServerAndOrder() {
    const SentFile a{10, QByteArray(32, 'a')}, b{20, QByteArray(32, 'b')};
    // "100.100" begins with the other number used here, "100", so a lookup by the start of a
    // number would mix the two up.
    SentRecord one = SentRecord::load(QStringLiteral("h:21"), QStringLiteral("100.100"));
    QVERIFY(one.files.isEmpty());
    one.files.insert(QStringLiteral("100.100.F.Aacover.pdf"), a);
    QVERIFY(one.save());
    // The second record is loaded and saved after the first. The checks below show that saving it
    // leaves the first one's entries in place.
    SentRecord two = SentRecord::load(QStringLiteral("h:21"), QStringLiteral("100"));
    two.files.insert(QStringLiteral("100.F.Aacover.pdf"), b);
    QVERIFY(two.save());
    QCOMPARE(SentRecord::load(QStringLiteral("h:21"), QStringLiteral("100.100")).files,
             (QHash<QString, SentFile>{{QStringLiteral("100.100.F.Aacover.pdf"), a}}));
    QCOMPARE(SentRecord::load(QStringLiteral("h:21"), QStringLiteral("100")).files,
             (QHash<QString, SentFile>{{QStringLiteral("100.F.Aacover.pdf"), b}}));
    // The same order number on another server has no record, so nothing sent to one server counts
    // for the other.
    QVERIFY(SentRecord::load(QStringLiteral("other:21"), QStringLiteral("100")).files.isEmpty());
    // A damaged record file counts as no record: the files are sent again.
    QFile f(sentRecordPath());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("{not json");
    // Closing writes the buffered text out, so that the load below reads the damaged content.
    f.close();
    QVERIFY(SentRecord::load(QStringLiteral("h:21"), QStringLiteral("100")).files.isEmpty());
}

// The plan functions need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_uploadplan)
#include "tst_uploadplan.moc"

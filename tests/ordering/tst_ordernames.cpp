/*
 * Pins how a project name becomes part of an order file's name, and which page files an order of
 * each kind has. The table of safeName gives exact results, so a change to the replacement rule or
 * to the digest shows up as a changed literal. The other name tests check what follows from the
 * rule: distinct projects get distinct names, and no name leads out of the PDF folder. The page
 * lists are checked by position as well as by size, because the order of the pages is part of what
 * they promise.
 */
#include "ordering/ordernames.h"
#include "platform/core/paths.h"
#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace calendra;
using namespace calendra::ordering;
using namespace Qt::StringLiterals;

class tst_ordernames : public QObject {
    Q_OBJECT
  private slots:
    void safeName_data();
    void safeName();
    void fileStaysInPdfFolder();
    void projectsNeverShareAName();
    void pageFilesByKind();
};

// A row without "~" and eight hex digits at the end of its result stands for a name used as it is,
// apart from outer blanks. Trimming alone adds no digest.
void tst_ordernames::safeName_data() {
    QTest::addColumn<QString>("calname");
    QTest::addColumn<QString>("safe");
    QTest::newRow("plain") << "Garden"
                           << "Garden";
    QTest::newRow("outer blanks trimmed, inner kept") << "  My Garden 2027  "
                                                      << "My Garden 2027";
    QTest::newRow("inner dots kept") << "Mr. Smith's v1.2"
                                     << "Mr. Smith's v1.2";
    QTest::newRow("non-ASCII letters kept") << u"Grüße Øre Ελένη 日本"_s << u"Grüße Øre Ελένη 日本"_s;
    QTest::newRow("underscores need no change") << "A_B"
                                                << "A_B";
    // The tilde alone does not count as a digest ending: four digits follow it here, while
    // "Trip~0123abcd" further down has eight hex digits and gets a digest of its own.
    QTest::newRow("a tilde needs no change") << "Trip~2027"
                                             << "Trip~2027";
    // A changed name carries "~" and a digest of the real name, so it meets no other project's.
    QTest::newRow("folder separator") << "A/B"
                                      << "A_B~998d3ed8";
    QTest::newRow("leading dot") << ".hidden"
                                 << "_hidden~16924190";
    QTest::newRow("leading dot after blanks") << "  .x"
                                              << "_x~bb42e4c6";
    // Only the first dot is replaced, along with the three slashes: "../../etc/passwd" becomes
    // "_._.._etc_passwd". The dots left inside do no harm once no separator remains.
    QTest::newRow("parent path") << "../../etc/passwd"
                                 << "_._.._etc_passwd~3754d6cb";
    QTest::newRow("backslash") << "..\\win"
                               << "_._win~6b9c4408";
    QTest::newRow("refused characters") << "a<b>c:d\"e|f?g*h"
                                        << "a_b_c_d_e_f_g_h~03ef3b0b";
    QTest::newRow("control characters") << QString("a\tb\nc") + QChar(0x7f) + "d"
                                        << "a_b_c_d~eeb40a0f";
    // The dot becomes "_" and the digest follows, so the result is neither empty nor a folder
    // reference.
    QTest::newRow("only a dot") << "."
                                << "_~cdb4ee2a";
    // A name that looks like a changed one is told apart from it.
    QTest::newRow("ends like a digest") << "Trip~0123abcd"
                                        << "Trip~0123abcd~93ee3784";
}

void tst_ordernames::safeName() {
    QFETCH(QString, calname);
    QFETCH(QString, safe);
    QCOMPARE(safeProjectName(calname), safe);
    // The file name is put together here from literals, so the order of page, dot, project and
    // ending is pinned too.
    QCOMPARE(orderFileName(QStringLiteral("acover"), calname), QStringLiteral("acover.") + safe + ".pdf");
}

void tst_ordernames::fileStaysInPdfFolder() {
    QTemporaryDir root;
    qputenv("CALENDRA_HOME", root.path().toUtf8());
    for (const QString& name : {u"../../x"_s, u"/abs/x"_s, u".."_s, u"a/../../b"_s}) {
        const QFileInfo file(orderFilePath(QStringLiteral("bjanzdates"), name));
        // A separator that survived in the name would make absolutePath() a subfolder or a parent
        // of the PDF folder, and the comparison would fail.
        QCOMPARE(QDir::cleanPath(file.absolutePath()), QDir::cleanPath(Paths::pdf()));
    }
}

// "A/B" gives "A_B~998d3ed8", which is also listed as a project name of its own and so has to come
// out as something else again.
void tst_ordernames::projectsNeverShareAName() {
    // Names that the old rule folded together, and names made to look like the result.
    const QStringList names{u"A/B"_s,   u"A_B"_s,       u"A\\B"_s,        u"A:B"_s,  u"A_B~998d3ed8"_s,
                            u".Trip"_s, u"_Trip"_s,     u"Trip"_s,        u"a\tb"_s, u"a_b"_s,
                            u"x~"_s,    u"x~0123456"_s, u"x~0123456789"_s};
    QSet<QString> seen;
    for (const QString& name : names) {
        const QString safe = safeProjectName(name);
        QVERIFY2(!seen.contains(safe), qPrintable(name + " -> " + safe));
        seen.insert(safe);
    }
}

void tst_ordernames::pageFilesByKind() {
    const QStringList wall = orderPageFiles(OrderKind::Wall);
    // One cover, twelve photo pages, twelve dates pages and one back cover make 26. Month m has
    // its photo page at index m and its dates page at 12 + m, so December is at 12 and 24.
    QCOMPARE(wall.size(), 26);
    QCOMPARE(wall.first(), u"acover"_s);
    QCOMPARE(wall.mid(1, 3), (QStringList{u"bjanimage"_s, u"cfebimage"_s, u"dmarimage"_s}));
    QCOMPARE(wall.at(12), u"mdecimage"_s);
    QCOMPARE(wall.at(13), u"bjanzdates"_s);
    QCOMPARE(wall.at(24), u"mdeczdates"_s);
    QCOMPARE(wall.last(), u"nbackcover"_s);
    // Alphabetical order is print order (cover, months with photo page before dates page, back).
    QStringList sorted = wall;
    // The list itself holds the photo pages before the dates pages; sorting by name interleaves
    // them month by month.
    sorted.sort();
    QCOMPARE(sorted.first(), u"acover"_s);
    QCOMPARE(sorted.mid(1, 2), (QStringList{u"bjanimage"_s, u"bjanzdates"_s}));
    QCOMPARE(sorted.last(), u"nbackcover"_s);

    const QStringList cd = orderPageFiles(OrderKind::Cd);
    QCOMPARE(cd.size(), 12);
    QCOMPARE(cd.first(), u"bjanuarycd"_s);
    QCOMPARE(cd.at(2), u"dmarchcd"_s);
    QCOMPARE(cd.at(8), u"jseptembercd"_s);
    QCOMPARE(cd.last(), u"mdecembercd"_s);

    QCOMPARE(orderPageFiles(OrderKind::Annual), QStringList{u"nbackcover"_s});
    // A month outside the year has no photo page and gives an empty name.
    QCOMPARE(wallPhotoPageFile(13), QString());
    QCOMPARE(orderFileName(cdPageFile(3), u"  Garden "_s), u"dmarchcd.Garden.pdf"_s);
}

QTEST_GUILESS_MAIN(tst_ordernames)
#include "tst_ordernames.moc"

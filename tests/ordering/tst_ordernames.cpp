#include "ordering/ordernames.h"
#include "platform/core/paths.h"
#include <QDir>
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
    void pageFilesByKind();
};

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
    QTest::newRow("leading dot") << ".hidden"
                                 << "_hidden";
    QTest::newRow("leading dot after blanks") << "  .x"
                                              << "_x";
    QTest::newRow("parent path") << "../../etc/passwd"
                                 << "_._.._etc_passwd";
    QTest::newRow("backslash") << "..\\win"
                               << "_._win";
    QTest::newRow("refused characters") << "a<b>c:d\"e|f?g*h"
                                        << "a_b_c_d_e_f_g_h";
    QTest::newRow("control characters") << QString("a\tb\nc") + QChar(0x7f) + "d"
                                        << "a_b_c_d";
    QTest::newRow("only a dot") << "."
                                << "_";
}

void tst_ordernames::safeName() {
    QFETCH(QString, calname);
    QFETCH(QString, safe);
    QCOMPARE(safeProjectName(calname), safe);
    QCOMPARE(orderFileName(QStringLiteral("acover"), calname), QStringLiteral("acover.") + safe + ".pdf");
}

void tst_ordernames::fileStaysInPdfFolder() {
    QTemporaryDir root;
    qputenv("CALENDRA_HOME", root.path().toUtf8());
    for (const QString& name : {u"../../x"_s, u"/abs/x"_s, u".."_s, u"a/../../b"_s}) {
        const QFileInfo file(orderFilePath(QStringLiteral("bjanzdates"), name));
        QCOMPARE(QDir::cleanPath(file.absolutePath()), QDir::cleanPath(Paths::pdf()));
    }
}

void tst_ordernames::pageFilesByKind() {
    const QStringList wall = orderPageFiles(OrderKind::Wall);
    QCOMPARE(wall.size(), 26);
    QCOMPARE(wall.first(), u"acover"_s);
    QCOMPARE(wall.mid(1, 3), (QStringList{u"bjanimage"_s, u"cfebimage"_s, u"dmarimage"_s}));
    QCOMPARE(wall.at(12), u"mdecimage"_s);
    QCOMPARE(wall.at(13), u"bjanzdates"_s);
    QCOMPARE(wall.at(24), u"mdeczdates"_s);
    QCOMPARE(wall.last(), u"nbackcover"_s);
    // Alphabetical order is print order (cover, months with photo page before dates page, back).
    QStringList sorted = wall;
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
    QCOMPARE(wallPhotoPageFile(13), QString());
    QCOMPARE(orderFileName(cdPageFile(3), u"  Garden "_s), u"dmarchcd.Garden.pdf"_s);
}

QTEST_GUILESS_MAIN(tst_ordernames)
#include "tst_ordernames.moc"

// The photo check before an order: endings, the rows and fields examined, missing and unreadable files.
#include "ordering/photocheck.h"
#include "platform/db/datasession.h"
#include "printing/support_kinds.h"
#include <QFile>
#include <QtTest>

using namespace calendra;
using namespace calendra::ordering;
using calendra::testing::KindFixture;

// The slots run in the order declared, and each one that needs data builds its own KindFixture, so
// no project or photo carries over from one to the next.
class tst_photocheck : public QObject {
    Q_OBJECT
  private slots:
    void endings_data();
    void endings();
    void wallRowsAndFields();
    void otherKinds();
    void missingOrUnreadableFile();
};

// Qt Test pairs this with endings() by name and runs that slot once for each row.
void tst_photocheck::endings_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("jpg") << "/p/a.jpg" << true;
    QTest::newRow("mixed case JpG") << "/p/a.JpG" << true;
    QTest::newRow("BMP") << "/p/a.BMP" << true;
    // The blanks after the ending are part of the stored text, so the check has to ignore them
    // before it compares.
    QTest::newRow("trailing blanks") << "/p/a.jpg   " << true;
    // Only the last letters count: "holidayjpg" passes with no dot, so a check built on the file
    // suffix would break this row.
    QTest::newRow("letters without a dot") << "/p/holidayjpg" << true;
    QTest::newRow("jpeg") << "/p/a.jpeg" << false;
    QTest::newRow("png") << "/p/a.png" << false;
    QTest::newRow("gif") << "/p/a.gif" << false;
    QTest::newRow("tif") << "/p/a.tif" << false;
    QTest::newRow("tiff") << "/p/a.tiff" << false;
}

void tst_photocheck::endings() {
    QFETCH(QString, path);
    QFETCH(bool, accepted);
    QCOMPARE(acceptedPhotoEnding(path), accepted);
}

void tst_photocheck::wallRowsAndFields() {
    KindFixture f;
    f.addProject(QStringLiteral("Garden"));
    f.addProject(QStringLiteral("Garden Two")); // begins with the project's name: not examined
    const QString ok = f.photo(QStringLiteral("a.jpg"), QSize(40, 30), 10);
    f.setWall(QStringLiteral("Garden"), 0, QStringLiteral("wl_img1"), ok);
    f.setWall(QStringLiteral("Garden"), 13, QStringLiteral("wl_img12"), ok);
    // A guard row: if project names were matched by their beginning, this .png would add a third
    // path to the list below and fail the ending check.
    f.setWall(QStringLiteral("Garden Two"), 3, QStringLiteral("wl_img1"), QStringLiteral("/x/b.png"));
    db::DataSession s;
    // The blanks around the name are dropped before the lookup. The same photo set in two fields
    // comes back twice, so the list keeps duplicates.
    QCOMPARE(projectPhotoPaths(s, OrderKind::Wall, QStringLiteral(" Garden ")), (QStringList{ok, ok}));
    QVERIFY(checkPhotos(projectPhotoPaths(s, OrderKind::Wall, QStringLiteral("Garden"))).ok());

    // The back cover's last field is examined like the others.
    f.setWall(QStringLiteral("Garden"), 13, QStringLiteral("wl_img12"), QStringLiteral("/x/c.gif"));
    // The session was opened before the field changed, yet the new path must show, so each call
    // has to read the rows afresh.
    const PhotoCheckResult r = checkPhotos(projectPhotoPaths(s, OrderKind::Wall, QStringLiteral("Garden")));
    QVERIFY(!r.endingsOk);
    QVERIFY(!r.ok());
    // No rows, or blank paths only, pass.
    QVERIFY(checkPhotos(projectPhotoPaths(s, OrderKind::Wall, QStringLiteral("Nobody"))).ok());
}

void tst_photocheck::otherKinds() {
    KindFixture f;
    f.addKindProject(QStringLiteral("Family"));
    const QString ok = f.photo(QStringLiteral("a.jpg"), QSize(40, 30), 10);
    // Both kinds share the project name but hold different paths, so a lookup in the wrong table
    // would show up in either comparison.
    f.setKind(QStringLiteral("ccdcaseimages"), QStringLiteral("Family"), 5, QStringLiteral("it_img4"), ok);
    f.setAnnual(QStringLiteral("Family"), QStringLiteral("it_img12"), QStringLiteral("/x/d.tiff"));
    db::DataSession s;
    QCOMPARE(projectPhotoPaths(s, OrderKind::Cd, QStringLiteral("Family")), QStringList{ok});
    QCOMPARE(projectPhotoPaths(s, OrderKind::Annual, QStringLiteral("Family")),
             QStringList{QStringLiteral("/x/d.tiff")});
    QVERIFY(!checkPhotos(projectPhotoPaths(s, OrderKind::Annual, QStringLiteral("Family"))).endingsOk);
}

void tst_photocheck::missingOrUnreadableFile() {
    KindFixture f;
    const QString ok = f.photo(QStringLiteral("a.jpg"), QSize(40, 30), 10);
    // Both bad files have accepted endings, so endingsOk stays true and only the reading of the
    // files can fail.
    const QString missing = QDir(f.root()).filePath(QStringLiteral("gone.jpg"));
    const QString broken = QDir(f.root()).filePath(QStringLiteral("broken.bmp"));
    QFile b(broken);
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.write("this is no picture");
    b.close();

    // The result names one file, the first that fails in list order: "gone.jpg" here, and
    // "broken.bmp" once the missing one is left out.
    PhotoCheckResult r = checkPhotos({ok, missing, broken});
    QVERIFY(r.endingsOk);
    QCOMPARE(r.unreadable, missing);
    QVERIFY(unreadablePhotoMessage(r.unreadable).contains(missing));
    r = checkPhotos({ok, broken});
    QCOMPARE(r.unreadable, broken);
    QVERIFY(!r.ok());
    QVERIFY(checkPhotos({ok}).ok());
}

QTEST_MAIN(tst_photocheck)
#include "tst_photocheck.moc"

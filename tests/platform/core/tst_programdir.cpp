// What the program finds from where its executable lies: a test in the build folder finds the
// build's shipped copy and modules, as an installed program finds its prefix's.
#include "platform/core/paths.h"
#include "platform/core/programdir.h"
#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace calendra;

class TestProgramDir : public QObject {
    Q_OBJECT
  private slots:
    void theBuildFolderIsFoundFromTheExecutable() {
        QCOMPARE(programShippedCopy(), QDir::cleanPath(QStringLiteral(CALENDRA_TEST_SHARE_DIR)));
        QVERIFY(QFileInfo(QDir(programShippedCopy()).filePath(QStringLiteral("sources"))).isDir());
        QCOMPARE(programModuleFolder(), QDir::cleanPath(QStringLiteral(CALENDRA_TEST_MODULE_DIR)));
        QVERIFY(QFileInfo::exists(
            QDir(programModuleFolder()).filePath(QStringLiteral("libcalendra_qpdfstep.so"))));
        QCOMPARE(besideProgram(QStringLiteral("no/such/folder")), QString());
    }
    void theShippedCopyWithoutTheEnvironment() {
        const QByteArray before = qgetenv("CALENDRA_SHARE");
        qunsetenv("CALENDRA_SHARE");
        const QString found = Paths::shipped();
        qputenv("CALENDRA_SHARE", before);
        QCOMPARE(found, programShippedCopy());
    }
};

QTEST_GUILESS_MAIN(TestProgramDir)
#include "tst_programdir.moc"

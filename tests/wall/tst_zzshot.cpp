/*
 * Writes pictures to disk for a person to look at and prints timings, without a single assertion.
 * One slot renders the named wall pictures into the folder given by PICS. The other fills a
 * project with a large photo, times the window's main steps and then grabs it on three tabs.
 * Results of save are not looked at, and save creates no folders, so the target folders must exist
 * beforehand.
 */
#include "support_wall.h"
#include "wall/picalendarwall.h"
#include "wall/wallphotopage.h"
#include "designer/photoslot.h"
#include "designer/pageframe.h"
#include <QMimeData>
#include <QUrl>
#include <QtTest>
#include "wall/wallpictures.h"
using namespace calendra;
class Shot : public QObject {
    Q_OBJECT
private slots:
    void pictures()
    {
        const QString dir = qEnvironmentVariable("PICS");
        if (dir.isEmpty())
            return;
        for (const QString& n : wall::wallPictureNames()) {
            QImage img = wall::renderWallPicture(n);
            // Qt reads GIF but does not write it, so these go out as PNG: the last four characters
            // are cut, and "a.gif" becomes "a.png".
            if (n.endsWith(".gif"))
                img.save(dir + "/" + n.left(n.size() - 4) + ".png");
            else
                img.save(dir + "/" + n, "JPG", 92);
        }
    }
    void shot()
    {
        WallFixture fx;
        fx.addProject("Garden", "September", 2026);
        fx.addTheme("Black Speckle", {{"bordercolr", 30}, {"bordercolg", 60}, {"bordercolb", 120}, {"imagebordr", 240},
                                      {"imagebordg", 220}, {"imagebordb", 180}, {"amopenr", 200}, {"amopeng", 30},
                                      {"amopenb", 30}, {"monthtype", "DejaVu Serif"}, {"bordertypa", 1}});
        // A gradient in integer steps: red at x = 2999 is 2999 * 255 / 3000 = 254, so no channel
        // overflows.
        QImage img(3000, 2000, QImage::Format_RGB32);
        for (int y = 0; y < 2000; ++y)
            for (int x = 0; x < 3000; x += 1)
                img.setPixel(x, y, qRgb(x * 255 / 3000, y * 255 / 2000, 128));
        const QString p = QDir(fx.dir.path()).filePath("photos/big.jpg");
        img.save(p);
        fx.setField("Garden", 3, "wl_style", "M2A");
        for (int n = 1; n <= 9; ++n)
            fx.setField("Garden", 3, QStringLiteral("wl_img%1").arg(n), p);
        wall::picalendarwall::setToday(QDate(2026, 3, 10));
        // The timed window lives in its own block and is destroyed before the one to be grabbed
        // opens.
        QElapsedTimer t; t.start();
        { wall::picalendarwall w0("Garden"); qDebug() << "open ms" << t.elapsed(); t.restart(); w0.savepics(); qDebug() << "save ms" << t.elapsed(); t.restart(); w0.loadpics(); qDebug() << "load ms" << t.elapsed(); t.restart(); w0.clickTab(4); qDebug() << "tab ms" << t.elapsed();}
        wall::picalendarwall w("Garden");
        w.show();
        QTest::qWait(200);
        w.grab().save(qEnvironmentVariable("SHOT", "/tmp/shot/wall.png"));
        w.clickTab(0);
        QTest::qWait(100);
        w.grab().save("/tmp/shot/cover.png");
        w.clickTab(13);
        QTest::qWait(100);
        w.grab().save("/tmp/shot/back.png");
    }
};
QTEST_MAIN(Shot)
#include "tst_zzshot.moc"

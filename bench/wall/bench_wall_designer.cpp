// Opens the wall designer on a project whose thirteen photo pages hold nine 24-megapixel
// photos each, shows it, and reports the time to open and the peak memory, and a RATIOS line:
// the first paint and a tab switch against one 1/8 decode of the first photo.
//   QT_QPA_PLATFORM=offscreen build/bench/wall/bench_wall_designer
#include "designer/photoslot.h"
#include "support_wall.h"
#include "wall/picalendarwall.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <cstdio>
#include <sys/resource.h>

using namespace calendra;

static long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Thirteen distinct 6000 x 4000 photos (one per page), the last with a camera orientation;
// written by a child process so that their encoding does not count in the designer's memory.
static int makePhotos(const QString& dir) {
    QImage big(6000, 4000, QImage::Format_RGB32);
    for (int p = 0; p <= 12; ++p) {
        big.fill(QColor::fromHsv(p * 25, 160, 200));
        QPainter(&big).drawEllipse(QRect(500 + p * 100, 500, 3000, 3000));
        QImageWriter w(QDir(dir).filePath(QStringLiteral("big%1.jpg").arg(p)));
        w.setQuality(85);
        if (p == 12)
            w.setTransformation(QImageIOHandler::TransformationRotate90);
        w.write(big);
    }
    return 0;
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--make")
        return makePhotos(QString::fromLocal8Bit(argv[2]));
    WallFixture fx;
    const QString photos = QDir(fx.dir.path()).filePath(QStringLiteral("photos"));
    QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--make"), photos});
    fx.addProject(QStringLiteral("Bench"), QStringLiteral("January"), 2026);
    for (int p = 0; p <= 12; ++p) {
        const QString f = QDir(photos).filePath(QStringLiteral("big%1.jpg").arg(p));
        fx.setField(QStringLiteral("Bench"), p, QStringLiteral("wl_style"),
                    p == 0 ? QStringLiteral("C3") : QStringLiteral("M2A"));
        for (int n = 1; n <= 9; ++n)
            fx.setField(QStringLiteral("Bench"), p, QStringLiteral("wl_img%1").arg(n), f);
    }
    // The floor: one decode of the first photo at 1/8 scale (750 x 500), as a thumbnail needs.
    QElapsedTimer f;
    f.start();
    QImageReader eighth(QDir(photos).filePath(QStringLiteral("big0.jpg")));
    eighth.setScaledSize(QSize(750, 500));
    const QImage small = eighth.read();
    const double floorMs = f.nsecsElapsed() / 1e6;
    std::printf("one 1/8 decode of the first photo: %.1f ms (%dx%d)\n", floorMs, small.width(),
                small.height());
    const long before = peakKb();
    std::printf("photos written; peak memory before opening: %ld MB\n", before / 1024);

    QElapsedTimer t;
    t.start();
    auto* w = new wall::picalendarwall(QStringLiteral("Bench"));
    w->show();
    app.processEvents();
    const double openMs = t.nsecsElapsed() / 1e6;
    std::printf("open and show: %.0f ms\n", openMs);

    t.restart();
    for (int tab = 0; tab <= 12; ++tab) {
        w->clickTab(tab);
        app.processEvents();
    }
    const double tabsMs = t.nsecsElapsed() / 1e6;
    std::printf("every photo page shown once: %.0f ms\n", tabsMs);
    std::printf("peak memory: %ld MB\n", peakKb() / 1024);
    std::printf("RATIOS designer: first paint %.2f (goal <= 1.3), a tab switch %.2f, peak %ld MB\n",
                openMs / floorMs, tabsMs / 13 / floorMs, peakKb() / 1024);
    delete w;
    return 0;
}

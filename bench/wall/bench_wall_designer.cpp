// Opens the wall designer on a project whose thirteen photo pages hold nine 24-megapixel
// photos each, shows it, and reports the time to open and the peak memory.
//   QT_QPA_PLATFORM=offscreen build/bench/wall/bench_wall_designer
#include "designer/photoslot.h"
#include "support_wall.h"
#include "wall/picalendarwall.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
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
    const long before = peakKb();
    std::printf("photos written; peak memory before opening: %ld MB\n", before / 1024);

    QElapsedTimer t;
    t.start();
    auto* w = new wall::picalendarwall(QStringLiteral("Bench"));
    w->show();
    app.processEvents();
    const qint64 openMs = t.elapsed();
    std::printf("open and show: %lld ms\n", static_cast<long long>(openMs));

    t.restart();
    for (int tab = 0; tab <= 12; ++tab) {
        w->clickTab(tab);
        app.processEvents();
    }
    std::printf("every photo page shown once: %lld ms\n", static_cast<long long>(t.elapsed()));
    std::printf("peak memory: %ld MB\n", peakKb() / 1024);
    delete w;
    return 0;
}

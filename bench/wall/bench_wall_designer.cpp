// Opens the wall designer on a project whose thirteen photo pages hold nine 24-megapixel
// photos each, with the shipped themes (the project's theme has a border picture) and the
// build's pictures as an installation has them, and reports, as medians of several openings with the picture
// cache emptied before each, the time from the start of the opening to the window painted as a user sees it
// (every photo of the opening page drawn), a page tab switch once the designer has sat idle for a moment (a
// user's first click comes later), and the peak memory; and a RATIOS line: those times against one 1/8 decode
// of the opening page's photo (the floor, a median too, timed right before each opening).
//   QT_QPA_PLATFORM=offscreen build/bench/wall/bench_wall_designer [openings]
#include "../designerbench.h"
#include "designer/designerform.h"
#include "designer/photopage.h"
#include "designer/photoslot.h"
#include "platform/db/database.h"
#include "support_wall.h"
#include "wall/picalendarwall.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace calendra;
using namespace designerbench;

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
    const int openings = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    WallFixture fx;
    const QString share =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../share/calendra"));
    const QString sources = QDir(fx.dir.path()).filePath(QStringLiteral("sources"));
    QDir().rmdir(sources);
    QFile::link(QDir(share).filePath(QStringLiteral("sources")), sources);
    db::Database::instance().loadRows(QStringLiteral("csettings"),
                                      QDir(share).filePath(QStringLiteral("data/csettings.json")));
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
    // The designer opens on the month of the day: January here, whose photo is big1.jpg.
    designer::DesignerForm::setToday(QDate(2026, 1, 15));
    const QString first = QDir(photos).filePath(QStringLiteral("big1.jpg"));

    // The floor: one decode of the opening page's photo at 1/8 scale (750 x 500), timed right
    // before each opening, so that both meet the machine as it is then.
    const QSize small(750, 500);
    std::vector<double> floors;
    std::printf("photos written; peak memory before opening: %ld MB\n", peakKb() / 1024);

    drawHubFirst(app);

    PaintWatch watch;
    app.installEventFilter(&watch);
    std::vector<double> opens, tabs;
    for (int i = 0; i < openings; ++i) {
        floors.push_back(decodeTimes(first, small, 1).front());
        designer::PhotoSlot::clearCache();
        watch.painted.clear();
        QElapsedTimer t;
        t.start();
        auto* w = new wall::picalendarwall(QStringLiteral("Bench"));
        w->show();
        untilPhotosPainted(app, watch, *w);
        opens.push_back(t.nsecsElapsed() / 1e6);

        // A moment of idle time, as before a user's first click.
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 600)
            app.processEvents(QEventLoop::AllEvents, 20);
        for (int tab = 0; tab <= 12; ++tab) {
            watch.painted.clear();
            t.restart();
            w->clickTab(tab);
            untilPhotosPainted(app, watch, *w);
            tabs.push_back(t.nsecsElapsed() / 1e6);
        }
        delete w;
    }
    QFile::remove(sources); // the link alone
    const double floorMs = median(floors), openMs = median(opens), tabMs = median(tabs);
    std::printf("one 1/8 decode of the opening page's photo (median of %d): %.1f ms (%dx%d)\n", openings,
                floorMs, small.width(), small.height());
    std::printf("open to first paint (median of %d): %.1f ms\n", openings, openMs);
    std::printf("a page tab switch to its photos painted (median of %zu): %.1f ms\n", tabs.size(), tabMs);
    std::printf("peak memory: %ld MB\n", peakKb() / 1024);
    std::printf("RATIOS designer: first paint %.2f (goal <= 1.3), a tab switch %.2f, peak %ld MB\n",
                openMs / floorMs, tabMs / floorMs, peakKb() / 1024);
    return 0;
}

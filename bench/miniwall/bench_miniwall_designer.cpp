// Opens the mini wall designer on a project whose twelve months hold four 12-megapixel photos
// each and reports, as medians of several openings with the picture cache emptied before each,
// the time from the start of the opening to the screen made, to the window painted with every
// photo of the opening month drawn, and to every other month page made while idle, and a
// RATIOS line: the first paint against one 1/8 decode of the opening month's first photo (the
// floor, a median too, timed right before each opening). The form's pictures come from the
// build's working folder.
//   QT_QPA_PLATFORM=offscreen build/bench/miniwall/bench_miniwall_designer [openings] [--grab file.png]
#include "../designerbench.h"
#include "designer/photopage.h"
#include "designer/photoslot.h"
#include "designer/support_monthtabs.h"
#include "miniwall/miniwall.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cstdio>

using namespace calendra;
using namespace designerbench;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int openings = 5;
    QString grab;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--grab" && i + 1 < argc)
            grab = QString::fromLocal8Bit(argv[++i]);
        else
            openings = qMax(1, QByteArray(argv[i]).toInt());
    }
    MonthTabFixture fx;
    fx.openFixture(QStringLiteral("cminiwall"), {}, QDate(2026, 1, 15));
    fx.s->use(QStringLiteral("csettings"))
        .append({{QStringLiteral("themename"), QStringLiteral("Sea")}, {QStringLiteral("bordertypa"), 1}});
    // The build's working folder gives the form its button and style pictures.
    QFile::link(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../share/calendra/sources")),
        QDir(fx.dir->path()).filePath(QStringLiteral("sources")));
    const QString photos = QDir(fx.dir->path()).filePath(QStringLiteral("photos"));
    QDir().mkpath(photos);
    QImage big(4000, 3000, QImage::Format_RGB32);
    for (int n = 1; n <= 4; ++n) {
        big.fill(QColor::fromHsv(n * 60, 160, 200));
        QPainter(&big).drawEllipse(QRect(400 + n * 200, 400, 2000, 2000));
        QImageWriter w(QDir(photos).filePath(QStringLiteral("big%1.jpg").arg(n)));
        w.setQuality(85);
        w.write(big);
    }
    fx.addMonths(QStringLiteral("Bench"), [&](int) {
        QHash<QString, QVariant> row{{QStringLiteral("it_style"), QStringLiteral("A2")},
                                     {QStringLiteral("it_theme"), QStringLiteral("Sea")},
                                     {QStringLiteral("it_caption"), QStringLiteral("Summer")}};
        for (int n = 1; n <= 4; ++n)
            row.insert(QStringLiteral("it_img%1").arg(n),
                       QDir(photos).filePath(QStringLiteral("big%1.jpg").arg(n)));
        return row;
    });

    // The floor: one decode of the opening month's first photo at 1/8 scale (500 x 375), timed
    // right before each opening, so that both meet the machine as it is then.
    const QString first = QDir(photos).filePath(QStringLiteral("big1.jpg"));
    std::vector<double> floors;

    drawHubFirst(app);

    PaintWatch watch;
    app.installEventFilter(&watch);
    std::vector<double> opens, makes, alls;
    for (int i = 0; i < openings; ++i) {
        floors.push_back(decodeTimes(first, QSize(500, 375), 1).front());
        designer::PhotoSlot::clearCache();
        watch.painted.clear();
        QElapsedTimer t;
        t.start();
        auto* w = new miniwall(QStringLiteral("Bench"));
        makes.push_back(t.nsecsElapsed() / 1e6);
        w->show();
        untilPhotosPainted(app, watch, *w);
        opens.push_back(t.nsecsElapsed() / 1e6);
        const auto pages = w->findChildren<designer::PhotoPage*>();
        while (std::any_of(pages.begin(), pages.end(), [](auto* p) { return !p->isBuilt(); }))
            app.processEvents();
        alls.push_back(t.nsecsElapsed() / 1e6);
        if (!grab.isEmpty() && i == openings - 1)
            w->grab().save(grab);
        delete w;
    }
    std::printf("mini wall designer, screen made (median of %d): %.1f ms\n", openings, median(makes));
    std::printf("mini wall designer, open to first paint (median of %d): %.1f ms\n", openings, median(opens));
    QFile::remove(QDir(fx.dir->path()).filePath(QStringLiteral("sources"))); // the link alone
    std::printf("mini wall designer, every month page made (median of %d): %.1f ms\n", openings,
                median(alls));
    std::printf("one 1/8 decode of the opening month's first photo (median of %d): %.1f ms\n", openings,
                median(floors));
    std::printf("RATIOS mini wall designer: first paint %.2f\n", median(opens) / median(floors));
    fx.closeFixture();
    return 0;
}

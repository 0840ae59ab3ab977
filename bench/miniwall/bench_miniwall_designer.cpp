// Opens the mini wall designer, as the hub does from a click, on a project whose months hold four
// distinct camera-like 24-megapixel photos each (12 files: January to March each have four of
// their own, the later months repeat them), and reports, as medians of several openings with the
// picture cache in memory and the previews on disk emptied before each: the click to every photo
// of the opening month painted, the screen made, every other month page made while idle, and a
// month tab click to February and March (four photos not shown yet each) after 600 ms of idle
// time; and a RATIOS line of those against the floor measured right before each opening: one
// 1/8-scale decode of one photo through libjpeg-turbo. The form's pictures come from the build's
// working folder.
//   QT_QPA_PLATFORM=offscreen build/bench/miniwall/bench_miniwall_designer [openings] [--grab file.png]
#include "../cameraphotos.h"
#include "../designerbench.h"
#include "designer/photopage.h"
#include "designer/photoslot.h"
#include "designer/support_monthtabs.h"
#include "miniwall/miniwall.h"
#include "platform/core/paths.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cstdio>

using namespace calendra;
using namespace designerbench;

namespace {

constexpr int kSets = 3;

QString photoPath(const QString& dir, int i) {
    return QDir(dir).filePath(QStringLiteral("c%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--make") {
        QStringList paths;
        for (int i = 0; i < kSets * 4; ++i)
            paths << photoPath(QString::fromLocal8Bit(argv[2]), i);
        return camerabench::writeCameraPhotos(paths, QSize(6000, 4000)) ? 0 : 1;
    }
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
    QFile::link(QDir(Paths::shipped()).filePath(QStringLiteral("sources")),
                QDir(fx.dir->path()).filePath(QStringLiteral("sources")));
    const QString photos = QDir(fx.dir->path()).filePath(QStringLiteral("photos"));
    QDir().mkpath(photos);
    if (QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--make"), photos}) != 0) {
        std::printf("the photos could not be written\n");
        return 1;
    }
    fx.addMonths(QStringLiteral("Bench"), [&](int month) {
        QHash<QString, QVariant> row{{QStringLiteral("it_style"), QStringLiteral("A2")},
                                     {QStringLiteral("it_theme"), QStringLiteral("Sea")},
                                     {QStringLiteral("it_caption"), QStringLiteral("Summer")}};
        const int set = (qMax(1, month) - 1) % kSets;
        for (int n = 1; n <= 4; ++n)
            row.insert(QStringLiteral("it_img%1").arg(n), photoPath(photos, set * 4 + n - 1));
        return row;
    });
    const QString first = photoPath(photos, 0);

    drawHubFirst(app);
    PaintWatch watch;
    app.installEventFilter(&watch);
    std::vector<double> floors, opens, makes, alls, tabs, loads;
    for (int i = 0; i < openings; ++i) {
        designer::PhotoSlot::clearCache();
        QDir(designer::PhotoSlot::previewFolder()).removeRecursively();
        floors.push_back(floorDecodeMs(first));
        QElapsedTimer t;
        designer::DesignerForm* w = nullptr;
        opens.push_back(openByClick(
            app, watch,
            [&] {
                t.start();
                auto* made = new miniwall(QStringLiteral("Bench"));
                makes.push_back(t.nsecsElapsed() / 1e6);
                return made;
            },
            w));
        const auto pages = w->findChildren<designer::PhotoPage*>();
        while (std::any_of(pages.begin(), pages.end(), [](auto* p) { return !p->isBuilt(); }))
            app.processEvents();
        alls.push_back(t.nsecsElapsed() / 1e6);
        if (!grab.isEmpty() && i == openings - 1)
            w->grab().save(grab);
        idle(app, 600);
        const int at = w->pageFrame()->currentIndex();
        for (int tab : {at + 1, at + 2})
            tabs.push_back(tabByClick(app, watch, *w, tab));
        loads.push_back(loadAverage());
        std::printf("opening %d: floor %.1f ms, first paint %.1f ms, tabs %.1f %.1f ms, load %.1f\n", i + 1,
                    floors.back(), opens.back(), tabs[tabs.size() - 2], tabs.back(), loads.back());
        delete w;
    }
    designer::PhotoSlot::waitForPreviews();
    QFile::remove(QDir(fx.dir->path()).filePath(QStringLiteral("sources"))); // the link alone
    const double floorMs = median(floors);
    std::printf("mini wall designer, screen made (median of %d): %.1f ms\n", openings, median(makes));
    std::printf("mini wall designer, click to four photos painted (median of %d): %.1f ms, load %.1f\n",
                openings, median(opens), median(loads));
    std::printf("mini wall designer, every month page made (median of %d): %.1f ms\n", openings,
                median(alls));
    std::printf("mini wall designer, a tab click to four new photos painted (median of %zu): %.1f ms\n",
                tabs.size(), median(tabs));
    std::printf("floor, one 1/8 decode of one photo by libjpeg-turbo (median of %d): %.1f ms\n", openings,
                floorMs);
    std::printf("RATIOS mini wall designer: first paint %.2f (goal <= 1.5), a tab switch %.2f (goal <= 1.5), "
                "load %.1f\n",
                median(opens) / floorMs, median(tabs) / floorMs, median(loads));
    fx.closeFixture();
    return 0;
}

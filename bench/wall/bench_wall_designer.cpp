// Opens the wall designer, as the hub does from a click, on a project whose photo pages hold nine
// distinct camera-like 24-megapixel photos each (36 files: January to April each have nine of
// their own, the later months repeat them), with the shipped themes and the build's pictures as
// an installation has them. Every time runs from the click event to the last photo of the page
// painted. Reports, as medians:
//   - the first opening (the picture cache in memory and the previews on disk emptied before each);
//   - a page tab click to February, March and April (nine photos not shown yet each) once the
//     designer has sat idle for 600 ms, as before a user's first click;
//   - a second opening of the same project from a fresh process, the previews on disk kept;
// each against the floor measured in the same process right before it: one 1/8-scale decode
// of one photo through libjpeg-turbo. The load average is printed with each figure.
//   QT_QPA_PLATFORM=offscreen build/bench/wall/bench_wall_designer [openings]
#include "../cameraphotos.h"
#include "../designerbench.h"
#include "designer/designerform.h"
#include "designer/photopage.h"
#include "designer/photoslot.h"
#include "designer/scratchtables.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "support_wall.h"
#include "wall/picalendarwall.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

using namespace calendra;
using namespace designerbench;

namespace {

constexpr int kSets = 4; // pages of nine photos of their own

QString photoPath(const QString& dir, int i) {
    return QDir(dir).filePath(QStringLiteral("c%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
}

// Page p's photo n (1-9): January to April have sets of their own, the cover and later months
// repeat them.
int photoOf(int page, int n) {
    const int set = page == 0 ? 0 : (page - 1) % kSets;
    return set * 9 + n - 1;
}

double madeMs = 0; // the last designer's constructor, in ms

designer::DesignerForm* makeDesigner() {
    QElapsedTimer t;
    t.start();
    auto* w = new wall::WallDesigner(QStringLiteral("Bench"));
    madeMs = t.nsecsElapsed() / 1e6;
    return w;
}

// A second process: one opening of the project on `root`, whose previews the first process kept.
// Before the click it makes the scratch tables empty again, as every start of the program does
// before its hub takes a click: the designer then fills them as after a real start, and the
// process's first commit (which syncs the database's new log to the disk) is start-up's.
int reopen(QApplication& app, const QString& root) {
    WallFixture fx(root);
    {
        const db::Database::RelaxedCommits relaxed(db::Database::instance());
        designer::recreateScratchTables(db::Database::instance());
    }
    designer::DesignerForm::setToday(QDate(2026, 1, 15));
    drawHubFirst(app);
    PaintWatch watch;
    app.installEventFilter(&watch);
    const double floor =
        floorDecodeMs(photoPath(QDir(root).filePath(QStringLiteral("photos")), photoOf(1, 1)));
    designer::DesignerForm* w = nullptr;
    const double open = openByClick(app, watch, makeDesigner, w);
    std::printf("floor %.2f open %.2f load %.2f made %.2f\n", floor, open, loadAverage(), madeMs);
    std::fflush(stdout);
    delete w;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--make") {
        QStringList paths;
        for (int i = 0; i < kSets * 9; ++i)
            paths << photoPath(QString::fromLocal8Bit(argv[2]), i);
        return camerabench::writeCameraPhotos(paths, QSize(6000, 4000)) ? 0 : 1;
    }
    if (argc == 3 && QByteArray(argv[1]) == "--reopen")
        return reopen(app, QString::fromLocal8Bit(argv[2]));
    const int openings = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
    WallFixture fx;
    const QString share = Paths::shipped();
    const QString sources = QDir(fx.dir.path()).filePath(QStringLiteral("sources"));
    QDir().rmdir(sources);
    QFile::link(QDir(share).filePath(QStringLiteral("sources")), sources);
    db::Database::instance().loadRows(QStringLiteral("csettings"),
                                      QDir(share).filePath(QStringLiteral("data/csettings.json")));
    const QString photos = QDir(fx.dir.path()).filePath(QStringLiteral("photos"));
    // Written by a child process, so that their making counts in neither time nor memory here.
    QElapsedTimer making;
    making.start();
    if (QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--make"), photos}) != 0) {
        std::printf("the photos could not be written\n");
        return 1;
    }
    std::printf("%d camera-like 6000 x 4000 photos written in %.1f s (%.1f MB each)\n", kSets * 9,
                making.elapsed() / 1000.0, QFileInfo(photoPath(photos, 0)).size() / 1048576.0);
    fx.addProject(QStringLiteral("Bench"), QStringLiteral("January"), 2026);
    for (int p = 0; p <= 12; ++p) {
        fx.setField(QStringLiteral("Bench"), p, QStringLiteral("wl_style"),
                    p == 0 ? QStringLiteral("C3") : QStringLiteral("M2A"));
        for (int n = 1; n <= 9; ++n)
            fx.setField(QStringLiteral("Bench"), p, QStringLiteral("wl_img%1").arg(n),
                        photoPath(photos, photoOf(p, n)));
    }
    // The designer opens on the month of the day: January here.
    designer::DesignerForm::setToday(QDate(2026, 1, 15));
    const QString first = photoPath(photos, photoOf(1, 1));
    std::printf("peak memory before opening: %ld MB\n", peakMb());

    drawHubFirst(app);
    PaintWatch watch;
    app.installEventFilter(&watch);
    std::vector<double> floors, opens, tabs, loads;
    for (int i = 0; i < openings; ++i) {
        designer::PhotoSlot::clearCache();
        QDir(designer::PhotoSlot::previewFolder()).removeRecursively();
        floors.push_back(floorDecodeMs(first));
        designer::DesignerForm* w = nullptr;
        opens.push_back(openByClick(app, watch, makeDesigner, w));
        idle(app, 600);
        for (int tab : {2, 3, 4})
            tabs.push_back(tabByClick(app, watch, *w, tab));
        loads.push_back(loadAverage());
        std::printf(
            "opening %d: floor %.1f ms, first paint %.1f ms (screen made in %.1f), tabs %.1f %.1f %.1f "
            "ms, load %.1f\n",
            i + 1, floors.back(), opens.back(), madeMs, tabs[tabs.size() - 3], tabs[tabs.size() - 2],
            tabs.back(), loads.back());
        delete w;
    }
    designer::PhotoSlot::waitForPreviews();
    const int kept = int(QDir(designer::PhotoSlot::previewFolder()).entryList(QDir::Files).size());

    // Second openings, each in a fresh process on the same root, the previews kept. This process
    // closes the database first, as a program that ended has: a child then starts on the file as
    // a new start of the program does, not on another process's open log.
    fx.session.closeAll();
    db::Database::instance().close();
    std::vector<double> floors2, opens2, loads2;
    for (int i = 0; i < openings; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--reopen"), fx.dir.path()});
        child.waitForFinished(-1);
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        if (f.size() < 8) {
            std::printf("a second opening failed\n");
            return 1;
        }
        floors2.push_back(f[1].toDouble());
        opens2.push_back(f[3].toDouble());
        loads2.push_back(f[5].toDouble());
        std::printf(
            "second opening %d (fresh process): floor %.1f ms, first paint %.1f ms (screen made in %.1f), "
            "load %.1f\n",
            i + 1, floors2.back(), opens2.back(), f[7].toDouble(), loads2.back());
    }
    QFile::remove(sources); // the link alone
    const double floorMs = median(floors), openMs = median(opens), tabMs = median(tabs);
    const double floor2Ms = median(floors2), open2Ms = median(opens2);
    std::printf("floor, one 1/8 decode of one photo by libjpeg-turbo (median of %d): %.1f ms\n", openings,
                floorMs);
    std::printf("click to nine photos painted (median of %d): %.1f ms, load %.1f\n", openings, openMs,
                median(loads));
    std::printf("a tab click to nine new photos painted (median of %zu): %.1f ms\n", tabs.size(), tabMs);
    std::printf("second opening from a fresh process, %d previews kept (median of %d): %.1f ms, its floor "
                "%.1f ms, load %.1f\n",
                kept, openings, open2Ms, floor2Ms, median(loads2));
    std::printf("peak memory: %ld MB\n", peakMb());
    std::printf("RATIOS wall designer: first paint %.2f (goal <= 1.5), a tab switch %.2f (goal <= 1.5), "
                "second opening %.2f (goal <= 0.5), load %.1f\n",
                openMs / floorMs, tabMs / floorMs, open2Ms / floor2Ms, median(loads));
    return 0;
}

// Wall calendar PDF benchmark, run by hand:
//   wall_pdf
// Writes every PDF file of a wall calendar through the print dialog's runs (the cover, the
// twelve photo pages and the twelve dates pages) for a project with 13 photos of 12 megapixels
// (4000 x 3000, one on the cover and one per month), and reports the time of each run, the
// peak memory and the total size of the files.
#include "platform/core/paths.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/printwallcalendar.h"
#include "printing/support_wall.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <cstdio>
#include <sys/resource.h>

using namespace calendra;
using namespace calendra::printing;

namespace {

long peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// A photo-like JPEG: smooth colour fields with fine noise, so it compresses as photos do.
QString makePhoto(const QString& path, int seed) {
    const QSize size(4000, 3000);
    QImage img(size, QImage::Format_RGB32);
    QRandomGenerator rng(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int n = int(rng.bounded(24));
            line[x] =
                qRgb((x * 255 / size.width() + seed * 40 + n) & 255, (y * 255 / size.height() + n) & 255,
                     ((x + y) * 128 / size.width() + seed * 17 + n) & 255);
        }
    }
    img.save(path, "jpeg", 90);
    return path;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::WallFixture f;
    const QString name = QStringLiteral("Bench");
    f.addProject(name, QStringLiteral("September"), 2025);
    qint64 photoBytes = 0;
    for (int m = 0; m <= 12; ++m) {
        const QString p =
            makePhoto(QDir(Paths::sources()).filePath(QStringLiteral("photos/b%1.jpg").arg(m)), m);
        photoBytes += QFileInfo(p).size();
        f.setWall(name, m, QStringLiteral("wl_img1"), p);
        f.setWall(name, m, QStringLiteral("wl_caption"), QStringLiteral("Photo of month %1").arg(m));
        if (m >= 1)
            f.setDayText(name, m, 10, QStringLiteral("Day text"));
    }
    std::printf("13 photos of 4000 x 3000, %.1f MB of JPEG; peak so far %ld MB\n", photoBytes / 1048576.0,
                peakMb());

    ui::ScriptedPrompter quiet; // no viewer opens for the finished files
    ui::ScriptedPrompter::Scope scope(quiet);
    printwallcalendar d(name, QStringLiteral("C1"), QStringLiteral(" "), QStringLiteral("M1A"), 0, 2025,
                        QStringLiteral(" "));
    QElapsedTimer all;
    all.start();
    QElapsedTimer t;
    t.start();
    d.pdfCover();
    std::printf("cover:             %6lld ms\n", t.restart());
    d.setMode(printwallcalendar::AllMonths);
    d.pdfPhotos();
    std::printf("12 photo pages:    %6lld ms\n", t.restart());
    d.pdfDates();
    std::printf("12 dates pages:    %6lld ms\n", t.restart());
    const qint64 total = all.elapsed();

    qint64 bytes = 0;
    const QFileInfoList files = QDir(Paths::pdf()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files);
    for (const QFileInfo& fi : files)
        bytes += fi.size();
    std::printf("%lld files, %.1f MB in all, %lld ms in all, peak memory %ld MB\n", qlonglong(files.size()),
                bytes / 1048576.0, total, peakMb());
    return files.size() == 25 ? 0 : 1;
}

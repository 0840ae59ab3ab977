// Writes what the wall companion dialogs ship with into the shipped sources folder:
//   calendra_wallextras_gen <resources folder> <sources folder to write into>
// the three back-cover layouts, and the dates-page style help's pictures dates1.jpg to dates3.jpg,
// rendered from the real walldates1 to walldates3 layouts for a sample project the way the wall
// print dialog prepares a dates page. The resources folder supplies the wall layouts and themes.
#include "platform/core/error.h"
#include "platform/report/layout.h"
#include "platform/report/renderer.h"
#include "printing/backcoverlayouts.h"
#include "printing/gen/wallsample.h"
#include "printing/printwallcalendar.h"
#include "printing/walllayouts.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

using namespace calendra;
using namespace calendra::printing;

namespace {

constexpr int kMonth = 5, kYear = 2026;
constexpr QSize kPictureSize(680, 440); // the sheet's 17 by 11 proportions, as the help window shows it
const QString kProject = QStringLiteral("Sample");

void fillSample(testing::WallFixture& f) {
    f.addProject(kProject, QStringLiteral("January"), kYear, QStringLiteral("Harbour"));
    const QString photo = f.photo(QStringLiteral("meadow.jpg"), QSize(1510, 1000), 110);
    f.setWall(kProject, kMonth, QStringLiteral("wl_img1"), photo);
    f.setWall(kProject, kMonth, QStringLiteral("wl_caption"), QStringLiteral("Spring in the meadow"));
    f.setWall(kProject, kMonth, QStringLiteral("wl_co1txt"), QStringLiteral("Miller Hardware"));
    f.setWall(kProject, kMonth, QStringLiteral("wl_co2txt"), QStringLiteral("12 Main Street"));
    f.setWall(kProject, kMonth, QStringLiteral("wl_co4txt"), QStringLiteral("Everything for the home"));
    f.setDayText(kProject, kMonth, 4, QStringLiteral("Dentist 9:30"));
    f.setDayText(kProject, kMonth, 14, QStringLiteral("Anna's birthday"));
    f.setDayText(kProject, kMonth, 23, QStringLiteral("Garden party"));
    f.addHoliday(QDate(kYear, kMonth, 25), QStringLiteral("Memorial Day"));
}

bool save(const QImage& img, const QString& path) {
    return QDir().mkpath(QFileInfo(path).absolutePath()) && img.save(path, "JPG", 88);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc != 3) {
        std::fprintf(stderr, "usage: calendra_wallextras_gen <resources folder> <sources folder>\n");
        return 2;
    }
    qputenv("CALENDRA_SHARE", argv[1]);
    QApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    try {
        for (const QString& name : backCoverLayoutNames())
            buildBackCoverLayout(name).write(out.filePath(name + QStringLiteral(".layout.json")));

        testing::WallFixture f;
        fillSample(f);
        WallPrintDialog d(kProject, QStringLiteral("C1"), QStringLiteral(" "), QStringLiteral("M1A"), kMonth,
                          kYear, QStringLiteral(" "));
        d.beginRun();
        const QSize size = kPictureSize;
        for (int style = 1; style <= 3; ++style) {
            const QString layout = QStringLiteral("walldates%1").arg(style);
            d.monthPass(kMonth, kFullPass);
            d.restylePage(layout);
            d.session().select(QStringLiteral("days"));
            report::RenderOptions opt;
            opt.driver = QStringLiteral("days");
            // Drawn at three times the size and scaled down smoothly, so small texts stay legible.
            const QImage big = report::renderImage(report::Layout::open(layout), d, size * 3, 1, opt);
            const QString path = out.filePath(QStringLiteral("images/dates%1.jpg").arg(style));
            if (!save(big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), path)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
        d.endRun();
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

// Renders the wall print dialog's pictures (photo page, dates page, cover) from the wall layouts,
// run for a sample project the way the dialog's own runs prepare each page:
//   calendra_dialogpictures <shipped copy to start from> <sources folder to write into>
// The shipped copy (sources/ and data/) supplies the layouts and the themes.
#include "printing/gen/dialogpictures.h"
#include "platform/core/error.h"
#include "platform/report/layout.h"
#include "platform/report/renderer.h"
#include "printing/gen/wallsample.h"
#include "printing/printwallcalendar.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

using namespace calendra;
using namespace calendra::printing;

namespace {

constexpr int kMonth = 6, kYear = 2026;
const QString kProject = QStringLiteral("Sample");

// A family calendar for June: a landscape on every page, a caption, a few days with plans.
void fillSample(testing::WallFixture& f) {
    f.addProject(kProject, QStringLiteral("January"), kYear, QStringLiteral("Harbour"), true,
                 QStringLiteral("M1A"), QStringLiteral("C6"));
    const QString photo = f.photo(QStringLiteral("lake.jpg"), QSize(1510, 1000), 20);
    f.setWall(kProject, -1, QStringLiteral("wl_img1"), photo);
    f.setWall(kProject, 0, QStringLiteral("wl_caption"), QStringLiteral("The Miller Family"));
    f.setWall(kProject, kMonth, QStringLiteral("wl_caption"), QStringLiteral("Summer evening by the lake"));
    f.setWall(kProject, kMonth, QStringLiteral("wl_co1txt"), QStringLiteral("Miller Hardware"));
    f.setWall(kProject, kMonth, QStringLiteral("wl_co2txt"), QStringLiteral("12 Main Street, Springfield"));
    f.setWall(kProject, kMonth, QStringLiteral("wl_co4txt"), QStringLiteral("Everything for the home"));
    f.setDayText(kProject, kMonth, 5, QStringLiteral("Dentist 9:30"));
    f.setDayText(kProject, kMonth, 12, QStringLiteral("Anna's birthday"));
    f.setDayText(kProject, kMonth, 20, QStringLiteral("Lake trip"));
    f.setDayText(kProject, kMonth, 26, QStringLiteral("School ends"));
    f.addHoliday(QDate(kYear, kMonth, 21), QStringLiteral("Father's Day"));
}

// The page as the dialog's run leaves it, drawn at four times the size and scaled down smoothly
// so that thin rules and small texts stay soft in the small picture.
QImage renderPage(WallPrintDialog& d, const QString& layout, QSize size) {
    d.restylePage(layout);
    d.session().select(QStringLiteral("days"));
    report::RenderOptions opt;
    opt.driver = QStringLiteral("days");
    const QImage big = report::renderImage(report::Layout::open(layout), d, size * 4, 1, opt);
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc != 3) {
        std::fprintf(stderr, "usage: calendra_dialogpictures <shipped copy> <sources folder>\n");
        return 2;
    }
    qputenv("CALENDRA_SHARE", argv[1]);
    QApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    try {
        testing::WallFixture f;
        fillSample(f);
        WallPrintDialog d(kProject, QStringLiteral("C6"), QStringLiteral(" "), QStringLiteral("M1A"), kMonth,
                          kYear, QStringLiteral(" "));
        d.beginRun();
        for (const DialogPicture& pic : kDialogPictures) {
            // The steps of the dialog's one-month runs for each kind of page.
            switch (pic.page) {
            case DialogPicture::Photo:
                d.monthPass(kMonth,
                            StepProductRow | StepHolidays | StepDayCells | StepCellTexts | StepPrintBuffer);
                break;
            case DialogPicture::Dates:
                d.monthPass(kMonth, kFullPass);
                break;
            case DialogPicture::Cover:
                d.monthPass(kMonth, StepHolidays | StepDayCells | StepCellTexts | StepPrintBuffer);
                d.makeProductRow(0);
                break;
            }
            const QString layout = QLatin1String(pic.layout);
            const QImage img = renderPage(d, layout, pic.size);
            const QString path = out.filePath(QLatin1String(pic.file));
            if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !img.save(path, "JPG", 92)) {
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

// Renders the style thumbnails that the designers' pickers show, from the very layouts that
// print each style, for a sample project (photos on every slot, captions, day texts, a holiday)
// in the theme "Black Speckle", run as each print dialog prepares its page:
//   calendra_stylepictures <shipped copy to start from> <sources folder to write into>
// Written under the sources folder:
//   images/wall/<picture>            the wall picker's files (wall1.jpg .. wall11.jpg, cover1.jpg ..)
//   images/styles/annual/<code>.jpg  annual layout codes 1 .. 9, a, b, c
//   images/styles/cdcase/<code>.jpg  A1, A2, B1, B2, C1, C2
//   images/styles/desk/<code>.jpg    A1 (every desk style prints the same month page)
//   images/styles/miniwall/<code>.jpg A1, A2, B1, B2
//   images/styles/monthly/<code>.jpg A1, A2, A3, B1, B2, C1, C2, C3, D1
#include "cdcase/cdcasekind.h"
#include "desk/deskkind.h"
#include "miniwall/miniwallkind.h"
#include "monthly/monthlykind.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include "platform/report/layout.h"
#include "platform/report/renderer.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/gen/kindsample.h"
#include "printing/printannual.h"
#include "printing/printcdcase.h"
#include "printing/printdesk.h"
#include "printing/printkindcommon.h"
#include "printing/printminiwall.h"
#include "printing/printmonthlycalendar.h"
#include "printing/printwallcalendar.h"
#include "printing/walllayouts.h"
#include "restyle/datecolor.h"
#include "restyle/restyle.h"
#include "wall/wallconfig.h"
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <cstdio>

using namespace calendra;
using namespace calendra::printing;

namespace {

constexpr int kMonth = 6, kYear = 2027;
const QString kProject = QStringLiteral("Sample");
const QString kTheme = QStringLiteral("Black Speckle");
const QSize kWallThumb(192, 264);
const QSize kKindThumb(200, 200);

QDir out;
bool failed = false;

void save(const QImage& img, const QString& file) {
    const QString path = out.filePath(file);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !img.save(path, "JPG", 90)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        failed = true;
    }
}

// A page drawn at three times the size and scaled down smoothly, so small texts stay soft.
QImage page(const QString& layout, Host& host, const QString& driver, QSize size) {
    report::RenderOptions opt;
    opt.driver = driver;
    const QImage big = report::renderImage(report::Layout::open(layout), host, size * 3, 1, opt);
    return big.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The page of a wall run: theme row and restyle, then the render with days driving.
QImage wallPage(WallPrintDialog& d, const QString& layout, QSize size) {
    d.restylePage(layout);
    d.session().select(QStringLiteral("days"));
    return page(layout, d, QStringLiteral("days"), size);
}

// A picker thumbnail: the sheets one above the other on a light card, each with a thin shadow.
QImage card(const QList<QImage>& sheets, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(246, 246, 243));
    QPainter p(&img);
    int total = 0;
    for (const QImage& s : sheets)
        total += s.height();
    int y = (size.height() - total - 3 * (int(sheets.size()) - 1)) / 2;
    for (const QImage& s : sheets) {
        const int x = (size.width() - s.width()) / 2;
        p.fillRect(QRect(x + 2, y + 2, s.width(), s.height()), QColor(0, 0, 0, 60));
        p.drawImage(x, y, s);
        y += s.height() + 3;
    }
    return img;
}

void fillSample(testing::KindFixture& f) {
    f.addProject(kProject, QStringLiteral("January"), kYear, kTheme, true, QStringLiteral("M1A"),
                 QStringLiteral("C1"));
    f.addKindProject(kProject, QStringLiteral("A1"), kTheme);
    QStringList photos;
    for (int i = 1; i <= 12; ++i)
        photos << f.photo(QStringLiteral("s%1.jpg").arg(i), i % 4 == 2 ? QSize(800, 1100) : QSize(1500, 1000),
                          (i * 47) % 360);
    for (int n = 1; n <= 9; ++n)
        f.setWall(kProject, -1, QStringLiteral("wl_img%1").arg(n), photos[n - 1]);
    f.setWall(kProject, 0, QStringLiteral("wl_caption"), QStringLiteral("The Miller Family"));
    f.setWall(kProject, kMonth, QStringLiteral("wl_caption"), QStringLiteral("Summer by the lake"));
    for (int i = 1; i <= 12; ++i)
        f.setAnnual(kProject, QStringLiteral("it_img%1").arg(i), photos[i - 1]);
    f.setAnnual(kProject, QStringLiteral("it_caption"), QStringLiteral("Our Year"));
    for (const kinds::Kind* k : {&cd::kindDescriptor(), &desk::kindDescriptor(), &mini::kindDescriptor(),
                                 &monthly::kindDescriptor()}) {
        for (int i = 1; i <= 4; ++i)
            f.setKind(k->tableName(), kProject, -1, k->photo(i), photos[i + 3]);
        if (!k->captionField.isEmpty())
            f.setKind(k->tableName(), kProject, -1, k->captionField, QStringLiteral("Summer"));
    }
    f.setDayText(kProject, kMonth, 5, QStringLiteral("Dentist 9:30"));
    f.setDayText(kProject, kMonth, 12, QStringLiteral("Anna's birthday"));
    f.setDayText(kProject, kMonth, 20, QStringLiteral("Lake trip"));
    f.addHoliday(QDate(kYear, kMonth, 20), QStringLiteral("Father's Day"));
}

// The wall picker's pictures: a month style shows its photo page over the dates page, as the
// calendar hangs open; a cover style shows its cover sheet.
void wallPictures() {
    const QSize sheet(184, 119);
    QSet<QString> done;
    for (bool cover : {false, true}) {
        for (const designer::StyleRow& r : cover ? wall::coverStyles() : wall::monthStyles()) {
            if (done.contains(r.picture)) // a picture two styles share is drawn once
                continue;
            done.insert(r.picture);
            WallPrintDialog d(kProject, QStringLiteral("C1"), QStringLiteral(" "), QStringLiteral("M1A"),
                              kMonth, kYear, QStringLiteral(" "));
            d.beginRun();
            if (cover) { // the steps of the cover runs
                d.monthPass(kMonth, StepHolidays | StepDayCells | StepCellTexts | StepPrintBuffer);
                d.makeProductRow(0);
                d.props().set(QStringLiteral("coveryear"), kYear);
                save(card({wallPage(d, coverLayoutForStyle(r.code), sheet)}, kWallThumb),
                     QStringLiteral("images/wall/") + r.picture);
            } else {
                d.monthPass(kMonth,
                            StepProductRow | StepHolidays | StepDayCells | StepCellTexts | StepPrintBuffer);
                const QImage photo = wallPage(d, photoLayoutForStyle(r.code), sheet);
                d.monthPass(kMonth, kFullPass);
                const QImage dates = wallPage(d, datesLayoutForStyle(QLatin1Char('B')), sheet);
                save(card({photo, dates}, kWallThumb), QStringLiteral("images/wall/") + r.picture);
            }
            d.endRun();
        }
    }
}

// The other kinds: each style's page as its dialog's run prepares it, caught at the preview.
void kindPictures(testing::KindFixture& f) {
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    auto catchPage = [&](Host& host, const std::function<QString()>& layout, const QString& file) {
        sp.onExec([&host, layout, file](QDialog*) {
            save(card({page(layout(), host, QStringLiteral("days"), kKindThumb - QSize(8, 8))}, kKindThumb),
                 file);
            return int(QDialog::Rejected);
        });
    };
    // Every layout code a template prints, E2's "c" (annuala, also code 7's) among them.
    for (const char* code : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c"}) {
        AnnualPrintDialog d(kProject, QString(), QLatin1String(code), kYear, 0);
        catchPage(
            d, [code] { return restyle::annualLayout(QLatin1String(code)); },
            QStringLiteral("images/styles/annual/%1.jpg").arg(QLatin1String(code)));
        d.previewPrint();
    }
    for (const kinds::StyleLayout& s : cd::kindDescriptor().styles) {
        const QString style = s.code;
        f.setKind(cd::kindDescriptor().tableName(), kProject, -1, QStringLiteral("it_style"), style);
        CdCasePrintDialog d(kProject, style, kMonth, kYear, QString());
        catchPage(
            d, [&d] { return d.layoutsRun().last(); },
            QStringLiteral("images/styles/cdcase/%1.jpg").arg(style));
        d.printCards();
    }
    {
        DeskPrintDialog d(kProject, QStringLiteral("A1"), kMonth, kYear);
        catchPage(
            d, [] { return QStringLiteral("deskcalendar"); }, QStringLiteral("images/styles/desk/A1.jpg"));
        d.printMonths();
    }
    for (const kinds::StyleLayout& s : mini::kindDescriptor().styles) {
        const QString style = s.code;
        f.setKind(mini::kindDescriptor().tableName(), kProject, -1, QStringLiteral("it_style"), style);
        MiniWallPrintDialog d(kProject, style, kMonth, kYear);
        catchPage(
            d, [&d] { return d.layoutsRun().last(); },
            QStringLiteral("images/styles/miniwall/%1.jpg").arg(style));
        d.printMonths();
    }
    db::DataSession designer;
    designer.use(QStringLiteral("csettings")).locate([](const db::Record& r) {
        return r.text(QStringLiteral("themename")).trimmed() == kTheme;
    });
    for (const kinds::StyleLayout& s : monthly::kindDescriptor().styles) {
        const QString style = s.code;
        f.setKind(monthly::kindDescriptor().tableName(), kProject, -1, QStringLiteral("it_style"), style);
        // The monthly designer restyles its pages (all but C3's monthly4save) as the user themes
        // them; the preview prints the file.
        report::Layout l = report::Layout::open(monthlyLayout(style));
        if (l.name != QLatin1String("monthly4save")) {
            restyle::commoncode(l, designer.at(QStringLiteral("csettings")).record(),
                                restyle::Variant::monthly());
            l.save();
        }
        MonthlyPrintDialog d(kProject, style, kMonth, kYear, designer);
        catchPage(
            d, [&d] { return d.layoutsRun().last(); },
            QStringLiteral("images/styles/monthly/%1.jpg").arg(style));
        d.previewPrint();
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc != 3) {
        std::fprintf(stderr, "usage: calendra_stylepictures <shipped copy> <sources folder>\n");
        return 2;
    }
    qputenv("CALENDRA_SHARE", argv[1]);
    QApplication app(argc, argv);
    out = QDir(QString::fromLocal8Bit(argv[2]));
    try {
        testing::KindFixture f;
        // The theme pictures are drawn at build time into the sources folder being written.
        const QString borders = QStringLiteral("images/borders");
        QDir().mkpath(QDir(Paths::sources()).filePath(borders));
        for (const QString& file :
             QDir(out.filePath(borders)).entryList({QStringLiteral("*.jpg")}, QDir::Files))
            QFile::copy(out.filePath(borders + QLatin1Char('/') + file),
                        QDir(Paths::sources()).filePath(borders + QLatin1Char('/') + file));
        fillSample(f);
        wallPictures();
        kindPictures(f);
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return failed ? 1 : 0;
}

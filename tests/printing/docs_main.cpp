// Renders every wall layout for a sample project (photos, day texts, a holiday, a day picture,
// sponsor lines) through the print dialog's PDF runs, and writes one JPEG per layout, 700 pixels
// wide (PRINTING_DOCS_WIDTH), in the theme given (default "Black Speckle"):
//   printing_docs <output folder> [theme]
// Or puts pictures side by side into one JPEG of that width (the kinds' pages in three themes):
//   printing_docs --beside <output.jpg> <picture>...
#include "platform/core/paths.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/gen/wallsample.h"
#include "printing/printwallcalendar.h"
#include "printing/walllayouts.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <cstdio>

using namespace calendra;
using namespace calendra::printing;

namespace {
// qEnvironmentVariableIntValue() gives 0 for a variable that is unset or not a number, so those
// and negative values fall back to 700.
int docsWidth() {
    return qEnvironmentVariableIntValue("PRINTING_DOCS_WIDTH") > 0
               ? qEnvironmentVariableIntValue("PRINTING_DOCS_WIDTH")
               : 700;
}

// argv[2] is the output file and the pictures start at argv[3]. main() calls this with at least
// four arguments, so the division below never meets zero pictures.
int beside(int argc, char** argv) {
    QList<QImage> pics;
    for (int i = 3; i < argc; ++i)
        pics << QImage(QString::fromLocal8Bit(argv[i]));
    // The gaps come off the width before it is shared out: three pictures in 700 pixels get (700 -
    // 16) / 3 = 228 each. Five get 133, and the 3 pixels lost in rounding stay white at the right
    // edge.
    const int gap = 8, w = (docsWidth() - gap * (int(pics.size()) - 1)) / int(pics.size());
    int h = 0;
    for (QImage& p : pics) {
        p = p.scaledToWidth(w, Qt::SmoothTransformation);
        h = std::max(h, p.height());
    }
    QImage out(docsWidth(), h, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter painter(&out);
    for (int i = 0; i < pics.size(); ++i)
        painter.drawImage(i * (w + gap), 0, pics[i]);
    painter.end();
    return out.save(QString::fromLocal8Bit(argv[2]), "JPG", 72) ? 0 : 1;
}
} // namespace

int main(int argc, char** argv) {
    // Qt reads the platform when the application object is made, so this must come first; no
    // display is needed then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc >= 4 && QByteArray(argv[1]) == "--beside")
        return beside(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: printing_docs <output folder> [theme]\n"
                             "       printing_docs --beside <output.jpg> <picture>...\n");
        return 2;
    }
    const QString theme = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("Black Speckle");
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(out);
    testing::WallFixture f;
    const QString name = QStringLiteral("Sample");
    f.addProject(name, QStringLiteral("January"), 2026, theme);
    // Month 0 is the cover. Photos 2, 5 and 8 of a month are upright, the others lie flat. The
    // last argument is the same in every run, such as (2 * 37 + 5 * 53) % 360 = 339 for month 2,
    // photo 5.
    for (int m = 0; m <= 12; ++m)
        for (int n = 1; n <= 9; ++n)
            f.setWall(name, m, QStringLiteral("wl_img%1").arg(n),
                      f.photo(QStringLiteral("p%1_%2.jpg").arg(m).arg(n),
                              n % 3 == 2 ? QSize(900, 1200) : QSize(1600, 1100), (m * 37 + n * 53) % 360));
    f.setWall(name, 0, QStringLiteral("wl_caption"), QStringLiteral("The Miller Family"));
    f.setWall(name, 2, QStringLiteral("wl_caption"), QStringLiteral("Snow on the hills behind the house"));
    f.setWall(name, 2, QStringLiteral("wl_ultxt"), QStringLiteral("Winter walks"));
    f.setWall(name, 2, QStringLiteral("wl_urtxt"), QStringLiteral("Photos: Anna"));
    f.setWall(name, 2, QStringLiteral("wl_lltxt"), QStringLiteral("Lake Road"));
    f.setWall(name, 2, QStringLiteral("wl_lrtxt"), QStringLiteral("February"));
    f.setWall(name, 2, QStringLiteral("wl_co1txt"), QStringLiteral("Miller Hardware"));
    f.setWall(name, 2, QStringLiteral("wl_co2txt"), QStringLiteral("12 Main Street, Springfield"));
    f.setWall(name, 2, QStringLiteral("wl_co3txt"), QStringLiteral("555-0134  www.millerhardware.example"));
    f.setWall(name, 2, QStringLiteral("wl_co4txt"), QStringLiteral("Everything for the home since 1962"));
    f.setDayText(name, 2, 3, QStringLiteral("Dentist 9:30"));
    f.setDayText(name, 2, 11, QStringLiteral("Grandma's birthday"));
    f.setDayText(name, 2, 20, QStringLiteral("School trip"));
    f.setDayText(name, 2, 26, QStringLiteral("Book club"));
    f.addHoliday(QDate(2026, 2, 14), QStringLiteral("Valentine's Day"));
    f.addHoliday(QDate(2026, 2, 16), QStringLiteral("Presidents Day"));
    // The slot counts cells of the month grid, not days: the column of the 1st, plus the day,
    // minus 1. With Sunday as column 1, day 11 is in cell 11; in a month starting on Tuesday it
    // would be 3 + 11 - 1 = 13.
    f.setDayPicture(name, 2, 1 + 11 - 1,
                    f.photo(QStringLiteral("cake.jpg"), QSize(300, 300), 20)); // Feb 2026 starts on Sunday
    {
        db::DataSession s;
        db::Cursor& d = s.use(QStringLiteral("days"));
        d.goTop();
        d.replace({{"name1", "Anna"}, {"name2", "Ben"}, {"name3", "Cleo"}, {"name4", "Dad"}});
    }
    // Answers what the dialog may ask during a run, since nobody could press a button on the
    // offscreen platform.
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // Turns a finished PDF into a JPEG named after the layout. The scale of -1 keeps the
    // proportions, and -singlefile leaves the page number out of the name. If pdftoppm fails or
    // cannot be started, FAILED is printed and the next layout follows.
    auto png = [&](const QString& pdf, const QString& layout) {
        const QString base = QDir(out).filePath(layout);
        const int rc =
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {"-scale-to-x", QString::number(docsWidth()), "-scale-to-y", "-1", "-jpeg",
                               "-jpegopt", "quality=72", "-singlefile", pdfPath(pdf), base});
        std::printf("%s %s\n", qPrintable(layout), rc == 0 ? "ok" : "FAILED");
    };
    WallPrintDialog d(name, QStringLiteral("C1"), QStringLiteral(" "), QStringLiteral("M1A"), 2, 2026,
                      QStringLiteral(" "));
    // The three styles go into a PDF of the same name, so each must be converted before the next
    // run replaces it.
    for (QChar style : {QChar('A'), QChar('B'), QChar('C')}) {
        d.setDatesStyle(style);
        d.pdfDates();
        png(QStringLiteral("cfebzdates"), datesLayoutForStyle(style));
    }
    const QStringList codes{"M1A", "M1B", "M2A", "M2B", "M3A", "M3B", "M4A", "M4B", "M5A", "M5B"};
    for (const QString& code : codes) {
        // The style is stored in the wall row first and month 2 chosen again after it, so that the
        // dialog works from the new style when the PDF is made.
        f.setWall(name, 2, QStringLiteral("wl_style"), code);
        d.chooseMonth(2);
        d.pdfPhotos();
        png(QStringLiteral("cfebimage"), photoLayoutForStyle(code));
    }
    d.setMode(WallPrintDialog::Cover);
    for (const char* code : {"C1", "C2", "C3", "C4", "C5", "C6"}) {
        f.setWall(name, 0, QStringLiteral("wl_style"), QLatin1String(code));
        d.pdfCover();
        png(QStringLiteral("acover"), coverLayoutForStyle(QLatin1String(code)));
    }
    // The variable's value is the file the picture goes to. Size and pending events are settled
    // before grab(), so that the picture shows the finished layout.
    if (qEnvironmentVariableIsSet("PRINTING_DOCS_DIALOG")) { // a picture of the dialog itself
        d.setMode(WallPrintDialog::OneMonth);
        d.chooseMonth(2);
        d.show();
        d.adjustSize();
        app.processEvents();
        d.grab().save(qEnvironmentVariable("PRINTING_DOCS_DIALOG"));
        std::printf("dialog %dx%d, minimum %dx%d\n", d.width(), d.height(), d.minimumSizeHint().width(),
                    d.minimumSizeHint().height());
    }
    return 0;
}

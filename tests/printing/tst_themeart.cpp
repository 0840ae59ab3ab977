// The theme art and the titles of every layout of every kind, as they print. Each layout is
// restyled with a picture theme, a tartan, a plain colour theme and the two light-sky themes:
//  - the theme's picture in the PDF file: its pixels an inch on both axes (at least 200, the same
//    on both within 2 %), how often the file holds it (once), and how much of it the pages draw
//    (the art's placements together, in sheets: a page that lays the whole-page picture under each
//    of its 14 boxes draws 14 sheets of it);
//  - every month title and caption against what it stands on: at least 4.5 : 1, the text's ink
//    (where the text alone on a blank page is inked) against the ground around its letters.
// THEMEART_DIR names a folder to keep the drawn pages in.
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include "platform/pdf/pdfoutput.h"
#include "platform/report/renderer.h"
#include "platform/report/themeart.h"
#include "printing/gen/kindsample.h"
#include "printing/printkindlayouts.h"
#include "printing/support_wall.h"
#include "printing/walllayouts.h"
#include "restyle/restyle.h"
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace calendra;
using namespace calendra::printing;

namespace {

// The caption field of a layout's kind (upper case); empty for the wall and the monthly pages,
// whose restyle knows its own.
QString captionField(const QString& layout) {
    if (layout.startsWith(QLatin1String("annual")) || layout == QLatin1String("printAlldates"))
        return QStringLiteral("CANNUALIMAGES.IT_CAPTION");
    if (layout.startsWith(QLatin1String("cdcalendar")))
        return QStringLiteral("CCDCASEIMAGES.IT_CAPTION");
    if (layout.startsWith(QLatin1String("desk")))
        return QStringLiteral("CDESKIMAGES.IT_CAPTION");
    if (layout.startsWith(QLatin1String("miniwall")))
        return QStringLiteral("CMINIWALL.IT_CAPTION");
    return {};
}

restyle::Variant variantOf(const QString& layout) {
    if (layout.startsWith(QLatin1String("wall")))
        return restyle::Variant::wall();
    if (layout.startsWith(QLatin1String("monthly")) || layout == QLatin1String("familyplanit"))
        return restyle::Variant::monthly();
    return restyle::Variant::product(captionField(layout));
}

// Month titles (and the cover's title), and captions: the texts the themes colour to stand on
// their border.
bool isTitleOrCaption(const report::LayoutObject& o, const restyle::Variant& v) {
    if (o.objtype != report::Field)
        return false;
    const QString e = o.expr.trimmed().toUpper();
    return e.startsWith(QLatin1String("HOST.PICKEDMONTH")) || e.startsWith(QLatin1String("MONTHS.MO_NAME")) ||
           e.startsWith(QLatin1String("TRIM(HOST.PICKEDMONTHNAME)")) ||
           (!v.caption.isEmpty() && e.startsWith(v.caption));
}

struct Placement {
    double xppi = 0, yppi = 0, inches2 = 0; // one image drawn on a page
    int object = 0;
};

// pdfimages -list: every image drawn, with its pixels an inch and the file object it comes from.
QList<Placement> placements(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!p.waitForFinished(60000))
        return {};
    QList<Placement> out;
    const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines.mid(2)) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() < 14 || f[2] != QLatin1String("image"))
            continue;
        Placement pl;
        const double w = f[3].toDouble(), h = f[4].toDouble();
        pl.object = f[10].toInt();
        pl.xppi = f[12].toDouble();
        pl.yppi = f[13].toDouble();
        if (pl.xppi > 0 && pl.yppi > 0)
            pl.inches2 = (w / pl.xppi) * (h / pl.yppi);
        out << pl;
    }
    return out;
}

// The worst contrast of a text with its ground: `full` is the page, `alone` the text alone on a
// blank page of the same size. Its ink: the pixels the text alone inks the most; its ground: the
// pixels of the page around its letters that the text alone leaves white. 0 when nothing is inked.
double textContrast(const QImage& full, const QImage& alone, const QRect& box) {
    const QRect r = box.adjusted(-4, -4, 4, 4).intersected(full.rect());
    int most = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            most = std::max(most, 255 - qGray(alone.pixel(x, y)));
    if (most < 40)
        return 0;
    auto inked = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < alone.width() && y < alone.height() &&
               alone.pixel(x, y) != qRgb(255, 255, 255);
    };
    std::vector<double> ink, ground;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb a = alone.pixel(x, y);
            const int depth = std::max({255 - qRed(a), 255 - qGreen(a), 255 - qBlue(a)});
            if (inked(x, y)) {
                // Only the letters' cores: their edges mix ink and ground.
                bool core = true;
                for (int dy = -1; dy <= 1 && core; ++dy)
                    for (int dx = -1; dx <= 1 && core; ++dx)
                        core = inked(x + dx, y + dy);
                if (core && depth > 0)
                    ink.push_back(report::luminance(full.pixelColor(x, y)));
                continue;
            }
            bool near = false, touching = false;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (inked(x + dx, y + dy)) {
                        near = true;
                        if (std::abs(dx) <= 1 && std::abs(dy) <= 1)
                            touching = true;
                    }
            if (near && !touching)
                ground.push_back(report::luminance(full.pixelColor(x, y)));
        }
    if (ink.empty() || ground.empty())
        return 0;
    std::sort(ink.begin(), ink.end());
    std::sort(ground.begin(), ground.end());
    const double l = ink[ink.size() / 2];
    const double low = ground[ground.size() / 10], high = ground[ground.size() * 9 / 10];
    if (l >= low && l <= high)
        return 1;
    return std::min(report::contrast(l, low), report::contrast(l, high));
}

} // namespace

class tst_themeart : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void everyLayoutPrintsSharpArtAndReadableTitles_data();
    void everyLayoutPrintsSharpArtAndReadableTitles();
};

void tst_themeart::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
        QSKIP("pdfimages (poppler-utils) is not installed");
}

void tst_themeart::everyLayoutPrintsSharpArtAndReadableTitles_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("theme");
    QStringList layouts = wallLayoutNames() + kindLayoutNames();
    layouts.removeAll(QStringLiteral("monthly4save")); // never restyled
    for (const char* theme :
         {"Black Speckle", "Highland Tartan", "Navy Classic", "Seaside", "Ocean Gradient"})
        for (const QString& layout : layouts)
            QTest::addRow("%s %s", qPrintable(layout), theme) << layout << QString::fromLatin1(theme);
}

void tst_themeart::everyLayoutPrintsSharpArtAndReadableTitles() {
    QFETCH(QString, layout);
    QFETCH(QString, theme);
    testing::WallFixture f; // the shipped themes
    db::DataSession s;
    db::Cursor& themes = s.use(QStringLiteral("csettings"));
    QVERIFY(themes.locate([&](const db::Record& r) { return r.text("themename") == theme; }));
    const db::Record row = themes.record();
    const bool pictureTheme = !row.text(QStringLiteral("imagem")).trimmed().isEmpty();

    report::Layout l =
        layout.startsWith(QLatin1String("wall")) ? buildWallLayout(layout) : buildKindLayout(layout);
    const restyle::Variant v = variantOf(layout);
    restyle::commoncode(l, row, v, nullptr);
    // The page's shapes with the theme's art, and its titles and captions as literal texts; the
    // other texts and the photos need a print run's data. The parts an annual page holds twice,
    // with a sponsor and without, print as for a calendar without one.
    PropertyBag whenProps;
    PlainHost whenHost(QStringLiteral("themeart_when"), whenProps, s);
    s.use(QStringLiteral("cwallimages")).goTop();
    auto prints = [&](const report::LayoutObject& o) {
        return testing::printsWithoutSponsor(o, l.name, whenHost);
    };
    QList<report::LayoutObject> texts;
    QList<report::LayoutObject> kept;
    for (report::LayoutObject o : l.rows) {
        if (isTitleOrCaption(o, v)) {
            if (!prints(o))
                continue;
            o.expr = o.expr.toUpper().contains(QLatin1String("CAPTION"))
                         ? QStringLiteral("\"Summer at the lake\"")
                         : QStringLiteral("\"September\"");
            o.printwhen.clear();
            texts << o;
            kept << o;
        } else if ((o.objtype == report::Rectangle || o.objtype == report::Line) && prints(o)) {
            o.printwhen.clear();
            kept << o;
        }
    }
    l.rows = kept;
    PropertyBag props;
    db::DataSession pageSession; // no table drives the page: one page
    PlainHost host(QStringLiteral("themeart"), props, pageSession);
    const double sheetInches2 = (l.pageWidth / 10000.0) * (l.pageHeight / 10000.0);

    // The art in the PDF file.
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("page.pdf"));
    {
        pdf::PdfOutput file;
        QCOMPARE(file.setFile(pdf), 0);
        file.render(l, host);
        QCOMPARE(file.complete(), 0);
    }
    if (const QString dir = qEnvironmentVariable("THEMEART_DIR"); !dir.isEmpty())
        QFile::copy(pdf, dir + QLatin1Char('/') + layout + QLatin1Char('-') + theme.left(6) +
                             QStringLiteral(".pdf"));
    const QList<Placement> drawn = placements(pdf);
    QStringList problems; // all of the page's, told together
    if (pictureTheme && std::any_of(l.rows.begin(), l.rows.end(), [](const report::LayoutObject& o) {
            return o.objtype == report::Rectangle && !o.fillpicture.isEmpty();
        })) {
        QVERIFY2(!drawn.isEmpty(), "the theme's picture is not in the file");
        double lowest = 1e9, ratio = 1, sheets = 0;
        QSet<int> objects;
        for (const Placement& p : drawn) {
            lowest = std::min({lowest, p.xppi, p.yppi});
            ratio = std::max(ratio, std::max(p.xppi, p.yppi) / std::min(p.xppi, p.yppi));
            sheets += p.inches2 / sheetInches2;
            objects << p.object;
        }
        const QString at = QStringLiteral("%1 x %2 ppi").arg(drawn.first().xppi).arg(drawn.first().yppi);
        if (lowest < 200)
            problems << QStringLiteral("the art prints at %1 ppi (%2)").arg(lowest).arg(at);
        if (ratio > 1.02)
            problems << QStringLiteral("the art is stretched %1 : 1 (%2)").arg(ratio).arg(at);
        if (objects.size() != 1)
            problems << QStringLiteral("the file holds the art %1 times").arg(objects.size());
        if (sheets > 2.5)
            problems << QStringLiteral("the pages draw %1 sheets of art").arg(sheets, 0, 'f', 1);
    }

    // The titles and captions against their ground.
    const QSize box(1400, 1400);
    const QImage page = report::renderImage(l, host, box);
    if (const QString dir = qEnvironmentVariable("THEMEART_DIR"); !dir.isEmpty())
        page.save(dir + QLatin1Char('/') + layout + QLatin1Char('-') + theme.left(6) +
                  QStringLiteral(".png"));
    const double scale = double(page.width()) / l.pageWidth;
    for (const report::LayoutObject& t : texts) {
        // The text alone, in black on the blank sheet: where its letters are.
        report::Layout lone = l;
        lone.rows = {t};
        lone.rows[0].penred = lone.rows[0].pengreen = lone.rows[0].penblue = 0;
        const QImage alone = report::renderImage(lone, host, box);
        const QRect r(int(t.hpos * scale), int(t.vpos * scale), int(t.width * scale), int(t.height * scale));
        const double c = textContrast(page, alone, r);
        if (c < 4.5)
            problems << QStringLiteral("%1 reads at %2 : 1 on its ground").arg(t.expr).arg(c, 0, 'f', 2);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_themeart)
#include "tst_themeart.moc"

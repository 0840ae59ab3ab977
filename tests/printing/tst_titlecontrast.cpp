// Month titles must be readable in every shipped theme: the themes colour them to stand on the
// calendar border (or on a bar in the weekday-bar colour), so a layout that puts them on the white
// sheet makes them vanish with a dark theme's white month colour. Each layout is restyled with a
// dark and a light shipped theme and its month titles are drawn over the page's shapes; the
// title's pixels must stand out clearly from the ground around them. TITLECONTRAST_DIR names a
// folder to keep the drawn pages in.
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include "platform/report/renderer.h"
#include "printing/printkindlayouts.h"
#include "printing/support_wall.h"
#include "printing/walllayouts.h"
#include "restyle/restyle.h"
#include <QtTest>
#include <algorithm>

using namespace calendra;
using namespace calendra::printing;

namespace {

bool isTitle(const report::LayoutObject& o) {
    if (o.objtype != report::Field)
        return false;
    const QString e = o.expr.trimmed().toLower();
    return e.startsWith(QLatin1String("host.pickedmonth")) || e.startsWith(QLatin1String("months.mo_name")) ||
           e.startsWith(QLatin1String("trim(host.pickedmonthname)"));
}

} // namespace

class tst_titlecontrast : public QObject {
    Q_OBJECT
  private slots:
    void monthTitlesStandOut_data();
    void monthTitlesStandOut();
};

void tst_titlecontrast::monthTitlesStandOut_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("variant"); // 0 wall, 1 product, 2 monthly
    QTest::addColumn<QString>("caption");
    const QList<std::tuple<const char*, int, const char*>> layouts{
        {"walldates1", 0, ""},
        {"walldates2", 0, ""},
        {"walldates3", 0, ""},
        {"annual2", 1, "CANNUALIMAGES.IT_CAPTION"},
        {"annual8", 1, "CANNUALIMAGES.IT_CAPTION"},
        {"cdcalendar", 1, "CCDCASEIMAGES.IT_CAPTION"},
        {"deskcalendar", 1, "CDESKIMAGES.IT_CAPTION"},
        {"miniwall1", 1, "CMINIWALL.IT_CAPTION"},
        {"monthly6", 2, ""},
    };
    for (const char* theme : {"Black Speckle", "Linen"})
        for (const auto& [layout, variant, caption] : layouts)
            QTest::addRow("%s %s", layout, theme) << QString::fromLatin1(layout) << QString::fromLatin1(theme)
                                                  << variant << QString::fromLatin1(caption);
}

void tst_titlecontrast::monthTitlesStandOut() {
    QFETCH(QString, layout);
    QFETCH(QString, theme);
    QFETCH(int, variant);
    QFETCH(QString, caption);
    testing::WallFixture f; // the shipped themes
    db::DataSession s;
    db::Cursor& themes = s.use(QStringLiteral("csettings"));
    QVERIFY(themes.locate([&](const db::Record& r) { return r.text("themename") == theme; }));
    const db::Record row = themes.record();

    report::Layout l =
        layout.startsWith(QLatin1String("wall")) ? buildWallLayout(layout) : buildKindLayout(layout);
    const restyle::Variant v = variant == 0   ? restyle::Variant::wall()
                               : variant == 1 ? restyle::Variant::product(caption)
                                              : restyle::Variant::monthly();
    restyle::commoncode(l, row, v, nullptr);
    // The page's shapes and its month titles (as literal names); the other texts and the
    // photos need a print run's data and have no ground of their own.
    QList<report::LayoutObject> titles;
    QList<report::LayoutObject> kept;
    for (report::LayoutObject o : l.rows) {
        if (isTitle(o)) {
            o.expr = QStringLiteral("\"September\"");
            titles << o;
            kept << o;
        } else if (o.objtype == report::Rectangle || o.objtype == report::Line) {
            kept << o;
        }
    }
    QVERIFY2(!titles.isEmpty(), "the layout has no month title");
    l.rows = kept;
    PropertyBag props;
    PlainHost host(QStringLiteral("titlecontrast"), props, s);
    const QImage img = report::renderImage(l, host, QSize(1700, 1700));
    if (const QString dir = qEnvironmentVariable("TITLECONTRAST_DIR"); !dir.isEmpty())
        img.save(dir + QLatin1Char('/') + layout + QLatin1Char('-') + theme.left(5) + QStringLiteral(".png"));
    const double scale = double(img.width()) / l.pageWidth;
    for (const report::LayoutObject& t : titles) {
        const QRect r =
            QRect(int(t.hpos * scale), int(t.vpos * scale), int(t.width * scale), int(t.height * scale))
                .intersected(img.rect());
        QVERIFY(!r.isEmpty());
        QList<int> gray;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                gray << qGray(img.pixel(x, y));
        std::sort(gray.begin(), gray.end());
        const int ground = gray[gray.size() / 2]; // the text covers far less than half its box
        const int ink =
            int(std::count_if(gray.begin(), gray.end(), [&](int g) { return std::abs(g - ground) > 40; }));
        QVERIFY2(ink >= 30,
                 qPrintable(QStringLiteral("%1: the month title (%2) hardly shows on its ground (%3)")
                                .arg(t.expr)
                                .arg(qGray(t.penred, t.pengreen, t.penblue))
                                .arg(ground)));
    }
}

QTEST_MAIN(tst_titlecontrast)
#include "tst_titlecontrast.moc"

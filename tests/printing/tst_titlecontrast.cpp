// Month titles and photo captions must be readable in every shipped theme: the themes colour them
// to stand on the calendar border (or on a bar in the weekday-bar colour), so a layout that puts
// them on the white sheet makes them vanish with a dark theme's white month or caption colour.
// Each layout is restyled with a dark and a light shipped theme and its titles (or captions) are
// drawn over the page's shapes; the text's pixels must stand out clearly from the ground around
// them. The wall print dialog's dates-page preview is checked the same way. TITLECONTRAST_DIR
// names a folder to keep the drawn pages in.
#include "platform/core/host.h"
#include "platform/core/propertybag.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include "platform/report/renderer.h"
#include "printing/datespreview.h"
#include "printing/gen/kindsample.h"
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

bool isCaption(const report::LayoutObject& o, const QString& captionField) {
    return o.objtype == report::Field && o.expr.trimmed().toUpper().startsWith(captionField);
}

// How many pixels of the box differ clearly from its ground (the median: the text covers far
// less than half its box).
int inkPixels(const QImage& img, const QRect& box) {
    const QRect r = box.intersected(img.rect());
    if (r.isEmpty())
        return 0;
    QList<int> gray;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            gray << qGray(img.pixel(x, y));
    std::sort(gray.begin(), gray.end());
    const int ground = gray[gray.size() / 2];
    return int(std::count_if(gray.begin(), gray.end(), [&](int g) { return std::abs(g - ground) > 40; }));
}

} // namespace

class tst_titlecontrast : public QObject {
    Q_OBJECT
  private slots:
    void monthTitlesStandOut_data();
    void monthTitlesStandOut();
    void captionsStandOut_data();
    void captionsStandOut();
    void monthlyDatesStandOut_data();
    void monthlyDatesStandOut();
    void previewTitleAndCaptionStandOut_data();
    void previewTitleAndCaptionStandOut();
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
    // The monthly restyle colours every rectangle as the weekday bar, which some themes (Mountain
    // Dawn, Lemon Fresh) colour close to their month name.
    for (const char* theme : {"Mountain Dawn", "Lemon Fresh", "Pink Blossom"})
        for (const char* layout : {"monthly1", "monthly6", "monthly8", "monthly9", "familyplanit"})
            QTest::addRow("%s %s", layout, theme)
                << QString::fromLatin1(layout) << QString::fromLatin1(theme) << 2 << QString();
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
    // The page's shapes and its month titles (as literal names); the other texts, the photos
    // and their borders (which print with their photos) need a print run's data. The parts an
    // annual page holds twice, with a sponsor and without, print as for a calendar without one.
    PropertyBag props;
    PlainHost host(QStringLiteral("titlecontrast"), props, s);
    s.use(QStringLiteral("cwallimages")).goTop();
    s.select(QStringLiteral("csettings")); // the run's one detail row
    auto prints = [&](const report::LayoutObject& o) {
        return testing::printsWithoutSponsor(o, l.name, host);
    };
    QList<report::LayoutObject> titles;
    QList<report::LayoutObject> kept;
    for (report::LayoutObject o : l.rows) {
        if (isTitle(o) && prints(o)) {
            o.expr = QStringLiteral("\"September\"");
            o.printwhen.clear();
            titles << o;
            kept << o;
        } else if ((o.objtype == report::Rectangle || o.objtype == report::Line) && prints(o)) {
            kept << o;
        }
    }
    QVERIFY2(!titles.isEmpty(), "the layout has no month title");
    l.rows = kept;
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
        // A colour theme's border is the weekday bar's colour on monthly pages; Lemon Fresh gives
        // its month name nearly that colour, and the page then prints it in a shade that reads.
        QVERIFY2(ink >= 30,
                 qPrintable(QStringLiteral("%1: the month title (%2) hardly shows on its ground (%3)")
                                .arg(t.expr)
                                .arg(qGray(t.penred, t.pengreen, t.penblue))
                                .arg(ground)));
    }
}

void tst_titlecontrast::captionsStandOut_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("caption"); // the caption field, upper case; wall pages: empty
    QStringList layouts;
    for (const QString& name : wallLayoutNames())
        if (name != QLatin1String("walldates2") && name != QLatin1String("walldates3"))
            layouts << name;
    const QList<std::pair<const char*, const char*>> kinds{
        {"annual2", "CANNUALIMAGES.IT_CAPTION"},
        {"cdcalendar", "CCDCASEIMAGES.IT_CAPTION"},
        {"deskcalendar", "CDESKIMAGES.IT_CAPTION"},
        {"miniwall1", "CMINIWALL.IT_CAPTION"},
    };
    for (const char* theme : {"Black Speckle", "Linen"}) {
        for (const QString& layout : layouts)
            QTest::addRow("%s %s", qPrintable(layout), theme)
                << layout << QString::fromLatin1(theme) << QString();
        for (const auto& [layout, caption] : kinds)
            QTest::addRow("%s %s", layout, theme)
                << QString::fromLatin1(layout) << QString::fromLatin1(theme) << QString::fromLatin1(caption);
    }
}

void tst_titlecontrast::captionsStandOut() {
    QFETCH(QString, layout);
    QFETCH(QString, theme);
    QFETCH(QString, caption);
    testing::WallFixture f; // the shipped themes
    db::DataSession s;
    db::Cursor& themes = s.use(QStringLiteral("csettings"));
    QVERIFY(themes.locate([&](const db::Record& r) { return r.text("themename") == theme; }));
    const db::Record row = themes.record();

    const bool wall = caption.isEmpty();
    report::Layout l = wall ? buildWallLayout(layout) : buildKindLayout(layout);
    const restyle::Variant v = wall ? restyle::Variant::wall() : restyle::Variant::product(caption);
    restyle::commoncode(l, row, v, nullptr);
    QList<report::LayoutObject> captions;
    QList<report::LayoutObject> kept;
    for (report::LayoutObject o : l.rows) {
        if (isCaption(o, v.caption)) {
            o.expr = QStringLiteral("\"Summer at the lake\"");
            o.printwhen.clear(); // a form that prints for some captions only (the annual heading's)
            captions << o;
            kept << o;
        } else if ((o.objtype == report::Rectangle || o.objtype == report::Line) && o.printwhen.isEmpty()) {
            kept << o;
        }
    }
    if (captions.isEmpty())
        QSKIP("the layout has no caption");
    l.rows = kept;
    PropertyBag props;
    PlainHost host(QStringLiteral("captioncontrast"), props, s);
    const QImage img = report::renderImage(l, host, QSize(1700, 1700));
    if (const QString dir = qEnvironmentVariable("TITLECONTRAST_DIR"); !dir.isEmpty())
        img.save(dir + QStringLiteral("/caption-") + layout + QLatin1Char('-') + theme.left(5) +
                 QStringLiteral(".png"));
    const double scale = double(img.width()) / l.pageWidth;
    for (const report::LayoutObject& c : captions) {
        const QRect r(int(c.hpos * scale), int(c.vpos * scale), int(c.width * scale), int(c.height * scale));
        QVERIFY2(inkPixels(img, r) >= 30,
                 qPrintable(QStringLiteral("the caption (%1) hardly shows on its ground")
                                .arg(qGray(c.penred, c.pengreen, c.penblue))));
    }
}

// The monthly pages' day numbers, year, weekday names and cell texts, in the colours the themes
// give them, must stand out from the ground the monthly restyle leaves under them.
void tst_titlecontrast::monthlyDatesStandOut_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("theme");
    for (const char* theme : {"Black Speckle", "Mountain Dawn", "Highland Tartan", "Navy Classic", "Linen"})
        for (const QString& layout : monthlyLayoutNames())
            if (layout != QLatin1String("monthly4save")) // never restyled
                QTest::addRow("%s %s", qPrintable(layout), theme) << layout << QString::fromLatin1(theme);
}

void tst_titlecontrast::monthlyDatesStandOut() {
    QFETCH(QString, layout);
    QFETCH(QString, theme);
    testing::WallFixture f;
    db::DataSession s;
    db::Cursor& themes = s.use(QStringLiteral("csettings"));
    QVERIFY(themes.locate([&](const db::Record& r) { return r.text("themename") == theme; }));
    report::Layout l = buildKindLayout(layout);
    restyle::commoncode(l, themes.record(), restyle::Variant::monthly(), nullptr);
    // Literal texts in the rows the restyle colours; the shapes stay, the rest goes.
    const QList<std::pair<const char*, const char*>> samples{{"HOST.SDAY", "\"28\""},
                                                             {"HOST.STARTYEAR", "\"2025\""},
                                                             {"PHONENUMBERS.SEDIT", "\"Dentist\""},
                                                             {"DAYS.WEDNESDAY", "\"Wednesday\""},
                                                             {"DAYS.WED", "\"Wed\""}};
    QList<report::LayoutObject> texts;
    QList<report::LayoutObject> kept;
    for (report::LayoutObject o : l.rows) {
        if ((o.objtype == report::Rectangle || o.objtype == report::Line) && o.printwhen.isEmpty()) {
            kept << o; // but the photo borders, which print with their photos
            continue;
        }
        for (const auto& [prefix, literal] : samples)
            if (o.objtype == report::Field && o.expr.toUpper().startsWith(QLatin1String(prefix))) {
                o.expr = QLatin1String(literal);
                texts << o;
                kept << o;
                break;
            }
    }
    QVERIFY(texts.size() > 70);
    l.rows = kept;
    PropertyBag props;
    PlainHost host(QStringLiteral("monthlycontrast"), props, s);
    const QImage img = report::renderImage(l, host, QSize(1100, 1100));
    if (const QString dir = qEnvironmentVariable("TITLECONTRAST_DIR"); !dir.isEmpty())
        img.save(dir + QStringLiteral("/dates-") + layout + QLatin1Char('-') + theme.left(5) +
                 QStringLiteral(".png"));
    const double scale = double(img.width()) / l.pageWidth;
    for (const report::LayoutObject& t : texts) {
        const QRect r(int(t.hpos * scale), int(t.vpos * scale), int(t.width * scale), int(t.height * scale));
        QVERIFY2(inkPixels(img, r) >= 12, qPrintable(QStringLiteral("%1 (%2) hardly shows on its ground")
                                                         .arg(t.expr)
                                                         .arg(qGray(t.penred, t.pengreen, t.penblue))));
    }
}

void tst_titlecontrast::previewTitleAndCaptionStandOut_data() {
    QTest::addColumn<QString>("theme");
    QTest::newRow("Black Speckle") << QStringLiteral("Black Speckle");
    QTest::newRow("Linen") << QStringLiteral("Linen");
}

void tst_titlecontrast::previewTitleAndCaptionStandOut() {
    QFETCH(QString, theme);
    testing::WallFixture f;
    db::DataSession s;
    db::Cursor& themes = s.use(QStringLiteral("csettings"));
    QVERIFY(themes.locate([&](const db::Record& r) { return r.text("themename") == theme; }));
    PropertyBag props;
    PlainHost host(QStringLiteral("previewcontrast"), props, s);
    DatesPreview preview(host);
    preview.repaintpage();
    QVERIFY(preview.themeRecno() > 0);
    preview.setMonthTitle(QStringLiteral("September"));
    preview.setCaption(QStringLiteral("Summer at the lake"));
    const QImage img = preview.grab().toImage();
    if (const QString dir = qEnvironmentVariable("TITLECONTRAST_DIR"); !dir.isEmpty())
        img.save(dir + QStringLiteral("/preview-") + theme.left(5) + QStringLiteral(".png"));
    for (const char* part : {"Label1", "Label49"}) {
        auto* w = preview.findChild<QWidget*>(QLatin1String(part));
        QVERIFY(w);
        QVERIFY2(inkPixels(img, w->geometry()) >= 30, part);
    }
}

QTEST_MAIN(tst_titlecontrast)
#include "tst_titlecontrast.moc"

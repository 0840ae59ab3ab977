// How every shipped layout of every kind fills its sheet, rendered for a sample project as its
// print run prepares it: the least type size, texts that do not fit their boxes (a line reaching
// out of its box, a rule through a line, a day's text outside its day's lane), list texts in a
// fixed-pitch face or without a hanging indent, and the share of the sheet left as bare paper
// or bare texture (nothing on it within a margin that scales with the sheet). The limits are in
// the table of `limits_data()`. The pages print in the theme CALENDRA_PAGEFIT_THEME names (Black
// Speckle when unset; CTest runs the test once more in each of two other themes). With
// CALENDRA_PAGEFIT_DIR set, each page is written there as PNG, and beside it with its bare sheet
// in red.
#include "platform/report/expression.h"
#include "platform/report/layout.h"
#include "platform/report/renderer.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/layoutbuilder.h"
#include "printing/printannual.h"
#include "printing/printcdcase.h"
#include "printing/printdesk.h"
#include "printing/printkindcommon.h"
#include "printing/printkindlayouts.h"
#include "printing/printminiwall.h"
#include "printing/printmonthlycalendar.h"
#include "printing/printwallcalendar.h"
#include "printing/support_kinds.h"
#include "printing/walllayouts.h"
#include "restyle/datecolor.h"
#include "restyle/restyle.h"
#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>

using namespace calendra;
using namespace calendra::printing;
using calendra::testing::KindFixture;

namespace {

struct Measure {
    double leastPt = 1e9, largestPt = 0;
    QStringList cut;       // texts with a line out of their box
    QStringList struck;    // texts with a rule through a line
    QStringList lanes;     // day texts printed outside their day number's lane
    QStringList lists;     // list texts: fixed pitch, blank lines, wrapped lines not hanging
    QStringList shortened; // day texts (cell texts) shortened with an ellipsis
    double bare = 0;       // share of the sheet
    bool neighbours = false;
};
QMap<QString, Measure>& measured() {
    static QMap<QString, Measure> m;
    return m;
}

bool background(const report::LayoutObject& o) {
    return o.objtype == report::Rectangle && o.objcode != kTagWeekdayBar && o.objcode != kTagPhotoBorder &&
           o.objcode != kTagPhotoMat;
}

// Whether a row prints for the run's host: its print condition holds (a page may hold the same
// part twice, for a calendar with a sponsor and without).
bool prints(const report::LayoutObject& o, const report::Layout& l, Host& host) {
    return o.printwhen.trimmed().isEmpty() ||
           report::truthy(report::Expression::parse(o.printwhen, l.name).evaluate(host));
}

// The share of the sheet with no ink (what the page draws over its borders, panels and paper)
// within `margin` of it: pixels that differ from the page drawn with its background alone.
double bareShare(const report::Layout& l, Host& host, const report::RenderOptions& opt, const QString& png) {
    const QSize box(600, 600);
    const QImage page = report::renderImage(l, host, box, 1, opt);
    report::Layout bg = l;
    bg.rows.removeIf([](const report::LayoutObject& o) { return !background(o); });
    const QImage plain = report::renderImage(bg, host, box, 1, opt);
    if (!png.isEmpty())
        page.save(png);
    const int w = page.width(), h = page.height();
    const double dpi = w / (l.pageWidth / 10000.0);
    const int margin = int(std::lround(0.055 * std::min(l.pageWidth, l.pageHeight) / 10000.0 * dpi));
    // The rules count as ink whatever their colour: a theme's faint grid still marks out its cells.
    // So do the photos that fill their boxes, though a photo's dark foot may match the border.
    std::vector<char> rule(w * h, 0);
    auto photo = [&](const report::LayoutObject& o) {
        return o.objtype == report::Picture && o.scaling == report::Scaling::Fill && prints(o, l, host) &&
               !report::displayText(report::Expression::parse(o.picexpr, l.name).evaluate(host))
                    .trimmed()
                    .isEmpty();
    };
    for (const report::LayoutObject& o : l.rows)
        if ((o.objtype == report::Line && o.pensize > 0 && prints(o, l, host)) || photo(o)) {
            const int x0 = std::clamp(int(o.hpos / 10000.0 * dpi), 0, w - 1);
            const int y0 = std::clamp(int(o.vpos / 10000.0 * dpi), 0, h - 1);
            const int x1 = std::clamp(int((o.hpos + o.width) / 10000.0 * dpi), 0, w - 1);
            const int y1 = std::clamp(int((o.vpos + o.height) / 10000.0 * dpi), 0, h - 1);
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x)
                    rule[y * w + x] = 1;
        }
    // An integral image of the ink, so each pixel's neighbourhood is counted at once.
    std::vector<int> sum((w + 1) * (h + 1), 0);
    for (int y = 0; y < h; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(page.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(plain.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                    std::abs(qBlue(a[x]) - qBlue(b[x]))});
            sum[(y + 1) * (w + 1) + x + 1] = (d > 40 || rule[y * w + x]) + sum[y * (w + 1) + x + 1] +
                                             sum[(y + 1) * (w + 1) + x] - sum[y * (w + 1) + x];
        }
    }
    int bare = 0;
    QImage marked = png.isEmpty() ? QImage() : page.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int x0 = std::max(0, x - margin), x1 = std::min(w, x + margin + 1);
            const int y0 = std::max(0, y - margin), y1 = std::min(h, y + margin + 1);
            if (sum[y1 * (w + 1) + x1] - sum[y0 * (w + 1) + x1] - sum[y1 * (w + 1) + x0] +
                    sum[y0 * (w + 1) + x0] ==
                0) {
                ++bare;
                if (!marked.isNull()) {
                    const QRgb c = marked.pixel(x, y);
                    marked.setPixel(x, y, qRgb(255, qGreen(c) / 2, qBlue(c) / 2));
                }
            }
        }
    // Beside the page, the same page with its bare sheet in red, to show where it lies.
    if (!marked.isNull())
        marked.save(QString(png).replace(QStringLiteral(".png"), QStringLiteral(".bare.png")));
    return double(bare) / (w * h);
}

Measure measure(const QString& name, Host& host, const QString& driver) {
    report::RenderOptions opt;
    opt.driver = driver;
    const report::Layout l = report::Layout::open(name);
    QImage metrics(1, 1, QImage::Format_RGB32);
    metrics.setDotsPerMeterX(11811); // 300 dpi
    metrics.setDotsPerMeterY(11811);
    opt.onlyPage = 1;
    const std::vector<report::PrintedText> texts =
        report::plan(report::PreparedLayout(l), host, &metrics, opt).texts();
    Measure m;
    const QRegularExpression cellText(QStringLiteral("^phonenumbers\\.sedit(\\d+)$"),
                                      QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression dayNumber(QStringLiteral("^host\\.sday(\\d+)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    QHash<QString, QRectF> dayBoxes;
    for (const report::PrintedText& t : texts)
        if (const auto d = dayNumber.match(l.rows[t.row].expr.trimmed()); d.hasMatch())
            dayBoxes.insert(d.captured(1), t.box);
    // The horizontal rules of the page, and the nearest one above a point within their span.
    std::vector<QLineF> rules;
    for (const report::LayoutObject& o : l.rows)
        if (o.objtype == report::Line && o.pensize > 0 && prints(o, l, host))
            rules.push_back(QLineF(o.hpos, o.vpos, o.hpos + o.width, o.vpos + o.height));
    auto ruleAbove = [&](double x, double y) {
        double best = -1e9;
        for (const QLineF& r : rules)
            if (r.y1() == r.y2() && x >= std::min(r.x1(), r.x2()) && x <= std::max(r.x1(), r.x2()) &&
                r.y1() <= y + 1 && r.y1() > best)
                best = r.y1();
        return best;
    };
    for (const report::PrintedText& t : texts) {
        const report::LayoutObject& o = l.rows[t.row];
        if (t.text.trimmed().isEmpty())
            continue;
        m.leastPt = std::min(m.leastPt, t.pointSize);
        m.largestPt = std::max(m.largestPt, t.pointSize);
        const QString who = QStringLiteral("%1 \"%2\"").arg(o.expr.left(40), t.text.left(30));
        // A line's letters stand on its baseline; descenders may reach below a tight box.
        const double slack = t.descent + 20;
        for (const QRectF& line : t.lines) {
            if (line.bottom() - t.descent > t.box.bottom() + slack || line.right() > t.box.right() + slack ||
                line.left() < t.box.left() - slack) {
                m.cut << who;
                break;
            }
        }
        // A rule through a line's letters (between its x-height and its baseline), or through
        // the box, where a longer text would meet it.
        for (const QLineF& r : rules) {
            const QRectF span = QRectF(r.p1(), r.p2()).normalized();
            const QRectF inner = t.box.adjusted(2 * slack, 2 * slack, -2 * slack, -2 * slack);
            if (span.right() >= inner.left() && span.left() <= inner.right() &&
                span.bottom() >= inner.top() && span.top() <= inner.bottom()) {
                m.struck << who + QStringLiteral(" (its box)");
                break;
            }
        }
        for (const QRectF& line : t.lines) {
            const double top = line.top() + line.height() * 0.35, base = line.bottom() - t.descent;
            bool hit = false;
            for (const QLineF& r : rules) {
                const QRectF span = QRectF(r.p1(), r.p2()).normalized();
                if (span.right() >= line.left() && span.left() <= line.right() && span.bottom() >= top &&
                    span.top() <= base)
                    hit = true;
            }
            if (hit) {
                m.struck << who;
                break;
            }
        }
        if (t.shortened && cellText.match(o.expr.trimmed()).hasMatch())
            m.shortened << t.text;
        // A day's text stands in the lane of its day number.
        if (const auto c = cellText.match(o.expr.trimmed());
            c.hasMatch() && dayBoxes.contains(c.captured(1))) {
            const QRectF day = dayBoxes.value(c.captured(1));
            for (const QRectF& line : t.lines)
                if (ruleAbove(line.center().x(), line.bottom() - t.descent) !=
                    ruleAbove(line.center().x(), day.top() + 10)) {
                    m.lanes << who;
                    break;
                }
        }
        // Lists (a line per entry, each starting with its day number): a proportional face,
        // no blank lines between entries, wrapped lines hanging beside the numbers.
        const QStringList paras = t.text.split(QLatin1Char('\n'));
        static const QRegularExpression entry(QStringLiteral("^\\s*\\d+\\s"));
        if (paras.size() >= 2 && paras.filter(entry).size() >= 2) {
            if (t.fixedPitch)
                m.lists << who + QStringLiteral(": fixed pitch");
            for (int i = 1; i + 1 < paras.size(); ++i)
                if (paras[i].trimmed().isEmpty())
                    m.lists << who + QStringLiteral(": blank line");
            for (const QRectF& line : t.lines)
                if (line.left() < t.box.left() + 40 && !t.lines.empty() &&
                    line.top() > t.lines.front().top()) {
                    // a line at the left edge: an entry's number (a new entry) is fine
                    bool number = false;
                    for (const QRectF& other : t.lines)
                        if (&other != &line && std::abs(other.top() - line.top()) < 1 &&
                            other.left() > line.left())
                            number = true;
                    if (!number) {
                        m.lists << who + QStringLiteral(": wrapped line at the left edge");
                        break;
                    }
                }
        }
        if (o.expr.contains(QLatin1String("pmw"), Qt::CaseInsensitive) ||
            o.expr.contains(QLatin1String("host.pmw"), Qt::CaseInsensitive) ||
            o.expr.contains(QLatin1String("host.pm"), Qt::CaseInsensitive))
            m.neighbours = true;
    }
    m.cut.removeDuplicates();
    m.struck.removeDuplicates();
    m.lanes.removeDuplicates();
    m.lists.removeDuplicates();
    const QString dir = qEnvironmentVariable("CALENDRA_PAGEFIT_DIR");
    m.bare = bareShare(l, host, opt,
                       dir.isEmpty() ? QString() : QDir(dir).filePath(name + QStringLiteral(".png")));
    return m;
}

QString themeName() {
    return qEnvironmentVariable("CALENDRA_PAGEFIT_THEME", QStringLiteral("Black Speckle"));
}

// Long day texts and holidays, as families write them, on days every layout shows.
void addDays(testing::WallFixture& f, const QString& project) {
    for (int m = 1; m <= 12; ++m) {
        f.setDayText(project, m, 4, QStringLiteral("Sow seeds"));
        f.setDayText(project, m, 9, QStringLiteral("Piano lesson 4:30, then swimming with Ben and Cleo"));
        f.setDayText(project, m, 17, QStringLiteral("Garden club meeting at the library"));
        f.setDayText(project, m, 22, QStringLiteral("Dentist 9:30"));
    }
    for (int y : {2025, 2026, 2027})
        f.addHoliday(QDate(y, 1, 18), QStringLiteral("Martin Luther King Day"));
    f.addHoliday(QDate(2025, 4, 20), QStringLiteral("Easter"));
    f.addHoliday(QDate(2026, 2, 16), QStringLiteral("Presidents Day"));
}

} // namespace

class tst_pagefit : public QObject {
    Q_OBJECT
  private slots:
    void measureWall();
    void measureKinds();
    void limits_data();
    void limits();
    void plannerDayTextsUseTheirRoom();
};

void tst_pagefit::measureWall() {
    testing::WallFixture f;
    const QString name = QStringLiteral("Sample");
    f.addProject(name, QStringLiteral("January"), 2026, themeName());
    for (int m = 0; m <= 12; ++m)
        for (int n = 1; n <= 9; ++n)
            f.setWall(name, m, QStringLiteral("wl_img%1").arg(n),
                      f.photo(QStringLiteral("p%1_%2.jpg").arg(m).arg(n),
                              n % 3 == 2 ? QSize(450, 600) : QSize(800, 550), (m * 37 + n * 53) % 360));
    f.setWall(name, 0, QStringLiteral("wl_caption"), QStringLiteral("The Miller Family"));
    for (int m = 1; m <= 12; ++m) {
        f.setWall(name, m, QStringLiteral("wl_caption"),
                  QStringLiteral("Snow on the hills behind the house"));
        f.setWall(name, m, QStringLiteral("wl_co1txt"), QStringLiteral("Miller Hardware"));
        f.setWall(name, m, QStringLiteral("wl_co2txt"), QStringLiteral("12 Main Street, Springfield"));
        f.setWall(name, m, QStringLiteral("wl_co3txt"),
                  QStringLiteral("555-0134  www.millerhardware.example"));
        f.setWall(name, m, QStringLiteral("wl_co4txt"), QStringLiteral("Everything for the home since 1962"));
    }
    addDays(f, name);
    {
        db::DataSession s;
        db::Cursor& d = s.use(QStringLiteral("days"));
        d.goTop();
        d.replace({{"name1", "Anna"}, {"name2", "Ben"}, {"name3", "Cleo"}, {"name4", "Dad"}});
    }
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    WallPrintDialog d(name, QStringLiteral("C1"), QStringLiteral(" "), QStringLiteral("M1A"), 1, 2026,
                      QStringLiteral(" "));
    auto take = [&](const QString& layout) {
        sp.onExec([&, layout](QDialog*) {
            measured().insert(layout, measure(layout, d, QStringLiteral("days")));
            return int(QDialog::Rejected);
        });
    };
    d.setMode(WallPrintDialog::OneMonth);
    d.chooseMonth(1);
    for (QChar style : {QChar('A'), QChar('B'), QChar('C')}) {
        d.setDatesStyle(style);
        take(datesLayoutForStyle(style));
        d.printDates();
    }
    const QStringList codes{"M1A", "M1B", "M2A", "M2B", "M3A", "M3B", "M4A", "M4B", "M5A", "M5B"};
    for (const QString& code : codes) {
        f.setWall(name, 1, QStringLiteral("wl_style"), code);
        d.chooseMonth(1);
        take(photoLayoutForStyle(code));
        d.printPhotos();
    }
    // The covers, measured as covers under their layouts' names.
    d.setMode(WallPrintDialog::Cover);
    for (const char* code : {"C1", "C2", "C3", "C4", "C5", "C6"}) {
        f.setWall(name, 0, QStringLiteral("wl_style"), QLatin1String(code));
        const QString layout = coverLayoutForStyle(QLatin1String(code));
        sp.onExec([&, layout](QDialog*) {
            measured().insert(QStringLiteral("cover:") + layout, measure(layout, d, QStringLiteral("days")));
            return int(QDialog::Rejected);
        });
        d.printCover();
    }
    QCOMPARE(sp.execed.size(), 19);
}

void tst_pagefit::measureKinds() {
    KindFixture f;
    f.addKindProject(QStringLiteral("Garden"), QStringLiteral("A1"), themeName());
    f.placeSamplePhotos(QStringLiteral("Garden"), QSize(600, 420));
    addDays(f, QStringLiteral("Garden"));
    {
        db::DataSession s;
        db::Cursor& phones = s.use(QStringLiteral("phonenumbers"));
        phones.locate([](const db::Record& r) { return r.text("calname") == QLatin1String("Garden"); });
        phones.replace(QStringLiteral("numbers"),
                       QStringLiteral("Mum and Dad  555-0101\r\nGrandma Rose  555-0117\r\nVet  555-0188"));
        db::Cursor& days = s.use(QStringLiteral("days"));
        days.goTop();
        days.replace(
            {{"name1", "Anna"}, {"name2", "Ben"}, {"name3", "Clara"}, {"name4", "Dad"}, {"holiday", "*"}});
        db::Cursor& packrat = s.use(QStringLiteral("packrat"));
        packrat.goTop();
        packrat.replace({{"covertext", "The Garden Calendar"}, {"caption", "Spring at the allotment"}});
    }
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    auto take = [&](PrintDialog& d, const std::function<QString()>& layout, const QString& driver) {
        sp.onExec([&d, layout, driver](QDialog*) {
            const QString name = layout();
            measured().insert(name, measure(name, d, driver));
            return int(QDialog::Rejected);
        });
    };
    for (const char* c : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b"}) {
        const QString code = QLatin1String(c);
        AnnualPrintDialog d(QStringLiteral("Garden"), QString(), code, 2025, 0);
        take(
            d, [code] { return restyle::annualLayout(code); }, QStringLiteral("days"));
        d.previewPrint();
    }
    for (const char* style : {"A1", "A2", "B1", "B2", "C1", "C2"}) {
        f.setKind(QStringLiteral("ccdcaseimages"), QStringLiteral("Garden"), -1, QStringLiteral("it_style"),
                  QLatin1String(style));
        CdCasePrintDialog d(QStringLiteral("Garden"), QLatin1String(style), 1, 2026, QString());
        take(
            d, [&d] { return d.layoutsRun().last(); }, QStringLiteral("days"));
        d.printCards();
        if (QLatin1String(style) == QLatin1String("A1")) {
            take(
                d, [] { return QStringLiteral("cdcalendar4"); }, QStringLiteral("phonenumbers"));
            d.printBack();
        }
    }
    {
        DeskPrintDialog d(QStringLiteral("Garden"), QStringLiteral("A1"), 1, 2026);
        take(
            d, [] { return QStringLiteral("deskcalendar"); }, QStringLiteral("days"));
        d.printMonths();
    }
    for (const char* style : {"A1", "A2", "B1", "B2"}) {
        f.setKind(QStringLiteral("cminiwall"), QStringLiteral("Garden"), -1, QStringLiteral("it_style"),
                  QLatin1String(style));
        MiniWallPrintDialog d(QStringLiteral("Garden"), QLatin1String(style), 1, 2026);
        take(
            d, [&d] { return d.layoutsRun().last(); }, QStringLiteral("days"));
        d.printMonths();
    }
    db::DataSession designer;
    QVERIFY2(designer.use(QStringLiteral("csettings")).locate([](const db::Record& r) {
        return r.text("themename").trimmed() == themeName();
    }),
             qPrintable(QStringLiteral("no theme named ") + themeName()));
    for (const char* style : {"A1", "A2", "A3", "B1", "B2", "C1", "C2", "D1"}) {
        f.setKind(QStringLiteral("cmonthlyimages"), QStringLiteral("Garden"), -1, QStringLiteral("it_style"),
                  QLatin1String(style));
        MonthlyPrintDialog d(QStringLiteral("Garden"), QLatin1String(style), 1, 2026, designer);
        report::Layout page = report::Layout::open(monthlyLayout(QLatin1String(style)));
        restyle::commoncode(page, designer.at(QStringLiteral("csettings")).record(),
                            restyle::Variant::monthly());
        page.save();
        take(
            d, [&d] { return d.layoutsRun().last(); }, QStringLiteral("days"));
        d.previewPrint();
    }
}

// The limits of every page type: the least type size (points), the largest share of bare
// sheet, and for covers the size their title reaches. No text of any page may reach out of its
// box, have a rule through it or stand in another day's lane, and lists read as lists.
void tst_pagefit::limits_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<double>("leastPt");
    QTest::addColumn<double>("bare");
    QTest::addColumn<double>("titlePt");
    QTest::addColumn<bool>("neighbours");
    QTest::addColumn<QString>("shortOf"); // what the page still lacks, when it does
    auto row = [](const QString& layout, double leastPt, double bare, double titlePt = 0,
                  bool neighbours = false, const QString& shortOf = {}) {
        QTest::newRow(qPrintable(layout)) << layout << leastPt << bare << titlePt << neighbours << shortOf;
    };
    for (const char* n : {"walldates1", "walldates2", "walldates3"})
        row(QLatin1String(n), 6.5, 0.12, 0, true);
    for (const char* n :
         {"wallcalendar1", "wallcalendar2", "wallcalendar3", "wallcalendar4", "wallcalendar5",
          "wallcalendar7", "wallportrait", "wallcalendar9", "wallcalendar10", "wallcalendar11"})
        row(QLatin1String(n), 8, 0.12);
    for (const char* n :
         {"cover:wallcover1", "cover:wallcover2", "cover:wallcover3", "cover:wallcover4", "cover:wallcover5"})
        row(QLatin1String(n), 8, 0.12, 48);
    row(QStringLiteral("cover:wallcalendarcover"), 8, 0.12, 48);
    for (const QString& n : annualLayoutNames())
        if (n == QLatin1String("annual8")) // months only: the margin round the twelve boxes and
            row(n, 6, 0.06);               // the empty sixth weeks are all it leaves bare (was 16.6 %)
        else if (n != QLatin1String("printAlldates"))
            row(n, 6, 0.04);
    for (const char* n : {"cdcalendar", "cdcalendar1", "cdcalendar2", "cdcalendar3"})
        row(QLatin1String(n), 6.5, 0.115);
    for (const char* n : {"cdcalendar5", "cdcalendar6"}) // the narrow photo leaves the border beside it
        row(QLatin1String(n), 6.5, 0.195);
    row(QStringLiteral("cdcalendar4"), 6.5, 0.12);
    row(QStringLiteral("deskcalendar"), 6, 0.07);
    for (const char* n : {"miniwall1", "miniwall2", "miniwall3", "miniwall4"})
        row(QLatin1String(n), 6, 0.04, 0, true);
    for (const char* n : {"monthly1", "monthly2", "monthly3", "monthly5", "monthly6", "monthly7", "monthly8"})
        row(QLatin1String(n), 6, 0.05, 0, true);
    row(QStringLiteral("familyplanit"), 6, 0.08, 0, true);
}

void tst_pagefit::limits() {
    QFETCH(QString, layout);
    QFETCH(double, leastPt);
    QFETCH(double, bare);
    QFETCH(double, titlePt);
    QFETCH(bool, neighbours);
    QFETCH(QString, shortOf);
    QVERIFY2(measured().contains(layout), "not measured");
    const Measure m = measured().value(layout);
    qInfo("%s: least %.1f pt, largest %.1f pt, bare %.1f %%", qPrintable(layout), m.leastPt, m.largestPt,
          m.bare * 100);
    QVERIFY2(m.cut.isEmpty(),
             qPrintable(QStringLiteral("out of the box: ") + m.cut.join(QStringLiteral("; "))));
    QVERIFY2(m.struck.isEmpty(),
             qPrintable(QStringLiteral("a rule through: ") + m.struck.join(QStringLiteral("; "))));
    QVERIFY2(m.lanes.isEmpty(),
             qPrintable(QStringLiteral("in another lane: ") + m.lanes.join(QStringLiteral("; "))));
    QVERIFY2(m.lists.isEmpty(), qPrintable(m.lists.join(QStringLiteral("; "))));
    QVERIFY2(m.leastPt >= leastPt - 0.05, qPrintable(QStringLiteral("least type %1 pt").arg(m.leastPt)));
    QVERIFY2(!neighbours || m.neighbours, "no neighbour months in the free cells");
    if (!shortOf.isEmpty())
        QEXPECT_FAIL("", qPrintable(shortOf), Abort);
    QVERIFY2(m.bare <= bare && m.largestPt >= titlePt,
             qPrintable(QStringLiteral("bare sheet %1 %, largest type %2 pt")
                            .arg(m.bare * 100, 0, 'f', 1)
                            .arg(m.largestPt)));
}

// The monthly planner's head row gives a day two lines beside its number: a holiday's name of a
// few words prints whole, and only a long text is shortened.
void tst_pagefit::plannerDayTextsUseTheirRoom() {
    QVERIFY2(measured().contains(QStringLiteral("familyplanit")), "not measured");
    const QStringList shortened = measured().value(QStringLiteral("familyplanit")).shortened;
    for (const char* whole : {"Martin Luther King Day", "Dentist 9:30", "Sow seeds"})
        QVERIFY2(!shortened.contains(QLatin1String(whole)), whole);
    QVERIFY2(shortened.contains(QStringLiteral("Piano lesson 4:30, then swimming with Ben and Cleo")),
             qPrintable(shortened.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_pagefit)
#include "tst_pagefit.moc"

// Every style a designer offers prints the photos its page shows: for each code of the
// designer's own style picker (the wall's month and cover pickers, the annual templates, the
// month-tab kinds'), a new project's January (the wall's cover, the annual page) takes the code,
// every slot of the layout page on show gets a distinct photo by a click (the row holds all the
// kind's photos, so a photo the page does not show must not print either), and the page goes
// through the kind's print dialog to a PDF. The photos found on the page are checked against
// the slots (which photo, where among the others, what shape, and that the slot shows the part
// of the photo that the paper carries), and the style's thumbnail against its printed page.
#include "annual/annualconfig.h"
#include "app/screens.h"
#include "cdcase/cdcase.h"
#include "designer/designerform.h"
#include "designer/pageframe.h"
#include "designer/photopage.h"
#include "designer/photoslot.h"
#include "designer/stylepicker.h"
#include "desk/picdesk.h"
#include "freshroot.h"
#include "miniwall/miniwall.h"
#include "monthly/picalendarmonthly.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/report/printing.h"
#include "platform/ui/screenargs.h"
#include "platform/ui/scriptedprompter.h"
#include "shell/installroot.h"
#include "shell/projects.h"
#include "shell/schema.h"
#include "shell/scratchtables.h"
#include "themes/themetable.h"
#include "wall/wallconfig.h"
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>
#include <poppler-qt6.h>

using namespace calendra;

namespace {

// Photo N is a checkerboard of two colours of its own, six cells by four (odd, landscape
// photos) or four by six (even, portrait ones), so that its colours say which photo a part
// of the page is and its cells show which part of it is shown.
const QColor kColours[12][2] = {
    {QColor(235, 35, 35), QColor(240, 140, 200)}, {QColor(30, 200, 60), QColor(150, 235, 60)},
    {QColor(40, 70, 235), QColor(60, 210, 235)},  {QColor(240, 200, 30), QColor(170, 60, 220)},
    {QColor(245, 130, 20), QColor(0, 130, 130)},  {QColor(220, 20, 220), QColor(120, 120, 0)},
    {QColor(20, 20, 120), QColor(250, 180, 150)}, {QColor(160, 250, 200), QColor(120, 0, 40)},
    {QColor(140, 180, 250), QColor(0, 90, 30)},   {QColor(130, 70, 20), QColor(220, 150, 250)},
    {QColor(255, 255, 150), QColor(80, 0, 160)},  {QColor(0, 230, 190), QColor(230, 80, 120)}};
constexpr int kDpi = 100;

QImage photoImage(int n) {
    const bool landscape = n % 2 == 1;
    QImage img(landscape ? QSize(900, 600) : QSize(600, 900), QImage::Format_RGB32);
    const int cols = landscape ? 6 : 4, rows = landscape ? 4 : 6;
    QPainter p(&img);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            p.fillRect(c * 150, r * 150, 150, 150, kColours[n - 1][(r + c) % 2]);
    return img;
}

// Which photo a pixel's colour is of: the photo of the nearest of the photos' colours or of
// the blends of its two colours (where its cells meet), when it is near one; 0 for none.
int photoOf(QRgb px) {
    int best = 0;
    double distance = 45;
    for (int n = 1; n <= 12; ++n) {
        const QColor& a = kColours[n - 1][0];
        const QColor& b = kColours[n - 1][1];
        const double d[3] = {double(b.red() - a.red()), double(b.green() - a.green()),
                             double(b.blue() - a.blue())};
        const double p[3] = {double(qRed(px) - a.red()), double(qGreen(px) - a.green()),
                             double(qBlue(px) - a.blue())};
        const double t = std::clamp(
            (p[0] * d[0] + p[1] * d[1] + p[2] * d[2]) / (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]), 0.0, 1.0);
        const double off = std::abs(p[0] - t * d[0]) + std::abs(p[1] - t * d[1]) + std::abs(p[2] - t * d[2]);
        if (off < distance)
            best = n, distance = off;
    }
    return best;
}

// Where each photo shows on the page: the bounds of the largest patch of pixels of its colours
// whose neighbours are of its colours too (a thin text in a like colour, the blend where two of
// its colours meet or a speck of the theme's border picture is no photo).
QMap<int, QRect> photoBoxes(const QImage& page) {
    const int w = page.width(), h = page.height();
    std::vector<int> of(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            of[size_t(y) * w + x] = photoOf(page.pixel(x, y));
    auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0 : of[size_t(y) * w + x]; };
    std::vector<int> core(of.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (const int n = at(x, y);
                n && at(x - 1, y) == n && at(x + 1, y) == n && at(x, y - 1) == n && at(x, y + 1) == n)
                core[size_t(y) * w + x] = n;
    QMap<int, QRect> boxes;
    QMap<int, int> sizes;
    std::vector<bool> seen(core.size());
    for (size_t start = 0; start < core.size(); ++start) {
        if (!core[start] || seen[start])
            continue;
        const int n = core[start];
        QRect box;
        int size = 0;
        QMap<int, int> rows, cols; // the patch's pixels in each row and column
        std::vector<size_t> todo{start};
        seen[start] = true;
        while (!todo.empty()) {
            const size_t i = todo.back();
            todo.pop_back();
            const int x = int(i % w), y = int(i / w);
            box |= QRect(x, y, 1, 1);
            ++size;
            ++rows[y];
            ++cols[x];
            // A patch reaches over the blend of a few pixels where two of its colours meet.
            for (int dy = -6; dy <= 6; ++dy)
                for (int dx = -6; dx <= 6; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    const size_t j = size_t(ny) * w + nx;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && core[j] == n && !seen[j]) {
                        seen[j] = true;
                        todo.push_back(j);
                    }
                }
        }
        // Without the few rows and columns at its edges that only a speck beside it reaches.
        auto dense = [](const QMap<int, int>& line, int& first, int& last) {
            const int most = *std::max_element(line.begin(), line.end()), from = first, to = last;
            while (first < last && first - from < 8 && line.value(first) < most / 2)
                ++first;
            while (last > first && to - last < 8 && line.value(last) < most / 2)
                --last;
        };
        int top = box.top(), bottom = box.bottom(), left = box.left(), right = box.right();
        dense(rows, top, bottom);
        dense(cols, left, right);
        if (size > sizes.value(n) && size >= 100) {
            sizes[n] = size;
            boxes[n] = QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1);
        }
    }
    return boxes;
}

// The two pictures, brought to one small size, differ on average by less than this (0-255).
double difference(const QImage& a, const QImage& b) {
    const QSize s(24, 24);
    const QImage x =
        a.convertToFormat(QImage::Format_RGB32).scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage y =
        b.convertToFormat(QImage::Format_RGB32).scaled(s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int j = 0; j < s.height(); ++j)
        for (int i = 0; i < s.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            sum += (qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q))) / 3.0;
        }
    return sum / (s.width() * s.height());
}

// The bounds of the text in about the colour `ink` within `area` of `image`: the rows and
// columns that hold a good part of its pixels of that colour (specks of a border picture in a
// like colour hold few).
QRectF inkBox(const QImage& image, const QRect& area, const QColor& ink) {
    const QRect r = area.intersected(image.rect());
    QVector<int> rows(r.height()), cols(r.width());
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const QColor c(image.pixel(r.x() + x, r.y() + y));
            if (qAbs(c.red() - ink.red()) + qAbs(c.green() - ink.green()) + qAbs(c.blue() - ink.blue()) < 60)
                ++rows[y], ++cols[x];
        }
    auto extent = [](const QVector<int>& line, int& first, int& last) {
        const int most = line.isEmpty() ? 0 : *std::max_element(line.begin(), line.end());
        first = 0, last = int(line.size()) - 1;
        while (first <= last && line[first] * 8 < most)
            ++first;
        while (last >= first && line[last] * 8 < most)
            --last;
        return most > 0;
    };
    int top, bottom, left, right;
    if (!extent(rows, top, bottom) || !extent(cols, left, right))
        return {};
    return QRectF(QPointF(r.x() + left, r.y() + top), QPointF(r.x() + right + 1, r.y() + bottom + 1));
}

QPushButton* buttonCaptioned(QWidget* w, const QString& caption) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == caption && b->isVisible())
            return b;
    return nullptr;
}

// A slot of the page on show, as its configuration places it (designer pixels within the
// layout frame), with what it shows.
struct Slot {
    int photo;
    QRectF place;
    QImage shown;
};

} // namespace

class tst_printedslots : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { app::registerScreens(); }
    void everyStylePrintsItsSlots_data();
    void everyStylePrintsItsSlots();
    void coverTitleShowsWhatPrints_data();
    void coverTitleShowsWhatPrints();
};

void tst_printedslots::everyStylePrintsItsSlots_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("pdf");     // empty: printed from the preview
    QTest::addColumn<QString>("picture"); // the style's picture rendered from its layout
    const struct {
        const char *name, *form, *table, *pdf, *styles;
        designer::PickerConfig picker;
    } kinds[] = {{"mini wall", "miniwall", "cminiwall", "bjanuarymw.pdf", "miniwall", mini::miniwallPicker()},
                 {"cd case", "cdcase", "ccdcaseimages", "bjanuarycd.pdf", "cdcase", cd::cdPicker()},
                 {"desk", "picdesk", "cdeskimages", "bjanuarydesk.pdf", "desk", desk::deskPicker()},
                 {"monthly", "picalendarmonthly", "cmonthlyimages", "", "monthly", monthly::monthlyPicker()}};
    for (const auto& k : kinds)
        for (const designer::StyleRow& row : k.picker.rows)
            QTest::addRow("%s %s", k.name, qPrintable(row.code))
                << k.form << k.table << row.code << QString::fromLatin1(k.pdf)
                << QStringLiteral("images/styles/%1/%2.jpg").arg(QLatin1String(k.styles), row.code);
    // The annual templates, whose pictures go by the layout code each prints.
    for (const designer::StyleRow& row : annual::annualPicker().rows)
        QTest::addRow("annual %s", qPrintable(row.code))
            << "picalendarannual"
            << "cannualimages" << row.code << "nbackcover.pdf"
            << QStringLiteral("images/styles/annual/%1.jpg")
                   .arg(annual::annualTemplate(row.code)->layoutCode);
    // The wall's month styles on January's photo page and its cover styles on the cover, whose
    // pictures are the wall pickers' own.
    for (const designer::StyleRow& row : wall::monthStyles())
        QTest::addRow("wall %s", qPrintable(row.code))
            << "picalendarwall"
            << "cwallimages" << row.code << "*" << QStringLiteral("images/wall/") + row.picture;
    for (const designer::StyleRow& row : wall::coverStyles())
        QTest::addRow("wall cover %s", qPrintable(row.code))
            << "picalendarwall"
            << "cwallimages" << row.code << "cover" << QStringLiteral("images/wall/") + row.picture;
}

void tst_printedslots::everyStylePrintsItsSlots() {
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QString, code);
    QFETCH(QString, pdf);
    QFETCH(QString, picture);
    testing::FreshRoot root(QDate(2027, 1, 10));
    const bool wallKind = table == QLatin1String("cwallimages");
    const bool cover = pdf == QLatin1String("cover"); // the wall's cover: its row 0, its tab first
    if (cover)
        pdf = QStringLiteral("*");
    const int photoCount = table == QLatin1String("cannualimages") ? 12 : wallKind ? 9 : 4;
    const QString field = wallKind ? QStringLiteral("wl_") : QStringLiteral("it_"); // the columns' prefix
    QStringList photos;
    for (int n = 1; n <= photoCount; ++n) {
        photos << root.dir.filePath(QStringLiteral("photo%1.jpg").arg(n));
        QVERIFY(photoImage(n).save(photos.last(), "JPG", 95));
    }
    {
        db::DataSession s;
        QCOMPARE(shell::createProject(s, QStringLiteral("Family"), 1, 2027), shell::CreateResult::Created);
        db::Cursor& c = s.use(table);
        QVERIFY(c.locate([&](const db::Record& r) { // the annual kind's one row, else January's
            return r.text(field + QStringLiteral("calname")).trimmed() == QLatin1String("Family") &&
                   (photoCount == 12 || r.number(field + QStringLiteral("month")) == (cover ? 0 : 1));
        }));
        c.replace(field + QStringLiteral("style"), code);
        for (int n = 1; n <= photoCount; ++n)
            c.replace(field + QStringLiteral("img%1").arg(n), photos[n - 1]);
    }

    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    const QString out = root.dir.filePath(QStringLiteral("preview.pdf"));
    QVector<Slot> onShow;
    QSizeF frame;
    QImage thumbnail; // the picker's picture of the style, where it has one
    bool printRan = false;
    double frameShare = 0; // of the wall's layout frame outside the slots, in the photo border's colour
    sp.onExec([&](QDialog* d) {
        auto* f = qobject_cast<designer::DesignerForm*>(d);
        if (!f)
            return int(QDialog::Rejected);
        if (cover) { // the cover's tab, clicked
            QTabBar* bar = f->findChild<designer::PageFrame*>()->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        }
        designer::PhotoPage* page = f->photoPage(f->currentPage());
        if (designer::StyleThumbnail* t = f->picker(page->config().picker)->thumbnail(code))
            thumbnail = t->pixmap().toImage();
        const designer::PageConfig& config = page->config();
        const designer::LayoutPage& layout = config.layouts[page->layoutPage() - 1];
        frame = config.look.photos.size();
        for (int i = 0; i < layout.places.size(); ++i) {
            const int photo = i < layout.photos.size() ? layout.photos[i] : i + 1;
            if (layout.hidden.contains(photo))
                continue;
            const QRectF p = layout.places[i];
            onShow.append({photo,
                           QRectF(p.x() * frame.width(), p.y() * frame.height(), p.width() * frame.width(),
                                  p.height() * frame.height()),
                           {}});
        }
        // Every slot on show is filled through a click, as a user fills it.
        QVector<designer::PhotoSlot*> shown;
        for (auto* s : page->findChildren<designer::PhotoSlot*>())
            if (s->isVisibleTo(page) && s->parentWidget()->isVisibleTo(page))
                shown.append(s);
        if (shown.size() != onShow.size())
            qWarning("%lld onShow on show, %lld configured", qlonglong(shown.size()),
                     qlonglong(onShow.size()));
        for (designer::PhotoSlot* s : shown) {
            sp.answerPicture(photos[s->number() - 1]);
            QTest::mouseClick(s, Qt::LeftButton);
            for (Slot& slot : onShow)
                if (slot.photo == s->number())
                    slot.shown = s->grab().toImage();
        }
        // Around its slots (and what else the layout page draws of the sheet) the wall's layout
        // frame shows the border behind it, as the paper does, not a field of the photo border's colour.
        if (wallKind && page->theme().photoBorder) {
            const QImage shot = page->grab(config.look.photos).toImage();
            const QColor frameColour = page->theme().photoBorder->fillColor();
            QVector<QRectF> drawn;
            for (const Slot& slot : onShow)
                drawn << slot.place.adjusted(-4, -4, 4, 4);
            for (QWidget* w :
                 page->layout(page->layoutPage())->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!qobject_cast<designer::PhotoSlot*>(w) && w->isVisibleTo(page))
                    drawn << QRectF(w->geometry());
            int outside = 0, framed = 0;
            for (int y = 1; y < shot.height(); y += 3)
                for (int x = 1; x < shot.width(); x += 3) {
                    bool inSlot = false;
                    for (const QRectF& r : drawn)
                        inSlot |= r.contains(QPointF(x, y));
                    if (inSlot)
                        continue;
                    ++outside;
                    framed += QColor(shot.pixel(x, y)) == frameColour;
                }
            frameShare = outside ? double(framed) / outside : 0;
        }
        if (QPushButton* save = buttonCaptioned(d, QStringLiteral(" Save")))
            save->click();
        QPushButton* print = buttonCaptioned(d, QStringLiteral(" Preview / Print"));
        if (!print)
            print = buttonCaptioned(d, QStringLiteral("Preview / Print"));
        if (print)
            print->click();
        return int(QDialog::Rejected);
    });
    sp.onExec([&](QDialog* d) {
        printRan = true;
        if (pdf.isEmpty()) {
            if (auto* run = d->findChild<QPushButton*>(QStringLiteral("Command2")))
                run->click();
        } else if (auto* create = d->findChild<QPushButton*>(cover      ? QStringLiteral("Command2")
                                                             : wallKind ? QStringLiteral("Command1")
                                                                        : QStringLiteral("Command3"))) {
            create->click();
        }
        return int(QDialog::Rejected);
    });
    if (pdf.isEmpty()) {
        // The monthly kind prints from its preview: its page goes to a PDF printer.
        sp.onExec([&](QDialog* d) {
            auto* w = qobject_cast<report::PreviewWindow*>(d);
            if (!w)
                return int(QDialog::Rejected);
            w->printer().setOutputFormat(QPrinter::PdfFormat);
            w->printer().setOutputFileName(out);
            w->findChild<QPushButton*>(QStringLiteral("printbutton"))->click();
            return w->result();
        });
        sp.onExec([](QDialog*) { return int(QDialog::Accepted); }); // the printer choice
    }
    ui::open(form, nullptr, ui::DesignerArgs{QStringLiteral("Family")});
    QVERIFY2(printRan, qPrintable(sp.execed.join(u',')));
    QVERIFY2(frameShare < 0.2,
             qPrintable(QStringLiteral("the frame shows the photo border: %1").arg(frameShare)));
    QVERIFY2(sp.messages.isEmpty(), qPrintable(sp.messages.join(u'\n')));

    // "*": the one file the run wrote.
    const QStringList written = QDir(Paths::pdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    const QString file = pdf.isEmpty()               ? out
                         : pdf == QLatin1String("*") ? QDir(Paths::pdf()).filePath(written.value(0))
                                                     : QDir(Paths::pdf()).filePath(pdf);
    auto doc = Poppler::Document::load(file);
    QVERIFY2(doc, qPrintable(file));
    QCOMPARE(doc->numPages(), 1);
    const QImage page = doc->page(0)->renderToImage(kDpi, kDpi).convertToFormat(QImage::Format_RGB32);

    // The picker shows the style as its layout prints, rendered from it at build time.
    if (!thumbnail.isNull()) {
        const QImage rendered(QDir(Paths::sources()).filePath(picture));
        QVERIFY2(!rendered.isNull() && difference(thumbnail, rendered) < 8,
                 "the thumbnail is not the printed page");
    }

    // The photos printed are the slots' photos, each once.
    const QMap<int, QRect> printed = photoBoxes(page);
    QList<int> expected;
    for (const Slot& s : onShow)
        expected << s.photo;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(printed.keys(), expected);
    if (onShow.isEmpty())
        return;

    // Each in its slot's place among the others and of its slot's shape, showing what its slot shows.
    QRectF shownBounds, printedBounds;
    for (const Slot& s : onShow) {
        shownBounds |= s.place;
        printedBounds |= QRectF(printed.value(s.photo));
    }
    for (const Slot& s : onShow) {
        const QRectF p = printed.value(s.photo);
        const QString what = QStringLiteral("photo %1: slot %2,%3 %4x%5, printed %6,%7 %8x%9")
                                 .arg(s.photo)
                                 .arg(s.place.x())
                                 .arg(s.place.y())
                                 .arg(s.place.width())
                                 .arg(s.place.height())
                                 .arg(p.x())
                                 .arg(p.y())
                                 .arg(p.width())
                                 .arg(p.height());
        const double slotAspect = s.place.width() / s.place.height();
        const double printedAspect = p.width() / p.height();
        QVERIFY2(qAbs(printedAspect / slotAspect - 1) < 0.05, qPrintable(what));
        auto centre = [](const QRectF& r, const QRectF& in) {
            return QPointF((r.center().x() - in.x()) / in.width(), (r.center().y() - in.y()) / in.height());
        };
        const QPointF a = centre(s.place, shownBounds), b = centre(p, printedBounds);
        QVERIFY2(qAbs(a.x() - b.x()) < 0.05 && qAbs(a.y() - b.y()) < 0.05, qPrintable(what));
        QVERIFY2(!s.shown.isNull(), qPrintable(what));
        const QImage paper = page.copy(p.toRect().adjusted(2, 2, -2, -2));
        // A photo behind the page's months (annual E1) is not all seen: only its place and shape count.
        int seen = 0;
        for (int y = 0; y < paper.height(); ++y)
            for (int x = 0; x < paper.width(); ++x)
                seen += photoOf(paper.pixel(x, y)) == s.photo;
        if (seen < paper.width() * paper.height() * 9 / 10)
            continue;
        const double diff = difference(s.shown, paper);
        QVERIFY2(diff < 20,
                 qPrintable(what + QStringLiteral(": the slot shows another part (%1)").arg(diff)));
    }
}

void tst_printedslots::coverTitleShowsWhatPrints_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("theme");
    QTest::newRow("C1 Navy Classic") << "C1"
                                     << "Navy Classic";
    QTest::newRow("C3 Highland Tartan") << "C3"
                                        << "Highland Tartan";
    QTest::newRow("C5 Black Speckle") << "C5"
                                      << "Black Speckle";
}

// The cover's title band shows the caption as the user types it and the calendar's start year
// (2026 for a calendar from September 2026, though the designer opens on January 2027), where,
// as large as and in the colour the printed cover shows them.
void tst_printedslots::coverTitleShowsWhatPrints() {
    QFETCH(QString, code);
    QFETCH(QString, theme);
    testing::FreshRoot root(QDate(2027, 1, 10));
    QStringList photos;
    for (int n = 1; n <= 9; ++n) {
        photos << root.dir.filePath(QStringLiteral("photo%1.jpg").arg(n));
        QVERIFY(photoImage(n).save(photos.last(), "JPG", 95));
    }
    {
        db::DataSession s;
        QCOMPARE(shell::createProject(s, QStringLiteral("Family"), 9, 2026), shell::CreateResult::Created);
        db::Cursor& c = s.use(QStringLiteral("cwallimages"));
        QVERIFY(c.locate([](const db::Record& r) {
            return r.text(QStringLiteral("wl_calname")).trimmed() == QLatin1String("Family") &&
                   r.number(QStringLiteral("wl_month")) == 0;
        }));
        c.replace(QStringLiteral("wl_style"), code);
        c.replace(QStringLiteral("wl_theme"), theme);
        c.replace(QStringLiteral("wl_caption"), QStringLiteral("Old title"));
        for (int n = 1; n <= 9; ++n)
            c.replace(QStringLiteral("wl_img%1").arg(n), photos[n - 1]);
    }
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QMap<int, QRectF> shownPlaces; // the slots on show by photo
    QRectF captionBox, yearBox;    // in the layout frame's pixels
    QColor ink;
    QString shownCaption, shownYear, opened;
    bool hiddenForC6 = false, printRan = false;
    sp.onExec([&](QDialog* d) {
        auto* f = qobject_cast<designer::DesignerForm*>(d);
        if (!f)
            return int(QDialog::Rejected);
        QTabBar* bar = f->findChild<designer::PageFrame*>()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        designer::PhotoPage* page = f->photoPage(f->currentPage());
        wall::CoverTitle* title = wall::coverTitle(page);
        if (!title)
            return int(QDialog::Rejected);
        opened = title->caption();
        // The user replaces the caption in its box.
        QLineEdit* box = page->theme().captionBox;
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("Miller"));
        shownCaption = title->caption();
        shownYear = title->year();
        const designer::PageConfig& config = page->config();
        const designer::LayoutPage& layout = config.layouts[page->layoutPage() - 1];
        const QSizeF frame = config.look.photos.size();
        for (int i = 0; i < layout.places.size(); ++i) {
            const int n = i < layout.photos.size() ? layout.photos[i] : i + 1;
            const QRectF p = layout.places[i];
            if (!layout.hidden.contains(n))
                shownPlaces[n] = QRectF(p.x() * frame.width(), p.y() * frame.height(),
                                        p.width() * frame.width(), p.height() * frame.height());
        }
        // The texts' ink as it shows, within the layout frame: the band is on show, drawn in the
        // caption's colour.
        ink = title->inkColor();
        const QImage shot = page->grab(title->geometry()).toImage();
        if (qEnvironmentVariableIsSet("CALENDRA_SHOT"))
            page->grab().save(qEnvironmentVariable("CALENDRA_SHOT") + code + QStringLiteral("-designer.png"));
        const QPointF at = QPointF(title->geometry().topLeft() - config.look.photos.topLeft());
        captionBox = inkBox(shot, title->captionRect(), ink).translated(at);
        yearBox = inkBox(shot, title->yearRect(), ink).translated(at);
        if (!title->isVisibleTo(page))
            shownCaption.clear();
        // C6 prints a title of its own: the band goes when the user picks it, and is back for C1.
        designer::StylePicker* picker = f->picker(page->config().picker);
        QTest::mouseClick(picker->thumbnail(QStringLiteral("C6")), Qt::LeftButton);
        hiddenForC6 = !title->isVisibleTo(page);
        QTest::mouseClick(picker->thumbnail(code), Qt::LeftButton);
        if (QPushButton* save = buttonCaptioned(d, QStringLiteral(" Save")))
            save->click();
        if (QPushButton* print = buttonCaptioned(d, QStringLiteral(" Preview / Print")))
            print->click();
        return int(QDialog::Rejected);
    });
    sp.onExec([&](QDialog* d) {
        printRan = true;
        if (auto* create = d->findChild<QPushButton*>(QStringLiteral("Command2")))
            create->click();
        return int(QDialog::Rejected);
    });
    ui::open(QStringLiteral("picalendarwall"), nullptr, ui::DesignerArgs{QStringLiteral("Family")});
    QCOMPARE(opened, QStringLiteral("Old title"));
    QCOMPARE(shownCaption, QStringLiteral("Miller"));
    QCOMPARE(shownYear, QStringLiteral("2026"));
    QVERIFY(hiddenForC6);
    QVERIFY2(printRan, qPrintable(sp.execed.join(u',')));
    QVERIFY2(sp.messages.isEmpty(), qPrintable(sp.messages.join(u'\n')));

    const QStringList written = QDir(Paths::pdf()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QCOMPARE(written.size(), 1);
    auto doc = Poppler::Document::load(QDir(Paths::pdf()).filePath(written.first()));
    QVERIFY(doc);
    std::unique_ptr<Poppler::Page> sheet(doc->page(0));
    const QImage page = sheet->renderToImage(kDpi, kDpi).convertToFormat(QImage::Format_RGB32);
    QRectF printedBounds;
    // The photos' extent on both, by the photos found printed in their slots' shape (a patch of
    // the border picture in a photo's colours is no photo).
    const QMap<int, QRect> boxes = photoBoxes(page);
    QRectF shownBounds;
    for (auto it = shownPlaces.begin(); it != shownPlaces.end(); ++it) {
        const QRectF b = boxes.value(it.key());
        if (!b.isEmpty() && qAbs(b.width() / b.height() / (it->width() / it->height()) - 1) < 0.05) {
            shownBounds |= *it;
            printedBounds |= b;
        }
    }
    QVERIFY(!printedBounds.isEmpty());
    if (qEnvironmentVariableIsSet("CALENDRA_SHOT"))
        page.save(qEnvironmentVariable("CALENDRA_SHOT") + code + QStringLiteral("-print.png"));
    QRectF printedCaption, printedYear; // the words' ink, in the rendered page's pixels
    for (const std::unique_ptr<Poppler::TextBox>& t : sheet->textList()) {
        const QRectF b(t->boundingBox().topLeft() * kDpi / 72, t->boundingBox().size() * kDpi / 72);
        const QRect around = b.adjusted(-2, -2, 2, 2).toRect(); // the word with its ascent and descent
        if (t->text() == QLatin1String("Miller"))
            printedCaption = inkBox(page, around, ink);
        else if (t->text() == QLatin1String("2026"))
            printedYear = inkBox(page, around, ink);
    }
    QVERIFY2(!captionBox.isEmpty() && !yearBox.isEmpty(), "the band shows no caption and year");
    QVERIFY2(!printedCaption.isEmpty() && !printedYear.isEmpty(),
             qPrintable(QStringLiteral("the cover prints no caption and year in %1").arg(ink.name())));
    // Each text stands where the band shows it, relative to the photos, and is as large.
    auto rel = [](const QRectF& r, const QRectF& in) {
        return QRectF((r.x() - in.x()) / in.width(), (r.y() - in.y()) / in.height(), r.width() / in.width(),
                      r.height() / in.height());
    };
    for (const auto& [shown, printed] :
         {std::pair{captionBox, printedCaption}, std::pair{yearBox, printedYear}}) {
        const QRectF a = rel(shown, shownBounds), b = rel(printed, printedBounds);
        const QString what = QStringLiteral("shown %1,%2 %3x%4, printed %5,%6 %7x%8")
                                 .arg(a.x(), 0, 'f', 3)
                                 .arg(a.y(), 0, 'f', 3)
                                 .arg(a.width(), 0, 'f', 3)
                                 .arg(a.height(), 0, 'f', 3)
                                 .arg(b.x(), 0, 'f', 3)
                                 .arg(b.y(), 0, 'f', 3)
                                 .arg(b.width(), 0, 'f', 3)
                                 .arg(b.height(), 0, 'f', 3);
        QVERIFY2(qAbs(a.left() - b.left()) < 0.015 && qAbs(a.right() - b.right()) < 0.015, qPrintable(what));
        QVERIFY2(qAbs(a.top() - b.top()) < 0.02 && qAbs(a.bottom() - b.bottom()) < 0.02, qPrintable(what));
        QVERIFY2(qAbs(a.height() / b.height() - 1) < 0.15, qPrintable(what));
    }
}

QTEST_MAIN(tst_printedslots)
#include "tst_printedslots.moc"

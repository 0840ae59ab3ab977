#include "platform/core/error.h"
#include "platform/report/picturecache.h"
#include "platform/report/renderer.h"
#include "platform/report/support_fixture.h"
#include <QImageWriter>
#include <QPainter>
#include <QtTest>
#include <thread>

using namespace calendra;
using namespace calendra::report;
using testing::darkShare;
using testing::object;

namespace {

// A page of 2 x 1 inches, everything in the detail band; rendered at 100 dpi (200 x 100 pixels).
Layout page(QVector<LayoutObject> rows) {
    Layout l;
    l.name = QStringLiteral("fixture");
    l.pageWidth = 20000;
    l.pageHeight = 10000;
    l.bandHeight = {0, 0, 10000, 0, 0};
    l.rows = std::move(rows);
    return l;
}

LayoutObject text(int type, int x, int y, int w, int h, const QString& expr) {
    LayoutObject o = object(type, x, y, w, h, expr);
    o.fontface = QStringLiteral("DejaVu Sans");
    o.fontsize = 36;
    o.fontstyle = 1;
    return o;
}

LayoutObject picture(const QString& expr, Scaling s, int x, int y, int w, int h) {
    LayoutObject o = object(Picture, x, y, w, h);
    o.picexpr = expr;
    o.scaling = s;
    return o;
}

bool near(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

} // namespace

class TestRender : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::Fixture> fx;

  private slots:
    void init() { fx = std::make_unique<testing::Fixture>(); }
    void cleanup() { fx.reset(); }

    void fieldPrintsHostProperty() {
        const Layout l = page({text(Field, 0, 0, 20000, 10000, QStringLiteral("host.word"))});
        fx->props.set(QStringLiteral("word"), QStringLiteral("MMM"));
        QImage img = renderImage(l, *fx->host, QSize(200, 100));
        QCOMPARE(img.size(), QSize(200, 100));
        QVERIFY(darkShare(img, QRect(0, 0, 200, 100)) > 0.05);
        fx->props.set(QStringLiteral("word"), QString());
        img = renderImage(l, *fx->host, QSize(200, 100));
        QCOMPARE(darkShare(img, QRect(0, 0, 200, 100)), 0.0);
    }

    void imageOfAnySizeHoldsTheWholeSheet_data() {
        QTest::addColumn<QSize>("box");
        QTest::newRow("7.5 dpi") << QSize(75, 75);  // an image's whole dots per inch would be 7
        QTest::newRow("8.6 dpi") << QSize(86, 200); // and 9 here
        QTest::newRow("100 dpi") << QSize(1000, 1000);
    }
    void imageOfAnySizeHoldsTheWholeSheet() {
        // A 10 x 10 inch sheet covered by a black box, with a white box over its right half.
        QFETCH(QSize, box);
        LayoutObject all = object(Rectangle, 0, 0, 100000, 100000);
        all.fillpat = 1, all.fillred = all.fillgreen = all.fillblue = 0, all.pensize = 0;
        LayoutObject right = all;
        right.hpos = 50000, right.width = 50000;
        right.fillred = right.fillgreen = right.fillblue = 255;
        Layout l = page({all, right});
        l.pageWidth = l.pageHeight = 100000;
        l.bandHeight[int(Band::Detail)] = 100000;
        const QImage img = renderImage(l, *fx->host, box);
        const int w = img.width(), h = img.height();
        QCOMPARE(w, box.width());
        QVERIFY(qGray(img.pixel(w / 2 - 2, h - 1)) < 128); // the black box reaches the foot
        QVERIFY(qGray(img.pixel(w / 2 + 1, h / 2)) > 128); // the white half begins mid-way
        QVERIFY(qGray(img.pixel(w / 2 - 2, h / 2)) < 128);
    }

    // A text prints the lines that fit its box whole, the last shown ending in an ellipsis when
    // more was left out; nothing prints below the box but descenders.
    void wholeLinesOnly_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("height"); // ten-thousandths of an inch; a 12-pt line is about 1900
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("fits") << "Dentist" << 2500 << 1 << false;
        QTest::newRow("two of three lines")
            << "Piano lesson then swimming with Ben and Cleo" << 4500 << 2 << true;
        QTest::newRow("a line that would be cut") << "Martin Luther King Day" << 2600 << 1 << true;
        QTest::newRow("a tight box keeps its first line") << "Dentist" << 1200 << 1 << false;
        QTest::newRow("a word too wide") << "Supercalifragilistic" << 2500 << 1 << true;
    }
    void wholeLinesOnly() {
        QFETCH(QString, words);
        QFETCH(int, height);
        QFETCH(int, lines);
        QFETCH(bool, shortened);
        for (int type : {int(Field), int(Label)}) {
            LayoutObject o = text(type, 1000, 1000, 9000, height, QStringLiteral("host.word"));
            if (type == Label)
                o.expr = QLatin1Char('"') + words + QLatin1Char('"');
            o.fontsize = 12;
            o.fontstyle = 0;
            fx->props.set(QStringLiteral("word"), words);
            const Layout l = page({o});
            QImage img(200, 100, QImage::Format_RGB32);
            img.setDotsPerMeterX(3937); // 100 dpi
            img.setDotsPerMeterY(3937);
            img.fill(Qt::white);
            const PlannedPages planned = plan(PreparedLayout(l), *fx->host, &img);
            const std::vector<PrintedText> t = planned.texts();
            QCOMPARE(int(t.size()), 1);
            QCOMPARE(int(t[0].lines.size()), lines);
            QCOMPARE(t[0].shortened, shortened);
            for (const QRectF& line : t[0].lines)
                if (height >= 1900)
                    QVERIFY2(line.bottom() <= 1000 + height + t[0].descent + 1, qPrintable(words));
            QPainter painter(&img);
            planned.draw(painter);
            painter.end();
            // Below the box and its descenders' reach the paper stays white.
            const int below = int(std::ceil((1000 + std::max(height, 1900) + t[0].descent) / 100.0)) + 1;
            if (below < 100)
                QCOMPARE(darkShare(img, QRect(0, below, 200, 100 - below)), 0.0);
        }
    }

    // A line holding a tab hangs its wrapped lines beside the number before the tab.
    void tabHangsWrappedLines() {
        LayoutObject o = text(Field, 0, 0, 12000, 10000, QStringLiteral("host.word"));
        o.fontsize = 10;
        o.fontstyle = 0;
        fx->props.set(QStringLiteral("word"),
                      QStringLiteral("4\tSow seeds\n17\tGarden club meeting at the library"));
        QImage img(200, 100, QImage::Format_RGB32);
        img.setDotsPerMeterX(3937);
        img.setDotsPerMeterY(3937);
        const std::vector<PrintedText> t = plan(PreparedLayout(page({o})), *fx->host, &img).texts();
        QCOMPARE(int(t.size()), 1);
        // "4", "Sow seeds", "17", then the wrapped lines of the second entry, all at one indent.
        QVERIFY(t[0].lines.size() >= 5);
        const double indent = t[0].lines[1].left();
        QVERIFY(indent > 500);
        for (size_t i = 3; i < t[0].lines.size(); ++i) {
            QCOMPARE(t[0].lines[i].left(), indent);
            QVERIFY(t[0].lines[i].top() > t[0].lines[i - 1].top() || i == 3);
        }
        QCOMPARE(t[0].lines[0].right(), t[0].lines[2].right()); // the numbers right-aligned
    }

    void alignment_data() {
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("leftInked");
        QTest::addColumn<bool>("rightInked");
        QTest::newRow("left") << int(Align::Left) << true << false;
        QTest::newRow("right") << int(Align::Right) << false << true;
    }
    void alignment() {
        QFETCH(int, align);
        QFETCH(bool, leftInked);
        QFETCH(bool, rightInked);
        LayoutObject o = text(Label, 0, 0, 20000, 10000, QStringLiteral("\"W\""));
        o.align = Align(align);
        const QImage img = renderImage(page({o}), *fx->host, QSize(200, 100));
        QCOMPARE(darkShare(img, QRect(0, 0, 60, 100)) > 0.02, leftInked);
        QCOMPARE(darkShare(img, QRect(140, 0, 60, 100)) > 0.02, rightInked);
    }

    void textColour() {
        LayoutObject o = text(Label, 0, 0, 20000, 10000, QStringLiteral("\"\u2588\u2588\u2588\""));
        o.fontsize = 60;
        o.penred = 255;
        const QImage img = renderImage(page({o}), *fx->host, QSize(200, 100));
        int red = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                red += near(img.pixelColor(x, y), Qt::red);
        QVERIFY(red > 500);
    }

    void shapes() {
        LayoutObject box = object(Rectangle, 2000, 2000, 6000, 6000);
        box.fillpat = 1;
        box.fillred = 0, box.fillgreen = 0, box.fillblue = 255;
        box.pensize = 0;
        box.radius = 2000;
        LayoutObject outline = object(Rectangle, 12000, 2000, 6000, 6000); // no fill: inside stays white
        outline.pensize = 3;
        LayoutObject line = object(Line, 0, 9500, 20000, 0);
        line.pensize = 2;
        const QImage img = renderImage(page({box, outline, line}), *fx->host, QSize(200, 100));
        QVERIFY(near(img.pixelColor(50, 50), Qt::blue));
        QVERIFY(near(img.pixelColor(21, 21), Qt::white)); // rounded corner
        QVERIFY(near(img.pixelColor(150, 50), Qt::white));
        QVERIFY(qGray(img.pixel(120, 50)) < 128);
        QVERIFY(qGray(img.pixel(100, 95)) < 128);
        QVERIFY(near(img.pixelColor(100, 90), Qt::white));
    }

    // An object with a print-when expression prints only while it holds: a photo's border with
    // its photo, nothing for an empty slot.
    void printWhenHolds_data() {
        QTest::addColumn<QString>("photo");
        QTest::addColumn<bool>("prints");
        QTest::newRow("a photo") << "p.jpg" << true;
        QTest::newRow("no photo") << "" << false;
        QTest::newRow("blanks") << "   " << false;
    }
    void printWhenHolds() {
        QFETCH(QString, photo);
        QFETCH(bool, prints);
        LayoutObject border = object(Rectangle, 2000, 2000, 6000, 6000);
        border.fillpat = 1;
        border.fillred = 0, border.fillgreen = 0, border.fillblue = 255;
        border.printwhen = QStringLiteral("host.photo");
        fx->props.set(QStringLiteral("photo"), photo);
        const QImage img = renderImage(page({border}), *fx->host, QSize(200, 100));
        QCOMPARE(near(img.pixelColor(50, 50), Qt::blue), prints);
    }

    void pictureScaling_data() {
        QTest::addColumn<int>("scaling");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QColor>("colour");
        // A 400 x 200 picture, red left half, blue right half, in a 0.8 inch square frame at (0.1, 0.1).
        QTest::newRow("stretch fills the frame")
            << int(Scaling::Stretch) << QPoint(15, 15) << QColor(Qt::red);
        QTest::newRow("stretch right half") << int(Scaling::Stretch) << QPoint(85, 85) << QColor(Qt::blue);
        QTest::newRow("keep leaves bands") << int(Scaling::Keep) << QPoint(50, 15) << QColor(Qt::white);
        QTest::newRow("keep centred") << int(Scaling::Keep) << QPoint(30, 50) << QColor(Qt::red);
        QTest::newRow("keep right") << int(Scaling::Keep) << QPoint(70, 50) << QColor(Qt::blue);
        // At its own size (400 px = 4.17 in) the picture's red half covers the whole frame.
        QTest::newRow("clip shows the corner") << int(Scaling::Clip) << QPoint(85, 85) << QColor(Qt::red);
        QTest::newRow("clip stays in the frame") << int(Scaling::Clip) << QPoint(95, 50) << QColor(Qt::white);
        // Scaled to cover the frame (160 x 80 px), centred: the middle half of the picture shows.
        QTest::newRow("fill covers the frame") << int(Scaling::Fill) << QPoint(30, 12) << QColor(Qt::red);
        QTest::newRow("fill cuts the sides") << int(Scaling::Fill) << QPoint(85, 88) << QColor(Qt::blue);
        QTest::newRow("fill stays in the frame") << int(Scaling::Fill) << QPoint(95, 50) << QColor(Qt::white);
    }

    // A rectangle's fill picture is stretched over the whole sheet and shows through the rectangle.
    void rectangleFillPicture() {
        fx->picture(QStringLiteral("halves.png"), QSize(400, 200), Qt::red, Qt::blue);
        LayoutObject left = object(Rectangle, 0, 0, 10000, 10000),
                     right = object(Rectangle, 10000, 0, 10000, 10000);
        for (LayoutObject* o : {&left, &right}) {
            o->fillpat = 1;
            o->fillred = 0, o->fillgreen = 255, o->fillblue = 0;
            o->pensize = 0;
            o->fillpicture = QStringLiteral("halves.png");
        }
        right.vpos = 5000, right.height = 5000;
        QImage img = renderImage(page({left, right}), *fx->host, QSize(200, 100));
        QVERIFY(near(img.pixelColor(50, 50), Qt::red));
        QVERIFY(near(img.pixelColor(150, 75), Qt::blue));
        QVERIFY(near(img.pixelColor(150, 25), Qt::white)); // outside the rectangles
        left.fillpicture = QStringLiteral("missing.png");  // an unreadable picture leaves the fill
        img = renderImage(page({left}), *fx->host, QSize(200, 100));
        QVERIFY(near(img.pixelColor(50, 50), Qt::green));
    }
    void pictureScaling() {
        QFETCH(int, scaling);
        QFETCH(QPoint, at);
        QFETCH(QColor, colour);
        fx->props.set(QStringLiteral("photo"),
                      fx->picture(QStringLiteral("halves.png"), QSize(400, 200), Qt::red, Qt::blue));
        const Layout l =
            page({picture(QStringLiteral("host.photo"), Scaling(scaling), 1000, 1000, 8000, 8000)});
        const QImage img = renderImage(l, *fx->host, QSize(200, 100));
        QVERIFY2(near(img.pixelColor(at), colour), qPrintable(img.pixelColor(at).name()));
    }

    void pictureFromFileColumn() {
        fx->picture(QStringLiteral("green.png"), QSize(10, 10), Qt::green);
        LayoutObject o = object(Picture, 0, 0, 20000, 10000);
        o.picture = QStringLiteral("green.png"); // relative: from sources
        o.scaling = Scaling::Stretch;
        QVERIFY(near(renderImage(page({o}), *fx->host, QSize(200, 100)).pixelColor(100, 50), Qt::green));
        o.picture = QStringLiteral("missing.png"); // a missing picture draws nothing
        QVERIFY(near(renderImage(page({o}), *fx->host, QSize(200, 100)).pixelColor(100, 50), Qt::white));
    }

    void cameraOrientation() {
        // Stored 200 x 100 (red left, blue right) with "turn 90 degrees clockwise": shows 100 x 200, red on
        // top.
        QImage img(200, 100, QImage::Format_RGB32);
        img.fill(Qt::red);
        for (int y = 0; y < 100; ++y)
            for (int x = 100; x < 200; ++x)
                img.setPixelColor(x, y, Qt::blue);
        const QString path = QDir(Paths::sources()).filePath(QStringLiteral("turned.jpg"));
        QImageWriter w(path, "jpeg");
        if (!w.supportsOption(QImageIOHandler::ImageTransformation))
            QSKIP("this JPEG writer stores no orientation");
        w.setTransformation(QImageIOHandler::TransformationRotate90);
        QVERIFY(w.write(img));
        PictureCache cache;
        QCOMPARE(cache.orientedSize(path), QSize(100, 200));
        const QImage small = cache.picture(path, QSize(50, 100));
        QCOMPARE(small.size(), QSize(50, 100));
        QVERIFY(near(small.pixelColor(25, 10), Qt::red));
        QVERIFY(near(small.pixelColor(25, 90), Qt::blue));
        QCOMPARE(cache.picture(path, QSize(400, 800)).size(), QSize(100, 200)); // never above its own size
    }

    void pictureDecodedOncePerRun() {
        db::TableDef def{QStringLiteral("trows"), {db::Field::text(QStringLiteral("name"), 10)}, {}};
        fx->table(def, {{{"name", "a"}}, {{"name", "b"}}, {{"name", "c"}}});
        fx->props.set(QStringLiteral("photo"),
                      fx->picture(QStringLiteral("p.png"), QSize(300, 300), Qt::red));
        Layout l = page({picture(QStringLiteral("host.photo"), Scaling::Stretch, 0, 0, 5000, 5000)});
        l.bandHeight[int(Band::Detail)] = 8000; // one row a page: three pages
        PictureCache cache;
        RenderOptions opt;
        opt.pictures = &cache;
        QImage img(200, 100, QImage::Format_RGB32);
        QPainter p(&img);
        QCOMPARE(render(l, *fx->host, p, opt), 3);
        QCOMPARE(cache.decodes(), 1);
    }

    void detailPerDrivingRow() {
        // Rows of 0.25 inch on a 1 inch page under a 0.25 inch header and above a 0.25 inch footer:
        // two rows a page, so five rows make three pages; the title only on the first.
        db::TableDef def{QStringLiteral("trows"), {db::Field::number(QStringLiteral("n"), 3)}, {}};
        fx->table(def, {{{"n", 1}}, {{"n", 2}}, {{"n", 3}}, {{"n", 4}}, {{"n", 5}}});
        fx->session->at(QStringLiteral("trows")).go(3);
        Layout l = page({});
        l.bandHeight = {0, 2500, 2500, 2500, 0};
        LayoutObject mark = object(Rectangle, 0, 0, 2000, 2500);
        mark.fillpat = 1, mark.fillred = mark.fillgreen = mark.fillblue = 0, mark.pensize = 0;
        LayoutObject header = mark, footer = mark, row = mark;
        header.band = Band::PageHeader, header.hpos = 18000;
        footer.band = Band::PageFooter, footer.hpos = 16000;
        row.hpos = 0;
        LayoutObject rowText = text(Field, 4000, 0, 8000, 2500, QStringLiteral("str(trows.n, 1)"));
        rowText.fontsize = 12;
        l.rows = {header, footer, row, rowText};

        QImage first = renderImage(l, *fx->host, QSize(200, 100), 1);
        QImage last = renderImage(l, *fx->host, QSize(200, 100), 3);
        // Page 1: header at the top right, rows at 0.25 and 0.5 inch, footer at 0.75 inch.
        QVERIFY(darkShare(first, QRect(185, 5, 10, 10)) > 0.9);
        QVERIFY(darkShare(first, QRect(5, 30, 10, 10)) > 0.9);
        QVERIFY(darkShare(first, QRect(5, 55, 10, 10)) > 0.9);
        QVERIFY(darkShare(first, QRect(165, 80, 10, 10)) > 0.9);
        // Page 3: one row only.
        QVERIFY(darkShare(last, QRect(5, 30, 10, 10)) > 0.9);
        QCOMPARE(darkShare(last, QRect(5, 55, 10, 10)), 0.0);

        QImage img(200, 100, QImage::Format_RGB32);
        QPainter p(&img);
        RenderOptions opt;
        opt.onlyPage = 1;
        QCOMPARE(render(l, *fx->host, p, opt), 3);                     // the selected table drives
        QCOMPARE(fx->session->at(QStringLiteral("trows")).recno(), 3); // and keeps its row
        opt.driver = QStringLiteral("nosuch");
        QVERIFY_THROWS_EXCEPTION(Error, render(l, *fx->host, p, opt));
    }

    void titleFirstSummaryLast() {
        // A 1 inch page: title 0.2, header 0.1, rows 0.2, footer 0.1, summary 0.2 inch. Five rows:
        // three fit on page 1 under title and header, two on page 2, then the summary.
        db::TableDef def{QStringLiteral("trows"), {db::Field::number(QStringLiteral("n"), 3)}, {}};
        fx->table(def, {{{"n", 1}}, {{"n", 2}}, {{"n", 3}}, {{"n", 4}}, {{"n", 5}}});
        Layout l = page({});
        l.pageWidth = 10000;
        l.bandHeight = {2000, 1000, 2000, 1000, 2000};
        const Band bands[] = {Band::Title, Band::PageHeader, Band::Detail, Band::PageFooter, Band::Summary};
        for (int i = 0; i < 5; ++i) { // one black mark per band, each in a column of its own
            LayoutObject mark = object(Rectangle, i * 2000, 0, 1000, 1000);
            mark.fillpat = 1, mark.fillred = mark.fillgreen = mark.fillblue = 0, mark.pensize = 0;
            mark.band = bands[i];
            l.rows << mark;
        }
        QImage img(100, 100, QImage::Format_RGB32);
        QPainter p(&img);
        QCOMPARE(render(l, *fx->host, p), 2);
        p.end();
        const QImage one = renderImage(l, *fx->host, QSize(100, 100), 1);
        const QImage two = renderImage(l, *fx->host, QSize(100, 100), 2);
        auto inked = [](const QImage& i, int column, int top) {
            return darkShare(i, QRect(column * 20 + 2, top + 2, 6, 6)) > 0.9;
        };
        QVERIFY(inked(one, 0, 0));                                              // title
        QVERIFY(inked(one, 1, 20));                                             // header below it
        QVERIFY(inked(one, 2, 30) && inked(one, 2, 50) && inked(one, 2, 70));   // three rows
        QVERIFY(inked(one, 3, 90));                                             // footer
        QVERIFY(!inked(one, 4, 0) && !inked(one, 4, 90) && !inked(one, 4, 70)); // no summary yet
        QVERIFY(!inked(two, 0, 0) && inked(two, 1, 0));                         // header, no title
        QVERIFY(inked(two, 2, 10) && inked(two, 2, 30) && !inked(two, 2, 50));  // two rows
        QVERIFY(inked(two, 4, 50) && inked(two, 3, 90));                        // summary, footer
    }

    void detailOnceWithoutDriver() {
        Layout l = page({text(Label, 0, 0, 20000, 10000, QStringLiteral("\"x\""))});
        QImage img(200, 100, QImage::Format_RGB32);
        QPainter p(&img);
        QCOMPARE(fx->session->selected(), nullptr);
        QCOMPARE(render(l, *fx->host, p), 1);
    }

    void stretchPushesObjectsDown() {
        LayoutObject f = text(Field, 0, 0, 20000, 1000, QStringLiteral("host.long"));
        f.fontsize = 10;
        f.stretch = true;
        LayoutObject below = object(Rectangle, 0, 1500, 20000, 500);
        below.fillpat = 1, below.fillred = below.fillgreen = below.fillblue = 0;
        Layout l = page({f, below});
        l.pageHeight = 40000;
        l.bandHeight[int(Band::Detail)] = 2000;
        fx->props.set(QStringLiteral("long"), QStringLiteral("word ").repeated(60));
        const QImage img = renderImage(l, *fx->host, QSize(200, 400));
        // Without stretching the bar would sit at 0.15-0.2 inch (rows 15-20); the text pushed it down.
        int barRow = -1;
        for (int y = 0; y < 400 && barRow < 0; ++y)
            if (darkShare(img, QRect(0, y, 200, 1)) > 0.95)
                barRow = y;
        QVERIFY2(barRow > 40, qPrintable(QString::number(barRow)));
    }

    // A planned run needs neither the host nor the picture cache to be drawn: drawn later on
    // another thread, after the host has moved on, it gives the same page as drawing at once.
    void plannedPagesDrawnElsewhere() {
        fx->props.set(QStringLiteral("photo"),
                      fx->picture(QStringLiteral("halves.png"), QSize(400, 200), Qt::red, Qt::blue));
        fx->props.set(QStringLiteral("title"), QStringLiteral("A title that has to shrink to fit"));
        LayoutObject title = text(Field, 500, 500, 9000, 1500, QStringLiteral("host.title"));
        title.typescale = 3;
        LayoutObject border = object(Rectangle, 0, 0, 20000, 10000);
        border.fillpat = 1;
        border.pensize = 0;
        border.fillpicture = QStringLiteral("halves.png");
        const Layout l = page({border, title,
                               picture(QStringLiteral("host.photo"), Scaling::Fill, 10000, 2000, 8000, 6000),
                               object(Line, 0, 9000, 20000, 0)});
        const QImage direct = renderImage(l, *fx->host, QSize(200, 100));

        QImage later(direct.size(), QImage::Format_RGB32);
        later.setDotsPerMeterX(direct.dotsPerMeterX());
        later.setDotsPerMeterY(direct.dotsPerMeterY());
        later.fill(Qt::white);
        PlannedPages planned = plan(PreparedLayout(l), *fx->host, &later);
        fx->props.set(QStringLiteral("title"), QStringLiteral("changed"));
        fx->props.set(QStringLiteral("photo"), QString());
        QCOMPARE(planned.pageCount(), 1);
        std::thread([&] {
            QPainter p(&later);
            planned.draw(p);
        }).join();
        QCOMPARE(later, direct);
    }

    void evaluationErrorNamesLayout() {
        const Layout l = page({text(Field, 0, 0, 100, 100, QStringLiteral("host.nosuch"))});
        try {
            renderImage(l, *fx->host, QSize(200, 100));
            QFAIL("no error");
        } catch (const Error& e) {
            QVERIFY(e.message().contains(QStringLiteral("\"fixture\"")));
            QVERIFY(e.message().contains(QStringLiteral("\"host.nosuch\"")));
        }
        const Layout bad = page({text(Field, 0, 0, 100, 100, QStringLiteral("trim("))});
        QVERIFY_THROWS_EXCEPTION(Error, PreparedLayout{bad});
    }
};

QTEST_MAIN(TestRender)
#include "tst_render.moc"

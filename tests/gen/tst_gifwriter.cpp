/*
 * Writes indexed images to temporary GIF files and compares what Qt reads back, then checks the
 * reduction of a 32-bit image to a fixed palette. Each row of the data function holds a whole
 * image, and the round trip judges it pixel by pixel. Both tests take an alpha below 128 as fully
 * transparent, and the palette test also expects the writer to refuse an image that is not
 * indexed.
 */
#include "gen/gifwriter.h"
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using calendra::gen::toFixedPalette;
using calendra::gen::writeGif;

// Written files read back through Qt's own GIF reader with every pixel as it was written.
class TestGifWriter : public QObject {
    Q_OBJECT
  private slots:
    void roundTrip_data() {
        QTest::addColumn<QImage>("image");
        QVector<QRgb> table;
        for (int i = 0; i < 256; ++i)
            table.append(qRgb(i, 255 - i, (i * 7) & 0xff));
        // Entry 17 would have been (17, 238, 119); alpha 0 makes it the table's one transparent
        // entry.
        table[17] = qRgba(0, 0, 0, 0);

        // Noise fills the code table many times over (clear codes, every code width up to 12 bits).
        QImage noise(301, 203, QImage::Format_Indexed8);
        noise.setColorTable(table);
        QRandomGenerator rng(7);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, rng.bounded(256));
        QTest::newRow("noise, a transparent entry") << noise;

        // Long runs of one colour build long codes.
        QImage flat(640, 480, QImage::Format_Indexed8);
        flat.setColorTable(QVector<QRgb>{qRgb(10, 20, 30), qRgb(200, 100, 0)});
        flat.fill(0);
        // Columns 0, 97 and so on to 582 each break a run, on row x % 480: column 485 lands on row
        // 5.
        for (int x = 0; x < flat.width(); x += 97)
            flat.setPixel(x, x % flat.height(), 1);
        QTest::newRow("runs, two colours") << flat;

        QImage one(1, 1, QImage::Format_Indexed8);
        one.setColorTable(QVector<QRgb>{qRgb(1, 2, 3)});
        one.fill(0);
        QTest::newRow("one pixel") << one;
    }
    void roundTrip() {
        QFETCH(QImage, image);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("p.gif"));
        QVERIFY(writeGif(image, file));
        // A file Qt cannot read gives a null image, whose size of 0 by 0 stops the test before the
        // pixel loop.
        const QImage back = QImage(file).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(back.size(), image.size());
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb want = image.pixel(x, y), got = back.pixel(x, y);
                // A transparent pixel is held to its alpha only; its colour is not compared.
                if (qAlpha(want) < 128)
                    QVERIFY2(qAlpha(got) == 0, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                else
                    QVERIFY2(got == want, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    }

    void fixedPaletteKeepsColoursAndTransparency() {
        QImage img(4, 1, QImage::Format_ARGB32);
        img.setPixel(0, 0, qRgba(255, 0, 0, 255));
        img.setPixel(1, 0, qRgba(0, 0, 0, 0));
        // Alpha 127 sits just under the cut at 128, so this blue is expected to vanish.
        img.setPixel(2, 0, qRgba(0, 0, 255, 127));
        img.setPixel(3, 0, qRgba(255, 255, 255, 255));
        const QImage indexed = toFixedPalette(img);
        QCOMPARE(indexed.format(), QImage::Format_Indexed8);
        QCOMPARE(indexed.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(qAlpha(indexed.pixel(1, 0)), 0);
        QCOMPARE(qAlpha(indexed.pixel(2, 0)), 0);
        QCOMPARE(indexed.pixel(3, 0), qRgb(255, 255, 255));
        QVERIFY(!writeGif(img, QStringLiteral("unused.gif"))); // not indexed: refused
    }
};

QTEST_GUILESS_MAIN(TestGifWriter)
#include "tst_gifwriter.moc"

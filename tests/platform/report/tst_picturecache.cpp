/*
 * Checks the scaling JPEG codec and the picture cache against pictures whose colours are known
 * beforehand. Each codec test makes a picture, mostly writing it to a file whose bytes readAll
 * fetches, and compares what decodeScaled, transcodeScaled or encode gives back. The cache tests
 * go by path and ask for sizes and scaled pictures. As JPEG loses detail, colours are compared
 * within tolerances, and samples keep away from edges where colours blend.
 */
#include "platform/report/jpegcodec.h"
#include "platform/report/picturecache.h"
#include "platform/report/support_fixture.h"
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QtTest>

using namespace calendra;
using namespace calendra::report;

namespace {

// Each channel may differ by the tolerance, inclusive, and alpha is ignored. Callers widen it
// where a picture has been encoded twice and narrow it for flat colours.
bool near(QColor a, QColor b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A file that cannot be opened gives an empty array and no failure here, so it is for the caller's
// checks to notice.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPictureCache : public QObject {
    Q_OBJECT
    std::unique_ptr<testing::Fixture> fx;

  private slots:
    void init() { fx = std::make_unique<testing::Fixture>(); }
    void cleanup() { fx.reset(); }

    // The source is 1000 x 600 and the decoder can shrink by eighths while decoding: 500 x 300 is
    // 4/8 and 125 x 75 is 1/8. 333 x 200 falls between 2/8 and 3/8, and 9 x 5 lies far below 1/8,
    // so both need further scaling. 700 x 90 shrinks each side by a different share.
    void scaledJpegDecode_data() {
        QTest::addColumn<QSize>("target");
        QTest::newRow("whole size") << QSize(1000, 600);
        QTest::newRow("a DCT scale exactly") << QSize(500, 300);
        QTest::newRow("between scales") << QSize(333, 200);
        QTest::newRow("the smallest scale") << QSize(125, 75);
        QTest::newRow("below the smallest scale") << QSize(9, 5);
        QTest::newRow("another aspect") << QSize(700, 90);
    }
    void scaledJpegDecode() {
        // 1000 x 600, red left half, blue right half: the decode gives the target exactly, the
        // halves where they belong.
        QFETCH(QSize, target);
        const QString path = fx->picture(QStringLiteral("halves.jpg"), QSize(1000, 600), Qt::red, Qt::blue);
        const QImage img = jpeg::decodeScaled(readAll(path), target);
        QCOMPARE(img.size(), target);
        // Samples at an eighth and seven eighths of the width stay clear of the seam in the
        // middle: for a width of 9 they are columns 1 and 7. The second is taken from the last
        // row, which shows that the picture is filled to its end.
        QVERIFY(near(img.pixelColor(target.width() / 8, target.height() / 2), Qt::red));
        QVERIFY(near(img.pixelColor(target.width() * 7 / 8, target.height() - 1), Qt::blue));
        // Straight to JPEG bytes, rows to rows: the same picture.
        const QImage back = QImage::fromData(jpeg::transcodeScaled(readAll(path), target), "jpeg");
        QCOMPARE(back.size(), target);
        // The tolerance is wider because these pixels went through a second lossy encoding.
        QVERIFY(near(back.pixelColor(target.width() / 8, target.height() / 2), Qt::red, 40));
        QVERIFY(near(back.pixelColor(target.width() * 7 / 8, target.height() - 1), Qt::blue, 40));
    }

    // A span is the source size over the target size. 150 x 600 covers 1000 / 150 = 6.67 pixels
    // across and leaves the rows alone, 1000 x 100 covers 600 / 100 = 6 down and leaves the
    // columns alone, so each direction is also tested by itself.
    void scaledJpegIsTheAreaAverage_data() {
        QTest::addColumn<QSize>("target");
        QTest::newRow("spans of two pixels") << QSize(820, 480);
        QTest::newRow("spans of three") << QSize(620, 590);
        QTest::newRow("spans of seven across") << QSize(150, 600);
        QTest::newRow("spans of six down") << QSize(1000, 100);
    }
    void scaledJpegIsTheAreaAverage() {
        // Fine detail in every channel, at sizes no DCT scale gives: each scaled pixel is the
        // average of the whole-size pixels it covers, each by the share of it that it covers.
        QFETCH(QSize, target);
        QImage detail(1000, 600, QImage::Format_RGB32);
        for (int y = 0; y < detail.height(); ++y)
            for (int x = 0; x < detail.width(); ++x)
                detail.setPixel(x, y, qRgb((x * 37 + y * 3) % 256, (x % 3) * 120, (y % 5) * 60 + x / 8));
        const QString path = QDir(Paths::sources()).filePath(QStringLiteral("detail.jpg"));
        QImageWriter w(path, "jpeg");
        w.setQuality(95);
        QVERIFY(w.write(detail));
        const QByteArray data = readAll(path);
        // The reference is the picture decoded at full size, not the one painted above, so that
        // the loss from writing the JPEG does not count as a scaling error.
        const QImage whole = jpeg::decodeScaled(data, detail.size());
        const QImage img = jpeg::decodeScaled(data, target);
        QCOMPARE(img.size(), target);
        const double sx = double(whole.width()) / target.width(),
                     sy = double(whole.height()) / target.height();
        int worst = 0;
        for (int ty = 0; ty < target.height(); ty += 7)
            for (int tx = 0; tx < target.width(); tx += 3) {
                double sum[3] = {0, 0, 0}, area = 0;
                // For a target 150 wide, column 1 covers 6.67 to 13.33, so x runs from 6 to 13.
                // The limit by the picture's size is needed because the last product may round to
                // just above the edge, and ceil would then step outside.
                for (int y = int(ty * sy); y < std::min(whole.height(), int(std::ceil((ty + 1) * sy))); ++y)
                    for (int x = int(tx * sx); x < std::min(whole.width(), int(std::ceil((tx + 1) * sx)));
                         ++x) {
                        // The weight is the overlap in x times the overlap in y. In the example
                        // above pixels 6 and 13 count for a third of their width each and those
                        // between for all of it.
                        const double a =
                            (std::min<double>(x + 1, (tx + 1) * sx) - std::max<double>(x, tx * sx)) *
                            (std::min<double>(y + 1, (ty + 1) * sy) - std::max<double>(y, ty * sy));
                        const QRgb p = whole.pixel(x, y);
                        sum[0] += a * qRed(p);
                        sum[1] += a * qGreen(p);
                        sum[2] += a * qBlue(p);
                        area += a;
                    }
                const QRgb got = img.pixel(tx, ty);
                // The conversion to int drops the fraction, so the limit of 2 below lets through
                // any difference under 3 levels.
                worst = std::max({worst, int(std::abs(qRed(got) - sum[0] / area)),
                                  int(std::abs(qGreen(got) - sum[1] / area)),
                                  int(std::abs(qBlue(got) - sum[2] / area))});
            }
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("off by %1").arg(worst)));
    }

    void transcodeOfNoiseOutgrowsItsFirstBuffer() {
        // Noise takes more than a byte a pixel at quality 90, past the room first given to the
        // encoder: the bytes are whole all the same, pixel for pixel the picture given.
        QImage noise(800, 600, QImage::Format_RGB32);
        // A fixed seed gives the same noise, and so the same file size, on every run.
        quint32 seed = 12345;
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x) {
                // The unsigned product wraps at 2^32 by definition, which is what this generator
                // relies on.
                seed = seed * 1664525u + 1013904223u;
                // The colours come from the upper 24 bits, as the lowest bits of such a generator
                // repeat after a few steps.
                noise.setPixel(x, y, qRgb(int(seed >> 24), int(seed >> 16) & 255, int(seed >> 8) & 255));
            }
        const QString path = QDir(Paths::sources()).filePath(QStringLiteral("noise.jpg"));
        QImageWriter w(path, "jpeg");
        w.setQuality(100);
        QVERIFY(w.write(noise));
        const QByteArray data = readAll(path);
        // The first size needs no scaling and the second does, so both ways of feeding the encoder
        // have to cope with its growing output.
        for (const QSize target : {QSize(800, 600), QSize(700, 500)}) {
            const QByteArray bytes = jpeg::transcodeScaled(data, target);
            // For 800 x 600 this is 240000 + 65536 = 305536 bytes. A smaller result would mean
            // that the noise never outgrew the first room, and the test would prove nothing.
            QVERIFY2(bytes.size() > qint64(target.width()) * target.height() / 2 + 65536,
                     qPrintable(QString::number(bytes.size())));
            // Decoders often accept a JPEG that was cut off and fill in the rest, so the end is
            // checked separately from the decoding.
            QVERIFY(jpeg::endsWithEndMarker(bytes));
            const QImage back = QImage::fromData(bytes, "jpeg");
            QCOMPARE(back.size(), target);
            const QImage want = jpeg::decodeScaled(data, target);
            qint64 diff = 0;
            for (int y = 0; y < target.height(); y += 5)
                for (int x = 0; x < target.width(); x += 5)
                    diff += std::abs(qGreen(back.pixel(x, y)) - qGreen(want.pixel(x, y)));
            // This is the mean difference in green over the pixels sampled, 160 x 120 = 19200 of
            // them for the first size.
            QVERIFY2(diff / ((target.width() / 5) * (target.height() / 5)) < 20,
                     qPrintable(QString::number(diff)));
        }
    }

    // The part is given in pixels of the scaled picture, not of the source. The corner case ends
    // exactly on both far edges, as 600 + 100 = 700 and 60 + 30 = 90.
    void partOfScaledJpeg_data() {
        QTest::addColumn<QSize>("target");
        QTest::addColumn<QRect>("part");
        QTest::newRow("the whole") << QSize(1000, 600) << QRect(0, 0, 1000, 600);
        QTest::newRow("a band across, whole size") << QSize(1000, 600) << QRect(0, 250, 1000, 100);
        QTest::newRow("the left half at a DCT scale") << QSize(500, 300) << QRect(0, 0, 250, 300);
        QTest::newRow("the middle, between scales") << QSize(333, 200) << QRect(100, 50, 133, 100);
        QTest::newRow("the bottom right corner") << QSize(700, 90) << QRect(600, 60, 100, 30);
        QTest::newRow("one pixel") << QSize(125, 75) << QRect(10, 70, 1, 1);
    }
    void partOfScaledJpeg() {
        // Quadrants red, blue (top), green, yellow (bottom): the part comes out at its own size,
        // each pixel of it in the colour of its place in the whole scaled picture.
        QFETCH(QSize, target);
        QFETCH(QRect, part);
        const QString path = QDir(Paths::sources()).filePath(QStringLiteral("quadrants.jpg"));
        {
            QImage img(1000, 600, QImage::Format_RGB32);
            QPainter p(&img);
            p.fillRect(0, 0, 500, 300, Qt::red);
            p.fillRect(500, 0, 500, 300, Qt::blue);
            p.fillRect(0, 300, 500, 300, Qt::green);
            p.fillRect(500, 300, 500, 300, Qt::yellow);
            // The painter has to let go of the image before the writer reads it.
            p.end();
            QVERIFY(QImageWriter(path, "jpeg").write(img));
        }
        // The quality is spelled out only to reach the argument after it.
        const QImage back = QImage::fromData(jpeg::transcodeScaled(readAll(path), target, 90, part), "jpeg");
        QCOMPARE(back.size(), part.size());
        const double mx = target.width() / 2.0, my = target.height() / 2.0;
        // A part under 7 pixels gives a step of 0 by integer division, and the loop would never
        // end; hence at least 1.
        for (int y = 0; y < part.height(); y += std::max(1, part.height() / 7))
            for (int x = 0; x < part.width(); x += std::max(1, part.width() / 7)) {
                // The centre of the pixel is moved by the corner of the part to find its place in
                // the whole. In the part 250 wide of a picture 500 wide, x = 245 lies at 245.5,
                // within 12 of the middle at 250, and is skipped.
                const double tx = part.x() + x + 0.5, ty = part.y() + y + 0.5;
                if (std::abs(tx - mx) < 12 || std::abs(ty - my) < 12)
                    continue; // blurred where the quadrants meet
                const QColor want =
                    ty < my ? (tx < mx ? Qt::red : Qt::blue) : (tx < mx ? Qt::green : Qt::yellow);
                QVERIFY2(
                    near(back.pixelColor(x, y), want, 48),
                    qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(back.pixelColor(x, y).name())));
            }
    }

    void codecRefusesWhatIsNoJpeg() {
        const QString png = fx->picture(QStringLiteral("p.png"), QSize(10, 10), Qt::red);
        QVERIFY(jpeg::decodeScaled(readAll(png), QSize(5, 5)).isNull());
        // The whole file must be both readable and passable first, so that the refusal after the
        // cut can only come from the cut.
        QByteArray cut = readAll(fx->picture(QStringLiteral("c.jpg"), QSize(200, 200), Qt::red));
        QVERIFY(jpeg::readHeader(cut).readable);
        QVERIFY(jpeg::readHeader(cut).passable);
        cut.truncate(100); // the header cut short
        QVERIFY(!jpeg::readHeader(cut).readable);
        // Refusal is a null image, not an exception, for a damaged JPEG just as for another
        // format.
        QVERIFY(jpeg::decodeScaled(cut, QSize(50, 50)).isNull());
    }

    void encodeRoundTrip() {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(QColor(10, 200, 30));
        const QByteArray bytes = jpeg::encode(img, 90);
        const QImage back = QImage::fromData(bytes, "jpeg");
        QCOMPARE(back.size(), img.size());
        // A flat colour has no detail to lose, so the tolerance can be tight.
        QVERIFY(near(back.pixelColor(20, 20), QColor(10, 200, 30), 6));
    }

    void changedOrRemovedFileIsSeen() {
        // A picture replaced by another of a new size and colour is read again; once removed it is gone.
        const QString path = fx->picture(QStringLiteral("p.jpg"), QSize(300, 200), Qt::red);
        // One cache serves all the steps, so that an answer kept from an earlier step would be
        // caught.
        PictureCache cache;
        QCOMPARE(cache.orientedSize(path), QSize(300, 200));
        QVERIFY(near(cache.picture(path, QSize(30, 20)).pixelColor(5, 5), Qt::red));
        fx->picture(QStringLiteral("p.jpg"), QSize(200, 400), Qt::blue);
        QCOMPARE(cache.orientedSize(path), QSize(200, 400));
        // The size asked for is the same as before. A cache that went by path and size alone would
        // hand back the red picture here.
        const QImage again = cache.picture(path, QSize(30, 20));
        QCOMPARE(again.size(), QSize(30, 20));
        QVERIFY(near(again.pixelColor(5, 5), Qt::blue));
        QFile::remove(path);
        // For a missing file the size is invalid and the picture null; neither call throws, and
        // nothing kept from before is returned.
        QVERIFY(!cache.orientedSize(path).isValid());
        QVERIFY(cache.picture(path, QSize(30, 20)).isNull());
    }

    void bigPictureDecodedSmall() {
        // Far above Qt's allocation limit for a whole decode (12000 x 9000 is 432 MB as RGB32),
        // yet a page needs only a small part of its pixels.
        const QString path = QDir(Paths::sources()).filePath(QStringLiteral("huge.jpg"));
        {
            QImage big(12000, 9000, QImage::Format_Grayscale8); // 108 MB, within the writer's reach
            big.fill(128);
            QVERIFY(QImageWriter(path, "jpeg").write(big));
        }
        // The painted image has gone out of scope, so its memory is free again before the cache
        // reads the file.
        PictureCache cache;
        QCOMPARE(cache.orientedSize(path), QSize(12000, 9000));
        // 12000 / 1500 and 9000 / 1125 are both 8, so the decoder can shrink to an eighth as it
        // reads and never needs the full-size pixels.
        const QImage img = cache.picture(path, QSize(1500, 1125));
        QCOMPARE(img.size(), QSize(1500, 1125));
        QVERIFY(near(img.pixelColor(700, 500), QColor(128, 128, 128), 4));
    }
};

QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"

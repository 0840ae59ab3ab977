/*
 * Checks how picture files are judged, read and cropped, using pictures encoded in memory and
 * written to a temporary folder. Some are then damaged byte by byte, so that each fault comes from
 * a known cause. The main table holds two expectations per file, one for the check of the header
 * and one for a full read, because damage in the pixel data shows only in the second. The
 * functions under test must agree on the fault for the same path.
 */
#include "platform/core/picturefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace calendra;

namespace {

QByteArray encoded(const char* format, QSize size = {64, 48}) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

// The checksum PNG uses, worked out bit by bit. The mask 0u - (c & 1u) is all ones when the low
// bit is set and zero otherwise, so the constant is mixed in only for a set bit.
quint32 crc32(const QByteArray& data) {
    quint32 c = 0xffffffffu;
    for (char ch : data) {
        // The cast matters where char is signed: a byte from 0x80 up would otherwise extend its
        // sign and flip the upper 24 bits as well.
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return c ^ 0xffffffffu;
}

// Writes the highest byte first, as PNG stores its numbers: 60000 becomes 00 00 EA 60. The array
// must already reach to at + 3.
void putBig(QByteArray& b, int at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (24 - 8 * i)) & 0xff);
}

// A real PNG whose header claims `w` by `h` pixels (its checksum mended to match).
QByteArray pngClaiming(quint32 w, quint32 h) {
    QByteArray b = encoded("PNG");
    // A PNG opens with 8 signature bytes, a 4-byte length and the 4 letters IHDR, so the width
    // starts at 16 and the height at 20.
    putBig(b, 16, w);
    putBig(b, 20, h);
    // The checksum covers the chunk's type and its 13 data bytes, 17 in all from offset 12, and is
    // stored right after them at 29. It must come last, once both sizes are in place.
    putBig(b, 29, crc32(b.mid(12, 17)));
    return b;
}

} // namespace

class TestPictureFile : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Returns a path, so QVERIFY, which leaves by a plain return, cannot be used here; a failed
    // write ends the run instead.
    QString make(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write the fixture");
        return path;
    }

  private slots:
    // Every kind of unreadable picture a slot, a theme or a layout may name, and good ones.
    void faults_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("headerFault"); // pictureFileFault
        QTest::addColumn<int>("fullFault");   // diagnosePicture and readPicture

        const QString fifo = dir_.filePath(QStringLiteral("pipe.jpg"));
        // Opening a pipe that has no writer blocks, so the kind of file has to be found out before
        // it is opened, or this row would hang.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QDir(dir_.path()).mkdir(QStringLiteral("folder.jpg"));
        const QByteArray jpeg = encoded("JPEG", {400, 300});

        // The faults travel through the table as plain ints, which need no registration as a meta
        // type.
        auto row = [](const char* name, const QString& path, PictureFault header, PictureFault full) {
            QTest::newRow(name) << path << int(header) << int(full);
        };
        using F = PictureFault;
        row("good jpeg", make("good.jpg", jpeg), F::None, F::None);
        row("good png", make("good.png", encoded("PNG")), F::None, F::None);
        row("missing", dir_.filePath(QStringLiteral("gone.jpg")), F::Missing, F::Missing);
        row("empty name", QString(), F::Missing, F::Missing);
        row("named pipe", fifo, F::NotAFile, F::NotAFile);
        row("folder", dir_.filePath(QStringLiteral("folder.jpg")), F::NotAFile, F::NotAFile);
        row("0-byte file", make("empty.jpg", {}), F::NotAPicture, F::NotAPicture);
        row("text named .jpg", make("text.jpg", "just some words\n"), F::NotAPicture, F::NotAPicture);
        // FF DA marks the start of the scan. Keeping everything up to and including it leaves a
        // file known as a JPEG, but with no pixel data at all.
        row("jpeg cut inside its header", make("cut.jpg", jpeg.left(jpeg.indexOf("\xff\xda") + 2)),
            F::Damaged, F::Damaged);
        QByteArray png = encoded("PNG", {300, 200});
        // Four bytes of chunk data lie between the letters IDAT and the byte changed here. The
        // header stays whole, so only a full read finds the damage.
        png[png.indexOf("IDAT") + 8] = char(png[png.indexOf("IDAT") + 8] ^ 0x5a);
        row("png with damaged pixel data", make("bad.png", png), F::None, F::Damaged);
        // At 4 bytes a pixel this would take 14.4 GB. The tiny file must be refused on its claimed
        // size, before any memory is set aside for pixels.
        row("png claiming 60000 by 60000", make("huge.png", pngClaiming(60000, 60000)), F::TooLarge,
            F::TooLarge);
        row("png with a zero width", make("zero.png", pngClaiming(0, 48)), F::Damaged, F::Damaged);
    }
    void faults() {
        QFETCH(QString, path);
        QFETCH(int, headerFault);
        QFETCH(int, fullFault);
        QCOMPARE(int(pictureFileFault(path)), headerFault);
        QCOMPARE(int(diagnosePicture(path)), fullFault);
        // Starts at a value other than None, so the good rows pass only if readPicture() really
        // writes its outcome.
        PictureFault f = PictureFault::Missing;
        const QImage img = readPicture(path, QSize(40, 30), &f);
        QCOMPARE(int(f), fullFault);
        QCOMPARE(img.isNull(), fullFault != int(PictureFault::None));
        // The good pictures are 400 by 300 and 64 by 48, both 4:3 like the size asked for, so this
        // says nothing about other shapes.
        if (!img.isNull())
            QCOMPARE(img.size(), QSize(40, 30));
        // The size needs only the header, so the PNG with damaged pixels still has one.
        QCOMPARE(pictureSize(path).isValid(), headerFault == int(PictureFault::None));
    }

    void faultWords() {
        QCOMPARE(pictureFaultText(PictureFault::None), QString());
        QCOMPARE(pictureFaultText(PictureFault::Missing), QStringLiteral("missing"));
        QCOMPARE(pictureFaultText(PictureFault::NotAFile), QStringLiteral("not a picture file"));
        QCOMPARE(pictureFaultText(PictureFault::NotAPicture), QStringLiteral("not a picture"));
        QCOMPARE(pictureFaultText(PictureFault::Damaged), QStringLiteral("damaged"));
        QCOMPARE(pictureFaultText(PictureFault::TooLarge), QStringLiteral("too large"));
    }

    // The part of a picture that covers a frame, aspect kept and centred: the crop of the
    // printed photos and of the slots that show them.
    void coverCrop_data() {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QSizeF>("frame");
        QTest::addColumn<QRectF>("crop");
        QTest::newRow("same shape") << QSizeF(900, 600) << QSizeF(300, 200) << QRectF(0, 0, 900, 600);
        // The frame is 3:1, so the full width of 600 allows a height of 600 * 100 / 300 = 200, and
        // centring puts the top at (900 - 200) / 2 = 350.
        QTest::newRow("portrait into landscape")
            << QSizeF(600, 900) << QSizeF(300, 100) << QRectF(0, 350, 600, 200);
        // Here the height limits: 600 * 100 / 200 = 300 wide, with the left edge at (900 - 300) /
        // 2 = 300.
        QTest::newRow("landscape into portrait")
            << QSizeF(900, 600) << QSizeF(100, 200) << QRectF(300, 0, 300, 600);
        // The crop is in the picture's own pixels and stays inside it, however large the frame: 40
        // wide, 40 * 100 / 400 = 10 high.
        QTest::newRow("smaller than the frame")
            << QSizeF(40, 30) << QSizeF(400, 100) << QRectF(0, 10, 40, 10);
        QTest::newRow("no picture") << QSizeF(0, 0) << QSizeF(300, 200) << QRectF();
    }
    void coverCrop() {
        QFETCH(QSizeF, picture);
        QFETCH(QSizeF, frame);
        QFETCH(QRectF, crop);
        // The namespace is spelled out because this slot has the same name and would hide the
        // function.
        QCOMPARE(calendra::coverCrop(picture, frame), crop);
    }

    // Without a size the picture is read at its own.
    void fullSizeRead() {
        const QString p = make("wide.png", encoded("PNG", {80, 20}));
        QCOMPARE(pictureSize(p), QSize(80, 20));
        QCOMPARE(readPicture(p).size(), QSize(80, 20));
    }
};

QTEST_GUILESS_MAIN(TestPictureFile)
#include "tst_picturefile.moc"

/*
 * Checks the picture files in the shipped copy: that each listed one exists, decodes, and holds
 * the format expected for it. A data table drives the general check, and one further test looks at
 * single pixels of a GIF to see that its transparency survived.
 */
#include "platform/core/paths.h"
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QtTest>

using namespace calendra;

// The pictures the hub and its dialogs show are rendered at build time into the shipped copy.
class tst_pictures : public QObject {
    Q_OBJECT
  private slots:
    void rendered_data();
    void rendered();
    void gifKeepsTransparency();
};

void tst_pictures::rendered_data() {
    QTest::addColumn<QString>("file");
    // Uses Qt's own format names, so a ".jpg" file is expected to report "jpeg".
    QTest::addColumn<QByteArray>("format");
    for (const char* f : {"images/wallcalendar.jpg", "images/annualcalendar.jpg", "images/cdcasecalendar.jpg",
                          "images/miniwallcalendar.jpg", "images/deskcalendar.jpg",
                          "images/monthlycalendar.jpg", "images/editbutton.jpg", "open.jpg", "new.jpg"})
        QTest::newRow(f) << f << QByteArray("jpeg");
    QTest::newRow("tools.gif") << "images/tools.gif" << QByteArray("gif");
    QTest::newRow("satelite.gif") << "images/satelite.gif" << QByteArray("gif");
    QTest::newRow("satelite.jpg") << "images/satelite.jpg" << QByteArray("jpeg");
    QTest::newRow("delete.gif") << "images/delete.gif" << QByteArray("gif");
    QTest::newRow("icon.ico") << "icon.ico" << QByteArray("ico");
}

void tst_pictures::rendered() {
    QFETCH(QString, file);
    QFETCH(QByteArray, format);
    const QString path = QDir(Paths::shipped()).filePath("sources/" + file);
    QImageReader reader(path);
    // A missing file fails here already, as the reader then reports an empty format.
    QCOMPARE(reader.format(), format); // the content is what the name says
    const QImage img = reader.read();
    QVERIFY2(!img.isNull(), qPrintable(reader.errorString()));
    QVERIFY(img.width() >= 32);
}

void tst_pictures::gifKeepsTransparency() {
    const QImage img(QDir(Paths::shipped()).filePath("sources/images/tools.gif"));
    QVERIFY(!img.isNull());
    // Settles the size first, since the pixel positions below only make sense on a 48 by 48
    // picture.
    QCOMPARE(img.size(), QSize(48, 48));
    QCOMPARE(qAlpha(img.pixel(0, 0)), 0);
    // The gear's middle ring is opaque and grey-blue.
    const QRgb ring = img.pixel(20, 6);
    QCOMPARE(qAlpha(ring), 255);
    // Compares the two channels with each other and not with fixed values, so slight colour
    // changes pass; red above blue fails.
    QVERIFY(qBlue(ring) >= qRed(ring));
}

QTEST_MAIN(tst_pictures)
#include "tst_pictures.moc"

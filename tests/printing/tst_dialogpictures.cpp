// The wall print dialog's pictures: shipped at their size, and shown by the dialog inside their
// frames without making the dialog larger than its preview column. With CALENDRA_DOCS_DIR set the
// dialog is also written there as PNG in each print mode.
#include "platform/core/paths.h"
#include "printing/gen/dialogpictures.h"
#include "printing/printwallcalendar.h"
#include "printing/support_wall.h"
#include "printing/walllayouts.h"
#include <QDir>
#include <QLabel>
#include <QtTest>

using namespace calendra;
using namespace calendra::printing;

namespace {
// Share of pixels that are neither paper white nor one flat colour: a page with content has plenty.
double detail(const QImage& img) {
    QHash<QRgb, int> colours;
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            ++colours[c & 0xf0f0f0];
            if (qGray(c) < 235)
                ++ink;
        }
    return colours.size() > 40 ? double(ink) / (img.width() * img.height()) : 0;
}

QRect inDialog(QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

void snap(QWidget& d, const char* name) {
    const QString dir = qEnvironmentVariable("CALENDRA_DOCS_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    d.grab().save(QDir(dir).filePath(QLatin1String(name)));
}
} // namespace

class tst_dialogpictures : public QObject {
    Q_OBJECT
  private slots:
    void shippedAtTheirSize_data();
    void shippedAtTheirSize();
    void dialogShowsThemInTheirFrames();
};

void tst_dialogpictures::shippedAtTheirSize_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("layout");
    QTest::newRow("photo page") << 0 << photoLayoutForStyle(QStringLiteral("M1A"));
    QTest::newRow("dates page") << 1 << datesLayoutForStyle(QLatin1Char('A'));
    QTest::newRow("cover") << 2 << coverLayoutForStyle(QStringLiteral("C6"));
}

void tst_dialogpictures::shippedAtTheirSize() {
    QFETCH(int, index);
    QFETCH(QString, layout);
    const DialogPicture& pic = kDialogPictures[index];
    QCOMPARE(QLatin1String(pic.layout), layout);
    const QString path =
        QDir(Paths::shipped()).filePath(QStringLiteral("sources/") + QLatin1String(pic.file));
    QImage img;
    QVERIFY2(img.load(path, "JPG"), qPrintable(path));
    QCOMPARE(img.size(), pic.size);
    QVERIFY2(detail(img) > 0.2, qPrintable(path)); // a rendered page, not a blank or flat box
}

void tst_dialogpictures::dialogShowsThemInTheirFrames() {
    testing::WallFixture f;
    f.addProject(QStringLiteral("Sample"));
    WallPrintDialog d(QStringLiteral("Sample"), "C6", " ", "M1A", 6, 2026, " ");
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto settle = [&] {
        d.adjustSize();
        QCoreApplication::processEvents();
    };
    auto check = [&](const char* image, const char* frame, QSize size) {
        auto* l = d.control<QLabel>(QLatin1String(image));
        QVERIFY(l->isVisible());
        QCOMPARE(l->pixmap().size(), size);
        QVERIFY2(inDialog(d.control(QLatin1String(frame))).contains(inDialog(l)), image);
    };
    // The bottom of the dialog's columns: the Close button on the left, the last note on the right.
    auto columns = [&] {
        return std::pair{inDialog(d.control(QStringLiteral("Command3"))).bottom(),
                         inDialog(d.control(QStringLiteral("Label42"))).bottom()};
    };

    settle();
    const QSize opened = d.size();
    check("Image6", "Shape2", kDialogPictures[0].size);
    check("Image5", "Shape5", kDialogPictures[1].size);
    const auto [left, right] = columns();
    QVERIFY2(left <= right, qPrintable(QStringLiteral("%1 > %2").arg(left).arg(right)));
    snap(d, "printwallcalendar-onemonth.png");

    d.setDatesStyle(QLatin1Char('C')); // "Family Planner": the names page shows too
    settle();
    const auto [plannerLeft, plannerRight] = columns();
    QVERIFY2(plannerLeft <= plannerRight,
             qPrintable(QStringLiteral("%1 > %2").arg(plannerLeft).arg(plannerRight)));
    snap(d, "printwallcalendar-familyplanner.png");

    d.setMode(WallPrintDialog::Cover);
    settle();
    check("Image8", "Shape1", kDialogPictures[2].size);
    QVERIFY(d.width() <= opened.width() && d.height() <= opened.height()); // nor grows the dialog
    snap(d, "printwallcalendar-cover.png");
}

QTEST_MAIN(tst_dialogpictures)
#include "tst_dialogpictures.moc"

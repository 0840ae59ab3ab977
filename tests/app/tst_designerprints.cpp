// From a new project to the PDF of a month, as a user goes: a fresh installation root, New
// Project's rows, the designer opened by form name, a photo chosen for a slot, Save, and the
// real print dialog's Create PDF. The PDF is read back: its page size, the photo in it and,
// for the annual page, the year. A designer's month title shows in the colour the page prints it.
#include "app/screens.h"
#include "designer/designerform.h"
#include "designer/photopage.h"
#include "designer/photoslot.h"
#include "freshroot.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/report/themeart.h"
#include "platform/ui/screenargs.h"
#include "platform/ui/scriptedprompter.h"
#include "shell/installroot.h"
#include "shell/projects.h"
#include "shell/schema.h"
#include "shell/scratchtables.h"
#include "themes/themetable.h"
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <poppler-qt6.h>

using namespace calendra;

namespace {

const QColor kPhoto(220, 30, 190); // a colour no theme or layout prints

QPushButton* buttonCaptioned(QWidget* w, const QString& caption) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == caption && b->isVisible())
            return b;
    return nullptr;
}

// Pixels of the rendered page close to the photo's colour.
int photoPixels(const QImage& page) {
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            n += qAbs(c.red() - kPhoto.red()) + qAbs(c.green() - kPhoto.green()) +
                     qAbs(c.blue() - kPhoto.blue()) <
                 40;
        }
    return n;
}

// The colour the word `word` prints in on `page` (rendered at `dpi`): a text's strokes are one
// colour, the most frequent one inside its box that stands out from the ground at the box's edge.
// Invalid when the word is not on the page.
QColor printedColour(Poppler::Page& page, const QString& word, double dpi) {
    QRectF box;
    for (const auto& t : page.textList())
        if (t->text() == word)
            box = t->boundingBox();
    if (box.isEmpty())
        return {};
    const QImage img = page.renderToImage(dpi, dpi).convertToFormat(QImage::Format_RGB32);
    const QRect r =
        QRectF(box.x() * dpi / 72, box.y() * dpi / 72, box.width() * dpi / 72, box.height() * dpi / 72)
            .toAlignedRect()
            .intersected(img.rect());
    double edge = 0;
    for (int x = r.left(); x <= r.right(); ++x)
        edge +=
            report::luminance(img.pixelColor(x, r.top())) + report::luminance(img.pixelColor(x, r.bottom()));
    edge /= 2 * r.width();
    QHash<QRgb, int> inside;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++inside[img.pixel(x, y)];
    QRgb best = 0;
    int n = 0;
    for (auto it = inside.begin(); it != inside.end(); ++it)
        if (it.value() > n && report::contrast(report::luminance(QColor(it.key())), edge) >= 3)
            best = it.key(), n = it.value();
    return n ? QColor(best) : QColor();
}

} // namespace

class tst_designerprints : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { app::registerScreens(); }
    void photoReachesThePdf_data();
    void photoReachesThePdf();
    void monthlyButtonsShowTheirPictures();
    void titleShowsAsItPrints_data();
    void titleShowsAsItPrints();
};

void tst_designerprints::photoReachesThePdf_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QSizeF>("points");
    QTest::newRow("annual") << "picalendarannual"
                            << "nbackcover.pdf" << QSizeF(612, 792);
    QTest::newRow("mini wall") << "miniwall"
                               << "bjanuarymw.pdf" << QSizeF(612, 792);
    QTest::newRow("cd case") << "cdcase"
                             << "bjanuarycd.pdf" << QSizeF(4.787 * 72, 5.537 * 72);
    QTest::newRow("desk") << "picdesk"
                          << "bjanuarydesk.pdf" << QSizeF(612, 306);
}

void tst_designerprints::photoReachesThePdf() {
    QFETCH(QString, form);
    QFETCH(QString, pdf);
    QFETCH(QSizeF, points);
    testing::FreshRoot root(QDate(2027, 1, 10));
    {
        db::DataSession s;
        QCOMPARE(shell::createProject(s, QStringLiteral("Family"), 1, 2027), shell::CreateResult::Created);
    }
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(kPhoto);
    const QString photoPath = root.dir.filePath(QStringLiteral("photo.jpg"));
    QVERIFY(photo.save(photoPath, "JPG", 90));

    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    sp.answerPicture(photoPath);
    bool designerRan = false, printRan = false;
    sp.onExec([&](QDialog* d) {
        designerRan = true;
        designer::PhotoSlot* slot = nullptr;
        for (auto* s : d->findChildren<designer::PhotoSlot*>())
            if (s->isVisible() && !slot)
                slot = s;
        if (!slot)
            return int(QDialog::Rejected);
        QTest::mouseClick(slot, Qt::LeftButton);
        if (QPushButton* save = buttonCaptioned(d, QStringLiteral(" Save")))
            save->click();
        if (QPushButton* print = buttonCaptioned(d, QStringLiteral(" Preview / Print")))
            print->click();
        return int(QDialog::Rejected);
    });
    sp.onExec([&](QDialog* d) {
        printRan = true;
        if (auto* create = d->findChild<QPushButton*>(QStringLiteral("Command3")))
            create->click();
        return int(QDialog::Rejected);
    });
    ui::open(form, nullptr, ui::DesignerArgs{QStringLiteral("Family")});
    QVERIFY(designerRan);
    QVERIFY2(printRan, qPrintable(sp.execed.join(u',')));
    QVERIFY2(sp.messages.isEmpty(), qPrintable(sp.messages.join(u'\n')));

    const QStringList files = QDir(Paths::pdf()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, QStringList{pdf});
    const QString file = QDir(Paths::pdf()).filePath(pdf);
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY2(raw.readAll().contains("/DCTDecode"), "no JPEG image in the PDF"); // the photo is one
    auto doc = Poppler::Document::load(file);
    QVERIFY(doc);
    QCOMPARE(doc->numPages(), 1);
    std::unique_ptr<Poppler::Page> page = doc->page(0);
    const QSizeF size = page->pageSizeF();
    QVERIFY2(qAbs(size.width() - points.width()) < 0.5 && qAbs(size.height() - points.height()) < 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    // The photo shows on the page (a square inch of it at least, rendered at 24 dpi).
    QVERIFY2(photoPixels(page->renderToImage(24, 24)) > 24 * 24, "the photo is not on the page");
    if (form == QLatin1String("picalendarannual"))
        QVERIFY(page->text(QRectF()).contains(QLatin1String("2027")));
}

// The monthly designer's command buttons carry the designers' pictures, as the others' do.
void tst_designerprints::monthlyButtonsShowTheirPictures() {
    testing::FreshRoot root(QDate(2027, 1, 10));
    {
        db::DataSession s;
        QCOMPARE(shell::createProject(s, QStringLiteral("Family"), 1, 2027), shell::CreateResult::Created);
    }
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QStringList bare;
    sp.onExec([&](QDialog* d) {
        for (const char* name : {"Command3", "Command2", "Command6", "Command11"}) {
            auto* b = d->findChild<QPushButton*>(QLatin1String(name));
            if (!b || b->icon().isNull())
                bare << QLatin1String(name);
        }
        return int(QDialog::Rejected);
    });
    ui::open(QStringLiteral("picalendarmonthly"), nullptr, ui::DesignerArgs{QStringLiteral("Family")});
    QCOMPARE(sp.execed, QStringList{QStringLiteral("picalendarmonthly")});
    QCOMPARE(bare, QStringList());
}

void tst_designerprints::titleShowsAsItPrints_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("band"); // print lays a band behind the title: no colour reads on the art
    // Seaside's dark title prints darker where the sea meets the sky, Ocean Gradient's white reads
    // on the deep end of its gradient, the tartan takes a band, Navy Classic's colour reads as it is.
    const struct {
        const char *name, *form, *pdf;
    } kinds[] = {{"mini wall", "miniwall", "bjanuarymw.pdf"},
                 {"cd case", "cdcase", "bjanuarycd.pdf"},
                 {"desk", "picdesk", "bjanuarydesk.pdf"}};
    for (const auto& k : kinds)
        for (const char* theme : {"Seaside", "Ocean Gradient", "Highland Tartan", "Navy Classic"})
            QTest::addRow("%s %s", k.name, theme)
                << k.form << k.pdf << theme << (QByteArray(theme) == "Highland Tartan");
}

void tst_designerprints::titleShowsAsItPrints() {
    QFETCH(QString, form);
    QFETCH(QString, pdf);
    QFETCH(QString, theme);
    QFETCH(bool, band);
    testing::FreshRoot root(QDate(2027, 1, 10));
    {
        db::DataSession s;
        QCOMPARE(shell::createProject(s, QStringLiteral("Family"), 1, 2027), shell::CreateResult::Created);
        const QString table =
            form == QLatin1String("miniwall") ? QStringLiteral("cminiwall") : QStringLiteral("ccdcaseimages");
        db::Cursor& c = s.use(table);
        QVERIFY(c.locate([](const db::Record& r) { return r.number(QStringLiteral("it_month")) == 1; }));
        c.replace(QStringLiteral("it_theme"), theme);
    }
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QColor shown;
    QImage label;
    sp.onExec([&](QDialog* d) {
        auto* f = qobject_cast<designer::DesignerForm*>(d);
        if (!f)
            return int(QDialog::Rejected);
        if (auto* title = f->photoPage(f->currentPage())->findChild<QLabel*>(QStringLiteral("Label3"))) {
            shown = title->palette().color(QPalette::WindowText);
            label = title->grab().toImage();
        }
        if (QPushButton* print = buttonCaptioned(d, QStringLiteral(" Preview / Print")))
            print->click();
        return int(QDialog::Rejected);
    });
    sp.onExec([&](QDialog* d) {
        if (auto* create = d->findChild<QPushButton*>(QStringLiteral("Command3")))
            create->click();
        return int(QDialog::Rejected);
    });
    ui::open(form, nullptr, ui::DesignerArgs{QStringLiteral("Family")});
    QVERIFY2(shown.isValid(), "no month title on show");
    auto doc = Poppler::Document::load(QDir(Paths::pdf()).filePath(pdf));
    QVERIFY(doc);
    std::unique_ptr<Poppler::Page> page = doc->page(0);
    const QColor printed = printedColour(*page, QStringLiteral("January"), 150);
    QVERIFY2(printed.isValid(), "no January on the page");
    QCOMPARE(shown.name(), printed.name());
    // The band the page prints shows behind the title on screen too: one flat colour, the most
    // frequent of the label's after the text's, that the text reads on.
    if (band) {
        QHash<QRgb, int> counts;
        for (int y = 0; y < label.height(); ++y)
            for (int x = 0; x < label.width(); ++x)
                ++counts[label.pixel(x, y)];
        counts.remove(shown.rgb());
        QRgb most = 0;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it.value() > counts.value(most))
                most = it.key();
        QVERIFY2(counts.value(most) * 40 > label.width() * label.height() &&
                     report::contrast(report::luminance(QColor(most)), report::luminance(shown)) >= 4.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(QColor(most).name()).arg(counts.value(most))));
    }
}

QTEST_MAIN(tst_designerprints)
#include "tst_designerprints.moc"

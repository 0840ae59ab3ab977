// Every style a month-tab designer offers prints the photos its page shows: for each code of the
// designer's own style picker, a new project's January takes the code, every slot of the layout
// page on show gets a distinct photo (the row holds all four photos, so a photo the page does
// not show must not print either), and the month goes through the kind's print dialog to a PDF.
// The photos found on the page are checked against the slots: which photo, where, what shape,
// and that the slot shows the part of the photo that the paper carries.
#include "app/screens.h"
#include "cdcase/cdcase.h"
#include "designer/designerform.h"
#include "designer/photopage.h"
#include "designer/photoslot.h"
#include "designer/stylepicker.h"
#include "desk/picdesk.h"
#include "miniwall/miniwall.h"
#include "monthly/picalendarmonthly.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/report/printing.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/scriptedprompter.h"
#include "shell/installroot.h"
#include "shell/projects.h"
#include "shell/schema.h"
#include "shell/scratchtables.h"
#include "themes/themetable.h"
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <poppler-qt6.h>

using namespace calendra;

namespace {

// Photo N is a checkerboard of two colours of its own, six cells by four (landscape photos 1
// and 3) or four by six (portrait photos 2 and 4), so that its colours say which photo a part
// of the page is and its cells show which part of it is shown.
const QColor kColours[4][2] = {{QColor(235, 35, 35), QColor(240, 140, 200)},
                               {QColor(30, 200, 60), QColor(150, 235, 60)},
                               {QColor(40, 70, 235), QColor(60, 210, 235)},
                               {QColor(240, 200, 30), QColor(170, 60, 220)}};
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

bool near(QRgb px, const QColor& c) {
    return qAbs(qRed(px) - c.red()) + qAbs(qGreen(px) - c.green()) + qAbs(qBlue(px) - c.blue()) < 70;
}
bool ofPhoto(const QImage& img, int x, int y, int n) {
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return false;
    const QRgb px = img.pixel(x, y);
    return near(px, kColours[n - 1][0]) || near(px, kColours[n - 1][1]);
}

// Where photo N shows on the page: the bounds of the pixels of its colours whose neighbours are
// of its colours too (a thin text in a like colour is not a photo); empty when it is not there.
QRect photoBox(const QImage& page, int n) {
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (ofPhoto(page, x, y, n) && ofPhoto(page, x - 1, y, n) && ofPhoto(page, x + 1, y, n) &&
                ofPhoto(page, x, y - 1, n) && ofPhoto(page, x, y + 1, n))
                box |= QRect(x, y, 1, 1);
    return box.width() > 4 && box.height() > 4 ? box.adjusted(-1, -1, 1, 1) : QRect();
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
};

void tst_printedslots::everyStylePrintsItsSlots_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("pdf");    // empty: printed from the preview
    QTest::addColumn<QString>("styles"); // the folder of the style pictures rendered from the layouts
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
                << QString::fromLatin1(k.styles);
}

void tst_printedslots::everyStylePrintsItsSlots() {
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(QString, code);
    QFETCH(QString, pdf);
    QFETCH(QString, styles);
    QTemporaryDir dir;
    struct Closer {
        ~Closer() {
            designer::DesignerForm::setToday(QDate());
            db::Database::instance().close();
            shell::unlockInstallRoot();
        }
    } closer;
    Paths::setRoot(dir.path());
    shell::registerTables();
    themes::registerThemeTable();
    shell::registerScratchTables();
    shell::prepareInstallRoot();
    designer::DesignerForm::setToday(QDate(2027, 1, 10));
    QStringList photos;
    for (int n = 1; n <= 4; ++n) {
        photos << dir.filePath(QStringLiteral("photo%1.jpg").arg(n));
        QVERIFY(photoImage(n).save(photos.last(), "JPG", 95));
    }
    {
        db::DataSession s;
        QCOMPARE(shell::createProject(s, QStringLiteral("Family"), 1, 2027), shell::CreateResult::Created);
        db::Cursor& c = s.use(table);
        QVERIFY(c.locate([](const db::Record& r) {
            return r.text(QStringLiteral("it_calname")).trimmed() == QLatin1String("Family") &&
                   r.number(QStringLiteral("it_month")) == 1;
        }));
        c.replace(QStringLiteral("it_style"), code);
        for (int n = 1; n <= 4; ++n)
            c.replace(QStringLiteral("it_img%1").arg(n), photos[n - 1]);
    }

    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    const QString out = dir.filePath(QStringLiteral("preview.pdf"));
    QVector<Slot> onShow;
    QSizeF frame;
    QImage thumbnail; // the picker's picture of the style, where it has one
    bool printRan = false;
    sp.onExec([&](QDialog* d) {
        auto* f = qobject_cast<designer::DesignerForm*>(d);
        if (!f)
            return int(QDialog::Rejected);
        if (designer::StyleThumbnail* t = f->picker(0)->thumbnail(code))
            thumbnail = t->pixmap().toImage();
        designer::PhotoPage* page = f->photoPage(f->currentPage());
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
        } else if (auto* create = d->findChild<QPushButton*>(QStringLiteral("Command3"))) {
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
    ui::openDialog(form, nullptr, {QStringLiteral("Family")});
    QVERIFY2(printRan, qPrintable(sp.execed.join(u',')));
    QVERIFY2(sp.messages.isEmpty(), qPrintable(sp.messages.join(u'\n')));

    const QString file = pdf.isEmpty() ? out : QDir(Paths::pdf()).filePath(pdf);
    auto doc = Poppler::Document::load(file);
    QVERIFY2(doc, qPrintable(file));
    QCOMPARE(doc->numPages(), 1);
    const QImage page = doc->page(0)->renderToImage(kDpi, kDpi).convertToFormat(QImage::Format_RGB32);

    // The picker shows the style as its layout prints, rendered from it at build time.
    if (!thumbnail.isNull()) {
        const QImage rendered(
            QDir(Paths::sources()).filePath(QStringLiteral("images/styles/%1/%2.jpg").arg(styles, code)));
        QVERIFY2(!rendered.isNull() && difference(thumbnail, rendered) < 8,
                 "the thumbnail is not the printed page");
    }

    // The photos printed are the slots' photos, each once.
    QMap<int, QRect> printed;
    for (int n = 1; n <= 4; ++n)
        if (const QRect b = photoBox(page, n); !b.isEmpty())
            printed.insert(n, b);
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
        const double diff = difference(s.shown, paper);
        QVERIFY2(diff < 20,
                 qPrintable(what + QStringLiteral(": the slot shows another part (%1)").arg(diff)));
    }
}

QTEST_MAIN(tst_printedslots)
#include "tst_printedslots.moc"

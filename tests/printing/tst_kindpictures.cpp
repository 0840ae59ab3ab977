// Every layout of the annual, CD-case, desk, mini wall and monthly calendars, rendered for a
// sample project as its print run prepares it (month pass, restyle, colouring): each page must
// show its photos, month grid and texts. With CALENDRA_DOCS_DIR set the pictures are written
// there (docs/kindlayouts).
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
#include "printing/support_kinds.h"
#include "restyle/datecolor.h"
#include "restyle/restyle.h"
#include <QButtonGroup>
#include <QDir>
#include <QRadioButton>
#include <QtTest>

using namespace calendra;
using namespace calendra::printing;
using calendra::testing::KindFixture;

namespace {

// How much of the page is ink (not paper white): a page that printed nothing has none.
double inkShare(const QImage& img) {
    // Only every third pixel in each direction is sampled, about one in nine. A 1100 x 850 image
    // gives 367 x 284 = 104,228 samples, so a limit of 0.08 asks for at least 8,339 dark ones.
    // Greys of 235 and above count as paper, which keeps pale tints out of the share.
    int ink = 0, all = 0;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3, ++all)
            if (qGray(img.pixel(x, y)) < 235)
                ++ink;
    // An image without pixels yields 0 rather than a division by zero, so it fails the ink limit
    // in snap() like a blank page.
    return all ? double(ink) / all : 0;
}

// The pages are drawn in "Meadow", a picture theme of the fixture's own; for the docs pictures,
// CALENDRA_DOCS_THEME names a shipped theme instead.
QString themeName() {
    return qEnvironmentVariable("CALENDRA_DOCS_THEME", QStringLiteral("Meadow"));
}

// The sample data and the record of what was drawn from it. The constructor fills the fixture's
// tables before a dialog reads them, and snap() adds each layout that passes its checks to
// `written`, which the test compares with the full list of names at the end.
struct Sample {
    KindFixture f;
    QStringList written;
    Sample() {
        f.addTheme(QStringLiteral("Meadow"), QColor(40, 100, 60), QColor(52, 84, 58));
        // The project takes the theme named by the environment, while the setTheme calls here
        // always style Meadow. With CALENDRA_DOCS_THEME set to another theme, those settings are
        // not the ones the project names.
        f.addKindProject(QStringLiteral("Garden"), QStringLiteral("A1"), themeName());
        f.setTheme(QStringLiteral("Meadow"), QStringLiteral("aevntred"), 200);
        f.setTheme(QStringLiteral("Meadow"), QStringLiteral("aevntgreen"), 30);
        f.setTheme(QStringLiteral("Meadow"), QStringLiteral("aevntblue"), 30);
        f.setTheme(QStringLiteral("Meadow"), QStringLiteral("amopenr"), 255);
        f.setTheme(QStringLiteral("Meadow"), QStringLiteral("amopeng"), 255);
        f.setTheme(QStringLiteral("Meadow"), QStringLiteral("amopenb"), 255);
        f.setTheme(QStringLiteral("Meadow"), QStringLiteral("captionr"), 240);
        f.setTheme(QStringLiteral("Meadow"), QStringLiteral("captiong"), 240);
        f.setTheme(QStringLiteral("Meadow"), QStringLiteral("captionb"), 230);
        f.setTheme(QStringLiteral("Meadow"), QStringLiteral("datesbackr"), 255);
        f.setTheme(QStringLiteral("Meadow"), QStringLiteral("datesbackg"), 255);
        f.setTheme(QStringLiteral("Meadow"), QStringLiteral("datesbackb"), 250);
        // A picture border, as most shipped themes have.
        f.setTheme(QStringLiteral("Meadow"), QStringLiteral("bordertypa"), 0);
        f.setTheme(QStringLiteral("Meadow"), QStringLiteral("bordertypb"), 1);
        f.setTheme(QStringLiteral("Meadow"), QStringLiteral("imagem"),
                   QStringLiteral("images/borders/highland_tartan.jpg"));
        // The text sizes come from the shared table of field and size pairs, so a field added
        // there reaches this theme without a change here.
        for (const auto& [field, size] : printing::standardTextSizes())
            f.setTheme(QStringLiteral("Meadow"), QLatin1String(field), size);
        f.placeSamplePhotos(QStringLiteral("Garden"), QSize(900, 640));
        f.setWall(QStringLiteral("Garden"), -1, QStringLiteral("wl_co1txt"),
                  QStringLiteral("Greenleaf Nursery"));
        f.setWall(QStringLiteral("Garden"), -1, QStringLiteral("wl_co2txt"),
                  QStringLiteral("12 Orchard Lane, Millbrook"));
        f.setWall(QStringLiteral("Garden"), -1, QStringLiteral("wl_co3txt"),
                  QStringLiteral("555-0142 · greenleaf.example"));
        f.setWall(QStringLiteral("Garden"), -1, QStringLiteral("wl_co4txt"),
                  QStringLiteral("Growing with you since 1982"));
        // Two texts in each month give a page something to show in its day cells whichever month
        // it prints. April, the month most dialogs below are opened on, ends up with texts on the
        // 4th, 17th and 22nd and a holiday on the 20th.
        for (int m = 1; m <= 12; ++m) {
            f.setDayText(QStringLiteral("Garden"), m, 4, QStringLiteral("Sow seeds"));
            f.setDayText(QStringLiteral("Garden"), m, 17, QStringLiteral("Garden club meeting"));
        }
        f.setDayText(QStringLiteral("Garden"), 4, 22, QStringLiteral("Earth Day walk"));
        // The loop has already given July 4 a text, so this call names the same day again and has
        // to stay after the loop.
        f.setDayText(QStringLiteral("Garden"), 7, 4, QStringLiteral("Picnic in the park"));
        f.addHoliday(QDate(2025, 4, 20), QStringLiteral("Easter"));
        db::DataSession s;
        db::Cursor& phones = s.use(QStringLiteral("phonenumbers"));
        // replace() writes to the record the cursor stands on, so the project's own row must be
        // located first.
        phones.locate([](const db::Record& r) { return r.text("calname") == QLatin1String("Garden"); });
        // Entries are separated by CR LF, and the doubled one leaves an empty line between two
        // groups, so the list is tried with a gap in it.
        phones.replace(QStringLiteral("numbers"),
                       QStringLiteral("Mum and Dad  555-0101\r\nGrandma Rose  555-0117\r\n\r\n"
                                      "Dr. Patel  555-0160\r\nVet  555-0188\r\nGreenleaf Nursery  555-0142"));
        db::Cursor& days = s.use(QStringLiteral("days"));
        days.goTop();
        days.replace(
            {{"name1", "Anna"}, {"name2", "Ben"}, {"name3", "Clara"}, {"name4", "Dad"}, {"holiday", "*"}});
        db::Cursor& packrat = s.use(QStringLiteral("packrat"));
        packrat.goTop();
        packrat.replace({{"covertext", "The Garden Calendar"}, {"caption", "Spring at the allotment"}});
    }
    // The page as the run has it now: written to the docs folder when asked, and checked.
    // The dialog as the user sees it, beside the pages (docs only).
    void screen(QWidget& dialog) {
        // The folder is not created here. The test calls screen() only after the annual pages have
        // gone through snap(), which makes it; keep a snap ahead of the first screen.
        const QString dir = qEnvironmentVariable("CALENDRA_DOCS_DIR");
        if (dir.isEmpty())
            return;
        dialog.show();
        dialog.grab().save(
            QDir(dir).filePath(QStringLiteral("dialog-") + dialog.objectName() + QStringLiteral(".png")));
        dialog.hide();
    }
    // Opens the layout by name at the moment of the call, so it must run while the print run's
    // prepared version is in place. `host` supplies the values its expressions ask for and
    // `driver` names the table the report runs over. A failed check returns from here at once: no
    // picture is written and the layout stays out of `written`.
    void snap(const QString& layout, Host& host, const QString& driver) {
        report::RenderOptions opt;
        opt.driver = driver;
        const report::Layout l = report::Layout::open(layout);
        const QImage img = report::renderImage(l, host, QSize(1100, 1100), 1, opt);
        // These four layouts are held to a much lower ink limit, 0.005 instead of 0.08, and skip
        // the border check. The comparison is case sensitive, so the names must be spelled exactly
        // as the callers pass them.
        const bool restyled =
            !QStringList{"printAlldates", "cdcalendar4", "deskcover", "monthly4save"}.contains(layout);
        QVERIFY2(inkShare(img) > (restyled ? 0.08 : 0.005), qPrintable(layout));
        // The border check needs a theme whose border picture is known, which holds for Meadow as
        // set up above but not for whatever theme the environment may name.
        if (restyled && themeName() == QLatin1String("Meadow")) { // the border picture prints on the border
            const testing::BorderPicture b = testing::borderPicture(l, host, opt);
            QVERIFY2(b.borders >= 1, qPrintable(layout));
            QVERIFY2(b.share > 0.01, qPrintable(QStringLiteral("%1: %2").arg(layout).arg(b.share)));
            QVERIFY2(b.distance < 24, qPrintable(QStringLiteral("%1: %2").arg(layout).arg(b.distance)));
        }
        const QString dir = qEnvironmentVariable("CALENDRA_DOCS_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            // File names are in lower case, so printAlldates becomes printalldates.png, and a
            // layout snapped twice keeps the later picture.
            img.scaled(640, 640, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                .save(QDir(dir).filePath(layout.toLower() + QStringLiteral(".png")));
        }
        written << layout;
    }
};

} // namespace

class tst_kindpictures : public QObject {
    Q_OBJECT
  private slots:
    void everyLayoutIsADesignedPage();
};

// Each block queues a handler, then calls the dialog's print method; the handler snaps the page
// when the run opens its dialog, in the middle of the print. Queueing has to come before the print
// call.
void tst_kindpictures::everyLayoutIsADesignedPage() {
    Sample s;
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // The handlers outlive this call, so `layout` and `driver` are copied into them, while the
    // dialog is held by reference and must stay alive until its print method has returned.
    auto snapping = [&](PrintDialog& d, const std::function<QString()>& layout, const QString& driver,
                        int count) {
        for (int i = 0; i < count; ++i)
            sp.onExec([&, layout, driver](QDialog*) {
                // The name is asked for only now, not when the handler was queued:
                // layoutsRun().last() has an entry to return only once the run has started.
                s.snap(layout(), d, driver);
                // The dialog reports itself as cancelled once its page has been taken.
                return int(QDialog::Rejected);
            });
    };
    // Annual: every layout code, then the dates list.
    {
        const QStringList codes{"1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b"};
        for (const QString& code : codes) {
            AnnualPrintDialog d(QStringLiteral("Garden"), QString(), code, 2025, 0);
            snapping(
                d, [code] { return restyle::annualLayout(code); }, QStringLiteral("days"), 1);
            d.previewPrint();
        }
        AnnualPrintDialog d(QStringLiteral("Garden"), QString(), QStringLiteral("1"), 2025, 0);
        s.screen(d);
        snapping(
            d, [] { return QStringLiteral("printAlldates"); }, QStringLiteral("tempdates"), 1);
        d.printDatesList();
    }
    // CD case: each style's card in April, its PDF twin, and the dates-on-back card.
    for (const char* style : {"A1", "A2", "B1", "B2", "C1", "C2"}) {
        // The style is stored in the project's table before the dialog is built with the same
        // code, so the two agree.
        s.f.setKind(QStringLiteral("ccdcaseimages"), QStringLiteral("Garden"), -1, QStringLiteral("it_style"),
                    QLatin1String(style));
        CdCasePrintDialog d(QStringLiteral("Garden"), QLatin1String(style), 4, 2025, QString());
        snapping(
            d, [&d] { return d.layoutsRun().last(); }, QStringLiteral("days"), 1);
        d.printCards();
        d.createPdf();
        // No handler is queued for the PDF, so its page is taken after createPdf() returns; last()
        // now names the layout of that run rather than the card printed before it.
        s.snap(d.layoutsRun().last(), d, QStringLiteral("days"));
        if (QLatin1String(style) == QLatin1String("A1")) {
            s.screen(d);
            snapping(
                d, [] { return QStringLiteral("cdcalendar4"); }, QStringLiteral("phonenumbers"), 1);
            d.printBack();
        }
    }
    // Desk: a month page and the base page.
    {
        DeskPrintDialog d(QStringLiteral("Garden"), QStringLiteral("A1"), 4, 2025);
        s.screen(d);
        snapping(
            d, [] { return QStringLiteral("deskcalendar"); }, QStringLiteral("days"), 1);
        d.printMonths();
        snapping(
            d, [] { return QStringLiteral("deskcover"); }, QStringLiteral("phonenumbers"), 1);
        d.printBase();
    }
    // Mini wall and monthly: every style.
    for (const char* style : {"A1", "A2", "B1", "B2"}) {
        s.f.setKind(QStringLiteral("cminiwall"), QStringLiteral("Garden"), -1, QStringLiteral("it_style"),
                    QLatin1String(style));
        MiniWallPrintDialog d(QStringLiteral("Garden"), QLatin1String(style), 4, 2025);
        if (QLatin1String(style) == QLatin1String("A1"))
            s.screen(d);
        snapping(
            d, [&d] { return d.layoutsRun().last(); }, QStringLiteral("days"), 1);
        d.printMonths();
    }
    // This session stays open for the whole loop with csettings on the theme's row. Both the
    // restyling and every monthly dialog read from it, so its position must not move in between.
    db::DataSession designer;
    designer.use(QStringLiteral("csettings")).locate([](const db::Record& r) {
        return r.text("themename").trimmed() == themeName();
    });
    for (const char* style : {"A1", "A2", "A3", "B1", "B2", "C1", "C2", "C3", "D1", "X4", "X9"}) {
        s.f.setKind(QStringLiteral("cmonthlyimages"), QStringLiteral("Garden"), -1,
                    QStringLiteral("it_style"), QLatin1String(style));
        MonthlyPrintDialog d(QStringLiteral("Garden"), QLatin1String(style), 4, 2025, designer);
        if (QLatin1String(style) == QLatin1String("A1"))
            s.screen(d);
        // monthly4 and monthly9 belong to no style code: shown in monthly6's place for the pictures.
        const QString extra = QLatin1String(style) == QLatin1String("X4")   ? QStringLiteral("monthly4")
                              : QLatin1String(style) == QLatin1String("X9") ? QStringLiteral("monthly9")
                                                                            : QString();
        // The monthly designer restyles its pages (all but C3's monthly4save) as the user themes
        // them; the preview prints the file.
        report::Layout page =
            report::Layout::open(extra.isEmpty() ? monthlyLayout(QLatin1String(style)) : extra);
        if (page.name != QLatin1String("monthly4save")) {
            restyle::commoncode(page, designer.at(QStringLiteral("csettings")).record(),
                                restyle::Variant::monthly());
            // Restyling changes only the copy in memory. Without the save, the preview and snap(),
            // which opens the layout again by name, would work from the old file.
            page.save();
        }
        snapping(
            d, [&d, extra] { return extra.isEmpty() ? d.layoutsRun().last() : extra; },
            QStringLiteral("days"), 1);
        d.previewPrint();
    }
    // All absent names are gathered before the check, so one failure lists every one. This also
    // catches a handler that was queued but never ran, and a snap that stopped at a failed check.
    QStringList missing;
    for (const QString& name : kindLayoutNames())
        if (!s.written.contains(name))
            missing << name;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
}

QTEST_MAIN(tst_kindpictures)
#include "tst_kindpictures.moc"

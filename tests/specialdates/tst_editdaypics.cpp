// The day-picture editor: the twelve month lists, picks, Save of all twelve months at once,
// the two list texts, and a picture that reaches its cell of the printed dates page.
#include "designer/designercommands.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/printdialog.h"
#include "printing/printwallcalendar.h"
#include "printing/support_wall.h"
#include "specialdates/editdaypics.h"
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>
#include <poppler-qt6.h>

using namespace calendra;
using namespace calendra::specialdates;
using calendra::testing::WallFixture;

namespace {

// Searches the whole widget tree by object name. An unknown name is recorded as a failure and ends
// this helper, not the test that called it.
void press(QWidget* screen, const QString& name) {
    auto* b = screen->findChild<QAbstractButton*>(name);
    QVERIFY2(b, qPrintable(name));
    b->click();
}

// Writes a plain 60 by 40 image below the test's root folder, in the format its suffix names, and
// returns the full path. That path is what the editor stores and what the tests compare.
QString picture(const QString& name, QColor colour) {
    QImage img(60, 40, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = QDir(Paths::root()).filePath(name);
    img.save(path);
    return path;
}

// Pictures are stored by grid cell, not by day: di_img14 is cell 14 whatever date falls there. A
// new session per call reads the table and not the editor's unsaved picks.
QString storedPicture(const QString& project, int month, int cell) {
    db::DataSession s;
    db::Cursor& c = s.use(QStringLiteral("cdayimages"));
    c.locate([&](const db::Record& r) {
        return r.text("di_calname") == project && int(r.number("di_month")) == month;
    });
    return c.text(QStringLiteral("di_img%1").arg(cell));
}

} // namespace

class tst_editdaypics : public QObject {
    Q_OBJECT
    std::unique_ptr<WallFixture> fx;
    std::unique_ptr<ui::ScriptedPrompter> sp;
    std::unique_ptr<ui::ScriptedPrompter::Scope> scope;

  private slots:
    void init() {
        fx = std::make_unique<WallFixture>();
        sp = std::make_unique<ui::ScriptedPrompter>();
        scope = std::make_unique<ui::ScriptedPrompter::Scope>(*sp);
    }
    void cleanup() {
        // The scope refers to the prompter and must be released first.
        scope.reset();
        sp.reset();
        fx.reset();
    }

    void openingShowsTheMonthsPicturesAndLists() {
        fx->addProject("Family", "September", 2008);
        // Its name begins with the other project's name, so its picture in cell 5 and its text on
        // the 16th would show up if rows were matched by prefix.
        fx->addProject("Family Club", "September", 2008);
        const QString red = picture("red.png", Qt::red), blue = picture("blue.png", Qt::blue);
        fx->setDayPicture("Family", 3, 1, red); // before the 1st of March 2009 (a Sunday: cell 1 is the 1st)
        fx->setDayPicture("Family", 3, 37, blue); // after the last day
        fx->setDayPicture("Family Club", 3, 5, red);
        fx->setDayText("Family", 3, 14, "Birthday");
        // A text of blanks counts as no text and must not give a line in the list.
        fx->setDayText("Family", 3, 15, "   ");
        fx->setDayText("Family Club", 3, 16, "Not ours");
        fx->addHoliday(QDate(2009, 3, 31), "Last day");
        fx->addHoliday(QDate(2009, 4, 1), "Next month");
        DayPictureEditor e("Family", 3, 2000);
        QCOMPARE(e.windowTitle(), QStringLiteral("Edit Calendar Thumbnails"));
        QCOMPARE(e.startYear(), 2009);
        QCOMPARE(e.grid()->dayBox(1)->text(), QStringLiteral("1"));
        QCOMPARE(e.grid()->dayBox(31)->text(), QStringLiteral("31"));
        // March 2009 fills cells 1 to 31. Cell 37 has no day, yet its picture is kept and shown,
        // since pictures belong to cells.
        QCOMPARE(e.grid()->dayBox(38)->text().trimmed(), QString());
        QVERIFY(e.cell(1)->hasPicture());
        QVERIFY(e.cell(37)->hasPicture());
        QVERIFY(!e.cell(5)->hasPicture());
        QCOMPARE(e.entry(3, 37), blue);
        const QChar cr(13);
        // The two lists write the month differently: "3/14" for the user's own texts, "03/31" for
        // holidays. Each entry ends in a carriage return, and neither list starts with a blank
        // here.
        QCOMPARE(e.props().get("mydates").toString(), QString("3/14 Birthday") + cr);
        QCOMPARE(e.props().get("holidays").toString(), QString("03/31 Last day") + cr);
        e.monthTabs()->setCurrentIndex(9); // October lies in 2008
        QCOMPARE(e.startYear(), 2008);
        // October has no stored pictures, so March's must be taken out of the cells, and must come
        // back when March is chosen again.
        QVERIFY(!e.cell(1)->hasPicture());
        QCOMPARE(e.props().get("mydates").toString(), QString());
        e.monthTabs()->setCurrentIndex(2);
        QVERIFY(e.cell(37)->hasPicture());
    }

    void picksAreSavedForAllMonthsAtOnce() {
        fx->addProject("Family", "January", 2026);
        const QString a = picture("a.png", Qt::green), b = picture("b.png", Qt::yellow);
        fx->setDayPicture("Family", 4, 10, a);
        // Rows 0 and 13 lie outside the twelve months; they are filled so that the test can see
        // whether Save touches them.
        fx->setDayPicture("Family", 0, 3, a);
        fx->setDayPicture("Family", 13, 3, b);
        DayPictureEditor e("Family", 3, 2026);
        // One queued answer serves one pick. The pick in April has none left and therefore counts
        // as cancelled.
        sp->answerPicture(a);
        press(&e, "Image14");
        e.monthTabs()->setCurrentIndex(6); // July
        sp->answerPicture(b);
        e.pick(2);
        e.monthTabs()->setCurrentIndex(3); // April: its stored picture, then a cancelled pick clears it
        QVERIFY(e.cell(10)->hasPicture());
        e.pick(10);
        QVERIFY(!e.cell(10)->hasPicture());
        e.monthTabs()->setCurrentIndex(2); // March shows its pick again before any Save
        QVERIFY(e.cell(14)->hasPicture());
        // The pick has survived two changes of tab but is still held by the editor alone: nothing
        // reaches the table before Save.
        QCOMPARE(storedPicture("Family", 3, 14), QString());
        press(&e, "Command1");
        QVERIFY(sp->messages.isEmpty());
        QCOMPARE(storedPicture("Family", 3, 14), a);
        QCOMPARE(storedPicture("Family", 7, 2), b);
        // The cleared cell is saved as well, so a cancelled pick erases the stored path.
        QCOMPARE(storedPicture("Family", 4, 10), QString());
        QCOMPARE(storedPicture("Family", 0, 3), a); // cover and back cover rows are never written
        QCOMPARE(storedPicture("Family", 13, 3), b);
        // Picks after the last Save are dropped by Close.
        sp->answerPicture(b);
        e.pick(20);
        press(&e, "Command2");
        QCOMPARE(storedPicture("Family", 3, 20), QString());
    }

    void monthsWithoutARowAreNamed() {
        fx->addProject("Family", "January", 2026);
        {
            db::DataSession s;
            db::Cursor& c = s.use("cdayimages");
            // Each search starts again after a removal, and the loop ends once no June or August
            // row is left.
            while (c.locate([](const db::Record& r) {
                const int m = int(r.number("di_month"));
                return m == 6 || m == 8;
            }))
                c.remove();
        }
        const QString a = picture("a.png", Qt::green);
        DayPictureEditor e("Family", 6, 2026);
        sp->answerPicture(a);
        // The pick for June is accepted although there is no row to hold it; the loss is reported
        // at Save.
        e.pick(5);
        e.monthTabs()->setCurrentIndex(4);
        sp->answerPicture(a);
        e.pick(5);
        press(&e, "Command1");
        // August is named too, although nothing was picked there: Save goes through the twelve
        // months and lists those without a row. May, which has one, is saved all the same.
        QCOMPARE(sp->messages.value(0),
                 QStringLiteral("The pictures of June, August were not saved: the project "
                                "has no picture row for that month."));
        QCOMPARE(storedPicture("Family", 5, 5), a);
    }

    void coverPageShowsNoMonth() {
        fx->addProject("Family", "January", 2026);
        const QString a = picture("a.png", Qt::green);
        DayPictureEditor e("Family", 13, 2031);
        QVERIFY(!e.monthShown());
        // Without a month the start-year rule does not apply, so the 2031 passed in is kept
        // although the project starts in 2026.
        QCOMPARE(e.startYear(), 2031);
        QCOMPARE(e.grid()->dayBox(5)->text().trimmed(), QString());
        sp->answerPicture(a);
        e.pick(5);
        QVERIFY(e.cell(5)->hasPicture());
        // The picture shows in the cell but must not slip into any month's entries, January's
        // above all, which is opened next.
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(e.entry(m, 5), QString());
        emit e.monthTabs()->tabBarClicked(0);
        QCOMPARE(e.pickedMonth(), 1);
        QVERIFY(!e.cell(5)->hasPicture());
        press(&e, "Label10");
        QCOMPARE(sp->urls, QStringList{designer::printServiceUrl("/holidayeventpictures.htm")});
    }

    void pictureReachesItsCellOnThePrintedPage() {
        fx->addProject("Family", "January", 2026);
        const QString magenta = picture("magenta.png", QColor(255, 0, 255));
        {
            // The editor lives in its own block and is saved and destroyed before printing, so the
            // page can get the picture from the stored row alone.
            DayPictureEditor e("Family", 3, 2026);
            sp->answerPicture(magenta);
            press(&e, "Image14"); // March 2026 starts on a Sunday: the 14th is in cell 14
            press(&e, "Command1");
        }
        printing::WallPrintDialog print("Family", "C1", " ", "M1A", 3, 2026, " ");
        press(&print, "Command5");
        auto doc = Poppler::Document::load(printing::pdfPath(printing::wallDatesFile(3)));
        QVERIFY(doc);
        std::unique_ptr<Poppler::Page> page(doc->page(0));
        QRectF day14, day13, day21;
        for (const auto& box : page->textList()) {
            QRectF* r = box->text() == "14"   ? &day14
                        : box->text() == "13" ? &day13
                        : box->text() == "21" ? &day21
                                              : nullptr;
            // Keeps the tallest box for each number, in case the page prints the same number
            // elsewhere in smaller type.
            if (r && box->boundingBox().height() > r->height())
                *r = box->boundingBox();
        }
        QVERIFY(!day14.isNull() && !day13.isNull() && !day21.isNull());
        // Poppler gives text boxes in points, 72 to the inch. At 72 dpi a pixel is one point, so
        // the pixel positions below can be compared with those boxes directly.
        const double dpi = 72;
        const QImage img = page->renderToImage(dpi, dpi);
        QRect found;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // The limits leave room for colours that scaling or smoothing has changed
                // slightly. The union grows from an empty rectangle to the bounds of all matching
                // pixels.
                if (c.red() > 200 && c.green() < 70 && c.blue() > 200)
                    found |= QRect(x, y, 1, 1);
            }
        QVERIFY2(!found.isNull(), "the picture is on the page");
        const double cellWidth = day14.left() - day13.left(), cellHeight = day21.top() - day14.top();
        const QPointF centre = QRectF(found).center();
        QVERIFY(std::abs(centre.x() - day14.center().x()) < cellWidth);
        // The number's place within the cell is not assumed: the centre may lie from half a cell
        // above its top to one cell below it.
        QVERIFY(centre.y() > day14.top() - cellHeight / 2 && centre.y() < day14.top() + cellHeight);
        // A picture that spills over its neighbours would still be centred correctly, so its width
        // is limited to the cell's, with a tenth to spare.
        QVERIFY(found.width() < cellWidth * 1.1);
    }
};

QTEST_MAIN(tst_editdaypics)
#include "tst_editdaypics.moc"

// The narrative dialog: page records held until Save, Edit Font written at once, colours by the
// swatch, the shared font picker's contract, and its life beside the designer: explicit keys, the
// designer's row never moved, closed with the designer. Saved corner texts print on photo pages.
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include "platform/report/layout.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/printwallcalendar.h"
#include "printing/support_wall.h"
#include "themes/sgetfont.h"
#include "wallextras/narrative.h"
#include "wallextras/support_wallextras.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace calendra;
using calendra::testing::wallField;
using calendra::testing::WallFixture;
using wallextras::narrative;

namespace {
// Keeps the font each dialog opened on.
struct FontPrompter : ui::ScriptedPrompter {
    QList<QFont> opened;
    // Records the font first and then lets the base class answer, so a cancelled dialog is
    // recorded too.
    std::optional<QFont> font(QWidget* p, const QFont& initial) override {
        opened << initial;
        return ScriptedPrompter::font(p, initial);
    }
};
QFont font(const QString& family, double size, bool bold, bool italic) {
    QFont f(family);
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}
} // namespace

class tst_narrative : public QObject {
    Q_OBJECT
  private slots:
    void opensOnThePassedPage_data();
    void opensOnThePassedPage();
    void saveWritesEveryRecordAndCloseDropsTheRest();
    void editFontIsStoredAtOnce();
    void editFontCancelledStoresThePreset();
    void fontPickerContract_data();
    void fontPickerContract();
    void livesBesideItsDesigner();
    void savedCornerTextsPrintInTheirFont();
};

// "page" is what the caller passes and "tab" the page expected in front. Page 13 has no tab of its
// own and falls back to 0, while 5 stays 5.
void tst_narrative::opensOnThePassedPage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("tab");
    QTest::newRow("cover") << 0 << 0;
    QTest::newRow("back cover shows the cover") << 13 << 0;
    QTest::newRow("May") << 5 << 5;
}

// The fields are stored under the expected tab, not under the passed page, so the back cover case
// also proves that the cover's texts are shown.
void tst_narrative::opensOnThePassedPage() {
    QFETCH(int, page);
    QFETCH(int, tab);
    WallFixture f;
    f.addProject("Garden");
    f.setWall("Garden", tab, "wl_urtxt", "upper right");
    f.setWall("Garden", tab, "wl_lltxt", "lower left");
    f.setWall("Garden", tab, "wl_fname", "Lato");
    f.setWall("Garden", tab, "wl_ftype", 7); // outside 0 to 3: neither bold nor italic
    narrative d("Garden", page, nullptr);
    QCOMPARE(d.findChild<QTabWidget*>("Pageframe1")->currentIndex(), tab);
    QCOMPARE(d.box(tab, 2)->toPlainText(), QString("upper right"));
    QCOMPARE(d.box(tab, 3)->toPlainText(), QString("lower left"));
    QCOMPARE(d.findChild<QLineEdit*>("Text1")->text(), QString("Lato"));
    QVERIFY(!d.box(tab, 1)->font().bold() && !d.box(tab, 1)->font().italic());
    // The dialog shows code 7 as plain, but an untouched save must put back 7 and size 0, not the
    // values it fell back to for display.
    d.save(); // at once: nothing changes
    QCOMPARE(wallField("Garden", tab, "wl_urtxt").toString(), QString("upper right"));
    QCOMPARE(wallField("Garden", tab, "wl_ftype").toInt(), 7);
    QCOMPARE(wallField("Garden", tab, "wl_fsize").toInt(), 0);
}

// Texts and colours stay in the dialog until save(), which writes all pages and not just the one
// in front. What is changed after it must vanish on close.
void tst_narrative::saveWritesEveryRecordAndCloseDropsTheRest() {
    WallFixture f;
    f.addProject("Garden");
    f.addProject("Garden Club");
    f.setWall("Garden", 13, "wl_ultxt", "back cover");
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    {
        narrative d("Garden", 1, nullptr);
        d.box(1, 1)->setPlainText("January upper left");
        d.selectPage(4);
        d.box(4, 4)->setPlainText("April lower right");
        // A colour is one number with red in the lowest byte: 10 + 20 * 256 + 30 * 65536 = 1971210
        // comes back as red 10, green 20, blue 30.
        sp.answerColor(10 + 20 * 256 + 30 * 65536);
        d.chooseColor();
        QCOMPARE(d.box(4, 1)->palette().color(QPalette::Text), QColor(10, 20, 30));
        d.selectPage(1);
        // Leaving page 1 for page 4 and coming back must not lose text that is not yet stored in
        // the table.
        QCOMPARE(d.box(1, 1)->toPlainText(), QString("January upper left"));
        QCOMPARE(d.props().get("jannarrative1").toString(), QString("January upper left"));
        d.save();
        QVERIFY(sp.messages.isEmpty());
        // Typed and coloured after Save, then closed: dropped.
        d.box(2, 1)->setPlainText("never saved");
        d.selectPage(2);
        sp.answerColor(255);
        // The one scripted answer, 255, is used up here, which makes the next call a cancelled
        // one.
        d.chooseColor();
        d.chooseColor(); // cancelled: nothing changes
        QCOMPARE(d.box(2, 1)->palette().color(QPalette::Text), QColor(255, 0, 0));
        d.findChild<QPushButton*>("Command3")->click();
    }
    QCOMPARE(wallField("Garden", 1, "wl_ultxt").toString(), QString("January upper left"));
    QCOMPARE(wallField("Garden", 4, "wl_lrtxt").toString(), QString("April lower right"));
    QCOMPARE(wallField("Garden", 4, "wl_r").toInt(), 10);
    QCOMPARE(wallField("Garden", 4, "wl_b").toInt(), 30);
    QCOMPARE(wallField("Garden", 2, "wl_ultxt").toString(), QString());
    // The swatch had turned the box red (255), yet the table keeps 0 because no save followed.
    QCOMPARE(wallField("Garden", 2, "wl_r").toInt(), 0);
    // The back cover has no page in this dialog, so a save over all records must leave its text
    // alone. The same goes for the project whose name merely begins with "Garden".
    QCOMPARE(wallField("Garden", 13, "wl_ultxt").toString(), QString("back cover"));
    QCOMPARE(wallField("Garden Club", 1, "wl_ultxt").toString(), QString());
}

// Unlike texts and colours, a font goes to the table as soon as it is picked. The reads inside the
// block come before save(), and those after it show that closing does not undo them.
void tst_narrative::editFontIsStoredAtOnce() {
    WallFixture f;
    f.addProject("Garden");
    // The rows written through page -1 include page 3, so its picker opens on Lato 11.
    f.setWall("Garden", -1, "wl_fname", "Lato");
    f.setWall("Garden", -1, "wl_fsize", 11);
    f.setWall("Garden", -1, "wl_ftype", 0);
    FontPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    {
        narrative d("Garden", 3, nullptr);
        sp.answerFont(font("EB Garamond", 14, true, true));
        d.editFont();
        QCOMPARE(sp.opened.size(), 1);
        QCOMPARE(sp.opened[0].family(), QString("Lato")); // code 0: name and size, no style
        QCOMPARE(sp.opened[0].pointSizeF(), 11.0);
        // The code adds 1 for bold and 2 for italic: both give 3, a plain font 0.
        QCOMPARE(wallField("Garden", 3, "wl_ftype").toInt(), 3);
        QCOMPARE(wallField("Garden", 3, "wl_fname").toString(), QString("EB Garamond"));
        QCOMPARE(wallField("Garden", 3, "wl_fsize").toInt(), 14);
        QVERIFY(d.box(3, 2)->font().bold() && d.box(3, 2)->font().italic());
        QCOMPARE(d.findChild<QLineEdit*>("Text2")->text(), QString("14"));
        // The second pick checks that the font goes to the page now in front, and the last lines
        // that page 3 kept its own.
        d.selectPage(6);
        sp.answerFont(font("Lato", 12, false, false));
        d.editFont();
        QCOMPARE(wallField("Garden", 6, "wl_ftype").toInt(), 0);
        d.save();
    } // closed after Save: the fonts stay
    QCOMPARE(wallField("Garden", 3, "wl_ftype").toInt(), 3);
    QCOMPARE(wallField("Garden", 6, "wl_fsize").toInt(), 12);
}

// Cancelling still writes: the missing name and the size 0 are replaced by Arial and 10, while the
// stored style 2 (italic) is kept.
void tst_narrative::editFontCancelledStoresThePreset() {
    WallFixture f;
    f.addProject("Garden");
    f.setWall("Garden", 2, "wl_fname", "");
    f.setWall("Garden", 2, "wl_fsize", 0);
    f.setWall("Garden", 2, "wl_ftype", 2);
    FontPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    narrative d("Garden", 2, nullptr);
    d.editFont();                                // cancelled
    QCOMPARE(sp.opened.value(0).italic(), true); // name, size and style letters
    QCOMPARE(wallField("Garden", 2, "wl_fname").toString(), QString("Arial"));
    QCOMPARE(wallField("Garden", 2, "wl_fsize").toInt(), 10);
    QCOMPARE(wallField("Garden", 2, "wl_ftype").toInt(), 2);
    QCOMPARE(d.props().get("febfname").toString().trimmed(), QString("Arial"));
}

// The picker takes name, size and style in that order and stops at the first one missing. With
// size 0 the "B" is therefore ignored, and "Lato" opens without bold.
void tst_narrative::fontPickerContract_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QFont>("opens");
    QTest::newRow("no name: the dialog's defaults") << "" << 14.0 << "B" << QFont();
    QTest::newRow("no size: the name alone") << "Lato" << 0.0 << "B" << QFont("Lato");
    QTest::newRow("blank style: name and size") << "Lato" << 14.0 << " " << font("Lato", 14, false, false);
    QTest::newRow("all three") << "Lato" << 14.0 << "BI" << font("Lato", 14, true, true);
}

void tst_narrative::fontPickerContract() {
    QFETCH(QString, name);
    QFETCH(double, size);
    QFETCH(QString, style);
    QFETCH(QFont, opens);
    FontPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // The answer shares nothing with the opening values, so a result copied from the input would
    // fail. The half point in 12.5 must survive as well.
    sp.answerFont(font("EB Garamond", 12.5, false, true));
    const auto chosen = themes::sgetfont(nullptr, {name, size, style});
    QCOMPARE(sp.opened.value(0), opens);
    QVERIFY(chosen);
    QCOMPARE(chosen->name, QString("EB Garamond"));
    QCOMPARE(chosen->size, 12.5);
    QCOMPARE(chosen->style, QString("I"));
    // The single answer was spent on the first call, so this one is cancelled and returns an empty
    // optional.
    QVERIFY(!themes::sgetfont(nullptr, {name, size, style})); // cancelled
}

// Follows the dialog as a non-modal companion of a window: one instance per designer, sharing its
// session, and destroyed along with it.
void tst_narrative::livesBesideItsDesigner() {
    WallFixture f;
    f.addProject("Garden");
    QDialog designer;
    db::DataSession session;
    db::Cursor& rows = session.use("cwallimages");
    // Parks the shared cursor on record 5. The dialog reads and writes other rows through the same
    // session and must leave this position as it was.
    rows.go(5);
    designer.show();
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    QPointer<narrative> d = narrative::open(&designer, "Garden", 8, &session);
    QVERIFY(d && d->isVisible() && !d->isModal());
    // Asking for page 2 returns the open dialog, which stays on page 8 as the next check shows.
    QCOMPARE(narrative::open(&designer, "Garden", 2, &session), d.data()); // raised, not a second one
    QCOMPARE(d->currentPage(), 8);
    d->box(8, 1)->setPlainText("August");
    sp.answerFont(font("Lato", 9, true, false));
    d->editFont();
    // Saving with page 11 in front proves that August's text is written although its page is no
    // longer shown.
    d->selectPage(11);
    d->save();
    QCOMPARE(rows.recno(), qint64(5)); // the designer's row did not move
    QCOMPARE(wallField("Garden", 8, "wl_ultxt").toString(), QString("August"));
    designer.reject();
    // The QPointer turns null when the dialog is deleted. The macro keeps the event loop running
    // meanwhile, which a deferred deletion needs.
    QTRY_VERIFY_WITH_TIMEOUT(!d, 10000); // closed with the designer, and gone
}

// Goes the whole way from the dialog through the table to the PDF, then opens the layout to check
// font and colour, which the page text cannot show.
void tst_narrative::savedCornerTextsPrintInTheirFont() {
    WallFixture f;
    f.addProject("Garden");
    FontPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    {
        narrative d("Garden", 7, nullptr);
        d.box(7, 1)->setPlainText("Upper left words");
        d.box(7, 4)->setPlainText("Lower right words");
        sp.answerFont(font("EB Garamond", 15, true, false));
        d.editFont();
        sp.answerColor(200);
        d.chooseColor();
        // The font is already stored, but the texts and the colour reach the printing code only
        // through this save.
        d.save();
    }
    printing::WallPrintDialog print("Garden", "C1", " ", "M1A", 7, 2026, " ");
    print.pdfPhotos();
    const QStringList pages = testing::pdfPageTexts(printing::pdfPath(printing::wallPhotoFile(7, false)));
    QCOMPARE(pages.size(), 1);
    QVERIFY2(pages[0].contains("Upper left words") && pages[0].contains("Lower right words"),
             qPrintable(pages[0]));
    const report::Layout l = report::Layout::open("wallcalendar1"); // as the run restyled it
    // Counts the corner fields wl_ultxt, wl_urtxt, wl_lltxt and wl_lrtxt. The "_co" test leaves
    // out fields such as wl_co1txt, which share the prefix and the ending.
    int corners = 0;
    for (const auto& o : l.rows)
        if (o.expr.startsWith("cwallimages.wl_", Qt::CaseInsensitive) && o.expr.endsWith("txt") &&
            !o.expr.contains("_co")) {
            ++corners;
            QCOMPARE(o.fontface, QString("EB Garamond"));
            QCOMPARE(o.fontsize, 15.0);
            QCOMPARE(o.fontstyle, 1);
            // The colour number 200 fills just the lowest byte, hence red 200 with no green or
            // blue.
            QCOMPARE(QColor(o.penred, o.pengreen, o.penblue), QColor(200, 0, 0));
        }
    // Two corners were typed, but all four must be restyled. The count also keeps the loop from
    // passing when nothing matches.
    QCOMPARE(corners, 4);
}

QTEST_MAIN(tst_narrative)
#include "tst_narrative.moc"

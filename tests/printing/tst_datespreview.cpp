// The dates-page preview: painting from the theme row, the choice flags, and the colour picks
// that write straight into the theme row.
#include "designer/designercommands.h"
#include "platform/db/cursor.h"
#include "platform/ui/scriptedprompter.h"
#include "printing/datespreview.h"
#include "printing/printwallcalendar.h"
#include "printing/support_wall.h"
#include <QLabel>
#include <QtTest>

using namespace calendra;
using namespace calendra::printing;
using calendra::testing::WallFixture;

namespace {
// Opens the print dialog for a month of 2025, April unless told otherwise. The tests make the
// WallFixture first, so the dialog is destroyed before the fixture whose project it shows.
std::unique_ptr<WallPrintDialog> open(const QString& project, int page = 4) {
    return std::make_unique<WallPrintDialog>(project, "C1", " ", "M1A", page, 2025, " ");
}
// Reads the colour back through a session of its own, so it tests what reached the table and not
// what the preview has in memory. The theme must exist, as the result of locate() is not looked
// at.
QColor themeColor(const QString& theme, const char* r, const char* g, const char* b) {
    db::DataSession s;
    db::Cursor& c = s.use("csettings");
    c.locate([&](const db::Record& rec) { return rec.text("themename") == theme; });
    return QColor(int(c.value(r).toDouble()), int(c.value(g).toDouble()), int(c.value(b).toDouble()));
}
void setFlags(const QString& theme, const QHash<QString, QVariant>& flags) {
    db::DataSession s;
    db::Cursor& c = s.use("csettings");
    c.locate([&](const db::Record& rec) { return rec.text("themename") == theme; });
    c.replace(flags);
}
void click(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
} // namespace

// The tests reach the preview's parts by object name. A click on some of them asks for a colour,
// the answer is split into three fields of the theme row, and the part is repainted. The scripted
// prompter stands in for the colour dialog, so an answer must be queued before the click.
class tst_datespreview : public QObject {
    Q_OBJECT
  private slots:
    void colourPickSplitsTheNumber_data();
    void colourPickSplitsTheNumber();
    void cancelledPickWritesNothing();
    void whichPartsPick();
    void laterFlagWins_data();
    void laterFlagWins();
    void setWithoutFlagKeepsVisibility();
    void fixedTextsAndMonthChoice();
    void captionsAreShownAsPlainText();
    void pickAfterAllMonthsRunGoesToThePreviewRow();
    void missingThemeMeansNoPicks();
};

// The picked number is red + green * 256 + blue * 65536. The mixed row is 10 + 5120 + 1966080 =
// 1971210 and must come apart as 10, 20, 30. Zero is a real pick, black, and must be written.
void tst_datespreview::colourPickSplitsTheNumber_data() {
    QTest::addColumn<int>("c");
    QTest::addColumn<QColor>("want");
    QTest::newRow("pure green") << 255 * 256 << QColor(0, 255, 0);
    QTest::newRow("largest") << 16777215 << QColor(255, 255, 255);
    QTest::newRow("zero") << 0 << QColor(0, 0, 0);
    QTest::newRow("mixed") << (10 + 20 * 256 + 30 * 65536) << QColor(10, 20, 30);
}

void tst_datespreview::colourPickSplitsTheNumber() {
    QFETCH(int, c);
    QFETCH(QColor, want);
    WallFixture f;
    f.addProject("Family");
    auto d = open("Family");
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    sp.answerColor(c);
    click(d->preview()->findChild<QWidget*>("Shape48"));
    QCOMPARE(themeColor("Harbour", "bordercolr", "bordercolg", "bordercolb"), want);
    auto* shape = d->preview()->findChild<PreviewShape*>("Shape48");
    QCOMPARE(shape->fill(), want); // repainted at once
}

void tst_datespreview::cancelledPickWritesNothing() {
    WallFixture f;
    f.addProject("Family");
    auto d = open("Family");
    const QColor before = themeColor("Harbour", "imagebordr", "imagebordg", "imagebordb");
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    sp.answerColor(-1);
    click(d->preview()->findChild<QWidget*>("Shape16"));
    QCOMPARE(themeColor("Harbour", "imagebordr", "imagebordg", "imagebordb"), before);
    // The empty answer queue shows that the click did ask, so the unchanged colour is due to the
    // -1 and not to a click that missed.
    QVERIFY(sp.colorAnswers.isEmpty());
}

void tst_datespreview::whichPartsPick() {
    WallFixture f;
    f.addProject("Family");
    auto d = open("Family");
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    // The neighbour-month markers pick the day-number colour; so does a day number.
    sp.answerColor(1 + 2 * 256 + 3 * 65536);
    click(d->preview()->findChild<QWidget*>("Label47"));
    QCOMPARE(themeColor("Harbour", "adatpenr", "adatpeng", "adatpenb"), QColor(1, 2, 3));
    // This answer differs from the first, so the check proves that the day number wrote and not
    // that the old value was still there; 4 is red 4 with no green or blue.
    sp.answerColor(4);
    click(d->preview()->findChild<QWidget*>("Label20"));
    QCOMPARE(themeColor("Harbour", "adatpenr", "adatpeng", "adatpenb"), QColor(4, 0, 0));
    auto* day = d->preview()->findChild<QLabel*>("Label9");
    QCOMPARE(day->palette().color(QPalette::WindowText), QColor(4, 0, 0));
    // Only Line15 picks the grid colour; the other lines and the month title ask nothing.
    click(d->preview()->findChild<QWidget*>("Line10"));
    click(d->preview()->findChild<QWidget*>("Label1"));
    // No answer is queued for these two clicks, so a colour question from either would be listed
    // in unanswered.
    QCOMPARE(sp.unanswered.size(), 0);
    sp.answerColor(200);
    click(d->preview()->findChild<QWidget*>("Line15"));
    QCOMPARE(themeColor("Harbour", "gridred", "gridgreen", "gridblue"), QColor(200, 0, 0));
    // The sponsor lines open the sponsor dialog with project, month and year.
    QVariantList args;
    // Stands in for the sponsor dialog and keeps the arguments it is opened with. The lambda holds
    // a reference to args, so it has to be unregistered before this test ends.
    designer::registerDialog("walldatestemplates", [&](QWidget*, const QVariantList& a, db::DataSession*) {
        args = a;
        return 0;
    });
    click(d->preview()->findChild<QWidget*>("Label48"));
    QCOMPARE(args.value(0).toString(), QStringLiteral("Family"));
    QCOMPARE(args.value(1).toInt(), 4);
    QCOMPARE(args.value(2).toInt(), 2025);
    designer::unregisterDialog("walldatestemplates");
    // The help picture opens the dates-style pictures in the dialog's own tables.
    emit d->findChild<PreviewLabel*>("Image7")->clicked();
    QCOMPARE(sp.execed, QStringList{"walldatetypes"});
}

// Three flags choose one border: c (none) wins over b (pictures), and b over a (box). With a and b
// set, the pictures show and the box stays hidden.
void tst_datespreview::laterFlagWins_data() {
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<bool>("box");
    QTest::addColumn<bool>("pictures");
    QTest::newRow("a and c: no border") << QStringList{"bordertypa", "bordertypc"} << false << false;
    QTest::newRow("a and b: pictures") << QStringList{"bordertypa", "bordertypb"} << false << true;
    QTest::newRow("b and c") << QStringList{"bordertypb", "bordertypc"} << false << false;
    QTest::newRow("a alone") << QStringList{"bordertypa"} << true << false;
}

void tst_datespreview::laterFlagWins() {
    QFETCH(QStringList, flags);
    QFETCH(bool, box);
    QFETCH(bool, pictures);
    WallFixture f;
    f.addProject("Family");
    // In pairs such as gridlinesy and gridlinesn both flags are set, and the later one, which
    // hides, is expected to win. That is why the last check wants those parts hidden in every row.
    QHash<QString, QVariant> v{{"bordertypa", 0}, {"bordertypb", 0}, {"bordertypc", 0},
                               {"borderstya", 1}, {"borderstyb", 1}, {"gridlinesy", 1},
                               {"gridlinesn", 1}, {"prevon", 1},     {"prevoff", 1}};
    for (const QString& fl : flags)
        v[fl] = 1;
    setFlags("Harbour", v);
    auto d = open("Family");
    // isHidden() is the part's own state; isVisible() would be false for all of them, as the
    // dialog is never shown.
    auto vis = [&](const char* n) { return !d->preview()->findChild<QWidget*>(n)->isHidden(); };
    QCOMPARE(vis("Shape48"), box);
    QCOMPARE(vis("Image2"), pictures);
    QCOMPARE(vis("Image3"), pictures);
    QVERIFY(!vis("Shape16") && !vis("Line15") && !vis("Line1") && !vis("Label47") && !vis("Label52"));
}

// A part has one flag to show it and another to hide it. With neither set it is expected to stay
// as it was, so the same theme can look different depending on what was painted before.
void tst_datespreview::setWithoutFlagKeepsVisibility() {
    WallFixture f;
    f.addProject("Family");
    f.addTheme("Plain", Qt::black, Qt::black);
    setFlags("Plain", {{"bordertypa", 0},
                       {"borderstya", 0},
                       {"dateback", 0},
                       {"weekdaybar", 0},
                       {"gridlinesy", 0},
                       {"prevon", 0}});
    setFlags("Harbour", {{"dateback2", 1}, {"weekdayba2", 1}});
    f.setWall("Family", 5, "wl_theme", "Plain");
    f.setWall("Family", 6, "wl_theme", "Plain");
    // Painted first from a row without flags: everything shown.
    auto d = open("Family", 5);
    for (const char* n : {"Shape48", "Shape16", "Shape99", "Shape14", "Line15", "Label47"})
        QVERIFY2(!d->preview()->findChild<QWidget*>(n)->isHidden(), n);
    // After a theme that hides the dates box and bar, a row without flags leaves them hidden.
    d->chooseMonth(4);
    QVERIFY(d->preview()->findChild<QWidget*>("Shape99")->isHidden());
    d->chooseMonth(6);
    QVERIFY(d->preview()->findChild<QWidget*>("Shape99")->isHidden());
    QVERIFY(d->preview()->findChild<QWidget*>("Shape14")->isHidden());
}

// Weekday names and day numbers in the preview are fixed: "Monday" stays though the table says
// "Lundi", and the 30 stands even in February 2025, which has 28 days. The sponsor line, month
// name and caption follow the data, the caption without its outer spaces.
void tst_datespreview::fixedTextsAndMonthChoice() {
    WallFixture f;
    f.addProject("Family");
    f.setWall("Family", 7, "wl_caption", "  Summer at the lake  ");
    {
        db::DataSession s;
        s.use("days").replace({{"monday", "Lundi"}, {"coname", "Miller Hardware"}});
    }
    auto d = open("Family", 2);
    QCOMPARE(d->preview()->findChild<QLabel*>("Label2")->text(), QStringLiteral("Monday"));
    QCOMPARE(d->preview()->findChild<QLabel*>("Label39")->text(), QStringLiteral("30"));
    QCOMPARE(d->preview()->findChild<QLabel*>("Label32")->text(), QStringLiteral("Miller Hardware"));
    QCOMPARE(d->preview()->findChild<QLabel*>("Label1")->text(), QStringLiteral("February"));
    d->chooseMonth(7);
    QCOMPARE(d->preview()->findChild<QLabel*>("Label1")->text(), QStringLiteral("July"));
    QCOMPARE(d->preview()->findChild<QLabel*>("Label49")->text(), QStringLiteral("Summer at the lake"));
}

// A caption that looks like markup shows as typed, as the PDF prints it.
void tst_datespreview::captionsAreShownAsPlainText() {
    WallFixture f;
    f.addProject("Family");
    f.setWall("Family", 7, "wl_caption", "<b>x</b> & <i>y</i>");
    auto d = open("Family", 7);
    auto* caption = d->preview()->findChild<QLabel*>("Label49");
    QCOMPARE(caption->text(), QStringLiteral("<b>x</b> & <i>y</i>"));
    QCOMPARE(caption->textFormat(), Qt::PlainText);
    QCOMPARE(d->preview()->findChild<QLabel*>("Label1")->textFormat(), Qt::PlainText);
}

// The PDF run goes through the months and ends on December's theme, while the preview still
// belongs to April. The pick has to go to the previewed row: 77 makes Harbour (77, 0, 0), and
// Other must stay red.
void tst_datespreview::pickAfterAllMonthsRunGoesToThePreviewRow() {
    WallFixture f;
    f.addProject("Family");
    f.addTheme("Other", Qt::red, Qt::red);
    f.setWall("Family", 12, "wl_theme", "Other");
    auto d = open("Family", 4); // April: Harbour
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    d->setMode(WallPrintDialog::AllMonths);
    d->pdfDates(); // ends on December's theme "Other"
    sp.answerColor(77);
    click(d->preview()->findChild<QWidget*>("Shape48"));
    QCOMPARE(themeColor("Harbour", "bordercolr", "bordercolg", "bordercolb"), QColor(77, 0, 0));
    QCOMPARE(themeColor("Other", "bordercolr", "bordercolg", "bordercolb"), QColor(Qt::red));
}

void tst_datespreview::missingThemeMeansNoPicks() {
    WallFixture f;
    f.addProject("Family");
    f.setWall("Family", 3, "wl_theme", "Nowhere");
    auto d = open("Family", 3);
    // Record number 0 means that the theme was not found. The click must then write nowhere, not
    // into whichever row happens to be current: Harbour keeps 30, 60, 90.
    QCOMPARE(d->preview()->themeRecno(), 0);
    ui::ScriptedPrompter sp;
    ui::ScriptedPrompter::Scope scope(sp);
    sp.answerColor(99);
    click(d->preview()->findChild<QWidget*>("Shape48"));
    QCOMPARE(themeColor("Harbour", "bordercolr", "bordercolg", "bordercolb"), QColor(30, 60, 90));
}

QTEST_MAIN(tst_datespreview)
#include "tst_datespreview.moc"

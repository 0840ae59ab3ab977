// The order screen: its controls by kind, the order files of the wall, annual and CD-case
// calendars (names, order, pages, sizes, passwords, years), the photo check and the hand-over
// to the upload screens.
#include "designer/designercommands.h"
#include "ordering/orderscreen.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/report/layout.h"
#include "platform/ui/scriptedprompter.h"
#include "platform/ui/support_accessible.h"
#include "printing/support_kinds.h"
#include "restyle/eventmarks.h"
#include <QButtonGroup>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>
#include <poppler-qt6.h>
// This has to stand before the qpdf header, which reads it while it is being included.
#define POINTERHOLDER_TRANSITION 4 // the std::shared_ptr interface only
#include <qpdf/QPDF.hh>

using namespace calendra;
using namespace calendra::ordering;
using calendra::testing::KindFixture;

namespace {

const QString kUser = QStringLiteral("dorvik"); // the shipped upload user: the files' password

// True when qpdf can open the file with this password; nullptr means that none is given. A missing
// or damaged file also throws and gives false, so a check that a file refuses to open without its
// password means something only beside one that it opens with it.
bool qpdfOpens(const QString& path, const char* password) {
    try {
        QPDF pdf;
        pdf.processFile(QFile::encodeName(path).constData(), password);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The defaults describe a file that could not be read: locked, no pages, no size and no text. A
// failed load therefore shows up in the callers' page count.
struct PdfInfo {
    bool locked = true;
    int pages = 0;
    QSizeF size;
    QString text;
};
// Reads the page count, and the size and text of the first page. The user name is passed as both
// owner and user password, so it does not matter which of the two the file was written with.
PdfInfo readPdf(const QString& path) {
    PdfInfo info;
    auto doc = Poppler::Document::load(path, kUser.toLatin1(), kUser.toLatin1());
    if (!doc || doc->isLocked())
        return info;
    info.locked = false;
    info.pages = doc->numPages();
    if (info.pages > 0) {
        info.size = doc->page(0)->pageSizeF();
        // An empty rectangle asks Poppler for the text of the whole page.
        info.text = doc->page(0)->text(QRectF());
    }
    return info;
}

// PDF sizes are in points, 72 to the inch: a sheet of 17 by 11 inches is 1224 by 792.
QSizeF inches(double w, double h) {
    return {w * 72, h * 72};
}

// The upload screens, standing in for the real ones: what they were opened with.
struct UploadCapture {
    // Empty as long as no upload screen was opened, which is how the tests see that an order
    // stopped early.
    QString form;
    QVariantList args;
    UploadCapture() {
        for (const char* f : {"uploadwall", "upload", "uploadannual"}) {
            const QString name = QLatin1String(f);
            // The handler keeps a pointer to this object, so the capture must outlive the order
            // that is sent and must not be copied or moved. The name is captured by value because
            // it ends with its round of the loop.
            designer::registerDialog(name, [this, name](QWidget*, const QVariantList& p, db::DataSession*) {
                form = name;
                args = p;
                return 0;
            });
        }
    }
    // Takes the handlers out again, since they would otherwise point to a destroyed object when a
    // later test opens an upload screen.
    ~UploadCapture() {
        for (const char* f : {"uploadwall", "upload", "uploadannual"})
            designer::unregisterDialog(QLatin1String(f));
    }
};

const QString kWall = QStringLiteral("Grüße Garten");

// A wall project starting in September 2027 with photos, a day text, sponsor lines and the
// annual page as its back cover.
struct WallOrder : KindFixture {
    // The number after the project name picks the page: 0 is the cover, 1 to 12 are the months and
    // 13 is the back cover. Values that belong to no single page go in with -1. The base class has
    // already run, so its set-up is in place when these rows are written.
    WallOrder(const QString& back = QStringLiteral("B")) {
        addKindProject(kWall);
        setWall(kWall, -1, QStringLiteral("wl_stmonth"), QStringLiteral("September"));
        setWall(kWall, -1, QStringLiteral("wl_styear"), 2027);
        setWall(kWall, 0, QStringLiteral("wl_style"), QStringLiteral("C6"));
        // March gets a style of its own, so that its layout differs from the other months' in the
        // tests that compare layouts.
        setWall(kWall, 3, QStringLiteral("wl_style"), QStringLiteral("M3B"));
        setWall(kWall, -1, QStringLiteral("wl_co1txt"), QStringLiteral("Garden Club"));
        setWall(kWall, 13, QStringLiteral("backtemp"), back);
        photoPath = photo(QStringLiteral("hills.jpg"), QSize(160, 120), 40);
        for (int m = 0; m <= 12; ++m)
            setWall(kWall, m, QStringLiteral("wl_img1"), photoPath);
        // The default back cover "B" is the annual page, which takes its photo from the annual
        // project and not from the wall pages.
        setAnnual(kWall, QStringLiteral("it_img1"), photoPath);
        setDayText(kWall, 3, 14, QStringLiteral("Anna's birthday"));
        db::DataSession s;
        db::Cursor& days = s.use(QStringLiteral("days"));
        // replace() writes to the current record, so the cursor has to be placed on the first one
        // before.
        days.goTop();
        days.replace(
            {{QStringLiteral("cooption1"), 0}, {QStringLiteral("cooption2"), 1}}); // sponsor lines on
    }
    QString photoPath;
};

// Types the number key by key, as a user would, instead of setting the text. The box is cleared
// first because keyClicks adds to what is already there; an empty number therefore just leaves the
// box empty.
void typeOrderNumber(OrderScreen& d, const QString& number) {
    auto* box = d.control<QLineEdit>(QStringLiteral("Text2"));
    box->clear();
    QTest::keyClicks(box, number);
}

// The order screen, with a receipt's number in its box when none is stored: an order needs one.
std::unique_ptr<OrderScreen> openOrder(const QString& kind, const QString& calname, int month = 0,
                                       int year = 2027, const QString& code = QStringLiteral("1")) {
    auto d = std::make_unique<OrderScreen>(ui::OrderScreenArgs{calname, QStringLiteral("C6"), QString(),
                                                               QStringLiteral("M1A"), month, year, kind,
                                                               QStringLiteral("Harbour"), QString(), code});
    // A stored number is left alone, so a test can still see what the screen loaded. The text is
    // trimmed first because a stored value may consist of blanks only.
    if (d->control<QLineEdit>(QStringLiteral("Text2"))->text().trimmed().isEmpty())
        typeOrderNumber(*d, QStringLiteral("100100"));
    return d;
}

// Builds the names from the same page list that the order uses, then sorts them for the comparison
// with the folder's content. withBack counts for the wall kind only: without the back cover 25 of
// its 26 files remain. An annual order keeps its single file, although it bears the back cover's
// name.
QStringList expectedFiles(OrderKind kind, const QString& calname, bool withBack = true) {
    QStringList files;
    for (const QString& page : orderPageFiles(kind))
        if (withBack || page != backCoverPageFile() || kind != OrderKind::Wall)
            files << orderFileName(page, calname);
    files.sort();
    return files;
}

// The order number is kept in the "email" field of the first "packrat" record. A session of its
// own reads it back from the table instead of from the screen. The value comes with its padding
// blanks, so callers compare only its beginning.
QString storedOrderNumber() {
    db::DataSession s;
    db::Cursor& p = s.use(QStringLiteral("packrat"));
    p.goTop();
    return p.value(QStringLiteral("email")).toString();
}

// Looks for the layout object whose expression is exactly that of one grid cell, for example
// "host.march[20]", and gives its pen colour. If no object matches, the colour is invalid, which
// is unequal to every real colour.
QColor cellColour(const QString& layout, const QString& grid, int cell) {
    const report::Layout l = report::Layout::open(layout);
    const QString expr = QStringLiteral("host.%1[%2]").arg(grid).arg(cell);
    for (const auto& o : l.rows)
        if (o.expr == expr)
            return QColor(o.penred, o.pengreen, o.penblue);
    return {};
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a test once for each row
// of its _data slot. Each test builds its own fixture and screen, but the printing output mode
// lives outside them, so tests that may leave it changed set it back to Idle at their end.
class tst_orderscreen : public QObject {
    Q_OBJECT
  private slots:
    void controlsByKind_data();
    void controlsByKind();
    void orderNumberKeptWhenClosed();
    void orderNumberCheckedBeforeAnyFileIsWritten_data();
    void orderNumberCheckedBeforeAnyFileIsWritten();
    void failedWriteOnLeavingTheOrderBoxIsReported();
    void wallOrder();
    void wallLayoutsAndDatesStyle_data();
    void wallLayoutsAndDatesStyle();
    void earlierFilesGoFirst();
    void pageThatCannotBeWrittenStops();
    void photoCheckStops_data();
    void photoCheckStops();
    void annualOrder_data();
    void annualOrder();
    void cdOrder();
};

// Each kind has its own send and order buttons under different control names, and its own order
// page on the web.
void tst_orderscreen::controlsByKind_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("send");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("page");
    QTest::newRow("wall") << "WALL"
                          << "Command4"
                          << "Command8"
                          << "orderwallcalendar.htm";
    QTest::newRow("CD case") << "CD"
                             << "Command2"
                             << "Command14"
                             << "ordercdcalendar.htm";
    QTest::newRow("annual") << "ANNUAL"
                            << "Command1"
                            << "Command15"
                            << "orderannualcalendar.htm";
}

void tst_orderscreen::controlsByKind() {
    QFETCH(QString, kind);
    QFETCH(QString, send);
    QFETCH(QString, order);
    QFETCH(QString, page);
    KindFixture f;
    f.addKindProject(QStringLiteral("Family"));
    ui::ScriptedPrompter prompter;
    ui::ScriptedPrompter::Scope scope(prompter);
    auto d = openOrder(kind, QStringLiteral("Family"));
    QCOMPARE(d->windowTitle(), QStringLiteral("Order Calendar"));
    int sends = 0, orders = 0;
    // Counts by caption over the buttons of the whole dialog, so a button of another kind that was
    // created as well would make the count two.
    for (auto* b : d->findChildren<QPushButton*>()) {
        sends += b->text() == QLatin1String("  Send For Printing");
        orders += b->text() == QLatin1String("Order Online");
    }
    QCOMPARE(sends, 1);
    QCOMPARE(orders, 1);
    QCOMPARE(d->control<QPushButton>(send)->toolTip(), QStringLiteral("Upload Calendar"));
    // Without the shared GL contexts that the program sets up, the pricing page is a link.
    auto* pricing = d->control<QLabel>(QStringLiteral("olebrowser"));
    QVERIFY(pricing);
    // The signal is emitted directly, because the dialog is never shown and there is no link on
    // screen to click. The prompter records the address instead of opening a browser.
    emit pricing->linkActivated(QStringLiteral("pricing"));
    // isVisible() would be false for every control of a dialog that was not shown. isVisibleTo()
    // tells whether the label would appear with it; it stays hidden until an order is sent.
    QVERIFY(!d->control(QStringLiteral("Label4"))->isVisibleTo(d.get()));
    const bool wall = kind == QLatin1String("WALL");
    // control() gives null for a name that this kind does not have, so the choice of dates style
    // and its picture exist for the wall kind only.
    QCOMPARE(d->control(QStringLiteral("Optiongroup4")) != nullptr, wall);
    QCOMPARE(d->control(QStringLiteral("Image7")) != nullptr, wall);
    if (wall)
        QVERIFY(d->control<QRadioButton>(QStringLiteral("Option2"))->isChecked()); // "Standard"
    d->control<QPushButton>(order)->click();
    d->control<QPushButton>(QStringLiteral("Command18"))->click();
    const QString pricingPage = QStringLiteral("https://print.calendra.example/") +
                                (kind == QLatin1String("WALL") ? "wall"
                                 : kind == QLatin1String("CD") ? "cd"
                                                               : "annual") +
                                QStringLiteral("pricing.htm");
    // The addresses are compared in the order of the three actions: the pricing link, the order
    // button, then the order lookup.
    QCOMPARE(prompter.urls,
             (QStringList{pricingPage, QStringLiteral("https://print.calendra.example/") + page,
                          QStringLiteral("https://print.calendra.example/orderlookup.htm")}));
}

void tst_orderscreen::orderNumberKeptWhenClosed() {
    KindFixture f;
    f.addKindProject(QStringLiteral("Family"));
    {
        auto d = openOrder(QStringLiteral("CD"), QStringLiteral("Family"));
        typeOrderNumber(*d, QStringLiteral("  100100 "));
        d->control<QPushButton>(QStringLiteral("Command21"))->click();
    }
    // Two leading blanks, six digits and one trailing blank are nine characters: the number is
    // stored as typed, not trimmed.
    QCOMPARE(storedOrderNumber().left(9), QStringLiteral("  100100 "));
    // The screen is opened for another kind on purpose: the number is stored once and shared by
    // the kinds. openOrder types nothing here, since the box is already filled.
    auto again = openOrder(QStringLiteral("WALL"), QStringLiteral("Family"));
    // Shown as typed, without the blanks the stored field is padded with.
    QCOMPARE(again->control<QLineEdit>(QStringLiteral("Text2"))->text(), QStringLiteral("  100100"));
}

void tst_orderscreen::orderNumberCheckedBeforeAnyFileIsWritten_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty") << ""
                           << "Please type the order number";
    QTest::newRow("blanks") << "   "
                            << "Please type the order number";
    // This number both begins with a dot and holds a folder separator; the next row has the dot
    // alone.
    QTest::newRow("folder") << "../1"
                            << "The order number \"../1\" cannot lead a file name";
    QTest::newRow("leading dot") << ".77"
                                 << "The order number \".77\" cannot lead a file name";
}

// A number that cannot lead the remote names is refused before any order file is written, and
// the screen stays open for it to be put right.
void tst_orderscreen::orderNumberCheckedBeforeAnyFileIsWritten() {
    QFETCH(QString, number);
    QFETCH(QString, problem);
    KindFixture f;
    f.addKindProject(QStringLiteral("Family"));
    ui::ScriptedPrompter prompter;
    ui::ScriptedPrompter::Scope scope(prompter);
    UploadCapture upload;
    auto d = openOrder(QStringLiteral("ANNUAL"), QStringLiteral("Family"));
    // The screen has to be shown, or the later check that it is still visible could not hold.
    d->show();
    // openOrder has already put a valid number in the box, and this replaces it with the one under
    // test.
    typeOrderNumber(*d, number);
    auto* send = d->control<QPushButton>(QStringLiteral("Command1"));
    send->click();
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY2(prompter.messages.first().startsWith(problem), qPrintable(prompter.messages.first()));
    QCOMPARE(testing::pdfFileNames(), QStringList());
    QVERIFY(upload.form.isEmpty());
    QVERIFY(d->isVisible() && send->isEnabled());
    typeOrderNumber(*d, QStringLiteral("100100"));
    send->click();
    // Still one message: it is the one from the refused attempt, so the second press raised none.
    QCOMPARE(prompter.messages.size(), 1);
    QCOMPARE(upload.form, QStringLiteral("uploadannual"));
    QCOMPARE(testing::pdfFileNames(), expectedFiles(OrderKind::Annual, QStringLiteral("Family")));
    // An annual order ends with the output mode at Printing, which would otherwise carry over into
    // the next test.
    printing::setOutputMode(printing::OutputMode::Idle);
}

// Leaving the order box when its number cannot be stored (the database refuses writes, as on a
// full disk) reports the error and goes on; leaving it again stores the number.
void tst_orderscreen::failedWriteOnLeavingTheOrderBoxIsReported() {
    KindFixture f;
    f.addKindProject(QStringLiteral("Family"));
    ui::ScriptedPrompter prompter;
    ui::ScriptedPrompter::Scope scope(prompter);
    auto d = openOrder(QStringLiteral("CD"), QStringLiteral("Family"));
    typeOrderNumber(*d, QStringLiteral("4242"));
    auto* box = d->control<QLineEdit>(QStringLiteral("Text2"));
    QSqlQuery q(db::Database::instance().connection());
    // SQLite then refuses writes on this connection but still allows reads, so the screen can look
    // up its record and fails only when it stores the number.
    QVERIFY(q.exec(QStringLiteral("PRAGMA query_only = ON")));
    // The event is sent by hand because the dialog is not shown and its box never holds the real
    // focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    // Writing is allowed again before anything is checked: a failed check returns from the test at
    // once and would leave the connection read-only.
    QVERIFY(q.exec(QStringLiteral("PRAGMA query_only = OFF")));
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY2(prompter.messages.first().contains(QStringLiteral("packrat")),
             qPrintable(prompter.messages.first()));
    // The message alone would not prove that the write failed, so the table is read as well. The
    // same event is then sent again and has to succeed.
    QVERIFY(!storedOrderNumber().startsWith(QStringLiteral("4242")));
    QApplication::sendEvent(box, &out);
    QVERIFY(storedOrderNumber().startsWith(QStringLiteral("4242")));
}

void tst_orderscreen::wallOrder() {
    WallOrder f;
    ui::ScriptedPrompter prompter;
    ui::ScriptedPrompter::Scope scope(prompter);
    UploadCapture upload;
    // The page the screen was opened on must not limit the order: all 26 files are still written.
    auto d = openOrder(QStringLiteral("WALL"), kWall, 13); // opened on the back-cover page
    typeOrderNumber(*d, QStringLiteral(" 100100 "));
    d->control<QPushButton>(QStringLiteral("Command4"))->click();

    QCOMPARE(prompter.messages, QStringList());
    QCOMPARE(upload.form, QStringLiteral("uploadwall"));
    // The upload screen gets the number trimmed, while the table keeps it as typed with its
    // blanks. The first value is the project's start month.
    QCOMPARE(upload.args,
             (QVariantList{QStringLiteral("September"), false, kWall, QStringLiteral("100100")}));
    QCOMPARE(storedOrderNumber().left(8), QStringLiteral(" 100100 "));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(printing::outputMode(), printing::OutputMode::Idle);
    QVERIFY(d->control(QStringLiteral("Label4"))->isVisibleTo(d.get()));
    // The bar moves one step for each file, so it ends at the number of pages.
    QCOMPARE(d->control<QProgressBar>(QStringLiteral("orderprogress"))->value(), 26);

    QCOMPARE(testing::pdfFileNames(), expectedFiles(OrderKind::Wall, kWall));
    const QSizeF sheet = inches(17, 11);
    // Every file is opened twice: the password must open it, and leaving the password out must
    // fail.
    for (const QString& page : orderPageFiles(OrderKind::Wall)) {
        const QString path = orderFilePath(page, kWall);
        QVERIFY2(qpdfOpens(path, "dorvik"), qPrintable(page));
        QVERIFY2(!qpdfOpens(path, nullptr), qPrintable(page));
        const PdfInfo pdf = readPdf(path);
        QCOMPARE(pdf.pages, 1);
        // The back cover is the annual page here and has its own size, so only the other 25 pages
        // are held to the wall sheet. Sizes are rounded to whole points before they are compared.
        if (page != backCoverPageFile())
            QCOMPARE(pdf.size.toSize(), sheet.toSize());
        // A September start: January to August's dates pages fall in 2028.
        for (int m = 1; m <= 12; ++m)
            if (page == wallDatesPageFile(m))
                QVERIFY2(pdf.text.contains(m < 9 ? QStringLiteral("2028") : QStringLiteral("2027")),
                         qPrintable(page + pdf.text.left(200)));
    }
    // The sponsor's text reaches the cover only because the fixture switched the sponsor lines on.
    QVERIFY(
        readPdf(orderFilePath(QStringLiteral("acover"), kWall)).text.contains(QStringLiteral("Garden Club")));
}

// The letter in "backtemp" picks the back cover's layout. "A", "D" and a letter that is not known
// give no back cover, and the order then has 25 files.
void tst_orderscreen::wallLayoutsAndDatesStyle_data() {
    QTest::addColumn<QString>("backtemp");
    QTest::addColumn<QString>("back"); // the back cover's layout; empty: none written
    QTest::newRow("A none") << "A"
                            << "";
    QTest::newRow("C annual page") << "C"
                                   << "annual2";
    QTest::newRow("D none") << "D"
                            << "";
    QTest::newRow("E text") << "E"
                            << "backcovertext";
    QTest::newRow("F columns") << "F"
                               << "backcover3column";
    QTest::newRow("other none") << "Q"
                                << "";
}

void tst_orderscreen::wallLayoutsAndDatesStyle() {
    QFETCH(QString, backtemp);
    QFETCH(QString, back);
    WallOrder f(backtemp);
    f.setWall(kWall, 0, QStringLiteral("wl_style"), QStringLiteral("X9")); // unknown: wallcover1
    // July has no style at all and falls back to wallcalendar1, as a month with an ordinary style
    // does.
    f.setWall(kWall, 7, QStringLiteral("wl_style"), QString());
    UploadCapture upload;
    auto d = openOrder(QStringLiteral("WALL"), kWall, 5);
    // The choice made through accessibility has to reach "sbackstyle" just as the click on the
    // next option does; both ways are tried on the same screen.
    QVERIFY(testing::accessibleToggle(d->control<QRadioButton>(QStringLiteral("Option1")))); // a reader
    QCOMPARE(d->props().get(QStringLiteral("sbackstyle")).toString(), QStringLiteral("A"));
    d->control<QRadioButton>(QStringLiteral("Option3"))->click(); // "Family Planner"
    QCOMPARE(d->datesStyle(), QChar(u'C'));
    QCOMPARE(d->props().get(QStringLiteral("sbackstyle")).toString(), QStringLiteral("C"));
    d->control<QPushButton>(QStringLiteral("Command4"))->click();
    // The layouts are expected in writing order: the cover, the twelve photo pages, the twelve
    // dates pages, then the back cover if there is one. The fixture's "M3B" makes March
    // wallcalendar7, and the dates style "C" makes every dates page walldates3.
    QStringList expected{QStringLiteral("wallcover1")};
    for (int m = 1; m <= 12; ++m)
        expected << (m == 3 ? QStringLiteral("wallcalendar7") : QStringLiteral("wallcalendar1"));
    for (int m = 1; m <= 12; ++m)
        expected << QStringLiteral("walldates3");
    if (!back.isEmpty())
        expected << back;
    QCOMPARE(d->layoutsWritten(), expected);
    // The files must match the layouts: without a back cover the folder may not hold a file for
    // one either.
    QCOMPARE(testing::pdfFileNames(), expectedFiles(OrderKind::Wall, kWall, !back.isEmpty()));
    QCOMPARE(printing::outputMode(), printing::OutputMode::Idle);
    if (backtemp == QLatin1String("C")) // the annual page of the year after this one
        QVERIFY(readPdf(orderFilePath(backCoverPageFile(), kWall))
                    .text.contains(QString::number(QDate::currentDate().year() + 1)));
}

void tst_orderscreen::earlierFilesGoFirst() {
    // Back cover "D" writes no file, so the old one cannot simply be overwritten. If it is gone
    // afterwards, the order removed it.
    WallOrder f(QStringLiteral("D"));
    // The folder may not exist before a first order, and opening the files for writing would fail.
    QDir().mkpath(Paths::pdf());
    const QString stale = orderFilePath(backCoverPageFile(), kWall);
    const QString other = orderFilePath(backCoverPageFile(), QStringLiteral("Other"));
    for (const QString& path : {stale, other}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    UploadCapture upload;
    auto d = openOrder(QStringLiteral("WALL"), kWall);
    d->control<QPushButton>(QStringLiteral("Command4"))->click();
    QVERIFY(!QFile::exists(stale));
    QVERIFY(QFile::exists(other)); // another project's files stay
    // The cover, twelve photo pages and twelve dates pages, with no back cover.
    QCOMPARE(d->layoutsWritten().size(), 25);
    QCOMPARE(upload.form, QStringLiteral("uploadwall"));
}

void tst_orderscreen::pageThatCannotBeWrittenStops() {
    WallOrder f;
    const QString blocked = orderFileName(wallPhotoPageFile(5), kWall);
    // A folder with the file's exact name makes opening the file for writing fail, whatever rights
    // the test runs with.
    QVERIFY(QDir(Paths::pdf()).mkpath(blocked)); // a folder where the May photo page should go
    ui::ScriptedPrompter prompter;
    ui::ScriptedPrompter::Scope scope(prompter);
    UploadCapture upload;
    auto d = openOrder(QStringLiteral("WALL"), kWall);
    d->control<QPushButton>(QStringLiteral("Command4"))->click();
    QCOMPARE(prompter.messages.size(), 1);
    QVERIFY2(prompter.messages.first().contains(blocked), qPrintable(prompter.messages.first()));
    QVERIFY(upload.form.isEmpty());
    // June comes right after May in the page list, so its absence shows that the order stopped at
    // the first failure instead of going on with the remaining pages.
    QVERIFY(!QFile::exists(orderFilePath(wallPhotoPageFile(6), kWall)));
    QCOMPARE(d->result(), int(QDialog::Rejected));
    // The output mode has to go back to Idle on the failing path too, or later printing would
    // start in the wrong mode.
    QCOMPARE(printing::outputMode(), printing::OutputMode::Idle);
}

// The first row fails by the file's ending, the second has an accepted ending but no file behind
// it. The first gets the general text, the second a message with the path.
void tst_orderscreen::photoCheckStops_data() {
    QTest::addColumn<QString>("photo");
    QTest::addColumn<QString>("message");
    QTest::newRow("not jpg or bmp")
        << "/photos/beach.png"
        << "Our print service requires all images in your project be .jpg or .bmp. "
           "Some are not. Please correct and re-run.";
    QTest::newRow("missing") << "/photos/gone.jpg"
                             << "/photos/gone.jpg";
}

void tst_orderscreen::photoCheckStops() {
    QFETCH(QString, photo);
    QFETCH(QString, message);
    WallOrder f(QStringLiteral("A"));
    // The photo belongs to the back cover, which "A" does not print. The check covers the
    // project's photos, not just those on the pages written.
    f.setWall(kWall, 13, QStringLiteral("wl_img3"), photo);
    ui::ScriptedPrompter prompter;
    ui::ScriptedPrompter::Scope scope(prompter);
    UploadCapture upload;
    auto d = openOrder(QStringLiteral("WALL"), kWall);
    d->control<QPushButton>(QStringLiteral("Command4"))->click();
    QCOMPARE(prompter.titles, QStringList{QStringLiteral("Calendra Image Check")});
    QVERIFY2(prompter.messages.first().contains(message), qPrintable(prompter.messages.first()));
    // The result of the check is also kept as a property of the screen, and no upload screen may
    // open while it is false.
    QVERIFY(!d->props().get(QStringLiteral("imagesAreOk")).toBool());
    QVERIFY(upload.form.isEmpty());
    QCOMPARE(testing::pdfFileNames().size(), 25); // the files are written before the check
    QCOMPARE(d->result(), int(QDialog::Rejected));
}

// In these rows the layout's number is one above the code: "8" gives annual9, "1" gives annual2
// and "6" gives annual7. The size has to follow the layout, as only the first is tabloid.
void tst_orderscreen::annualOrder_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("8 tabloid") << "8"
                               << "annual9" << inches(11, 17);
    QTest::newRow("1 letter") << "1"
                              << "annual2" << inches(8.5, 11);
    QTest::newRow("6 phone list") << "6"
                                  << "annual7" << inches(8.5, 11);
}

void tst_orderscreen::annualOrder() {
    QFETCH(QString, code);
    QFETCH(QString, layout);
    QFETCH(QSizeF, size);
    KindFixture f;
    // The blank and the dot inside the name are kept in the file name, giving "nbackcover.Our
    // Year. 2027.pdf".
    const QString name = QStringLiteral("Our Year. 2027");
    f.addKindProject(name);
    // openOrder passes "Harbour" as the theme, so these three values are the event colour that the
    // day's cell must have later on.
    f.setTheme(QStringLiteral("Harbour"), QStringLiteral("aevntred"), 220);
    f.setTheme(QStringLiteral("Harbour"), QStringLiteral("aevntgreen"), 20);
    f.setTheme(QStringLiteral("Harbour"), QStringLiteral("aevntblue"), 60);
    f.setDayText(name, 3, 14, QStringLiteral("Anna"));
    // The project's phone list, which annual7 prints; never another project's.
    f.addKindProject(QStringLiteral("Our Year"));
    for (const auto& [project, numbers] :
         {std::pair{name, QStringLiteral("Mom 555-0101\r\nDoctor 555-0199")},
          {QStringLiteral("Our Year"), QStringLiteral("Neighbour 555-0300")}}) {
        db::DataSession s;
        db::Cursor& phones = s.use(QStringLiteral("phonenumbers"));
        // locate() leaves the cursor on the project's record, and the replace that follows writes
        // there. Without a match the test ends here instead of changing some other record.
        QVERIFY(phones.locate([&](const db::Record& r) { return r.text("calname") == project; }));
        phones.replace(QStringLiteral("numbers"), numbers);
    }
    UploadCapture upload;
    auto d = openOrder(QStringLiteral("ANNUAL"), name, 4, 2027, code);
    typeOrderNumber(*d, QStringLiteral("7"));
    d->control<QPushButton>(QStringLiteral("Command1"))->click();
    QCOMPARE(upload.form, QStringLiteral("uploadannual"));
    // The start month handed over is January, although the screen was opened on month 4.
    QCOMPARE(upload.args, (QVariantList{QStringLiteral("January"), false, name, QStringLiteral("7")}));
    QCOMPARE(d->layoutsWritten(), QStringList{layout});
    QCOMPARE(testing::pdfFileNames(), expectedFiles(OrderKind::Annual, name));
    const QString path = orderFilePath(backCoverPageFile(), name);
    QVERIFY(qpdfOpens(path, "dorvik"));
    QVERIFY(!qpdfOpens(path, nullptr));
    const PdfInfo pdf = readPdf(path);
    QCOMPARE(pdf.pages, 1);
    QCOMPARE(pdf.size.toSize(), size.toSize());
    // The numbers are stored without "2. ", so the text also shows that the page numbers its
    // entries. It must be there for annual7 and must be missing for the other two layouts.
    QCOMPARE(pdf.text.contains(QLatin1String("2. Doctor 555-0199")), layout == QLatin1String("annual7"));
    QVERIFY(!pdf.text.contains(QLatin1String("Neighbour")));
    // 14 March 2027 has a day text: its cell prints in the event colour, the next day does not.
    const int cell = restyle::gridCell(2027, 3, 14);
    // The colour is read from the layout's own cell object, since the text of the PDF says nothing
    // about colours.
    QCOMPARE(cellColour(layout, QStringLiteral("march"), cell), QColor(220, 20, 60));
    QVERIFY(cellColour(layout, QStringLiteral("march"), cell + 1) != QColor(220, 20, 60));
    QCOMPARE(printing::outputMode(), printing::OutputMode::Printing); // as an annual order leaves it
    printing::setOutputMode(printing::OutputMode::Idle);
}

void tst_orderscreen::cdOrder() {
    KindFixture f;
    f.addKindProject(QStringLiteral("Family"));
    // Only February has the style "B1", so just one of the twelve layouts may differ:
    // cdcalendarpdf2 at index 1, as the list starts with January at 0.
    f.setKind(QStringLiteral("ccdcaseimages"), QStringLiteral("Family"), 2, QStringLiteral("it_style"),
              QStringLiteral("B1"));
    UploadCapture upload;
    // Opened on July, yet the order has to write all twelve months.
    auto d = openOrder(QStringLiteral("CD"), QStringLiteral("Family"), 7);
    d->control<QPushButton>(QStringLiteral("Command2"))->click();
    QCOMPARE(upload.form, QStringLiteral("upload"));
    QCOMPARE(testing::pdfFileNames(), expectedFiles(OrderKind::Cd, QStringLiteral("Family")));
    QCOMPARE(d->layoutsWritten().size(), 12);
    QCOMPARE(d->layoutsWritten().at(1), QStringLiteral("cdcalendarpdf2"));
    QCOMPARE(d->layoutsWritten().at(0), QStringLiteral("cdcalendarpdf"));
    for (const QString& page : orderPageFiles(OrderKind::Cd)) {
        const PdfInfo pdf = readPdf(orderFilePath(page, QStringLiteral("Family")));
        QCOMPARE(pdf.pages, 1);
        // The page is about 344.66 by 398.66 points. Half a point of tolerance allows for rounding
        // when the PDF is written, where an exact comparison would fail.
        QVERIFY2(qAbs(pdf.size.width() - 4.787 * 72) < 0.5 && qAbs(pdf.size.height() - 5.537 * 72) < 0.5,
                 qPrintable(page));
    }
    // Sets the mode back whatever the order left it at, so nothing that follows depends on this
    // test.
    printing::setOutputMode(printing::OutputMode::Idle);
}

// The screens are widgets, so this main creates a QApplication.
QTEST_MAIN(tst_orderscreen)
#include "tst_orderscreen.moc"

/*
 * Drives the wall calendar designer through its widgets and properties over a scratch database and
 * checks what it shows, holds and stores. A test seeds rows through the fixture, opens a designer,
 * acts on it, then compares the designer's properties with the fixture's field(), which rereads
 * the database. The two differ until a save, so many tests look at both. Dialogs go to a scripted
 * prompter whose callbacks must be registered before the click that opens the dialog. The date set
 * before opening decides which page comes up first.
 */
#include "designer/datelistspanel.h"
#include "designer/designercommands.h"
#include "designer/pageframe.h"
#include "designer/photopage.h"
#include "designer/photoslot.h"
#include "designer/stylepicker.h"
#include "platform/ui/scriptedprompter.h"
#include "platform/ui/support_accessible.h"
#include "support_wall.h"
#include "themes/themechooser.h"
#include "wall/picalendarwall.h"
#include "wall/wallbackpage.h"
#include "wall/wallconfig.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QtTest>
#include <memory>

using namespace calendra;
using calendra::wall::WallDesigner;

namespace {

// Some tests add a second project, "Garden Club", which begins with this name, so code that
// matched by prefix would mix the two up.
const QString kGarden = QStringLiteral("Garden");
// Indexed by page number: 0 is the cover, 1 to 12 are the months. The back cover, page 13, has no
// entry, so loops over this array end at 12. The cover's photo and style properties begin with
// "cover", but its caption and theme properties begin with "cov", which is why tests treat page 0
// apart.
const char* const kPrefix[] = {"cover", "jan", "feb", "mar", "apr", "may", "jun",
                               "jul",   "aug", "sep", "oct", "nov", "dec"};

// Page 8 with photo 5 gives "augimage5filelocation". The page must be 0 to 12.
QString photoProp(int page, int n) {
    return QStringLiteral("%1image%2filelocation").arg(QLatin1String(kPrefix[page])).arg(n);
}

// The caller owns the data. Tests pass get() of the temporary straight into a slot call, which
// works because the temporary lives until that full statement ends.
std::unique_ptr<QMimeData> filesDrop(const QStringList& files) {
    auto m = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    m->setUrls(urls);
    return m;
}

// Searches direct children only, because the same object name is used at several levels:
// "Command6" is a button of the designer and also the theme button of a page.
QPushButton* pageButton(QWidget* page, const char* name) {
    return page->findChild<QPushButton*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// The same one-level search for other widget types. It returns null when no direct child has that
// name and type, and callers use the result unchecked, so a renamed widget crashes the test
// instead of failing a comparison.
template <class T> T* direct(QWidget* w, const char* name) {
    return w->findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and around each row of its data
// table, so no row sees what another one stored. A function ending in _data fills the table for
// the test of the same name.
class TestPicalendarwall : public QObject {
    Q_OBJECT

    std::unique_ptr<WallFixture> fx;
    // Stands in for the user: it holds the scripted answers and records titles, messages,
    // addresses and the dialogs that were run.
    std::unique_ptr<ui::ScriptedPrompter> prompter;
    // Refers to the prompter, so it has to be destroyed before it.
    std::unique_ptr<ui::ScriptedPrompter::Scope> scope;

    // Rows must be seeded before this call, since the designer reads the project while opening.
    // Tests keep the result in a local variable, so it is destroyed before cleanup() closes the
    // database.
    std::unique_ptr<WallDesigner> open(const QString& name = kGarden) {
        return std::make_unique<WallDesigner>(name);
    }
    QVariant prop(WallDesigner& w, const QString& name) { return w.props().get(name); }

  private slots:
    // The database comes first because a designer needs it. The fixed date makes a designer open
    // on January unless the test sets another day before open().
    void init() {
        fx = std::make_unique<WallFixture>();
        prompter = std::make_unique<ui::ScriptedPrompter>();
        scope = std::make_unique<ui::ScriptedPrompter::Scope>(*prompter);
        WallDesigner::setToday(QDate(2026, 1, 15));
        designer::PhotoSlot::clearCache();
    }
    // Takes things down in the reverse order of init(): the scope before the prompter it refers
    // to, then the database. The null date replaces whatever day the test had set, so it can't
    // reach the next one.
    void cleanup() {
        scope.reset();
        prompter.reset();
        fx.reset();
        WallDesigner::setToday(QDate());
    }

    // The year expected is that of today's month within a calendar of twelve months from the start
    // month. A month before the start falls in the next year: with a September 2026 start, January
    // is 2027. The start month itself stays in 2026.
    void opensOnTodaysMonth_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("stmonth");
        QTest::addColumn<int>("year");
        QTest::newRow("january, start september") << 1 << "September" << 2027;
        QTest::newRow("december, start january") << 12 << "January" << 2026;
        QTest::newRow("march, start march") << 3 << "March" << 2026;
        QTest::newRow("march, start april") << 3 << "April" << 2027;
        QTest::newRow("november, start december") << 11 << "December" << 2027;
        // A start name that is no month gives no shift, so the stored year stands.
        QTest::newRow("start names no month") << 6 << "Juneteenth?" << 2026;
    }
    void opensOnTodaysMonth() {
        QFETCH(int, month);
        QFETCH(QString, stmonth);
        QFETCH(int, year);
        // The designer takes the date while opening, so it has to be set before open().
        WallDesigner::setToday(QDate(2026, month, 3));
        fx->addProject(kGarden, stmonth, 2026);
        auto w = open();
        QCOMPARE(w->pageFrame()->currentIndex(), month);
        QCOMPARE(prop(*w, "smonth").toInt(), month);
        QCOMPARE(prop(*w, "startyear").toInt(), year);
        // isHidden() tells whether a widget was hidden on purpose. The window isn't shown in this
        // test, so isVisible() would be false for both pickers.
        QVERIFY(!w->monthPicker()->isHidden());
        QVERIFY(w->coverPicker()->isHidden());
        QCOMPARE(w->windowTitle(), QStringLiteral("Calendra Version 5"));
        // The opening saves the loaded pages straight back: nothing is lost.
        QCOMPARE(fx->field(kGarden, month, "wl_style").toString().trimmed(), QStringLiteral("M1A"));
    }

    // Gives every page and photo number its own value, so that a value landing on the wrong page,
    // number or project shows up in a comparison.
    void loadsAndSavesOnlyTheProjectsPages() {
        fx->addProject(kGarden);
        fx->addProject(QStringLiteral("Garden Club"));
        for (int p = 0; p <= 13; ++p) {
            for (int n = 1; n <= 9; ++n)
                fx->setField(kGarden, p, QStringLiteral("wl_img%1").arg(n),
                             QStringLiteral("/p/%1_%2.jpg").arg(p).arg(n));
            // The designer's photo properties checked here end at number 9. The tenth field is
            // filled to prove that a save leaves it alone.
            fx->setField(kGarden, p, "wl_img10", "/keep/10.jpg");
            fx->setField(kGarden, p, "wl_caption", QStringLiteral("caption %1").arg(p));
            fx->setField(kGarden, p, "wl_theme", QStringLiteral("Theme %1").arg(p));
        }
        fx->setField(kGarden, 13, "backtemp", "F");
        auto w = open();
        // Stored text comes back padded to its field's width, so both sides are compared without
        // trailing blanks.
        for (int p = 0; p <= 12; ++p) {
            for (int n = 1; n <= 9; ++n)
                QCOMPARE(prop(*w, photoProp(p, n)).toString().trimmed(),
                         QStringLiteral("/p/%1_%2.jpg").arg(p).arg(n));
            // Captions and themes of the cover use "cov", not the "cover" of the prefix array.
            const QString item = p == 0 ? QStringLiteral("cov") : QLatin1String(kPrefix[p]);
            QCOMPARE(prop(*w, item + "caption").toString().trimmed(), QStringLiteral("caption %1").arg(p));
            QCOMPARE(prop(*w, item + "theme").toString().trimmed(), QStringLiteral("Theme %1").arg(p));
        }
        QCOMPARE(prop(*w, "coverstyle").toString().trimmed(), QStringLiteral("C1"));
        // Every slot of every layout page shows its page's photo of its number.
        for (int p = 0; p <= 12; ++p)
            for (designer::PhotoSlot* s : w->photoPage(p)->photoSlots())
                QCOMPARE(s->picturePath().trimmed(), QStringLiteral("/p/%1_%2.jpg").arg(p).arg(s->number()));

        // Three kinds of edit: a replaced value, one made empty, and a theme name that no theme
        // has. Each must reach its row as it is, so a save neither skips empty text nor checks
        // theme names.
        w->props().set("augimage5filelocation", "/new/aug5.jpg");
        w->props().set("covcaption", QString());
        w->props().set("dectheme", "No Such Theme");
        w->savepics();
        QCOMPARE(fx->field(kGarden, 8, "wl_img5").toString().trimmed(), QStringLiteral("/new/aug5.jpg"));
        QCOMPARE(fx->field(kGarden, 0, "wl_caption").toString().trimmed(), QString());
        QCOMPARE(fx->field(kGarden, 12, "wl_theme").toString().trimmed(), QStringLiteral("No Such Theme"));
        // The back cover has a row of its own, and saving the other pages must keep its photo and
        // its letter "F".
        QCOMPARE(fx->field(kGarden, 13, "wl_img1").toString().trimmed(), QStringLiteral("/p/13_1.jpg"));
        QCOMPARE(fx->field(kGarden, 13, "backtemp").toString(), QStringLiteral("F"));
        for (int p = 0; p <= 13; ++p)
            QCOMPARE(fx->field(kGarden, p, "wl_img10").toString().trimmed(), QStringLiteral("/keep/10.jpg"));
        // The second project was given no photos, so text here would mean that the save also
        // matched its longer name.
        for (int p = 0; p <= 13; ++p)
            QCOMPARE(fx->field("Garden Club", p, "wl_img1").toString().trimmed(), QString());
    }

    void duplicateAndMissingRows() {
        // Page 7 is left out, which makes 13 rows; the April row appended next brings the table to
        // 14.
        fx->addProject(kGarden, "January", 2026, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13});
        fx->session.use("cwallimages")
            .append({{"wl_calname", kGarden}, {"wl_month", 4}, {"wl_caption", "second april"}});
        auto w = open();
        // Of two rows for one page the later one decides what is loaded.
        QCOMPARE(prop(*w, "aprcaption").toString().trimmed(), QStringLiteral("second april"));
        // A page without a row loads as empty text.
        QCOMPARE(prop(*w, "julcaption").toString(), QString());
        // Saving updates existing rows and adds none, so this caption has nowhere to go and is
        // dropped.
        w->props().set("julcaption", "never stored");
        w->savepics();
        // Both April rows must hold the loaded caption after the save: it writes to every row of
        // the page, not just to the first.
        int aprils = 0;
        db::Cursor& c = fx->session.use("cwallimages");
        c.refresh();
        for (c.goTop(); !c.eof(); c.skip()) {
            if (c.text("wl_calname") == kGarden && qRound(c.value("wl_month").toDouble()) == 4) {
                ++aprils;
                QCOMPARE(c.text("wl_caption"), QStringLiteral("second april"));
            }
            QVERIFY(c.text("wl_caption") != QStringLiteral("never stored"));
        }
        QCOMPARE(aprils, 2);
        // Still 13 + 1 rows, so the save neither added July nor removed the double April.
        QCOMPARE(fx->rowCount("cwallimages"), 14);
    }

    // Opening the designer records it as the form last used for the project. Both rows start as
    // "picalendar2", and only the one whose name matches in full may change.
    void lastpickNamesOnlyTheProject() {
        fx->addProject(kGarden);
        fx->addProject(QStringLiteral("Garden Club"));
        auto w = open();
        db::Cursor& l = fx->session.use("lastpick");
        l.refresh();
        for (l.goTop(); !l.eof(); l.skip())
            QCOMPARE(l.text("sformname"), l.text("scalname") == kGarden ? QStringLiteral("picalendarwall")
                                                                        : QStringLiteral("picalendar2"));
    }

    // The picker shows two styles to a page, so C3 is the first box of page 2. The layout page
    // doesn't follow that position throughout: the first five codes give layouts 1 to 5, the sixth
    // goes back to 1, and the month codes from M4A on continue with 6 to 9.
    void styleCodeToLayoutPage_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("pickerPage");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("layout");
        QTest::newRow("cover C1") << 0 << "C1" << 1 << 1 << 1;
        QTest::newRow("cover C2") << 0 << "C2" << 1 << 2 << 2;
        QTest::newRow("cover C3") << 0 << "C3" << 2 << 1 << 3;
        QTest::newRow("cover C4") << 0 << "C4" << 2 << 2 << 4;
        QTest::newRow("cover C5") << 0 << "C5" << 3 << 1 << 5;
        QTest::newRow("cover C6") << 0 << "C6" << 3 << 2 << 1;
        QTest::newRow("jan M1A") << 1 << "M1A" << 1 << 1 << 1;
        QTest::newRow("feb M1B") << 2 << "M1B" << 1 << 2 << 2;
        QTest::newRow("mar M2A") << 3 << "M2A" << 2 << 1 << 3;
        QTest::newRow("apr M2B") << 4 << "M2B" << 2 << 2 << 4;
        QTest::newRow("may M3A") << 5 << "M3A" << 3 << 1 << 5;
        QTest::newRow("jun M3B") << 6 << "M3B" << 3 << 2 << 1;
        QTest::newRow("jul M4A") << 7 << "M4A" << 4 << 1 << 6;
        QTest::newRow("aug M4B") << 8 << "M4B" << 4 << 2 << 7;
        QTest::newRow("sep M5A") << 9 << "M5A" << 5 << 1 << 8;
        QTest::newRow("oct M5B") << 10 << "M5B" << 5 << 2 << 9;
        QTest::newRow("nov M2A") << 11 << "M2A" << 2 << 1 << 3;
        QTest::newRow("dec M5B") << 12 << "M5B" << 5 << 2 << 9;
    }
    void styleCodeToLayoutPage() {
        QFETCH(int, page);
        QFETCH(QString, code);
        QFETCH(int, pickerPage);
        QFETCH(int, box);
        QFETCH(int, layout);
        fx->addProject(kGarden);
        auto w = open();
        // The tab is chosen first because the picker's click applies to the page being shown. The
        // cover and the months have separate pickers.
        w->clickTab(page);
        designer::StylePicker* picker = page == 0 ? w->coverPicker() : w->monthPicker();
        QVERIFY(!picker->isHidden());
        picker->thumbnail(code)->click();
        // currentIndex() counts from 0, while the table counts picker pages from 1.
        QCOMPARE(picker->currentIndex() + 1, pickerPage);
        QCOMPARE(picker->visibleBox(), qMakePair(pickerPage, box));
        QCOMPARE(w->photoPage(page)->layoutPage(), layout);
        QCOMPARE(prop(*w, "stylepick").toString(), code);
        // Only this page's style changes; the stored code follows at the next save.
        const QString styleProp =
            page == 0 ? QStringLiteral("coverstyle") : QLatin1String(kPrefix[page]) + QStringLiteral("style");
        QCOMPARE(prop(*w, styleProp).toString(), code);
        // Any month other than the one under test will do: May, or June when May is being tested.
        // It must keep the "M1A" it was seeded with.
        const int other = page == 5 ? 6 : 5;
        QCOMPARE(prop(*w, QLatin1String(kPrefix[other]) + QStringLiteral("style")).toString().trimmed(),
                 QStringLiteral("M1A"));
        // The row still has its seeded code here, as a pick changes only the held property.
        QCOMPARE(fx->field(kGarden, page, "wl_style").toString().trimmed(),
                 page == 0 ? QStringLiteral("C1") : QStringLiteral("M1A"));
        w->savepics();
        QCOMPARE(fx->field(kGarden, page, "wl_style").toString().trimmed(), code);
        // A tab click shows the page's stored code again.
        w->clickTab(page == 12 ? 11 : 12);
        w->clickTab(page);
        QCOMPARE(picker->visibleBox(), qMakePair(pickerPage, box));
        QCOMPARE(w->photoPage(page)->layoutPage(), layout);
    }

    // Codes a row may hold that the picker can't show directly. Trailing padding is ignored, but a
    // leading blank makes the code unknown, and unknown or blank codes fall back to the first
    // picker page and layout 1.
    void storedStyleOnTabClick_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("pickerPage");
        QTest::addColumn<int>("layout");
        QTest::newRow("padded code") << "M4B" << 4 << 7;
        QTest::newRow("blank") << "" << 1 << 1;
        QTest::newRow("leading blank") << " M5B" << 1 << 1;
        QTest::newRow("cover code: unchanged") << "C3" << 2 << 3; // left as the previous page left it
    }
    void storedStyleOnTabClick() {
        QFETCH(QString, stored);
        QFETCH(int, pickerPage);
        QFETCH(int, layout);
        fx->addProject(kGarden);
        // February's "M2A" puts the month picker on page 2, a state that differs from the
        // fallback's page 1.
        fx->setField(kGarden, 2, "wl_style", "M2A");
        fx->setField(kGarden, 5, "wl_style", stored);
        auto w = open();
        w->clickTab(2);
        // Layout 3 is set by hand for the same reason: only a click that leaves May's layout
        // untouched ends with 3, while the fallback gives 1.
        w->photoPage(5)->setLayoutPage(3);
        w->clickTab(5);
        QCOMPARE(w->monthPicker()->currentIndex() + 1, pickerPage);
        QCOMPARE(w->photoPage(5)->layoutPage(), layout);
        // Only the display falls back; the property keeps the stored code.
        QCOMPARE(prop(*w, "maystyle").toString().trimmed(), stored.trimmed());
    }

    // Pairs of layout page and photo number, at least one for each page from 0 to 12, so a slot
    // bound to a neighbouring page's field is found.
    void slotsWriteTheirPagesField_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("slot");
        QTest::newRow("cover 2/3") << 0 << 2 << 3;
        QTest::newRow("cover 5/9") << 0 << 5 << 9;
        QTest::newRow("jan 1/1") << 1 << 1 << 1;
        QTest::newRow("feb 3/5") << 2 << 3 << 5;
        QTest::newRow("mar 3/2") << 3 << 3 << 2;
        QTest::newRow("apr 3/2") << 4 << 3 << 2;
        QTest::newRow("may 3/6") << 5 << 3 << 6;
        QTest::newRow("jun 4/2") << 6 << 4 << 2;
        QTest::newRow("jul 3/7") << 7 << 3 << 7;
        QTest::newRow("aug 7/2") << 8 << 7 << 2;
        QTest::newRow("sep 3/2") << 9 << 3 << 2;
        QTest::newRow("oct 8/1") << 10 << 8 << 1;
        QTest::newRow("nov 9/3") << 11 << 9 << 3;
        QTest::newRow("dec 6/1") << 12 << 6 << 1;
    }
    void slotsWriteTheirPagesField() {
        QFETCH(int, page);
        QFETCH(int, layout);
        QFETCH(int, slot);
        fx->addProject(kGarden);
        const QString file = fx->picture(QStringLiteral("p%1.jpg").arg(page));
        auto w = open();
        designer::PhotoSlot* s = w->photoPage(page)->slot(layout, slot);
        // slot() gives null when the layout page has no slot of that number, so the pair in the
        // table is checked before use.
        QVERIFY(s);
        QVERIFY(s->takeDrop(filesDrop({file}).get()));
        // A drop writes to the held property and to the slot at once; the row follows with the
        // save further down.
        QCOMPARE(prop(*w, photoProp(page, slot)).toString(), file);
        QCOMPARE(s->picturePath(), file);
        // The same photo number on the page's other layout pages shows it after a style pick.
        designer::PhotoSlot* twin = w->photoPage(page)->slot(3, slot);
        // The twin is missing when layout 3 has no slot of this number, and is the same slot when
        // the drop was made on layout 3, as in "feb 3/5". Otherwise it still shows the old
        // picture, since a drop doesn't refresh the other layouts.
        if (twin && twin != s)
            QVERIFY(twin->picturePath() != file);
        w->clickTab(page);
        // Both codes lead to layout 3, the twin's page, and the pick loads that page's slots from
        // the held properties.
        w->pickStyle(page == 0 ? QStringLiteral("C3") : QStringLiteral("M2A"));
        if (twin)
            QCOMPARE(twin->picturePath(), file);
        // The designer's own Save button.
        w->findChild<QPushButton*>("Command2", Qt::FindDirectChildrenOnly)->click();
        QCOMPARE(fx->field(kGarden, page, QStringLiteral("wl_img%1").arg(slot)).toString().trimmed(), file);
        // The same photo number on the twelve other pages must not have taken the file.
        for (int other = 0; other <= 12; ++other)
            if (other != page)
                QVERIFY(prop(*w, photoProp(other, slot)).toString() != file);
    }

    void dropsTakeTheFirstFileOnly() {
        fx->addProject(kGarden);
        const QString a = fx->picture("a.jpg"), b = fx->picture("b.jpg"), c = fx->picture("c.gif");
        auto w = open();
        designer::PhotoSlot* s = w->photoPage(1)->slot(1, 1);
        // Several files are accepted while dragged, though the drop takes just the first.
        QVERIFY(s->acceptsDrag(filesDrop({a, b, c}).get()));
        QVERIFY(s->takeDrop(filesDrop({a, b, c}).get()));
        QCOMPARE(prop(*w, "janimage1filelocation").toString(), a);
        // A dropped gif on the type-check slot brings no warning.
        QVERIFY(s->takeDrop(filesDrop({c}).get()));
        // The gif replaces the photo without a caution. Choosing one through the picture dialog
        // does bring it, as the picture type test shows.
        QCOMPARE(prop(*w, "janimage1filelocation").toString(), c);
        QVERIFY(prompter->titles.isEmpty());
        // Text is among the listed formats: accepted while dragged, ignored when dropped.
        QMimeData text;
        text.setText("some words");
        QVERIFY(s->acceptsDrag(&text));
        // The refused drop returns false and leaves the gif from the step before in place.
        QVERIFY(!s->takeDrop(&text));
        QCOMPARE(prop(*w, "janimage1filelocation").toString(), c);
        QMimeData odd;
        // A format that isn't listed is turned away during the drag already.
        odd.setData("application/x-unlisted", "x");
        QVERIFY(!s->acceptsDrag(&odd));
        // Slots 5 and 6 of layout page 4 never show.
        for (int p = 0; p <= 12; ++p) {
            // The slots exist, so their pointers are valid, but they are explicitly hidden. Slot 4
            // of the same layout shows that the layout as a whole is not.
            QVERIFY(w->photoPage(p)->slot(4, 5)->isHidden());
            QVERIFY(w->photoPage(p)->slot(4, 6)->isHidden());
            QVERIFY(!w->photoPage(p)->slot(4, 4)->isHidden());
        }
    }

    // The caution depends on the file name's ending and on the slot. Upper and lower case count
    // the same, and only bmp and jpg pass, so "jpeg" warns as "gif" does.
    void pictureTypeWarning_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("layout");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("warns");
        QTest::newRow("jan jpeg") << 1 << 1 << "/x/a.jpeg" << true;
        QTest::newRow("jan gif") << 1 << 1 << "/x/a.gif" << true;
        QTest::newRow("jan JPG") << 1 << 1 << "/x/a.JPG" << false;
        QTest::newRow("jan Bmp") << 1 << 1 << "/x/a.Bmp" << false;
        // Without a dot there is no ending to judge, so no caution comes.
        QTest::newRow("no dot") << 1 << 1 << "/x/photojpg" << false;
        QTest::newRow("cover png") << 0 << 1 << "/x/a.png" << true;
        QTest::newRow("dec png") << 12 << 1 << "/x/a.png" << true;
        // The check belongs to certain slots only: the same png that warns on layout 1 passes
        // without a word here and on April's layout 2.
        QTest::newRow("jan layout 6 png") << 1 << 6 << "/x/a.png" << false;
        QTest::newRow("apr layout 2 png") << 4 << 2 << "/x/a.png" << false;
    }
    void pictureTypeWarning() {
        QFETCH(int, page);
        QFETCH(int, layout);
        QFETCH(QString, file);
        QFETCH(bool, warns);
        fx->addProject(kGarden);
        auto w = open();
        // Supplies one answer for the next picture dialog. The file need not exist, as only its
        // path is compared.
        prompter->answerPicture(file);
        w->photoPage(page)->slot(layout, 1)->choose();
        // The picture is taken even when the caution appears; it informs and doesn't refuse.
        QCOMPARE(prop(*w, photoProp(page, 1)).toString(), file);
        QCOMPARE(prompter->titles.contains("Image Type Caution"), warns);
        if (warns)
            QCOMPARE(prompter->messages.last(),
                     QStringLiteral(
                         "You are using an image other than .bmp or .jpg. These will not show properly if "
                         "you decide to use our print service."));
        // A cancelled picker leaves the photo as it was.
        w->photoPage(page)->slot(layout, 1)->choose();
        QCOMPARE(prop(*w, photoProp(page, 1)).toString(), file);
        QCOMPARE(w->photoPage(page)->slot(layout, 1)->picturePath(), file);
    }

    // Columns a, b and c are the theme's three border flags; frame and pictures tell what should
    // be visible afterwards. Flag a alone shows the coloured frame, b shows the pictures and wins
    // over a, and c hides both, whatever stands beside it in these rows: "jun all" has 1, 1, 1 and
    // shows neither.
    void themePainting_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<bool>("frame");
        QTest::addColumn<bool>("pictures");
        QTest::newRow("cover colour") << 0 << 1 << 0 << 0 << true << false;
        QTest::newRow("jan picture") << 1 << 0 << 1 << 0 << false << true;
        QTest::newRow("feb colour+picture") << 2 << 1 << 1 << 0 << false << true;
        QTest::newRow("mar colour+none") << 3 << 1 << 0 << 1 << false << false;
        QTest::newRow("apr none") << 4 << 0 << 0 << 1 << false << false;
        QTest::newRow("jun all") << 6 << 1 << 1 << 1 << false << false;
        // With no flag set, visibility stays as it was, and both parts were visible before.
        QTest::newRow("aug no flag keeps") << 8 << 0 << 0 << 0 << true << true;
        QTest::newRow("nov picture") << 11 << 0 << 1 << 0 << false << true;
        QTest::newRow("dec colour") << 12 << 1 << 0 << 0 << true << false;
    }
    void themePainting() {
        QFETCH(int, page);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(bool, frame);
        QFETCH(bool, pictures);
        fx->addProject(kGarden);
        // The theme the seeded rows name. It has no flags, so painting it on opening hides nothing
        // and the second theme starts from a known state.
        fx->addTheme("Black Speckle");
        fx->addTheme("Autumn Leaves", {{"bordercolr", 200},
                                       {"bordercolg", 100},
                                       {"bordercolb", 10},
                                       {"imagebordr", 1},
                                       {"imagebordg", 2},
                                       {"imagebordb", 3},
                                       {"amopenr", 9},
                                       {"amopeng", 8},
                                       {"amopenb", 7},
                                       {"monthtype", "Serif"},
                                       {"bordertypa", a},
                                       {"bordertypb", b},
                                       {"bordertypc", c},
                                       {"imagem", fx->picture("border.jpg", 300, 200)}});
        auto w = open();
        w->clickTab(page);
        // Typed but not saved, so that finding it in the row later proves a save took place before
        // the dialog opened.
        w->props().set(page == 0 ? "covcaption" : QString::fromLatin1(kPrefix[page]) + "caption",
                       "typed caption");
        // Runs while the click on the theme button waits for the dialog, so it must be registered
        // before the click. It captures locals by reference, and the dialog ends within this test.
        prompter->onExec([&](QDialog* d) {
            auto* chooser = qobject_cast<themes::ThemeChooser*>(d);
            // QVERIFY and QCOMPARE leave their function with a plain return, which doesn't compile
            // in a callback that returns int. The inner lambda returns nothing and takes that
            // return.
            [&] {
                QVERIFY(chooser);
                QCOMPARE(d->windowTitle(), QStringLiteral("Calendar Themes"));
                QCOMPARE(chooser->props().get("calname").toString(), kGarden);
                QCOMPARE(chooser->props().get("stylepick").toString(), QStringLiteral("wall"));
                QCOMPARE(chooser->props().get("smonth").toInt(), page);
                QCOMPARE(chooser->props().get("themename").toString(), QStringLiteral("Black Speckle"));
                // Every page was saved before the chooser opened.
                QCOMPARE(fx->field(kGarden, page, "wl_caption").toString().trimmed(),
                         QStringLiteral("typed caption"));
                // The index is -1 when the theme isn't listed, so it is checked before it is used
                // as a row.
                const int row = chooser->listedNames().indexOf("Autumn Leaves");
                QVERIFY(row >= 0);
                chooser->chooseItem(row);
                chooser->apply();
            }();
            // Returned even after a failed check inside, so the click always gets an answer and
            // the failure is reported by Qt Test.
            return int(QDialog::Accepted);
        });
        auto* pg = w->photoPage(page);
        pageButton(pg, "Command6")->click();
        QCOMPARE(prompter->execed, QStringList{"themes1"});
        // The name is put together by hand because the cover's property is "covtheme", not
        // "covertheme".
        const QString themeProp =
            page == 0 ? QStringLiteral("covtheme") : QLatin1String(kPrefix[page]) + QStringLiteral("theme");
        QCOMPARE(prop(*w, themeProp).toString().trimmed(), QStringLiteral("Autumn Leaves"));
        QCOMPARE(direct<QLineEdit>(pg, "Text2")->text().trimmed(), QStringLiteral("Autumn Leaves"));
        auto& t = pg->theme();
        // The page border takes the "bordercol" values and the border around the photos the
        // "imagebord" values. All the numbers differ, so swapped channels or swapped fields would
        // show.
        QCOMPARE(t.border->fillColor(), QColor(200, 100, 10));
        QCOMPARE(t.photoBorder->fillColor(), QColor(1, 2, 3));
        // The title shows in the colour the page prints it in on its ground: the theme's own on the
        // orange border or the bare sheet; white on the dark green border picture, where it does not read.
        QCOMPARE(t.title->palette().color(QPalette::WindowText),
                 pictures ? QColor(Qt::white) : QColor(9, 8, 7));
        // The second border and the title font are checked on month pages only. That border stays
        // visible whatever the flags say.
        if (page > 0) {
            QCOMPARE(t.border2->fillColor(), QColor(200, 100, 10));
            QCOMPARE(t.title->font().family(), QStringLiteral("Serif"));
            QVERIFY(!t.border2->isHidden());
        }
        // The picture is loaded and scaled from 300 x 200 to its label even when the flags keep
        // the label hidden.
        QVERIFY(!t.picture->pixmap().isNull());
        QCOMPARE(t.picture->pixmap().size(), t.picture->size());
        QCOMPARE(!t.border->isHidden(), frame);
        QCOMPARE(!t.picture->isHidden(), pictures);
        // Not every page has a second picture, so the pointer may be null.
        if (t.picture2)
            QCOMPARE(!t.picture2->isHidden(), pictures);
        // The save after a tab click keeps the applied theme.
        w->clickTab(page == 1 ? 2 : 1);
        QCOMPARE(fx->field(kGarden, page, "wl_theme").toString().trimmed(), QStringLiteral("Autumn Leaves"));
    }

    void missingThemePaintsBlack() {
        fx->addProject(kGarden);
        // Green and blue are left unset and count as 0, so the border comes out as (50, 0, 0).
        // Flag b hides the frame and shows the picture, which sets the visibility checked at the
        // end.
        fx->addTheme("Black Speckle", {{"bordercolr", 50}, {"bordertypb", 1}});
        auto w = open();
        w->clickTab(3);
        auto& t = w->photoPage(3)->theme();
        QCOMPARE(t.border->fillColor(), QColor(50, 0, 0));
        QVERIFY(t.border->isHidden());
        // Held only. The theme button below saves it first, then the page is painted with a name
        // that finds no theme.
        w->props().set("martheme", "Nothing Like It");
        pageButton(w->photoPage(3), "Command6")->click(); // chooser closes without applying
        QCOMPARE(fx->field(kGarden, 3, "wl_theme").toString().trimmed(), QStringLiteral("Nothing Like It"));
        QCOMPARE(t.border->fillColor(), QColor(0, 0, 0));
        // The old picture is cleared, not left over from the theme painted before.
        QVERIFY(t.picture->pixmap().isNull());
        QVERIFY(t.border->isHidden()); // no flag: visibility kept
        QVERIFY(!t.picture->isHidden());
    }

    void themeLookupPrefixAndExact() {
        // "Sun" is held unsaved: pages looking up by the name as held find the first theme that
        // begins with it; pages looking up by the trimmed name find "Sun" itself.
        fx->addProject(kGarden);
        // Added before "Sun" on purpose: a lookup by beginning stops at the first match, so it
        // finds this one with red 10.
        fx->addTheme("Sunset Glow", {{"bordercolr", 10}});
        fx->addTheme("Sun", {{"bordercolr", 20}});
        auto w = open();
        w->props().set("jantheme", "Sun");
        w->props().set("juntheme", "Sun");
        w->clickTab(1); // saves "Sun" into January's row, then the activation already ran before
        // June paints from the name it holds, the bare "Sun", and looks up by beginning: "Sunset
        // Glow", 10.
        w->clickTab(6);
        QCOMPARE(w->photoPage(6)->theme().border->fillColor(), QColor(10, 0, 0));
        // January looks up the same name in full and so passes over "Sunset Glow": 20.
        w->clickTab(1);
        QCOMPARE(w->photoPage(1)->theme().border->fillColor(), QColor(20, 0, 0));
        // A stored name is padded to the field's width: both lookups find the theme of that name.
        w->clickTab(6);
        // June now holds the name as read from its row. With the padding behind it "Sunset Glow"
        // no longer begins with that text, so the lookup goes on to "Sun", 20.
        QCOMPARE(w->photoPage(6)->theme().border->fillColor(), QColor(20, 0, 0));
    }

    void openingThemeLookedUpByName() {
        // The opening looks January's theme up by its name alone: a theme whose name only holds
        // it ("Old Sun", first) is passed over, and the themes' cursor stands on "Sun" when the
        // order screen reads the theme's name, as after a whole read of the themes.
        fx->addProject(kGarden);
        fx->setField(kGarden, 1, "wl_theme", "Sun");
        // Comes first in the table and contains "Sun" without beginning with it, so a search for
        // the name anywhere in the text would paint red 10.
        fx->addTheme("Old Sun", {{"bordercolr", 10}});
        fx->addTheme("Sun", {{"bordercolr", 20}});
        auto w = open();
        QCOMPARE(w->smonth(), 1);
        QCOMPARE(w->photoPage(1)->theme().border->fillColor(), QColor(20, 0, 0));
        QString ordered;
        // Used for two dialogs. The number of parameters tells them apart: the order screen gets
        // ten, the print dialog seven, so the print dialog leaves the variable alone.
        auto record = [&](QDialog* d) {
            auto* screen = dynamic_cast<ui::Screen*>(d);
            if (screen && screen->props().get("paramcount").toInt() == 10) // the order screen
                ordered = screen->props().get("param8").toString();
            return 0;
        };
        // One registration serves one dialog. Ticking the box uses up this one, and the order
        // button needs the second.
        prompter->onExec(record); // the approval opens the print dialog
        w->approvalBox()->setChecked(true);
        prompter->onExec(record);
        direct<QPushButton>(w.get(), "Command8")->click();
        QCOMPARE(ordered.trimmed(), QStringLiteral("Sun"));
    }

    void activationLooksUpByPage_data() {
        // A name held unsaved ("Sun") against the row's stored name ("Moon"): the cover and June
        // to December find the first theme beginning with the held name, January to May (but
        // April) the theme of the held name itself, April the theme of the stored name.
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("border");
        // The index is the page. 10 is "Sunset Glow", found by beginning; 20 is "Sun", found in
        // full; 30 is "Moon", the stored name, which only April at index 4 uses.
        const int painted[] = {10, 20, 20, 20, 30, 20, 10, 10, 10, 10, 10, 10, 10};
        for (int p = 0; p <= 12; ++p)
            QTest::newRow(kPrefix[p]) << p << painted[p];
    }
    void activationLooksUpByPage() {
        QFETCH(int, page);
        QFETCH(int, border);
        fx->addProject(kGarden);
        for (int p = 0; p <= 13; ++p)
            fx->setField(kGarden, p, "wl_theme", "Moon");
        // The order matters as before: "Sunset Glow" must precede "Sun" for the lookup by
        // beginning to stop at it.
        fx->addTheme("Sunset Glow", {{"bordercolr", 10}});
        fx->addTheme("Sun", {{"bordercolr", 20}});
        fx->addTheme("Moon", {{"bordercolr", 30}});
        auto w = open();
        // Stands on another page first, so that the click below is a real change of page and
        // paints it. The designer opens on January, so January itself needs a step to February.
        w->clickTab(page == 1 ? 2 : 1);
        const QString themeProp =
            page == 0 ? QStringLiteral("covtheme") : QLatin1String(kPrefix[page]) + QStringLiteral("theme");
        // Set after the step aside, because that click saves all pages and would have put "Sun"
        // into the row.
        w->props().set(themeProp, "Sun");
        w->clickTab(page);
        // The paint uses the held name before the page reads its row again, which is why most
        // pages don't show "Moon" with its 30.
        QCOMPARE(w->photoPage(page)->theme().border->fillColor(), QColor(border, 0, 0));
        // The page then holds and shows the stored name, and the click's save keeps it.
        QCOMPARE(prop(*w, themeProp).toString().trimmed(), QStringLiteral("Moon"));
        QCOMPARE(direct<QLineEdit>(w->photoPage(page), "Text2")->text(), QStringLiteral("Moon"));
        QCOMPARE(fx->field(kGarden, page, "wl_theme").toString().trimmed(), QStringLiteral("Moon"));
    }

    // Each row is one user action and whether it writes the held pages to the database. The
    // difference is seen through a photo dropped beforehand, which stays out of the row until a
    // save.
    void savePoints_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("saves");
        QTest::newRow("Save") << "save" << true;
        QTest::newRow("Cov tab") << "cov" << true;
        QTest::newRow("Jan tab again") << "jan" << true;
        QTest::newRow("Dec tab") << "dec" << true;
        QTest::newRow("theme Edit") << "edit" << true;
        QTest::newRow("Preview / Print") << "print" << true;
        QTest::newRow("approval box") << "approve" << true;
        QTest::newRow("order approved") << "order" << true;
        QTest::newRow("order not approved") << "orderno" << false;
        // The one tab whose click doesn't save; the tabs of the cover and the months do.
        QTest::newRow("Back tab") << "back" << false;
        // Closing drops unsaved work, so a change kept only in the properties is lost.
        QTest::newRow("close") << "close" << false;
        QTest::newRow("style pick") << "style" << false;
    }
    void savePoints() {
        QFETCH(QString, action);
        QFETCH(bool, saves);
        fx->addProject(kGarden);
        const QString file = fx->picture("new.jpg");
        auto w = open();
        // Changes only the held property, so the action that follows is what brings the file into
        // the row.
        w->photoPage(1)->slot(1, 1)->takeDrop(filesDrop({file}).get());
        auto* check = w->approvalBox();
        if (action == "save")
            direct<QPushButton>(w.get(), "Command2")->click();
        else if (action == "cov")
            w->clickTab(0);
        else if (action == "jan")
            w->clickTab(1);
        else if (action == "dec")
            w->clickTab(12);
        else if (action == "edit")
            pageButton(w->photoPage(1), "Command6")->click();
        else if (action == "print")
            direct<QPushButton>(w.get(), "Command5")->click();
        else if (action == "approve")
            check->click();
        else if (action == "order") {
            // The box has to be ticked for the order to go ahead; the "orderno" branch presses the
            // same button without it.
            check->setChecked(true);
            direct<QPushButton>(w.get(), "Command8")->click();
        } else if (action == "orderno")
            direct<QPushButton>(w.get(), "Command8")->click();
        else if (action == "back")
            w->clickTab(13);
        else if (action == "close")
            w->close();
        else if (action == "style")
            w->pickStyle("M2A");
        // Compares the outcome with the expectation in both directions: the file is in the row
        // exactly when the action saves.
        QCOMPARE(fx->field(kGarden, 1, "wl_img1").toString().trimmed() == file, saves);
        // The first designer is destroyed before the second opens, so what the second shows can
        // come only from the rows.
        w.reset();
        auto again = open(); // reopening shows what was saved
        QCOMPARE(again->props().get("janimage1filelocation").toString().trimmed(), saves ? file : QString());
        QCOMPARE(again->photoPage(1)->slot(1, 1)->picturePath().trimmed(), saves ? file : QString());
    }

    void monthTitlesForASeptemberStart() {
        // October lies after the September start, so the designer opens in the start year, on a
        // page other than those checked first and last.
        WallDesigner::setToday(QDate(2026, 10, 2));
        fx->addProject(kGarden, "September", 2030);
        auto w = open();
        for (int m = 1; m <= 12; ++m) {
            w->clickTab(m);
            // The calendar runs from September 2030 to August 2031, so months 1 to 8 belong to the
            // second year: August is 2031, September 2030.
            const int year = m < 9 ? 2031 : 2030;
            QCOMPARE(w->props().get("startyear").toInt(), year);
            QCOMPARE(w->photoPage(m)->theme().title->text(),
                     wall::englishMonth(m) + QStringLiteral(" %1").arg(year));
        }
        // Goes through a month of the start year before the cover. The cover then has the start
        // year and page number 0, and its title has no year.
        w->clickTab(9);
        w->clickTab(0);
        QCOMPARE(w->props().get("startyear").toInt(), 2030);
        QCOMPARE(w->photoPage(0)->theme().title->text(), QStringLiteral("Calendar Cover"));
        QCOMPARE(w->props().get("smonth").toInt(), 0);
        // Pages not yet shown keep their design title.
        auto fresh = open();
        QCOMPARE(fresh->photoPage(3)->theme().title->text(), QStringLiteral("March"));
    }

    void coverThemeForAllMonthsKeepsUnsavedPhotos() {
        fx->addProject(kGarden);
        const QString file = fx->picture("cover.jpg");
        auto w = open();
        w->clickTab(0);
        // Left unsaved on purpose. The button below rewrites the months' themes, and reloading the
        // whole project for that would lose this photo.
        w->photoPage(0)->slot(2, 3)->takeDrop(filesDrop({file}).get());
        auto* box = direct<QLineEdit>(w->photoPage(0), "Text2");
        box->setText("Winter");
        // setText() doesn't emit textEdited, the signal for typing, so it is sent by hand to make
        // the box behave as if the user had typed.
        emit box->textEdited("Winter");
        // Copies the cover's theme to the twelve months, both to the held properties and to the
        // rows, without a separate save.
        w->useCoverThemeButton()->click();
        for (int m = 1; m <= 12; ++m) {
            QCOMPARE(fx->field(kGarden, m, "wl_theme").toString().trimmed(), QStringLiteral("Winter"));
            QCOMPARE(w->props().get(QLatin1String(kPrefix[m]) + QStringLiteral("theme")).toString().trimmed(),
                     QStringLiteral("Winter"));
        }
        QCOMPARE(w->props().get("coverimage3filelocation").toString().trimmed(), file);
        QCOMPARE(w->photoPage(0)->slot(2, 3)->picturePath().trimmed(), file);
        // The back cover isn't a month and keeps the theme it was seeded with.
        QCOMPARE(fx->field(kGarden, 13, "wl_theme").toString().trimmed(), QStringLiteral("Black Speckle"));
    }

    // C6 has no layout page of its own and uses layout 1. A photo dropped on layout 2 must appear
    // there after the pick, which shows that falling back to layout 1 reloads the slots too.
    void c6RefreshesTheSlots() {
        fx->addProject(kGarden);
        const QString file = fx->picture("c6.jpg");
        auto w = open();
        w->clickTab(0);
        w->pickStyle("C2");
        w->photoPage(0)->slot(2, 1)->takeDrop(filesDrop({file}).get());
        w->pickStyle("C6");
        QCOMPARE(w->photoPage(0)->layoutPage(), 1);
        QCOMPARE(w->photoPage(0)->slot(1, 1)->picturePath(), file);
        // The picker marks C6 itself, the second box of its third page, although the layout shown
        // is the one of C1.
        QCOMPARE(w->coverPicker()->visibleBox(), qMakePair(3, 2));
        QCOMPARE(w->props().get("coverstyle").toString(), QStringLiteral("C6"));
    }

    void backCover() {
        fx->addProject(kGarden);
        auto w = open();
        w->clickTab(13);
        QCOMPARE(w->props().get("smonth").toInt(), 13);
        QVERIFY(w->coverPicker()->isHidden() && w->monthPicker()->isHidden());
        wall::WallBackPage* back = w->backPage();
        // "A" is the letter addProject() stores, so the page reads its choice from the row.
        QVERIFY(back->option("A")->isChecked());
        // Choice "A" has no button to go on with, so all of them start hidden. These are children
        // of the back page; the designer has buttons of the same names with other tasks.
        for (const char* go : {"Command1", "Command2", "Command4", "Command5"})
            QVERIFY(direct<QPushButton>(back, go)->isHidden());
        // A screen reader's toggle chooses as a click does: stored at once, its "GO" shown.
        QVERIFY(testing::accessibleToggle(back->option("B")));
        QCOMPARE(fx->field(kGarden, 13, "backtemp").toString(), QStringLiteral("B"));
        QVERIFY(!direct<QPushButton>(back, "Command1")->isHidden());
        // Read back without a save: unlike photos and captions, the letter goes to the row with
        // the click.
        back->option("E")->click();
        QCOMPARE(fx->field(kGarden, 13, "backtemp").toString(), QStringLiteral("E"));
        // Leaving through January saves the pages, and coming back shows that this save kept the
        // letter.
        w->clickTab(1);
        w->clickTab(13);
        QVERIFY(back->option("E")->isChecked());
        QVERIFY(!direct<QPushButton>(back, "Command4")->isHidden());
        QVERIFY(!direct<QLabel>(back, "Image4")->isHidden());
        QVERIFY(direct<QLabel>(back, "Image5")->isHidden());
        // Preview / Print on the back cover passes page number 13; the row keeps its letter.
        direct<QPushButton>(w.get(), "Command5")->click();
        back->option("A")->click();
        // The choice still reaches the row after the print dialog has been passed page number 13.
        QCOMPARE(fx->field(kGarden, 13, "backtemp").toString(), QStringLiteral("A"));
        // Annual calendar's GO closes the designer without saving.
        const QString file = fx->picture("x.jpg");
        // An unsaved photo, used below to show that leaving through this button drops it.
        w->photoPage(1)->slot(1, 1)->takeDrop(filesDrop({file}).get());
        back->option("C")->click();
        QVERIFY(!direct<QLabel>(back, "Label8")->isHidden());
        // The window is shown so that the button has an open designer to close.
        w->show();
        direct<QPushButton>(back, "Command2")->click();
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QVERIFY(fx->field(kGarden, 1, "wl_img1").toString().trimmed().isEmpty());
    }

    void printAndOrderParameters() {
        WallDesigner::setToday(QDate(2026, 4, 1));
        fx->addProject(kGarden, "January", 2026);
        fx->addTheme("Black Speckle");
        // One entry for each dialog: object name, window title, then param1 onwards. Parameter n
        // therefore stands at index n + 1, so o[2 + 4] is param5.
        QList<QVariantList> seen;
        auto record = [&](QDialog* d) {
            auto* s = dynamic_cast<ui::Screen*>(d);
            QVariantList v;
            v << d->objectName() << d->windowTitle();
            for (int i = 1; i <= s->props().get("paramcount").toInt(); ++i)
                v << s->props().get(QStringLiteral("param%1").arg(i));
            seen << v;
            return 0;
        };
        auto w = open();
        prompter->onExec(record);
        direct<QPushButton>(w.get(), "Command5")->click();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].mid(0, 2), (QVariantList{"printwallcalendar", "Print Wall Calendar"}));
        // Seven values: the project, the cover's style, an empty text, the shown page's style,
        // page 4, its year and another empty text. April 2026 comes from the date set above and
        // the January start.
        QCOMPARE(seen[0].mid(2), (QVariantList{kGarden, w->props().get("coverstyle"), QString(),
                                               w->props().get("stylepick"), 4, 2026, QString()}));
        // Order without approval refuses; with it the order screen gets ten values.
        direct<QPushButton>(w.get(), "Command8")->click();
        QCOMPARE(prompter->messages.last(),
                 QStringLiteral("Must Check the Box: I have previewed my calendar ..."));
        QCOMPARE(prompter->titles.last(), QStringLiteral("Calendra"));
        // The count is still 1, so the refused order showed its message and opened no screen.
        QCOMPARE(seen.size(), 1);
        prompter->onExec(record); // the approval box opens the print dialog again
        w->approvalBox()->click();
        QCOMPARE(seen.size(), 2);
        // Moves to the back cover before ordering, to see which values follow the page and which
        // keep what the last month left.
        w->clickTab(13);
        prompter->onExec(record);
        direct<QPushButton>(w.get(), "Command8")->click();
        QCOMPARE(seen.size(), 3);
        const QVariantList& o = seen[2];
        QCOMPARE(o[0].toString(), QStringLiteral("upload2"));
        // The page number follows to 13, while the theme name two checks below is still that of
        // April.
        QCOMPARE(o[2 + 4].toInt(), 13);
        QCOMPARE(o[2 + 6].toString(), QStringLiteral("WALL"));
        QCOMPARE(o[2 + 7].toString().trimmed(), QStringLiteral("Black Speckle")); // the page shown before
        QCOMPARE(o[2 + 9].toString(), QStringLiteral("1"));
        QCOMPARE(w->props().get("caltype").toString(), QStringLiteral("WALL"));
    }

    void dialogsGetPageAndYear() {
        // February lies before the March start, so the page's year is 2027 although the project's
        // start year is 2026.
        WallDesigner::setToday(QDate(2026, 2, 1));
        fx->addProject(kGarden, "March", 2026);
        auto w = open();
        QStringList forms;
        // Four registrations for the four buttons pressed below, since each serves one dialog.
        for (int i = 0; i < 4; ++i)
            prompter->onExec([&](QDialog* d) {
                auto* s = dynamic_cast<ui::Screen*>(d);
                forms << QStringLiteral("%1 %2 %3 %4")
                             .arg(d->objectName(), s->props().get("param1").toString(),
                                  s->props().get("param2").toString(), s->props().get("param3").toString());
                return 0;
            });
        // Pressed in this order, which is also the order expected in the list of forms.
        for (const char* b : {"Command11", "Command4", "Command6", "Command7"})
            direct<QPushButton>(w.get(), b)->click();
        QCOMPARE(forms, (QStringList{"editdates Garden 2 2027", "editdaypics Garden 2 2027",
                                     "walldatestemplates Garden 2 2027", "startmonth Garden 2 2027"}));
        direct<QPushButton>(w.get(), "Command1")->click(); // the narrative editor stays open beside it
        auto* narrative = w->findChild<ui::Screen*>("narrative");
        QVERIFY(narrative);
        QVERIFY(!narrative->isModal());
        // Compares addresses: the narrative editor must work on the designer's own session, not on
        // a second one with cursors of its own.
        QCOMPARE(&narrative->session(), &w->session());
        narrative->close();
        // The boxes show the project's start, March 2026, not the month and year of the page in
        // view. Object names are case sensitive, so "text2" and "Text1" are meant as written.
        QCOMPARE(w->findChild<QLineEdit*>("text2", Qt::FindDirectChildrenOnly)->text(),
                 QStringLiteral("March"));
        QCOMPARE(w->findChild<QLineEdit*>("Text1", Qt::FindDirectChildrenOnly)->text(),
                 QStringLiteral("2026"));
    }

    void selectionSyncOnPrint() {
        fx->addProject(kGarden);
        fx->addProject(QStringLiteral("Garden Club"));
        db::Cursor& ds = fx->session.use("dateset");
        // Two entries with one name and different expiry dates, so the list has to treat them as
        // separate lines.
        ds.append({{"ds_id", "Holidays"}, {"ds_checked", true}, {"ds_expire", QDate(2027, 1, 1)}});
        ds.append({{"ds_id", "Holidays"}, {"ds_checked", true}, {"ds_expire", QDate(2028, 1, 1)}});
        ds.append({{"ds_id", "Sports"}, {"ds_checked", false}, {"ds_expire", QDate(2027, 1, 1)}});
        auto w = open();
        QTableWidget* g1 = w->dateLists()->projectGrid();
        QTableWidget* g2 = w->dateLists()->dateSetGrid();
        // Each project has fourteen rows in cdata but appears once in the list.
        QCOMPARE(g1->rowCount(), 2);
        QCOMPARE(g1->item(0, 1)->text(), kGarden);
        QCOMPARE(g2->rowCount(), 3); // two expiry dates list Holidays twice
        // Unticks Garden and both Holidays lines. Sports was never ticked, so no date set should
        // be ticked after the sync.
        w->dateLists()->setProjectChecked(0, false);
        w->dateLists()->setDateSetChecked(0, false);
        w->dateLists()->setDateSetChecked(1, false);
        db::Cursor& cd = fx->session.use("cdata");
        cd.refresh();
        QVERIFY(cd.locate([](const db::Record& r) { return r.text("calname") == "Garden"; }));
        QVERIFY(cd.value("c_checked").toBool()); // a tick reaches cdata only through the sync
        // Print is the step that carries the ticks from the lists to the tables.
        direct<QPushButton>(w.get(), "Command5")->click();
        cd.refresh();
        // All fourteen rows of Garden must be cleared, not just the first, and those of Garden
        // Club must stay ticked.
        for (cd.goTop(); !cd.eof(); cd.skip())
            QCOMPARE(cd.value("c_checked").toBool(), cd.text("calname") != kGarden);
        ds.refresh();
        for (ds.goTop(); !ds.eof(); ds.skip())
            QCOMPARE(ds.value("ds_checked").toBool(), false);
    }

    void webLinksAndHelp() {
        fx->addProject(kGarden);
        auto w = open();
        direct<QPushButton>(w.get(), "Command14")->click();
        // The prompter records the address, so no browser opens. Only the end is compared, which
        // leaves the site's first part free to change.
        QVERIFY(prompter->urls.last().endsWith("/calendarkits.htm?source=CalendraSoftware"));
        // QLabel declares no clicked signal, so it is invoked by name through the meta object. A
        // label without it would make the call fail without an error, and the check after it would
        // catch that.
        QMetaObject::invokeMethod(direct<QLabel>(w.get(), "Label40"), "clicked");
        QVERIFY(prompter->urls.last().endsWith("/terms.htm"));
        QMetaObject::invokeMethod(direct<QLabel>(w.get(), "Image2"), "clicked");
        QCOMPARE(prompter->titles.last(), QStringLiteral("Order Kit"));
        QMetaObject::invokeMethod(direct<QLabel>(w.get(), "Image5"), "clicked");
        QCOMPARE(prompter->titles.last(), QStringLiteral("Order Calendar"));
    }

    void keysNeitherCloseNorPress() {
        fx->addProject(kGarden);
        const QString file = fx->picture("kept.jpg");
        auto w = open();
        // The window is shown and the box focused so that the keys take the same way as a user's.
        w->show();
        w->clickTab(0);
        w->photoPage(0)->slot(1, 1)->takeDrop(filesDrop({file}).get());
        auto* box = direct<QLineEdit>(w->photoPage(0), "Text1");
        box->setFocus();
        QTest::keyClicks(box, "Spring");
        // Enter in a box presses no button (the cover's "Edit" would open the theme chooser).
        QTest::keyClick(box, Qt::Key_Return);
        // The keypad's Enter is a separate key code in Qt and needs its own check beside Return.
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(prompter->execed.isEmpty());
        // Escape does not close the designer and drop the photo placed.
        QTest::keyClick(box, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        // Neither key may have cost the unsaved photo or the caption typed before it.
        QCOMPARE(w->props().get("coverimage1filelocation").toString(), file);
        QCOMPARE(w->props().get("covcaption").toString(), QStringLiteral("Spring"));
    }

    void captionBoxTakes120() {
        fx->addProject(kGarden);
        auto w = open();
        auto* box = direct<QLineEdit>(w->photoPage(5), "Text1");
        box->setFocus();
        // Sends single key presses, five more than fit, so the box's limit has to cut them off:
        // 125 typed, 120 kept.
        QTest::keyClicks(box, QString(125, QLatin1Char('x')));
        QCOMPARE(w->props().get("maycaption").toString().size(), 120);
        w->savepics();
        // Compared without trimming: 120 characters come back from the row whole, with nothing cut
        // or added.
        QCOMPARE(fx->field(kGarden, 5, "wl_caption").toString(), QString(120, QLatin1Char('x')));
    }
};

// Supplies main() with an application object and runs the private slots. The moc file has to be
// included below because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TestPicalendarwall)
#include "tst_picalendarwall.moc"

/*
 * Tests the parts that designers are built from: the page store, style picker, theme lookup, page
 * frame, clipboard formats, photo pages and slots, and the date lists. Database tests write rows
 * through a session of their own, run the code under test and read the rows back; slot tests put
 * SlotOwner in the designer's place and compare its properties with what the slot shows. The
 * database, the root path and the slots' picture cache are process-wide, so init and cleanup renew
 * the first two around a test, and tests that depend on an empty picture cache clear it
 * themselves.
 */
#include "designer/clipboardformats.h"
#include "designer/datelistspanel.h"
#include "designer/pageframe.h"
#include "designer/pagestore.h"
#include "designer/photopage.h"
#include "designer/photoslot.h"
#include "designer/scratchtables.h"
#include "designer/stylepicker.h"
#include "designer/themeblock.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/ui/scriptedprompter.h"
#include "shell/schema.h"
#include "themes/themetable.h"
#include <QAccessible>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <sys/stat.h>

using namespace calendra;
using namespace calendra::designer;

namespace {

// The designer side of a photo slot: one page of photo properties.
struct SlotOwner : PhotoSlotOwner {
    // Holds the photo paths and the clipboard format table side by side; photo 2 of page 4 is kept
    // under "p4_2".
    PropertyBag props;
    QStringList checked;
    // Without the format table a slot would accept no drag, as clipboardFormatsTable shows with an
    // empty bag.
    SlotOwner() { fillClipboardFormats(props); }
    QString photoPath(int page, int n) const override {
        return props.get(QStringLiteral("p%1_%2").arg(page).arg(n)).toString();
    }
    void setPhotoPath(int page, int n, const QString& path) override {
        props.set(QStringLiteral("p%1_%2").arg(page).arg(n), path);
    }
    const PropertyBag& slotFormats() const override { return props; }
    // Only records the path, so that a test can tell whether the slot asked for the check.
    void pictureTypeCheck(const QString& path) override { checked << path; }
};

// A kind laid out like the small calendars: four photos, no blanks written.
PageKind miniKind() {
    PageKind k;
    k.table = QStringLiteral("cminiwall");
    k.nameField = QStringLiteral("it_calname");
    k.pageField = QStringLiteral("it_month");
    k.tag = QStringLiteral("it_calname");
    // Fewer pages than the tests write rows for (months 0 to 13), so that rows outside the list
    // can be checked for being left alone.
    k.pages = {1, 2, 3};
    k.photoField = QStringLiteral("it_img");
    k.photos = 4;
    k.styleField = QStringLiteral("it_style");
    k.captionField = QStringLiteral("it_caption");
    // With this off, an empty property leaves the stored column as it is instead of blanking it.
    k.saveWritesBlanks = false;
    // Page 2, Photo, 3 gives "m2photo3"; style and caption exist once a page, so n plays no part
    // in their names.
    k.propertyName = [](int page, PageItem item, int n) {
        switch (item) {
        case PageItem::Photo:
            return QStringLiteral("m%1photo%2").arg(page).arg(n);
        case PageItem::Style:
            return QStringLiteral("m%1style").arg(page);
        case PageItem::Caption:
            return QStringLiteral("m%1caption").arg(page);
        // An empty name stands for an item that this kind does not have.
        default:
            return QString();
        }
    };
    return k;
}

// Writes a picture of `size` in one colour to `path`; false when it could not be saved.
bool saveFilled(const QString& path, Qt::GlobalColor colour, QSize size) {
    // A format without alpha, so the picture counts as opaque. save() picks the file format from
    // the suffix of the path, which is how the tests choose between lossy JPEG and exact PNG.
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img.save(path);
}

} // namespace

// QtTest runs the private slots as tests, with init() before and cleanup() after each one. A slot
// with a _data partner runs once for each of its rows, again with a fresh root and database, so no
// table row or file is carried from one run to the next.
class TestDesignerFramework : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;

  private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        Paths::setRoot(dir->path());
        QDir(dir->path()).mkpath("data");
        shell::registerTables();
        db::Database::instance().open(Paths::dbFile());
        for (const char* t : {"cminiwall", "cdata", "dateset"})
            db::Database::instance().ensure(QString::fromLatin1(t));
        ensureScratchTables(db::Database::instance());
    }
    void cleanup() {
        PhotoSlot::waitForPreviews(); // none is written into a root that is going
        // Closed while its file still exists, since resetting the QTemporaryDir deletes the folder
        // with all it holds.
        db::Database::instance().close();
        dir.reset();
    }

    // One project's name begins with the other's, so a store that matched names by prefix would
    // load or overwrite rows of "Trip Two" while working on "Trip".
    void pageStoreLoadsAndSavesOneKind() {
        db::DataSession s;
        db::Cursor& c = s.use("cminiwall");
        for (const char* name : {"Trip", "Trip Two"})
            for (int m = 0; m <= 13; ++m)
                c.append({{"it_calname", name},
                          {"it_month", m},
                          {"it_style", "A1"},
                          {"it_caption", QStringLiteral("c%1").arg(m)},
                          {"it_img1", QStringLiteral("/old/%1.jpg").arg(m)}});
        PropertyBag props;
        PageStore store(miniKind(), props, s);
        store.clearProperties();
        QCOMPARE(props.get("m2photo4").toString(), QString());
        store.open(" Trip ");
        // Months 0 to 13 of "Trip" alone make 14 rows; matched by prefix it would be 28. The
        // blanks around the name given to open() do not count.
        QCOMPARE(store.cursor().count(), 14);
        store.load();
        QCOMPARE(props.get("m2photo1").toString().trimmed(), QStringLiteral("/old/2.jpg"));
        QCOMPARE(props.get("m3caption").toString().trimmed(), QStringLiteral("c3"));
        QVERIFY(!props.has("m0caption")); // pages outside the kind's list are not views
        store.setPhoto(2, 3, "/new/3.jpg");
        store.setPhoto(2, 1, QString()); // a blank leaves the column (no blanks written)
        store.setValue(3, PageItem::Caption, "x");
        store.save();
        auto field = [&](const QString& name, int m, const char* f) {
            db::Cursor& r = s.use("cminiwall");
            // Takes off a filter left on the cursor, so that rows of both projects can be found.
            r.setFilter(nullptr);
            r.locate([&](const db::Record& rec) {
                return rec.text("it_calname") == name && qRound(rec.number("it_month")) == m;
            });
            return r.value(QString::fromLatin1(f)).toString().trimmed();
        };
        QCOMPARE(field("Trip", 2, "it_img3"), QStringLiteral("/new/3.jpg"));
        QCOMPARE(field("Trip", 2, "it_img1"), QStringLiteral("/old/2.jpg"));
        QCOMPARE(field("Trip", 3, "it_caption"), QStringLiteral("x"));
        // The same month of the other project must not have received the new photo.
        QCOMPARE(field("Trip Two", 2, "it_img3"), QString());
        // Month 0 is not among the kind's pages, so the save has passed it by.
        QCOMPARE(field("Trip", 0, "it_caption"), QStringLiteral("c0"));
    }

    // A save writes all its pages or none. The first store shows that a good save goes through;
    // the second fails on its last page, and the loop at the end must find "after" in every row,
    // never "lost".
    void pageStoreSaveIsOneTransaction() {
        db::DataSession s;
        db::Cursor& c = s.use("cminiwall");
        for (int m = 1; m <= 3; ++m)
            c.append({{"it_calname", "Trip"}, {"it_month", m}, {"it_caption", "before"}});
        PageKind k = miniKind();
        k.captionField = QStringLiteral("it_caption");
        // Without photos and style the caption is the one item left to write, so nothing else can
        // make a save fail.
        k.photos = 0;
        k.styleField.clear();
        PropertyBag props;
        PageStore store(k, props, s);
        store.open("Trip");
        for (int m = 1; m <= 3; ++m)
            store.setValue(m, PageItem::Caption, "after");
        store.save();
        // Still three rows: the save changed the existing ones and appended none.
        QCOMPARE(c.count(), 3);
        // A photo column the table lacks fails the third page's write after two pages were written.
        PageKind bad = k;
        bad.photoField = QStringLiteral("it_nosuch");
        bad.photos = 1;
        bad.pages = {1, 2, 3};
        PropertyBag props2;
        PageStore broken(bad, props2, s);
        broken.open("Trip");
        for (int m = 1; m <= 3; ++m)
            broken.setValue(m, PageItem::Caption, "lost");
        broken.setPhoto(3, 1, "/x.jpg"); // blanks are not written: only the third page fails
        QVERIFY_THROWS_EXCEPTION(calendra::Error, broken.save());
        db::Cursor& r = s.use("cminiwall");
        // The failed store had opened one project, so the filter is taken off before the rows are
        // walked.
        r.setFilter(nullptr);
        for (r.goTop(); !r.eof(); r.skip())
            QCOMPARE(r.text("it_caption"), QStringLiteral("after"));
    }

    void styleMatchRules_data() {
        // The enum travels as an int, which QtTest can store and print without a registered type,
        // and is cast back in the test.
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("value");
        // The style expected for the value; empty where no style may match.
        QTest::addColumn<QString>("code");
        QTest::newRow("prefix padded") << int(StyleMatch::Prefix) << "B1        "
                                       << "B1";
        QTest::newRow("prefix longer") << int(StyleMatch::Prefix) << "B2X"
                                       << "B2";
        QTest::newRow("prefix none") << int(StyleMatch::Prefix) << "Z9"
                                     << "";
        // A blank value is not a failed match: it stands for the first style, A1.
        QTest::newRow("blank") << int(StyleMatch::Prefix) << ""
                               << "A1";
        // A leading blank makes the value count as blank, so it gives A1 and not B2. Trailing
        // blanks are merely ignored, as the row "whole trims" shows.
        QTest::newRow("leading blank") << int(StyleMatch::Whole) << " B2"
                                       << "A1";
        // FirstTwo looks at "B2" and ignores the Q, where Whole would refuse the longer value.
        QTest::newRow("first two") << int(StyleMatch::FirstTwo) << "B2Q"
                                   << "B2";
        QTest::newRow("whole trims") << int(StyleMatch::Whole) << "B2   "
                                     << "B2";
        QTest::newRow("whole refuses longer") << int(StyleMatch::Whole) << "B2X"
                                              << "";
    }
    void styleMatchRules() {
        QFETCH(int, rule);
        QFETCH(QString, value);
        QFETCH(QString, code);
        StylePicker picker("Pageframe2", 2,
                           {{"A1", 1, "Image1", {}, 1, 1},
                            {"A2", 1, "Image2", {}, 2, 2},
                            {"B1", 2, "Image1", {}, 3, 1},
                            {"B2", 2, "Image2", {}, 4, 2}},
                           StyleMatch(rule));
        // Null when no style matches; otherwise the picker has also turned to the page and box of
        // that style.
        const StyleRow* r = picker.select(value);
        QCOMPARE(r ? r->code : QString(), code);
        if (r) {
            // pickerPage counts from 1 and currentIndex() from 0, hence the added one.
            QCOMPARE(picker.currentIndex() + 1, r->pickerPage);
            QCOMPARE(picker.visibleBox(), qMakePair(r->pickerPage, r->box));
        } else {
            // The pair of zeros means that no box is visible, so a failed match leaves no earlier
            // choice on show.
            QCOMPARE(picker.visibleBox(), qMakePair(0, 0));
        }
        // A display that shows the first row for a value matching none.
        QCOMPARE(picker.match(value, StyleMatch(rule), true)->code,
                 code.isEmpty() ? QStringLiteral("A1") : code);
        // Watching starts only here, so that select() above cannot add to the count; the one
        // signal comes from the click.
        QSignalSpy picked(&picker, &StylePicker::picked);
        picker.thumbnail("B1")->click();
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.at(0).at(0).toString(), QStringLiteral("B1"));
    }

    void themeLookups_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("match");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact trims") << "Sun   " << int(ThemeMatch::Exact) << "Sun";
        // Names are searched in the order of the rows, and "Sunset" is appended before "Sun". The
        // bare text "Sun" is a prefix of both, so the first one wins.
        QTest::newRow("prefix as held") << "Sun" << int(ThemeMatch::Prefix) << "Sunset";
        // Padded to 40 characters the blanks take part in the comparison: "Sunset" has an s where
        // the value has a blank, so the search goes on to "Sun".
        QTest::newRow("prefix padded")
            << QString("Sun").leftJustified(40) << int(ThemeMatch::Prefix) << "Sun";
        QTest::newRow("case counts") << "sun" << int(ThemeMatch::Exact) << "";
        QTest::newRow("first of two") << "Twin" << int(ThemeMatch::Exact) << "Twin";
        QTest::newRow("none") << "Nope" << int(ThemeMatch::Prefix) << "";
        QTest::newRow("right ignores trailing") << "Sun   " << int(ThemeMatch::Right) << "Sun";
        // Unlike trailing blanks, a leading one counts, so " Sun" finds nothing.
        QTest::newRow("right keeps leading") << " Sun" << int(ThemeMatch::Right) << "";
    }
    void themeLookups() {
        QFETCH(QString, name);
        QFETCH(int, match);
        QFETCH(QString, found);
        // init() does not set up the theme table, so this test registers and creates it itself.
        themes::registerThemeTable();
        db::Database::instance().ensure("csettings");
        db::DataSession s;
        db::Cursor& t = s.use("csettings");
        // The order of these rows matters: the prefix cases depend on "Sunset" standing before
        // "Sun".
        t.append({{"themename", "Sunset"}, {"bordercolr", 1}});
        t.append({{"themename", "Sun"}, {"bordercolr", 2}});
        t.append({{"themename", "Twin"}, {"bordercolr", 3}});
        // Shares its name with the row before but not its colour and type, so that a lookup taking
        // the later row would be noticed.
        t.append({{"themename", "Twin"}, {"bordercolr", 4}, {"bordertypa", 1}});
        const ThemeLook look = lookupTheme(t, name, ThemeMatch(match));
        QCOMPARE(look.found, !found.isEmpty());
        QCOMPARE(look.name.trimmed(), found);
        if (found == "Twin")
            QCOMPARE(look.border, QColor(3, 0, 0));
        if (found.isEmpty()) {
            // A failed lookup leaves the cursor at the end of the table, and the look keeps its
            // defaults: black border and type 0.
            QVERIFY(t.eof());
            QCOMPARE(look.border, QColor(0, 0, 0));
            QCOMPARE(look.typeA, 0);
        }
    }

    // Pins which signals a page change sends and in what order. A click sends pageActivated if the
    // page changes and then tabClicked; activate() sends the first alone; a frame that is not live
    // sends neither.
    void pageFrameOrder() {
        PageFrame f("Pageframe4");
        for (const char* t : {"A", "B", "C"})
            f.addTab(new QWidget, QString::fromLatin1(t));
        QStringList events;
        connect(&f, &PageFrame::pageActivated, this,
                [&](int i) { events << QStringLiteral("activate %1").arg(i); });
        connect(&f, &PageFrame::tabClicked, this,
                [&](int i) { events << QStringLiteral("click %1").arg(i); });
        f.clickTab(2); // not live: nothing runs, the page changes
        QCOMPARE(f.currentIndex(), 2);
        QVERIFY(events.isEmpty());
        f.setLive(true);
        f.clickTab(1);
        // Page 1 is current already, so this second click activates nothing and adds only "click
        // 1".
        f.clickTab(1);
        f.activate(0);
        QCOMPARE(events, (QStringList{"activate 1", "click 1", "click 1", "activate 0"}));
        // A user's click on the bar: the activation first, then the click, once each.
        events.clear();
        // The mouse needs a tab bar that is shown and laid out, or tabRect() would not give the
        // place where the tab really is.
        f.show();
        QTest::mouseClick(f.tabBar(), Qt::LeftButton, {}, f.tabBar()->tabRect(2).center());
        QCOMPARE(events, (QStringList{"activate 2", "click 2"}));
        // Other buttons choose no tab: the page stays and nothing runs.
        events.clear();
        for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton})
            QTest::mouseClick(f.tabBar(), b, {}, f.tabBar()->tabRect(0).center());
        QCOMPARE(f.currentIndex(), 2);
        QVERIFY(events.isEmpty());
        // Every other way a user makes a tab current runs the same two steps: the bar's arrow
        // keys, Ctrl+Tab, an assistive tool's press on the tab.
        events.clear();
        // Page 2 is current here. Left goes to 1, Ctrl+Tab goes on to 2, and the press on the
        // bar's first child goes to 0, which makes three pairs of events.
        QTest::keyClick(f.tabBar(), Qt::Key_Left);
        QTest::keyClick(&f, Qt::Key_Tab, Qt::ControlModifier);
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(f.tabBar());
        // Each pointer is checked before the next is asked for, so that a platform without
        // accessibility support fails the test instead of crashing it.
        QVERIFY(bar && bar->child(0) && bar->child(0)->actionInterface());
        bar->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(events,
                 (QStringList{"activate 1", "click 1", "activate 2", "click 2", "activate 0", "click 0"}));
        // The program's own activation runs no click.
        events.clear();
        f.activate(1);
        QCOMPARE(events, (QStringList{"activate 1"}));
    }

    void clipboardFormatsTable() {
        QCOMPARE(clipboardFormats().size(), 46);
        // The list counts from 0 and the property table from 1, so entry 14 here is row 15 there.
        // Column 1 of that row holds 15, the number Windows gives CF_HDROP.
        QCOMPARE(clipboardFormats().at(14).name, QStringLiteral("CF_HDROP"));
        QCOMPARE(clipboardFormats().at(45).name, QStringLiteral("CFSTR_URL"));
        PropertyBag props;
        fillClipboardFormats(props);
        QCOMPARE(props.rows("ClipboardFormats"), 46);
        QCOMPARE(props.cols("ClipboardFormats"), 2);
        QCOMPARE(props.at("ClipboardFormats", 15, 1).toInt(), 15);
        // This row holds a name in the column where row 15 holds a number, so readers of the table
        // must handle both.
        QCOMPARE(props.at("ClipboardFormats", 34, 1).toString(), QStringLiteral("Shell IDList Array"));
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile("/a/one.jpg"), QUrl("https://x.example/two.jpg")});
        QVERIFY(offersListedFormat(props, &files));
        QCOMPARE(firstDroppedFile(&files), QStringLiteral("/a/one.jpg"));
        QMimeData web;
        web.setUrls({QUrl("https://x.example/two.jpg")});
        // A web address is not a local file, so on its own it yields an empty path.
        QCOMPARE(firstDroppedFile(&web), QString());
        QMimeData rtf;
        rtf.setData("text/rtf", "{\\rtf1}");
        QVERIFY(offersListedFormat(props, &rtf));
        PropertyBag empty;
        QVERIFY(!offersListedFormat(empty, &files)); // nothing accepted before the table is filled
    }

    // The file holds 200 x 100 pixels and a note to turn them by 90 degrees, so it is to be seen
    // as 100 x 200. decodeScaled must apply the turn before it fits the picture to the size asked
    // for.
    void screenSizeDecodeTurnsByOrientation() {
        QImage img(200, 100, QImage::Format_RGB32);
        img.fill(Qt::blue);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                img.setPixel(x, y, qRgb(255, 0, 0));
        const QString path = QDir(dir->path()).filePath("turned.jpg");
        QImageWriter w(path);
        w.setTransformation(QImageIOHandler::TransformationRotate90);
        QVERIFY(w.write(img));
        const QImage d = decodeScaled(path, QSize(50, 80));
        // The size is met exactly, without keeping the proportions: 100 x 200 turned pixels become
        // 50 x 80.
        QCOMPARE(d.size(), QSize(50, 80));
        // Turned a quarter clockwise, the red left half stands at the top.
        QVERIFY(qRed(d.pixel(25, 5)) > 200 && qBlue(d.pixel(25, 5)) < 60);
        // JPEG changes colours slightly, so the channels are compared with limits instead of exact
        // values.
        QVERIFY(qBlue(d.pixel(25, 75)) > 200 && qRed(d.pixel(25, 75)) < 60);
        QVERIFY(decodeScaled(QDir(dir->path()).filePath("missing.jpg"), QSize(10, 10)).isNull());
        // An empty path gives a null image, just as a missing file does.
        QVERIFY(decodeScaled(QString(), QSize(10, 10)).isNull());
    }

    // A page made later (first shown or first asked for) shows what it was given before.
    void pageMadeLaterShowsWhatItWasGiven() {
        SlotOwner owner;
        owner.setPhotoPath(3, 1, "/p/one.jpg");
        owner.setPhotoPath(3, 2, "/p/two.jpg");
        PageConfig c;
        c.page = 3;
        c.look.border = QRect(0, 0, 600, 300);
        c.look.photos = QRect(20, 100, 400, 200);
        LayoutPage single;
        single.places = {QRectF(0, 0, 1, 1)};
        LayoutPage pair;
        pair.number = 2;
        // Places are fractions of the photo area, 400 x 200 here. The right half becomes 200 x 200
        // at (200, 0), measured from the corner of that area and not of the page.
        pair.places = {QRectF(0, 0, 0.5, 1), QRectF(0.5, 0, 0.5, 1)};
        pair.source = SlotSource::Properties;
        c.layouts = {single, pair};
        PhotoPage page(c, owner);
        QSignalSpy built(&page, &PhotoPage::built);
        page.showProperties();
        // Changed after showProperties(), so the new path can reach the slot only if showLayout(2)
        // reads the properties again.
        owner.setPhotoPath(3, 2, "/p/later.jpg");
        page.showLayout(2); // loads its slots from the properties
        page.setBoxTexts("Sun", "A caption");
        QCOMPARE(page.layoutPage(), 2);
        QCOMPARE(page.shownPictures().size(), 2);
        QCOMPARE(page.shownPictures().at(1).size, QSize(200, 200));
        // Up to here the page has answered from what it was told, without making its controls. The
        // first slot() call below makes them, so this check has to stand before it.
        QVERIFY(!page.isBuilt());
        QCOMPARE(page.slot(1, 1)->picturePath(), QStringLiteral("/p/one.jpg"));
        QCOMPARE(page.slot(2, 2)->picturePath(), QStringLiteral("/p/later.jpg"));
        QCOMPARE(page.slot(2, 2)->geometry(), QRect(200, 0, 200, 200));
        // Layouts count from 1 and the frame's pages from 0.
        QCOMPARE(page.layoutFrame()->currentIndex(), 1);
        QCOMPARE(page.theme().themeBox->text(), QStringLiteral("Sun"));
        QCOMPARE(page.theme().captionBox->text(), QStringLiteral("A caption"));
        // Built once, although several calls since then have asked for controls.
        QCOMPARE(built.count(), 1);

        // Made on its first show, its controls show with it.
        PhotoPage shown(c, owner);
        shown.show();
        QVERIFY(shown.isBuilt());
        QVERIFY(shown.theme().edit->isVisible());
        QVERIFY(shown.slot(1, 1)->isVisible());
        // Layout 1 is the current one on a new page; the slots of layout 2 exist but stay hidden.
        QVERIFY(!shown.slot(2, 1)->isVisible());
    }

    // Pictures decoded ahead on other threads are what the slots paint; a file that is not
    // there still says so.
    void slotTakesThePictureDecodedAhead() {
        QImage img(640, 480, QImage::Format_RGB32);
        img.fill(Qt::red);
        const QString path = QDir(dir->path()).filePath("ahead.jpg");
        QVERIFY(img.save(path, "JPG", 90));
        const QString missing = QDir(dir->path()).filePath("missing.jpg");
        // Empties the memory cache, so that a picture decoded earlier cannot stand in for the ones
        // asked for next.
        PhotoSlot::clearCache();
        // One file at two sizes and one file that does not exist: results must be kept apart by
        // size as well as by path, and a failure must not spoil the others.
        PhotoSlot::decodeAhead({{path, QSize(80, 60)}, {path, QSize(30, 90)}, {missing, QSize(80, 60)}});
        SlotOwner owner;
        for (QSize size : {QSize(80, 60), QSize(30, 90)}) {
            PhotoSlot slot(owner, 1, 1, PhotoSlot::Options{});
            slot.resize(size);
            slot.setPicture(path);
            const QImage d = slot.decoded();
            // The slot's size is met exactly even where the proportions differ, as with 30 x 90
            // for a 640 x 480 picture.
            QCOMPARE(d.size(), size);
            QVERIFY(qRed(d.pixel(5, 5)) > 240 && qGreen(d.pixel(5, 5)) < 20);
        }
        PhotoSlot gone(owner, 1, 2, PhotoSlot::Options{});
        gone.resize(80, 60);
        gone.setPicture(missing);
        QVERIFY(gone.decoded().isNull());
        QCOMPARE(int(gone.fault()), int(PictureFault::Missing));
        // decodeAhead() is static, so its results could outlast the slots; dropping them keeps
        // them out of later tests.
        PhotoSlot::dropDecodesAhead();
    }

    // The reduced decode a slot draws from is kept on disk and read from there by a later run
    // (its memory cache empty); a photo changed since is decoded anew, never shown from the old
    // preview, whose file goes.
    void slotPreviewKeptOnDisk() {
        const QString path = QDir(dir->path()).filePath("kept.jpg");
        QVERIFY(saveFilled(path, Qt::red, {640, 480}));
        const QDir previews(PhotoSlot::previewFolder());
        SlotOwner owner;
        // Acts as a new run of the program: empties the memory cache, draws a slot of the given
        // size and returns the colour at its centre. It waits for the preview to be written, or
        // the folder might be listed too early. With no picture the colour is invalid, its
        // channels are 0, and the comparisons below fail.
        auto shown = [&](QSize size) {
            PhotoSlot::clearCache();
            PhotoSlot slot(owner, 1, 1, PhotoSlot::Options{});
            slot.resize(size);
            slot.setPicture(path);
            const QImage d = slot.decoded();
            PhotoSlot::waitForPreviews();
            return d.isNull() ? QColor() : QColor(d.pixel(d.width() / 2, d.height() / 2));
        };
        QVERIFY(shown({60, 40}).red() > 240);
        const QStringList kept = previews.entryList(QDir::Files);
        QCOMPARE(kept.size(), 1);
        // To cover the slot the larger ratio counts: 60/80 = 0.75 against 40/60 = 0.67. So 80 x 60
        // becomes 60 x 45, a little higher than the slot.
        QCOMPARE(QImageReader(previews.filePath(kept[0])).size(),
                 QSize(60, 45)); // the 1/8 decode (80 x 60) scaled to cover 60 x 40

        // What the next run shows comes from the preview.
        QImage blue(60, 45, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        // The photo itself is still red, so blue at the centre can only have come from this file.
        QVERIFY(blue.save(previews.filePath(kept[0]), "JPG", 95));
        QVERIFY(shown({60, 40}).blue() > 240);
        // A larger slot: a preview of its own, the 1/4 decode (160 x 120) as it is, which is not
        // well over the 133 x 100 that covers the slot.
        QVERIFY(shown({100, 100}).red() > 240);
        QCOMPARE(previews.entryList(QDir::Files).size(), 2);
        // A box no DCT scale covers but well under the whole picture (as a theme's border box):
        // kept scaled to cover the box, so a later run reads no whole decode.
        QVERIFY(shown({400, 250}).red() > 240);
        const QStringList three = previews.entryList(QDir::Files);
        QCOMPARE(three.size(), 3);
        // The half-size decode, 320 x 240, is narrower than 400, so the whole picture is scaled:
        // 400/640 = 0.625 exceeds 250/480 = 0.52 and gives 400 x 300. The preview is looked up by
        // its size, since folder order does not say which is newest.
        const auto scaled = std::find_if(three.cbegin(), three.cend(), [&](const QString& f) {
            return QImageReader(previews.filePath(f)).size() == QSize(400, 300);
        });
        QVERIFY(scaled != three.cend());
        QVERIFY(blue.scaled(400, 300).save(previews.filePath(*scaled), "JPG", 95));
        QVERIFY(shown({400, 250}).blue() > 240);

        // The photo replaced under the same name: decoded anew, the old previews gone.
        QVERIFY(saveFilled(path, Qt::green, {640, 480}));
        QFile(path).setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
        QVERIFY(shown({60, 40}).green() > 240);
        const QStringList now = previews.entryList(QDir::Files);
        QCOMPARE(now.size(), 1);
        // Only the 60 x 40 slot was drawn, yet the previews of all three sizes have gone, and the
        // one left has a new name.
        QVERIFY(!kept.contains(now[0]));

        // A picture with transparency is not kept as a JPEG, which would lose it.
        QImage clear(640, 480, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        const QString seeThrough = QDir(dir->path()).filePath("clear.png");
        QVERIFY(clear.save(seeThrough));
        PhotoSlot slot(owner, 1, 2, PhotoSlot::Options{});
        slot.resize(60, 40);
        slot.setPicture(seeThrough);
        QCOMPARE(qAlpha(slot.decoded().pixel(5, 5)), 0);
        PhotoSlot::waitForPreviews();
        // The listing is the same as before this picture was drawn, so no preview was written for
        // it.
        QCOMPARE(previews.entryList(QDir::Files), now);
    }

    // A slot names what is wrong with its picture, and paints without opening anything but a
    // regular file (a named pipe would block for good).
    void slotWithAnUnreadablePicture_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("fault");
        QTest::newRow("missing") << "missing" << int(PictureFault::Missing);
        QTest::newRow("named pipe") << "fifo" << int(PictureFault::NotAFile);
        QTest::newRow("folder") << "folder" << int(PictureFault::NotAFile);
        QTest::newRow("text named .jpg") << "text" << int(PictureFault::NotAPicture);
    }
    void slotWithAnUnreadablePicture() {
        QFETCH(QString, kind);
        QFETCH(int, fault);
        const QString path = QDir(dir->path()).filePath("bad-" + kind + ".jpg");
        // "missing" fits none of the branches, so nothing is made at that path.
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (kind == "text") {
            // The file is closed and its text written out when f leaves this block, before the
            // slot looks at it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture\n");
        }
        SlotOwner owner;
        PhotoSlot slot(owner, 1, 1, PhotoSlot::Options{});
        slot.resize(80, 60);
        slot.setPicture(path);
        // grab() renders the widget at once, without showing it.
        const QImage shown = slot.grab().toImage(); // paints
        QVERIFY(!shown.isNull());
        QVERIFY(slot.decoded().isNull());
        QCOMPARE(int(slot.fault()), fault);
    }

    // The slot notices a picture that went away or was replaced under the same name.
    void slotNoticesAChangedFile() {
        const QString path = QDir(dir->path()).filePath("changing.png");
        QVERIFY(saveFilled(path, Qt::red, {40, 30}));
        SlotOwner owner;
        PhotoSlot slot(owner, 1, 1, PhotoSlot::Options{});
        slot.resize(40, 30);
        slot.setPicture(path);
        // PNG keeps colours exactly, so the pixel can be compared for equality.
        QCOMPARE(slot.decoded().pixel(5, 5), qRgb(255, 0, 0));
        QVERIFY(QFile::remove(path));
        // The slot is not given the path again: decoded() itself has to find that the file has
        // gone, though it had the picture before.
        QVERIFY(slot.decoded().isNull());
        QCOMPARE(int(slot.fault()), int(PictureFault::Missing));
        QVERIFY(
            saveFilled(path, Qt::blue, {48, 30})); // another size: a new stamp even within the same second
        QCOMPARE(slot.decoded().pixel(5, 5), qRgb(0, 0, 255));
        // The fault is cleared once the file can be read again.
        QCOMPARE(int(slot.fault()), int(PictureFault::None));
    }

    // A border picture is kept for the pages that show it, and a file replaced under the same
    // name shows anew; one decoded ahead is the one shown.
    void borderPictureFollowsItsFile() {
        const QString path = QDir(dir->path()).filePath("border.png");
        QVERIFY(saveFilled(path, Qt::red, {80, 60}));
        const QImage first = PhotoSlot::picture(path, {40, 30});
        QCOMPARE(first.size(), QSize(40, 30));
        QCOMPARE(first.pixel(5, 5), qRgb(255, 0, 0));
        // Equal cache keys mean the same image data, not a second decode that merely looks alike.
        QCOMPARE(PhotoSlot::picture(path, {40, 30}).cacheKey(), first.cacheKey());
        QVERIFY(
            saveFilled(path, Qt::blue, {88, 60})); // another size: a new stamp even within the same second
        QCOMPARE(PhotoSlot::picture(path, {40, 30}).pixel(5, 5), qRgb(0, 0, 255));
        QVERIFY(saveFilled(path, Qt::green, {96, 60}));
        // Asks for a size not used before, so the picture returned next cannot be one of those
        // kept above.
        PhotoSlot::decodeAhead({{path, {20, 10}}});
        const QImage ahead = PhotoSlot::picture(path, {20, 10});
        QCOMPARE(ahead.size(), QSize(20, 10));
        QCOMPARE(ahead.pixel(5, 5), qRgb(0, 255, 0));
        QVERIFY(QFile::remove(path));
        // A picture kept from before must not be shown once its file has gone.
        QVERIFY(PhotoSlot::picture(path, {40, 30}).isNull());
    }

    void slotDragAndDropEvents() {
        SlotOwner owner;
        PhotoSlot slot(owner, 4, 2, PhotoSlot::Options{});
        slot.resize(60, 40);
        // The name carries the number of the photo, 2, and not the page, 4.
        QCOMPARE(slot.objectName(), QStringLiteral("Image2"));
        auto enter = [&](QMimeData* data, Qt::DropActions actions) {
            QDragEnterEvent e(QPoint(5, 5), actions, data, Qt::LeftButton, Qt::NoModifier);
            // Marked as ignored beforehand, so that an accepted event can only be the slot's own
            // answer.
            e.ignore();
            QCoreApplication::sendEvent(&slot, &e);
            return std::make_pair(e.isAccepted(), e.dropAction());
        };
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile("/p/one.jpg"), QUrl::fromLocalFile("/p/two.jpg"),
                       QUrl::fromLocalFile("/p/three.jpg")});
        auto [accepted, action] = enter(&files, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        QVERIFY(accepted);
        QCOMPARE(action, Qt::CopyAction); // never a move: the file stays where it lies
        // When no copy is offered the slot takes a link; with nothing but a move on offer, as in
        // the next line, it refuses the drag.
        QCOMPARE(enter(&files, Qt::LinkAction | Qt::MoveAction).second, Qt::LinkAction);
        QVERIFY(!enter(&files, Qt::MoveAction).first);
        QMimeData odd;
        odd.setData("application/x-unlisted", "x");
        QVERIFY(!enter(&odd, Qt::CopyAction).first);

        // Three files are dropped and the slot takes the first. It stores the path with its owner
        // as well as showing it, so both are checked.
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&slot, &drop);
        QCOMPARE(owner.photoPath(4, 2), QStringLiteral("/p/one.jpg"));
        QCOMPARE(slot.picturePath(), QStringLiteral("/p/one.jpg"));
        QVERIFY(owner.checked.isEmpty()); // no type check after a drop
        QMimeData text;
        text.setText("words");
        // Plain text holds no file, so this drop must leave the earlier photo in place.
        QDropEvent textDrop(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&slot, &textDrop);
        QCOMPARE(owner.photoPath(4, 2), QStringLiteral("/p/one.jpg"));
    }

    void cancelledPicker_data() {
        QTest::addColumn<bool>("clears");
        QTest::newRow("keeps the photo") << false;
        QTest::newRow("clears the photo") << true;
    }
    void cancelledPicker() {
        QFETCH(bool, clears);
        SlotOwner owner;
        PhotoSlot::Options o;
        o.cancelClears = clears;
        PhotoSlot slot(owner, 1, 1, o);
        owner.setPhotoPath(1, 1, "/p/kept.jpg");
        // Owner and slot start out with the same path, so that a cancel has something to keep or
        // to clear on both sides.
        slot.setPicture("/p/kept.jpg");
        ui::ScriptedPrompter sp;
        // While the scope lives, the question asked by choose() is answered by the script, and no
        // dialog waits for a user.
        ui::ScriptedPrompter::Scope scope(sp);
        // An empty path is what a cancelled picture dialog returns.
        sp.answerPicture(QString());
        slot.choose();
        QCOMPARE(owner.photoPath(1, 1), clears ? QString() : QStringLiteral("/p/kept.jpg"));
        // Whichever way the option is set, the slot and its owner must still agree afterwards.
        QCOMPARE(slot.picturePath(), owner.photoPath(1, 1));
    }

    void dateListsAndSync() {
        db::DataSession s;
        db::Cursor& cd = s.use("cdata");
        for (int m = 0; m < 3; ++m) {
            cd.append(
                {{"calname", "Garden"}, {"mo", m}, {"c_checked", m != 2}}); // disagreeing rows: listed twice
            cd.append({{"calname", "Garden Club"}, {"mo", m}, {"c_checked", true}});
        }
        buildDateLists(s, "ucaldata");
        db::Cursor& list = s.use("ucaldata");
        // One row for each pair of name and tick: Garden ticked (months 0 and 1), Garden not
        // ticked (month 2) and Garden Club ticked, so six rows become three.
        QCOMPARE(list.count(), 3);
        QCOMPARE(list.text("calname"), QStringLiteral("Garden"));
        // A name listed twice ends with its last row's tick.
        list.goTop();
        list.replace("c_checked", true);
        list.skip();
        // The first Garden row is ticked and the second is not. The later one decides, so Garden
        // must end unticked.
        list.replace("c_checked", false);
        selectionSync(s, "ucaldata");
        // The sync walks the whole list and leaves its cursor at the end.
        QVERIFY(list.eof());
        for (cd.goTop(); !cd.eof(); cd.skip())
            QCOMPARE(cd.value("c_checked").toBool(), cd.text("calname") != QStringLiteral("Garden"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The include after it is required
// because a Q_OBJECT class defined in a .cpp file has its generated code compiled along with it.
QTEST_MAIN(TestDesignerFramework)
#include "tst_designerframework.moc"

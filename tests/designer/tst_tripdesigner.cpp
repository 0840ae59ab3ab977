// A second kind run by the framework from data alone: three pages, one style table, one photo
// a page, through opening, page switch, style pick, theme "Edit" and save. Its table is declared
// through a kind descriptor registered as the built-in kinds are.
#include "designer/designerform.h"
#include "designer/pageframe.h"
#include "designer/photopage.h"
#include "designer/scratchtables.h"
#include "designer/stylepicker.h"
#include "kinds/registry.h"
#include "platform/core/paths.h"
#include "platform/db/database.h"
#include "platform/ui/scriptedprompter.h"
#include "shell/projects.h"
#include "shell/schema.h"
#include "themes/themetable.h"
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

using namespace calendra;
using namespace calendra::designer;

namespace {

// Runs the designer framework on two kinds that exist only as configuration, and checks both what
// the form shows and what reaches the database. The descriptor holds table and field names, and
// small functions turn it into the page kind, steps, picker and page layouts. Two thin form
// classes hand these to the base form and then run its opening. Before each test a temporary
// database is built with rows for two projects; the test drives a form and reads the rows back
// through its own session.
const char* const kTabs[] = {"Out", "Stay", "Home"};

// The trip kind's descriptor: what a kind's folder declares (docs/adding-a-kind.md).
const kinds::Kind& tripDescriptor() {
    // Built on the first call and kept, so callers share one object and the returned reference
    // stays valid. A new project gets rows for pages 0 to 4, while the designer shows only pages 1
    // to 3.
    static const kinds::Kind k{.word = QStringLiteral("trip"),
                               .table = kinds::monthRowsTable(QStringLiteral("ctripimages"), 1, true),
                               .pageField = QStringLiteral("it_month"),
                               .photoField = QStringLiteral("it_img"),
                               .photos = 1,
                               .styleField = QStringLiteral("it_style"),
                               .themeField = QStringLiteral("it_theme"),
                               .captionField = QStringLiteral("it_caption"),
                               .form = QStringLiteral("tripdesigner"),
                               .printForm = QStringLiteral("printtrip"),
                               .chooserWord = QStringLiteral("trip"),
                               .hub = {.row = 2,
                                       .column = 0,
                                       .title = QStringLiteral("  Trip Calendar  "),
                                       .description = QStringLiteral("Create a Trip Calendar"),
                                       .dimensions = QStringLiteral("Dimensions  6\" x 4\""),
                                       .picture = QStringLiteral("images/tripcalendar.jpg"),
                                       .goTip = QStringLiteral("Create a Trip Calendar"),
                                       .noticeTitle = QStringLiteral("Calendra"),
                                       .kit = false,
                                       .printService = false},
                               .newRows = {.firstPage = 0, .lastPage = 4, .values = {{"it_style", "T1"}}}};
    return k;
}

PageKind tripKind() {
    const kinds::Kind& trip = tripDescriptor();
    PageKind k;
    k.table = trip.tableName();
    k.nameField = trip.nameField();
    k.pageField = trip.pageField;
    k.tag = trip.nameField();
    // These are values of the page field, not tab indexes: page 1 is on tab 0.
    k.pages = {1, 2, 3};
    k.photoField = trip.photoField;
    k.photos = trip.photos;
    k.styleField = trip.styleField;
    k.themeField = trip.themeField;
    k.captionField = trip.captionField;
    // Property names are the lower-case tab word plus the item, so page 1, photo 1 gives
    // "outimage1filelocation" and page 2's style gives "staystyle". The page must be 1 to 3,
    // because page - 1 indexes kTabs.
    k.propertyName = [](int page, PageItem item, int n) {
        const QString p = QString::fromLatin1(kTabs[page - 1]).toLower();
        switch (item) {
        case PageItem::Photo:
            return p + QStringLiteral("image%1filelocation").arg(n);
        case PageItem::Style:
            return p + QStringLiteral("style");
        case PageItem::Theme:
            return p + QStringLiteral("theme");
        case PageItem::Caption:
            return p + QStringLiteral("caption");
        }
        // The switch returns for each of its four items; this line only serves a value outside
        // them.
        return QString();
    };
    return k;
}

// Both designers below use these steps, the one without tabs included.
PageSteps tripSteps() {
    PageSteps s;
    s.activationSaves = true; // every page change stores the pages
    s.activateAtOpening = true;
    s.chooserKind = QStringLiteral("trip");
    return s;
}

PickerConfig tripPicker() {
    PickerConfig p;
    p.objectName = QStringLiteral("Pageframe2");
    p.pages = 2;
    // T1 carries 1 where T2 carries 2. The tests see the effect: T2 selects picker tab index 1,
    // shows box (2, 1) and puts the photo page on layout 2.
    p.rows = {{QStringLiteral("T1"), 1, QStringLiteral("Image1"), {}, 1, 1, true},
              {QStringLiteral("T2"), 2, QStringLiteral("Image1"), {}, 2, 1, true}};
    p.match = StyleMatch::Whole;
    p.geometry = QRect(500, 10, 330, 190);
    return p;
}

QVector<PageConfig> tripPages() {
    QVector<PageConfig> pages;
    for (int p = 1; p <= 3; ++p) {
        PageConfig c;
        c.page = p;
        c.tab = QString::fromLatin1(kTabs[p - 1]);
        c.designTitle = c.tab;
        // The photo area sits 20 pixels inside the border on each side: 30 - 10 on the left, and
        // 470 - 450 on the right.
        c.look.border = QRect(10, 100, 460, 300);
        c.look.photos = QRect(30, 120, 420, 260);
        c.look.width = 480;
        // The layout numbers must agree with those in the picker rows, or a style would point to a
        // layout the page lacks. Each layout has one place, matching the kind's one photo a page;
        // the second is half as wide, 0.45 against 0.9.
        LayoutPage whole;
        whole.number = 1;
        whole.places = {QRectF(0.05, 0.05, 0.9, 0.9)};
        LayoutPage half;
        half.number = 2;
        half.places = {QRectF(0.05, 0.05, 0.45, 0.9)};
        c.layouts = {whole, half};
        pages.append(c);
    }
    return pages;
}

// The whole designer: configuration and nothing else.
class TripDesigner : public DesignerForm {
  public:
    // The base constructor finishes before this body starts, so it cannot know the kind. The
    // opening is therefore started here, and last, because it fills the pages and the picker made
    // just before.
    explicit TripDesigner(const QString& calname) : DesignerForm(tripDescriptor().form, calname) {
        setKind(tripKind(), tripSteps());
        auto* frame = new PageFrame(QStringLiteral("Pageframe3"), this);
        frame->setGeometry(0, 0, 490, 440);
        buildPages(tripPages(), frame);
        addPicker(tripPicker(), {});
        runOpening();
    }
};

// A kind of one page without tabs: one row a project, no page column.
class PostcardDesigner : public DesignerForm {
  public:
    explicit PostcardDesigner(const QString& calname) : DesignerForm(QStringLiteral("postcard"), calname) {
        // Starts from the trip kind so that the photo, style, theme and caption fields stay the
        // same; only what depends on the table or on pages is changed.
        PageKind k = tripKind();
        k.table = QStringLiteral("cannualimages");
        k.pageField.clear();
        // Page 0 stands for the single page. The page configuration below must carry the same
        // number, and the test asks for photoPage(0).
        k.pages = {0};
        // An empty photo path is skipped at saving and the stored one stays. Captions are not
        // covered: an empty caption is written.
        k.photoBlanksKept = true;
        // The trip's naming function cannot be kept, since page 0 would index kTabs at -1. With
        // one page the names need no page word, so the page argument is ignored.
        k.propertyName = [](int, PageItem item, int n) {
            switch (item) {
            case PageItem::Photo:
                return QStringLiteral("image%1filelocation").arg(n);
            case PageItem::Style:
                return QStringLiteral("cardstyle");
            case PageItem::Theme:
                return QStringLiteral("covtheme");
            case PageItem::Caption:
                return QStringLiteral("covcaption");
            }
            return QString();
        };
        setKind(k, tripSteps());
        // Copies the first trip page out of a temporary list, which is gone after this statement.
        // Both layouts come along, so T1 and T2 work here too.
        PageConfig c = tripPages().first();
        c.page = 0;
        // No frame is passed, so the page gets its own rectangle and pageFrame() stays null.
        buildPages({c}, nullptr, QRect(0, 0, 480, 440));
        addPicker(tripPicker(), {});
        runOpening();
    }
};

} // namespace

// Each test slot runs between init() and cleanup(), so no test sees rows written by another. The
// session here belongs to the test; it refreshes a cursor before reading what a form has saved.
class TestTripDesigner : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<db::DataSession> s;
    std::unique_ptr<ui::ScriptedPrompter> prompter;
    // Constructed on the prompter, so it has to be released before it.
    std::unique_ptr<ui::ScriptedPrompter::Scope> scope;

    // Adds pages 0 to 4 for one project. Page 3 alone has style T2 and page 2 alone has theme Sea,
    // so a test can tell from the layout or the border colour which page was loaded.
    void addRows(const QString& name) {
        db::Cursor& c = s->use(tripDescriptor().tableName());
        for (int p = 0; p <= 4; ++p)
            c.append({{"it_calname", name},
                      {"it_month", p},
                      {"it_style", p == 3 ? "T2" : "T1"},
                      {"it_theme", p == 2 ? "Sea" : "Sand"},
                      {"it_caption", QStringLiteral("day %1").arg(p)},
                      {"it_img1", QStringLiteral("/trip/%1.jpg").arg(p)}});
    }
    // Reads one stored field, trimmed. The refresh brings in what a designer has saved since the
    // cursor was last used. The result of the search is not checked, so the row must exist. The
    // page number is stored as a number and rounded before comparing.
    QString field(const QString& name, int page, const char* f) {
        db::Cursor& c = s->use(tripDescriptor().tableName());
        c.refresh();
        c.locate([&](const db::Record& r) {
            return r.text("it_calname") == name && qRound(r.number("it_month")) == page;
        });
        return c.value(QString::fromLatin1(f)).toString().trimmed();
    }

  private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        // The root has to point to the temporary directory before Paths::dbFile() is asked for the
        // file to open.
        Paths::setRoot(dir->path());
        QDir(dir->path()).mkpath("data");
        kinds::add(tripDescriptor()); // as registry.cpp lists a kind; a second add replaces it
        shell::registerTables();
        themes::registerThemeTable();
        db::Database& db = db::Database::instance();
        db.open(Paths::dbFile());
        for (const char* t : {"cannualimages", "lastpick", "cdata", "dateset", "csettings"})
            db.ensure(QString::fromLatin1(t));
        db.ensure(tripDescriptor().tableName());
        ensureScratchTables(db);
        s = std::make_unique<db::DataSession>();
        // Each theme sets one colour part, which makes the borders easy to tell apart: Sand gives
        // (200, 0, 0) and Sea gives (0, 0, 150).
        s->use("csettings").append({{"themename", "Sand"}, {"bordercolr", 200}, {"bordertypa", 1}});
        s->use("csettings").append({{"themename", "Sea"}, {"bordercolb", 150}, {"bordertypa", 1}});
        // The form name starts as another form's, so that the opening test can see it replaced.
        s->use("lastpick").append({{"scalname", "Trip"}, {"sformname", "picalendar2"}});
        addRows("Trip");
        // This name begins with the first project's name, so a save that matched names by prefix
        // would change its rows and be noticed.
        addRows("Trip Two");
        prompter = std::make_unique<ui::ScriptedPrompter>();
        scope = std::make_unique<ui::ScriptedPrompter::Scope>(*prompter);
        // Fixes the day, so the expected month 1 and year 2026 do not depend on the clock.
        DesignerForm::setToday(QDate(2026, 1, 20));
    }
    // Takes things down in reverse: the session's cursors close before the database, and the
    // database before the temporary directory, whose destructor deletes the files. The day is
    // static, so it is cleared to keep it from outliving the test.
    void cleanup() {
        scope.reset();
        prompter.reset();
        s->closeAll();
        s.reset();
        db::Database::instance().close();
        dir.reset();
        DesignerForm::setToday(QDate());
    }

    // The registered kind passes the kinds' check, and a new project gets its rows.
    void kindIsRegistered() {
        QCOMPARE(kinds::check(), QStringList());
        QCOMPARE(kinds::byForm("tripdesigner")->word, QStringLiteral("trip"));
        // init() creates only the tables the designer tests use; creating a project needs the
        // whole set.
        for (const QString& t : shell::projectTables())
            db::Database::instance().ensure(t);
        QCOMPARE(shell::createProject(*s, "Away", 1, 2026), shell::CreateResult::Created);
        db::Cursor& c = s->use(tripDescriptor().tableName());
        c.refresh();
        QStringList pages;
        // Walks all rows and skips the other projects. Each row becomes one string such as
        // "0T1Black Speckle", so the comparison covers page, style, theme, row count and order
        // together.
        for (c.goTop(); !c.eof(); c.skip())
            if (c.text("it_calname").trimmed() == "Away")
                pages << QString::number(qRound(c.value("it_month").toDouble())) +
                             c.text("it_style").trimmed() + c.text("it_theme").trimmed();
        // The descriptor gives new rows a value for the style only, so this theme name is a
        // default from outside it.
        const QString theme = QStringLiteral("Black Speckle");
        QCOMPARE(pages,
                 (QStringList{"0T1" + theme, "1T1" + theme, "2T1" + theme, "3T1" + theme, "4T1" + theme}));
    }

    void opensOnTodaysPage() {
        TripDesigner d("Trip");
        QCOMPARE(d.pageFrame()->count(), 3);
        QCOMPARE(d.pageFrame()->currentIndex(), 0);
        QCOMPARE(d.smonth(), 1);
        QCOMPARE(d.startyear(), 2026);
        // The first page sits on tab 0 from the start; its activation runs all the same.
        PhotoPage* out = d.photoPage(1);
        QCOMPARE(out->theme().border->fillColor(), QColor(200, 0, 0));
        QCOMPARE(out->theme().themeBox->text(), QStringLiteral("Sand"));
        // Page 2 is not in front, yet its caption is already there: the opening loads the pages
        // together.
        QCOMPARE(d.photoPage(2)->theme().captionBox->text(), QStringLiteral("day 2"));
        for (int p = 1; p <= 3; ++p)
            QCOMPARE(d.photoPage(p)->slot(1, 1)->picturePath().trimmed(),
                     QStringLiteral("/trip/%1.jpg").arg(p));
        QCOMPARE(d.prop("stylepick").trimmed(), QStringLiteral("T1"));
        db::Cursor& l = s->use("lastpick");
        l.refresh();
        QCOMPARE(l.text("sformname"), QStringLiteral("tripdesigner"));
    }

    void switchesPagesAndSaves() {
        TripDesigner d("Trip");
        // The test keeps ownership of the drop data; takeDrop() is handed a plain pointer.
        auto drop = std::make_unique<QMimeData>();
        drop->setUrls({QUrl::fromLocalFile("/new/out.jpg")});
        QVERIFY(d.photoPage(1)->slot(1, 1)->takeDrop(drop.get()));
        auto* caption = d.photoPage(1)->theme().captionBox;
        caption->setText("typed");
        // QLineEdit::setText() does not emit textEdited, so the signal is sent by hand to pass for
        // typing.
        emit caption->textEdited("typed");
        // The drop has changed the form only; the row still has the old path until a save.
        QCOMPARE(field("Trip", 1, "it_img1"), QStringLiteral("/trip/1.jpg"));
        d.clickTab(2); // activation saves, then the click saves and shows the stored style
        QCOMPARE(d.smonth(), 3);
        QCOMPARE(field("Trip", 1, "it_img1"), QStringLiteral("/new/out.jpg"));
        QCOMPARE(field("Trip", 1, "it_caption"), QStringLiteral("typed"));
        QCOMPARE(field("Trip Two", 1, "it_img1"), QStringLiteral("/trip/1.jpg"));
        QCOMPARE(d.photoPage(3)->layoutPage(), 2); // T2 on layout page 2
        QCOMPARE(d.picker(0)->currentIndex(), 1);
        d.clickTab(1);
        QCOMPARE(d.photoPage(2)->theme().border->fillColor(), QColor(0, 0, 150));
    }

    void onePageWithoutTabs() {
        // The row must be there before the form is constructed, because the constructor already
        // loads it.
        s->use("cannualimages")
            .append({{"it_calname", "Trip"},
                     {"it_img1", "/card/1.jpg"},
                     {"it_style", "T2"},
                     {"it_theme", "Sea"},
                     {"it_caption", "hello"}});
        PostcardDesigner d("Trip");
        QVERIFY(!d.pageFrame());
        QCOMPARE(d.smonth(), 1); // today's month, not a page
        PhotoPage* page = d.photoPage(0);
        QCOMPARE(page->layoutPage(), 2);
        QCOMPARE(page->slot(1, 1)->picturePath().trimmed(), QStringLiteral("/card/1.jpg"));
        QCOMPARE(page->theme().border->fillColor(), QColor(0, 0, 150));
        QCOMPARE(page->theme().captionBox->text(), QStringLiteral("hello"));
        d.setPhotoPath(0, 1, QString()); // a blank photo leaves the stored one
        // Blanked together with the photo to show the difference: after the save the photo path is
        // still stored and the caption is empty.
        d.store().setValue(0, PageItem::Caption, QString());
        d.savepics();
        db::Cursor& c = s->use("cannualimages");
        c.refresh();
        QCOMPARE(c.text("it_img1"), QStringLiteral("/card/1.jpg"));
        QCOMPARE(c.text("it_caption"), QString());
    }

    void pickedStyleIsSaved() {
        TripDesigner d("Trip");
        // The pick goes to the page in front, page 1; page 2 still has T1 after the save.
        d.pickStyle("T2");
        QCOMPARE(d.photoPage(1)->layoutPage(), 2);
        QCOMPARE(d.picker(0)->visibleBox(), qMakePair(2, 1));
        QCOMPARE(field("Trip", 1, "it_style"), QStringLiteral("T1")); // a pick alone stores nothing
        d.savepics();
        QCOMPARE(field("Trip", 1, "it_style"), QStringLiteral("T2"));
        QCOMPARE(field("Trip", 2, "it_style"), QStringLiteral("T1"));
    }

    void themeEditRoundTrip() {
        TripDesigner d("Trip");
        d.clickTab(1);
        QStringList params;
        // The handler runs in place of the modal dialog, inside the button's click() below, so
        // params is filled by the time it is compared.
        prompter->onExec([&](QDialog* dlg) {
            auto* chooser = dynamic_cast<ui::Screen*>(dlg);
            for (int i = 1; i <= 4; ++i)
                params << chooser->props().get(QStringLiteral("param%1").arg(i)).toString().trimmed();
            // As the chooser does: the applied theme goes into the page's row.
            db::DataSession own;
            db::Cursor& c = own.use(tripDescriptor().tableName());
            c.locate([](const db::Record& r) {
                return r.text("it_calname") == "Trip" && qRound(r.number("it_month")) == 2;
            });
            c.replace("it_theme", "Sand");
            // 1 is QDialog::Accepted.
            return 1;
        });
        d.photoPage(2)->findChild<QPushButton*>("Command6")->click();
        QCOMPARE(prompter->execed, QStringList{"themes1"});
        // The chooser receives the project, the kind's word, the page and the theme in use before
        // the edit.
        QCOMPARE(params, (QStringList{"Trip", "trip", "2", "Sea"}));
        QCOMPARE(d.store().value(2, PageItem::Theme).trimmed(), QStringLiteral("Sand"));
        QCOMPARE(d.photoPage(2)->theme().themeBox->text(), QStringLiteral("Sand"));
        QCOMPARE(d.photoPage(2)->theme().border->fillColor(), QColor(200, 0, 0));
        d.savepics(); // the re-read name is what the next save keeps
        QCOMPARE(field("Trip", 2, "it_theme"), QStringLiteral("Sand"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestTripDesigner)
#include "tst_tripdesigner.moc"

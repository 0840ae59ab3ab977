// The theme chooser: opening, Apply to each kind's product row, Delete, Add with the editor,
// filters, favourites and colour picks.
#include "platform/core/paths.h"
#include "platform/core/settings.h"
#include "platform/ui/prompter.h"
#include "platform/ui/support_accessible.h"
#include "support_themes.h"
#include "themes/templateselector.h"
#include "themes/themechooser.h"
#include "themes/themetable.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QToolButton>
#include <QtTest>

using namespace calendra;
using namespace calendra::themes;
using calendra::ui::ScriptedPrompter;

namespace {

// The lookup goes through QAbstractButton, so one helper serves push buttons, check boxes, radio
// buttons and chips. click() runs the connected slots before it returns, so the caller can check
// the result on its next line. For an unknown name QVERIFY2 records the failure and leaves this
// helper only, not the calling test.
void press(QWidget* screen, const QString& name) {
    auto* b = screen->findChild<QAbstractButton*>(name);
    QVERIFY2(b, qPrintable(name));
    b->click();
}

// The marker tells "no row is current" apart from a current row whose name is blank, which comes
// back as an empty string. Tests compare against both, so the two must not be merged.
QString current(ThemeChooser& c) {
    return c.themes().eof() ? QStringLiteral("<none>") : c.themes().text(QStringLiteral("themename"));
}

// The rows are added out of name order, so a list that comes back sorted shows that the chooser
// did the sorting. The two red themes lie in different categories, and two categories begin with
// the words Solid Color; the filter tests depend on both facts and on the total of six.
void standardThemes(ThemeFixture& f) {
    f.addTheme(kDefaultTheme, QStringLiteral("General Texture"), QStringLiteral("Black"));
    f.addTheme(QStringLiteral("Oak Grain"), QStringLiteral("Grain"), QStringLiteral("Tan"));
    f.addTheme(QStringLiteral("Highland Tartan"), QStringLiteral("Plaid"), QStringLiteral("Red"));
    f.addTheme(QStringLiteral("Red Brick"), QStringLiteral("Stone and Brick"), QStringLiteral("Red"));
    f.addTheme(QStringLiteral("Navy Classic"), QStringLiteral("Solid Color and Gradient"),
               QStringLiteral("Blue"));
    f.addTheme(QStringLiteral("Snow"), QStringLiteral("Solid Color"), QStringLiteral("White"));
}

} // namespace

// The tests share no members: each builds its own fixture, fills in themes and a project, and only
// then constructs a chooser, which looks up its rows from that data. Most then call activate(),
// work the screen through its buttons or its methods, and read the outcome back through the
// fixture. A ScriptedPrompter with a Scope takes the questions, colour picks and dialogs; its
// answers must be queued before the call that asks. Locals are destroyed in reverse order, so the
// chooser goes before the prompter and the fixture.
class TestThemes1 : public QObject {
    Q_OBJECT
  private slots:
    void noProductRowClosesAtOnce() {
        ThemeFixture f;
        standardThemes(f);
        f.addProject(QStringLiteral("Smith"));
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        // The project name matches no product row. run() must then return Rejected by itself, and
        // the empty execed list shows that no dialog was started.
        ThemeChooser c(QStringLiteral("Nobody"), QStringLiteral("wall"), 3, kDefaultTheme);
        QVERIFY(!c.productFound());
        QCOMPARE(c.run(), int(QDialog::Rejected));
        QVERIFY(p.execed.isEmpty());
    }

    // The caption shows which row was read: the wall and desk texts carry the page number, while
    // annual has one text without a number. The title comes from the month alone, and month 0
    // gives a single blank.
    void openingShowsPageAndTheme_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::newRow("wall cover") << "wall" << 0 << " "
                                    << "Caption 0";
        QTest::newRow("wall March") << "wall" << 3 << "March"
                                    << "Caption 3";
        QTest::newRow("annual") << "annual" << 0 << " "
                                << "Annual";
        QTest::newRow("desk May") << "desk" << 5 << "May"
                                  << "Month 5";
        // A kind without a product table still opens: productFound() is true, the title follows
        // the month, and the caption falls back to a fixed text.
        QTest::newRow("unknown kind") << "poster" << 2 << "February"
                                      << "Lake Tahoe";
    }
    void openingShowsPageAndTheme() {
        QFETCH(QString, kind);
        QFETCH(int, month);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        ThemeFixture f;
        standardThemes(f);
        f.addProject(QStringLiteral("Smith"));
        // The remembered name is padded on both sides and must still find Oak Grain, so outer
        // blanks do not count in the search.
        ThemeChooser c(QStringLiteral("Smith"), kind, month, QStringLiteral("  Oak Grain "));
        QVERIFY(c.productFound());
        c.activate();
        QCOMPARE(c.sample()->content().monthTitle, title);
        QCOMPARE(c.sample()->content().caption, caption);
        QCOMPARE(current(c), QStringLiteral("Oak Grain"));
        QCOMPARE(c.themeList()->currentItem()->text(), QStringLiteral("Oak Grain"));
        QCOMPARE(c.listedNames().size(), 6);
        QCOMPARE(c.listedNames().first(), kDefaultTheme); // name order
    }

    // Pairs each kind with the table its Apply has to write. The months include page 0 and
    // December, the two ends where an offset by one would show.
    void applyWritesOnlyThePagesRow_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("month");
        QTest::newRow("wall") << "wall"
                              << "cwallimages" << 7;
        QTest::newRow("wall cover") << "wall"
                                    << "cwallimages" << 0;
        QTest::newRow("annual") << "annual"
                                << "cannualimages" << 0;
        QTest::newRow("desk") << "desk"
                              << "cdeskimages" << 12;
        QTest::newRow("cd March") << "cd"
                                  << "ccdcaseimages" << 3;
        QTest::newRow("mini") << "mini"
                              << "cminiwall" << 1;
    }
    // Picks another theme, applies it, then checks the one row that should change and goes on to
    // rows that should not. The fixture's rows start with the default theme, so a stray write
    // shows up as a different name.
    void applyWritesOnlyThePagesRow() {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(int, month);
        ThemeFixture f;
        standardThemes(f);
        f.addProject(QStringLiteral("Smith"));
        // Looking up the project by a prefix would reach both projects; only a match on the whole
        // name leaves this one's rows alone.
        f.addProject(QStringLiteral("Smithson")); // a name that begins with the other
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        ThemeChooser c(QStringLiteral("Smith"), kind, month, kDefaultTheme);
        c.activate();
        c.chooseItem(c.listedNames().indexOf(QStringLiteral("Red Brick")));
        press(&c, QStringLiteral("cmdapply"));
        QVERIFY(p.messages.isEmpty());
        QCOMPARE(c.result(), int(QDialog::Accepted));
        QCOMPARE(c.appliedTheme(), QStringLiteral("Red Brick"));
        // The annual table is not keyed by month, so -1 is passed in place of the page number.
        const bool annual = kind == QLatin1String("annual");
        QCOMPARE(f.pageTheme(table, QStringLiteral("Smith"), annual ? -1 : month),
                 QStringLiteral("Red Brick"));
        // Every other row keeps its theme.
        for (const char* t : {"cwallimages", "cannualimages", "cdeskimages", "ccdcaseimages", "cminiwall"}) {
            const QString other = QString::fromLatin1(t);
            QCOMPARE(f.pageTheme(other, QStringLiteral("Smithson"),
                                 other == QLatin1String("cannualimages") ? -1 : month),
                     kDefaultTheme);
            if (other == QLatin1String("cannualimages"))
                continue;
            // Pages 0 to 13 make fourteen rows. For the wall case with page 7, that checks
            // thirteen rows in the wall table and all fourteen in each other monthly table.
            for (int m = 0; m <= 13; ++m)
                if (other != table || m != month)
                    QCOMPARE(f.pageTheme(other, QStringLiteral("Smith"), m), kDefaultTheme);
        }
    }

    void applyRefusesABlankOrMissingTheme_data() {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("blankName");
        // A null second column means that no extra theme is added, so the opened name finds
        // nothing. The other row adds a theme named with three blanks and opens with an empty
        // name.
        QTest::newRow("no such theme") << "Gone Theme" << QString();
        QTest::newRow("blank name") << ""
                                    << "   ";
    }
    void applyRefusesABlankOrMissingTheme() {
        QFETCH(QString, opened);
        QFETCH(QString, blankName);
        ThemeFixture f;
        standardThemes(f);
        // The test is for null, not for empty, so that an empty name could still be given as a
        // theme to add.
        if (!blankName.isNull())
            f.addTheme(blankName);
        f.addProject(QStringLiteral("Smith"));
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        ThemeChooser c(QStringLiteral("Smith"), QStringLiteral("wall"), 4, opened);
        c.activate();
        // An empty name lands on the blank-named row, so a row is current and its name reads as
        // empty. A missing theme highlights nothing, which shows as -1.
        if (opened.isEmpty())
            QCOMPARE(current(c), QString()); // the blank-named row
        else
            QCOMPARE(c.highlighted(), -1);
        // Both cases end in the same refusal: one message, no applied theme and an unchanged page.
        // The check thus has to cover a missing row as well as a blank name.
        c.apply();
        QCOMPARE(p.messages, QStringList{QStringLiteral("Please Create a Name for this Theme")});
        QCOMPARE(p.titles, QStringList{QStringLiteral("Calendra")});
        QVERIFY(!c.appliedTheme().size());
        QCOMPARE(f.pageTheme(QStringLiteral("cwallimages"), QStringLiteral("Smith"), 4), kDefaultTheme);
    }

    // The stored name begins with a blank, yet it is found, shown and written to the page without
    // it. The chooser opens with no filter, so the row is reachable here although the All filter
    // would drop it.
    void nameWithLeadingBlankApplies() {
        ThemeFixture f;
        standardThemes(f);
        f.addTheme(QStringLiteral(" Lead"));
        f.addProject(QStringLiteral("Smith"));
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        ThemeChooser c(QStringLiteral("Smith"), QStringLiteral("mini"), 2, QStringLiteral("Lead"));
        c.activate();
        QCOMPARE(current(c), QStringLiteral("Lead"));
        c.apply();
        QVERIFY(p.messages.isEmpty());
        QCOMPARE(f.pageTheme(QStringLiteral("cminiwall"), QStringLiteral("Smith"), 2),
                 QStringLiteral("Lead"));
    }

    // The guard looks at how the name begins and heeds letter case. A longer name that starts with
    // the default's words is kept too, while a spelling with a small letter can be deleted.
    void deleteKeepsTheDefaultTheme_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("deletable");
        QTest::newRow("default") << QString(kDefaultTheme) << false;
        QTest::newRow("default with more words") << "Black Speckle Deluxe" << false;
        QTest::newRow("other letter case") << "Black speckle" << true;
        QTest::newRow("any other") << "Oak Grain" << true;
    }
    void deleteKeepsTheDefaultTheme() {
        QFETCH(QString, name);
        QFETCH(bool, deletable);
        ThemeFixture f;
        standardThemes(f);
        f.addTheme(QStringLiteral("Black Speckle Deluxe"));
        f.addTheme(QStringLiteral("Black speckle"));
        f.addProject(QStringLiteral("Smith"));
        // Taken after the two extra themes are in, so it is 8, and a deletion has to leave 7.
        const int before = f.themeCount();
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        // Yes is queued for the protected names as well. Their message count must stay 0, which
        // shows that the refusal comes before the question and not from the answer.
        p.answerMessage(QMessageBox::Yes);
        ThemeChooser c(QStringLiteral("Smith"), QStringLiteral("wall"), 1, name);
        c.activate();
        QCOMPARE(current(c), name);
        press(&c, QStringLiteral("cmddelete"));
        QCOMPARE(p.messages.size(), deletable ? 1 : 0);
        QCOMPARE(f.themeCount(), deletable ? before - 1 : before);
        // The value is invalid once the row is gone, so isValid() serves as a test for the row
        // itself.
        QCOMPARE(f.themeValue(name, QStringLiteral("themename")).isValid(), !deletable);
        QCOMPARE(c.listedNames().contains(name), !deletable);
    }

    // Walks A, B, C down to nothing: deleting B moves to C, deleting C falls back to A, and
    // deleting A leaves no current theme.
    void deleteMovesToTheNextOrPrevious() {
        ThemeFixture f;
        f.addTheme(QStringLiteral("A"));
        f.addTheme(QStringLiteral("B"));
        f.addTheme(QStringLiteral("C"));
        f.addProject(QStringLiteral("Smith"));
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        ThemeChooser c(QStringLiteral("Smith"), QStringLiteral("wall"), 1, QStringLiteral("B"));
        c.activate();
        // remove() asks within the call, so one answer has to be queued ahead of each deletion.
        p.answerMessage(QMessageBox::Yes);
        c.remove();
        QCOMPARE(current(c), QStringLiteral("C"));
        p.answerMessage(QMessageBox::Yes);
        c.remove(); // the last in order: the one before becomes current
        QCOMPARE(current(c), QStringLiteral("A"));
        QCOMPARE(c.themeList()->currentItem()->text(), QStringLiteral("A"));
        // Answering No keeps the row and reports through the status history; A stays there for the
        // last deletion.
        p.answerMessage(QMessageBox::No);
        c.remove();
        QCOMPARE(ui::statusHistory().last(), QStringLiteral("No Delete"));
        QCOMPARE(f.themeCount(), 1);
        p.answerMessage(QMessageBox::Yes);
        c.remove();
        QCOMPARE(current(c), QStringLiteral("<none>"));
        // With no theme current, Delete and Edit do nothing.
        const int asked = int(p.messages.size());
        // No answer is queued now. The unchanged message count shows that nothing was asked, and
        // the empty execed list that no editor was opened.
        c.remove();
        press(&c, QStringLiteral("cmdedit"));
        QCOMPARE(int(p.messages.size()), asked);
        QVERIFY(p.execed.isEmpty());
    }

    void filtersNarrowTheList_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("Plaid") << "optcat6" << QStringList{"Highland Tartan"};
        // One button lists both solid categories: Navy Classic has the longer category name and
        // Snow the short one. A prefix match on the full button name would lose Snow.
        QTest::newRow("Solid Color and Gradient") << "optcat5" << QStringList{"Navy Classic", "Snow"};
        // The table holds seven rows in this test, and All lists six, since it drops the
        // blank-named one that the unfiltered opening shows.
        QTest::newRow("All") << "optcat2" << QStringList{kDefaultTheme, "Highland Tartan", "Navy Classic",
                                                         "Oak Grain",   "Red Brick",       "Snow"};
        QTest::newRow("Red") << "optcolor3" << QStringList{"Highland Tartan", "Red Brick"};
        QTest::newRow(" White") << "optcolor14" << QStringList{"Snow"};
        QTest::newRow("Blue chip") << "chip2" << QStringList{"Navy Classic"};
        QTest::newRow("Favorites") << "optcat11" << QStringList{"Oak Grain"};
        QTest::newRow("Baby (none)") << "optcat9" << QStringList{};
    }
    void filtersNarrowTheList() {
        QFETCH(QString, button);
        QFETCH(QStringList, listed);
        ThemeFixture f;
        standardThemes(f);
        f.addTheme(QStringLiteral("   "), QStringLiteral("Plain"), QStringLiteral("Green")); // blank name
        f.addProject(QStringLiteral("Smith"));
        {
            // The block ends this session before the chooser is built. Inside it, locate() has to
            // run first, because replace() writes to the row on which the search stopped.
            db::DataSession s;
            auto& t = s.use(QStringLiteral("csettings"));
            t.locate(
                [](const db::Record& r) { return r.values.value("themename").toString().startsWith("Oak"); });
            t.replace(QStringLiteral("fav"), true);
        }
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        ThemeChooser c(QStringLiteral("Smith"), QStringLiteral("wall"), 1, kDefaultTheme);
        c.activate();
        QCOMPARE(c.listedNames().size(), 7); // no filter at opening: the blank name too
        press(&c, button);
        QCOMPARE(c.listedNames(), listed);
        // A filter moves to the first listed theme and does not hold on to the earlier one; with
        // nothing listed, no row is current.
        QCOMPARE(current(c), listed.isEmpty() ? QStringLiteral("<none>") : listed.first());
        if (listed.isEmpty()) {
            p.answerColor(255);
            c.sample()->clickAt(c.sample()->pointOf(SampleElement::DayNumber, 5));
            QVERIFY(p.unanswered.isEmpty());
        }
    }

    // A colour filter replaces the category filter instead of narrowing it. Were the two combined,
    // Plaid and then Red would leave only Highland Tartan, but Red Brick must be listed too.
    void colourFilterAfterCategory() {
        ThemeFixture f;
        standardThemes(f);
        f.addProject(QStringLiteral("Smith"));
        ThemeChooser c(QStringLiteral("Smith"), QStringLiteral("wall"), 1, kDefaultTheme);
        c.activate();
        press(&c, QStringLiteral("optcat6"));   // Plaid
        press(&c, QStringLiteral("optcolor3")); // Red: all red themes, the Plaid button stays shown
        QCOMPARE(c.listedNames(), (QStringList{"Highland Tartan", "Red Brick"}));
        // Categories and colours are separate button groups, so a checked category says nothing
        // about which filter is in force.
        QVERIFY(c.findChild<QRadioButton*>(QStringLiteral("optcat6"))->isChecked());
        press(&c, QStringLiteral("chip9")); // Teal chip selects its button
        QVERIFY(c.findChild<QRadioButton*>(QStringLiteral("optcolor9"))->isChecked());
        QVERIFY(!c.findChild<QRadioButton*>(QStringLiteral("optcolor3"))->isChecked());
    }

    // Both boxes write to the current theme at once, without Apply. They must also follow the
    // current row, so moving to an unmarked theme has to clear the tick without storing anything
    // for Snow.
    void favouriteAndNoDistortBoxes() {
        ThemeFixture f;
        standardThemes(f);
        f.addProject(QStringLiteral("Smith"));
        ThemeChooser c(QStringLiteral("Smith"), QStringLiteral("wall"), 1, QStringLiteral("Snow"));
        c.activate();
        press(&c, QStringLiteral("chkfav"));
        press(&c, QStringLiteral("chknodistort"));
        QCOMPARE(f.themeValue(QStringLiteral("Snow"), QStringLiteral("fav")).toBool(), true);
        QCOMPARE(f.themeValue(QStringLiteral("Snow"), QStringLiteral("nodistort")).toInt(), 1);
        c.chooseItem(0);
        QVERIFY(!c.findChild<QCheckBox*>(QStringLiteral("chkfav"))->isChecked());
        // Under "Favorites" a cleared mark keeps the theme listed until the list is rebuilt.
        press(&c, QStringLiteral("optcat11"));
        // Only Snow was marked above, so it is the whole list. Clearing its mark below changes the
        // stored value but does not rebuild the list, which keeps the theme within reach for
        // marking it again.
        QCOMPARE(c.listedNames(), QStringList{"Snow"});
        press(&c, QStringLiteral("chkfav"));
        QCOMPARE(c.listedNames(), QStringList{"Snow"});
        QCOMPARE(f.themeValue(QStringLiteral("Snow"), QStringLiteral("fav")).toBool(), false);
        // A filter that no row passes: a tick stores nothing and does not stay shown.
        press(&c, QStringLiteral("optcat9"));
        QCOMPARE(current(c), QStringLiteral("<none>"));
        press(&c, QStringLiteral("chkfav"));
        press(&c, QStringLiteral("chknodistort"));
        // A check box ticks itself when clicked, so with no row to write to, the chooser has to
        // take the tick back.
        QVERIFY(!c.findChild<QCheckBox*>(QStringLiteral("chkfav"))->isChecked());
        QVERIFY(!c.findChild<QCheckBox*>(QStringLiteral("chknodistort"))->isChecked());
    }

    // A screen reader's toggle does what a click does; the colour chips are named by colour.
    void screenReaderChoosesAsAClickDoes() {
        ThemeFixture f;
        standardThemes(f);
        f.addProject(QStringLiteral("Smith"));
        ThemeChooser c(QStringLiteral("Smith"), QStringLiteral("wall"), 1, QStringLiteral("Snow"));
        c.activate();
        // The helper's result is verified first, so a control that offers no toggle fails here and
        // not at the later data check.
        QVERIFY(testing::accessibleToggle(c.findChild<QCheckBox*>(QStringLiteral("chkfav"))));
        QCOMPARE(f.themeValue(QStringLiteral("Snow"), QStringLiteral("fav")).toBool(), true);
        QVERIFY(testing::accessibleToggle(c.findChild<QRadioButton*>(QStringLiteral("optcolor3"))));
        QCOMPARE(c.listedNames(), (QStringList{"Highland Tartan", "Red Brick"}));
        QVERIFY(testing::accessibleToggle(c.findChild<QRadioButton*>(QStringLiteral("optcat6"))));
        QCOMPARE(c.listedNames(), QStringList{"Highland Tartan"});
        QStringList names;
        // The chip's number is its place in the list below and matches the radio button of the
        // same number: Red is third, as in optcolor3, and White is fourteenth, as in optcolor14.
        // Reordering the chips means changing both.
        for (int i = 1; i <= 15; ++i) {
            QWidget* chip = c.findChild<QWidget*>(QStringLiteral("chip%1").arg(i));
            names << QAccessible::queryAccessibleInterface(chip)->text(QAccessible::Name);
        }
        QCOMPARE(names, (QStringList{"Purple", "Blue", "Red", "Tan", "Orange", "Pink", "Yellow", "Black",
                                     "Teal", "Gray", "Green", "Brown", "Copper", "White", "Burgundy"}));
        // A chip pressed by a screen reader filters as its click does.
        QVERIFY(testing::accessiblePress(c.findChild<QWidget*>(QStringLiteral("chip2"))));
        // QTRY_COMPARE keeps the event loop running and tries again, so the filter may take effect
        // after the press call has returned. A plain QCOMPARE would look only once.
        QTRY_COMPARE(c.listedNames(), QStringList{"Navy Classic"});
        QVERIFY(c.findChild<QRadioButton*>(QStringLiteral("optcolor2"))->isChecked());
    }

    // A click on the sample asks for a colour, splits it into red, green and blue, and stores the
    // parts in the fields that belong to the clicked element. The theme row is changed at once,
    // without Apply.
    void colourPicksOnTheSample() {
        ThemeFixture f;
        standardThemes(f);
        // These two values make the border a picture, which the last step needs; the other themes
        // here are opened with a border that takes a colour.
        f.addTheme(QStringLiteral("Framed"), {}, {},
                   {{QStringLiteral("bordertypa"), 0}, {QStringLiteral("bordertypb"), 1}});
        f.addProject(QStringLiteral("Smith"));
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        ThemeChooser c(QStringLiteral("Smith"), QStringLiteral("wall"), 1, QStringLiteral("Oak Grain"));
        c.activate();
        auto* s = c.sample();
        // The packed value is 86 + 13312 + 1179648 = 1193046, which has to reach the three fields
        // as 86, 52 and 18. The parts differ, so a mix-up of fields would be seen.
        p.answerColor(86 + 52 * 256 + 18 * 65536);
        s->clickAt(s->pointOf(SampleElement::PrevMonthLabel));
        QCOMPARE(f.themeValue(QStringLiteral("Oak Grain"), QStringLiteral("adatpenr")).toInt(), 86);
        QCOMPARE(f.themeValue(QStringLiteral("Oak Grain"), QStringLiteral("adatpeng")).toInt(), 52);
        QCOMPARE(f.themeValue(QStringLiteral("Oak Grain"), QStringLiteral("adatpenb")).toInt(), 18);
        QCOMPARE(s->theme().values.value(QStringLiteral("adatpenr")).toInt(), 86); // repainted
        // 255 * 65536, so only the blue field gets 255. The grid line's pick of 255 further down
        // is the reverse case and lands in red.
        p.answerColor(16711680);
        s->clickAt(s->pointOf(SampleElement::CalendarBorder));
        QCOMPARE(f.themeValue(QStringLiteral("Oak Grain"), QStringLiteral("bordercolb")).toInt(), 255);
        p.answerColor(255);
        s->clickAt(s->pointOf(SampleElement::GridLine, 1));
        QCOMPARE(f.themeValue(QStringLiteral("Oak Grain"), QStringLiteral("gridred")).toInt(), 255);
        // Cancelled: nothing written.
        s->clickAt(s->pointOf(SampleElement::DayNumber, 17));
        // No answer was queued for that click, which counts as a cancel, so the 86 from the first
        // pick still stands.
        QCOMPARE(f.themeValue(QStringLiteral("Oak Grain"), QStringLiteral("adatpenr")).toInt(), 86);
        // Elements that take no pick, and a border that is a picture, open no dialog.
        const int asked = int(p.unanswered.size());
        s->clickAt(s->pointOf(SampleElement::MonthTitle));
        s->clickAt(s->pointOf(SampleElement::WeekdayName, 2));
        // With no answer queued, a colour question would have raised this count, so an equal count
        // means that neither element asked.
        QCOMPARE(int(p.unanswered.size()), asked);
        c.chooseItem(c.listedNames().indexOf(QStringLiteral("Framed")));
        // This time an answer is waiting. Had the picture border asked, 255 would have replaced
        // the 128 that the row already holds.
        p.answerColor(255);
        s->clickAt(s->pointOf(SampleElement::BorderPicture));
        QCOMPARE(f.themeValue(QStringLiteral("Framed"), QStringLiteral("bordercolr")).toInt(), 128);
    }

    // The signal is emitted directly, and the prompter records the addresses in urls. The same
    // chooser is used before and after the setting changes, so the site has to be read at each
    // activation and not kept from the opening.
    void moreThemesOnline() {
        ThemeFixture f;
        standardThemes(f);
        f.addProject(QStringLiteral("Smith"));
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        ThemeChooser c(QStringLiteral("Smith"), QStringLiteral("wall"), 1, kDefaultTheme);
        auto* link = c.findChild<QLabel*>(QStringLiteral("lblmorethemes"));
        QVERIFY(link);
        // No user setting: the shipped calendra.ini names the site.
        const QString shipped =
            QSettings(QDir(Paths::shipped()).filePath(QStringLiteral("data/calendra.ini")),
                      QSettings::IniFormat)
                .value(QStringLiteral("web/printsite"))
                .toString();
        QVERIFY(!shipped.isEmpty());
        emit link->linkActivated(QStringLiteral("#"));
        {
            // QSettings writes its changes out when it is destroyed. The block makes that happen
            // before the link is activated a second time.
            QSettings ini(QDir(Paths::data()).filePath(QStringLiteral("calendra.ini")), QSettings::IniFormat);
            ini.setValue(QStringLiteral("web/printsite"), QStringLiteral("https://print.example.org/"));
        }
        emit link->linkActivated(QStringLiteral("#"));
        // The address set by the user ends in a slash, and the expected result has a single slash
        // before the page name, so joining must not add another.
        QCOMPARE(p.urls, (QStringList{settings::joinPage(shipped, QStringLiteral("designs.htm")),
                                      QStringLiteral("https://print.example.org/designs.htm")}));
    }

    // Only the Close button makes the new theme current and puts it on the page. With the close
    // box the chooser returns to the theme it was opened with, and under the Plaid filter neither
    // that theme nor the new one is listed, so nothing is current.
    void addWithTheEditor_data() {
        QTest::addColumn<QString>("filterButton");
        QTest::addColumn<bool>("closeButton");
        QTest::addColumn<QString>("expectCurrent");
        QTest::addColumn<QString>("expectPage");
        QTest::newRow("named, Close") << "" << true << "Lilac"
                                      << "Lilac";
        QTest::newRow("named, close box") << "" << false << "Oak Grain" << QString(kDefaultTheme);
        QTest::newRow("filtered out") << "optcat6" << true << "<none>" << QString(kDefaultTheme);
    }
    void addWithTheEditor() {
        QFETCH(QString, filterButton);
        QFETCH(bool, closeButton);
        QFETCH(QString, expectCurrent);
        QFETCH(QString, expectPage);
        ThemeFixture f;
        standardThemes(f);
        f.addProject(QStringLiteral("Smith"));
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        ThemeChooser c(QStringLiteral("Smith"), QStringLiteral("wall"), 6, QStringLiteral("Oak Grain"));
        c.activate();
        if (!filterButton.isEmpty()) {
            press(&c, filterButton);
            c.chooseItem(0);
            // Lets pending events run, so that the selection made just above has settled before
            // the editor opens.
            QTest::qWait(0);
        }
        // The handler stands in for the dialog's modal loop and returns its result. It must be set
        // before cmdadd is pressed, because the editor runs within that click.
        p.onExec([closeButton](QDialog* d) {
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("txtthemename"));
            name->setText(QStringLiteral("Lilac"));
            // setText() does not emit editingFinished, which normally comes with Enter or a loss
            // of focus, so it is emitted by hand to have the name taken over.
            emit name->editingFinished();
            if (closeButton) {
                d->findChild<QPushButton*>(QStringLiteral("cmdclose"))->click();
                return int(QDialog::Accepted);
            }
            d->close();
            return int(QDialog::Rejected);
        });
        press(&c, QStringLiteral("cmdadd"));
        QCOMPARE(p.execed, QStringList{QStringLiteral("templateselector")});
        // Not found: the remembered theme again, which the Plaid filter does not admit.
        QCOMPARE(current(c), expectCurrent);
        // Apply is never pressed here: for the first case the page is written as part of Add,
        // after the editor returns.
        QCOMPARE(f.pageTheme(QStringLiteral("cwallimages"), QStringLiteral("Smith"), 6), expectPage);
        // The new row has the Add defaults and the typed name.
        QCOMPARE(f.themeValue(QStringLiteral("Lilac"), QStringLiteral("monthsize")).toInt(), 16);
        // The defaults for a new theme leave coaddstyle and aevntred out; read from the stored
        // row, both come out as 0.
        QCOMPARE(f.themeValue(QStringLiteral("Lilac"), QStringLiteral("coaddstyle")).toInt(), 0);
        QCOMPARE(f.themeValue(QStringLiteral("Lilac"), QStringLiteral("headerbar")).toBool(), true);
        QCOMPARE(f.themeValue(QStringLiteral("Lilac"), QStringLiteral("aevntred")).toInt(), 0);
        if (closeButton && filterButton.isEmpty())
            QCOMPARE(c.themeList()->currentItem()->text(), QStringLiteral("Lilac"));
    }

    // The editor closed with the new theme still unnamed finds that blank row; its blank name is
    // not written into the page.
    void addLeavesThePageWithABlankName() {
        ThemeFixture f;
        standardThemes(f);
        f.addProject(QStringLiteral("Smith"));
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        ThemeChooser c(QStringLiteral("Smith"), QStringLiteral("wall"), 6, QStringLiteral("Oak Grain"));
        c.activate();
        // Close is clicked without typing a name, so the new row keeps its blank one.
        p.onExec([](QDialog* d) {
            d->findChild<QPushButton*>(QStringLiteral("cmdclose"))->click();
            return int(QDialog::Accepted);
        });
        c.add();
        QCOMPARE(current(c), QString());
        QCOMPARE(f.pageTheme(QStringLiteral("cwallimages"), QStringLiteral("Smith"), 6), kDefaultTheme);
    }

    // After the editor returns, the chooser looks for the name it remembered, which no row has
    // now. The new name begins with the old one, so the search must compare whole names; a prefix
    // match would find the renamed row.
    void renameInEditorLosesTheRememberedName() {
        ThemeFixture f;
        standardThemes(f);
        f.addProject(QStringLiteral("Smith"));
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        ThemeChooser c(QStringLiteral("Smith"), QStringLiteral("wall"), 6, QStringLiteral("Oak Grain"));
        c.activate();
        p.onExec([](QDialog* d) {
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("txtthemename"));
            name->setText(QStringLiteral("Oak Grain II"));
            emit name->editingFinished();
            d->findChild<QPushButton*>(QStringLiteral("cmdclose"))->click();
            return int(QDialog::Accepted);
        });
        c.edit();
        QCOMPARE(current(c), QStringLiteral("<none>"));
        // The list itself is rebuilt and shows the new name, although no theme is current. The
        // page keeps its theme, since there is no found name to write.
        QVERIFY(c.listedNames().contains(QStringLiteral("Oak Grain II")));
        QVERIFY(!c.listedNames().contains(QStringLiteral("Oak Grain")));
        QCOMPARE(f.pageTheme(QStringLiteral("cwallimages"), QStringLiteral("Smith"), 6), kDefaultTheme);
    }
};

// Supplies main() with the QApplication that the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestThemes1)
#include "tst_themes1.moc"

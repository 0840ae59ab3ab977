// The theme editor: row navigation at both ends, the result, Edit Font, choice flags,
// Select Image, colour picks and the catalogue lists.
#include "platform/db/datasession.h"
#include "platform/ui/support_accessible.h"
#include "support_themes.h"
#include "themes/templateselector.h"
#include "themes/themechooser.h"
#include "themes/themelogic.h"
#include "themes/themetable.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace calendra;
using namespace calendra::themes;
using calendra::ui::ScriptedPrompter;

namespace {

// The chooser's side of the editor: its session with csettings in name order.
struct ChooserSession {
    // session must stay declared before themes: members are built in that order, and themes refers
    // to a cursor that the session hands out.
    db::DataSession session;
    db::Cursor& themes;
    ChooserSession() : themes(session.use(QStringLiteral("csettings"))) {
        themes.setOrder(QStringLiteral("themename"));
        // A second table is opened as well, so csettings has to be selected again to be the
        // current one when an editor receives the session.
        session.use(QStringLiteral("cwallimages"));
        session.select(QStringLiteral("csettings"));
    }
};

// Gives a marker instead of reading the row when the editor stands on none, so a comparison fails
// with a clear text.
QString name(const TemplateEditor& e) {
    return e.onRow() ? e.row().text(QStringLiteral("themename")) : QStringLiteral("<none>");
}

} // namespace

// Each test builds its own fixture first, then the chooser's session, then the editor. Destruction
// runs the other way round, so the editor goes before the session it works on, and the session
// before the database closes. Keep that order in new tests.
class TestTemplateSelector : public QObject {
    Q_OBJECT
  private slots:
    // forward and back list the name expected after each click, and the walk back starts where the
    // walk forward ended. The repeated last name is the click at the end that must not move: from
    // Alder, Next gives Birch, Cedar and Cedar again. With the Grain filter Birch is passed over,
    // as its category is Plaid.
    void navigationStopsAtBothEnds_data() {
        QTest::addColumn<QString>("filter"); // a category prefix, or empty for none
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("forward");
        QTest::addColumn<QStringList>("back");
        QTest::newRow("no filter") << ""
                                   << "Alder" << QStringList{"Birch", "Cedar", "Cedar"}
                                   << QStringList{"Birch", "Alder", "Alder"};
        QTest::newRow("grain filter")
            << "Grain"
            << "Alder" << QStringList{"Cedar", "Cedar"} << QStringList{"Alder", "Alder"};
    }
    void navigationStopsAtBothEnds() {
        QFETCH(QString, filter);
        QFETCH(QString, start);
        QFETCH(QStringList, forward);
        QFETCH(QStringList, back);
        ThemeFixture f;
        // The themes are added out of alphabetical order, so a walk in record order would give
        // Cedar, Alder, Birch and fail.
        f.addTheme(QStringLiteral("Cedar"), QStringLiteral("Grain"));
        const qint64 alder = f.addTheme(QStringLiteral("Alder"), QStringLiteral("Grain"));
        f.addTheme(QStringLiteral("Birch"), QStringLiteral("Plaid"));
        ChooserSession cs;
        // The filter is set on the chooser's cursor before the editor exists. The editor is handed
        // just the session, so it must respect the filter it finds there.
        if (!filter.isEmpty())
            cs.themes.setFilter(ThemeFilter{ThemeFilter::Category, filter}.predicate());
        // The editor opens on a record number, here Alder's, which is the second record but the
        // first by name.
        TemplateEditor e(alder, QString(), cs.session);
        QCOMPARE(name(e), start);
        for (const QString& expected : forward) {
            e.findChild<QPushButton*>(QStringLiteral("cmdnext"))->click();
            QCOMPARE(name(e), expected);
            // The name box has to follow the row, not just the cursor behind it.
            QCOMPARE(e.findChild<QLineEdit*>(QStringLiteral("txtthemename"))->text(), expected);
        }
        for (const QString& expected : back) {
            e.findChild<QPushButton*>(QStringLiteral("cmdprevious"))->click();
            QCOMPARE(name(e), expected);
        }
        // The chooser's table stands where the editor left it.
        QCOMPARE(cs.themes.text(QStringLiteral("themename")), back.last());
    }

    // The Close button hands back the theme's name, while the close box hands back an empty
    // result. In both cases the typed name must be in the table afterwards.
    void resultOfCloseAndCloseBox() {
        ThemeFixture f;
        const qint64 r = f.addTheme(QStringLiteral("Alder"));
        ChooserSession cs;
        {
            TemplateEditor e(r, QString(), cs.session);
            auto* box = e.findChild<QLineEdit*>(QStringLiteral("txtthemename"));
            box->setText(QStringLiteral("Aspen"));
            e.findChild<QPushButton*>(QStringLiteral("cmdsave"))->click(); // stores the typed name only
            // Saving must leave the result empty; it is filled when Close is clicked.
            QVERIFY(!e.result().size());
            e.findChild<QPushButton*>(QStringLiteral("cmdclose"))->click();
            QCOMPARE(e.result(), QStringLiteral("Aspen").leftJustified(40)); // as the column holds it
        }
        {
            // Opens the same record again, which is now called Aspen. Save is not clicked in this
            // block, and the check after it still expects the new name in the table.
            TemplateEditor e(r, QString(), cs.session);
            e.findChild<QLineEdit*>(QStringLiteral("txtthemename"))->setText(QStringLiteral("Rowan"));
            e.show();
            e.close(); // the close box
            QCOMPARE(e.result(), QString());
        }
        QCOMPARE(f.themeValue(QStringLiteral("Rowan"), QStringLiteral("themename")).toString().trimmed(),
                 QStringLiteral("Rowan"));
    }

    // Enter in "Theme:" stores the name and nothing more: no button of the window takes it.
    void enterStoresTheNameOnly() {
        // A second theme is present, so a change of row would show in the name that the editor
        // reports.
        ThemeFixture f;
        f.addTheme(QStringLiteral("Alder"));
        const qint64 r = f.addTheme(QStringLiteral("Birch"));
        ChooserSession cs;
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        TemplateEditor e(r, QString(), cs.session);
        e.show();
        auto* box = e.findChild<QLineEdit*>(QStringLiteral("txtthemename"));
        box->setFocus();
        // With the old name selected, the typed keys replace Birch and are not added to it.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("Beech"));
        QTest::keyClick(box, Qt::Key_Return);
        // Had Return set off the Close button, the window would be gone by now.
        QVERIFY(e.isVisible());
        QCOMPARE(name(e), QStringLiteral("Beech"));
        QCOMPARE(f.themeValue(QStringLiteral("Beech"), QStringLiteral("themename")).toString().trimmed(),
                 QStringLiteral("Beech"));
        // The prompter was given no answers, so any dialog or message that Return had caused would
        // show up in one of these lists.
        QVERIFY2(p.unanswered.isEmpty(), qPrintable(p.unanswered.join(QLatin1Char(','))));
        QVERIFY(p.execed.isEmpty() && p.messages.isEmpty());
    }

    // The style code adds 1 for bold and 2 for italic, so both together give 3 and a regular font
    // gives 0. Each case also uses a different text group.
    void editFont_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<int>("code");
        QTest::newRow("bold italic") << "coname" << true << true << 3;
        QTest::newRow("bold") << "days" << true << false << 1;
        QTest::newRow("italic") << "year" << false << true << 2;
        QTest::newRow("regular") << "caption" << false << false << 0;
    }
    void editFont() {
        QFETCH(QString, group);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(int, code);
        ThemeFixture f;
        const qint64 r = f.addTheme(QStringLiteral("Alder"));
        ChooserSession cs;
        FontRecordingPrompter p;
        ScriptedPrompter::Scope scope(p);
        QFont chosen(QStringLiteral("Lato"));
        chosen.setPointSizeF(13);
        chosen.setBold(bold);
        chosen.setItalic(italic);
        // The answer has to be in place before the click, because the font dialog is asked for
        // during the click.
        p.answerFont(chosen);
        TemplateEditor e(r, QString(), cs.session);
        e.findChild<QPushButton*>(QStringLiteral("cmdfont_") + group)->click();
        QCOMPARE(p.fontsOpened.size(), 1);
        // The theme was added with the defaults alone, and the dialog must open on Arial, not on
        // the font that is about to be chosen.
        QCOMPARE(p.fontsOpened[0].family(), QStringLiteral("Arial"));
        // Finds the group by its key to learn which columns hold its font, size and style. The
        // null pointer is cast because both returns of the lambda must have the same type.
        const auto* g = [&] {
            for (const auto& t : TemplateEditor::textGroups())
                if (t.key == group)
                    return &t;
            return static_cast<const TemplateEditor::TextGroup*>(nullptr);
        }();
        QVERIFY(g);
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), g->font).toString().trimmed(), QStringLiteral("Lato"));
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), g->size).toDouble(), 13.0);
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), g->style).toInt(), code);
        // The boxes in the window must show the new font too; the size 13.0 appears there without
        // decimals.
        QCOMPARE(e.findChild<QLineEdit*>(QStringLiteral("txtsize_") + group)->text(), QStringLiteral("13"));
        QCOMPARE(e.findChild<QLineEdit*>(QStringLiteral("txtfont_") + group)->text(), QStringLiteral("Lato"));
    }

    // No font answer is queued, so both dialogs come back cancelled. The prompter still records
    // the font each one opened on, which is what shows the fallback for a blank font and the
    // decoding of style 3 into bold and italic.
    void editFontOpensOnTheGroupAndCancelKeepsIt() {
        ThemeFixture f;
        const qint64 r = f.addTheme(QStringLiteral("Alder"), {}, {},
                                    {{QStringLiteral("conametype"), QString()},
                                     {QStringLiteral("conamesize"), 0},
                                     {QStringLiteral("cotagtype"), QStringLiteral("Lato")},
                                     {QStringLiteral("cotagsize"), 14},
                                     {QStringLiteral("cotagstyle"), 3}});
        ChooserSession cs;
        FontRecordingPrompter p;
        ScriptedPrompter::Scope scope(p);
        TemplateEditor e(r, QString(), cs.session);
        // editFont() is called directly with the group's key, the same key that ends the name of
        // its button.
        e.editFont(QStringLiteral("coname")); // blank font and size 0: opens on Arial 10, cancelled
        e.editFont(QStringLiteral("cotag"));  // cancelled
        QCOMPARE(p.fontsOpened.size(), 2);
        QCOMPARE(p.fontsOpened[0].family(), QStringLiteral("Arial"));
        QCOMPARE(p.fontsOpened[0].pointSizeF(), 10.0);
        QCOMPARE(p.fontsOpened[1].family(), QStringLiteral("Lato"));
        QCOMPARE(p.fontsOpened[1].pointSizeF(), 14.0);
        QVERIFY(p.fontsOpened[1].bold() && p.fontsOpened[1].italic());
        // Nothing changed: no size 10, no normal style.
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("conamesize")).toDouble(), 0.0);
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("conametype")).toString().trimmed(),
                 QString());
        // The stored size 0 above must stay 0: the 10 that the dialog opened with is a stand-by
        // for display and may not reach the table. The filled group must keep its size and style
        // as well.
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("cotagsize")).toDouble(), 14.0);
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("cotagstyle")).toInt(), 3);
    }

    // Follows one choice from the radio button through the table columns to the controls and the
    // sample. Choosing an option sets its own flag to 1 and the others of its group to 0, and the
    // controls that belong to the option appear or hide.
    void choiceFlagsShowAndHide() {
        ThemeFixture f;
        const qint64 r = f.addTheme(QStringLiteral("Alder"));
        ChooserSession cs;
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        TemplateEditor e(r, QString(), cs.session);
        // isVisible() is false for any child of a hidden window, so the editor must be shown
        // before the checks below mean anything.
        e.show();
        auto* select = e.findChild<QPushButton*>(QStringLiteral("cmdselectimage"));
        auto* swatch = e.findChild<QPushButton*>(QStringLiteral("swatch_bordercol"));
        // The defaults start on the border colour, so its swatch shows and Select Image does not.
        QVERIFY(!select->isVisible());
        QVERIFY(swatch->isVisible());
        e.findChild<QRadioButton*>(QStringLiteral("opt_bordertypb"))->click();
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("bordertypa")).toInt(), 0);
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("bordertypb")).toInt(), 1);
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("bordertypc")).toInt(), 0);
        QVERIFY(select->isVisible());
        QVERIFY(!swatch->isVisible());
        // The sample must switch along with the controls, since a click on it is resolved by what
        // it shows.
        QVERIFY(e.sample()->visibility().borderPictures && !e.sample()->visibility().border);
        // The border cannot be colour-picked now; a click on the picture opens the picture dialog.
        p.answerPicture(QStringLiteral("/pictures/frame.jpg"));
        e.sample()->clickAt(e.sample()->pointOf(SampleElement::BorderPicture));
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("imagem")).toString().trimmed(),
                 QStringLiteral("/pictures/frame.jpg"));
        // A cancelled dialog keeps the picture.
        select->click();
        // The one queued answer was used up by the click on the sample, so this second dialog
        // found none and came back cancelled.
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("imagem")).toString().trimmed(),
                 QStringLiteral("/pictures/frame.jpg"));
        // Going back must clear the picture flag again, or two flags of the group would be set at
        // once.
        e.findChild<QRadioButton*>(QStringLiteral("opt_bordertypa"))->click();
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("bordertypa")).toInt(), 1);
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("bordertypb")).toInt(), 0);
        e.findChild<QRadioButton*>(QStringLiteral("opt_gridlinesn"))->click();
        QVERIFY(!e.findChild<QPushButton*>(QStringLiteral("swatch_grid"))->isVisible());
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("gridlinesy")).toInt(), 0);
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("gridlinesn")).toInt(), 1);
        // A screen reader's toggle chooses as a click does.
        QVERIFY(testing::accessibleToggle(e.findChild<QRadioButton*>(QStringLiteral("opt_gridlinesy"))));
        // The toggle has to do all that a click does: show the swatch again and write both flags.
        QVERIFY(e.findChild<QPushButton*>(QStringLiteral("swatch_grid"))->isVisible());
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("gridlinesy")).toInt(), 1);
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("gridlinesn")).toInt(), 0);
    }

    // Each case pairs a part of the sample with the column for the red share of its colour. The
    // part is passed as an int and cast back in the test, so the enum needs no meta type.
    void colourPicks_data() {
        QTest::addColumn<int>("element");
        QTest::addColumn<QString>("red");
        QTest::newRow("month title") << int(SampleElement::MonthTitle) << "amopenr";
        QTest::newRow("weekday name") << int(SampleElement::WeekdayName) << "adowpenr";
        QTest::newRow("day 17") << int(SampleElement::DayNumber) << "adatpenr";
        QTest::newRow("weekday bar") << int(SampleElement::WeekdayBar) << "ahdfillr";
        QTest::newRow("grid line") << int(SampleElement::GridLine) << "gridred";
        QTest::newRow("dates box") << int(SampleElement::DatesBackground) << "datesbackr";
        QTest::newRow("border") << int(SampleElement::CalendarBorder) << "bordercolr";
        QTest::newRow("photo border") << int(SampleElement::PhotoBorder) << "imagebordr";
        QTest::newRow("caption") << int(SampleElement::Caption) << "captionr";
        QTest::newRow("company") << int(SampleElement::Company) << "conamer";
        QTest::newRow("address") << int(SampleElement::Address) << "coaddr";
        QTest::newRow("slogan") << int(SampleElement::Slogan) << "cotagr";
    }
    void colourPicks() {
        QFETCH(int, element);
        QFETCH(QString, red);
        ThemeFixture f;
        const qint64 r = f.addTheme(QStringLiteral("Alder"));
        ChooserSession cs;
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        TemplateEditor e(r, QString(), cs.session);
        e.resize(900, 700);
        // 77 is 0x4D and lies wholly in the lowest byte of the colour number. The test expects it
        // in the red column, so red is the lowest byte.
        p.answerColor(77);
        // pointOf() gives a point that belongs to the element and clickAt() must find the same
        // element there. The second argument is the day: 17 for day numbers and 3 for the rest.
        e.sample()->clickAt(
            e.sample()->pointOf(SampleElement(element), element == int(SampleElement::DayNumber) ? 17 : 3));
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), red).toInt(), 77);
        // The click may ask for nothing beyond the colour that was answered.
        QVERIFY(p.unanswered.isEmpty());
    }

    // Closing a shown window moves the focus out of the name box while the screen goes away.
    void screensCloseWhileShown() {
        ThemeFixture f;
        const qint64 r = f.addTheme(QStringLiteral("Alder"));
        // The chooser is opened for page 2 of this project's wall calendar, so the project needs
        // its rows.
        f.addProject(QStringLiteral("Smith"));
        {
            auto* chooser =
                new ThemeChooser(QStringLiteral("Smith"), QStringLiteral("wall"), 2, QStringLiteral("Alder"));
            chooser->show();
            chooser->activateWindow();
            chooser->findChild<QWidget*>(QStringLiteral("lstthemes"))->setFocus();
            // The editor works on the chooser's own session, so it has to be deleted first. Both
            // live on the heap to make that order explicit, and deleting the editor also takes it
            // off its parent, so it is not deleted twice.
            auto* e = new TemplateEditor(r, QString(), chooser->session(), chooser);
            e->show();
            e->activateWindow();
            e->findChild<QLineEdit*>(QStringLiteral("txtthemename"))->setFocus();
            // Lets the event loop run briefly, so that showing, activation and focus are handled
            // before the windows are deleted.
            QTest::qWait(10);
            delete e;
            delete chooser;
        }
        // Reaching this line without a crash is the main point; the count shows that closing
        // neither added nor dropped a theme.
        QCOMPARE(f.themeCount(), 1);
    }

    void cataloguesAndHelp() {
        ThemeFixture f;
        const qint64 r = f.addTheme(QStringLiteral("Alder"));
        ChooserSession cs;
        ScriptedPrompter p;
        ScriptedPrompter::Scope scope(p);
        TemplateEditor e(r, QString(), cs.session);
        auto* cat = e.findChild<QComboBox*>(QStringLiteral("cbocategory"));
        auto* col = e.findChild<QComboBox*>(QStringLiteral("cboprimec"));
        // The list positions matter, because the indexes used below stand for words: 5 must store
        // Plaid and 2 must store Red. White at index 14 is the fifteenth colour.
        QCOMPARE(cat->count(), 11);
        QCOMPARE(col->itemText(14), QStringLiteral("White"));
        // A theme without a category must select nothing, rather than show the first entry as if
        // it had been chosen.
        QCOMPARE(cat->currentIndex(), -1); // blank category
        // activated is sent when a user picks an entry, not when code sets the index, so the test
        // emits the signal itself. The index in the signal is what decides the stored word.
        emit cat->activated(5);
        emit col->activated(2);
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("category")).toString().trimmed(),
                 QStringLiteral("Plaid"));
        QCOMPARE(f.themeValue(QStringLiteral("Alder"), QStringLiteral("primec")).toString().trimmed(),
                 QStringLiteral("Red"));
        // The help texts go through the prompter, which keeps them in the order of the calls, so
        // the first message belongs to this call.
        e.helpBorderSize();
        e.helpPrimaryColor();
        QCOMPARE(p.messages.first(), QStringLiteral("We recommend using landscape style photos and for "
                                                    "optimal results use 100dpi 1100x850 pixels"));
        QCOMPARE(p.titles, (QStringList{"Calendar Border Size", "Calendar Border Size"}));
    }
};

// The widgets need the application object that this macro creates, and the moc file has to be
// included because the test class is declared in this source file.
QTEST_MAIN(TestTemplateSelector)
#include "tst_templateselector.moc"

// Colour split, font style letters, the font dialog's text, the chooser's row filters and the
// defaults of a new theme row.
#include "themes/themelogic.h"
#include <QtTest>

using namespace calendra;
using namespace calendra::themes;

namespace {
// The record lives in memory and holds just the four fields that the filter cases vary, so a
// filter can be judged without opening a table.
db::Record row(const QString& name, const QString& category, const QString& primec, bool fav = false) {
    db::Record r;
    r.values.insert(QStringLiteral("themename"), name);
    r.values.insert(QStringLiteral("category"), category);
    r.values.insert(QStringLiteral("primec"), primec);
    r.values.insert(QStringLiteral("fav"), fav);
    return r;
}
} // namespace

// Qt Test runs the private slots as tests. A slot with a partner ending in _data runs once per row
// of that table, and QFETCH reads the columns by name, so a column name and its variable must stay
// the same. The class has no data members, so a slot can be run alone.
class TestThemeLogic : public QObject {
    Q_OBJECT
  private slots:
    // The packed colour holds red in the low byte, green times 256 and blue times 65536.
    void colorSplit_data() {
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::newRow("black") << 0 << 0 << 0 << 0;
        // The sum is 86 + 13312 + 1179648 = 1193046. Three different parts make a swap of channels
        // show up, which black and white cannot do.
        QTest::newRow("86/52/18") << (86 + 52 * 256 + 18 * 65536) << 86 << 52 << 18;
        // 255 * 65536, so red and green must come out as 0; the next row is 255 * 256.
        QTest::newRow("pure blue") << 16711680 << 0 << 0 << 255;
        QTest::newRow("pure green") << 65280 << 0 << 255 << 0;
        QTest::newRow("white") << 16777215 << 255 << 255 << 255;
    }
    void colorSplit() {
        QFETCH(int, c);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        const Rgb rgb = splitColor(c);
        QCOMPARE(rgb.red, red);
        QCOMPARE(rgb.green, green);
        QCOMPARE(rgb.blue, blue);
    }

    void styleLetters_data() {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("code");
        QTest::newRow("N") << "N" << 0;
        QTest::newRow("B") << "B" << 1;
        QTest::newRow("I") << "I" << 2;
        QTest::newRow("BI") << "BI" << 3;
        QTest::newRow("blank") << " " << 0;
        // The whole text is compared, not its single letters: IB gives 0 although BI gives 3, and
        // a trailing X spoils BIX.
        QTest::newRow("IB is no whole letter") << "IB" << 0;
        QTest::newRow("BIX is no whole letter") << "BIX" << 0;
    }
    void styleLetters() {
        QFETCH(QString, letters);
        QFETCH(int, code);
        QCOMPARE(fontStyleCode(letters), code);
    }

    // Code 0 turns into one blank, not into N. Both read back as 0, so the way there and back
    // keeps the code even where the letters differ.
    void lettersForCodes() {
        QCOMPARE(fontStyleLetters(0), QStringLiteral(" "));
        QCOMPARE(fontStyleLetters(1), QStringLiteral("B"));
        QCOMPARE(fontStyleLetters(2), QStringLiteral("I"));
        QCOMPARE(fontStyleLetters(3), QStringLiteral("BI"));
        for (int code = 0; code <= 3; ++code) {
            const QFont f = dialogFont(QStringLiteral("Lato"), 12, fontStyleLetters(code));
            // Full circle for one code: letters, then a QFont, then the dialog's text, then a
            // FontChoice, then the code again. A change to the text's format has to be made in the
            // writer and the parser together.
            const FontChoice back = parseFontDialogText(themes::fontDialogText(f));
            QCOMPARE(back.name, QStringLiteral("Lato"));
            QCOMPARE(back.size, 12.0);
            QCOMPARE(fontStyleCode(back.style), code);
        }
    }

    // A null text stands for a cancelled dialog. It parses to an empty name, size 0 and style N,
    // so a caller can tell it from a choice by the name or the size.
    void fontDialogTexts() {
        const FontChoice cancelled = parseFontDialogText(QString());
        QCOMPARE(cancelled.name, QString());
        QCOMPARE(cancelled.size, 0.0);
        QCOMPARE(cancelled.style, QStringLiteral("N"));
        // The parts are name, size and style, split at the commas. The blank inside the name and
        // the half point must both survive.
        const FontChoice chosen = parseFontDialogText(QStringLiteral("URW Bookman,14.5,BI"));
        QCOMPARE(chosen.name, QStringLiteral("URW Bookman"));
        QCOMPARE(chosen.size, 14.5);
        QCOMPARE(chosen.style, QStringLiteral("BI"));
        // The foundry in square brackets is left out of the text. The comparison ends at the comma
        // after the size, so this case does not fix the style part.
        QFont foundry(QStringLiteral("URW Bookman [urw]"));
        foundry.setPointSize(11);
        QVERIFY(themes::fontDialogText(foundry).startsWith(QStringLiteral("URW Bookman,11,")));
    }

    // A row gives the filter's kind and text, then the record's four fields, then the verdict. The
    // kind is stored as an int and cast back to the enum in filters().
    void filters_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("primec");
        QTest::addColumn<bool>("fav");
        QTest::addColumn<bool>("passes");
        const int cat = ThemeFilter::Category, col = ThemeFilter::Color, all = ThemeFilter::All,
                  favs = ThemeFilter::Favorites;
        QTest::newRow("category prefix") << cat << "Plaid"
                                         << "A"
                                         << "Plaid    "
                                         << "" << false << true;
        // The stored value may go on after the filter text, so one filter for Solid Color admits
        // this category as well as the short one in the next row.
        QTest::newRow("longer category") << cat << "Solid Color"
                                         << "A"
                                         << "Solid Color and Gradient"
                                         << "" << false << true;
        QTest::newRow("short category") << cat << "Solid Color"
                                        << "A"
                                        << "Solid Color"
                                        << "" << false << true;
        QTest::newRow("other category") << cat << "Plaid"
                                        << "A"
                                        << "Stripes"
                                        << "" << false << false;
        // A value of blanks does not begin with the filter text. Code that trims the value and
        // takes an empty rest as a match would fail here.
        QTest::newRow("blank category") << cat << "Plaid"
                                        << "A"
                                        << "          "
                                        << "" << false << false;
        QTest::newRow("case differs") << cat << "Plaid"
                                      << "A"
                                      << "plaid"
                                      << "" << false << false;
        // The filter text is no SQL LIKE pattern. Under LIKE, Pl% and Pl_id would both match
        // Plaid; here the percent sign and the underscore match only themselves.
        QTest::newRow("percent is plain") << cat << "Pl%"
                                          << "A"
                                          << "Plaid"
                                          << "" << false << false;
        QTest::newRow("underscore is plain") << cat << "Pl_id"
                                             << "A"
                                             << "Plaid"
                                             << "" << false << false;
        QTest::newRow("underscore in value") << cat << "Pl_id"
                                             << "A"
                                             << "Pl_id & more"
                                             << "" << false << true;
        QTest::newRow("colour prefix") << col << "White"
                                       << "A"
                                       << ""
                                       << "White   " << false << true;
        QTest::newRow("blank colour") << col << "White"
                                      << "A"
                                      << ""
                                      << "        " << false << false;
        // The text has to stand at the start of the value; finding Red later in it is not enough.
        QTest::newRow("colour substring elsewhere") << col << "Red"
                                                    << "A"
                                                    << ""
                                                    << "Dark Red" << false << false;
        // All judges the name alone: an empty category and colour pass, while the next row's
        // filled ones do not save a blank name.
        QTest::newRow("All keeps named") << all << ""
                                         << "Oak"
                                         << ""
                                         << "" << false << true;
        QTest::newRow("All drops blank name") << all << ""
                                              << "          "
                                              << "Plaid"
                                              << "Red" << false << false;
        // A blank in front is enough to drop a row, even with letters after it, so the name must
        // not be trimmed before this check.
        QTest::newRow("All drops leading blank") << all << ""
                                                 << " Oak"
                                                 << ""
                                                 << "" << false << false;
        QTest::newRow("favourite") << favs << ""
                                   << "Oak"
                                   << ""
                                   << "" << true << true;
        QTest::newRow("not favourite") << favs << ""
                                       << "Oak"
                                       << ""
                                       << "" << false << false;
    }
    void filters() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, category);
        QFETCH(QString, primec);
        QFETCH(bool, fav);
        QFETCH(bool, passes);
        const ThemeFilter f{ThemeFilter::Kind(kind), text};
        QCOMPARE(f.passes(row(name, category, primec, fav)), passes);
        // predicate() wraps the same rule as a callable, and its verdict has to agree with
        // passes() for the same record.
        QCOMPARE(f.predicate()(row(name, category, primec, fav)), passes);
    }

    // A missing key and a stored 0 both read as 0 through toInt(). The fields that the defaults
    // leave out are therefore checked with contains().
    void newRowDefaults() {
        const auto v = newThemeDefaults();
        for (const char* bold :
             {"yearstyle", "monthstyle", "weeksstyle", "daysstyle", "captionsty", "conamesty", "cotagstyle"})
            QCOMPARE(v.value(QString::fromLatin1(bold)).toInt(), 1);
        QVERIFY(!v.contains(QStringLiteral("meventstyl")));
        QVERIFY(!v.contains(QStringLiteral("coaddstyle")));
        QVERIFY(!v.contains(QStringLiteral("aevntred")));
        QVERIFY(!v.contains(QStringLiteral("themename")));
        QCOMPARE(v.value(QStringLiteral("monthsize")).toInt(), 16);
        QCOMPARE(v.value(QStringLiteral("gridsize")).toInt(), 1);
        QCOMPARE(v.value(QStringLiteral("headerbar")).toBool(), true);
        QCOMPARE(v.value(QStringLiteral("printborde")).toBool(), true);
        for (const char* first :
             {"bordertypa", "borderstya", "dateback", "weekdaybar", "gridlinesy", "prevon"})
            QCOMPARE(v.value(QString::fromLatin1(first)).toInt(), 1);
        QCOMPARE(v.value(QStringLiteral("ahdfillr")).toInt(), 153);
    }

    // Numbers outside 1 to 12 give one blank, not an empty string. The chooser's tests expect that
    // same blank as the title of page 0.
    void monthNames() {
        QCOMPARE(englishMonthName(1), QStringLiteral("January"));
        QCOMPARE(englishMonthName(12), QStringLiteral("December"));
        QCOMPARE(englishMonthName(0), QStringLiteral(" "));
        QCOMPARE(englishMonthName(13), QStringLiteral(" "));
    }
};

// Supplies main() with the application object that QFont needs. The moc file is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestThemeLogic)
#include "tst_themelogic.moc"

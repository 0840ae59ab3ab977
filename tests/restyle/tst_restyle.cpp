/*
 * Checks that restyling a report layout changes the rows and properties a theme should change and
 * leaves the others alone. A table of sample rows names the group each row falls into under three
 * variants, and expected() turns that group into the finished row, so whole rows are compared. The
 * first tests call commoncode on layouts in memory with the records passed in. The later ones save
 * the layout and call the overload that takes a host, where the open tables supply the records and
 * must be left standing as they were.
 */
#include "platform/report/support_fixture.h"
#include "restyle/restyle.h"
#include "restyle/support_theme.h"
#include <QtTest>

using namespace calendra;
using namespace calendra::report;
using namespace calendra::restyle;

namespace {

// One sample row and the group it should fall into under each variant. The group strings are the
// keys expected() branches on; "none" matches no branch there, so such a row has to come out as it
// went in.
struct Case {
    const char* name;
    int objtype;
    int objcode;
    // Rows in mixed or upper case expect the same group as lower-case ones, while a single leading
    // blank turns " months.mo_name1" into "none".
    QString expr;
    const char* wall;    // the group the full wall restyle gives the row
    const char* product; // the product restyle (caption CMINIWALL.IT_CAPTION)
    const char* monthly; // the monthly restyle
};

// Every object kind and every rule's compared text, with near misses.
const QVector<Case>& cases() {
    // Built on the first call and kept, so references to its entries stay valid through a test.
    // Near misses sit beside the hits: a label reading 1 is a day but a field reading 1 is not,
    // and days.mon is a weekday while days.m is not.
    static const QVector<Case> list = {
        {"year", Field, 0, "host.startyear", "year", "year", "year"},
        {"cover year", Field, 0, "host.coveryear", "caption", "caption", "none"},
        {"year wrapped in a call", Field, 0, "trim(str(host.startyear))", "none", "none", "none"},
        {"picked month, mixed case", Field, 0, "HOST.PickedMonth", "month", "month", "month"},
        {"picked month number", Field, 0, "host.pickedmonthnumber", "month", "month", "month"},
        {"month and year", Field, 0, QString::fromLatin1(monthYearExpression), "month", "month", "month"},
        {"month name 1", Field, 0, "months.mo_name1", "month", "month", "month"},
        {"month name 12", Field, 0, "MONTHS.MO_NAME12", "month", "month", "month"},
        {"month name leading blank", Field, 0, " months.mo_name1", "none", "none", "none"},
        {"weekday mon", Field, 0, "days.mon", "weekday", "weekday", "weekday"},
        {"weekday monday", Field, 0, "days.monday", "weekday", "weekday", "weekday"},
        {"weekday sunday", Field, 0, "Days.Sunday", "weekday", "weekday", "weekday"},
        {"weekday letter m", Field, 0, "days.m", "none", "none", "none"},
        {"weekday letter th", Field, 0, "days.th", "none", "none", "none"},
        {"weekday letter su", Field, 0, "days.su", "none", "none", "none"},
        {"day cell 1", Field, 0, "host.sday1", "day", "day", "day"},
        {"day cell 38", Field, 0, "host.sday38", "day", "day", "day"},
        {"label 1", Label, 0, "1", "day", "day", "day"},
        {"label 15", Label, 0, "15", "day", "day", "day"},
        {"label quoted 1", Label, 0, "\"1\"", "none", "none", "none"},
        {"label text", Label, 0, "\"Hello\"", "none", "none", "none"},
        {"field 1 is no label", Field, 0, "1", "none", "none", "none"},
        {"grid jan", Field, 0, "host.jan[1]", "day", "day", "day"},
        {"grid dec", Field, 0, "host.dec[38]", "day", "day", "day"},
        {"grid march", Field, 0, "host.march[5]", "day", "day", "day"},
        {"grid june", Field, 0, "host.june[1]", "day", "day", "day"},
        {"grid july", Field, 0, "host.july[2]", "day", "day", "day"},
        {"cell text 1", Field, 0, "phonenumbers.sedit1", "event", "event", "event"},
        {"cell text 38", Field, 0, "PHONENUMBERS.SEDIT38", "event", "event", "event"},
        {"wall caption", Field, 0, "cwallimages.wl_caption", "caption", "none", "none"},
        {"mini wall caption", Field, 0, "cminiwall.it_caption", "none", "caption", "none"},
        {"sponsor", Field, 0, "cwallimages.wl_co1txt", "sponsor", "sponsor", "none"},
        {"address", Field, 0, "cwallimages.wl_co2txt", "address", "address", "none"},
        {"phone", Field, 0, "cwallimages.wl_co3txt", "address", "address", "none"},
        {"slogan", Field, 0, "cwallimages.wl_co4txt", "slogan", "slogan", "none"},
        {"corner ul", Field, 0, "cwallimages.wl_ultxt", "corner", "none", "none"},
        {"corner lr", Field, 0, "cwallimages.wl_lrtxt", "corner", "none", "none"},
        {"other property", Field, 0, "host.other", "none", "none", "none"},
        {"weekday bar", Rectangle, 6, "", "bar", "bar", "bar"},
        {"calendar border", Rectangle, 4, "", "border", "border", "bar"},
        {"dates box", Rectangle, 5, "", "datesbox", "datesbox", "bar"},
        {"photo border 9", Rectangle, 9, "", "photoborder", "photoborder", "bar"},
        {"photo border 8", Rectangle, 8, "", "photoborder", "photoborder", "bar"},
        {"other rectangle", Rectangle, 3, "", "none", "none", "bar"},
        {"line", Line, 0, "", "grid", "grid", "grid"},
        {"picture", Picture, 0, "host.startyear", "none", "none", "none"},
    };
    return list;
}

// Builds the row before restyling. Its colour channels all hold different marker values, so a
// channel left alone or written to the wrong place shows up in the comparison. Pen size 4 and
// offset 0 likewise differ from the 1 and 1 that the grid group must set.
LayoutObject original(const Case& c) {
    LayoutObject o = testing::object(c.objtype, 100, 200, 300, 400, c.expr);
    o.objcode = c.objcode;
    o.fontface = QStringLiteral("Stored");
    o.fontsize = 7;
    o.fontstyle = 2;
    o.penred = 251, o.pengreen = 252, o.penblue = 253;
    o.fillred = 241, o.fillgreen = 242, o.fillblue = 243;
    o.pensize = 4;
    o.offset = 0;
    return o;
}

// Adds one row per case in table order, so row i belongs to cases()[i]; the tests that reopen the
// file rely on that.
Layout fixtureLayout() {
    Layout l;
    l.name = QStringLiteral("fixture");
    for (const Case& c : cases())
        l.rows << original(c);
    return l;
}

int n(const db::Record& r, const char* col) {
    return int(r.number(QLatin1String(col)));
}

// Writes size, face, style and pen colour but not the fill, so for the text groups expected()
// still demands the original fill. Columns are passed one by one because their names share no
// pattern, as in ayrpenr and meventred.
void text(LayoutObject& o, const db::Record& r, const char* size, const char* face, const char* style,
          const char* red, const char* green, const char* blue) {
    o.fontsize = r.number(QLatin1String(size));
    o.fontface = r.text(QLatin1String(face));
    o.fontstyle = n(r, style);
    o.penred = n(r, red), o.pengreen = n(r, green), o.penblue = n(r, blue);
}

// What the rules' table says a row of that group becomes.
LayoutObject expected(const QString& group, LayoutObject o, const db::Record& t, const db::Record& wall) {
    // Both lambdas change o, which is expected()'s own copy, and read the theme t. The wall record
    // serves the corner group only.
    auto fill = [&](const char* r, const char* g, const char* b) {
        o.fillred = n(t, r), o.fillgreen = n(t, g), o.fillblue = n(t, b);
    };
    auto gridPen = [&] {
        o.penred = n(t, "gridred"), o.pengreen = n(t, "gridgreen"), o.penblue = n(t, "gridblue");
    };
    if (group == "year")
        text(o, t, "yearsize", "yearfont", "yearstyle", "ayrpenr", "ayrpeng", "ayrpenb");
    else if (group == "month")
        text(o, t, "monthsize", "monthtype", "monthstyle", "amopenr", "amopeng", "amopenb");
    else if (group == "weekday")
        text(o, t, "adowfsize", "weekstype", "weeksstyle", "adowpenr", "adowpeng", "adowpenb");
    else if (group == "day")
        text(o, t, "adatfsize", "daystype", "daysstyle", "adatpenr", "adatpeng", "adatpenb");
    else if (group == "event")
        text(o, t, "meventsize", "meventfont", "meventstyl", "meventred", "meventgree", "meventblue");
    else if (group == "caption")
        text(o, t, "captionsiz", "captiontyp", "captionsty", "captionr", "captiong", "captionb");
    else if (group == "sponsor")
        text(o, t, "conamesize", "conametype", "conamesty", "conamer", "conameg", "conameb");
    else if (group == "address")
        text(o, t, "coaddsize", "coaddtype", "coaddstyle", "coaddr", "coaddg", "coaddb");
    else if (group == "slogan")
        text(o, t, "cotagsize", "cotagtype", "cotagstyle", "cotagr", "cotagg", "cotagb");
    else if (group == "corner")
        text(o, wall, "wl_fsize", "wl_fname", "wl_ftype", "wl_r", "wl_g", "wl_b");
    else if (group == "bar") {
        // A bar takes its own fill, the grid colour for its pen and the theme's grid size. Under
        // the monthly variant the rectangle with objcode 4 also comes through here, and then gets
        // the border picture below as well.
        fill("ahdfillr", "ahdfillg", "ahdfillb");
        gridPen();
        o.pensize = t.number(QStringLiteral("gridsize"));
    } else if (group == "grid") {
        // Pen and fill share the grid colour, while pen size and offset are fixed at 1 whatever
        // gridsize holds.
        gridPen();
        fill("gridred", "gridgreen", "gridblue");
        o.pensize = 1;
        o.offset = 1;
    } else if (group == "border")
        fill("bordercolr", "bordercolg", "bordercolb");
    else if (group == "datesbox")
        fill("datesbackr", "datesbackg", "datesbackb");
    else if (group == "photoborder")
        fill("imagebordr", "imagebordg", "imagebordb");
    // In every variant the calendar border takes the theme's picture, when it has one.
    if (o.objtype == Rectangle && o.objcode == 4)
        o.fillpicture =
            n(t, "bordertypb") == 1 && n(t, "bordertypc") != 1 ? t.text("imagem").trimmed() : QString();
    // The objcode 4 rectangle has had its fillpicture overwritten in either case: bordertypb 1
    // with bordertypc 0 gives the trimmed imagem, bordertypb 1 with bordertypc 1 gives an empty
    // string. Other rows keep the picture they came with.
    return o;
}

// Holds the columns the corner group reads, plus wl_month. The keys must match the fields of
// wallTable(), because the same values are also loaded as table rows.
db::Record wallRecord(int month, const QString& font, int size) {
    db::Record r;
    r.values = {{"wl_month", month}, {"wl_fname", font}, {"wl_fsize", size}, {"wl_ftype", 1},
                {"wl_r", 11},        {"wl_g", 22},       {"wl_b", 33}};
    return r;
}

// Any text other than wall or product gives the monthly variant. The caption expression is in
// lower case here; missingThemeFallsBackToDefault() passes it in capitals and expects the same
// groups.
Variant variantNamed(const QString& v) {
    if (v == "wall")
        return Variant::wall();
    if (v == "product")
        return Variant::product(QStringLiteral("cminiwall.it_caption"));
    return Variant::monthly();
}

db::TableDef wallTable() {
    return {QStringLiteral("cwallimages"),
            {db::Field::number(QStringLiteral("wl_month"), 2),
             db::Field::text(QStringLiteral("wl_fname"), 30),
             db::Field::number(QStringLiteral("wl_fsize"), 3),
             db::Field::number(QStringLiteral("wl_ftype"), 1), db::Field::number(QStringLiteral("wl_r"), 3),
             db::Field::number(QStringLiteral("wl_g"), 3), db::Field::number(QStringLiteral("wl_b"), 3)},
            {}};
}

QByteArray fileBytes(const QString& name) {
    QFile f(Layout::pathFor(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestRestyle : public QObject {
    Q_OBJECT

  private slots:
    // Crosses the variants with the cases: 46 cases give 138 runs, with names such as "wall:
    // year". Only the index travels in the data row, and rules() looks the case up again.
    void rules_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("index");
        for (const char* v : {"wall", "product", "monthly"})
            for (int i = 0; i < cases().size(); ++i)
                QTest::addRow("%s: %s", v, cases()[i].name) << QString::fromLatin1(v) << i;
    }
    void rules() {
        QFETCH(QString, variant);
        QFETCH(int, index);
        const Case& c = cases()[index];
        const QString group = QLatin1String(variant == "wall"      ? c.wall
                                            : variant == "product" ? c.product
                                                                   : c.monthly);
        const db::Record theme = testing::themeRecord(1);
        // The wall record is passed under every variant. Corner rows take its font under wall
        // only, so under product and monthly they must stay unchanged although the record is
        // there.
        const db::Record wall = wallRecord(3, QStringLiteral("Corner Font"), 17);
        Layout l;
        l.rows = {original(c)};
        commoncode(l, theme, variantNamed(variant), &wall);
        // The expectation starts from a fresh original(c), so a property its group does not set
        // must still hold the marker value.
        const LayoutObject want = expected(group, original(c), theme, wall);
        QVERIFY2(l.rows[0] == want, qPrintable(QStringLiteral("face %1 size %2 pen %3 fill %4 pensize %5")
                                                   .arg(l.rows[0].fontface)
                                                   .arg(l.rows[0].fontsize)
                                                   .arg(l.rows[0].penred)
                                                   .arg(l.rows[0].fillred)
                                                   .arg(l.rows[0].pensize)));
        if (group == "none")
            QVERIFY(l.rows[0] == original(c));
    }

    void secondThemeReplacesFirst_data() {
        QTest::addColumn<QString>("variant");
        QTest::newRow("wall") << "wall";
        QTest::newRow("product") << "product";
        QTest::newRow("monthly") << "monthly";
    }
    // Applies theme 1 and then theme 2, and compares the result with theme 2 alone. A property
    // that the second pass left as the first had set it would make the two layouts differ. The
    // same wall row goes into every pass, so only the theme varies.
    void secondThemeReplacesFirst() {
        QFETCH(QString, variant);
        const db::Record a = testing::themeRecord(1), b = testing::themeRecord(2);
        const db::Record wall = wallRecord(0, QStringLiteral("Cover Font"), 9);
        Layout ab = fixtureLayout(), onlyB = fixtureLayout();
        commoncode(ab, a, variantNamed(variant), &wall);
        Layout once = ab;
        commoncode(once, a, variantNamed(variant), &wall);
        QVERIFY(once == ab); // restyling twice with the same rows gives what once gave
        commoncode(ab, b, variantNamed(variant), &wall);
        commoncode(onlyB, b, variantNamed(variant), &wall);
        QVERIFY(ab == onlyB);
        for (const LayoutObject& o : ab.rows)
            QVERIFY2(!o.fontface.startsWith(QLatin1String("Font1")), qPrintable(o.expr));
    }

    // Uses the overload that is given a layout name, so the restyled rows are checked by reopening
    // the saved file.
    void hostRestyleRewritesFile() {
        testing::Fixture fx;
        fixtureLayout().save();
        db::Cursor& themes =
            fx.table(testing::themeTable(), {testing::themeValues(1, QStringLiteral("Theme A")),
                                             testing::themeValues(2, QStringLiteral("Theme B"))});
        db::Cursor& walls = fx.table(
            wallTable(), {wallRecord(0, "Cover Font", 9).values, wallRecord(3, "March Font", 12).values});
        // Standing on the second rows makes the choice visible: using the first rows would give
        // theme 1 and Cover Font instead of theme 2 and March Font.
        walls.go(2);
        themes.go(2);
        QVERIFY(commoncode(*fx.host, QStringLiteral("fixture"), Variant::wall()));
        const Layout back = Layout::open(QStringLiteral("fixture"));
        const db::Record b = testing::themeRecord(2);
        const db::Record march = wallRecord(3, "March Font", 12);
        for (int i = 0; i < cases().size(); ++i)
            QVERIFY2(back.rows[i] == expected(QLatin1String(cases()[i].wall), original(cases()[i]), b, march),
                     cases()[i].name);
        QCOMPARE(themes.recno(), 2); // the theme table stays on its row
        QCOMPARE(fx.session->selected()->alias(), QStringLiteral("cwallimages")); // nor changes the selection
    }

    void missingThemeFallsBackToDefault() {
        // The page's theme names no row: csettings stands past its last row after the search.
        testing::Fixture fx;
        fixtureLayout().save();
        // Black Speckle is in the second row but carries the values of theme number 5, so they can
        // be told from those of Theme A.
        db::Cursor& themes =
            fx.table(testing::themeTable(), {testing::themeValues(1, QStringLiteral("Theme A")),
                                             testing::themeValues(5, QStringLiteral("Black Speckle"))});
        QVERIFY(!themes.locate([](const db::Record& r) { return r.text("themename") == "Gone"; }));
        QVERIFY(themes.eof());
        QVERIFY(commoncode(*fx.host, QStringLiteral("fixture"),
                           Variant::product(QStringLiteral("CMINIWALL.IT_CAPTION"))));
        const Layout back = Layout::open(QStringLiteral("fixture"));
        // No wall table is loaded here. An empty wall record is enough for expected(), because no
        // case is a corner under the product variant.
        const db::Record speckle = testing::themeRecord(5);
        for (int i = 0; i < cases().size(); ++i)
            QVERIFY2(back.rows[i] ==
                         expected(QLatin1String(cases()[i].product), original(cases()[i]), speckle, {}),
                     cases()[i].name);
        // Falling back must not move the cursor to the row that was used, nor leave another work
        // area open.
        QVERIFY(themes.eof());
        QCOMPARE(fx.session->aliases(), QStringList{"csettings"});
    }

    // The only theme row is neither current nor the one named Black Speckle, so there is nothing
    // to apply and commoncode must return false.
    void noThemeAtAllLeavesLayout() {
        testing::Fixture fx;
        fixtureLayout().save();
        const QByteArray before = fileBytes(QStringLiteral("fixture"));
        db::Cursor& themes =
            fx.table(testing::themeTable(), {testing::themeValues(1, QStringLiteral("Theme A"))});
        themes.goBottom();
        themes.skip();
        QVERIFY(themes.eof());
        QVERIFY(!commoncode(*fx.host, QStringLiteral("fixture"), Variant::monthly()));
        // Comparing bytes rather than parsed rows also catches a file that was written again in
        // another form.
        QCOMPARE(fileBytes(QStringLiteral("fixture")), before);
    }
};

QTEST_MAIN(TestRestyle)
#include "tst_restyle.moc"

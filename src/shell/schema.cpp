#include "shell/schema.h"
#include "platform/db/schema.h"

namespace calendra::shell {

using db::Field;
using db::TableDef;
using db::Tag;

namespace {

constexpr int nameWidth = 30;     // project name, everywhere
constexpr int pathWidth = 1024;   // photo and picture file paths (deep folders are common)
constexpr int themeWidth = 40;    // name of a csettings row
constexpr int styleWidth = 10;    // style codes such as C1, M1A, A1
constexpr int captionWidth = 120; // photo captions

void addNumbered(QVector<Field>& fields, const QString& prefix, int from, int to, const Field& like) {
    for (int i = from; i <= to; ++i) {
        Field f = like;
        f.name = prefix + QString::number(i);
        fields.append(f);
    }
}

TableDef lastpick() {
    return {"lastpick",
            {Field::text("scalname", nameWidth), Field::text("sformname", 30)},
            {Tag{"scalname", "scalname"}},
            "scalname"};
}

TableDef cannualimages() {
    TableDef t{"cannualimages",
               {Field::text("it_calname", nameWidth)},
               {Tag{"it_calname", "it_calname"}},
               "it_calname"};
    addNumbered(t.fields, "it_img", 1, 12, Field::text({}, pathWidth));
    t.fields << Field::text("it_style", styleWidth) << Field::text("it_theme", themeWidth)
             << Field::text("it_caption", captionWidth);
    return t;
}

TableDef phonenumbers() {
    TableDef t{"phonenumbers", {Field::text("calname", nameWidth)}, {Tag{"calname", "calname"}}, "calname"};
    addNumbered(t.fields, "sedit", 1, 38, Field::memo({}));
    t.fields << Field::memo("numbers");
    return t;
}

TableDef cwallimages() {
    TableDef t{"cwallimages",
               {Field::text("wl_calname", nameWidth), Field::number("wl_month", 2)},
               {Tag{"wl_calname", "wl_calname"}},
               "wl_calname"};
    addNumbered(t.fields, "wl_img", 1, 12, Field::text({}, pathWidth));
    t.fields << Field::text("wl_style", styleWidth) << Field::text("wl_theme", themeWidth)
             << Field::text("wl_caption", captionWidth) << Field::text("wl_stmonth", 10)
             << Field::number("wl_styear", 4) << Field::text("backtemp", 1) << Field::memo("wl_ultxt")
             << Field::memo("wl_urtxt") << Field::memo("wl_lltxt") << Field::memo("wl_lrtxt")
             << Field::text("wl_fname", 40) << Field::number("wl_fsize", 3) << Field::number("wl_ftype", 1)
             << Field::number("wl_r", 3) << Field::number("wl_g", 3) << Field::number("wl_b", 3);
    for (int i = 1; i <= 4; ++i)
        t.fields << Field::text(QStringLiteral("wl_co%1txt").arg(i), captionWidth);
    t.fields << Field::text("wl_coimg", pathWidth);
    return t;
}

// cminiwall, ccdcaseimages, cdeskimages: one row per month, four photos, style, theme, caption.
TableDef smallKind(const QString& name) {
    TableDef t{name,
               {Field::text("it_calname", nameWidth), Field::number("it_month", 2)},
               {Tag{"it_calname", "it_calname"}},
               "it_calname"};
    addNumbered(t.fields, "it_img", 1, 4, Field::text({}, pathWidth));
    t.fields << Field::text("it_style", styleWidth) << Field::text("it_theme", themeWidth)
             << Field::text("it_caption", captionWidth);
    return t;
}

TableDef cmonthlyimages() {
    TableDef t{"cmonthlyimages",
               {Field::text("it_calname", nameWidth), Field::number("it_month", 2)},
               {Tag{"it_calname", "it_calname"}},
               "it_calname"};
    addNumbered(t.fields, "it_img", 1, 4, Field::text({}, pathWidth));
    t.fields << Field::text("it_style", styleWidth);
    return t;
}

TableDef cdayimages() {
    TableDef t{"cdayimages",
               {Field::text("di_calname", nameWidth), Field::number("di_month", 2)},
               {Tag{"di_calname", "di_calname"}},
               "di_calname"};
    addNumbered(t.fields, "di_img", 1, 37, Field::text({}, pathWidth));
    return t;
}

TableDef cdata() {
    TableDef t{"cdata",
               {Field::text("calname", nameWidth), Field::number("mo", 2), Field::logical("c_checked")},
               {Tag{"calname", "calname"}},
               "calname"};
    addNumbered(t.fields, "da", 1, 38, Field::memo({}));
    return t;
}

TableDef cdates() {
    return {"cdates",
            {Field::text("dt_calname", nameWidth), Field::number("dt_month", 2)},
            {Tag{"dt_calname", "dt_calname"}},
            "dt_calname"};
}

TableDef thumbnail() {
    return {
        "thumbnail", {Field::text("tt_calname", nameWidth), Field::number("tt_month", 2)}, {}, "tt_calname"};
}

TableDef cimages() {
    return {
        "cimages", {Field::text("it_calname", nameWidth)}, {Tag{"it_calname", "it_calname"}}, "it_calname"};
}

TableDef days() {
    TableDef t{"days", {}, {}};
    for (const char* n : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
        t.fields << Field::text(QString::fromLatin1(n), 20);
    for (const char* n : {"mon", "tue", "wed", "thu", "fri", "sat", "sun"})
        t.fields << Field::text(QString::fromLatin1(n), 10);
    for (const char* n : {"m", "t", "w", "th", "f", "s", "su"})
        t.fields << Field::text(QString::fromLatin1(n), 3);
    t.fields << Field::text("coname", 60) << Field::text("coadd", 100) << Field::text("cophone", 60)
             << Field::text("cotagline", 100) << Field::number("cooption1", 1)
             << Field::number("cooption2", 1) << Field::text("header1", 100) << Field::memo("column0")
             << Field::memo("column1") << Field::memo("column2") << Field::memo("column3");
    addNumbered(t.fields, "name", 1, 4, Field::text({}, 30));
    t.fields << Field::text("holiday", 5);
    // The back-cover phone and address directory.
    for (const char* n :
         {"momwork",  "momcell", "dadwork",   "dadcell",   "babysitter", "babysitte2", "daycare", "school",
          "doctor",   "dentist", "emergency", "church",    "barber",     "hair",       "hvac",    "library",
          "mechanic", "movie",   "neighbor",  "neighbor2", "notes",      "vet"})
        t.fields << Field::text(QString::fromLatin1(n), 60);
    addNumbered(t.fields, "rest", 1, 5, Field::text({}, 60));
    addNumbered(t.fields, "dfriend", 1, 10, Field::text({}, 60));
    addNumbered(t.fields, "address", 1, 8, Field::text({}, 100));
    return t;
}

TableDef months() {
    TableDef t{"months", {}, {}};
    addNumbered(t.fields, "mo_name", 1, 12, Field::text({}, 20));
    return t;
}

TableDef packrat() {
    return {"packrat",
            {Field::text("email", 60), Field::logical("printhol"), Field::text("covertext", captionWidth),
             Field::text("caption", captionWidth)},
            {}};
}

TableDef holidays() {
    return {"holidays", {Field::date("hdate"), Field::text("hdesc", 40)}, {}};
}

TableDef dateset() {
    return {"dateset",
            {Field::text("ds_id", 40), Field::text("ds_desc", 40), Field::date("ds_date"),
             Field::number("ds_year", 4), Field::date("ds_expire"), Field::logical("ds_checked"),
             Field::text("ds_navto", pathWidth)},
            {}};
}

TableDef mydateimport() {
    return {"mydateimport", {Field::date("my_date"), Field::text("my_txt", pathWidth)}, {}};
}

} // namespace

void registerTables() {
    auto& s = db::Schema::global();
    s.declare(lastpick());
    s.declare(cannualimages());
    s.declare(phonenumbers());
    s.declare(cwallimages());
    s.declare(cmonthlyimages());
    s.declare(smallKind("cdeskimages"));
    s.declare(smallKind("cminiwall"));
    s.declare(smallKind("ccdcaseimages"));
    s.declare(cdates());
    s.declare(cdayimages());
    s.declare(thumbnail());
    s.declare(cdata());
    s.declare(cimages());
    s.declare(days());
    s.declare(months());
    s.declare(packrat());
    s.declare(holidays());
    s.declare(dateset());
    s.declare(mydateimport());
}

} // namespace calendra::shell

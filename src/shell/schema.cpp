/*
 * Describes each table that is not a calendar kind's own, one small function per table, and hands
 * them all, with the kinds' tables, to the global schema. A definition gives the table's name, its
 * fields, its tags and, for a table keyed by project, the column holding the project name.
 * registerTables() is the one entry: it checks the kinds, then declares. Screens find columns by
 * the names set here, as the settings dialog does, so a renamed field has to be changed there too.
 */
#include "shell/schema.h"
#include "kinds/registry.h"
#include "platform/db/schema.h"
#include <stdexcept>

namespace calendra::shell {

using db::Field;
using db::TableDef;
using db::Tag;

namespace {

using kinds::addNumbered;
using kinds::captionWidth;
using kinds::nameWidth;
using kinds::pathWidth;

TableDef lastpick() {
    return {"lastpick",
            {Field::text("scalname", nameWidth), Field::text("sformname", 30)},
            {Tag{"scalname", "scalname"}},
            "scalname"};
}

TableDef phonenumbers() {
    TableDef t{"phonenumbers", {Field::text("calname", nameWidth)}, {Tag{"calname", "calname"}}, "calname"};
    // addNumbered appends one field per number, both ends included, naming each from the prefix:
    // sedit1 to sedit38 stand between calname and numbers, 40 fields in all.
    addNumbered(t.fields, "sedit", 1, 38, Field::memo({}));
    t.fields << Field::memo("numbers");
    return t;
}

TableDef cdayimages() {
    TableDef t{"cdayimages",
               {Field::text("di_calname", nameWidth), Field::number("di_month", 2)},
               {Tag{"di_calname", "di_calname"}},
               "di_calname"};
    // The images end at di_img37 while the da fields of cdata run to da38, so a loop written for
    // one range does not fit the other.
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

// Names its project column like the other project tables but has no tag on it, so a lookup by
// project cannot ask for one here.
TableDef thumbnail() {
    return {
        "thumbnail", {Field::text("tt_calname", nameWidth), Field::number("tt_month", 2)}, {}, "tt_calname"};
}

TableDef cimages() {
    return {
        "cimages", {Field::text("it_calname", nameWidth)}, {Tag{"it_calname", "it_calname"}}, "it_calname"};
}

// Neither a tag nor a project column is given: these names and settings are shared by all
// projects. The settings dialog reads and writes the top row.
TableDef days() {
    TableDef t{"days", {}, {}};
    for (const char* n : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"})
        t.fields << Field::text(QString::fromLatin1(n), 20);
    for (const char* n : {"mon", "tue", "wed", "thu", "fri", "sat", "sun"})
        t.fields << Field::text(QString::fromLatin1(n), 10);
    // Tuesday and Thursday share a first letter, as do Saturday and Sunday, so the later day of
    // each pair gets a two-letter column, th and su.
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
    // Makes mo_name1 for January up to mo_name12 for December; the settings dialog builds the same
    // names by number.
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
    // A kind's descriptor that misses a fact stops every start and every test that declares the
    // tables, rather than failing later in whichever screen reads it.
    if (const QStringList faults = kinds::check(); !faults.isEmpty())
        throw std::logic_error(
            QStringLiteral("calendar kinds: %1").arg(faults.join(QStringLiteral("; "))).toStdString());
    // Nothing is declared until the check has passed, so a faulty kind adds no table in this call.
    // Two faults a and b are reported as "calendar kinds: a; b".
    s.declare(lastpick());
    s.declare(phonenumbers());
    for (const kinds::Kind* k : kinds::all()) // each kind's own table
        s.declare(k->table);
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

/*
 * Builds the one description of the wall calendar kind: the fields of its table, the form names
 * and the values new rows start with. The first call of kindDescriptor() runs make(), which takes
 * the fields from table(), and later calls return the same object. make() repeats field names that
 * table() defines, so a rename has to be done in both.
 */
#include "wall/wallkind.h"

namespace calendra::wall {

using namespace kinds;

namespace {

db::TableDef table() {
    using db::Field;
    // Two digits of wl_month hold pages 0 to 13. The tag covers the calendar name alone, so it
    // does not tell the pages of one calendar apart.
    db::TableDef t{"cwallimages",
                   {Field::text("wl_calname", nameWidth), Field::number("wl_month", 2)},
                   {db::Tag{"wl_calname", "wl_calname"}},
                   "wl_calname"};
    // The range 1 to 12 must agree with .photos in make().
    addNumbered(t.fields, "wl_img", 1, 12, Field::text({}, pathWidth));
    t.fields << Field::text("wl_style", styleWidth) << Field::text("wl_theme", themeWidth)
             << Field::text("wl_caption", captionWidth) << Field::text("wl_stmonth", 10)
             << Field::number("wl_styear", 4) << Field::text("backtemp", 1) << Field::memo("wl_ultxt")
             << Field::memo("wl_urtxt") << Field::memo("wl_lltxt") << Field::memo("wl_lrtxt")
             << Field::text("wl_fname", 40) << Field::number("wl_fsize", 3) << Field::number("wl_ftype", 1)
             << Field::number("wl_r", 3) << Field::number("wl_g", 3) << Field::number("wl_b", 3);
    // Adds wl_co1txt to wl_co4txt.
    for (int i = 1; i <= 4; ++i)
        t.fields << Field::text(QStringLiteral("wl_co%1txt").arg(i), captionWidth);
    t.fields << Field::text("wl_coimg", pathWidth);
    return t;
}

Kind make() {
    // Designated initialisers must follow the order in which Kind declares its members. Both value
    // lists below set wl_style: M1A is the general one and C1 is for page 0, as the cover has its
    // own set of styles.
    return {
        .word = QStringLiteral("wall"),
        .table = table(),
        .pageField = QStringLiteral("wl_month"),
        .photoField = QStringLiteral("wl_img"),
        .photos = 12,
        .styleField = QStringLiteral("wl_style"),
        .themeField = QStringLiteral("wl_theme"),
        .captionField = QStringLiteral("wl_caption"),
        .form = QStringLiteral("picalendarwall"),
        .printForm = QStringLiteral("printwallcalendar"),
        .chooserWord = QStringLiteral("wall"),
        .hub = {.row = 0,
                .column = 0,
                .title = QStringLiteral("  Wall Calendar  "),
                .description = QStringLiteral("Create a 12-Month Wall Calendar"),
                .dimensions = QStringLiteral("Dimensions  11\"x17\""),
                .picture = QStringLiteral("images/wallcalendar.jpg"),
                .goTip = QStringLiteral("Create a Wall Calendar"),
                .noticeTitle = QStringLiteral("Calendra"),
                .kit = true,
                .printService = true},
        .newRows = {.firstPage = 0, // the cover
                    .lastPage = 13, // the back cover
                    .values = {{"wl_r", 0},
                               {"wl_g", 0},
                               {"wl_b", 0},
                               {"wl_fsize", 11},
                               {"wl_ftype", 0},
                               {"wl_fname", "Arial"},
                               {"wl_style", "M1A"},
                               {"backtemp", "A"}},
                    .firstPageValues = {{"wl_style", "C1"}}},
        .startMonthField = QStringLiteral("wl_stmonth"),
        .startYearField = QStringLiteral("wl_styear"),
        .order = {.caltype = QStringLiteral("WALL"), .uploadForm = QStringLiteral("uploadwall")},
    };
}

} // namespace

const Kind& kindDescriptor() {
    // Built on first use, so it does not depend on the start-up order of other globals, and the
    // reference stays valid for callers to keep.
    static const Kind k = make();
    return k;
}

} // namespace calendra::wall

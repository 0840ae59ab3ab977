/*
 * Describes the annual calendar to the rest of the program as one record: its table, its field
 * names, its forms and its entry on the hub. The table is built first and moved into the
 * descriptor, which names the same fields again as strings, so the two must agree.
 */
#include "annual/annualkind.h"

namespace calendra::annual {

using namespace kinds;

namespace {

db::TableDef table() {
    using db::Field;
    db::TableDef t{"cannualimages",
                   {Field::text("it_calname", nameWidth)},
                   {db::Tag{"it_calname", "it_calname"}},
                   "it_calname"};
    // The bounds 1 to 12 must match photos = 12 and the it_img prefix given as photoField in
    // make().
    addNumbered(t.fields, "it_img", 1, 12, Field::text({}, pathWidth));
    t.fields << Field::text("it_style", styleWidth) << Field::text("it_theme", themeWidth)
             << Field::text("it_caption", captionWidth);
    return t;
}

Kind make() {
    // A new row starts with style A1, the code showTemplate also falls back to for a blank style.
    return {
        .word = QStringLiteral("annual"),
        .table = table(),
        .pageField = {},
        .photoField = QStringLiteral("it_img"),
        .photos = 12,
        .styleField = QStringLiteral("it_style"),
        .themeField = QStringLiteral("it_theme"),
        .captionField = QStringLiteral("it_caption"),
        .form = QStringLiteral("picalendarannual"),
        .printForm = QStringLiteral("printannual"),
        .chooserWord = QStringLiteral("annual"),
        .hub = {.row = 0,
                .column = 1,
                .title = QStringLiteral("  Annual Calendar  "),
                .description = QStringLiteral("Create a 1-Page Annual Calendar"),
                .dimensions = QStringLiteral("Dimensions  8.5\" x 11\" and 11\"x17\""),
                .picture = QStringLiteral("images/annualcalendar.jpg"),
                .goTip = QStringLiteral("Create an Annual Calendar"),
                .noticeTitle = QStringLiteral("Tessaly Calendra"),
                .kit = false,
                .printService = true},
        .newRows = {.values = {{"it_style", "A1"}}},
        .listsProjects = true, // one row a project: the project list
        .heldOpen = true,
        .order = {.caltype = QStringLiteral("ANNUAL"), .uploadForm = QStringLiteral("uploadannual")},
    };
}

} // namespace

const Kind& kindDescriptor() {
    // Built on the first call; later calls return the same object, so references to it stay valid.
    static const Kind k = make();
    return k;
}

} // namespace calendra::annual

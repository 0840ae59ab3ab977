/*
 * Describes the mini wall calendar as one block of data (table, fields, forms, hub entry, style
 * layouts), built on first request and then handed to callers by reference.
 */
#include "miniwall/miniwallkind.h"

namespace calendra::mini {

using namespace kinds;

namespace {

Kind make() {
    // The initialisers must keep the order in which Kind declares its members; one left out takes
    // its default, as heldOpen does here. Layout numbers do not follow the style codes: A2 is
    // miniwall4, while B1 is miniwall2.
    return {
        .word = QStringLiteral("miniwall"),
        .table = monthRowsTable(QStringLiteral("cminiwall"), 4, true),
        .pageField = QStringLiteral("it_month"),
        .photoField = QStringLiteral("it_img"),
        .photos = 4,
        .styleField = QStringLiteral("it_style"),
        .themeField = QStringLiteral("it_theme"),
        .captionField = QStringLiteral("it_caption"),
        .form = QStringLiteral("miniwall"),
        .printForm = QStringLiteral("printminiwall"),
        .chooserWord = QStringLiteral("mini"),
        .hub = {.row = 1,
                .column = 0,
                .title = QStringLiteral("  Mini Wall Calendar  "),
                .description = QStringLiteral("Create a 12-Month Mini Wall Calendar"),
                .dimensions = QStringLiteral("Dimensions  8.5\" x 11\""),
                .picture = QStringLiteral("images/miniwallcalendar.jpg"),
                .goTip = QStringLiteral("Create a Mini Wall Calendar"),
                .noticeTitle = QStringLiteral("Calendra"),
                .kit = true,
                .printService = false},
        .newRows = {.values = {{"it_style", "A1"}}},
        .styles = {{QStringLiteral("A1"), QStringLiteral("miniwall1")},
                   {QStringLiteral("A2"), QStringLiteral("miniwall4")},
                   {QStringLiteral("B1"), QStringLiteral("miniwall2")},
                   {QStringLiteral("B2"), QStringLiteral("miniwall3")}},
    };
}

} // namespace

const Kind& kindDescriptor() {
    // Initialised once, even if several threads call at the same time; the reference stays good
    // until the program ends.
    static const Kind k = make();
    return k;
}

} // namespace calendra::mini

/*
 * Builds the descriptor that tells the shared calendar code what a desk calendar is: its table and
 * fields, its forms, its hub entry and the style a new row starts with. make() fills it in and
 * kindDescriptor() keeps the result, whose address the registry holds and whose table name the
 * desk designer reads.
 */
#include "desk/deskkind.h"

namespace calendra::desk {

using namespace kinds;

namespace {

Kind make() {
    // Members must be named in the order Kind declares them; one left out keeps its default.
    return {
        .word = QStringLiteral("desk"),
        .table = monthRowsTable(QStringLiteral("cdeskimages"), 4, true),
        .pageField = QStringLiteral("it_month"),
        .photoField = QStringLiteral("it_img"),
        .photos = 4,
        .styleField = QStringLiteral("it_style"),
        .themeField = QStringLiteral("it_theme"),
        .captionField = QStringLiteral("it_caption"),
        .form = QStringLiteral("picdesk"),
        .printForm = QStringLiteral("printdesk"),
        .chooserWord = QStringLiteral("desk"),
        .hub = {.row = 1,
                .column = 1,
                .title = QStringLiteral("  Desk Calendar  "),
                .description = QStringLiteral("Create a 12-Month Desk Calendar"),
                .dimensions = QStringLiteral("Dimensions  8.5\" x 4.25\""),
                .picture = QStringLiteral("images/deskcalendar.jpg"),
                .goTip = QStringLiteral("Create a Desk Calendar"),
                .noticeTitle = QStringLiteral("Calendra"),
                .kit = true,
                .printService = false},
        .newRows = {.values = {{"it_style", "A1"}}},
        .packed = false, // the maintenance pass leaves the desk table as it is
    };
}

} // namespace

const Kind& kindDescriptor() {
    // Built on the first call and kept until the program ends, so the registry's pointer to it
    // stays valid.
    static const Kind k = make();
    return k;
}

} // namespace calendra::desk

/*
 * Describes the monthly calendar as one block of data, from which MonthlyDesigner takes the table
 * name for its month pages and for reselecting that table after the print dialog or theme editor.
 */
#include "monthly/monthlykind.h"

namespace calendra::monthly {

using namespace kinds;

namespace {

Kind make() {
    // The rows hold no theme or caption, so those field names stay empty. The style list ties a
    // code to its layout, not to its thumbnail: A1 shows monthly1.jpg in the picker but uses
    // layout monthly6. themedLayouts() spells the themed layout names a second time, so renaming
    // one means changing both lists.
    return {
        .word = QStringLiteral("monthly"),
        .table = monthRowsTable(QStringLiteral("cmonthlyimages"), 4, false),
        .pageField = QStringLiteral("it_month"),
        .photoField = QStringLiteral("it_img"),
        .photos = 4,
        .styleField = QStringLiteral("it_style"),
        .themeField = {},
        .captionField = {},
        .form = QStringLiteral("picalendarmonthly"),
        .printForm = QStringLiteral("printmonthlycalendar"),
        .chooserWord = {},
        .hub = {.row = 1,
                .column = 2,
                .title = QStringLiteral("  Monthly Calendar  "),
                .description = QStringLiteral("Create a 12-Month Monthly Calendar"),
                .dimensions = QStringLiteral("Dimensions  8.5\" x 11\""),
                .picture = QStringLiteral("images/monthlycalendar.jpg"),
                .goTip = QStringLiteral("Create a Monthly Calendar"),
                .noticeTitle = QStringLiteral("Calendra"),
                .kit = false,
                .printService = false},
        .newRows = {},
        .heldOpen = true,
        .styles = {{QStringLiteral("A1"), QStringLiteral("monthly6")},
                   {QStringLiteral("A2"), QStringLiteral("monthly7")},
                   {QStringLiteral("A3"), QStringLiteral("monthly8")},
                   {QStringLiteral("B1"), QStringLiteral("monthly5")},
                   {QStringLiteral("B2"), QStringLiteral("monthly1")},
                   {QStringLiteral("C1"), QStringLiteral("monthly2")},
                   {QStringLiteral("C2"), QStringLiteral("monthly3")},
                   {QStringLiteral("C3"), QStringLiteral("monthly4save")},
                   {QStringLiteral("D1"), QStringLiteral("familyplanit")}},
    };
}

} // namespace

const Kind& kindDescriptor() {
    // Must stay static, since callers get a reference to it and not a copy.
    static const Kind k = make();
    return k;
}

} // namespace calendra::monthly

/*
 * Describes the CD-case calendar purely as data: the table and field names, four photos, the hub
 * texts and six style rows, each a code followed by two names. A builder fills the whole structure
 * at once, and the accessor keeps the result in a static, so all callers read one constant object.
 */
#include "cdcase/cdcasekind.h"

namespace calendra::cd {

using namespace kinds;

namespace {

Kind make() {
    // C++ requires designated initializers in the order the struct declares its members, so a new
    // field must go in at its declared place. A member left out keeps its default.
    return {
        .word = QStringLiteral("cdcase"),
        .table = monthRowsTable(QStringLiteral("ccdcaseimages"), 4, true),
        .pageField = QStringLiteral("it_month"),
        .photoField = QStringLiteral("it_img"),
        .photos = 4,
        .styleField = QStringLiteral("it_style"),
        .themeField = QStringLiteral("it_theme"),
        .captionField = QStringLiteral("it_caption"),
        .form = QStringLiteral("cdcase"),
        .printForm = QStringLiteral("printcdcase"),
        .chooserWord = QStringLiteral("cd"),
        .hub = {.row = 0,
                .column = 2,
                .title = QStringLiteral("  CD Case Display Calendar  "),
                .description = QStringLiteral("Create a 12-Month CD Case Calendar"),
                .dimensions = QStringLiteral("Dimensions  4.75\" x 5.5\""),
                .picture = QStringLiteral("images/cdcasecalendar.jpg"),
                .goTip = QStringLiteral("Create a CD  Display Calendar"),
                .noticeTitle = QStringLiteral("Calendra"),
                .kit = true,
                .printService = true},
        .newRows = {.values = {{"it_style", "A1"}}},
        .order = {.caltype = QStringLiteral("CD"), .uploadForm = QStringLiteral("upload")},
        .styles = {{QStringLiteral("A1"), QStringLiteral("cdcalendar"), QStringLiteral("cdcalendarpdf")},
                   {QStringLiteral("A2"), QStringLiteral("cdcalendar1"), QStringLiteral("cdcalendarpdf1")},
                   {QStringLiteral("B1"), QStringLiteral("cdcalendar2"), QStringLiteral("cdcalendarpdf2")},
                   {QStringLiteral("B2"), QStringLiteral("cdcalendar3"), QStringLiteral("cdcalendarpdf3")},
                   {QStringLiteral("C1"), QStringLiteral("cdcalendar5"), QStringLiteral("cdcalendarpdf5")},
                   {QStringLiteral("C2"), QStringLiteral("cdcalendar6"), QStringLiteral("cdcalendarpdf6")}},
    };
}

} // namespace

const Kind& kindDescriptor() {
    // Made at the first call and kept until the program ends, so the returned reference stays
    // valid. Being local, it does not depend on the order in which other files set up their
    // statics, and the language runs the initialization once even when threads arrive together.
    static const Kind k = make();
    return k;
}

} // namespace calendra::cd

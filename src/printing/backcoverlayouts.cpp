/*
 * Draws the wall calendar's text back covers and writes them as PDF files. Three builders place
 * headings, fields and rules on a Sheet, whose fields are bound to columns of the `days` table,
 * and buildBackCoverLayout picks the builder by layout name. For a project, writeBackCoverPdf
 * reads the choice letter from the project's row, turns it into a layout name and passes that to
 * writeBackCoverLayoutPdf, which readies the `days` row and renders. A layout name therefore has
 * to be spelled alike in the name list, the builder choice and the letter table.
 */
#include "printing/backcoverlayouts.h"
#include "kinds/registry.h"
#include "platform/core/error.h"
#include "platform/core/host.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include "platform/pdf/pdfoutput.h"
#include "printing/layoutbuilder.h"
#include "printing/pdffiles.h"
#include "printing/walllayouts.h"

namespace calendra::printing {

using report::Align;
using report::Layout;

namespace {

const QString kSerif = QStringLiteral("EB Garamond");
const QString kSans = QStringLiteral("Lato");
const QColor kInk(40, 40, 40), kAccent(38, 62, 92), kRule(150, 150, 150), kPaper(255, 255, 255);
// The positions below are built up from this margin, in the same units as kWallWidth and
// kWallHeight.
constexpr int kMargin = 7000;

// A back-cover sheet: white, framed by a thin accent rule inside the margin.
class Sheet : public LayoutBuilder {
  public:
    explicit Sheet(const QString& name) : LayoutBuilder(name, kWallWidth, kWallHeight, kAccent, kRule) {
        rect({0, 0, kWallWidth, kWallHeight}, 0, kPaper);
        // The frame starts at 7000 - 2500 = 4500 and is 9000 less than the sheet in width and
        // height, so it stands 4500 from all four edges, outside the margin where the content
        // begins.
        rect({kMargin - 2500, kMargin - 2500, kWallWidth - 2 * kMargin + 5000,
              kWallHeight - 2 * kMargin + 5000},
             0, kPaper, 1.5);
    }
    // A group heading over a column, underlined in the accent colour.
    void heading(const QString& text, int x, int y, int w) {
        label(text, {x, y, w, 3600}, kSerif, 18, 1, Align::Left, kAccent);
        line(x, y + 3800, w, 0, kAccent, 1.5);
    }
    // One directory entry: an optional label, the field beside it, a rule under both.
    void entry(const QString& caption, const QString& field, int x, int y, int w, int labelWidth) {
        if (!caption.isEmpty())
            label(caption, {x, y + 900, labelWidth, 2600}, kSans, 10, 1, Align::Left, kInk);
        // Without a caption the field takes the full width and labelWidth is ignored; with one it
        // gets w - labelWidth, so both kinds end at the same right edge.
        const int fx = caption.isEmpty() ? x : x + labelWidth;
        text(QStringLiteral("days.") + field, {fx, y + 900, x + w - fx, 2600}, kSans, 10, 0, Align::Left,
             kInk);
        // The rule lies 3600 below y. With the directory's row step of 4300, that leaves 700
        // before the next entry starts.
        line(x, y + 3600, w, 0);
    }
};

Layout phoneDirectory() {
    Sheet p(QStringLiteral("phonedirectory"));
    const int gap = 4500, cols = 4;
    // Four columns share what is left after two margins and three gaps; the integer division may
    // leave a few units unused at the right.
    const int cw = (kWallWidth - 2 * kMargin - (cols - 1) * gap) / cols;
    auto colX = [&](int c) { return kMargin + c * (cw + gap); };
    p.label(QStringLiteral("Phone and Address Directory"), {kMargin, kMargin, kWallWidth - 2 * kMargin, 6000},
            kSerif, 32, 1, Align::Center, kAccent);
    const int top = kMargin + 8500, row = 4300;

    // Family: mom, dad, friends and relatives.
    int x = colX(0), y = top;
    p.heading(QStringLiteral("Mom"), x, y, cw);
    y += 4600;
    p.entry(QStringLiteral("Work:"), QStringLiteral("momwork"), x, y, cw, 7000);
    // `y += row` inside the call moves y and passes the new value, so the order of these calls is
    // the order down the page. Mom's heading stands at 15500, Work at 20100 and Cell at 24400.
    p.entry(QStringLiteral("Cell:"), QStringLiteral("momcell"), x, y += row, cw, 7000);
    // One row for the entry above plus 1500 of space: Dad's heading lands at 24400 + 5800 = 30200.
    p.heading(QStringLiteral("Dad"), x, y += row + 1500, cw);
    y += 4600;
    p.entry(QStringLiteral("Work:"), QStringLiteral("dadwork"), x, y, cw, 7000);
    p.entry(QStringLiteral("Cell:"), QStringLiteral("dadcell"), x, y += row, cw, 7000);
    p.heading(QStringLiteral("Friends / Relatives"), x, y += row + 1500, cw);
    y += 4600;
    for (int i = 1; i <= 10; ++i, y += row)
        p.entry({}, QStringLiteral("dfriend%1").arg(i), x, y, cw, 0);

    // The directory of services.
    static const char* const services[][2] = {
        {"Emergency:", "emergency"}, {"Doctor:", "doctor"},           {"Dentist:", "dentist"},
        {"Veterinarian:", "vet"},    {"School:", "school"},           {"Neighbor:", "neighbor"},
        {"Neighbor:", "neighbor2"},  {"Baby Sitter:", "babysitter"},  {"Baby Sitter:", "babysitte2"},
        {"Day Care:", "daycare"},    {"Place of Worship:", "church"}, {"Movie Theater:", "movie"},
        {"Library:", "library"},     {"Auto Mechanic:", "mechanic"},  {"HVAC:", "hvac"},
        {"Barber:", "barber"},       {"Hair Stylist:", "hair"}};
    x = colX(1), y = top;
    p.heading(QStringLiteral("Directory"), x, y, cw);
    y += 4600;
    // The second string is the column of `days` that is printed. Captions may repeat, as Neighbor
    // and Baby Sitter do, but each has its own column.
    for (const auto& s : services) {
        p.entry(QString::fromLatin1(s[0]), QString::fromLatin1(s[1]), x, y, cw, 12500);
        y += row;
    }

    // Restaurants and notes.
    x = colX(2), y = top;
    p.heading(QStringLiteral("Restaurants / Take Out"), x, y, cw);
    y += 4600;
    for (int i = 1; i <= 5; ++i, y += row)
        p.entry({}, QStringLiteral("rest%1").arg(i), x, y, cw, 0);
    // The loop has already stepped past its last entry, so only the extra 1500 is added here, not
    // a row as well.
    p.heading(QStringLiteral("Notes"), x, y += 1500, cw);
    y += 5500;
    const int notesBottom = kWallHeight - kMargin - 1000;
    p.text(QStringLiteral("days.notes"), {x, y, cw, notesBottom - y}, kSans, 11, 0, Align::Left, kInk);
    // The first writing rule comes 3600 below the top of the notes, then one every 4300, stopping
    // short of notesBottom. The rules are drawn whether or not the notes have text.
    for (int ly = y + row - 700; ly < notesBottom; ly += row)
        p.line(x, ly, cw, 0).pensize = 0.5;

    // Addresses.
    x = colX(3), y = top;
    p.heading(QStringLiteral("Addresses"), x, y, cw);
    y += 4600;
    // The height left under the heading is split into eight equal boxes, so a change of sheet
    // height or heading position resizes them with it.
    const int box = (kWallHeight - kMargin - 1000 - y) / 8;
    for (int i = 1; i <= 8; ++i, y += box) {
        // The text ends 500 above the end of its box and the rule lies 300 above it, so a full
        // address stays clear of the rule.
        p.text(QStringLiteral("days.address%1").arg(i), {x, y + 700, cw, box - 1200}, kSans, 10, 0,
               Align::Left, kInk);
        p.line(x, y + box - 300, cw, 0);
    }
    return p.l;
}

Layout textPage() {
    Sheet p(QStringLiteral("backcovertext"));
    // The text starts 4000 inside the margin, and the 8000 taken off here leaves the same space at
    // the right.
    const int w = kWallWidth - 2 * kMargin - 8000;
    p.text(QStringLiteral("days.header1"), {kMargin + 4000, kMargin + 2000, w, 9000}, kSerif, 40, 1,
           Align::Center, kAccent);
    // Starts at 37000 and is 74000 narrower than the sheet, so the rule is centred under the
    // header. It lies at 19500, below the header box, which ends at 18000.
    p.line(kMargin + 30000, kMargin + 12500, kWallWidth - 2 * kMargin - 60000, 0, kAccent, 1.5);
    p.text(QStringLiteral("days.column0"),
           {kMargin + 4000, kMargin + 16000, w, kWallHeight - 2 * kMargin - 18000}, kSans, 16, 0, Align::Left,
           kInk);
    return p.l;
}

Layout threeColumns() {
    Sheet p(QStringLiteral("backcover3column"));
    const int gap = 8000, inner = kWallWidth - 2 * kMargin - 4000;
    // The two gaps come off before the division by three. With columns starting at 9000, the third
    // ends at most a few units short of the matching distance from the right edge.
    const int cw = (inner - 2 * gap) / 3, top = kMargin + 3000, h = kWallHeight - 2 * kMargin - 5000;
    for (int c = 0; c < 3; ++c) {
        const int x = kMargin + 2000 + c * (cw + gap);
        // The columns print from column1 to column3; column0 belongs to the one-page text layout.
        p.text(QStringLiteral("days.column%1").arg(c + 1), {x, top, cw, h}, kSans, 13, 0, Align::Left, kInk);
        // A divider stands in the middle of the gap to the left of the second and third columns,
        // 4000 before the text.
        if (c > 0)
            p.line(x - gap / 2, top, 0, h);
    }
    return p.l;
}

} // namespace

QStringList backCoverLayoutNames() {
    return {QStringLiteral("phonedirectory"), QStringLiteral("backcovertext"),
            QStringLiteral("backcover3column")};
}

Layout buildBackCoverLayout(const QString& name) {
    if (name == QLatin1String("phonedirectory"))
        return phoneDirectory();
    if (name == QLatin1String("backcovertext"))
        return textPage();
    if (name == QLatin1String("backcover3column"))
        return threeColumns();
    throw Error(QStringLiteral("There is no back-cover layout named \"%1\".").arg(name));
}

QString backCoverLayoutFor(const QString& backtemp) {
    const QString letter = backtemp.trimmed();
    // The match is exact after trimming: " B " gives the directory, while a small "b" gives the
    // empty name that means no text back cover.
    if (letter == QLatin1String("B"))
        return QStringLiteral("phonedirectory");
    if (letter == QLatin1String("E"))
        return QStringLiteral("backcovertext");
    if (letter == QLatin1String("F"))
        return QStringLiteral("backcover3column");
    return {};
}

int writeBackCoverLayoutPdf(Host& host, const QString& layout, const QString& path,
                            const BackCoverPdfOptions& options) {
    db::DataSession& s = host.session();
    // Opening `days` can change the selected table, so its alias is kept and selected again before
    // rendering starts.
    const QString selected = s.selected() ? s.selected()->alias() : QString();
    db::Cursor* days = s.cursor(QStringLiteral("days"));
    if (!days)
        days = &s.use(QStringLiteral("days"));
    // The sheet prints from the first row. This moves the host's own `days` cursor, and its
    // earlier position is not put back.
    days->goTop();
    if (!selected.isEmpty())
        s.select(selected);

    pdf::PdfOutput out;
    out.setPasswords(options.password, options.password);
    out.setEmbedFonts(true);
    // A non-zero answer ends the job before anything is rendered and goes to the caller unchanged.
    if (const int named = namePdf(out, path); named != 0)
        return named;
    report::RenderOptions opt;
    opt.driver = QStringLiteral("days");
    out.render(Layout::open(layout), host, opt);
    return completePdf(out, options.openViewer);
}

int writeBackCoverPdf(Host& host, const QString& calname, const QString& path,
                      const BackCoverPdfOptions& options) {
    const kinds::Kind& wall = kinds::wall();
    db::Cursor rows(host.session().database(), wall.tableName(), QStringLiteral("backcoverrow"));
    const bool found = rows.locate([&](const db::Record& r) {
        // Both names are trimmed, so padding in the table does not matter, but case does. The page
        // number is read as a number and rounded before it is compared with 13.
        return r.value(wall.nameField()).toString().trimmed() == calname.trimmed() &&
               qRound(r.number(wall.pageField)) == 13;
    });
    const QString layout = found ? backCoverLayoutFor(rows.text(QStringLiteral("backtemp"))) : QString();
    // A missing row 13 and a letter without a layout both end here, before a file is named or the
    // `days` row is touched.
    if (layout.isEmpty())
        return kNoBackCover;
    return writeBackCoverLayoutPdf(host, layout, path, options);
}

} // namespace calendra::printing

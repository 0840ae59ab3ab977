/*
 * Describes the annual calendar to the shared designer code: where its values are stored, which
 * templates the picker offers, and how the one page is laid out. The template table is the common
 * source: the picker copies its rows, and a template's sixth value is the number of the layout in
 * annualPage that shows it. Photo places are fractions of the layout frame kPhotos, so they hold
 * no pixel sizes. Month names and the phone list are added as pixel-placed widgets through a
 * callback that is handed the finished photo page.
 */
#include "annual/annualconfig.h"
#include "annual/annualkind.h"
#include "designer/designerform.h"
#include "designer/photopage.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/widgets.h"
#include <QLabel>
#include <QLocale>

namespace calendra::annual {

using designer::LayoutPage;
using designer::PageItem;
using designer::SlotSource;

// The table is built on the first call and stays for the life of the program, so references and
// pointers into it remain valid. Two templates can share a layout: A1, A7 and B8 all carry 3, the
// single large photo, while B5 and D1 carry 8, the layout without pictures.
const QVector<AnnualTemplate>& annualTemplates() {
    static const QVector<AnnualTemplate> t = {
        {QStringLiteral("A1"), 1, QStringLiteral("Image1"), QStringLiteral("images/annual1.jpg"), 1, 3,
         QStringLiteral("1")},
        {QStringLiteral("B2"), 1, QStringLiteral("Image2"), QStringLiteral("images/annual2.jpg"), 2, 2,
         QStringLiteral("2")},
        {QStringLiteral("C3"), 1, QStringLiteral("Image3"), QStringLiteral("images/annual3.jpg"), 3, 4,
         QStringLiteral("3")},
        {QStringLiteral("A4"), 2, QStringLiteral("Image1"), QStringLiteral("images/annual4.jpg"), 1, 5,
         QStringLiteral("4")},
        {QStringLiteral("B5"), 2, QStringLiteral("Image2"), QStringLiteral("images/annual5.jpg"), 2, 8,
         QStringLiteral("5")},
        {QStringLiteral("C6"), 2, QStringLiteral("Image3"), QStringLiteral("annua8.jpg"), 3, 6,
         QStringLiteral("6")},
        // No thumbnail offers A7: it shows with the box of C9.
        {QStringLiteral("A7"), 3, QString(), QString(), 1, 3, QStringLiteral("7")},
        {QStringLiteral("B8"), 4, QStringLiteral("Image2"), QStringLiteral("images/annual10.jpg"), 1, 3,
         QStringLiteral("8")},
        {QStringLiteral("C9"), 3, QStringLiteral("Image3"), QStringLiteral("images/annual7.jpg"), 1, 1,
         QStringLiteral("9")},
        {QStringLiteral("D1"), 4, QStringLiteral("Image1"), QStringLiteral("images/annual11.jpg"), 2, 8,
         QStringLiteral("a")},
        {QStringLiteral("E1"), 3, QStringLiteral("Image1"), QStringLiteral("images/annual8.jpg"), 2, 15,
         QStringLiteral("b")},
        {QStringLiteral("E2"), 3, QStringLiteral("Image2"), QStringLiteral("images/annual9.jpg"), 3, 14,
         QStringLiteral("c")},
    };
    return t;
}

// Puts the code through shownValue before comparing it exactly with each row. The result points
// into the static table, so callers must not delete it, and it is null when no template has the
// code.
const AnnualTemplate* annualTemplate(const QString& code) {
    const QString c = designer::shownValue(code);
    for (const AnnualTemplate& t : annualTemplates())
        if (t.code == c)
            return &t;
    return nullptr;
}

// Table and name field come from the kind's descriptor, so a change there carries over to the
// designer. The single page number 1 must agree with the page set in annualPage.
designer::PageKind annualPageKind() {
    designer::PageKind k;
    const kinds::Kind& annual = kindDescriptor();
    k.table = annual.tableName();
    k.nameField = annual.nameField();
    k.tag = annual.nameField();
    k.pages = {1};
    k.photoField = QStringLiteral("it_img");
    k.photos = 12;
    k.themeField = QStringLiteral("it_theme");
    k.captionField = QStringLiteral("it_caption");
    k.photoBlanksKept = true; // a photo once stored is never blanked
    // The page argument is ignored because there is only one page. Photo 3 gives
    // "image3filelocation"; a style has no property here and gets a null string.
    k.propertyName = [](int, PageItem item, int n) {
        switch (item) {
        case PageItem::Photo:
            return QStringLiteral("image%1filelocation").arg(n);
        case PageItem::Theme:
            return QStringLiteral("covtheme");
        case PageItem::Caption:
            return QStringLiteral("covcaption");
        case PageItem::Style:
            break;
        }
        return QString();
    };
    return k;
}

designer::PickerConfig annualPicker() {
    designer::PickerConfig p;
    p.objectName = QStringLiteral("Pageframe2");
    p.pages = 4;
    p.tabCaption = QStringLiteral("Page %1");
    // Rows keep the table's order. A7 is passed on too, with an empty thumbnail name and picture.
    for (const AnnualTemplate& t : annualTemplates())
        p.rows.append({t.code, t.tab, t.thumbnail, t.picture, t.position, t.box, false});
    p.match = designer::StyleMatch::Whole;
    p.geometry = QRect(662, 30, 330, 190);
    p.thumbnailSize = QSize(80, 110);
    p.labels = {
        {1, QStringLiteral("Label1"), QStringLiteral("Choose a Style Below"), QRect(10, 134, 300, 16)},
        {4, QStringLiteral("Label1"), QStringLiteral("Large 11\"x17\" Format"), QRect(122, 134, 130, 16)},
        {4, QStringLiteral("Label2"), QStringLiteral("No preview available"), QRect(230, 50, 90, 40)}};
    return p;
}

namespace {

const QRect kBorder(14, 104, 606, 490); // the calendar's border
// Centred in kBorder: 26 pixels in from its left and right edges, 22 from its top and bottom.
const QRect kPhotos(40, 126, 554, 446); // the layout frame

// Equal cells, row by row from the top left, in fractions of the frame. The width allows for a gap
// at both outer edges, but the height only for gaps between rows, since top sets the upper margin.
// For grid(2, 2, 0.03, 0.54), w is (1 - 0.06) / 2 = 0.47 and h is (0.54 - 0.02) / 2 = 0.26, so the
// cells start at x 0.02 and 0.51, y 0.03 and 0.31.
QVector<QRectF> grid(int cols, int rows, double top, double height, double gap = 0.02) {
    QVector<QRectF> r;
    const double w = (1.0 - gap * (cols + 1)) / cols;
    const double h = (height - gap * (rows - 1)) / rows;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            r.append(QRectF(gap + x * (w + gap), top + y * (h + gap), w, h));
    return r;
}

LayoutPage page(int position, QVector<QRectF> places) {
    LayoutPage l;
    l.number = position;
    // Object names run one ahead of the layout number: layout 1 is "Page2".
    l.objectName = QStringLiteral("Page%1").arg(position + 1);
    // The argument is moved from here, so the checks below must read l.places, not places.
    l.places = std::move(places);
    // Every page shows the photos the next save writes, so a template change never shows a
    // stale photo in a slot whose property holds another.
    l.source = l.places.isEmpty() ? SlotSource::Kept : SlotSource::Properties;
    if (l.places.isEmpty())
        l.emptyText = QStringLiteral("No pictures on this template");
    return l;
}

// Twelve photos in three rows of four, each with room for its month's name below it, as the
// page prints a photo over each month.
QVector<QRectF> twelve() {
    QVector<QRectF> r;
    // The row step of 0.3894 leaves space under each 0.117 high photo for its 0.05 high label. The
    // last row starts at 0.7988, so its labels end at 0.9658, still inside the frame.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            r.append(QRectF(0.0505 + col * 0.2288, 0.02 + row * 0.3894, 0.2125, 0.117));
    return r;
}

// Needs at least twelve places, with month m at index m - 1. The names are English whatever the
// system's locale.
void monthLabels(QWidget* layout, const QVector<QRectF>& places, const QSize& area) {
    const QLocale c(QLocale::English);
    for (int m = 1; m <= 12; ++m) {
        const QRectF& f = places[m - 1];
        auto* l = ui::makeLabel(layout, QStringLiteral("Label%1").arg(m), c.standaloneMonthName(m));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("QLabel { background: rgba(255, 255, 255, 210); color: black; }"));
        // The label starts at the photo's lower edge and has its width; in the 446 pixel high
        // frame it is 22 pixels high.
        l->setGeometry(qRound(f.x() * area.width()), qRound((f.y() + f.height()) * area.height()),
                       qRound(f.width() * area.width()), qRound(0.05 * area.height()));
    }
}

// The phone list of layout page 6: heading, note, 27 line numbers and the box Edit1.
void phoneList(QWidget* layout, const QSize& area) {
    // The list takes the right half: in the 554 pixel wide frame x is 287 and w is 259. The photos
    // of layout 6 end at 0.48 of the width, about 266, so they stay clear of it.
    const int x = area.width() / 2 + 10, w = area.width() - x - 8;
    ui::makeLabel(layout, QStringLiteral("Label1"), QStringLiteral("List Phone Numbers:"),
                  {.geometry = {x, 4, 150, 18}});
    ui::makeLabel(layout, QStringLiteral("Label2"), QStringLiteral("Max. 27"),
                  {.geometry = {x + 160, 4, 60, 18}});
    // Whole-number division keeps all 27 lines within the height: (446 - 24 - 6) / 27 gives 15
    // pixels a line.
    const int top = 24, line = (area.height() - top - 6) / 27;
    for (int i = 1; i <= 27; ++i) {
        // Numbering goes on from the heading and the note, so the line numbers are Label3 to
        // Label29.
        ui::makeLabel(layout, QStringLiteral("Label%1").arg(i + 2), QStringLiteral("%1.").arg(i),
                      {.geometry = {x, top + (i - 1) * line, 24, line}});
    }
    auto* box = new ui::sedit(layout);
    box->setObjectName(QStringLiteral("Edit1"));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Starts level with the first line number and covers all 27 lines, so a changed line height
    // moves numbers and box together.
    box->setGeometry(x + 26, top, w - 26, line * 27 + 4);
}

} // namespace

designer::PageConfig annualPage() {
    designer::PageConfig c;
    c.page = 1;
    c.objectName = QStringLiteral("Page1");
    c.look.width = 644;
    c.look.border = kBorder;
    c.look.sheet = QSizeF(8.5, 11); // a letter page
    c.look.photos = kPhotos;
    c.look.slotFrame = 2;   // a thin border round each photo, as it prints
    c.look.title = QRect(); // the annual page has no month label
    c.look.setsTitleFont = false;
    c.activationMatch = designer::ThemeMatch::Right;
    c.editMatch = designer::ThemeMatch::Right;

    // All places below are fractions of kPhotos as x, y, width and height; their order in a list
    // is the order of the photo slots.
    const QVector<QRectF> one = {QRectF(0.05, 0.03, 0.9, 0.62)};
    const QVector<QRectF> two = {QRectF(0.02, 0.03, 0.47, 0.5), QRectF(0.51, 0.03, 0.47, 0.5)};
    const QVector<QRectF> fourRow = grid(4, 1, 0.03, 0.4);
    const QVector<QRectF> fourSquare = grid(2, 2, 0.03, 0.7);
    // C3's four photos as wide as the page, in two rows; A4's column of four as tall as the page;
    // C6's two photos as wide as the half beside the phone list: the shapes they print in.
    const QVector<QRectF> fourWide = grid(2, 2, 0.03, 0.54);
    const QVector<QRectF> fourColumn = {QRectF(0.02, 0.02, 0.2056, 0.225), QRectF(0.02, 0.265, 0.2056, 0.225),
                                        QRectF(0.02, 0.51, 0.2056, 0.225),
                                        QRectF(0.02, 0.755, 0.2056, 0.225)};
    const QVector<QRectF> phonePhotos = {QRectF(0.02, 0.03, 0.46, 0.269), QRectF(0.02, 0.319, 0.46, 0.269)};
    const QVector<QRectF> three = grid(3, 1, 0.03, 0.4);
    // E2's two photos down the side and E1's photo behind the whole page, in the shapes they print.
    const QVector<QRectF> twoDown = {QRectF(0.02, 0.03, 0.3502, 0.455), QRectF(0.02, 0.515, 0.3502, 0.455)};
    const QVector<QRectF> wholePage = {QRectF(0.2144, 0.03, 0.5713, 0.94)};
    // The numbers must match the sixth value of the templates: C3 carries 4 and so gets fourWide.
    // Renumbering a layout means changing the table as well.
    c.layouts = {page(1, twelve()),   page(2, fourRow),     page(3, one),        page(4, fourWide),
                 page(5, fourColumn), page(6, phonePhotos), page(7, three),      page(8, {}),
                 page(9, twelve()),   page(10, one),        page(11, two),       page(12, fourSquare),
                 page(13, fourRow),   page(14, twoDown),    page(15, wholePage), page(16, {})};
    // Layouts 1 and 9 take their labels from the same twelve() as their photos. If either is given
    // other places, the call here must change too, or the month names no longer sit under their
    // photos.
    c.look.extras = [](designer::PhotoPage& p) {
        const QSize area = kPhotos.size();
        monthLabels(p.layout(1), twelve(), area);
        monthLabels(p.layout(9), twelve(), area);
        phoneList(p.layout(kPhonePosition), area);
    };
    return c;
}

} // namespace calendra::annual

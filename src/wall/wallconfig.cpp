#include "wall/wallconfig.h"
#include "designer/photopage.h"
#include "platform/core/paths.h"
#include "platform/db/padding.h"
#include "platform/report/themeart.h"
#include "platform/ui/basecontrols.h"
#include "platform/ui/guard.h"
#include "platform/ui/widgets.h"
#include "wall/wallkind.h"
#include "wall/wallpictures.h"
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>

namespace calendra::wall {

using designer::LayoutPage;
using designer::PageItem;
using designer::ThemeMatch;

namespace {

const char* const kPrefixes[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                 "jul", "aug", "sep", "oct", "nov", "dec"};
const char* const kTabs[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// Names of a page's properties: photos by `photoPrefix`, theme and caption by `itemPrefix`.
struct PageNames {
    QString photoPrefix, itemPrefix, styleProperty;
};

PageNames pageNames(int page) {
    if (page <= kCover)
        return {QStringLiteral("cover"), QStringLiteral("cov"), QStringLiteral("coverstyle")};
    const QString p = QString::fromLatin1(kPrefixes[qMin(page, 12) - 1]);
    return {p, p, p + QStringLiteral("style")};
}

// The photo page with its border, its layout frame in the proportions of the printed sheet's
// photo area (so each slot has the shape of its printed photo), and the dates page below it.
const QRect kUpper(14, 104, 606, 374);
const QRect kPhotos(40, 126, 554, 330);
// The cover's layout frame: the photo area of the covers C1 to C5, below their title band.
const QRect kCoverPhotos(40, 152, 554, 304);
// The printed photo border around each photo (0.05 in), in the frame's pixels.
constexpr int kSlotFrame = 2;
const QRect kLower(14, 486, 606, 76);

// The panels behind the header and the dates page, and the binder rings along the top edge
// (at their own size, not stretched).
void wallBackground(designer::PhotoPage& page) {
    const bool cover = page.page() == kCover;
    auto* panel = new designer::ShapeBox(QStringLiteral("Shape4"), &page, 10);
    panel->setGeometry(14, 38, 606, 62);
    panel->setFillColor(QColor(236, 236, 240));
    auto* panel2 = new designer::ShapeBox(QStringLiteral("Shape24"), &page, 10);
    panel2->setFillColor(QColor(250, 250, 250));
    panel2->setGeometry(cover ? QRect(280, 488, 330, 40) : QRect(40, 496, 554, 56));
    const QPixmap binder(
        wallPixmap(cover ? QStringLiteral("bindercover.gif") : QStringLiteral("bindersingle.gif")));
    int ring = 0;
    for (int n : {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}) {
        auto* img = new QLabel(&page);
        img->setObjectName(QStringLiteral("Image%1").arg(n));
        img->setPixmap(binder);
        img->setGeometry(18 + ring * 26, 4, 22, 30);
        ++ring;
    }
}

// The month card that M4A prints beside its portrait (layout page 6), sketched where it prints:
// the white card with its weekday bar, week rules and days.
class MonthCardSketch : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(card, 4, 4);
        const double gx = 4, gw = width() - 8, bar = 11, top = 4 + bar, rh = (height() - 8 - bar) / 6.0;
        p.fillRect(QRectF(gx, 4, gw, bar), QColor(60, 60, 60));
        p.setPen(QColor(190, 190, 190));
        for (int r = 1; r <= 5; ++r)
            p.drawLine(QPointF(gx, top + r * rh), QPointF(gx + gw, top + r * rh));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 120, 120));
        for (int n = 0; n < 35; ++n)
            p.drawEllipse(QPointF(gx + (n % 7 + 0.5) * gw / 7, top + (n / 7 + 0.5) * rh), 2.5, 2.5);
    }
};

// The title band of C1 to C5 on the cover page, placed as on the sheet: the layout frame's slot
// area (its 0.96 x 0.94 middle) stands for the sheet's photo area below the band (16.3 x 8.77 in),
// so the band, from 0.75 in to 1.83 in down the sheet, lies above it at that scale (32.6 pixels
// an inch). The caption stands at the left, the year in the right 3 in, 0.2 in from the caption;
// both print at 60 points for a theme's 12-point caption, scaled with its size.
constexpr double kPixelsPerInch = 554 * 0.96 / 16.3;
const QRect kCoverTitle(51, 124, 532, 35);
constexpr int kTitleYearW = 98, kTitleGap = 7;
constexpr double kPixelsPerPoint = kPixelsPerInch / 72;
constexpr double kTitleScale = 60.0 / 12;

// The theme's border picture as the page shows it, or none where the border shows no picture.
QImage borderArt(const designer::ThemeBlock& theme) {
    return theme.picture && !theme.picture->isHidden() ? theme.picture->pixmap().toImage() : QImage();
}

// The caption's colour and band on what the band stands on (the theme's border picture `img`,
// else its colour), sampled as the printed page samples its ground, by the printed text's rule.
report::Legible titleInk(const designer::ThemeBlock& theme, const QImage& img, const QWidget& band,
                         const QColor& own, QRect area) {
    std::vector<QColor> ground;
    if (!img.isNull()) {
        area.translate(band.mapTo(band.window(), QPoint()) - theme.picture->mapTo(band.window(), QPoint()));
        for (int sy = 0; sy < 8; ++sy)
            for (int sx = 0; sx < 24; ++sx) {
                const QPoint at(area.left() + area.width() * (2 * sx + 1) / 48,
                                area.top() + area.height() * (2 * sy + 1) / 16);
                if (img.rect().contains(at))
                    ground.push_back(img.pixelColor(at));
            }
    }
    if (ground.empty())
        ground.push_back(theme.border && !theme.border->isHidden() ? theme.border->fillColor()
                                                                   : QColor(Qt::white));
    return report::legibleOn(own, ground, 5);
}

} // namespace

CoverTitle::CoverTitle(designer::ThemeBlock& theme, QWidget* parent) : QWidget(parent), theme_(theme) {
    setObjectName(QStringLiteral("CoverTitle"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(kCoverTitle);
}

void CoverTitle::setCaption(const QString& text) {
    caption_ = text.trimmed();
    refresh();
}

void CoverTitle::setYear(const QString& year) {
    year_ = year.trimmed();
    refresh();
}

void CoverTitle::setStyle(const QString& code) {
    setVisible(db::unpadded(code) != QLatin1String("C6"));
}

void CoverTitle::setLook(const designer::ThemeLook& look) {
    look_ = look;
    refresh();
}

void CoverTitle::refresh() {
    setAccessibleName(QStringList{caption_, year_}.join(u' ').trimmed());
    update();
}

QRect CoverTitle::captionRect() const {
    return {0, 0, width() - kTitleYearW - kTitleGap, height()};
}

QRect CoverTitle::yearRect() const {
    return {width() - kTitleYearW, 0, kTitleYearW, height()};
}

QFont CoverTitle::titleFont() const {
    QFont f = font();
    if (!look_.captionFont.isEmpty())
        f.setFamily(look_.captionFont);
    const double points = (look_.captionSize > 0 ? look_.captionSize : 12) * kTitleScale;
    f.setPixelSize(std::max(1, int(std::lround(points * kPixelsPerPoint))));
    f.setBold(look_.captionStyle == 1 || look_.captionStyle == 3);
    f.setItalic(look_.captionStyle == 2 || look_.captionStyle == 3);
    return f;
}

QColor CoverTitle::inkColor() const {
    return titleInk(theme_, borderArt(theme_), *this, look_.caption, captionRect()).pen;
}

void CoverTitle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont f = titleFont();
    p.setFont(f);
    const QFontMetrics fm(f);
    const QImage art = borderArt(theme_);
    const auto draw = [&](const QRect& box, const QString& text, Qt::Alignment align) {
        if (text.isEmpty())
            return;
        // One line, shortened visibly where it is longer than its box.
        const QString shown = fm.elidedText(text, Qt::ElideRight, box.width());
        const report::Legible ink = titleInk(theme_, art, *this, look_.caption, box);
        const QRect at = fm.boundingRect(box, int(align | Qt::AlignTop), shown);
        if (ink.band.isValid()) {
            const int pad = fm.height() * 15 / 100;
            p.fillRect(at.adjusted(-pad, -pad / 2, pad, pad / 2), ink.band);
        }
        p.setPen(ink.pen);
        p.drawText(box, int(align | Qt::AlignTop), shown);
    };
    draw(captionRect(), caption_, Qt::AlignLeft);
    draw(yearRect(), year_, Qt::AlignRight);
}

CoverTitle* coverTitle(QWidget* page) {
    return page ? page->findChild<CoverTitle*>(QStringLiteral("CoverTitle"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

namespace {

// The cover's "Use cover theme for all months"; a month's dates-page note and M4A's month card.
void wallExtras(designer::PhotoPage& page) {
    if (page.page() != kCover) {
        // Where wallportrait prints its card: right of the portrait, below the month's title.
        auto* sketch = new MonthCardSketch(page.layout(6));
        sketch->setObjectName(QStringLiteral("Shape25"));
        sketch->setAttribute(Qt::WA_TransparentForMouseEvents);
        sketch->setGeometry(256, 46, 287, 274);
    }
    if (page.page() == kCover) {
        ui::makeButton(&page, QStringLiteral("Scommand2"), QStringLiteral("Use cover theme for all months"),
                       {.geometry = {24, 492, 240, 30}});
        // The title band over the layout frame, following the caption box and the theme.
        designer::ThemeBlock& theme = page.theme();
        auto* title = new CoverTitle(theme, &page);
        title->setCaption(theme.captionBox->text());
        QObject::connect(theme.captionBox, &QLineEdit::textChanged, title,
                         ui::guarded([title](const QString& t) { title->setCaption(t); }));
        theme.shown = [title](const designer::ThemeLook& look) { title->setLook(look); };
    } else {
        auto* hint = ui::makeLabel(&page, QStringLiteral("Label5"), QStringLiteral("Dates page"));
        hint->setAlignment(Qt::AlignCenter);
        hint->setGeometry(40, 496, 554, 56);
    }
}

designer::PageLook wallLook(bool cover) {
    designer::PageLook look;
    look.width = 634;
    look.border = kUpper;
    if (!cover)
        look.lower = kLower;
    look.photos = cover ? kCoverPhotos : kPhotos;
    look.slotFrame = kSlotFrame;
    look.captionMaxLength = 120;
    look.setsTitleFont = !cover;
    look.background = wallBackground;
    look.extras = wallExtras;
    return look;
}

// Photo 1 of layout page 1 warns of a picture type the print service cannot take; January's
// also swallows the double click.
std::function<void(int, int, designer::PhotoSlot::Options&)> wallSlots(bool suppressDoubleClick) {
    return [suppressDoubleClick](int layoutPage, int n, designer::PhotoSlot::Options& o) {
        o.typeCheck = layoutPage == 1 && n == 1;
        o.suppressDoubleClick = o.typeCheck && suppressDoubleClick;
    };
}

QVector<designer::PageConfig> buildPages() {
    QVector<designer::PageConfig> pages;
    designer::PageConfig cover;
    cover.page = kCover;
    cover.tab = QStringLiteral("Cov");
    cover.designTitle = QStringLiteral("Calendar Cover");
    cover.look = wallLook(true);
    cover.layouts = coverLayouts();
    cover.picker = 0;
    cover.activationMatch = ThemeMatch::Prefix;
    cover.editMatch = ThemeMatch::Prefix;
    cover.slotOptions = wallSlots(false);
    pages.append(cover);
    for (int m = 1; m <= 12; ++m) {
        designer::PageConfig c;
        c.page = m;
        c.tab = QString::fromLatin1(kTabs[m - 1]);
        c.designTitle = QString::fromLatin1(kMonths[m - 1]);
        c.look = wallLook(false);
        c.layouts = monthLayouts();
        c.picker = 1;
        // January to May look the theme up by its trimmed name, June to December by the name as
        // held; April alone looks up after re-reading the name from its row.
        c.activationMatch = m <= 5 ? ThemeMatch::Exact : ThemeMatch::Prefix;
        c.lookupAfterReread = m == 4;
        c.editMatch = m == 1 ? ThemeMatch::Prefix : ThemeMatch::Exact;
        c.slotOptions = wallSlots(m == 1);
        pages.append(c);
    }
    for (int i = 0; i < pages.size(); ++i)
        pages[i].objectName = QStringLiteral("Page%1").arg(pages[i].page + 1);
    return pages;
}

QVector<QRectF> grid(int cols, int rows, double gap = 0.02) {
    QVector<QRectF> r;
    const double w = (1.0 - gap * (cols + 1)) / cols, h = (1.0 - gap * (rows + 1)) / rows;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            r.append(QRectF(gap + x * (w + gap), gap + y * (h + gap), w, h));
    return r;
}

LayoutPage layoutPage(int number, QVector<QRectF> places, QVector<int> hidden = {}) {
    LayoutPage l;
    l.number = number;
    l.places = std::move(places);
    l.hidden = std::move(hidden);
    return l;
}

QVector<LayoutPage> buildLayouts(bool cover) {
    QVector<LayoutPage> l;
    // One photo filling the frame (on the cover C1's, whose shape C6 prints as well).
    l.append(layoutPage(1, {QRectF(0.02, 0.03, 0.96, 0.94)}, {}));
    l.append(layoutPage(2, grid(2, 2)));
    l.append(layoutPage(3, grid(3, 3)));
    // Four photos: one large beside three small; slots 5 and 6 exist but never show.
    l.append(layoutPage(4,
                        {QRectF(0.02, 0.03, 0.56, 0.94), QRectF(0.60, 0.03, 0.38, 0.30),
                         QRectF(0.60, 0.35, 0.38, 0.30), QRectF(0.60, 0.67, 0.38, 0.30),
                         QRectF(0.02, 0.03, 0.1, 0.1), QRectF(0.14, 0.03, 0.1, 0.1)},
                        {5, 6}));
    // Nine photos: a large middle photo framed by eight small ones.
    l.append(layoutPage(
        5,
        {QRectF(0.27, 0.26, 0.46, 0.48), QRectF(0.02, 0.03, 0.23, 0.21), QRectF(0.27, 0.03, 0.22, 0.21),
         QRectF(0.51, 0.03, 0.22, 0.21), QRectF(0.75, 0.03, 0.23, 0.21), QRectF(0.02, 0.26, 0.23, 0.71),
         QRectF(0.75, 0.26, 0.23, 0.71), QRectF(0.27, 0.76, 0.22, 0.21), QRectF(0.51, 0.76, 0.22, 0.21)},
        {}));
    if (cover) {
        l.append(layoutPage(6, {}));
        l.last().emptyText = QStringLiteral("Title Caption Only (No Pictures)");
        return l;
    }
    // One portrait (3 : 4) at the left, beside the month that wallportrait prints at the right;
    // two portraits side by side, filling the sheet (wallcalendar9).
    l.append(layoutPage(6, {QRectF(0.02, 0.03, 0.421, 0.94)}, {}));
    l.append(layoutPage(7, {QRectF(0.02, 0.03, 0.47, 0.94), QRectF(0.51, 0.03, 0.47, 0.94)}, {}));
    l.append(layoutPage(8, {QRectF(0.02, 0.03, 0.62, 0.94), QRectF(0.66, 0.03, 0.32, 0.94)}, {}));
    l.append(layoutPage(
        9,
        {QRectF(0.02, 0.03, 0.62, 0.94), QRectF(0.66, 0.03, 0.32, 0.455), QRectF(0.66, 0.515, 0.32, 0.455)},
        {}));
    return l;
}

} // namespace

const QVector<designer::PageConfig>& wallPages() {
    static const QVector<designer::PageConfig> pages = buildPages();
    return pages;
}

designer::PageSteps wallSteps() {
    designer::PageSteps s;
    s.clickSaves = true;
    s.editSaves = true;
    s.clickAtOpening = true;
    s.chooserKind = QStringLiteral("wall");
    return s;
}

QString englishMonth(int month) {
    return month >= 1 && month <= 12 ? QString::fromLatin1(kMonths[month - 1]) : QString();
}

std::optional<int> pageYear(int month, const QString& stmonth, int styear) {
    const QString s = stmonth.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    for (int m = 1; m <= 12; ++m) {
        if (s.startsWith(QString::fromLatin1(kMonths[m - 1])))
            return month < m ? styear + 1 : styear;
    }
    return std::nullopt;
}

designer::PageKind wallPageKind() {
    designer::PageKind k;
    const kinds::Kind& wall = kindDescriptor();
    k.table = wall.tableName();
    k.nameField = wall.nameField();
    k.pageField = wall.pageField;
    k.tag = wall.nameField();
    for (int p = 0; p <= 12; ++p)
        k.pages.append(p);
    k.photoField = QStringLiteral("wl_img");
    k.photos = 9;
    k.styleField = QStringLiteral("wl_style");
    k.themeField = QStringLiteral("wl_theme");
    k.captionField = QStringLiteral("wl_caption");
    k.propertyName = [](int page, PageItem item, int n) {
        const PageNames c = pageNames(page);
        switch (item) {
        case PageItem::Photo:
            return c.photoPrefix + QStringLiteral("image%1filelocation").arg(n);
        case PageItem::Style:
            return c.styleProperty;
        case PageItem::Theme:
            return c.itemPrefix + QStringLiteral("theme");
        case PageItem::Caption:
            return c.itemPrefix + QStringLiteral("caption");
        }
        return QString();
    };
    return k;
}

const QVector<LayoutPage>& coverLayouts() {
    static const QVector<LayoutPage> l = buildLayouts(true);
    return l;
}

const QVector<LayoutPage>& monthLayouts() {
    static const QVector<LayoutPage> l = buildLayouts(false);
    return l;
}

QVector<designer::StyleRow> coverStyles() {
    // C6 turns to layout page 1 like C1 yet keeps its own code and box; it also brings the
    // photo slots up to date, so the screen shows what Save will write. C4 prints a cover of its
    // own, so its picture is its own too, not the M2B month's.
    return {
        {QStringLiteral("C1"), 1, QStringLiteral("Image1"), QStringLiteral("cover1.jpg"), 1, 1, true},
        {QStringLiteral("C2"), 1, QStringLiteral("Image2"), QStringLiteral("cover3.jpg"), 2, 2, true},
        {QStringLiteral("C3"), 2, QStringLiteral("Image1"), QStringLiteral("cover6.jpg"), 3, 1, true},
        {QStringLiteral("C4"), 2, QStringLiteral("Image3"), QStringLiteral("cover2.jpg"), 4, 2, true},
        {QStringLiteral("C5"), 3, QStringLiteral("Image1"), QStringLiteral("cover5.jpg"), 5, 1, true},
        {QStringLiteral("C6"), 3, QStringLiteral("Image2"), QStringLiteral("cover4.jpg"), 1, 2, true},
    };
}

QVector<designer::StyleRow> monthStyles() {
    return {
        {QStringLiteral("M1A"), 1, QStringLiteral("Image1"), QStringLiteral("wall1.jpg"), 1, 1, true},
        {QStringLiteral("M1B"), 1, QStringLiteral("Image2"), QStringLiteral("wall3.jpg"), 2, 2, true},
        {QStringLiteral("M2A"), 2, QStringLiteral("Image1"), QStringLiteral("wall6.jpg"), 3, 1, true},
        {QStringLiteral("M2B"), 2, QStringLiteral("Image2"), QStringLiteral("wall4.jpg"), 4, 2, true},
        {QStringLiteral("M3A"), 3, QStringLiteral("Image2"), QStringLiteral("wall5.jpg"), 5, 1, true},
        {QStringLiteral("M3B"), 3, QStringLiteral("Image1"), QStringLiteral("wall7.jpg"), 1, 2, true},
        {QStringLiteral("M4A"), 4, QStringLiteral("Image2"), QStringLiteral("wall8.jpg"), 6, 1, true},
        {QStringLiteral("M4B"), 4, QStringLiteral("Image1"), QStringLiteral("wall9.jpg"), 7, 2, true},
        {QStringLiteral("M5A"), 5, QStringLiteral("Image2"), QStringLiteral("wall10.jpg"), 8, 1, true},
        {QStringLiteral("M5B"), 5, QStringLiteral("Image1"), QStringLiteral("wall11.jpg"), 9, 2, true},
    };
}

designer::PickerConfig coverPicker() {
    designer::PickerConfig p;
    p.objectName = QStringLiteral("Pageframe1");
    p.pages = 3;
    p.rows = coverStyles();
    p.geometry = QRect(662, 30, 330, 190);
    return p;
}

designer::PickerConfig monthPicker() {
    designer::PickerConfig p;
    p.objectName = QStringLiteral("Pageframe2");
    p.pages = 5;
    p.rows = monthStyles();
    p.geometry = QRect(662, 30, 330, 190);
    p.labels = {{3, QStringLiteral("Label1"), QStringLiteral("Full Bleed Image"), QRect(10, 142, 300, 16)},
                {4, QStringLiteral("Label1"), QStringLiteral("Portrait Style"), QRect(6, 142, 108, 16)},
                {4, QStringLiteral("Label2"), QStringLiteral("Portrait Style"), QRect(130, 142, 108, 16)}};
    return p;
}

const QVector<BackTemplate>& backTemplates() {
    static const QVector<BackTemplate> t{
        {QStringLiteral("A"), QStringLiteral("None"), {}, {}, {}, false},
        {QStringLiteral("B"), QStringLiteral("Phone Number Directory"), QStringLiteral("Command1"),
         QStringLiteral("Image1"), QStringLiteral("phonenumberdirectory.jpg"), false},
        {QStringLiteral("C"), QStringLiteral("Annual Calendar 1 Photo in Middle"), QStringLiteral("Command2"),
         QStringLiteral("Image2"), QStringLiteral("annual1.jpg"), true},
        {QStringLiteral("E"), QStringLiteral("Page of Text"), QStringLiteral("Command4"),
         QStringLiteral("Image4"), QStringLiteral("yearoftext.jpg"), false},
        {QStringLiteral("F"), QStringLiteral("3 Columns of Text"), QStringLiteral("Command5"),
         QStringLiteral("Image5"), QStringLiteral("3columntext.jpg"), false},
    };
    return t;
}

QString wallImage(const QString& name) {
    const QDir images(QDir(Paths::sources()).filePath(QStringLiteral("images")));
    const QString own = images.filePath(QStringLiteral("wall/") + name);
    if (QFileInfo::exists(own))
        return own;
    return images.filePath(name);
}

} // namespace calendra::wall

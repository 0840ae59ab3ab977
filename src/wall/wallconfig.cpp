#include "wall/wallconfig.h"
#include "platform/core/paths.h"
#include <QDir>
#include <QFileInfo>

namespace calendra::wall {

using designer::PageItem;
using designer::ThemeMatch;

namespace {

const char* const kPrefixes[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                 "jul", "aug", "sep", "oct", "nov", "dec"};
const char* const kTabs[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

QVector<WallPageConfig> buildPages() {
    QVector<WallPageConfig> pages;
    WallPageConfig cover;
    cover.page = kCover;
    cover.tab = QStringLiteral("Cov");
    cover.photoPrefix = QStringLiteral("cover");
    cover.itemPrefix = QStringLiteral("cov");
    cover.styleProperty = QStringLiteral("coverstyle");
    cover.designTitle = QStringLiteral("Calendar Cover");
    cover.activationMatch = ThemeMatch::Prefix;
    cover.editMatch = ThemeMatch::Prefix;
    pages.append(cover);
    for (int m = 1; m <= 12; ++m) {
        WallPageConfig c;
        c.page = m;
        c.tab = QString::fromLatin1(kTabs[m - 1]);
        c.photoPrefix = c.itemPrefix = QString::fromLatin1(kPrefixes[m - 1]);
        c.styleProperty = c.photoPrefix + QStringLiteral("style");
        c.designTitle = QString::fromLatin1(kMonths[m - 1]);
        c.titleWord = c.designTitle + QLatin1Char(' ');
        // January to May look the theme up by its trimmed name, June to December by the name as
        // held; April alone looks up after re-reading the name from its row.
        c.activationMatch = m <= 5 ? ThemeMatch::Exact : ThemeMatch::Prefix;
        c.lookupAfterReread = m == 4;
        c.editMatch = m == 1 ? ThemeMatch::Prefix : ThemeMatch::Exact;
        c.suppressDoubleClick = m == 1;
        pages.append(c);
    }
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

QVector<LayoutPage> buildLayouts(bool cover) {
    QVector<LayoutPage> l;
    l.append({1, {QRectF(0.02, 0.03, 0.96, 0.94)}, {}});
    l.append({2, grid(2, 2), {}});
    l.append({3, grid(3, 3), {}});
    // Four photos: one large beside three small; slots 5 and 6 exist but never show.
    l.append({4,
              {QRectF(0.02, 0.03, 0.56, 0.94), QRectF(0.60, 0.03, 0.38, 0.30), QRectF(0.60, 0.35, 0.38, 0.30),
               QRectF(0.60, 0.67, 0.38, 0.30), QRectF(0.02, 0.03, 0.1, 0.1), QRectF(0.14, 0.03, 0.1, 0.1)},
              {5, 6}});
    // Nine photos: a large middle photo framed by eight small ones.
    l.append(
        {5,
         {QRectF(0.27, 0.26, 0.46, 0.48), QRectF(0.02, 0.03, 0.23, 0.21), QRectF(0.27, 0.03, 0.22, 0.21),
          QRectF(0.51, 0.03, 0.22, 0.21), QRectF(0.75, 0.03, 0.23, 0.21), QRectF(0.02, 0.26, 0.23, 0.71),
          QRectF(0.75, 0.26, 0.23, 0.71), QRectF(0.27, 0.76, 0.22, 0.21), QRectF(0.51, 0.76, 0.22, 0.21)},
         {}});
    if (cover) {
        l.append({6, {}, {}}); // "Title Caption Only (No Pictures)"
        return l;
    }
    l.append({6, {QRectF(0.34, 0.03, 0.32, 0.94)}, {}});                                 // one portrait
    l.append({7, {QRectF(0.16, 0.03, 0.32, 0.94), QRectF(0.52, 0.03, 0.32, 0.94)}, {}}); // two portraits
    l.append({8, {QRectF(0.02, 0.03, 0.62, 0.94), QRectF(0.66, 0.03, 0.32, 0.94)}, {}});
    l.append(
        {9,
         {QRectF(0.02, 0.03, 0.62, 0.94), QRectF(0.66, 0.03, 0.32, 0.455), QRectF(0.66, 0.515, 0.32, 0.455)},
         {}});
    return l;
}

} // namespace

const QVector<WallPageConfig>& wallPages() {
    static const QVector<WallPageConfig> pages = buildPages();
    return pages;
}

const WallPageConfig& wallPage(int page) {
    return wallPages().at(qBound(0, page, 12));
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
    k.table = QStringLiteral("cwallimages");
    k.nameField = QStringLiteral("wl_calname");
    k.pageField = QStringLiteral("wl_month");
    k.tag = QStringLiteral("wl_calname");
    for (int p = 0; p <= 12; ++p)
        k.pages.append(p);
    k.photoField = QStringLiteral("wl_img");
    k.photos = 9;
    k.styleField = QStringLiteral("wl_style");
    k.themeField = QStringLiteral("wl_theme");
    k.captionField = QStringLiteral("wl_caption");
    k.propertyName = [](int page, PageItem item, int n) {
        const WallPageConfig& c = wallPage(page);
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
    // photo slots up to date, so the screen shows what Save will write.
    return {
        {QStringLiteral("C1"), 1, QStringLiteral("Image1"), QStringLiteral("cover1.jpg"), 1, 1, true},
        {QStringLiteral("C2"), 1, QStringLiteral("Image2"), QStringLiteral("cover3.jpg"), 2, 2, true},
        {QStringLiteral("C3"), 2, QStringLiteral("Image1"), QStringLiteral("cover6.jpg"), 3, 1, true},
        {QStringLiteral("C4"), 2, QStringLiteral("Image3"), QStringLiteral("wall4.jpg"), 4, 2, true},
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

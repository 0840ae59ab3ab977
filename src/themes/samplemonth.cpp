/*
 * Draws a sample calendar month in the colours, fonts and pictures of a theme record, and turns
 * clicks on that drawing into the element clicked. Positions are rectangles on an 11 by 17 page;
 * one transform letterboxes the page into the target rectangle, and its inverse takes a click back
 * to page units. Painting and hit testing share these rectangles, the month grid and the
 * visibility flags, so a change to one must suit both. showTheme and setContent store their data
 * and request a repaint, while a left click passes through hitTest and leaves as elementClicked.
 * pointOf goes the other way, from an element to a widget point.
 */
#include "themes/samplemonth.h"
#include "platform/core/picturefile.h"
#include "platform/report/themeart.h"
#include "themes/themelogic.h"
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace calendra::themes {

namespace {

// The order must stay Monday first, since the same column number places both these names and the
// day cells.
const QString kWeekdays[7] = {QStringLiteral("Monday"),    QStringLiteral("Tuesday"),
                              QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                              QStringLiteral("Friday"),    QStringLiteral("Saturday"),
                              QStringLiteral("Sunday")};

// Geometry in page units: an 11 by 17 page, the photo page above the dates page.
constexpr double kW = 11.0;
constexpr double kH = 17.0;
const QRectF kPage(0, 0, kW, kH);
const QRectF kTopPanel(0, 0, kW, kH / 2);
const QRectF kBottomPanel(0, kH / 2, kW, kH / 2);
const QRectF kPhotoBorder(0.75, 0.6, 9.5, 6.55);
// The inset leaves a frame 0.16 units wide on each side, where the photo border shows and can be
// clicked.
const QRectF kPhoto = kPhotoBorder.adjusted(0.16, 0.16, -0.16, -0.16);
const QRectF kCaption(0.75, 7.3, 9.5, 0.75);
const QRectF kMonthTitle(0.75, 8.8, 9.5, 1.0);
const QRectF kDatesBack(0.6, 9.9, 9.8, 6.7);
const QRectF kWeekdayBar(0.8, 10.05, 9.4, 0.55);
// Five rows end at 10.6 + 5 * 0.84 = 14.8, just above the labels and company texts. A sixth row
// ends at 15.64 and runs into their area.
constexpr double kGridLeft = 0.8, kGridRight = 10.2, kGridTop = 10.6, kRowH = 0.84;
const QRectF kPrevLabel(0.8, 15.0, 2.5, 1.45);
const QRectF kNextLabel(7.7, 15.0, 2.5, 1.45);
const QRectF kCompany(3.4, 14.95, 4.2, 0.6);
const QRectF kAddress(3.4, 15.55, 4.2, 0.4);
const QRectF kSlogan(3.4, 15.95, 4.2, 0.5);
constexpr double kCellW = (kGridRight - kGridLeft) / 7;

// The defaults describe a 30-day month that begins on a Monday, used when the content names no
// valid month.
struct Grid {
    int rows = 5;
    int firstCol = 0; // column of day 1 (Monday 0)
    int days = 30;
};

// A year or month out of range leaves the default grid, so callers always have at least one day
// and one row to work with.
Grid gridFor(const SampleContent& c) {
    Grid g;
    if (c.year > 0 && c.month >= 1 && c.month <= 12) {
        const QDate first(c.year, c.month, 1);
        if (first.isValid()) {
            // QDate numbers Monday 1 to Sunday 7, hence the minus one.
            g.firstCol = first.dayOfWeek() - 1;
            g.days = first.daysInMonth();
            // Adding 6 rounds the division up to whole weeks. A 31-day month starting on Sunday
            // gives (6 + 31 + 6) / 7 = 6 rows; 28 days starting on Monday give 4.
            g.rows = (g.firstCol + g.days + 6) / 7;
        }
    }
    return g;
}

// Takes days from 1. With firstCol 2, day 6 has index 7 and so lands in column 0 of the second
// row.
QRectF cellRect(const Grid& g, int day) {
    const int idx = g.firstCol + day - 1;
    return QRectF(kGridLeft + (idx % 7) * kCellW, kGridTop + (idx / 7) * kRowH, kCellW, kRowH);
}

// Grid lines 1..: the verticals left to right, then the horizontals top to bottom.
QLineF gridLine(const Grid& g, int index) {
    const double bottom = kGridTop + g.rows * kRowH;
    // Seven columns need eight verticals, so the horizontals start at index 9, which is the top
    // edge of the grid.
    if (index <= 8) {
        const double x = kGridLeft + (index - 1) * kCellW;
        return QLineF(x, kGridTop, x, bottom);
    }
    const double y = kGridTop + (index - 9) * kRowH;
    return QLineF(kGridLeft, y, kGridRight, y);
}

// Eight verticals and one horizontal more than there are rows: 14 lines for a five-row month. This
// is also the highest index gridLine should be given.
int gridLineCount(const Grid& g) {
    return 8 + g.rows + 1;
}

QRectF placeRect(const QRectF& rect) {
    // Letterbox the 11:17 page inside `rect`.
    double w = rect.width(), h = rect.height();
    // A target wider than the page keeps its height and loses width, otherwise the reverse. A 340
    // by 340 target gives a page of 220 by 340, centred.
    if (w / h > kW / kH)
        w = h * kW / kH;
    else
        h = w * kH / kW;
    return QRectF(rect.center().x() - w / 2, rect.center().y() - h / 2, w, h);
}

// Maps page units to target pixels. Since placeRect keeps the 11:17 shape, both scales are equal
// and either one serves as pixels per unit.
QTransform pageTransform(const QRectF& rect) {
    const QRectF r = placeRect(rect);
    QTransform t;
    t.translate(r.left(), r.top());
    t.scale(r.width() / kW, r.height() / kH);
    return t;
}

// Only a relative path is joined to the root, and only when there is one. An empty path stays
// empty, which drawSheetArt takes as no picture.
QString resolvePath(const QString& path, const QString& root) {
    if (path.isEmpty())
        return {};
    QFileInfo fi(path);
    if (fi.isRelative() && !root.isEmpty())
        return QDir(root).filePath(path);
    return path;
}

// Pictures are decoded once at a screen size and kept: repaints happen on every click.
QImage cachedImage(const QString& file) {
    static QHash<QString, QImage> cache;
    if (file.isEmpty())
        return {};
    const QFileInfo fi(file);
    // The modification time is part of the key, so a picture replaced on disk is decoded afresh at
    // the next repaint.
    const QString key = file + QLatin1Char('|') + QString::number(fi.lastModified().toMSecsSinceEpoch());
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    const QSize s = pictureSize(file);
    QImage img;
    // Larger pictures are read reduced to fit 1400 by 1400, so 2800 by 2100 becomes 1400 by 1050.
    // Smaller ones keep their own size and are not enlarged.
    if (s.isValid())
        img = readPicture(
            file, s.width() > 1400 || s.height() > 1400 ? s.scaled(1400, 1400, Qt::KeepAspectRatio) : s);
    // Emptying the whole cache is a simple bound on memory; the pictures still in use are decoded
    // again when next needed.
    if (cache.size() > 64)
        cache.clear();
    // A null image is stored as well, so a file that cannot be read is not tried again on each
    // repaint until its modification time changes.
    cache.insert(key, img);
    return img;
}

// Draws one line of text in `face`, as large as `maxSize` page units allows within the rect.
void drawFitted(QPainter& p, const QTransform& t, const QRectF& unitRect, const QString& text,
                const QString& face, double maxSize, const QColor& color, Qt::Alignment align,
                QFont::Weight weight = QFont::Normal) {
    if (text.trimmed().isEmpty())
        return;
    // The rectangle and the font size are converted to pixels here, because the painter itself
    // carries no page transform.
    const QRectF r = t.mapRect(unitRect);
    const double scale = t.m22();
    QFont f(face.isEmpty() ? QStringLiteral("Sans") : face);
    f.setWeight(weight);
    double px = std::max(1.0, maxSize * scale);
    f.setPixelSize(std::max(1, int(px)));
    QFontMetricsF fm(f);
    const double w = fm.horizontalAdvance(text);
    // Only the width is fitted. Text 200 pixels wide at size 40 in a 100 pixel box becomes 40 *
    // 100 / 200 * 0.98 = 19.6, cut to 19; the 2 percent leaves some slack, as glyph widths need
    // not shrink exactly in proportion.
    if (w > r.width() && w > 0) {
        px = std::max(1.0, px * r.width() / w * 0.98);
        f.setPixelSize(std::max(1, int(px)));
    }
    p.setFont(f);
    p.setPen(color);
    p.drawText(r, int(align) | Qt::TextSingleLine, text);
}

// The theme's picture on one of the sample's wall sheets (17 x 11 in), laid as the sheet prints it
// (tiled, or covering the sheet), kept for the next repaint.
QImage drawSheetArt(QPainter& p, const QRectF& target, const QString& file) {
    // The pixel size belongs to the key because the art is composed for the target box, so each
    // new widget size adds an entry.
    static QHash<QString, QImage> cache;
    const QSize box = target.size().toSize();
    if (file.isEmpty() || box.isEmpty())
        return {};
    const QFileInfo fi(file);
    const QString key = QStringLiteral("%1|%2|%3x%4")
                            .arg(file)
                            .arg(fi.lastModified().toMSecsSinceEpoch())
                            .arg(box.width())
                            .arg(box.height());
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        // Clearing has to come before the insert, because the iterator taken from the insert is
        // still used below.
        if (cache.size() > 64)
            cache.clear();
        it = cache.insert(key, report::sheetArtImage(file, box, QSizeF(17, 11)));
    }
    if (!it->isNull())
        p.drawImage(target, *it);
    // The image goes back to the caller so that readableText can sample the very pixels the border
    // texts stand on.
    return *it;
}

// The photo, cropped to fill its area without distortion.
void drawPhoto(QPainter& p, const QRectF& target, const QImage& img) {
    if (img.isNull()) {
        // A plain grey area stands in for a missing or unreadable photo, so the layout keeps its
        // shape.
        p.fillRect(target, QColor(214, 214, 210));
        return;
    }
    QRectF src(img.rect());
    const double ta = target.width() / target.height();
    const double ia = src.width() / src.height();
    // An image wider than the target loses its sides, otherwise its top and bottom. The photo area
    // is 9.18 by 6.23, a ratio of about 1.47, so a 1400 by 1050 image keeps about 950 rows and
    // loses some 50 at each end.
    if (ia > ta) {
        const double w = src.height() * ta;
        src = QRectF(src.center().x() - w / 2, 0, w, src.height());
    } else {
        const double h = src.width() / ta;
        src = QRectF(0, src.center().y() - h / 2, src.width(), h);
    }
    p.drawImage(target, img, src);
}

// The colour a text on the sheet's border takes so that it reads there, as the printed page's
// does: the ground is the border picture under `target` (`art`, drawn over `panel`), else the
// colour `flat`. Where no colour reads on a busy picture a band of its tone goes behind the text.
QColor readableText(QPainter& p, const QRectF& target, const QColor& text, const QImage& art,
                    const QRectF& panel, const QColor& flat) {
    std::vector<QColor> ground;
    if (!art.isNull() && panel.intersects(target)) {
        // Samples the centres of an 18 by 6 grid over the text area, 108 points in all, which is
        // far cheaper than reading every pixel.
        for (int sy = 0; sy < 6; ++sy)
            for (int sx = 0; sx < 18; ++sx) {
                const QPointF at(target.left() + target.width() * (sx + 0.5) / 18,
                                 target.top() + target.height() * (sy + 0.5) / 6);
                // Converts a target position into an art pixel by its share of the panel. The
                // clamp keeps positions at or beyond the panel's edge inside the image.
                const int x =
                    std::clamp(int((at.x() - panel.x()) / panel.width() * art.width()), 0, art.width() - 1);
                const int y = std::clamp(int((at.y() - panel.y()) / panel.height() * art.height()), 0,
                                         art.height() - 1);
                ground.push_back(art.pixelColor(x, y));
            }
    }
    if (ground.empty())
        ground.push_back(flat);
    // The band is painted here and the pen colour returned, so this must run before the text is
    // drawn. Callers ensure that by passing the result as an argument to drawFitted.
    const report::Legible l = report::legibleOn(text, ground);
    if (l.band.isValid())
        p.fillRect(target, l.band);
    return l.pen;
}

QColor c3(const db::Record& r, const char* red, const char* green, const char* blue) {
    return rowColor(r, QString::fromLatin1(red), QString::fromLatin1(green), QString::fromLatin1(blue));
}

QString face(const db::Record& r, const char* col) {
    return rowText(r, QString::fromLatin1(col));
}

// Only the value 1 counts as set. Many options have a column for on and another for off, so a 0 in
// one does not imply the other.
bool flag(const db::Record& r, const char* col) {
    return rowNumber(r, QString::fromLatin1(col)) == 1;
}

} // namespace

// Names the red, green and blue theme columns that a colour picked for the clicked element belongs
// to. An empty list means the element has no such colour here.
QStringList chooserPickColumns(const SampleHit& hit) {
    switch (hit.element) {
    // The previous and next month labels share the day number columns because paint draws them in
    // the day colour.
    case SampleElement::DayNumber:
    case SampleElement::PrevMonthLabel:
    case SampleElement::NextMonthLabel:
        return {QStringLiteral("adatpenr"), QStringLiteral("adatpeng"), QStringLiteral("adatpenb")};
    case SampleElement::CalendarBorder:
        return {QStringLiteral("bordercolr"), QStringLiteral("bordercolg"), QStringLiteral("bordercolb")};
    case SampleElement::PhotoBorder:
        return {QStringLiteral("imagebordr"), QStringLiteral("imagebordg"), QStringLiteral("imagebordb")};
    case SampleElement::GridLine:
        if (hit.index == 1)
            return {QStringLiteral("gridred"), QStringLiteral("gridgreen"), QStringLiteral("gridblue")};
        return {};
    default:
        return {};
    }
}

// Changes just the settings whose flags are set and leaves the others as they were, so the result
// depends on the object's earlier state. Where both flags of a pair are set, the later test wins.
void SampleVisibility::apply(const db::Record& t, SampleMode mode) {
    const bool chooser = mode == SampleMode::Chooser;
    // The three border types exclude one another, so each branch sets all the border fields and
    // thereby clears what an earlier theme left behind.
    if (flag(t, "bordertypa")) {
        border = true, borderPictures = false, noBorderBacking = false, shadow = chooser;
    }
    if (flag(t, "bordertypb")) {
        border = false, borderPictures = true, noBorderBacking = false, shadow = chooser;
    }
    if (flag(t, "bordertypc")) {
        border = false, borderPictures = false, noBorderBacking = true, shadow = false;
    }
    // Outside the chooser the shadow is forced off even when no border flag is set and an old
    // value would otherwise remain.
    if (!chooser)
        shadow = false;
    if (flag(t, "borderstya"))
        photoBorder = true;
    if (flag(t, "borderstyb"))
        photoBorder = false;
    if (flag(t, "dateback"))
        datesBack = true;
    if (flag(t, "dateback2"))
        datesBack = false;
    if (flag(t, "weekdaybar"))
        weekdayBar = true;
    if (flag(t, "weekdayba2"))
        weekdayBar = false;
    if (flag(t, "gridlinesy"))
        gridLines = true;
    if (flag(t, "gridlinesn"))
        gridLines = false;
    if (flag(t, "prevon"))
        prevNext = true;
    if (flag(t, "prevoff"))
        prevNext = false;
}

// Starts from default visibility, so the picture depends on this theme alone, unlike the widget,
// which carries its flags from theme to theme.
void SampleMonth::paint(QPainter& p, const QRectF& rect, const db::Record& theme,
                        const SampleContent& content, SampleMode mode) {
    SampleVisibility vis;
    vis.apply(theme, mode);
    paint(p, rect, theme, content, vis, mode);
}

// Paints from back to front: page, border, fold, photo, dates background, weekday bar, grid and
// texts. A step moved earlier may be covered by a later fill.
void SampleMonth::paint(QPainter& p, const QRectF& rect, const db::Record& t, const SampleContent& c,
                        const SampleVisibility& vis, SampleMode mode) {
    Q_UNUSED(mode);
    const QTransform tr = pageTransform(rect);
    // Pixels per page unit. Pen widths are multiplied by it and held to at least one pixel, so
    // lines stay visible in a small sample.
    const double s = tr.m11();
    const Grid g = gridFor(c);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QRectF page = tr.mapRect(kPage);
    p.fillRect(page, Qt::white);

    if (vis.noBorderBacking) {
        p.setPen(QPen(QColor(200, 200, 200), std::max(1.0, s * 0.03)));
        p.setBrush(QColor(252, 252, 250));
        p.drawRect(page.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (vis.border)
        p.fillRect(page, c3(t, "bordercolr", "bordercolg", "bordercolb"));
    // These stay null when border pictures are off or cannot be made, and readableText then judges
    // against borderGround.
    QImage topArt, bottomArt; // what the border texts stand on
    if (vis.borderPictures) {
        const QString file = resolvePath(rowText(t, QStringLiteral("imagem")), c.imageRoot);
        topArt = drawSheetArt(p, tr.mapRect(kTopPanel), file);
        bottomArt = drawSheetArt(p, tr.mapRect(kBottomPanel), file);
    }
    const QColor borderGround =
        vis.border ? c3(t, "bordercolr", "bordercolg", "bordercolb") : QColor(Qt::white);

    // Fixed decoration: the fold between the two pages and the hanger hole.
    p.setPen(QPen(QColor(70, 70, 70), std::max(1.0, s * 0.03)));
    p.drawLine(tr.map(QPointF(0, kH / 2)), tr.map(QPointF(kW, kH / 2)));
    p.setBrush(QColor(245, 245, 245));
    p.setPen(QPen(QColor(90, 90, 90), std::max(1.0, s * 0.02)));
    p.drawEllipse(tr.map(QPointF(kW / 2, 0.3)), s * 0.13, s * 0.13);

    if (vis.shadow) {
        // The shadow has the border's size but sits 0.14 units right and down, so with the photo
        // border on only a strip at the right and bottom shows.
        const QRectF sh = tr.mapRect(kPhotoBorder.translated(0.14, 0.14));
        const QImage shadow = cachedImage(c.shadowPath);
        if (!shadow.isNull())
            p.drawImage(sh, shadow);
        else
            p.fillRect(sh, QColor(0, 0, 0, 90));
    }
    if (vis.photoBorder)
        p.fillRect(tr.mapRect(kPhotoBorder), c3(t, "imagebordr", "imagebordg", "imagebordb"));
    drawPhoto(p, tr.mapRect(kPhoto), cachedImage(c.photoPath));

    drawFitted(p, tr, kCaption, c.caption, face(t, "captiontyp"), 0.42,
               readableText(p, tr.mapRect(kCaption), c3(t, "captionr", "captiong", "captionb"), topArt,
                            tr.mapRect(kTopPanel), borderGround),
               Qt::AlignCenter);

    drawFitted(p, tr, kMonthTitle, c.monthTitle, face(t, "monthtype"), 0.8,
               readableText(p, tr.mapRect(kMonthTitle), c3(t, "amopenr", "amopeng", "amopenb"), bottomArt,
                            tr.mapRect(kBottomPanel), borderGround),
               Qt::AlignCenter, QFont::DemiBold);

    if (vis.datesBack)
        p.fillRect(tr.mapRect(kDatesBack), c3(t, "datesbackr", "datesbackg", "datesbackb"));

    const QColor gridColor = c3(t, "gridred", "gridgreen", "gridblue");
    if (vis.weekdayBar) {
        p.setBrush(c3(t, "ahdfillr", "ahdfillg", "ahdfillb"));
        p.setPen(QPen(gridColor, std::max(1.0, s * 0.02)));
        p.drawRect(tr.mapRect(kWeekdayBar));
    }
    // The names are drawn whether or not the bar behind them is visible.
    for (int i = 0; i < 7; ++i) {
        const QRectF cell(kGridLeft + i * kCellW + 0.04, kWeekdayBar.top(), kCellW - 0.08,
                          kWeekdayBar.height());
        drawFitted(p, tr, cell, kWeekdays[i], face(t, "weekstype"), 0.27,
                   c3(t, "adowpenr", "adowpeng", "adowpenb"), Qt::AlignCenter, QFont::DemiBold);
    }
    if (vis.gridLines) {
        p.setPen(QPen(gridColor, std::max(1.0, s * 0.025)));
        for (int i = 1; i <= gridLineCount(g); ++i)
            p.drawLine(tr.map(gridLine(g, i)));
    }
    const QColor dayColor = c3(t, "adatpenr", "adatpeng", "adatpenb");
    for (int d = 1; d <= g.days; ++d) {
        // The number sits in the upper part of its cell: of the 0.84 height, 0.3 is kept free
        // below and 0.05 above.
        const QRectF cell = cellRect(g, d).adjusted(0.1, 0.05, -0.1, -0.3);
        drawFitted(p, tr, cell, QString::number(d), face(t, "daystype"), 0.36, dayColor,
                   Qt::AlignLeft | Qt::AlignTop);
    }
    if (vis.prevNext) {
        drawFitted(p, tr, kPrevLabel, QStringLiteral("Display Previous Month"), face(t, "daystype"), 0.2,
                   dayColor, Qt::AlignLeft | Qt::AlignVCenter);
        drawFitted(p, tr, kNextLabel, QStringLiteral("Display Next Month"), face(t, "daystype"), 0.2,
                   dayColor, Qt::AlignRight | Qt::AlignVCenter);
    }
    drawFitted(p, tr, kCompany, c.company, face(t, "conametype"), 0.42,
               c3(t, "conamer", "conameg", "conameb"), Qt::AlignCenter);
    drawFitted(p, tr, kAddress, c.address, face(t, "coaddtype"), 0.24, c3(t, "coaddr", "coaddg", "coaddb"),
               Qt::AlignCenter);
    drawFitted(p, tr, kSlogan, c.slogan, face(t, "cotagtype"), 0.3, c3(t, "cotagr", "cotagg", "cotagb"),
               Qt::AlignCenter);
    p.restore();
}

// Reverses the page transform and returns the first element that contains the point, so the order
// of tests decides overlaps. Hidden elements are skipped, so the flags must be the ones used for
// painting.
SampleHit SampleMonth::hitTest(const QPointF& pos, const QRectF& rect, const SampleVisibility& vis,
                               SampleMode mode, const SampleContent& content) {
    Q_UNUSED(mode);
    const QTransform tr = pageTransform(rect);
    bool ok = false;
    const QTransform inv = tr.inverted(&ok);
    // A target with no area gives a transform without an inverse, and then nothing is hit.
    if (!ok)
        return {};
    const QPointF u = inv.map(pos);
    if (!kPage.contains(u))
        return {};
    const Grid g = gridFor(content);
    // Lines get a reach of three pixels, but at least 0.06 units. At 20 pixels per unit that is 3
    // / 20 = 0.15 units; above 50 pixels per unit the minimum applies.
    const double tol = std::max(0.06, 3.0 / tr.m11());

    // Texts first (they lie on top), then lines, boxes and the page.
    for (int d = 1; d <= g.days; ++d) {
        const QRectF cell = cellRect(g, d);
        // Covers only the corner where the number stands, leaving the rest of the cell to the
        // background or whatever else lies there.
        if (QRectF(cell.left() + 0.05, cell.top() + 0.05, cell.width() * 0.45, 0.4).contains(u))
            return {SampleElement::DayNumber, d};
    }
    // The area is smaller than the drawn cell, so the bar can still be clicked around and between
    // the names.
    for (int i = 0; i < 7; ++i)
        if (QRectF(kGridLeft + i * kCellW, kWeekdayBar.top(), kCellW, kWeekdayBar.height())
                .adjusted(0.15, 0.1, -0.15, -0.1)
                .contains(u))
            return {SampleElement::WeekdayName, i + 1};
    if (vis.prevNext) {
        if (kPrevLabel.adjusted(0, 0.4, 0, -0.4).contains(u))
            return {SampleElement::PrevMonthLabel, 1};
        if (kNextLabel.adjusted(0, 0.4, 0, -0.4).contains(u))
            return {SampleElement::NextMonthLabel, 1};
    }
    if (kCompany.contains(u))
        return {SampleElement::Company, 1};
    if (kAddress.contains(u))
        return {SampleElement::Address, 1};
    if (kSlogan.contains(u))
        return {SampleElement::Slogan, 1};
    if (vis.gridLines) {
        for (int i = 1; i <= gridLineCount(g); ++i) {
            const QLineF l = gridLine(g, i);
            // A line's rectangle has no width or no height and would contain no point, so it is
            // widened by the tolerance. Where lines cross, the vertical wins because it has the
            // lower index.
            const QRectF box = QRectF(l.p1(), l.p2()).normalized().adjusted(-tol, -tol, tol, tol);
            if (box.contains(u))
                return {SampleElement::GridLine, i};
        }
    }
    if (vis.weekdayBar && kWeekdayBar.contains(u))
        return {SampleElement::WeekdayBar, 1};
    if (vis.datesBack && kDatesBack.contains(u))
        return {SampleElement::DatesBackground, 1};
    // The sides are cut by 1.5 units, as for the caption below, so that the border beside the
    // centred text remains clickable.
    if (kMonthTitle.adjusted(1.5, 0.1, -1.5, -0.1).contains(u))
        return {SampleElement::MonthTitle, 1};
    // Must precede the photo border, whose rectangle encloses the photo.
    if (kPhoto.contains(u))
        return {SampleElement::Photo, 1};
    if (vis.photoBorder && kPhotoBorder.contains(u))
        return {SampleElement::PhotoBorder, 1};
    if (kCaption.adjusted(1.5, 0, -1.5, 0).contains(u))
        return {SampleElement::Caption, 1};
    if (std::abs(u.y() - kH / 2) < tol)
        return {SampleElement::Decoration, 1};
    // The border covers the whole page, so it comes last and takes what no other element claimed.
    // Index 1 is the upper sheet, 2 the lower.
    if (vis.borderPictures)
        return {SampleElement::BorderPicture, u.y() < kH / 2 ? 1 : 2};
    if (vis.border)
        return {SampleElement::CalendarBorder, 1};
    if (vis.noBorderBacking)
        return {SampleElement::Backing, 1};
    return {};
}

SampleMonth::SampleMonth(SampleMode mode, QWidget* parent) : QWidget(parent), mode_(mode) {
    setObjectName(QStringLiteral("samplemonth"));
    setMinimumSize(220, 340);
    setCursor(Qt::PointingHandCursor);
}

void SampleMonth::showTheme(const db::Record& theme) {
    theme_ = theme;
    // The flags build on those of the theme shown before, so an option the new theme leaves unset
    // keeps its last state.
    vis_.apply(theme, mode_);
    update();
}

void SampleMonth::setContent(const SampleContent& c) {
    content_ = c;
    update();
}

// Painting, clicks and pointOf must all use this rectangle, or clicks would miss what is drawn.
// pageTransform letterboxes it again, which changes nothing because it already has the page's
// shape.
QRectF SampleMonth::sampleRect() const {
    return placeRect(QRectF(rect()).adjusted(2, 2, -2, -2));
}

void SampleMonth::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paint(p, sampleRect(), theme_, content_, vis_, mode_);
}

void SampleMonth::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        clickAt(e->position());
}

void SampleMonth::clickAt(const QPointF& pos) {
    const SampleHit hit = hitTest(pos, sampleRect(), vis_, mode_, content_);
    if (hit.element != SampleElement::None)
        emit elementClicked(hit);
}

// Gives a widget position on the element, chosen where hitTest should meet that element first
// rather than one lying over it. It ignores the visibility flags, and out-of-range day, weekday
// and line indexes are clamped.
QPointF SampleMonth::pointOf(SampleElement e, int index) const {
    const QTransform tr = pageTransform(sampleRect());
    const Grid g = gridFor(content_);
    QPointF u;
    switch (e) {
    case SampleElement::DayNumber:
        u = cellRect(g, std::clamp(index, 1, g.days)).topLeft() + QPointF(0.2, 0.2);
        break;
    case SampleElement::WeekdayName:
        u = QPointF(kGridLeft + (std::clamp(index, 1, 7) - 0.5) * kCellW, kWeekdayBar.center().y());
        break;
    case SampleElement::MonthTitle:
        u = kMonthTitle.center();
        break;
    case SampleElement::WeekdayBar:
        // Close to the left edge, because the weekday names start 0.15 units in and are tested
        // before the bar.
        u = QPointF(kWeekdayBar.left() + 0.06, kWeekdayBar.center().y());
        break;
    case SampleElement::GridLine:
        u = gridLine(g, std::clamp(index, 1, gridLineCount(g))).center();
        break;
    case SampleElement::DatesBackground:
        // The lower left corner lies outside the grid, labels and company texts, which would
        // otherwise take the click.
        u = QPointF(kDatesBack.left() + 0.1, kDatesBack.bottom() - 0.1);
        break;
    case SampleElement::CalendarBorder:
    case SampleElement::BorderPicture:
    case SampleElement::Backing:
        // Index 2 picks the lower page, matching hitTest for border pictures; any other index
        // gives the upper left corner.
        u = index == 2 ? QPointF(0.25, kH - 0.25) : QPointF(0.25, 0.25);
        break;
    case SampleElement::PhotoBorder:
        // Within the 0.16 wide frame, since the photo itself would win further in.
        u = QPointF(kPhotoBorder.left() + 0.06, kPhotoBorder.center().y());
        break;
    case SampleElement::Photo:
        u = kPhoto.center();
        break;
    case SampleElement::Caption:
        u = kCaption.center();
        break;
    case SampleElement::Company:
        u = kCompany.center();
        break;
    case SampleElement::Address:
        u = kAddress.center();
        break;
    case SampleElement::Slogan:
        u = kSlogan.center();
        break;
    case SampleElement::PrevMonthLabel:
        u = kPrevLabel.center();
        break;
    case SampleElement::NextMonthLabel:
        u = kNextLabel.center();
        break;
    case SampleElement::Decoration:
        // A point on the fold, two units right of the middle.
        u = QPointF(kW / 2 + 2, kH / 2);
        break;
    case SampleElement::None:
        // Returns the origin directly, without mapping it, as there is no element to point at.
        return {};
    }
    return tr.map(u);
}

} // namespace calendra::themes

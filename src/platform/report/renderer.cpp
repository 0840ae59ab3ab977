#include "platform/report/renderer.h"
#include "platform/core/error.h"
#include "platform/core/host.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include "platform/report/picturecache.h"
#include "platform/report/themeart.h"
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>
#include <memory>

namespace calendra::report {

PreparedLayout::PreparedLayout(Layout layout) : layout_(std::move(layout)) {
    exprs_.reserve(layout_.rows.size());
    pics_.reserve(layout_.rows.size());
    whens_.reserve(layout_.rows.size());
    for (const LayoutObject& o : layout_.rows) {
        whens_.push_back(o.printwhen.trimmed().isEmpty() ? Expression()
                                                         : Expression::parse(o.printwhen, layout_.name));
        const bool text = o.objtype == Label || o.objtype == Field;
        exprs_.push_back(text ? Expression::parse(o.expr, layout_.name) : Expression());
        pics_.push_back(o.objtype == Picture ? Expression::parse(o.picexpr, layout_.name) : Expression());
    }
}

namespace {} // namespace

// One object placed on a page, in ten-thousandths of an inch from the sheet's corner, with what
// drawing it needs fetched beforehand, so that drawing needs neither the host nor the cache.
struct PlannedItem {
    int row = 0;
    QRectF rect;
    QString text;    // labels and fields
    QString picture; // pictures and border pictures: the file as resolved
    QImage image;    // the picture as fetched: pixels or a stand-in; null when there is none
    bool standIn = false;
    QSize full;      // pictures: the picture's own size, oriented
    int tilePpi = 0; // sheet pictures: a tile's pixels an inch (0: it covers the sheet)
    QRectF shown;    // a covering sheet picture's stand-in: the part of the picture it holds
    QColor pen;      // texts: the colour that reads on their ground, when not their own
    QRectF band;     // texts: a band behind them (device pixels) where no colour reads
    QColor bandColor;
    double pointSize = 0; // texts: the size a scaled field shrank to so it fits; 0: its own
};

struct PlannedPages::Data {
    Layout layout;
    double dpiX = 96, dpiY = 96;
    std::vector<std::vector<PlannedItem>> pages; // the pages to draw
    int pageCount = 0;                           // of the run, drawn or not
};

namespace {

using Item = PlannedItem;

QFont fontOf(const LayoutObject& o) {
    QFont f;
    const QString face = o.fontface.trimmed();
    if (!face.isEmpty())
        f.setFamily(face);
    const double scale = o.typescale > 0 ? o.typescale : 1;
    f.setPointSizeF((o.fontsize > 0 ? o.fontsize : 10) * scale);
    f.setBold(o.fontstyle == 1 || o.fontstyle == 3);
    f.setItalic(o.fontstyle == 2 || o.fontstyle == 3);
    return f;
}

int textFlags(const LayoutObject& o) {
    int flags = Qt::AlignTop | Qt::TextWordWrap;
    switch (o.align) {
    case Align::Right:
        flags |= Qt::AlignRight;
        break;
    case Align::Center:
        flags |= Qt::AlignHCenter;
        break;
    default:
        flags |= Qt::AlignLeft;
        break;
    }
    return flags;
}

QString resolvePicture(const QString& given) {
    const QString p = given.trimmed();
    if (p.isEmpty())
        return {};
    if (QDir::isAbsolutePath(p))
        return p;
    return Paths::resolve(p);
}

QString rtrimmedLine(const QString& s) {
    int n = int(s.size());
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

// How a text prints in its box: word-wrapped lines (a carriage return or line feed ends one), a
// line that holds a tab hanging its wrapped lines at the tab (a list's numbers stand in a column
// of their own, right-aligned, their texts beside them), and only whole lines: a line that would
// reach below the box is left out and the last line shown ends in an ellipsis, as does a line too
// wide for the box. The first line always prints. Positions are in the device's pixels from the
// box's top-left corner.
struct TextLine {
    QString text;
    QPointF at; // the line's left end at its top
    double width = 0;
};
struct TextPlan {
    std::vector<TextLine> lines;
    double ascent = 0, descent = 0;
    bool shortened = false;
};

TextPlan planText(const QString& text, const QFont& font, const QPaintDevice* dev, const QSizeF& box,
                  Align align, bool limitHeight) {
    TextPlan out;
    const QFontMetricsF fm(font, const_cast<QPaintDevice*>(dev));
    out.ascent = fm.ascent();
    out.descent = fm.descent();
    // The first line's top is the box's top, as QPainter::drawText lays a top-aligned text; the
    // leading goes between lines.
    const double step = fm.lineSpacing();
    const double slack = fm.descent(); // descenders may reach this far below a tight box
    const QStringList paras = text.split(QLatin1Char('\n'));
    double prefixW = 0;
    for (const QString& p : paras)
        if (const int tab = p.indexOf(QLatin1Char('\t')); tab >= 0)
            prefixW = std::max(prefixW, fm.horizontalAdvance(p.left(tab)));
    const double indent = prefixW > 0 ? prefixW + fm.horizontalAdvance(QLatin1Char(' ')) * 1.5 : 0;
    struct Pending {
        QString text;
        double x, avail;
        bool prefix;
    };
    std::vector<Pending> all;
    for (const QString& p : paras) {
        const int tab = p.indexOf(QLatin1Char('\t'));
        const QString body = tab >= 0 ? p.mid(tab + 1) : p;
        const double x = tab >= 0 ? indent : 0, avail = std::max(1.0, box.width() - x);
        if (tab >= 0)
            all.push_back({p.left(tab), prefixW - fm.horizontalAdvance(p.left(tab)), prefixW, true});
        QTextLayout layout(body, font, const_cast<QPaintDevice*>(dev));
        QTextOption opt;
        opt.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(opt);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(avail);
            all.push_back({rtrimmedLine(body.mid(line.textStart(), line.textLength())), x, avail, false});
            any = true;
        }
        layout.endLayout();
        if (!any)
            all.push_back({QString(), x, avail, false});
    }
    int row = 0;
    const QChar ellipsis(0x2026);
    for (size_t i = 0; i < all.size(); ++i) {
        const Pending& p = all[i];
        const double y = row * step;
        if (limitHeight && row > 0 && y + fm.ascent() + fm.descent() > box.height() + slack) {
            out.shortened = true;
            // The last line shown says that more follows.
            for (auto it = out.lines.rbegin(); it != out.lines.rend(); ++it) {
                if (it->text.isEmpty())
                    continue;
                QString s = it->text + ellipsis;
                const double avail = box.width() - it->at.x();
                if (fm.horizontalAdvance(s) > avail)
                    s = fm.elidedText(it->text + QLatin1String("  "), Qt::ElideRight, avail);
                it->text = s;
                it->width = fm.horizontalAdvance(s);
                break;
            }
            break;
        }
        QString s = p.text;
        double w = fm.horizontalAdvance(s);
        if (w > p.avail + slack) { // a word longer than the line
            s = fm.elidedText(s, Qt::ElideRight, p.avail);
            w = fm.horizontalAdvance(s);
            out.shortened = true;
        }
        double x = p.x;
        if (!p.prefix) {
            if (align == Align::Right)
                x += p.avail - w;
            else if (align == Align::Center)
                x += (p.avail - w) / 2;
        }
        out.lines.push_back({s, QPointF(x, y), w});
        // A number's column shares its row with the first line of its text.
        if (!p.prefix)
            ++row;
    }
    // Blank lines at the end print nothing.
    while (!out.lines.empty() && out.lines.back().text.isEmpty())
        out.lines.pop_back();
    return out;
}

class Run {
  public:
    Run(const PreparedLayout& pl, Host& host, const QPaintDevice* dev, const RenderOptions& opt)
        : pl_(pl), l_(pl.layout()), host_(host), dev_(dev), opt_(opt) {
        dpiX_ = dev ? dev->logicalDpiX() : 96;
        dpiY_ = dev ? dev->logicalDpiY() : 96;
        // An image's whole dots per inch can be far from its own (7 for 7.5): place by the exact one.
        if (dev && dev->devType() == QInternal::Image) {
            const auto* img = static_cast<const QImage*>(dev);
            if (img->dotsPerMeterX() > 0 && img->dotsPerMeterY() > 0) {
                dpiX_ = img->dotsPerMeterX() * 0.0254;
                dpiY_ = img->dotsPerMeterY() * 0.0254;
            }
        }
        for (int i = 0; i < l_.rows.size(); ++i)
            bands_[static_cast<int>(l_.rows[i].band)].push_back(i);
        if (!opt.pictures) {
            ownCache_ = std::make_unique<PictureCache>();
            cache_ = ownCache_.get();
        } else {
            cache_ = opt.pictures;
        }
    }

    // The pages planned, and the pictures of those to draw fetched.
    std::shared_ptr<PlannedPages::Data> run() {
        plan();
        auto out = std::make_shared<PlannedPages::Data>();
        out->layout = l_;
        out->dpiX = dpiX_;
        out->dpiY = dpiY_;
        out->pageCount = static_cast<int>(pages_.size());
        for (int p = 0; p < static_cast<int>(pages_.size()); ++p) {
            if (opt_.onlyPage && opt_.onlyPage != p + 1)
                continue;
            page_ = p + 1;
            for (Item& it : pages_[p])
                fetch(it);
            for (size_t i = 0; i < pages_[p].size(); ++i)
                readable(pages_[p], i);
            out->pages.push_back(std::move(pages_[p]));
        }
        return out;
    }

  private:
    bool bandUsed(Band b) const { return l_.bandHeightOf(b) > 0 || !bands_[static_cast<int>(b)].empty(); }

    // The band's objects for the current row, and the band's height once stretching fields grew.
    std::vector<Item> instance(Band b, double* height) {
        const std::vector<int>& rows = bands_[static_cast<int>(b)];
        std::vector<Item> items;
        items.reserve(rows.size());
        struct Growth {
            double bottom, by;
        };
        std::vector<Growth> growths;
        for (int r : rows) {
            const LayoutObject& o = l_.rows[r];
            if (const Expression& when = pl_.printWhen(r); !when.isEmpty() && !truthy(when.evaluate(host_)))
                continue;
            Item it;
            it.row = r;
            it.rect = QRectF(o.hpos, o.vpos, o.width, o.height);
            if (o.objtype == Label || o.objtype == Field) {
                // A carriage return ends a line, as the day texts and lists write them.
                it.text = rtrimmed(displayText(pl_.expr(r).evaluate(host_)))
                              .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                              .replace(QLatin1Char('\r'), QLatin1Char('\n'));
                if (o.objtype == Field && o.stretch && !it.text.isEmpty() && o.width > 0) {
                    const QFontMetricsF fm(fontOf(o), dev_);
                    const QRectF need =
                        fm.boundingRect(QRectF(0, 0, o.width * dpiX_ / 10000.0, 1e7), textFlags(o), it.text);
                    const double needed = need.height() * 10000.0 / dpiY_;
                    if (needed > o.height)
                        growths.push_back({double(o.vpos + o.height), needed - o.height});
                    it.rect.setHeight(std::max<double>(o.height, needed));
                }
            } else if (o.objtype == Picture) {
                const Expression& e = pl_.picture(r);
                it.picture = resolvePicture(e.isEmpty() ? o.picture : displayText(e.evaluate(host_)));
            } else if (o.objtype == Rectangle) {
                it.picture = resolvePicture(o.fillpicture);
            }
            items.push_back(it);
        }
        // Objects below a field that grew move down with it.
        double maxGrowth = 0;
        for (Item& it : items) {
            const LayoutObject& o = l_.rows[it.row];
            double shift = 0;
            for (const Growth& g : growths)
                if (o.vpos >= g.bottom)
                    shift = std::max(shift, g.by);
            it.rect.translate(0, shift);
        }
        for (const Growth& g : growths)
            maxGrowth = std::max(maxGrowth, g.by);
        *height = l_.bandHeightOf(b) + maxGrowth;
        return items;
    }

    void place(Band b) {
        double h = 0;
        std::vector<Item> items = instance(b, &h);
        for (Item& it : items) {
            it.rect.translate(0, y_);
            pages_.back().push_back(std::move(it));
        }
        y_ += h;
    }

    double footerTop() const { return l_.pageHeight - l_.bandHeightOf(Band::PageFooter); }

    void startPage() {
        pages_.emplace_back();
        y_ = 0;
        detailsOnPage_ = 0;
        if (pages_.size() == 1 && bandUsed(Band::Title))
            place(Band::Title);
        if (bandUsed(Band::PageHeader))
            place(Band::PageHeader);
    }

    void finishPage() {
        if (!bandUsed(Band::PageFooter))
            return;
        y_ = footerTop();
        place(Band::PageFooter);
    }

    void detail() {
        if (!bandUsed(Band::Detail))
            return;
        double h = 0;
        std::vector<Item> items = instance(Band::Detail, &h);
        if (detailsOnPage_ > 0 && y_ + h > footerTop()) {
            finishPage();
            startPage();
        }
        for (Item& it : items) {
            it.rect.translate(0, y_);
            pages_.back().push_back(std::move(it));
        }
        y_ += h;
        ++detailsOnPage_;
    }

    void plan() {
        db::Cursor* driver = nullptr;
        if (!opt_.driver.isEmpty()) {
            driver = host_.session().cursor(opt_.driver);
            if (!driver)
                throw Error(QStringLiteral("Layout \"%1\": the driving table \"%2\" is not open")
                                .arg(l_.name, opt_.driver));
        } else {
            driver = host_.session().selected();
        }
        startPage();
        if (!driver) {
            detail();
        } else {
            // The driving table keeps its row position, whatever happens during the run.
            struct Keep {
                db::Cursor* c;
                bool atEof;
                qint64 recno;
                ~Keep() {
                    if (atEof) {
                        c->goBottom();
                        if (!c->eof())
                            c->skip();
                    } else {
                        c->go(recno);
                    }
                }
            } keep{driver, driver->eof(), driver->recno()};
            for (driver->goTop(); !driver->eof(); driver->skip())
                detail();
        }
        if (bandUsed(Band::Summary)) {
            double h = 0;
            instance(Band::Summary, &h); // measured only; placed below
            if (y_ + h > footerTop() && (detailsOnPage_ > 0)) {
                finishPage();
                startPage();
            }
            place(Band::Summary);
        }
        finishPage();
    }

    QRectF px(const QRectF& r) const {
        return QRectF(r.x() * dpiX_ / 10000.0, r.y() * dpiY_ / 10000.0, r.width() * dpiX_ / 10000.0,
                      r.height() * dpiY_ / 10000.0);
    }

    // A scaled text that would overflow its box (a theme with large sizes) shrinks until it fits,
    // never below the theme's own size. The same text in the same font and box (a day number, a
    // weekday name, page after page) is measured once.
    void shrinkToFit(QFont& f, const LayoutObject& o, const QRectF& box, const QString& text) const {
        thread_local QHash<QString, double> fitted;
        const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                                .arg(f.key())
                                .arg(o.fontsize, 0, 'g', 17)
                                .arg(textFlags(o))
                                .arg(box.width(), 0, 'g', 17)
                                .arg(box.height(), 0, 'g', 17)
                                .arg(dpiX_, 0, 'g', 17)
                                .arg(dpiY_, 0, 'g', 17)
                                .arg(text);
        if (const auto it = fitted.constFind(key); it != fitted.constEnd()) {
            f.setPointSizeF(*it);
            return;
        }
        if (fitted.size() > 20000)
            fitted.clear();
        fitOnce(f, o, box, text);
        fitted.insert(key, f.pointSizeF());
    }

    void fitOnce(QFont& f, const LayoutObject& o, const QRectF& box, const QString& text) const {
        for (int i = 0; i < 16; ++i) {
            const QFontMetricsF fm(f, dev_);
            const QRectF need = fm.boundingRect(QRectF(0, 0, box.width(), 1e7), textFlags(o), text);
            if (need.height() <= box.height() * 1.1 && need.width() <= box.width() + 1)
                return;
            const double next = f.pointSizeF() * 0.92;
            if (next <= o.fontsize) {
                f.setPointSizeF(o.fontsize);
                return;
            }
            f.setPointSizeF(next);
        }
    }

    // What drawing the item needs: the picture at the size it is placed, and the size a scaled
    // field's text fits in (measured here, where the fonts of earlier pages are at hand).
    void fetch(Item& it) {
        const LayoutObject& o = l_.rows[it.row];
        if (o.objtype == Field && !o.stretch && o.typescale > 1 && !it.text.isEmpty()) {
            QFont f = fontOf(o);
            shrinkToFit(f, o, px(it.rect), it.text);
            it.pointSize = f.pointSizeF();
        } else if (o.objtype == Rectangle && !it.picture.isEmpty())
            fetchSheetPicture(it);
        else if (o.objtype == Picture)
            fetchPicture(it, o, px(it.rect));
    }

    // The theme's picture laid on the sheet as report::SheetArt says (tiled, or covering the
    // sheet), as the screens show it; none when the file cannot be read.
    void fetchSheetPicture(Item& it) {
        const QSize full = cache_->orientedSize(it.picture);
        if (!full.isValid() || full.isEmpty())
            return;
        it.full = full;
        it.tilePpi = tileResolutionOf(it.picture);
        const QRectF sheet = px(QRectF(0, 0, l_.pageWidth, l_.pageHeight));
        const double cap = std::min<double>(opt_.maxPictureDpi, std::max(dpiX_, dpiY_));
        const SheetArt art{full, it.tilePpi};
        const QSize need = art.pixelsFor(sheet, dpiX_, dpiY_, cap);
        // A stand-in (a PDF file's picture, put in once per file) is drawn whole at each place, seen
        // through the clip; a picture that covers the sheet goes in without what overhangs it.
        QRectF part(0, 0, 1, 1);
        if (it.tilePpi <= 0) {
            const QRectF place = art.places(sheet, dpiX_, dpiY_, sheet).value(0);
            const QRectF on = place.intersected(sheet);
            if (!on.isEmpty())
                part = QRectF((on.x() - place.x()) / place.width(), (on.y() - place.y()) / place.height(),
                              on.width() / place.width(), on.height() / place.height());
        }
        const QImage marker = cache_->standIn(it.picture, need, part);
        if (!marker.isNull() && it.tilePpi <= 0)
            it.shown = part;
        it.standIn = !marker.isNull();
        it.image = it.standIn ? marker : cache_->pixels(it.picture, need); // parts of it: the pixels
    }

    // A text reads on what it stands on (4.5 : 1 with a margin), whatever colours the theme gave:
    // on a filled rectangle, a theme's picture or the bare sheet, the text takes the least darker or
    // lighter shade of its colour that reads, or, where no colour reads on all of a busy picture, a
    // band of the picture's own tone behind it. Texts on a photo are left as the layout has them.
    void readable(std::vector<Item>& items, size_t i) {
        Item& it = items[i];
        const LayoutObject& o = l_.rows[it.row];
        if ((o.objtype != Label && o.objtype != Field) || it.text.trimmed().isEmpty())
            return;
        QFont f = fontOf(o);
        if (it.pointSize > 0)
            f.setPointSizeF(it.pointSize);
        const QRectF box = px(it.rect);
        const QRectF ink =
            QFontMetricsF(f, dev_)
                .boundingRect(QRectF(box.topLeft(), QSizeF(box.width(), 1e7)), textFlags(o), it.text)
                .intersected(box);
        if (ink.isEmpty())
            return;
        auto apply = [&](const std::vector<QColor>& ground) {
            const QColor own(o.penred, o.pengreen, o.penblue);
            const Legible l = legibleOn(own, ground);
            if (l.pen != own)
                it.pen = l.pen;
            if (l.band.isValid()) {
                const double pad = QFontMetricsF(f, dev_).height() * 0.15;
                it.band = ink.adjusted(-pad, -pad / 2, pad, pad / 2);
                it.bandColor = l.band;
            }
        };
        for (size_t k = i; k-- > 0;) {
            const Item& g = items[k];
            const LayoutObject& go = l_.rows[g.row];
            if ((go.objtype != Rectangle && go.objtype != Picture) || !px(g.rect).contains(ink.center()))
                continue;
            if (go.objtype == Picture)
                return;
            std::vector<QColor> ground;
            if (!g.picture.isEmpty() && !g.full.isEmpty()) {
                const QRectF sheet = px(QRectF(0, 0, l_.pageWidth, l_.pageHeight));
                const SheetArt art{g.full, g.tilePpi};
                const QImage pic = cache_->pixels(g.picture, art.pixelsFor(sheet, dpiX_, dpiY_, 40));
                if (pic.isNull())
                    continue;
                for (int sy = 0; sy < 8; ++sy)
                    for (int sx = 0; sx < 24; ++sx) {
                        const QPointF at(ink.left() + ink.width() * (sx + 0.5) / 24,
                                         ink.top() + ink.height() * (sy + 0.5) / 8);
                        const QList<QRectF> places =
                            art.places(sheet, dpiX_, dpiY_, QRectF(at, QSizeF(0.01, 0.01)));
                        if (places.isEmpty())
                            continue;
                        const QRectF& pl = places.first();
                        const int x =
                            std::clamp(int((at.x() - pl.x()) / pl.width() * pic.width()), 0, pic.width() - 1);
                        const int y = std::clamp(int((at.y() - pl.y()) / pl.height() * pic.height()), 0,
                                                 pic.height() - 1);
                        ground.push_back(pic.pixelColor(x, y));
                    }
            } else if (go.fillpat == 1) {
                ground.push_back(QColor(go.fillred, go.fillgreen, go.fillblue));
            }
            if (ground.empty())
                continue; // an outline: the text stands on what lies below it
            apply(ground);
            return;
        }
        apply({}); // the bare sheet
    }

    void fetchPicture(Item& it, const LayoutObject& o, const QRectF& frame) {
        const QString& path = it.picture;
        if (path.isEmpty() || frame.width() <= 0 || frame.height() <= 0)
            return;
        const QSize full = cache_->orientedSize(path);
        if (!full.isValid() || full.isEmpty()) {
            unreadable(path);
            return;
        }
        it.full = full;
        const double cap = std::min<double>(opt_.maxPictureDpi, std::max(dpiX_, dpiY_));
        auto need = [&](const QSizeF& devicePx) { // pixels the picture needs at this placement
            return QSize(std::max(1, int(std::ceil(devicePx.width() / dpiX_ * cap))),
                         std::max(1, int(std::ceil(devicePx.height() / dpiY_ * cap))));
        };
        switch (o.scaling) {
        case Scaling::Stretch:
            it.image = cache_->picture(path, need(frame.size()), page_);
            break;
        case Scaling::Keep: {
            const double s = std::min(frame.width() / full.width(), frame.height() / full.height());
            it.image = cache_->picture(path, need(QSizeF(full.width() * s, full.height() * s)), page_);
            break;
        }
        case Scaling::Fill: {
            // Scaled to cover the frame, aspect kept, centred; what overhangs is cut off.
            const double s = std::max(frame.width() / full.width(), frame.height() / full.height());
            const QSizeF size(full.width() * s, full.height() * s);
            const QRectF crop = coverCrop(full, frame.size());
            const QRectF shown(crop.x() / full.width(), crop.y() / full.height(), crop.width() / full.width(),
                               crop.height() / full.height());
            it.image = cache_->standIn(path, need(size), shown,
                                       page_); // a PDF file's picture of the part that shows
            it.standIn = !it.image.isNull();
            if (!it.standIn)
                it.image = cache_->pixels(path, need(size)); // a part of it: the pixels
            return;                                          // nothing shows when it cannot be read
        }
        case Scaling::Clip: {
            // The picture at its own size (a pixel is 1/96 inch), cut at the frame.
            const QRectF dest(frame.topLeft(),
                              QSizeF(full.width() * dpiX_ / 96.0, full.height() * dpiY_ / 96.0));
            if (dest.intersected(frame).isEmpty())
                return;
            it.image = cache_->pixels(path, need(dest.size())); // a part of it: the pixels
            break;
        }
        }
        if (it.image.isNull())
            unreadable(path);
    }

    void unreadable(const QString& path) {
        if (!opt_.unreadable)
            return;
        PictureFault fault = cache_->lastFault();
        if (fault == PictureFault::None)
            fault = PictureFault::Damaged;
        for (const UnreadablePicture& u : *opt_.unreadable)
            if (u.page == page_ && u.path == path)
                return;
        opt_.unreadable->push_back({page_, path, fault});
    }

    const PreparedLayout& pl_;
    const Layout& l_;
    Host& host_;
    const QPaintDevice* dev_;
    const RenderOptions& opt_;
    double dpiX_ = 96, dpiY_ = 96;
    std::array<std::vector<int>, bandCount> bands_;
    std::unique_ptr<PictureCache> ownCache_;
    PictureCache* cache_ = nullptr;
    std::vector<std::vector<Item>> pages_;
    double y_ = 0;
    int detailsOnPage_ = 0;
    int page_ = 0; // the page whose pictures are fetched
};

// Draws planned items; needs neither the host nor the picture cache, so it can run on any thread.
class Paint {
  public:
    Paint(const PlannedPages::Data& d, QPainter& painter)
        : l_(d.layout), dpiX_(d.dpiX), dpiY_(d.dpiY), painter_(painter) {}

    QRectF px(const QRectF& r) const {
        return QRectF(r.x() * dpiX_ / 10000.0, r.y() * dpiY_ / 10000.0, r.width() * dpiX_ / 10000.0,
                      r.height() * dpiY_ / 10000.0);
    }

    QPen penOf(const LayoutObject& o) const {
        if (o.pensize <= 0)
            return Qt::NoPen;
        QPen pen(QColor(o.penred, o.pengreen, o.penblue), o.pensize * dpiX_ / 72.0);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }

    // The page's boxes that show the theme's picture, drawn together where nothing between them
    // in the page's order lies under a later one: the picture is laid once over all of them, not
    // once for each box (a page of day cells on the picture would draw it tens of times).
    void prepare(const std::vector<Item>& items) {
        art_.assign(items.size(), ArtRole::None);
        shapes_.assign(items.size(), QPainterPath());
        auto isArt = [&](const Item& it) {
            return l_.rows[it.row].objtype == Rectangle && !it.picture.isEmpty() && !it.image.isNull();
        };
        int leader = -1;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!isArt(items[i]))
                continue;
            const QRectF r = px(items[i].rect);
            bool joins = leader >= 0 && items[i].image.cacheKey() == items[size_t(leader)].image.cacheKey();
            for (size_t m = size_t(std::max(leader, 0)) + 1; joins && m < i; ++m)
                if (!isArt(items[m]) && px(items[m].rect).intersects(r))
                    joins = false;
            if (!joins) {
                leader = int(i);
                art_[i] = ArtRole::Leader;
                shapes_[i].setFillRule(Qt::WindingFill); // the boxes' union
            } else {
                art_[i] = ArtRole::Member;
            }
            shapes_[size_t(leader)].addPath(shapeOf(items[i], r));
        }
    }

    void draw(const Item& it, size_t index) {
        role_ = index < art_.size() ? art_[index] : ArtRole::None;
        shape_ = role_ == ArtRole::Leader ? &shapes_[index] : nullptr;
        draw(it);
    }

    void draw(const Item& it) {
        const LayoutObject& o = l_.rows[it.row];
        const QRectF r = px(it.rect);
        painter_.save();
        switch (o.objtype) {
        case Label:
        case Field:
            if (!it.text.isEmpty()) {
                QFont f = fontOf(o);
                if (it.pointSize > 0)
                    f.setPointSizeF(it.pointSize);
                painter_.setFont(f);
                if (!it.band.isEmpty())
                    painter_.fillRect(it.band, it.bandColor);
                painter_.setPen(it.pen.isValid() ? it.pen : QColor(o.penred, o.pengreen, o.penblue));
                // Whole lines only: what does not fit the box is left out, visibly (an ellipsis).
                const TextPlan tp = planText(it.text, f, painter_.device(), r.size(), o.align,
                                             !(o.objtype == Field && o.stretch));
                for (const TextLine& line : tp.lines)
                    if (!line.text.isEmpty())
                        painter_.drawText(r.topLeft() + line.at + QPointF(0, tp.ascent), line.text);
            }
            break;
        case Line:
            if (o.pensize > 0) {
                painter_.setPen(penOf(o));
                painter_.drawLine(r.topLeft(), r.bottomRight());
            }
            break;
        case Rectangle:
            painter_.setRenderHint(QPainter::Antialiasing, o.radius > 0);
            painter_.setPen(penOf(o));
            painter_.setBrush(o.fillpat == 1 ? QBrush(QColor(o.fillred, o.fillgreen, o.fillblue)) : QBrush());
            if (!it.picture.isEmpty() && sheetPicture(it, r, o.radius)) {
                painter_.setBrush(Qt::NoBrush); // the picture stands in for the fill; the outline stays
                if (painter_.pen().style() == Qt::NoPen)
                    break;
            }
            if (o.radius > 0)
                painter_.drawRoundedRect(r, o.radius * dpiX_ / 10000.0, o.radius * dpiY_ / 10000.0);
            else
                painter_.drawRect(r);
            break;
        case Picture:
            drawPicture(o, it, r);
            break;
        default:
            break;
        }
        painter_.restore();
    }

  private:
    enum class ArtRole { None, Leader, Member };

    QPainterPath shapeOf(const Item& it, const QRectF& r) const {
        QPainterPath path;
        const int radius = l_.rows[it.row].radius;
        if (radius > 0)
            path.addRoundedRect(r, radius * dpiX_ / 10000.0, radius * dpiY_ / 10000.0);
        else
            path.addRect(r);
        return path;
    }

    // The sheet picture seen through the rectangle `r` (with the boxes drawn with it). False when
    // the file could not be read.
    bool sheetPicture(const Item& it, const QRectF& r, int radius) {
        const QImage& img = it.image;
        if (img.isNull())
            return false;
        if (role_ == ArtRole::Member)
            return true; // laid with the box that leads it
        const QRectF sheet = px(QRectF(0, 0, l_.pageWidth, l_.pageHeight));
        QPainterPath area;
        if (shape_)
            area = *shape_;
        else if (radius > 0)
            area.addRoundedRect(r, radius * dpiX_ / 10000.0, radius * dpiY_ / 10000.0);
        else
            area.addRect(r);
        if (it.standIn && !it.shown.isEmpty()) { // the part of the covering picture on the sheet
            const QRectF place = SheetArt{it.full, it.tilePpi}.places(sheet, dpiX_, dpiY_, sheet).value(0);
            painter_.save();
            painter_.setClipPath(area, Qt::IntersectClip);
            painter_.drawImage(QRectF(place.x() + it.shown.x() * place.width(),
                                      place.y() + it.shown.y() * place.height(),
                                      it.shown.width() * place.width(), it.shown.height() * place.height()),
                               img);
            painter_.restore();
            return true;
        }
        // Only the places under the boxes are drawn, so a border strip costs no more than its area.
        SheetArt{it.full, it.tilePpi}.draw(painter_, img, sheet, dpiX_, dpiY_, area, it.standIn);
        return true;
    }

    std::vector<ArtRole> art_;
    std::vector<QPainterPath> shapes_;
    ArtRole role_ = ArtRole::None;
    const QPainterPath* shape_ = nullptr;

    void drawPicture(const LayoutObject& o, const Item& it, const QRectF& frame) {
        const QImage& img = it.image;
        if (img.isNull() || frame.width() <= 0 || frame.height() <= 0)
            return;
        const QSize full = it.full;
        painter_.setRenderHint(QPainter::SmoothPixmapTransform);
        switch (o.scaling) {
        case Scaling::Stretch:
            painter_.drawImage(frame, img);
            break;
        case Scaling::Keep: {
            const double s = std::min(frame.width() / full.width(), frame.height() / full.height());
            const QSizeF size(full.width() * s, full.height() * s);
            painter_.drawImage(QRectF(frame.center() - QPointF(size.width() / 2, size.height() / 2), size),
                               img);
            break;
        }
        case Scaling::Fill: {
            if (it.standIn) {
                painter_.drawImage(frame, img); // a PDF file's picture of the part that shows
                break;
            }
            // The crop in the picture's pixels, brought to the pixels fetched.
            const QRectF crop = coverCrop(full, frame.size());
            const double fx = img.width() / double(full.width()), fy = img.height() / double(full.height());
            painter_.drawImage(frame, img,
                               QRectF(crop.x() * fx, crop.y() * fy, crop.width() * fx, crop.height() * fy));
            break;
        }
        case Scaling::Clip: {
            const QRectF dest(frame.topLeft(),
                              QSizeF(full.width() * dpiX_ / 96.0, full.height() * dpiY_ / 96.0));
            const QRectF visible = dest.intersected(frame);
            if (visible.isEmpty())
                break;
            const double fx = img.width() / dest.width(), fy = img.height() / dest.height();
            const QRect part = QRectF((visible.x() - dest.x()) * fx, (visible.y() - dest.y()) * fy,
                                      visible.width() * fx, visible.height() * fy)
                                   .toAlignedRect()
                                   .intersected(img.rect());
            painter_.drawImage(visible, img.copy(part));
            break;
        }
        }
    }

    const Layout& l_;
    double dpiX_, dpiY_;
    QPainter& painter_;
};

} // namespace

PlannedPages::PlannedPages() = default;
PlannedPages::~PlannedPages() = default;
PlannedPages::PlannedPages(PlannedPages&&) noexcept = default;
PlannedPages& PlannedPages::operator=(PlannedPages&&) noexcept = default;
PlannedPages::PlannedPages(const PlannedPages&) = default;
PlannedPages& PlannedPages::operator=(const PlannedPages&) = default;

int PlannedPages::pageCount() const {
    return d_ ? d_->pageCount : 0;
}

void PlannedPages::draw(QPainter& painter) const {
    if (!d_)
        return;
    Paint paint(*d_, painter);
    for (size_t p = 0; p < d_->pages.size(); ++p) {
        if (p > 0) {
            if (auto* paged = dynamic_cast<QPagedPaintDevice*>(painter.device()))
                paged->newPage();
        }
        paint.prepare(d_->pages[p]);
        for (size_t i = 0; i < d_->pages[p].size(); ++i)
            paint.draw(d_->pages[p][i], i);
    }
}

std::vector<PrintedText> PlannedPages::texts() const {
    std::vector<PrintedText> out;
    if (!d_)
        return out;
    // A device of the planned resolution for the fonts' metrics.
    QImage metrics(1, 1, QImage::Format_RGB32);
    metrics.setDotsPerMeterX(int(std::lround(d_->dpiX / 0.0254)));
    metrics.setDotsPerMeterY(int(std::lround(d_->dpiY / 0.0254)));
    for (size_t p = 0; p < d_->pages.size(); ++p)
        for (const Item& it : d_->pages[p]) {
            const LayoutObject& o = d_->layout.rows[it.row];
            if ((o.objtype != Label && o.objtype != Field) || it.text.isEmpty())
                continue;
            QFont f = fontOf(o);
            if (it.pointSize > 0)
                f.setPointSizeF(it.pointSize);
            const double sx = 10000.0 / d_->dpiX, sy = 10000.0 / d_->dpiY;
            const QSizeF box(it.rect.width() / sx, it.rect.height() / sy);
            const TextPlan tp =
                planText(it.text, f, &metrics, box, o.align, !(o.objtype == Field && o.stretch));
            PrintedText t;
            t.page = int(p) + 1;
            t.row = it.row;
            t.box = it.rect;
            t.text = it.text;
            const QFontInfo info(f);
            t.family = info.family();
            t.fixedPitch = info.fixedPitch();
            t.pointSize = f.pointSizeF();
            t.descent = tp.descent * sy;
            t.shortened = tp.shortened;
            for (const TextLine& line : tp.lines)
                if (!line.text.isEmpty())
                    t.lines.push_back(QRectF(it.rect.x() + line.at.x() * sx, it.rect.y() + line.at.y() * sy,
                                             line.width * sx, (tp.ascent + tp.descent) * sy));
            out.push_back(std::move(t));
        }
    return out;
}

PlannedPages plan(const PreparedLayout& layout, Host& host, const QPaintDevice* metrics,
                  const RenderOptions& options) {
    PlannedPages out;
    out.d_ = Run(layout, host, metrics, options).run();
    return out;
}

int render(const PreparedLayout& layout, Host& host, QPainter& painter, const RenderOptions& options) {
    const PlannedPages pages = plan(layout, host, painter.device(), options);
    pages.draw(painter);
    return pages.pageCount();
}

int render(const Layout& layout, Host& host, QPainter& painter, const RenderOptions& options) {
    return render(PreparedLayout(layout), host, painter, options);
}

QImage renderImage(const Layout& layout, Host& host, QSize box, int page, const RenderOptions& options) {
    const double wIn = layout.pageWidth / 10000.0, hIn = layout.pageHeight / 10000.0;
    const double dpi = std::min(box.width() / wIn, box.height() / hIn);
    if (dpi <= 0)
        return {};
    QImage img(std::max(1, int(std::lround(wIn * dpi))), std::max(1, int(std::lround(hIn * dpi))),
               QImage::Format_RGB32);
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    QPainter p(&img);
    RenderOptions o = options;
    o.onlyPage = std::max(1, page);
    render(layout, host, p, o);
    p.end();
    return img;
}

} // namespace calendra::report

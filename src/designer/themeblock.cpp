/*
 * Reads a theme's look from a row of a settings cursor and shows it on the preview widgets of a
 * designer. lookupTheme() finds the row and themeLookOf() turns it into a ThemeLook, which
 * ThemeBlock::display() spreads over border, pictures and title. The title comes last, because its
 * ground depends on which border the theme left visible; titleOnSheet() tells where it prints and
 * showTitleOn() picks a pen that can be read there. The widgets a block points to may be null, and
 * each is tested before use.
 */
#include "designer/themeblock.h"
#include "designer/photoslot.h"
#include "platform/core/error.h"
#include "platform/db/padding.h"
#include "platform/report/layout.h"
#include "platform/report/themeart.h"
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace calendra::designer {

ShapeBox::ShapeBox(const QString& objectName, QWidget* parent, int curvature)
    : QFrame(parent), curvature_(curvature) {
    setObjectName(objectName);
    // Clicks pass through the shape to the widget beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeBox::setFillColor(const QColor& c) {
    fill_ = c;
    update();
}

void ShapeBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, curvature_ > 0);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(fill_);
    if (curvature_ > 0)
        p.drawRoundedRect(rect().adjusted(0, 0, -1, -1), curvature_, curvature_);
    else
        p.drawRect(rect().adjusted(0, 0, -1, -1));
}

SwatchButton::SwatchButton(const QString& objectName, QWidget* parent) : QAbstractButton(parent) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void SwatchButton::setFillColor(const QColor& c) {
    fill_ = c;
    update();
}

void SwatchButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(fill_);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) { // where the keyboard is, as on any button
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // One pixel stays clear between outline and focus line: in a button 20 wide they run at 0
        // and 19, and at 2 and 17.
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

namespace {
QColor rgb(const db::Cursor& c, const char* r, const char* g, const char* b) {
    auto v = [&](const char* f) {
        // Rounded and then held to what QColor accepts: 127.6 gives 128 and 300 gives 255. A value
        // that is no number counts as 0.
        return qBound(0, qRound(c.value(QString::fromLatin1(f)).toDouble()), 255);
    };
    return QColor(v(r), v(g), v(b));
}
} // namespace

// The fields are read whether or not the cursor stands on a row, so a caller has to look at found.
// Picture and font names are trimmed because display() tests them for being empty, and a field of
// blanks must pass as empty; the theme name keeps its blanks.
ThemeLook themeLookOf(const db::Cursor& c) {
    ThemeLook t;
    t.found = !c.eof();
    t.name = c.value(QStringLiteral("themename")).toString();
    t.border = rgb(c, "bordercolr", "bordercolg", "bordercolb");
    t.picture = c.value(QStringLiteral("imagem")).toString().trimmed();
    t.photoBorder = rgb(c, "imagebordr", "imagebordg", "imagebordb");
    t.title = rgb(c, "amopenr", "amopeng", "amopenb");
    t.monthFont = c.value(QStringLiteral("monthtype")).toString().trimmed();
    t.caption = rgb(c, "captionr", "captiong", "captionb");
    t.captionFont = c.value(QStringLiteral("captiontyp")).toString().trimmed();
    t.captionSize = c.value(QStringLiteral("captionsiz")).toDouble();
    t.captionStyle = qRound(c.value(QStringLiteral("captionsty")).toDouble());
    t.typeA = qRound(c.value(QStringLiteral("bordertypa")).toDouble());
    t.typeB = qRound(c.value(QStringLiteral("bordertypb")).toDouble());
    t.typeC = qRound(c.value(QStringLiteral("bordertypc")).toDouble());
    return t;
}

// The predicate holds its own copy of the name and may outlive the argument. Exact ignores blanks
// on both sides, and Right compares both names after unpadded(). The remaining rule takes a stored
// name that begins with the given one: "Bl" finds "Blue", and an empty name fits every record.
db::RowPredicate themeMatcher(const QString& name, ThemeMatch match) {
    if (match == ThemeMatch::Exact) {
        const QString want = name.trimmed();
        return [want](const db::Record& r) {
            return r.value(QStringLiteral("themename")).toString().trimmed() == want;
        };
    }
    if (match == ThemeMatch::Right) {
        const QString want = db::unpadded(name);
        return [want](const db::Record& r) {
            return db::unpadded(r.value(QStringLiteral("themename")).toString()) == want;
        };
    }
    return [name](const db::Record& r) {
        return r.value(QStringLiteral("themename")).toString().startsWith(name);
    };
}

// Moves the caller's cursor and leaves it where locate() stopped.
ThemeLook lookupTheme(db::Cursor& csettings, const QString& name, ThemeMatch match) {
    csettings.locate(themeMatcher(name, match));
    return themeLookOf(csettings);
}

namespace {

// The resolution (pixels an inch) the title's ground is sampled at, as the page samples its picture.
constexpr double kSampleDpi = 40;

// The scale (pixels an inch) of a border box of `box` that stands for `sheet`.
double boxScale(QSize box, QSizeF sheet) {
    // The larger ratio makes the scaled sheet cover the box both ways: a box of 200 by 200 for a
    // sheet of 8 by 10 inches gives 25 and 20, so 25 is used and the sheet becomes 200 by 250. The
    // sheet must not be empty, as its sides are divisors.
    return std::max(box.width() / sheet.width(), box.height() / sheet.height());
}

// The whole sheet at `scale` pixels an inch.
QSize wholeSheet(QSizeF sheet, double scale) {
    return {int(std::ceil(sheet.width() * scale)), int(std::ceil(sheet.height() * scale))};
}

} // namespace

// These are the sizes display() requests from sheetArtImage(): the box, the whole sheet at the
// box's scale and, for a sampled title, the sheet at 40 pixels an inch (340 by 440 for 8.5 by 11
// inches). A size changed there has to change here as well.
QVector<QSize> ThemeBlock::artSizes(QSize box, QSizeF sheet, bool titleSampled) {
    if (box.isEmpty() || sheet.isEmpty())
        return {};
    QVector<QSize> sizes{box, wholeSheet(sheet, boxScale(box, sheet))};
    if (titleSampled)
        sizes << wholeSheet(sheet, kSampleDpi);
    return sizes;
}

void ThemeBlock::display(const ThemeLook& look,
                         const std::function<QString(const QString&)>& resolvePicture) const {
    if (border)
        border->setFillColor(look.border);
    if (border2)
        border2->setFillColor(look.border);
    // The border picture is laid on its box as it prints on the sheet the box stands for (tiled,
    // or covering it), decoded at the size that needs.
    const QString file =
        look.picture.isEmpty() ? QString() : (resolvePicture ? resolvePicture(look.picture) : look.picture);
    QImage art; // the border picture as its first box shows it
    for (QLabel* l : {picture, picture2}) {
        if (!l)
            continue;
        const QImage img = file.isEmpty() ? QImage() : report::sheetArtImage(file, l->size(), sheet);
        if (img.isNull())
            l->clear();
        else
            l->setPixmap(QPixmap::fromImage(img));
        if (art.isNull())
            art = img;
    }
    if (photoBorder)
        photoBorder->setFillColor(look.photoBorder);
    auto showPictures = [&](bool on) {
        if (picture)
            picture->setVisible(on);
        if (picture2)
            picture2->setVisible(on);
    };
    // The three flags are tested in turn and do not exclude each other, so the last one set wins:
    // with typeA and typeC both 1, border and pictures end up hidden. With none set, visibility
    // stays as it was.
    if (look.typeA == 1) {
        if (border)
            border->setVisible(true);
        showPictures(false);
    }
    if (look.typeB == 1) {
        if (border)
            border->setVisible(false);
        showPictures(true);
    }
    if (look.typeC == 1) {
        if (border)
            border->setVisible(false);
        showPictures(false);
    }

    if (title) {
        // The font has to be in place before the title is measured further down.
        if (setsTitleFont && !look.monthFont.isEmpty()) {
            QFont f = title->font();
            f.setFamily(look.monthFont);
            title->setFont(f);
        }
        // The title shows on what it prints on, the border as the choice above left it (its
        // picture, its colour or the bare sheet), in the colour the printed page gives it there.
        auto shows = [](const QWidget* w) { // not hidden, or shown with its page
            // Qt also reports a child as hidden when its page has not been shown yet; the explicit
            // mark tells that case from a widget hidden on purpose.
            return w && (!w->isHidden() || !w->testAttribute(Qt::WA_WState_ExplicitShowHide));
        };
        const bool onPicture = shows(picture) && !art.isNull();
        const bool onColour = shows(border);
        QImage ground; // the border picture where the title prints, at the border box's scale
        std::vector<QColor> under;
        if (onPicture) {
            const double scale = boxScale(picture->size(), sheet);
            const TitlePlace at = titleOnSheet();
            const QImage whole = report::sheetArtImage(file, wholeSheet(sheet, scale), sheet);
            // Cuts the title's piece out of the sheet at the box's scale: at 24 pixels an inch, a
            // title 1 inch in and 0.5 inch down starts at (24, 12). If the whole sheet cannot be
            // had, the box's own picture serves, from its top left.
            ground = whole.isNull()
                         ? art
                         : whole.copy(QRect(QPoint(qRound(at.box.x() * scale), qRound(at.box.y() * scale)),
                                            title->size()));
            // Without a place and type size from the layout, under stays empty and showTitleOn()
            // samples the ground it paints.
            if (!whole.isNull() && !at.box.isEmpty() && at.points > 0) {
                // The letters as the page prints them (its box and type size), measured in inches.
                constexpr double dpi = 300;
                // This single pixel is never drawn on. It carries the resolution, so that the
                // metrics come out at 300 dots an inch, where 36 points measure 150 pixels.
                QImage device(1, 1, QImage::Format_RGB32);
                device.setDotsPerMeterX(int(dpi / 0.0254));
                device.setDotsPerMeterY(int(dpi / 0.0254));
                QFont f = title->font();
                f.setPointSizeF(at.points);
                const QRectF box(at.box.topLeft() * dpi, at.box.size() * dpi);
                // The huge height lets wrapped text run to its full length; the intersection then
                // cuts it to the part the printed box holds.
                const QRectF ink =
                    QFontMetricsF(f, &device)
                        .boundingRect(QRectF(box.topLeft(), QSizeF(box.width(), 1e7)),
                                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title->text())
                        .intersected(box);
                const QImage coarse = report::sheetArtImage(file, wholeSheet(sheet, kSampleDpi), sheet);
                // Leads from 300 dots an inch to the 40 of the coarse sheet: x = 600 becomes 80.
                const double k = kSampleDpi / dpi;
                // Takes 24 by 8 points, each at the middle of its cell. The clamps keep points
                // near the sheet's edge inside the image, where rounding could put them one pixel
                // out.
                if (!ink.isEmpty() && !coarse.isNull())
                    for (int sy = 0; sy < 8; ++sy)
                        for (int sx = 0; sx < 24; ++sx)
                            under.push_back(coarse.pixelColor(
                                std::clamp(int((ink.left() + ink.width() * (sx + 0.5) / 24) * k), 0,
                                           coarse.width() - 1),
                                std::clamp(int((ink.top() + ink.height() * (sy + 0.5) / 8) * k), 0,
                                           coarse.height() - 1)));
            }
        }
        // The border colour is also the ground beneath a picture and shows where the picture
        // leaves it uncovered. White stands for the bare sheet.
        showTitleOn(onColour || onPicture ? look.border : QColor(Qt::white), ground, look.title, under);
    }
    if (shown)
        shown(look);
}

// Returns the title's box in inches and its type size in points. The cache is shared by all blocks
// and has no lock, so calls belong on one thread.
ThemeBlock::TitlePlace ThemeBlock::titleOnSheet() const {
    if (titleLayout.isEmpty())
        return {};
    // Read from the layout file the page prints with, once a version of the file.
    static QHash<QString, TitlePlace> known;
    const QString path = report::Layout::pathFor(titleLayout);
    const QFileInfo fi(path);
    // The file's time is part of the key, so a layout saved again is read anew.
    const QString key = path + QLatin1Char('|') + QString::number(fi.lastModified().toMSecsSinceEpoch());
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    TitlePlace place;
    try {
        for (const report::LayoutObject& o : report::Layout::open(titleLayout).rows) {
            const QString e = o.expr.trimmed().toLower();
            // The first field whose expression begins with one of these names is taken as the
            // title; the expression was lowered, so the names must stay in lower case.
            if (o.objtype == report::Field && (e.startsWith(QLatin1String("host.pickedmonth")) ||
                                               e.startsWith(QLatin1String("months.mo_name")) ||
                                               e.startsWith(QLatin1String("trim(host.pickedmonthname)")))) {
                // Layout units are 10000 to the inch, so an hpos of 12500 is 1.25 inches.
                place.box = QRectF(o.hpos / 10000.0, o.vpos / 10000.0, o.width / 10000.0, o.height / 10000.0);
                place.points = o.fontsize * o.typescale;
                break;
            }
        }
    } catch (const Error&) {
        // No layout to read: the sheet's top left stands for it.
    }
    // A failed read is kept too, so a layout that cannot be opened is not tried again at every
    // display.
    known.insert(key, place);
    return place;
}

void ThemeBlock::showTitleOn(const QColor& flat, const QImage& art, const QColor& colour,
                             const std::vector<QColor>& under) const {
    // At least one pixel each way, since an empty image could be neither painted on nor sampled.
    const QSize size = title->size().expandedTo(QSize(1, 1));
    QImage ground(size, QImage::Format_RGB32);
    ground.fill(flat);
    if (!art.isNull()) {
        QPainter p(&ground);
        p.drawImage(QPoint(0, 0), art, QRect(QPoint(0, 0), size));
    }
    // The ground under the title's letters, sampled as the printed page samples its own.
    const QFontMetricsF fm(title->font());
    const QRectF box(QPointF(0, 0), QSizeF(size));
    const QRectF ink =
        fm.boundingRect(box, int(title->alignment()) | Qt::TextSingleLine, title->text()).intersected(box);
    // Samples handed in come from the sheet at print size and go first. Otherwise the same grid is
    // laid over the ground painted here: letters 48 pixels wide from x = 10 are read at 11, 13 and
    // so on to 57.
    std::vector<QColor> samples = under;
    if (samples.empty() && !ink.isEmpty())
        for (int sy = 0; sy < 8; ++sy)
            for (int sx = 0; sx < 24; ++sx)
                samples.push_back(ground.pixelColor(
                    std::clamp(int(ink.left() + ink.width() * (sx + 0.5) / 24), 0, size.width() - 1),
                    std::clamp(int(ink.top() + ink.height() * (sy + 0.5) / 8), 0, size.height() - 1)));
    // A title without text has no letters to sample under, and legibleOn() still gets one colour
    // to judge by.
    if (samples.empty())
        samples.push_back(flat);
    const report::Legible l = report::legibleOn(colour, samples);
    // The band must be painted before the ground becomes the title's brush. A line height of 20
    // widens it by 3 pixels at the sides and 1.5 above and below.
    if (l.band.isValid()) {
        const double pad = fm.height() * 0.15;
        QPainter p(&ground);
        p.fillRect(ink.adjusted(-pad, -pad / 2, pad, pad / 2), l.band);
    }
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, l.pen);
    // The ground has the title's own size, so as a brush it fills the label once. After a resize
    // it would repeat or be cut until the title is displayed again.
    pal.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(ground)));
    title->setPalette(pal);
    title->setAutoFillBackground(true);
}

void ThemeBlock::refreshThemeBox(const QString& name) const {
    if (themeBox)
        themeBox->setText(name);
}

// The order matters: the theme is reread straight after openChooser(), which therefore has to
// return with the choice already made, and the name is set before its look is fetched and shown.
void runThemeEdit(const ThemeEditSteps& s) {
    s.save();
    s.openChooser();
    const QString name = s.rereadTheme();
    s.setTheme(name);
    s.display(s.lookup(name));
}

} // namespace calendra::designer

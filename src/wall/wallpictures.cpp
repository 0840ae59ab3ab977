/*
 * Draws the wall designer's pictures with QPainter and hands them out as cached pixmaps.
 * wallPixmap() loads the named file and, when that gives nothing, asks renderWallPicture(), which
 * picks a painter by name: binder() for the rings, sheet() for full pages, icon() for small
 * pictures. The helpers below them measure mostly in fractions of the rectangle they are given, so
 * a picture can be drawn at other sizes. The cache is a plain static without a lock and holds
 * QPixmaps, so calls belong on the GUI thread.
 */
#include "wall/wallpictures.h"
#include "wall/wallconfig.h"
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace calendra::wall {

namespace {

const QColor kPaper(252, 252, 250);
const QColor kInk(70, 76, 92);
const QColor kPhotoA(96, 150, 196);
const QColor kPhotoB(168, 206, 150);

// Leaves the painter with no pen and a yellow brush, so whatever is drawn after it has to set its
// own; both callers draw the photo last.
void photo(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, kPhotoA);
    g.setColorAt(1, kPhotoB);
    p.fillRect(r, g);
    // A hill and a sun, so a box reads as a photo.
    QPainterPath hill;
    hill.moveTo(r.left(), r.bottom());
    // The curve rises only halfway to its control point: that lies 45% down the box, the base at
    // 100%, so the hill's top is at 72.5%.
    hill.quadTo(r.center().x(), r.top() + r.height() * 0.45, r.right(), r.bottom());
    p.fillPath(hill, QColor(80, 130, 80, 170));
    // The sun's size follows the shorter side. In a 100 by 60 box d is 10.8, and starting 1.6 d
    // from the right edge leaves a gap of 0.6 d, about 6.5.
    const double d = qMin(r.width(), r.height()) * 0.18;
    p.setBrush(QColor(250, 230, 120));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(r.right() - d * 1.6, r.top() + d * 0.5, d, d));
}

// The top 16% is the title band; below it come seven columns and six rows. Six rows hold any
// month: 31 days starting in the last column need 6 + 31 = 37 cells, more than the 35 of five
// rows.
void datesGrid(QPainter& p, const QRectF& r) {
    p.setPen(QPen(kInk, 1));
    const double titleH = r.height() * 0.16;
    p.fillRect(QRectF(r.left() + r.width() * 0.3, r.top() + titleH * 0.2, r.width() * 0.4, titleH * 0.6),
               kInk);
    const QRectF g(r.left(), r.top() + titleH, r.width(), r.height() - titleH);
    for (int i = 0; i <= 7; ++i)
        p.drawLine(QPointF(g.left() + g.width() * i / 7, g.top()),
                   QPointF(g.left() + g.width() * i / 7, g.bottom()));
    for (int j = 0; j <= 6; ++j)
        p.drawLine(QPointF(g.left(), g.top() + g.height() * j / 6),
                   QPointF(g.right(), g.top() + g.height() * j / 6));
}

// The ring is half as wide as the picture and centred; only its grey depends on cover. At 22 by 30
// its outline runs from x 5.5 to 16.5, with a dark dot of radius 2.64 centred at (11, 21.6).
QImage binder(const QSize& size, bool cover) {
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cover ? QColor(60, 60, 64) : QColor(110, 110, 118), size.width() * 0.16));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(size.width() * 0.25, 2, size.width() * 0.5, size.height() - 4),
                      size.width() * 0.2, size.width() * 0.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(size.width() / 2.0, size.height() * 0.72), size.width() * 0.12,
                  size.width() * 0.12);
    return img;
}

QImage sheet(const QSize& size, const std::function<void(QPainter&, const QRectF&)>& draw) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(kPaper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(4, 4, size.width() - 8, size.height() - 8);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawRect(r);
    draw(p, r.adjusted(r.width() * 0.08, r.height() * 0.06, -r.width() * 0.08, -r.height() * 0.06));
    return img;
}

void textLines(QPainter& p, const QRectF& r, int lines) {
    for (int i = 0; i < lines; ++i) {
        // A bar starts in the middle of its slot and takes 35% of it, so it ends at 85% and leaves
        // a gap before the next. Bars 5, 10 and so on are shorter, like the ends of paragraphs.
        const double y = r.top() + r.height() * (i + 0.5) / lines;
        const double w = r.width() * ((i % 5 == 4) ? 0.6 : 0.95);
        p.fillRect(QRectF(r.left(), y, w, qMax(1.0, r.height() / lines * 0.35)), QColor(150, 156, 170));
    }
}

QImage icon(const QString& name, const QSize& size) {
    QImage img(size, QImage::Format_ARGB32);
    img.fill(name.endsWith(QLatin1String(".jpg")) ? QColor(Qt::white) : QColor(Qt::transparent));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(2, 2, size.width() - 4, size.height() - 4);
    // Width over 16, but at least 1.5: a 32-pixel picture gets a pen of 2, and below 24 pixels the
    // minimum applies.
    p.setPen(QPen(kInk, qMax(1.5, size.width() / 16.0)));
    if (name == QLatin1String("help.jpg")) {
        p.setBrush(QColor(60, 120, 200));
        p.drawEllipse(r);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPixelSize(int(r.height() * 0.7));
        f.setBold(true);
        p.setFont(f);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
    } else if (name == QLatin1String("save.jpg")) {
        p.setBrush(QColor(70, 110, 170));
        p.drawRoundedRect(r, 3, 3);
        p.fillRect(QRectF(r.left() + r.width() * 0.25, r.top() + 2, r.width() * 0.5, r.height() * 0.35),
                   Qt::white);
        p.fillRect(QRectF(r.left() + r.width() * 0.2, r.bottom() - r.height() * 0.4, r.width() * 0.6,
                          r.height() * 0.35),
                   QColor(230, 230, 230));
    } else if (name == QLatin1String("print.jpg")) {
        p.setBrush(QColor(220, 220, 225));
        p.drawRect(QRectF(r.left(), r.top() + r.height() * 0.35, r.width(), r.height() * 0.4));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.35));
        p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.65, r.width() * 0.6,
                          r.height() * 0.33));
    } else if (name == QLatin1String("dates.gif")) {
        p.setBrush(Qt::white);
        p.drawRect(r);
        datesGrid(p, r.adjusted(2, 2, -2, -2));
    } else {
        p.setBrush(Qt::white);
        p.drawRect(r);
        photo(p, r.adjusted(3, 3, -3, -3));
    }
    return img;
}

} // namespace

// An invalid size, which the default argument gives, selects the picture's own: 22 by 30 for the
// rings, 220 by 300 for the sheets, 32 by 32 for the icons.
QImage renderWallPicture(const QString& name, const QSize& wanted) {
    if (name == QLatin1String("bindersingle.gif") || name == QLatin1String("bindercover.gif"))
        return binder(wanted.isValid() ? wanted : QSize(22, 30), name == QLatin1String("bindercover.gif"));
    const QSize s = wanted.isValid() ? wanted : QSize(220, 300);
    if (name == QLatin1String("phonenumberdirectory.jpg"))
        return sheet(s, [](QPainter& p, const QRectF& r) {
            p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.08), kInk);
            for (int c = 0; c < 2; ++c)
                textLines(p,
                          QRectF(r.left() + c * r.width() * 0.52, r.top() + r.height() * 0.14,
                                 r.width() * 0.46, r.height() * 0.84),
                          18);
        });
    if (name == QLatin1String("annual1.jpg"))
        return sheet(s, [](QPainter& p, const QRectF& r) {
            for (int i = 0; i < 12; ++i) {
                // Cells run row by row in 3 columns and 4 rows: 4 is column 1, row 1 and 7 is
                // column 1, row 2. These two stay empty for the photo below, which spans both.
                const int col = i % 3, rowi = i / 3;
                const QRectF cell(r.left() + col * r.width() / 3 + 3, r.top() + rowi * r.height() / 4 + 3,
                                  r.width() / 3 - 6, r.height() / 4 - 6);
                if (i == 4 || i == 7)
                    continue;
                datesGrid(p, cell);
            }
            photo(p, QRectF(r.left() + r.width() / 3 + 3, r.top() + r.height() / 4 + 3, r.width() / 3 - 6,
                            r.height() / 2 - 6));
        });
    if (name == QLatin1String("yearoftext.jpg"))
        return sheet(s, [](QPainter& p, const QRectF& r) {
            p.fillRect(QRectF(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.06), kInk);
            textLines(p, QRectF(r.left(), r.top() + r.height() * 0.12, r.width(), r.height() * 0.86), 24);
        });
    if (name == QLatin1String("3columntext.jpg"))
        return sheet(s, [](QPainter& p, const QRectF& r) {
            for (int c = 0; c < 3; ++c)
                textLines(p, QRectF(r.left() + c * r.width() / 3, r.top(), r.width() / 3 - 6, r.height()),
                          24);
        });
    static const QStringList icons{QStringLiteral("help.jpg"), QStringLiteral("save.jpg"),
                                   QStringLiteral("print.jpg"), QStringLiteral("dates.gif"),
                                   QStringLiteral("picturesetes.gif")};
    if (icons.contains(name))
        return icon(name, wanted.isValid() ? wanted : QSize(32, 32));
    return {};
}

QPixmap wallPixmap(const QString& name) {
    // Each picture is read or drawn once while its file stays as it is: every page and every
    // opening of the designer shows the same rings, thumbnails and button pictures.
    static QHash<QString, QPixmap> made;
    const QString path = wallImage(name);
    const QFileInfo fi(path);
    // A replaced file changes its time or size and so its key, and is loaded afresh. A missing
    // file's key is the name after a bar; once the file appears, the path key takes over.
    const QString key =
        fi.exists()
            ? QStringLiteral("%1|%2|%3").arg(path).arg(fi.lastModified().toMSecsSinceEpoch()).arg(fi.size())
            : QStringLiteral("|") + name;
    if (auto hit = made.constFind(key); hit != made.constEnd())
        return *hit;
    QPixmap pm(path);
    // Also reached when the file exists but cannot be decoded. A null result for an unknown name
    // is cached like any other.
    if (pm.isNull())
        pm = QPixmap::fromImage(renderWallPicture(name));
    made.insert(key, pm);
    return pm;
}

} // namespace calendra::wall

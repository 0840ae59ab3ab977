#include "designer/themeblock.h"
#include "designer/photoslot.h"
#include "platform/db/padding.h"
#include "platform/report/themeart.h"
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace calendra::designer {

ShapeBox::ShapeBox(const QString& objectName, QWidget* parent, int curvature)
    : QFrame(parent), curvature_(curvature) {
    setObjectName(objectName);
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
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

namespace {
QColor rgb(const db::Cursor& c, const char* r, const char* g, const char* b) {
    auto v = [&](const char* f) {
        return qBound(0, qRound(c.value(QString::fromLatin1(f)).toDouble()), 255);
    };
    return QColor(v(r), v(g), v(b));
}
} // namespace

ThemeLook themeLookOf(const db::Cursor& c) {
    ThemeLook t;
    t.found = !c.eof();
    t.name = c.value(QStringLiteral("themename")).toString();
    t.border = rgb(c, "bordercolr", "bordercolg", "bordercolb");
    t.picture = c.value(QStringLiteral("imagem")).toString().trimmed();
    t.photoBorder = rgb(c, "imagebordr", "imagebordg", "imagebordb");
    t.title = rgb(c, "amopenr", "amopeng", "amopenb");
    t.monthFont = c.value(QStringLiteral("monthtype")).toString().trimmed();
    t.typeA = qRound(c.value(QStringLiteral("bordertypa")).toDouble());
    t.typeB = qRound(c.value(QStringLiteral("bordertypb")).toDouble());
    t.typeC = qRound(c.value(QStringLiteral("bordertypc")).toDouble());
    return t;
}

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

ThemeLook lookupTheme(db::Cursor& csettings, const QString& name, ThemeMatch match) {
    csettings.locate(themeMatcher(name, match));
    return themeLookOf(csettings);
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
        if (setsTitleFont && !look.monthFont.isEmpty()) {
            QFont f = title->font();
            f.setFamily(look.monthFont);
            title->setFont(f);
        }
        // The title shows on what it prints on, the border as the choice above left it (its
        // picture, its colour or the bare sheet), in the colour the printed page gives it there.
        auto shows = [](const QWidget* w) { // not hidden, or shown with its page
            return w && (!w->isHidden() || !w->testAttribute(Qt::WA_WState_ExplicitShowHide));
        };
        const bool onPicture = shows(picture) && !art.isNull();
        const bool onColour = shows(border);
        showTitleOn(onColour || onPicture ? look.border : QColor(Qt::white), onPicture ? art : QImage(),
                    look.title);
    }
}

void ThemeBlock::showTitleOn(const QColor& flat, const QImage& art, const QColor& colour) const {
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
    std::vector<QColor> samples;
    if (!ink.isEmpty())
        for (int sy = 0; sy < 8; ++sy)
            for (int sx = 0; sx < 24; ++sx)
                samples.push_back(ground.pixelColor(
                    std::clamp(int(ink.left() + ink.width() * (sx + 0.5) / 24), 0, size.width() - 1),
                    std::clamp(int(ink.top() + ink.height() * (sy + 0.5) / 8), 0, size.height() - 1)));
    if (samples.empty())
        samples.push_back(flat);
    const report::Legible l = report::legibleOn(colour, samples);
    if (l.band.isValid()) {
        const double pad = fm.height() * 0.15;
        QPainter p(&ground);
        p.fillRect(ink.adjusted(-pad, -pad / 2, pad, pad / 2), l.band);
    }
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, l.pen);
    pal.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(ground)));
    title->setPalette(pal);
    title->setAutoFillBackground(true);
}

void ThemeBlock::refreshThemeBox(const QString& name) const {
    if (themeBox)
        themeBox->setText(name);
}

void runThemeEdit(const ThemeEditSteps& s) {
    s.save();
    s.openChooser();
    const QString name = s.rereadTheme();
    s.setTheme(name);
    s.display(s.lookup(name));
}

} // namespace calendra::designer

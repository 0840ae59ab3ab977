#include "designer/themeblock.h"
#include "designer/photoslot.h"
#include "platform/db/padding.h"
#include "platform/report/themeart.h"
#include <QPainter>
#include <QPixmap>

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
    t.caption = rgb(c, "captionr", "captiong", "captionb");
    t.captionFont = c.value(QStringLiteral("captiontyp")).toString().trimmed();
    t.captionSize = c.value(QStringLiteral("captionsiz")).toDouble();
    t.captionStyle = qRound(c.value(QStringLiteral("captionsty")).toDouble());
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
    for (QLabel* l : {picture, picture2}) {
        if (!l)
            continue;
        const QImage img = file.isEmpty() ? QImage() : report::sheetArtImage(file, l->size(), sheet);
        if (img.isNull())
            l->clear();
        else
            l->setPixmap(QPixmap::fromImage(img));
    }
    if (photoBorder)
        photoBorder->setFillColor(look.photoBorder);
    if (title) {
        // The themes set the month title on their border colour, so the title shows on it here too.
        QPalette pal = title->palette();
        pal.setColor(QPalette::WindowText, look.title);
        pal.setColor(QPalette::Window, look.border);
        title->setPalette(pal);
        title->setAutoFillBackground(true);
        if (setsTitleFont && !look.monthFont.isEmpty()) {
            QFont f = title->font();
            f.setFamily(look.monthFont);
            title->setFont(f);
        }
    }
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
    if (shown)
        shown(look);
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

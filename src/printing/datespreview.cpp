/*
 * Shows a small mock-up of the calendar's dates page in the colours, typefaces and choices of the
 * current theme. build() creates the parts once as child widgets, and their object names are the
 * link to the rest: the setters and repaintpage() find the parts by name and restyle them from the
 * `csettings` row, with the sponsor texts taken from `days`. A click on a colourable part runs
 * pickColor(), which writes the chosen colour to the theme row and repaints. repaintpage()
 * remembers that row's number in themeRecno_, so it has to run on a theme before a click can
 * change a colour.
 */
#include "printing/datespreview.h"
#include "platform/core/host.h"
#include "platform/core/paths.h"
#include "platform/core/picturefile.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include "platform/report/themeart.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

namespace calendra::printing {

PreviewShape::PreviewShape(QWidget* parent) : QWidget(parent) {}

void PreviewShape::setFill(const QColor& c) {
    fill_ = c;
    update();
}
void PreviewShape::setOutline(const QColor& c) {
    outline_ = c;
    update();
}

void PreviewShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fill_);
    if (outline_.isValid()) {
        p.setPen(outline_);
        // An outline one pixel wide is drawn at the far edge of its rectangle, so without the -1
        // the right and bottom sides would fall outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PreviewShape::mouseReleaseEvent(QMouseEvent* e) {
    // Only a release inside the shape counts, so pressing and then dragging off cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

PreviewLabel::PreviewLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText); // captions and titles are the user's text, never markup
}

void PreviewLabel::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

namespace {
constexpr int kW = 430, kH = 590;
// Top left corner of the day grid, the cell size and the weekday bar's height. The grid spans x 24
// to 402 and y 214 to 464, and the bar sits directly above it from y 192.
const int kGridX = 24, kGridY = 214, kCellW = 54, kCellH = 50, kBarH = 22;

QColor rgb(const db::Cursor& c, const char* r, const char* g, const char* b) {
    // Fractions are cut off and values outside 0 to 255 are pulled to the nearer end: 300 becomes
    // 255 and -5 becomes 0.
    auto n = [&](const char* f) { return std::clamp(int(c.value(QLatin1String(f)).toDouble()), 0, 255); };
    return QColor(n(r), n(g), n(b));
}
bool flag(const db::Cursor& c, const char* f) {
    // Only a value whose whole part is 1 is on; 0, 2 and other numbers count as off.
    return int(c.value(QLatin1String(f)).toDouble()) == 1;
}

void textColor(QWidget* w, const QColor& c) {
    QPalette pal = w->palette();
    // WindowText is the palette role a QLabel draws its text with; the rest of the palette stays
    // as it was.
    pal.setColor(QPalette::WindowText, c);
    w->setPalette(pal);
}
void face(QWidget* w, const QString& family) {
    QFont f = w->font();
    // An empty family keeps the typeface the widget has now, which may come from the theme shown
    // before. Size and weight stay as build() set them.
    if (!family.isEmpty())
        f.setFamily(family);
    w->setFont(f);
}
} // namespace

DatesPreview::DatesPreview(Host& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName(QStringLiteral("datespreview"));
    setFixedSize(kW, kH);
    // The parts have only their built-in colours until repaintpage() is called; the constructor
    // does not read the theme.
    build();
}

// Creation order is stacking order, since later children lie over earlier ones: border, sheet,
// shadow, photo, dates box, bar, grid and texts. Moving a block can hide parts or take clicks away
// from them. The names and number ranges given here are repeated in repaintpage().
void DatesPreview::build() {
    auto shape = [this](const QString& name, QRect r, QColor fill = Qt::white) {
        auto* s = new PreviewShape(this);
        s->setObjectName(name);
        s->setGeometry(r);
        s->setFill(fill);
        return s;
    };
    auto label = [this](const QString& name, const QString& text, QRect r, int pt, bool bold = false,
                        Qt::Alignment align = Qt::AlignCenter) {
        auto* l = new PreviewLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(r);
        QFont f = l->font();
        f.setPointSizeF(pt);
        f.setBold(bold);
        l->setFont(f);
        l->setAlignment(align);
        return l;
    };
    auto image = [this](const QString& name, QRect r) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setGeometry(r);
        // The pixmap is stretched to the label's rectangle, whatever its own proportions.
        l->setScaledContents(true);
        return l;
    };

    // Calendar border as a colour, or as a picture in two halves, under the sheet.
    connect(shape(QStringLiteral("Shape48"), rect(), QColor(38, 62, 92)), &PreviewShape::clicked, this,
            ui::guarded([this] { pickColor("bordercolr", "bordercolg", "bordercolb"); }));
    image(QStringLiteral("Image2"), QRect(0, 0, kW, kH / 2));
    // The lower half takes kH - kH / 2, so the two halves still cover the full height if kH
    // becomes odd.
    image(QStringLiteral("Image3"), QRect(0, kH / 2, kW, kH - kH / 2));
    // Fixed drawing: the sheet and its 24 binding holes. The sheet starts below the photo, so
    // the month title and the caption stand on the border, as on the printed dates page.
    shape(QStringLiteral("Shape17"), QRect(10, 156, kW - 20, kH - 166));
    // The holes are named Shape19 to Shape42 and run from x 22 to x 390 in steps of 16.
    for (int i = 0; i < 24; ++i)
        shape(QStringLiteral("Shape%1").arg(19 + i), QRect(22 + i * 16, 18, 7, 7), QColor(70, 70, 70));
    // The shadow lies under the dates box, showing at its right and lower edges.
    auto* shadow = new QLabel(this);
    shadow->setObjectName(QStringLiteral("Image4"));
    shadow->move(kGridX - 2, kGridY - kBarH - 2);
    const QString shadowFile = QDir(Paths::sources()).filePath(QStringLiteral("images/shadow.jpg"));
    // Without the file the label stays empty and the preview works without a shadow.
    if (QFileInfo::exists(shadowFile)) {
        shadow->setPixmap(QPixmap(shadowFile));
        shadow->adjustSize();
    }
    // Photo, its border and the caption; the month title.
    connect(shape(QStringLiteral("Shape16"), QRect(22, 40, 150, 112), QColor(38, 62, 92)),
            &PreviewShape::clicked, this,
            ui::guarded([this] { pickColor("imagebordr", "imagebordg", "imagebordb"); }));
    // Lies 4 pixels inside Shape16 on all sides, so the photo border shows, and takes clicks, only
    // as that rim.
    image(QStringLiteral("Image1"), QRect(26, 44, 142, 104));
    label(QStringLiteral("Label1"), QStringLiteral("January"), QRect(184, 40, 230, 50), 26, true,
          Qt::AlignLeft | Qt::AlignVCenter);
    auto* cap = label(QStringLiteral("Label49"), QString(), QRect(184, 96, 230, 56), 10, false,
                      Qt::AlignLeft | Qt::AlignTop);
    cap->setWordWrap(true);
    shape(QStringLiteral("Line9"), QRect(22, 162, kW - 44, 1), QColor(120, 120, 120));
    // Dates box, weekday bar with its names, grid lines, day numbers.
    shape(QStringLiteral("Shape99"),
          QRect(kGridX - 8, kGridY - kBarH - 8, 7 * kCellW + 16, kBarH + 5 * kCellH + 16),
          QColor(242, 238, 228));
    // Made before the weekday names so that they stand on it; they are separate labels and do not
    // vanish when the bar is hidden.
    auto* bar = shape(QStringLiteral("Shape14"), QRect(kGridX, kGridY - kBarH, 7 * kCellW, kBarH),
                      QColor(38, 62, 92));
    bar->setOutline(QColor(90, 90, 90));
    const char* const names[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                 "Friday", "Saturday", "Sunday"};
    // The weekday names are Label2 to Label8, from Monday on.
    for (int d = 0; d < 7; ++d)
        label(QStringLiteral("Label%1").arg(2 + d), QLatin1String(names[d]),
              QRect(kGridX + d * kCellW, kGridY - kBarH, kCellW, kBarH), 7, true);
    for (int i = 0; i < 8; ++i) // verticals Line1 .. Line8
        shape(QStringLiteral("Line%1").arg(1 + i), QRect(kGridX + i * kCellW, kGridY, 1, 5 * kCellH),
              QColor(90, 90, 90));
    for (int i = 0; i < 6; ++i) { // horizontals Line10 .. Line15; Line15 picks the grid colour
        // The extra pixel of width makes each horizontal reach over the last vertical, which
        // stands at x 402. The bottom line is 3 pixels high and is the one that takes the click.
        auto* l =
            shape(QStringLiteral("Line%1").arg(10 + i),
                  QRect(kGridX, kGridY + i * kCellH, 7 * kCellW + 1, i == 5 ? 3 : 1), QColor(90, 90, 90));
        if (i == 5)
            connect(l, &PreviewShape::clicked, this,
                    ui::guarded([this] { pickColor("gridred", "gridgreen", "gridblue"); }));
    }
    int labelNo = 9;
    for (int day = 1; day <= 30; ++day, ++labelNo) {
        // Day 23 is Label31, day 24 skips to Label33 and day 30 ends at Label39, the range
        // repaintpage() colours as day numbers.
        if (labelNo == 32)
            ++labelNo; // Label32 is the first sponsor line
        // The sample month starts on a Monday. Day 17 gives column 16 % 7 = 2 and row 16 / 7 = 2,
        // so it stands under Wednesday in the third row.
        const int c = (day - 1) % 7, r = (day - 1) / 7;
        auto* l = label(QStringLiteral("Label%1").arg(labelNo), QString::number(day),
                        QRect(kGridX + c * kCellW + 4, kGridY + r * kCellH + 2, 24, 18), 11, true,
                        Qt::AlignLeft | Qt::AlignTop);
        connect(l, &PreviewLabel::clicked, this,
                ui::guarded([this] { pickColor("adatpenr", "adatpeng", "adatpenb"); }));
    }
    // Sponsor lines, which open the sponsor dialog, and the neighbour-month markers.
    const int sy = kGridY + 5 * kCellH + 22;
    const QStringList sponsors{QStringLiteral("Label32"), QStringLiteral("Label48"),
                               QStringLiteral("Label50")};
    for (int i = 0; i < 3; ++i) {
        auto* l =
            label(sponsors[i], QString(), QRect(120, sy + i * 20, kW - 240, 18), i == 0 ? 11 : 9, i == 0);
        connect(l, &PreviewLabel::clicked, this, ui::guarded([this] {
                    // The callback is looked up at the time of the click, so it may be set after
                    // the preview is built; while it is empty a click does nothing.
                    if (onSponsorClicked)
                        onSponsorClicked();
                }));
    }
    auto* prev = label(QStringLiteral("Label47"), QStringLiteral("Display Previous Month"),
                       QRect(22, sy, 96, 56), 8, false);
    auto* next = label(QStringLiteral("Label52"), QStringLiteral("Display Next Month"),
                       QRect(kW - 118, sy, 96, 56), 8, false);
    for (auto* l : {prev, next}) {
        l->setWordWrap(true);
        l->setFrameShape(QFrame::Box);
        // The markers share the day numbers' colour columns, so a click on either changes the
        // colour of the day numbers.
        connect(l, &PreviewLabel::clicked, this,
                ui::guarded([this] { pickColor("adatpenr", "adatpeng", "adatpenb"); }));
    }
}

void DatesPreview::setPicture(QLabel* label, const QString& path) {
    if (!label)
        return;
    const QString p = path.trimmed();
    if (p.isEmpty()) {
        label->setPixmap(QPixmap());
        return;
    }
    // A relative path is taken from the sources folder; an absolute one is used as it stands.
    const QString file = QDir(Paths::sources()).absoluteFilePath(p);
    const QSize full = pictureSize(file);
    // The picture is read at no more than twice the label's size, keeping its proportions: a 4000
    // x 3000 photo for the 142 x 104 label is asked for at 277 x 208. A file whose size can't be
    // read clears the label, so the previous photo does not stay.
    label->setPixmap(
        full.isValid() && !label->size().isEmpty()
            ? QPixmap::fromImage(readPicture(file, full.scaled(label->size() * 2, Qt::KeepAspectRatio)))
            : QPixmap());
}

// The theme's picture on a label that stands for a wall sheet (17 x 11 in), laid as it prints.
void DatesPreview::setSheetArt(QLabel* label, const QString& path) {
    if (!label)
        return;
    const QString p = path.trimmed();
    // An empty path clears the label, so art from the theme shown before does not remain.
    label->setPixmap(p.isEmpty() || label->size().isEmpty()
                         ? QPixmap()
                         : QPixmap::fromImage(report::sheetArtImage(
                               QDir(Paths::sources()).absoluteFilePath(p), label->size(), QSizeF(17, 11))));
}

void DatesPreview::setMonthTitle(const QString& text) {
    part<QLabel>(QStringLiteral("Label1"))->setText(text);
}
void DatesPreview::setPhoto(const QString& path) {
    setPicture(part<QLabel>(QStringLiteral("Image1")), path);
}
void DatesPreview::setCaption(const QString& text) {
    part<QLabel>(QStringLiteral("Label49"))->setText(text);
}

void DatesPreview::repaintpage() {
    db::Cursor* themes = host_.session().cursor(QStringLiteral("csettings"));
    if (!themes || themes->eof()) {
        // With no theme row the parts keep their last look, and the 0 makes pickColor() write
        // nothing.
        themeRecno_ = 0;
        return;
    }
    const db::Cursor& t = *themes;
    themeRecno_ = t.recno();
    auto labels = [this](const QStringList& names, const QColor& c, const QString& family) {
        for (const QString& n : names)
            if (auto* w = part<QLabel>(n)) {
                textColor(w, c);
                face(w, family);
            }
    };
    QStringList weekdays, days, gridLines;
    // These ranges mirror the numbers given in build(): Label32 is a sponsor line and Line9 the
    // separator above the dates, so both are left out.
    for (int i = 2; i <= 8; ++i)
        weekdays << QStringLiteral("Label%1").arg(i);
    for (int i = 9; i <= 39; ++i)
        if (i != 32)
            days << QStringLiteral("Label%1").arg(i);
    for (int i = 1; i <= 15; ++i)
        if (i != 9)
            gridLines << QStringLiteral("Line%1").arg(i);
    // 1. Texts, weekday bar and grid lines.
    labels({QStringLiteral("Label1")}, rgb(t, "amopenr", "amopeng", "amopenb"), t.text("monthtype"));
    labels(weekdays, rgb(t, "adowpenr", "adowpeng", "adowpenb"), t.text("weekstype"));
    labels(days, rgb(t, "adatpenr", "adatpeng", "adatpenb"), t.text("daystype"));
    const QColor grid = rgb(t, "gridred", "gridgreen", "gridblue");
    auto* bar = part<PreviewShape>(QStringLiteral("Shape14"));
    bar->setFill(rgb(t, "ahdfillr", "ahdfillg", "ahdfillb"));
    bar->setOutline(grid);
    for (const QString& n : gridLines)
        part<PreviewShape>(n)->setFill(grid);
    // 2. Border box, photo border, dates box, border pictures.
    part<PreviewShape>(QStringLiteral("Shape48"))->setFill(rgb(t, "bordercolr", "bordercolg", "bordercolb"));
    part<PreviewShape>(QStringLiteral("Shape16"))->setFill(rgb(t, "imagebordr", "imagebordg", "imagebordb"));
    part<PreviewShape>(QStringLiteral("Shape99"))->setFill(rgb(t, "datesbackr", "datesbackg", "datesbackb"));
    setSheetArt(part<QLabel>(QStringLiteral("Image2")), t.text("imagem"));
    setSheetArt(part<QLabel>(QStringLiteral("Image3")), t.text("imagem"));
    // 3. Caption.
    labels({QStringLiteral("Label49")}, rgb(t, "captionr", "captiong", "captionb"), t.text("captiontyp"));
    // 4. Choice flags: every flag at 1 applies in turn, so the last one of a set decides.
    auto show = [this](const QStringList& names, bool on) {
        // A name without a widget is passed over.
        for (const QString& n : names)
            if (auto* w = findChild<QWidget*>(n))
                w->setVisible(on);
    };
    const QStringList border{QStringLiteral("Shape48")},
        pics{QStringLiteral("Image2"), QStringLiteral("Image3")};
    // The flags change visibility only when set. A theme with none of the three at 1 keeps what
    // the previous repaint showed; with both bordertypa and bordertypc at 1, the border ends up
    // hidden.
    if (flag(t, "bordertypa")) {
        show(border, true);
        show(pics, false);
    }
    if (flag(t, "bordertypb")) {
        show(border, false);
        show(pics, true);
    }
    if (flag(t, "bordertypc")) {
        show(border, false);
        show(pics, false);
    }
    if (flag(t, "borderstya"))
        show({QStringLiteral("Shape16")}, true);
    if (flag(t, "borderstyb"))
        show({QStringLiteral("Shape16")}, false);
    if (flag(t, "dateback"))
        show({QStringLiteral("Shape99")}, true);
    if (flag(t, "dateback2"))
        show({QStringLiteral("Shape99")}, false);
    if (flag(t, "weekdaybar"))
        show({QStringLiteral("Shape14")}, true);
    if (flag(t, "weekdayba2"))
        show({QStringLiteral("Shape14")}, false);
    if (flag(t, "gridlinesy"))
        show(gridLines, true);
    if (flag(t, "gridlinesn"))
        show(gridLines, false);
    // 5. Sponsor lines from the days row.
    if (db::Cursor* d = host_.session().cursor(QStringLiteral("days"))) {
        // Each line pairs a label with its text column in `days` and with the colour and typeface
        // columns in the theme row. The second line's text is cophone, while its style comes from
        // the coadd columns.
        const struct {
            const char *name, *text, *r, *g, *b, *face;
        } lines[] = {{"Label32", "coname", "conamer", "conameg", "conameb", "conametype"},
                     {"Label48", "cophone", "coaddr", "coaddg", "coaddb", "coaddtype"},
                     {"Label50", "cotagline", "cotagr", "cotagg", "cotagb", "cotagtype"}};
        for (const auto& l : lines) {
            auto* w = part<QLabel>(QLatin1String(l.name));
            w->setText(d->text(QLatin1String(l.text)));
            textColor(w, rgb(t, l.r, l.g, l.b));
            face(w, t.text(QLatin1String(l.face)));
        }
    }
    // 6. Neighbour-month markers.
    const QStringList markers{QStringLiteral("Label47"), QStringLiteral("Label52")};
    if (flag(t, "prevon"))
        show(markers, true);
    if (flag(t, "prevoff"))
        show(markers, false);
}

void DatesPreview::pickColor(const QString& red, const QString& green, const QString& blue) {
    const int c = ui::prompter().color(window(), -1);
    // A negative answer means the colour dialog was cancelled. The theme check comes after the
    // dialog, so without a theme the choice is simply dropped.
    if (c < 0 || themeRecno_ <= 0)
        return;
    // The colour arrives as one number with red in the lowest byte. 6045222 gives blue 92 with
    // 15910 left over, then green 62 and red 38.
    const int b = c / 65536, rest = c % 65536, g = rest / 256, r = rest % 256;
    // A cursor of its own, so the dialog's current theme row stays where the runs left it.
    const QString alias = QStringLiteral("previewtheme");
    db::DataSession& s = host_.session();
    db::Cursor* selected = s.selected();
    // Opening and closing the extra cursor can change the selected table, so the alias selected
    // before is remembered and selected again afterwards.
    const QString before = selected ? selected->alias() : QString();
    db::Cursor& own = s.use(QStringLiteral("csettings"), alias);
    // If the remembered row can no longer be reached nothing is written; the extra cursor is
    // closed either way.
    if (own.go(themeRecno_))
        own.replace({{red, r}, {green, g}, {blue, b}});
    s.close(alias);
    if (!before.isEmpty())
        s.select(before);
    // Repaint from the same row.
    db::Cursor& themes = s.at(QStringLiteral("csettings"));
    // repaintpage() reads wherever the shared cursor stands, so the cursor is moved to the edited
    // row for the repaint and then put back.
    const qint64 keep = themes.recno();
    themes.go(themeRecno_);
    repaintpage();
    // When go() refuses the old position, as it may for a cursor that stood past the last row, the
    // cursor goes to the last row and one step beyond it.
    if (keep != themeRecno_ && !themes.go(keep))
        themes.goBottom(), themes.skip();
}

} // namespace calendra::printing

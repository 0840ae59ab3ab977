/*
 * Builds a temporary installation root holding one theme, adds calendar projects to it, and
 * measures printed pages and PDF files. The constructor sets the root and registers the tables
 * first, since the later steps and methods open those tables by name. addProject appends a
 * project's rows; the setters then find them by project name and month and overwrite single
 * fields, so a setter called before addProject changes nothing. The functions outside the class
 * share no state with it and work from a layout or a file path.
 */
#include "printing/gen/wallsample.h"
#include "designer/scratchtables.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/report/layout.h"
#include "platform/report/renderer.h"
#include "platform/report/themeart.h"
#include "shell/installroot.h"
#include "shell/schema.h"
#include "themes/themetable.h"
#include "wall/wallkind.h"
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <poppler-qt6.h>

namespace calendra::testing {

WallFixture::WallFixture() {
    // The root points at the temporary directory before the database is first used, so that the
    // tables are laid down there.
    Paths::setRoot(dir.path());
    shell::registerTables();
    themes::registerThemeTable();
    designer::registerScratchTables();
    shell::prepareInstallRoot();
    designer::recreateScratchTables(db::Database::instance());
    // photo() saves into this folder, and QImage::save creates no directories.
    QDir(dir.path()).mkpath(QStringLiteral("sources/photos"));
    db::DataSession s;
    db::Cursor& h = s.use(QStringLiteral("holidays"));
    h.zap(); // the shipped holidays; each test adds its own
    db::Cursor& p = s.use(QStringLiteral("packrat"));
    p.goTop();
    if (p.eof())
        p.append();
    p.replace(QStringLiteral("printhol"), true);
    addTheme(QStringLiteral("Harbour"), QColor(30, 80, 120), QColor(30, 60, 90));
}

// Renders the page with and without its border picture, takes the pixels that differ as showing
// the picture, and compares them with the picture drawn alone. Without a picture border the
// defaults come back, share 0 and distance 255; an unreadable picture file gives the same, but
// with the borders counted.
BorderPicture borderPicture(const report::Layout& restyled, Host& host,
                            const report::RenderOptions& options) {
    BorderPicture out;
    report::Layout flat = restyled;
    QString file;
    for (report::LayoutObject& o : flat.rows) {
        if (o.objtype == report::Rectangle && o.objcode == 4 && !o.fillpicture.isEmpty()) {
            ++out.borders;
            // With several picture borders, the file of the last one is compared.
            file = o.fillpicture;
            o.fillpicture.clear();
        }
    }
    if (!out.borders)
        return out;
    const QSize box(800, 800);
    const QImage shown = report::renderImage(restyled, host, box, 1, options);
    const QImage plain = report::renderImage(flat, host, box, 1, options);
    // The picture laid on the sheet as it prints: tiled at its own size, or covering the sheet.
    const QString path = Paths::resolve(file);
    const QImage own = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (own.isNull())
        return out;
    QImage picture(shown.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        // Page sizes are in ten-thousandths of an inch: a page 110000 wide is 11 inches, so 800
        // pixels across give about 72.7 dots per inch.
        const double dpiX = shown.width() / (restyled.pageWidth / 10000.0);
        const double dpiY = shown.height() / (restyled.pageHeight / 10000.0);
        const QRectF sheet(QPointF(0, 0), QSizeF(shown.size()));
        report::SheetArt{own.size(), report::tileResolutionOf(path)}.draw(p, own, sheet, dpiX, dpiY, sheet,
                                                                          false);
    }
    qint64 changed = 0, distance = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y), b = plain.pixel(x, y), c = picture.pixel(x, y);
            if (a == b)
                continue;
            ++changed;
            // The channel differences are averaged in whole numbers: 10, 20 and 31 add up to 61
            // and count as 20.
            distance += (std::abs(qRed(a) - qRed(c)) + std::abs(qGreen(a) - qGreen(c)) +
                         std::abs(qBlue(a) - qBlue(c))) /
                        3;
        }
    out.share = double(changed) / (shown.width() * shown.height());
    // With no changed pixel there is nothing to divide by, and 255, the largest possible distance,
    // stands for no match.
    out.distance = changed ? double(distance) / changed : 255;
    return out;
}

// The body runs before the members are destroyed, so the database is closed before QTemporaryDir
// deletes the files under it.
WallFixture::~WallFixture() {
    db::Database::instance().close();
}

// Collects the whole row in a hash and appends it at once. Nothing looks for an existing row, so
// using a name twice adds two rows.
void WallFixture::addTheme(const QString& name, QColor accent, QColor border) {
    db::DataSession s;
    db::Cursor& t = s.use(QStringLiteral("csettings"));
    // A colour is stored in three number columns whose names follow no common pattern, so each
    // call spells them out. Alpha is dropped.
    auto c3 = [](QHash<QString, QVariant>& v, const char* r, const char* g, const char* b, QColor c) {
        v[QLatin1String(r)] = c.red();
        v[QLatin1String(g)] = c.green();
        v[QLatin1String(b)] = c.blue();
    };
    QHash<QString, QVariant> v{{"themename", name}, {"category", "Nature"}};
    const QString serif = QStringLiteral("EB Garamond"), sans = QStringLiteral("Lato");
    // Each entry names the face, size and style columns of one text group, then their values: the
    // first sets yearfont to EB Garamond, yearsize to 40 and yearstyle to 0.
    for (auto [face, size, style, f1, f2, f3] :
         {std::tuple{"yearfont", "yearsize", "yearstyle", serif, 40, 0},
          {"monthtype", "monthsize", "monthstyle", serif, 54, 1},
          {"weekstype", "adowfsize", "weeksstyle", sans, 12, 1},
          {"daystype", "adatfsize", "daysstyle", sans, 20, 1},
          {"meventfont", "meventsize", "meventstyl", sans, 7, 0},
          {"captiontyp", "captionsiz", "captionsty", serif, 22, 2},
          {"conametype", "conamesize", "conamesty", sans, 16, 1},
          {"coaddtype", "coaddsize", "coaddstyle", sans, 10, 0},
          {"cotagtype", "cotagsize", "cotagstyle", sans, 11, 2}}) {
        v[QLatin1String(face)] = f1;
        v[QLatin1String(size)] = f2;
        v[QLatin1String(style)] = f3;
    }
    c3(v, "ayrpenr", "ayrpeng", "ayrpenb", accent);
    c3(v, "amopenr", "amopeng", "amopenb", accent);
    c3(v, "adowpenr", "adowpeng", "adowpenb", Qt::white);
    c3(v, "adatpenr", "adatpeng", "adatpenb", QColor(45, 45, 45));
    c3(v, "meventred", "meventgree", "meventblue", QColor(150, 40, 40));
    c3(v, "captionr", "captiong", "captionb", QColor(60, 60, 60));
    c3(v, "conamer", "conameg", "conameb", accent);
    c3(v, "coaddr", "coaddg", "coaddb", QColor(70, 70, 70));
    c3(v, "cotagr", "cotagg", "cotagb", QColor(70, 70, 70));
    c3(v, "ahdfillr", "ahdfillg", "ahdfillb", accent);
    c3(v, "gridred", "gridgreen", "gridblue", QColor(150, 150, 150));
    c3(v, "bordercolr", "bordercolg", "bordercolb", border);
    c3(v, "datesbackr", "datesbackg", "datesbackb", QColor(240, 236, 226));
    c3(v, "imagebordr", "imagebordg", "imagebordb", border);
    v["gridsize"] = 1;
    for (const char* f : {"bordertypa", "borderstya", "dateback", "weekdaybar", "gridlinesy", "prevon"})
        v[QLatin1String(f)] = 1;
    t.append(v);
}

// Month 0 takes the cover style, months 1 to 13 the month style. The cdayimages rows hold no
// pictures yet but must exist, because setDayPicture only changes rows it finds.
void WallFixture::addProject(const QString& name, const QString& startMonth, int startYear,
                             const QString& theme, bool checked, const QString& monthStyle,
                             const QString& coverStyle) {
    db::DataSession s;
    db::Cursor& w = s.use(wall::kindDescriptor().tableName());
    db::Cursor& c = s.use(QStringLiteral("cdata"));
    db::Cursor& d = s.use(QStringLiteral("cdayimages"));
    for (int m = 0; m <= 13; ++m) {
        w.append({{"wl_calname", name},
                  {"wl_month", m},
                  {"wl_style", m == 0 ? coverStyle : monthStyle},
                  {"wl_theme", theme},
                  {"wl_stmonth", startMonth},
                  {"wl_styear", startYear}});
        c.append({{"calname", name}, {"mo", m}, {"c_checked", checked}});
        d.append({{"di_calname", name}, {"di_month", m}});
    }
    s.use(QStringLiteral("phonenumbers")).append({{"calname", name}});
}

namespace {
// Scans the table from the top and writes the same values into each row that `which` accepts.
// Finding no match is not reported.
void updateRows(const QString& table, const std::function<bool(const db::Record&)>& which,
                const QHash<QString, QVariant>& values) {
    db::DataSession s;
    db::Cursor& c = s.use(table);
    for (c.goTop(); !c.eof(); c.skip())
        if (which(c.record()))
            c.replace(values);
}
} // namespace

// The day picks the column: day 5 of month 3 goes to da5 in the row whose mo is 3.
void WallFixture::setDayText(const QString& project, int month, int day, const QString& text) {
    updateRows(
        QStringLiteral("cdata"),
        [&](const db::Record& r) { return r.text("calname") == project && int(r.number("mo")) == month; },
        {{QStringLiteral("da%1").arg(day), text}});
}

void WallFixture::setChecked(const QString& project, int month, bool checked) {
    updateRows(
        QStringLiteral("cdata"),
        [&](const db::Record& r) { return r.text("calname") == project && int(r.number("mo")) == month; },
        {{QStringLiteral("c_checked"), checked}});
}

// A negative month matches all 14 rows of the project, cover included; 0 changes the cover alone.
void WallFixture::setWall(const QString& project, int month, const QString& field, const QVariant& value) {
    updateRows(wall::kindDescriptor().tableName(),
               [&](const db::Record& r) {
                   return r.text("wl_calname") == project &&
                          (month < 0 || int(r.number("wl_month")) == month);
               },
               {{field, value}});
}

void WallFixture::setDayPicture(const QString& project, int month, int cell, const QString& path) {
    updateRows(QStringLiteral("cdayimages"),
               [&](const db::Record& r) {
                   return r.text("di_calname") == project && int(r.number("di_month")) == month;
               },
               {{QStringLiteral("di_img%1").arg(cell), path}});
}

void WallFixture::addHoliday(const QDate& date, const QString& name) {
    db::DataSession s;
    s.use(QStringLiteral("holidays")).append({{"hdate", date}, {"hdesc", name}});
}

// The top of the sky uses `hue` as given, so it must lie in 0 to 359. The lower sky and the hills
// add to it and wrap at 360: hue 340 gives 10 at the bottom of the gradient.
QString WallFixture::photo(const QString& name, QSize size, int hue) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    const qreal w = size.width(), h = size.height();
    QLinearGradient sky(0, 0, 0, h * 0.65);
    sky.setColorAt(0, QColor::fromHsv(hue, 120, 235));
    sky.setColorAt(1, QColor::fromHsv((hue + 30) % 360, 40, 255));
    p.fillRect(img.rect(), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 170));
    p.drawEllipse(QPointF(w * 0.72, h * 0.28), h * 0.09, h * 0.09);
    // Layers are painted back to front, with bases at 0.55, 0.67 and 0.79 of the height. Each is
    // darker than the last and covers its foot.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hills;
        hills.moveTo(0, h);
        const qreal base = h * (0.55 + 0.12 * layer);
        hills.lineTo(0, base);
        // The control points rise 0.08, 0.11 or 0.14 of the height above the base in turn; adding
        // `layer` shifts that cycle, so the humps of the layers differ.
        for (int i = 0; i <= 8; ++i)
            hills.quadTo(w * (i + 0.5) / 8, base - h * (0.08 + 0.03 * ((i + layer) % 3)), w * (i + 1) / 8,
                         base);
        hills.lineTo(w, h);
        p.setBrush(QColor::fromHsv((hue + 140 + layer * 10) % 360, 90 + layer * 40, 170 - layer * 45));
        p.drawPath(hills);
    }
    // The painter has to finish with the image before it is saved.
    p.end();
    const QString path = QDir(Paths::sources()).filePath(QStringLiteral("photos/") + name);
    img.save(path, "JPG", 88);
    return path;
}

QStringList pdfPageTexts(const QString& path) {
    QStringList out;
    auto doc = Poppler::Document::load(path);
    if (!doc)
        return out;
    // A null rectangle makes Poppler return the text of the whole page.
    for (int i = 0; i < doc->numPages(); ++i)
        out << doc->page(i)->text(QRectF());
    return out;
}

QSizeF pdfPageSize(const QString& path) {
    auto doc = Poppler::Document::load(path);
    if (!doc || doc->numPages() < 1)
        return {};
    // Poppler counts pages from 0 and measures in 1/72 inch, so a Letter page gives 612 by 792.
    return doc->page(0)->pageSizeF();
}

} // namespace calendra::testing

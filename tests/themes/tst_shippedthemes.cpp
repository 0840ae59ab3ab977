// The shipped theme rows: complete, readable, in installed fonts, with their pictures; every
// sample is rendered to PNG and gathered on one contact sheet.
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/db/schema.h"
#include "platform/report/themeart.h"
#include "themes/samplemonth.h"
#include "themes/themelogic.h"
#include "themes/themetable.h"
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace calendra;
using namespace calendra::themes;

namespace {

// Empty when the variable is not set; initTestCase() stops the run in that case, so the tests can
// build paths on it.
QString share() {
    return qEnvironmentVariable("CALENDRA_SHARE");
}

// Reads the JSON file anew on each call and turns each object of its array into a record, key by
// key. A file that cannot be opened or parsed gives an empty list and no error; the row count in
// rowsAreComplete() is what reports that.
QVector<db::Record> shippedRows() {
    QFile f(share() + QStringLiteral("/data/csettings.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QVector<db::Record> rows;
    for (const auto& v : QJsonDocument::fromJson(f.readAll()).array()) {
        db::Record r;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            r.values.insert(it.key(), it.value().toVariant());
        rows << r;
    }
    return rows;
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted. The
// weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor& c) {
    auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
}

// The lighter colour always goes on top, so the order of the arguments does not matter. Black on
// white gives (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Smooth scaling to 32 x 32 already averages neighbouring pixels, so the loop needs to visit just
// 1024 of them, however large the picture is. The mean is taken per channel on the stored values,
// not on linear light.
QColor meanColor(const QImage& img) {
    const QImage small = img.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            const QColor c = small.pixelColor(x, y);
            r += c.redF(), g += c.greenF(), b += c.blueF();
        }
    const double n = small.width() * small.height();
    return QColor::fromRgbF(float(r / n), float(g / n), float(b / n));
}

QColor col(const db::Record& r, const char* red, const char* green, const char* blue) {
    return rowColor(r, QString::fromLatin1(red), QString::fromLatin1(green), QString::fromLatin1(blue));
}

// One fixed set of texts and pictures serves all the samples, so they differ by their theme row
// alone.
SampleContent sampleContent() {
    SampleContent c;
    c.monthTitle = QStringLiteral("March");
    c.caption = QStringLiteral("Lake Tahoe");
    c.company = QStringLiteral("The Miller Family");
    c.address = QStringLiteral("12 Harbour Road, Springfield - 555 0134");
    c.slogan = QStringLiteral("Together every day");
    c.photoPath = share() + QStringLiteral("/sources/pictures/pa183539.jpg");
    c.imageRoot = share() + QStringLiteral("/sources");
    c.shadowPath = share() + QStringLiteral("/sources/images/shadow.jpg");
    return c;
}

} // namespace

class TestShippedThemes : public QObject {
    Q_OBJECT
  private slots:
    // A failure here makes Qt Test skip the test functions. The table must be registered first,
    // because rowsAreComplete() looks its definition up and rowsLoadIntoTheTable() creates it by
    // name.
    void initTestCase() {
        registerThemeTable();
        QVERIFY2(!share().isEmpty(), "CALENDRA_SHARE is not set");
    }

    // Checks the rows against the table definition and the word lists without opening a database.
    // Names, categories and colours are gathered on the way and judged as whole sets after the
    // loop.
    void rowsAreComplete() {
        const auto rows = shippedRows();
        // Also fails on the empty list that an unreadable file gives; without it the loop below
        // would have nothing to check.
        QVERIFY(rows.size() >= 41);
        const db::TableDef* def = db::Schema::global().find(QStringLiteral("csettings"));
        QVERIFY(def);
        QCOMPARE(def->fields.size(), 104);
        QCOMPARE(def->fields.last().name, QStringLiteral("primec"));
        QSet<QString> columns;
        for (const auto& f : def->fields)
            columns.insert(f.name);
        QSet<QString> names, categories, colours;
        bool defaultFound = false;
        for (const auto& r : rows) {
            const QString name = rowText(r, QStringLiteral("themename"));
            QVERIFY2(!name.isEmpty(), "a shipped theme without a name");
            // Names must be unique because themes are looked up by name, as seek() does in the
            // next test.
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            defaultFound = defaultFound || name == kDefaultTheme;
            // A key that is no column of the table, such as a misspelt one, fails with the theme
            // and the key in the message.
            for (auto it = r.values.begin(); it != r.values.end(); ++it)
                QVERIFY2(columns.contains(it.key()), qPrintable(name + QLatin1Char(' ') + it.key()));
            QVERIFY2(themeCategories().contains(rowText(r, QStringLiteral("category"))), qPrintable(name));
            QVERIFY2(themeColorWords().contains(rowText(r, QStringLiteral("primec"))), qPrintable(name));
            categories.insert(rowText(r, QStringLiteral("category")));
            colours.insert(rowText(r, QStringLiteral("primec")));
            // Exactly one flag set in each choice group.
            for (const char* first :
                 {"bordertypa", "borderstya", "dateback", "weekdaybar", "gridlinesy", "prevon"}) {
                // Counts the flags of the group that are 1. A group with none set gives 0 and one
                // with two set gives 2, and both fail.
                int ones = 0;
                for (const QString& c : choiceGroup(QString::fromLatin1(first)))
                    ones += rowNumber(r, c) == 1;
                QVERIFY2(ones == 1, qPrintable(name + QLatin1Char(' ') + QLatin1String(first)));
            }
        }
        QVERIFY(defaultFound);
        // Each word was found in its list above, so these counts show how many different
        // categories and colours the shipped themes really use, not how long the lists are.
        QCOMPARE(categories.size(), 11);
        QCOMPARE(colours.size(), 15);
    }

    // The rows load into the real table as start-up lays them down.
    void rowsLoadIntoTheTable() {
        // A database in a folder of its own. dir is declared first and so outlives the work on the
        // file inside it.
        QTemporaryDir dir;
        auto& db = db::Database::instance();
        db.open(dir.filePath(QStringLiteral("calendra.db")));
        db.create(QStringLiteral("csettings"));
        db.loadRows(QStringLiteral("csettings"), share() + QStringLiteral("/data/csettings.json"));
        {
            // The inner block ends the session, and with it the cursor c, before the database is
            // closed.
            db::DataSession s;
            auto& c = s.use(QStringLiteral("csettings"));
            QCOMPARE(c.count(), int(shippedRows().size()));
            // seek() searches by the current order, so the order by name has to be set before the
            // default theme is looked up.
            c.setOrder(QStringLiteral("themename"));
            QVERIFY(c.seek(kDefaultTheme));
            QCOMPARE(c.text(QStringLiteral("primec")), QStringLiteral("Black"));
            QCOMPARE(c.value(QStringLiteral("bordertypb")).toInt(), 1);
            QCOMPARE(c.text(QStringLiteral("reserve1")), QString());
        }
        db.close();
    }

    void fontsAndPicturesAreInstalled() {
        // Families that several foundries provide are listed as "Name [foundry]".
        QSet<QString> families;
        // The loop variable is a copy because remove() changes the string in place. The pattern is
        // tied to the end of the name, so brackets elsewhere in it stay.
        for (QString f : QFontDatabase::families())
            families.insert(f.remove(QRegularExpression(QStringLiteral(" \\[.*\\]$"))));
        for (const auto& r : shippedRows()) {
            const QString name = rowText(r, QStringLiteral("themename"));
            for (const char* c : {"yearfont", "monthtype", "weekstype", "daystype", "meventfont",
                                  "captiontyp", "conametype", "coaddtype", "cotagtype"}) {
                const QString face = rowText(r, QString::fromLatin1(c));
                QVERIFY2(families.contains(face),
                         qPrintable(name + QStringLiteral(": font not installed: ") + face));
            }
            const QString pic = rowText(r, QStringLiteral("imagem"));
            // The picture is looked at only for themes that use one as their border; what imagem
            // holds in the others is not checked.
            if (rowNumber(r, QStringLiteral("bordertypb")) == 1) {
                QVERIFY2(!pic.isEmpty(), qPrintable(name));
                const QImage img(share() + QStringLiteral("/sources/") + pic);
                QVERIFY2(!img.isNull(), qPrintable(name + QStringLiteral(": picture missing: ") + pic));
                // A tile prints at its own 300 pixels an inch; a picture that covers the sheet
                // holds 200 an inch over the largest sheet, 17 x 11 inches.
                const int ppi = report::tileResolutionOf(share() + QStringLiteral("/sources/") + pic);
                // A resolution above 0 marks the picture as a tile, and its pixel size is then of
                // no concern. Otherwise it must have at least 3400 x 2200 pixels.
                if (ppi > 0)
                    QVERIFY2(ppi >= 300, qPrintable(name));
                else
                    QVERIFY2(img.width() >= 17 * 200 && img.height() >= 11 * 200, qPrintable(name));
            }
        }
    }

    // The pictures the chooser's and the editor's buttons and sample show are shipped.
    void screenPicturesAreShipped() {
        for (const char* rel : {"images/editbutton.jpg", "images/add.gif", "images/delete.gif",
                                "images/help.jpg", "images/save.jpg", "images/dates.gif", "images/themes.gif",
                                "images/shadow.jpg", "pictures/pa183539.jpg"}) {
            // QImage is null for a file that is missing and also for one that cannot be decoded,
            // so both cases fail here.
            const QImage img(share() + QStringLiteral("/sources/") + QLatin1String(rel));
            QVERIFY2(!img.isNull(), rel);
        }
    }

    // Texts must stand out from what lies behind them in the sample and on paper.
    void contrastIsReadable() {
        // Failures are gathered and reported together at the end, so one run lists each unreadable
        // text of each theme.
        QStringList problems;
        for (const auto& r : shippedRows()) {
            const QString name = rowText(r, QStringLiteral("themename"));
            // What lies behind the month title and the caption: the border colour, or the band of the
            // border picture that they cover (the picture fills each page).
            QColor ground = Qt::white, titleGround = Qt::white, captionGround = Qt::white;
            // A theme with neither a border colour nor a border picture keeps white, the paper, as
            // its ground.
            if (rowNumber(r, QStringLiteral("bordertypa")) == 1) {
                ground = titleGround = captionGround = col(r, "bordercolr", "bordercolg", "bordercolb");
            } else if (rowNumber(r, QStringLiteral("bordertypb")) == 1) {
                const QImage img(share() + QStringLiteral("/sources/") +
                                 rowText(r, QStringLiteral("imagem")));
                ground = meanColor(img);
                // Takes the mean of the middle 60 percent of the width between two heights given
                // as fractions. With a picture of 3400 x 2200 pixels, the title band starts at x
                // 680 and y 77 and is 2040 wide and about 260 high.
                auto band = [&](double top, double bottom) {
                    return meanColor(img.copy(QRectF(img.width() * 0.2, img.height() * top, img.width() * 0.6,
                                                     img.height() * (bottom - top))
                                                  .toRect()));
                };
                titleGround = band(0.035, 0.153);
                captionGround = band(0.859, 0.947);
            }
            const bool box = rowNumber(r, QStringLiteral("dateback")) == 1;
            // The grounds fall back in steps: weekday names lie on their bar if there is one,
            // otherwise on the dates box, and without a box on the border ground.
            const QColor dates = box ? col(r, "datesbackr", "datesbackg", "datesbackb") : ground;
            const bool bar = rowNumber(r, QStringLiteral("weekdaybar")) == 1;
            const QColor weekGround = bar ? col(r, "ahdfillr", "ahdfillg", "ahdfillb") : dates;
            // One text with its colour, the ground behind it and the lowest contrast it may have.
            // The limits are 4.5 or 3.0, the two levels WCAG sets for normal and for large text.
            struct Check {
                const char* what;
                QColor fg, bg;
                double need;
            } checks[] = {
                {"day numbers", col(r, "adatpenr", "adatpeng", "adatpenb"), dates, 4.5},
                {"annual event days", col(r, "aevntred", "aevntgreen", "aevntblue"), dates, 3.0},
                {"weekday names", col(r, "adowpenr", "adowpeng", "adowpenb"), weekGround, 4.5},
                {"company", col(r, "conamer", "conameg", "conameb"), dates, 4.5},
                {"slogan", col(r, "cotagr", "cotagg", "cotagb"), dates, 4.5},
                {"address", col(r, "coaddr", "coaddg", "coaddb"), dates, 3.0},
                {"month title", col(r, "amopenr", "amopeng", "amopenb"), titleGround, 3.0},
                {"caption", col(r, "captionr", "captiong", "captionb"), captionGround, 3.0},
            };
            for (const auto& c : checks) {
                const double cr = contrast(c.fg, c.bg);
                if (cr < c.need)
                    problems << QStringLiteral("%1: %2 %3 on %4 has contrast %5")
                                    .arg(name, QLatin1String(c.what), c.fg.name(), c.bg.name())
                                    .arg(cr, 0, 'f', 2);
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Paints each theme into a picture of its own, saves it, checks that it is not nearly blank
    // and copies it into a grid with its name, category and colour below. The files go into the
    // current folder and stay there after the run.
    void rendersEverySampleAndTheContactSheet() {
        const auto rows = shippedRows();
        QDir out(QDir::current().filePath(QStringLiteral("theme-samples")));
        // Old samples go first, so no picture of a renamed or dropped theme is left among the new
        // ones.
        out.removeRecursively();
        QVERIFY(QDir().mkpath(out.path()));
        const SampleContent content = sampleContent();
        const QSize cell(240, 371);
        const int cols = 8, label = 36;
        // Rounds up, so a last row that is not full still gets its space: 41 themes in 8 columns
        // give (41 + 7) / 8 = 6 rows. The sheet is then 8 * 252 + 12 = 2028 pixels wide and 6 *
        // 419 + 12 = 2526 high.
        const int sheetRows = int((rows.size() + cols - 1) / cols);
        QImage sheet(cols * (cell.width() + 12) + 12, sheetRows * (cell.height() + label + 12) + 12,
                     QImage::Format_RGB32);
        sheet.fill(QColor(236, 236, 232));
        QPainter sp(&sheet);
        sp.setRenderHint(QPainter::Antialiasing);
        int i = 0;
        for (const auto& r : rows) {
            QImage img(cell, QImage::Format_RGB32);
            img.fill(Qt::white);
            {
                // The block ends this painter before the image is saved and its pixels are read.
                QPainter p(&img);
                SampleMonth::paint(p, QRectF(QPointF(0, 0), QSizeF(cell)), r, content, SampleMode::Chooser);
            }
            const QString name = rowText(r, QStringLiteral("themename"));
            QVERIFY(img.save(out.filePath(name.toLower().replace(QLatin1Char(' '), QLatin1Char('_')) +
                                          QStringLiteral(".png"))));
            // Not a blank page: texts, lines and the border or picture show.
            int marked = 0;
            // Looks at every third pixel both ways, which makes 80 * 124 = 9920 samples in a cell
            // of 240 x 371. More than 240 * 371 / 9 / 5 = 1978 of them, about a fifth, must differ
            // from white.
            for (int py = 0; py < img.height(); py += 3)
                for (int px = 0; px < img.width(); px += 3)
                    marked += img.pixel(px, py) != qRgb(255, 255, 255);
            QVERIFY2(marked > img.width() * img.height() / 9 / 5, qPrintable(name));
            // Cells fill row by row with a gap of 12 pixels. Theme number 9, counted from 0,
            // stands in column 1 of row 1, at x = 12 + 252 = 264 and y = 12 + 419 = 431.
            const int x = 12 + (i % cols) * (cell.width() + 12),
                      y = 12 + (i / cols) * (cell.height() + label + 12);
            sp.drawImage(x, y, img);
            sp.setPen(QColor(30, 30, 30));
            QFont bold(QStringLiteral("DejaVu Sans"), 9);
            bold.setBold(true);
            sp.setFont(bold);
            sp.drawText(QRect(x, y + cell.height() + 2, cell.width(), 16), Qt::AlignCenter, name);
            sp.setPen(QColor(90, 90, 90));
            sp.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
            // The two text lines end 18 and 32 pixels below the picture, inside the 36 that label
            // keeps free.
            sp.drawText(QRect(x, y + cell.height() + 18, cell.width(), 14), Qt::AlignCenter,
                        rowText(r, QStringLiteral("category")) + QStringLiteral(" / ") +
                            rowText(r, QStringLiteral("primec")));
            ++i;
        }
        // The painter must let go of the sheet before it is saved.
        sp.end();
        QVERIFY(sheet.save(QDir::current().filePath(QStringLiteral("themes-contact-sheet.png"))));
    }
};

// Fonts and text painting need the application object that this macro creates. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestShippedThemes)
#include "tst_shippedthemes.moc"

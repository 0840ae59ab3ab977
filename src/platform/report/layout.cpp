/*
 * Turns report layouts into JSON text and back, and turns their sheet size into Qt page objects. A
 * table of columns drives both directions: toJson walks it to write each row, and fromJson walks
 * it to read a row and to find keys it does not know. Opening a layout by name settles the path,
 * reads the bytes and hands them to fromJson, whose errors come back with the file's path added.
 * Saving runs the other way, from toJson through a temporary file to the final name. Problems
 * found while reading or writing leave as an Error naming the layout.
 */
#include "platform/report/layout.h"
#include "platform/core/durable.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace calendra::report {

namespace {

// toJson writes this tag and fromJson compares the whole of it, so changing even the number makes
// the files already written unreadable here.
const char* const formatTag = "calendra-layout 1";
// The order must stay that of Band: bandName uses the enum's value as the index and bandFromName
// casts the index back. The same words are the keys of the "bands" object in the file.
const std::array<const char*, bandCount> bandNames{"title", "pageheader", "detail", "pagefooter", "summary"};

// These words must match the ones the "align" column reads back. Left shares the default branch.
QString alignName(Align a) {
    switch (a) {
    case Align::Right:
        return QStringLiteral("right");
    case Align::Center:
        return QStringLiteral("center");
    default:
        return QStringLiteral("left");
    }
}

// The "scaling" column reads back exactly these words; Keep shares the default branch.
QString scalingName(Scaling s) {
    switch (s) {
    case Scaling::Clip:
        return QStringLiteral("clip");
    case Scaling::Stretch:
        return QStringLiteral("stretch");
    case Scaling::Fill:
        return QStringLiteral("fill");
    default:
        return QStringLiteral("keep");
    }
}

// A JSON string or number, written the way QJsonDocument would.
QByteArray jsonText(const QString& s) {
    // Qt does the quoting and escaping: the string goes into an array of one and the outer
    // brackets are cut off, so May becomes ["May"] and then "May" with its quotes.
    QByteArray a = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

QByteArray jsonNumber(double v) {
    // The size test comes before the cast, so infinities, NaN and numbers too large for the
    // integer never reach it.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QByteArray::number(static_cast<qlonglong>(v));
    // Fifteen significant digits keep decimals short: 0.1 is written as 0.1, without the binary
    // tail that more digits would show.
    return QByteArray::number(v, 'g', 15);
}

// Since this never returns, the checks that call it need no else branch: the code after them may
// rely on the condition holding.
[[noreturn]] void bad(const QString& name, const QString& what) {
    throw Error(QStringLiteral("The report layout \"%1\" cannot be read: %2").arg(name, what));
}

// The columns of a row in file order. Each entry writes its value and reads it back.
struct Column {
    // The macros below take this key from the member's own name, so renaming such a member in
    // LayoutObject also renames its key in the file.
    const char* key;
    QByteArray (*write)(const LayoutObject&);
    bool (*read)(LayoutObject&, const QJsonValue&); // false when the value has the wrong kind
};

// A number beyond the range of T is held at its nearest end, never wrapped round: a huge size
// stays huge, so the bounds below refuse it as too large.
template <class T> bool readInt(T& out, const QJsonValue& v) {
    if (!v.isDouble())
        return false;
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    const double d = std::round(v.toDouble());
    // The comparison is made on doubles before the cast, because casting a double that does not
    // fit is undefined. With a 32-bit int, 3000000000 becomes 2147483647.
    out = d >= double(std::numeric_limits<T>::max())      ? std::numeric_limits<T>::max()
          : d <= double(std::numeric_limits<T>::lowest()) ? std::numeric_limits<T>::lowest()
                                                          : static_cast<T>(d);
    return true;
}
// Keeps fractions, unlike readInt, so a font size of 10.5 stays 10.5.
bool readReal(double& out, const QJsonValue& v) {
    if (!v.isDouble())
        return false;
    out = v.toDouble();
    return true;
}
bool readText(QString& out, const QJsonValue& v) {
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

// One name gives both the key and the member. The lambdas capture nothing, which is what lets them
// become the plain function pointers of Column.
#define INT_COL(k)                                                                                           \
    {                                                                                                        \
#k, [](const LayoutObject& o) { return jsonNumber(o.k); }, [](LayoutObject & o,                      \
                                                                      const QJsonValue&                      \
                                                                          v) { return readInt(o.k, v); }     \
    }
#define REAL_COL(k)                                                                                          \
    {                                                                                                        \
#k, [](const LayoutObject& o) { return jsonNumber(o.k); }, [](LayoutObject & o,                      \
                                                                      const QJsonValue&                      \
                                                                          v) { return readReal(o.k, v); }    \
    }
#define TEXT_COL(k)                                                                                          \
    {                                                                                                        \
#k, [](const LayoutObject& o) { return jsonText(o.k); }, [](LayoutObject & o,                        \
                                                                    const QJsonValue&                        \
                                                                        v) { return readText(o.k, v); }      \
    }

// The order here is the order of the keys in each written row. Reading looks values up by key, so
// a file may list them in another order, and a key it leaves out keeps the default from
// LayoutObject.
const Column columns[] = {
    INT_COL(objtype),
    INT_COL(objcode),
    {"band", [](const LayoutObject& o) { return jsonText(bandName(o.band)); },
     [](LayoutObject& o, const QJsonValue& v) {
         return v.isString() && bandFromName(v.toString(), &o.band);
     }},
    INT_COL(hpos),
    INT_COL(vpos),
    INT_COL(width),
    INT_COL(height),
    TEXT_COL(expr),
    TEXT_COL(fontface),
    REAL_COL(fontsize),
    INT_COL(fontstyle),
    INT_COL(penred),
    INT_COL(pengreen),
    INT_COL(penblue),
    INT_COL(fillred),
    INT_COL(fillgreen),
    INT_COL(fillblue),
    REAL_COL(pensize),
    INT_COL(offset),
    INT_COL(fillpat),
    INT_COL(radius),
    {"align", [](const LayoutObject& o) { return jsonText(alignName(o.align)); },
     [](LayoutObject& o, const QJsonValue& v) {
         // A value that is not a string reads as an empty one, matches no word below and is
         // refused with the unknown words.
         const QString s = v.toString();
         if (s == QLatin1String("left"))
             o.align = Align::Left;
         else if (s == QLatin1String("right"))
             o.align = Align::Right;
         else if (s == QLatin1String("center"))
             o.align = Align::Center;
         else
             return false;
         return true;
     }},
    {"stretch", [](const LayoutObject& o) { return QByteArray(o.stretch ? "true" : "false"); },
     [](LayoutObject& o, const QJsonValue& v) {
         // Only a JSON true or false will do; 1 or "true" is refused.
         if (!v.isBool())
             return false;
         o.stretch = v.toBool();
         return true;
     }},
    TEXT_COL(picture),
    TEXT_COL(picexpr),
    {"scaling", [](const LayoutObject& o) { return jsonText(scalingName(o.scaling)); },
     [](LayoutObject& o, const QJsonValue& v) {
         const QString s = v.toString();
         if (s == QLatin1String("clip"))
             o.scaling = Scaling::Clip;
         else if (s == QLatin1String("stretch"))
             o.scaling = Scaling::Stretch;
         else if (s == QLatin1String("keep"))
             o.scaling = Scaling::Keep;
         else if (s == QLatin1String("fill"))
             o.scaling = Scaling::Fill;
         else
             return false;
         return true;
     }},
    TEXT_COL(comment),
};

// Columns written only when they differ from their default, so layouts that do not use them
// keep their files as they were.
const Column optionalColumns[] = {
    TEXT_COL(fillpicture),
    REAL_COL(typescale),
    TEXT_COL(printwhen),
};

// Compares the written text rather than the values, so one test serves columns of every type. A
// typescale of 1 writes "1" like the plain object and is left out; 1.25 is written.
bool isDefault(const Column& c, const LayoutObject& o) {
    static const LayoutObject plain;
    return c.write(o) == c.write(plain);
}

#undef INT_COL
#undef REAL_COL
#undef TEXT_COL

} // namespace

QString bandName(Band band) {
    return QString::fromLatin1(bandNames[static_cast<int>(band)]);
}

// The match is exact, so "Detail" is not "detail". When nothing matches, `*band` keeps its earlier
// value.
bool bandFromName(const QString& name, Band* band) {
    for (int i = 0; i < bandCount; ++i) {
        if (name == QLatin1String(bandNames[i])) {
            *band = static_cast<Band>(i);
            return true;
        }
    }
    return false;
}

QString Layout::pathFor(const QString& name) {
    // Trimming and lowering here makes " WallDates1 " and "walldates1" lead to the same file for
    // exists, open and save.
    return QDir(Paths::sources()).filePath(name.trimmed().toLower() + QStringLiteral(".layout.json"));
}

bool Layout::exists(const QString& name) {
    return QFileInfo::exists(pathFor(name));
}

Layout Layout::open(const QString& name) {
    return read(pathFor(name), name.trimmed().toLower());
}

Layout Layout::read(const QString& path, const QString& name) {
    // Without a name, the file name up to its first dot serves: "walldates1.layout.json" gives
    // "walldates1".
    const QString n = name.isEmpty() ? QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0) : name;
    QFile f(path);
    if (!f.exists())
        bad(n, QStringLiteral("the file %1 is missing").arg(QDir::toNativeSeparators(path)));
    if (!f.open(QIODevice::ReadOnly))
        bad(n, f.errorString());
    // Only errors in the content are caught here; a missing or unopenable file has already thrown
    // above.
    try {
        return fromJson(f.readAll(), n);
    } catch (const Error& e) {
        // Shipped files are laid down only where missing: a damaged copy stays until it is removed.
        QString text =
            QStringLiteral("%1\n\nThe file is %2.").arg(e.message(), QDir::toNativeSeparators(path));
        const QString shipped =
            Paths::shipped().isEmpty()
                ? QString()
                : QDir(Paths::shipped()).filePath(QStringLiteral("sources/") + QFileInfo(path).fileName());
        // The hint needs a known shipped folder, a file lying directly in sources and a shipped
        // copy of the same file name. A layout read from elsewhere gets only its path.
        if (!shipped.isEmpty() && QFileInfo(path).absolutePath() == QDir(Paths::sources()).absolutePath() &&
            QFileInfo::exists(shipped))
            text += QStringLiteral(" Remove it and start Calendra again to get the shipped copy back.");
        throw Error(text);
    }
}

// The text is put together by hand because QJsonObject sorts its keys, which would lose the order
// of the column table.
QByteArray Layout::toJson() const {
    QByteArray out;
    out += "{\n";
    out += "  \"format\": " + jsonText(QString::fromLatin1(formatTag)) + ",\n";
    out += "  \"name\": " + jsonText(name) + ",\n";
    out += "  \"page\": {\"width\": " + jsonNumber(pageWidth) + ", \"height\": " + jsonNumber(pageHeight) +
           "},\n";
    out += "  \"bands\": {";
    for (int i = 0; i < bandCount; ++i) {
        if (i)
            out += ", ";
        out += '"' + QByteArray(bandNames[i]) + "\": " + jsonNumber(bandHeight[i]);
    }
    out += "},\n";
    out += "  \"rows\": [";
    for (int r = 0; r < rows.size(); ++r) {
        // The comma goes before each row but the first, since JSON allows none after the last.
        out += r ? ",\n    {" : "\n    {";
        bool first = true;
        for (const Column& c : columns) {
            if (!first)
                out += ", ";
            first = false;
            out += '"' + QByteArray(c.key) + "\": " + c.write(rows[r]);
        }
        // These follow the fixed columns, so a comma can always come first.
        for (const Column& c : optionalColumns)
            if (!isDefault(c, rows[r]))
                out += ", \"" + QByteArray(c.key) + "\": " + c.write(rows[r]);
        out += '}';
    }
    out += rows.isEmpty() ? "]\n" : "\n  ]\n";
    out += "}\n";
    return out;
}

Layout Layout::fromJson(const QByteArray& json, const QString& name) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        bad(name, QStringLiteral("%1 at offset %2").arg(err.errorString()).arg(err.offset));
    if (!doc.isObject())
        bad(name, QStringLiteral("the file holds no layout"));
    const QJsonObject top = doc.object();
    // A missing tag, or one that is not a string, reads as empty and is refused here too.
    if (top.value(QLatin1String("format")).toString() != QLatin1String(formatTag))
        bad(name, QStringLiteral("the file is not a layout of this program"));

    Layout l;
    // The name comes from the caller; the "name" key in the file is not read.
    l.name = name;
    const QJsonObject page = top.value(QLatin1String("page")).toObject();
    if (!readInt(l.pageWidth, page.value(QLatin1String("width"))) ||
        !readInt(l.pageHeight, page.value(QLatin1String("height"))) || l.pageWidth <= 0 || l.pageHeight <= 0)
        bad(name, QStringLiteral("the page size is missing or not positive"));
    // Sane bounds: a page of 0.01 to 100 inches a side, objects and bands within 100 inches.
    constexpr int kMinPage = 100, kMaxLength = 1000000; // ten-thousandths of an inch
    // Tests the raw numbers, not the ones readInt has held at the end of int, so the message gives
    // the size as the file has it: 3000000000 is reported as 300000.0000 inches.
    for (const char* side : {"width", "height"}) {
        const double length = page.value(QLatin1String(side)).toDouble();
        if (length > kMaxLength)
            bad(name,
                QStringLiteral("its page %1 of %2 inches is too large: a page is at most 100 inches a side")
                    .arg(QLatin1String(side))
                    .arg(length / 10000.0, 0, 'f', 4));
    }
    // Sides above the upper limit have been refused already, so the lower one decides here: 99 is
    // refused and 100 passes.
    if (l.pageWidth < kMinPage || l.pageWidth > kMaxLength || l.pageHeight < kMinPage ||
        l.pageHeight > kMaxLength)
        bad(name, QStringLiteral("its page of %1 by %2 inches is outside 0.01 to 100 inches a side")
                      .arg(l.pageWidth / 10000.0)
                      .arg(l.pageHeight / 10000.0));
    const QJsonObject bands = top.value(QLatin1String("bands")).toObject();
    for (int i = 0; i < bandCount; ++i) {
        const QJsonValue v = bands.value(QLatin1String(bandNames[i]));
        // A new Layout starts with a detail band of 110000, so a band the file leaves out must be
        // set to zero here.
        l.bandHeight[i] = 0;
        if (!v.isUndefined() && (!readInt(l.bandHeight[i], v) || l.bandHeight[i] < 0))
            bad(name, QStringLiteral("the height of band %1 is not a number of zero or more")
                          .arg(QLatin1String(bandNames[i])));
        if (l.bandHeight[i] > kMaxLength)
            bad(name,
                QStringLiteral("band %1 is more than 100 inches high").arg(QLatin1String(bandNames[i])));
    }
    // A missing "rows", or one that is not an array, gives a layout without objects.
    const QJsonArray rows = top.value(QLatin1String("rows")).toArray();
    l.rows.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        if (!rows[r].isObject())
            bad(name, QStringLiteral("row %1 is not an object").arg(r + 1));
        const QJsonObject o = rows[r].toObject();
        LayoutObject obj;
        int known = 0;
        // An absent key leaves the default in place, but a null counts as present and fails its
        // column's read.
        auto readColumn = [&](const Column& c) {
            const QJsonValue v = o.value(QLatin1String(c.key));
            if (v.isUndefined())
                return;
            ++known;
            if (!c.read(obj, v))
                bad(name, QStringLiteral("row %1: the value of \"%2\" is not valid")
                              .arg(r + 1)
                              .arg(QLatin1String(c.key)));
        };
        for (const Column& c : columns)
            readColumn(c);
        for (const Column& c : optionalColumns)
            readColumn(c);
        // Each column found was counted once, so equal numbers mean no foreign keys. With hpos,
        // vpos and colour, 2 are known out of 3, and the search below names colour.
        if (known != o.size()) {
            for (auto it = o.begin(); it != o.end(); ++it) {
                bool found = false;
                for (const Column& c : columns)
                    found = found || it.key() == QLatin1String(c.key);
                for (const Column& c : optionalColumns)
                    found = found || it.key() == QLatin1String(c.key);
                if (!found)
                    bad(name, QStringLiteral("row %1: unknown column \"%2\"").arg(r + 1).arg(it.key()));
            }
        }
        // Negative places and sizes are allowed down to the same limit, and the limit itself
        // passes.
        for (const int v : {obj.hpos, obj.vpos, obj.width, obj.height})
            if (v < -kMaxLength || v > kMaxLength)
                bad(name, QStringLiteral("row %1: its place or size lies beyond 100 inches").arg(r + 1));
        l.rows.append(obj);
    }
    return l;
}

void Layout::save() const {
    write(pathFor(name));
}

void Layout::write(const QString& path) const {
    // The data goes to a temporary file that takes the name at commit. If a step before that
    // fails, the file under `path` stays as it was.
    QSaveFile f(path);
    const QByteArray data = toJson();
    // The saved file flushes its data to the disk before its rename; the folder follows it, so the
    // new name is kept too.
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
        throw Error(QStringLiteral("The report layout \"%1\" cannot be written to %2: %3")
                        .arg(name, QDir::toNativeSeparators(path), f.errorString()));
    flushFolder(QFileInfo(path).absolutePath());
}

QPageSize pageSizeOf(int w, int h) {
    // The shorter side comes first, so 110000 by 85000 and 85000 by 110000 both give 8.5 by 11
    // inches; pageLayoutOf adds the turn.
    const int a = std::min(w, h), b = std::max(w, h);
    return QPageSize(QSizeF(a / 10000.0, b / 10000.0), QPageSize::Inch, QString(), QPageSize::ExactMatch);
}

QPageLayout pageLayoutOf(int w, int h) {
    // The size is always upright, so the orientation alone makes a sheet wide. A square one counts
    // as portrait.
    return QPageLayout(pageSizeOf(w, h), w > h ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

} // namespace calendra::report

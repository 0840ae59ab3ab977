/*
 * Brings day texts into a project's cdata rows from two sources: a comma-separated text file and a
 * cdata.dbf of the previous version. importCsv decodes the file, splits its lines, logs them in
 * mydateimport and writes single days as it goes. The old-version import has two steps:
 * readOldDayTexts collects matching rows or an error without touching the database, and
 * applyOldDayTexts then writes them. Both writers find their target through rowOfMonth and work
 * inside a transaction.
 */
#include "specialdates/dayimports.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/datasession.h"
#include "platform/db/padding.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <array>

namespace calendra::specialdates {

namespace {

constexpr int kDays = 31;      // the CSV import writes day texts of days 1 to 31 only
constexpr int kOldFields = 38; // the previous-version import copies da1 to da38

// The day-text columns by day number, so that no column name is ever made from file text.
const std::array<QString, kOldFields>& dayFields() {
    // Built on the first call and shared afterwards. The index is the day number less one: da1 is
    // at 0 and da38 at 37.
    static const std::array<QString, kOldFields> names = [] {
        std::array<QString, kOldFields> n;
        for (int i = 0; i < kOldFields; ++i)
            n[i] = QStringLiteral("da%1").arg(i + 1);
        return n;
    }();
    return names;
}

// Besides answering, this moves the cursor: on true it stands on the row found, and the callers'
// replace writes to that row. The name is compared exactly, so callers trim it first.
bool rowOfMonth(db::Cursor& cdata, const QString& calname, int month) {
    return cdata.locate([&](const db::Record& r) {
        return r.text(QStringLiteral("calname")) == calname && int(r.number(QStringLiteral("mo"))) == month;
    });
}

// The file's text: UTF-8 when it is valid UTF-8, else the Windows ANSI code page of older files.
QString decodeFile(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // One invalid sequence is enough to decode the whole file again as ANSI; the two encodings are
    // not mixed within a file.
    if (utf8.hasError()) {
        QStringDecoder ansi("windows-1252");
        text = ansi.isValid() ? ansi.decode(bytes) : QString::fromLatin1(bytes);
    }
    // A byte order mark left in front would become part of the first date, and importDate would
    // reject that line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

QStringList splitImportLine(const QString& line) {
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        QString field;
        if (i < n && line.at(i) == QLatin1Char('_')) {
            const qsizetype close = line.indexOf(QLatin1Char('_'), i + 1);
            const qsizetype end = close < 0 ? n : close;
            field = line.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
            const qsizetype comma =
                line.indexOf(QLatin1Char(','), i); // text after the closing "_" is dropped
            i = comma < 0 ? n + 1 : comma + 1;
        } else {
            const qsizetype comma = line.indexOf(QLatin1Char(','), i);
            const qsizetype end = comma < 0 ? n : comma;
            field = line.mid(i, end - i);
            i = comma < 0 ? n + 1 : comma + 1;
        }
        fields << field;
        if (i > n)
            break;
    }
    return fields;
}

QDate importDate(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{1,4})\\s*$"));
    const auto m = form.match(text);
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    // One or two digits mean the years 2000 to 2099, so 1/31/06 is in 2006; three or four digits
    // are taken as written. QDate itself turns a day such as 2/30 into an invalid date.
    if (m.captured(3).size() <= 2)
        year += 2000;
    return QDate(year, m.captured(1).toInt(), m.captured(2).toInt());
}

QString csvImportFile() {
    return QDir(Paths::data()).filePath(QStringLiteral("myimport.csv"));
}

CsvImportResult importCsv(db::DataSession& session, const QString& calname) {
    db::Cursor& lines = session.use(QStringLiteral("mydateimport"));
    lines.zap();
    QFile file(csvImportFile());
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("The import file %1 cannot be read: %2")
                        .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    const QString text = decodeFile(file.readAll());

    CsvImportResult result;
    const QString project = calname.trimmed();
    // The table is opened under a name of its own, the one closed at the end, so a cursor known as
    // cdata is not the one moved or closed here.
    db::Cursor& cdata = session.use(QStringLiteral("cdata"), QStringLiteral("csvimport_cdata"));
    session.database().transaction([&] {
        for (QString line : text.split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.trimmed().isEmpty())
                continue;
            const QStringList f = splitImportLine(line);
            // QStringList::value gives an empty string for a missing field: a line without a comma
            // has an empty day text, and an empty date field is an invalid date.
            const QDate date = importDate(f.value(0));
            const QString dayText = f.value(1);
            lines.append({{QStringLiteral("my_date"), date}, {QStringLiteral("my_txt"), dayText}});
            ++result.lines;
            // A line with a bad date has already been appended and counted in `lines`, so it
            // appears in both counts. The first one is kept for the message to the user.
            if (!date.isValid()) {
                if (result.skipped++ == 0)
                    result.firstSkipped = line;
                continue;
            }
            // A valid date whose month has no row in the project is passed over without being
            // counted in `skipped`.
            if (date.day() > kDays || !rowOfMonth(cdata, project, date.month()))
                continue;
            // The text as mydateimport holds it, so an over-long text is cut as the table cuts it.
            cdata.replace(dayFields()[date.day() - 1],
                          db::unpadded(lines.value(QStringLiteral("my_txt")).toString()));
        }
    });
    session.close(QStringLiteral("csvimport_cdata"));
    return result;
}

OldImport readOldDayTexts(const QString& folder, const QString& calname) {
    OldImport out;
    QDir dir(folder);
    QString name;
    // File names are compared without regard to case, so CDATA.DBF is found on a case-sensitive
    // file system too. The name as stored is kept for opening the file.
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(QLatin1String("cdata.dbf"), Qt::CaseInsensitive) == 0)
            name = entry;
    if (name.isEmpty()) {
        out.error = QStringLiteral("The folder %1 holds no cdata.dbf.").arg(QDir::toNativeSeparators(folder));
        return out;
    }
    const auto table = DbfTable::read(dir.filePath(name), &out.error);
    if (!table)
        return out;
    // The absent fields are collected before failing, so that one message names them together. The
    // lower-case names match because DbfTable::read lowers the names it finds.
    QStringList missing;
    for (const QString& f : QStringList{QStringLiteral("calname"), QStringLiteral("mo")})
        if (!table->hasField(f))
            missing << f;
    for (const QString& f : dayFields())
        if (!table->hasField(f))
            missing << f;
    if (!missing.isEmpty()) {
        out.error = QStringLiteral("%1 is not a table of day texts: it has no field %2.")
                        .arg(name, missing.join(QStringLiteral(", ")));
        return out;
    }
    out.fields = table->fields();
    const QString project = calname.trimmed();
    for (const DbfTable::Row& row : table->rows())
        if (!row.deleted && row.values.value(QStringLiteral("calname")).toString().trimmed() == project)
            out.rows.append(row);
    return out;
}

// Old rows are handled in stored order. When two have the same mo, both are written and counted,
// and the later one stands. A result that carries an error writes nothing.
int applyOldDayTexts(db::DataSession& session, const QString& calname, const OldImport& old) {
    if (!old.error.isEmpty())
        return 0;
    int written = 0;
    const QString project = calname.trimmed();
    db::Cursor& cdata = session.use(QStringLiteral("cdata"), QStringLiteral("oldimport_cdata"));
    session.database().transaction([&] {
        for (const DbfTable::Row& row : old.rows) {
            if (!rowOfMonth(cdata, project, int(row.values.value(QStringLiteral("mo")).toDouble())))
                continue;
            QHash<QString, QVariant> texts;
            // All the day columns go into one replace, including empty ones: a day that was blank
            // in the old table blanks the current text.
            for (const QString& f : dayFields())
                texts.insert(f, row.values.value(f).toString());
            cdata.replace(texts);
            ++written;
        }
    });
    session.close(QStringLiteral("oldimport_cdata"));
    return written;
}

} // namespace calendra::specialdates

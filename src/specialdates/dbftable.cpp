/*
 * Reads a dBase or FoxPro table, with its memo file, wholly into memory. DbfTable::read checks the
 * header, walks the field descriptors, compares the promised rows with the file size and only then
 * converts the cells by field type. Memo finds the companion file and returns the bytes of a
 * block; Text decodes bytes by the table's code page and trims them. A failure at any of these
 * steps ends the read with an error text and no table, so the caller gets no partial result.
 */
#include "specialdates/dbftable.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace calendra::specialdates {

namespace {

// Checked against the file's size before readAll, for table and memo alike, because both are held
// in memory whole.
constexpr qint64 kMaxFileSize = 512LL * 1024 * 1024; // far above any day-text table
constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;

// The number is put together byte by byte, so the result depends neither on the machine's byte
// order nor on alignment. The uchar input matters: a signed char of 0x80 or more would spread its
// sign into the higher bits.
quint32 le16(const uchar* p) {
    return quint32(p[0]) | quint32(p[1]) << 8;
}
quint32 le32(const uchar* p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint32 be32(const uchar* p) {
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

bool knownVersion(uchar v) {
    switch (v) {
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x30:
    case 0x31:
    case 0x32:
    case 0x43:
    case 0x63:
    case 0x83:
    case 0x8B:
    case 0xCB:
    case 0xE5:
    case 0xF5:
    case 0xFB:
        return true;
    default:
        return false;
    }
}

// The code page byte of the header, as the decoder's name; files without one are ANSI.
const char* codePageName(uchar code) {
    switch (code) {
    case 0x01:
        return "IBM437";
    case 0x02:
        return "IBM850";
    case 0x64:
        return "IBM852";
    case 0x65:
        return "IBM866";
    case 0xC8:
        return "windows-1250";
    case 0xC9:
        return "windows-1251";
    case 0xCB:
        return "windows-1253";
    case 0xCA:
        return "windows-1254";
    default:
        return "windows-1252";
    }
}

class Text {
  public:
    explicit Text(uchar code) : decoder_(codePageName(code)) {
        // A converter for the code page may be absent in the Qt build; Latin-1 is built in and
        // takes its place.
        if (!decoder_.isValid())
            decoder_ = QStringDecoder(QStringDecoder::Latin1);
    }
    QString operator()(const char* p, qsizetype n) {
        // One decoder serves the whole table. Without the reset, an unfinished sequence at the end
        // of one cell could spill into the next.
        decoder_.resetState();
        QString s = decoder_.decode(QByteArrayView(p, n));
        qsizetype end = s.size();
        // Fixed-width cells are padded at the end, so spaces and NULs are cut there; leading
        // spaces belong to the text and stay.
        while (end > 0 && (s.at(end - 1) == QLatin1Char(' ') || s.at(end - 1) == QChar(0)))
            --end;
        s.truncate(end);
        return s;
    }

  private:
    QStringDecoder decoder_;
};

// The memo file beside the table: FoxPro (.fpt, blocks with a type and a length) or dBase (.dbt).
class Memo {
  public:
    // Looks in the table's folder for a file with the same base name and the extension fpt or dbt,
    // in any letter case, and loads the first match. On false, `error` holds the message, so it
    // must not be null; read sees to that.
    bool open(const QString& tablePath, QString* error) {
        const QFileInfo info(tablePath);
        const QDir dir = info.absoluteDir();
        for (const QString& entry : dir.entryList(QDir::Files)) {
            const QFileInfo e(entry);
            if (e.completeBaseName().compare(info.completeBaseName(), Qt::CaseInsensitive) != 0)
                continue;
            const QString ext = e.suffix().toLower();
            if (ext != QLatin1String("fpt") && ext != QLatin1String("dbt"))
                continue;
            QFile f(dir.filePath(entry));
            // A memo file that is too large or cannot be opened ends the search and is reported
            // with the same message as an absent one.
            if (f.size() > kMaxFileSize || !f.open(QIODevice::ReadOnly))
                break;
            data_ = f.readAll();
            fox_ = ext == QLatin1String("fpt");
            if (fox_) {
                if (data_.size() < 8) {
                    *error = QStringLiteral("The memo file %1 is damaged.").arg(entry);
                    return false;
                }
                // The .fpt header holds the block size in bytes 6 and 7, high byte first: 0x00
                // 0x40 means 64. A size of zero is refused below, since it would put the start of
                // every block at 0.
                blockSize_ = int(quint32(uchar(data_[6])) << 8 | uchar(data_[7]));
            } else {
                blockSize_ = 512;
            }
            if (blockSize_ <= 0) {
                *error = QStringLiteral("The memo file %1 is damaged.").arg(entry);
                return false;
            }
            return true;
        }
        *error = QStringLiteral("The memo file of %1 is missing.").arg(info.fileName());
        return false;
    }

    // The bytes of memo block `block`; nullopt when it lies outside the file.
    std::optional<QByteArray> read(quint32 block) const {
        // Block 0 is the file's header, so as a reference it means that the cell has no memo; this
        // is an empty text, not an error.
        if (block == 0)
            return QByteArray();
        // Widened before multiplying, since a large block number times the block size would
        // overflow 32 bits.
        const qint64 start = qint64(block) * blockSize_;
        const auto* p = reinterpret_cast<const uchar*>(data_.constData());
        if (fox_) {
            // A FoxPro block has an 8-byte head with the text length in its last four bytes, high
            // byte first. With 64-byte blocks, block 5 starts at 320 and its text at 328. The head
            // is checked against the file size before the length is read, and the text after.
            if (start + 8 > data_.size())
                return std::nullopt;
            const qint64 length = be32(p + start + 4);
            if (start + 8 + length > data_.size())
                return std::nullopt;
            return data_.mid(start + 8, length);
        }
        if (start >= data_.size())
            return std::nullopt;
        if (start + 8 <= data_.size() && p[start] == 0xFF && p[start + 1] == 0xFF && p[start + 2] == 0x08 &&
            p[start + 3] == 0x00) { // dBase IV block: the length counts its 8-byte head
            // A stored length of 108 therefore means 100 bytes of text; one below 8 would turn
            // negative and is refused.
            const qint64 length = qint64(le32(p + start + 4)) - 8;
            if (length < 0 || start + 8 + length > data_.size())
                return std::nullopt;
            return data_.mid(start + 8, length);
        }
        qint64 end = data_.indexOf('\x1a', start); // dBase III: text up to the end mark
        if (end < 0)
            end = data_.size();
        return data_.mid(start, end - start);
    }

  private:
    QByteArray data_;
    bool fox_ = true;
    int blockSize_ = 512;
};

} // namespace

bool DbfTable::hasField(const QString& name) const {
    for (const Field& f : fields_)
        if (f.name == name)
            return true;
    return false;
}

std::optional<DbfTable> DbfTable::read(const QString& path, QString* error) {
    QString ignored;
    // With a stand-by target, the code below can write the message without asking whether the
    // caller wants it.
    if (!error)
        error = &ignored;
    const QString file = QFileInfo(path).fileName();
    auto fail = [&](const QString& why) {
        *error = QStringLiteral("%1 is not a table that can be read: %2").arg(file, why);
        return std::nullopt;
    };
    QFile f(path);
    if (f.size() > kMaxFileSize)
        return fail(QStringLiteral("the file is too large."));
    if (!f.open(QIODevice::ReadOnly))
        return fail(f.errorString());
    const QByteArray data = f.readAll();
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const qint64 size = data.size();
    if (size < kHeaderSize + 1)
        return fail(QStringLiteral("its header is cut short."));
    if (!knownVersion(p[0]))
        return fail(QStringLiteral("it is not a dBase table."));
    // Held as qint64 so that the product of row count and row length further down cannot overflow.
    const qint64 rowCount = le32(p + 4);
    const qint64 headerLength = le16(p + 8);
    const qint64 recordLength = le16(p + 10);
    // The header must have room for at least the end mark after its 32 fixed bytes and must lie
    // inside the file; the bounds checks of the field loop rest on this.
    if (headerLength < kHeaderSize + 1 || headerLength > size)
        return fail(QStringLiteral("its header is cut short."));
    if (recordLength < 1)
        return fail(QStringLiteral("its rows have no length."));

    DbfTable table;
    bool hasMemo = false;
    qint64 pos = kHeaderSize;
    int offset = 1; // the deletion mark comes first
    // Walks the 32-byte descriptors until the 0x0D mark. The mark is tested before the check for a
    // full descriptor, because it is a single byte and may be the last one of the header.
    for (;; pos += kDescriptorSize) {
        if (pos >= headerLength)
            return fail(QStringLiteral("its list of fields has no end."));
        if (p[pos] == 0x0D)
            break;
        if (pos + kDescriptorSize > headerLength)
            return fail(QStringLiteral("its header is cut short."));
        Field field;
        int n = 0;
        // A name fills at most 11 bytes and ends early at a NUL, so a name of full width needs no
        // terminator.
        while (n < 11 && p[pos + n] != 0)
            ++n;
        for (int i = 0; i < n; ++i)
            if (p[pos + i] < 0x21 || p[pos + i] > 0x7E)
                return fail(QStringLiteral("a field name is not readable."));
        if (n == 0)
            return fail(QStringLiteral("a field has no name."));
        // Lower case makes hasField and the lookups in Row::values independent of how the table
        // spells its names.
        field.name = QString::fromLatin1(reinterpret_cast<const char*>(p + pos), n).toLower();
        field.type = char(p[pos + 11]);
        field.length = p[pos + 16];
        // Low byte 0x2C and high byte 0x01 give 44 + 256 = 300 characters. For other types that
        // byte is left out of the length.
        if (field.type == 'C') // FoxPro keeps the high byte of a long text field's width here
            field.length |= int(p[pos + 17]) << 8;
        field.offset = offset;
        // Keeps each later cell access inside its row. With rows of 21 bytes, a first field of 20
        // at offset 1 just fits; one of 21 is refused.
        if (field.length == 0 || offset + qint64(field.length) > recordLength)
            return fail(QStringLiteral("the field %1 runs past the end of its row.").arg(field.name));
        offset += field.length;
        hasMemo = hasMemo || field.type == 'M';
        table.fields_.append(field);
    }
    if (table.fields_.isEmpty())
        return fail(QStringLiteral("it has no fields."));
    // Once this holds, the row loop can address the data without further checks. Bytes after the
    // last row are allowed.
    if (headerLength + rowCount * recordLength > size)
        return fail(QStringLiteral("it names %1 rows, but the file ends after %2.")
                        .arg(rowCount)
                        .arg((size - headerLength) / recordLength));

    Memo memo;
    // A table without rows is read even if its memo file is absent. On failure, Memo::open has
    // already set the message, so `fail` is not used.
    if (hasMemo && rowCount > 0 && !memo.open(path, error))
        return std::nullopt;
    Text text(p[29]);
    table.rows_.reserve(int(rowCount));
    for (qint64 r = 0; r < rowCount; ++r) {
        const char* rec = data.constData() + headerLength + r * recordLength;
        Row row;
        // Rows marked as deleted are converted and kept like the others; leaving them out is up to
        // the caller.
        row.deleted = rec[0] == '*';
        for (const Field& field : table.fields_) {
            const char* v = rec + field.offset;
            const QByteArray raw = QByteArray(v, field.length);
            QVariant value;
            switch (field.type) {
            case 'N':
            case 'F':
                value = raw.trimmed().toDouble();
                break;
            case 'I':
                value = field.length == 4 ? qint32(le32(reinterpret_cast<const uchar*>(v))) : 0;
                break;
            case 'L':
                // The unset mark "?" and a blank both read as false.
                value = raw.size() > 0 && QByteArray("TtYy").contains(raw[0]);
                break;
            case 'D':
                // A blank or impossible date gives an invalid QDate, not an error.
                value = QDate::fromString(QString::fromLatin1(raw.trimmed()), QStringLiteral("yyyyMMdd"));
                break;
            case 'M': {
                quint32 block = 0;
                // The block number is binary in a 4-byte field and written as digits in a wider
                // one. A blank or unreadable number becomes block 0, which is an empty memo.
                if (field.length == 4) {
                    block = le32(reinterpret_cast<const uchar*>(v));
                } else {
                    bool ok = false;
                    block = raw.trimmed().toUInt(&ok);
                    if (!ok)
                        block = 0;
                }
                const auto bytes = memo.read(block);
                // One bad reference rejects the whole table, even in a deleted row. The message
                // counts rows from 1.
                if (!bytes)
                    return fail(
                        QStringLiteral("the memo of the field %1 in row %2 lies outside its memo file.")
                            .arg(field.name)
                            .arg(r + 1));
                value = text(bytes->constData(), bytes->size());
                break;
            }
            default:
                // Character fields and types without a case of their own end up here and are
                // decoded as text.
                value = text(v, field.length);
            }
            row.values.insert(field.name, value);
        }
        table.rows_.append(std::move(row));
    }
    return table;
}

} // namespace calendra::specialdates

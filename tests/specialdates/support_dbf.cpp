/*
 * Builds a small table and its memo file byte by byte in memory, then saves them to a folder. The
 * field list comes first, because the header length, the record length and the field offsets all
 * follow from it. Each row's texts are appended to the memo bytes while the row is built, and the
 * row keeps just the block number it gets back. The memo header is completed last, when the end of
 * the texts is known. Building and writing are separate calls, so a test can damage the bytes in
 * between.
 */
#include "support_dbf.h"
#include <QDir>
#include <QFile>

namespace calendra::test {

namespace {

// Memo texts are addressed in units of this size: block n starts at byte n * 64.
constexpr int kBlock = 64;

void put16(QByteArray& b, int at, quint32 v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8 & 0xFF);
}
void put32(QByteArray& b, int at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * i) & 0xFF);
}
// The memo file stores its numbers high byte first, unlike the table: 1 becomes 00 00 00 01.
void putBe32(QByteArray& b, int at, quint32 v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (8 * (3 - i)) & 0xFF);
}

struct Def {
    QByteArray name;
    char type;
    int length;
};

// Cuts as well as pads, so a long value cannot shift the fields after it.
QByteArray padded(const QByteArray& s, int width) {
    return s.left(width).leftJustified(width, ' ');
}

} // namespace

OldTable makeOldTable(const QVector<OldRow>& rows, unsigned char codePage) {
    QVector<Def> defs{{"CALNAME", 'C', 30}, {"MO", 'N', 2}, {"C_CHECKED", 'L', 1}};
    for (int d = 1; d <= 38; ++d)
        defs.append({"DA" + QByteArray::number(d), 'M', 10});
    // With 41 fields this is 32 + 32 * 41 + 1 = 1345 bytes; a record takes 1 + 30 + 2 + 1 + 380 =
    // 414, the first byte being the deletion mark.
    const int headerLength = 32 + 32 * int(defs.size()) + 1;
    int recordLength = 1;
    for (const Def& d : defs)
        recordLength += d.length;

    OldTable t;
    t.fpt = QByteArray(512, '\0');
    t.fpt[6] = char(kBlock >> 8);
    t.fpt[7] = char(kBlock & 0xFF);
    auto memo = [&](const QString& text) -> quint32 {
        if (text.isEmpty())
            return 0;
        const QByteArray data = text.toLatin1();
        // Exact, because the memo bytes end on a block boundary here. The 512-byte header makes
        // the first text block 8, which leaves 0 free to mean "no text".
        const quint32 block = quint32(t.fpt.size() / kBlock);
        QByteArray head(8, '\0');
        putBe32(head, 0, 1);
        putBe32(head, 4, quint32(data.size()));
        t.fpt += head + data;
        // The outer remainder adds nothing when the block is already full. "Old" takes 8 + 3 bytes
        // and gets 53 of padding.
        t.fpt += QByteArray((kBlock - t.fpt.size() % kBlock) % kBlock, '\0');
        return block;
    };

    QByteArray header(headerLength, '\0');
    header[0] = char(0xF5);
    header[1] = char(105);
    header[2] = 3;
    header[3] = 14;
    put32(header, 4, quint32(rows.size()));
    put16(header, 8, quint32(headerLength));
    put16(header, 10, quint32(recordLength));
    header[29] = char(codePage);
    int offset = 1;
    for (int i = 0; i < defs.size(); ++i) {
        const int at = 32 + 32 * i;
        const QByteArray name = defs[i].name.left(10);
        for (int k = 0; k < name.size(); ++k)
            header[at + k] = name[k];
        header[at + 11] = defs[i].type;
        put32(header, at + 12, quint32(offset));
        header[at + 16] = char(defs[i].length);
        offset += defs[i].length;
    }
    header[headerLength - 1] = 0x0D;

    t.dbf = header;
    for (const OldRow& r : rows) {
        QByteArray rec(1, r.deleted ? '*' : ' ');
        rec += padded(r.calname.toLatin1(), 30);
        rec += QByteArray::number(r.mo).rightJustified(2, ' ');
        rec += 'T';
        for (int d = 1; d <= 38; ++d) {
            const quint32 block = memo(r.texts.value(d));
            rec += block ? QByteArray::number(block).rightJustified(10, ' ') : QByteArray(10, ' ');
        }
        t.dbf += rec;
    }
    t.dbf += char(0x1A);
    const quint32 next = quint32(t.fpt.size() / kBlock);
    putBe32(t.fpt, 0, next);
    return t;
}

void writeOldTable(const QString& folder, const OldTable& table) {
    QDir().mkpath(folder);
    QFile dbf(QDir(folder).filePath(QStringLiteral("cdata.dbf")));
    dbf.open(QIODevice::WriteOnly | QIODevice::Truncate);
    dbf.write(table.dbf);
    QFile fpt(QDir(folder).filePath(QStringLiteral("cdata.fpt")));
    // Removes a memo file left by an earlier call, so that it cannot stand in for the missing one.
    if (table.fpt.isEmpty())
        fpt.remove();
    else if (fpt.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fpt.write(table.fpt);
}

} // namespace calendra::test

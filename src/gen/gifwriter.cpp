/*
 * Turns a picture into a GIF in two separate steps. toFixedPalette() maps the pixels to one fixed
 * colour table, spreading each pixel's rounding error to its neighbours. writeGif() takes such an
 * indexed image, assembles the whole file in memory with the pixels packed by lzw(), and only then
 * opens the target. The steps share no state beyond the image itself, whose colour table also
 * tells writeGif() which index is transparent.
 */
#include "gen/gifwriter.h"
#include <QFile>
#include <QHash>
#include <QVector>
#include <algorithm>

namespace calendra::gen {

namespace {

constexpr int kTransparent = 255;

struct Palette {
    QVector<QRgb> colours; // 256 entries, the last one transparent
    Palette() {
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    colours.append(qRgb(r * 51, g * 51, b * 51));
        // Greys between the cube's own greys, for smooth shading.
        while (colours.size() < 255) {
            // Entries 216 to 254 run evenly from 4 to 255: the first gives 4 + 0, the next 4 + 251
            // / 38 = 10, the last 4 + 251.
            const int v = 4 + (colours.size() - 216) * 251 / 38;
            colours.append(qRgb(v, v, v));
        }
        colours.append(qRgba(255, 255, 255, 0));
    }
    // Compares weighted squared distances, green counting most. The loop stops before the
    // transparent entry, so an opaque pixel can't become a hole, and on a tie the lower index
    // wins.
    int nearest(int r, int g, int b) const {
        int best = 0;
        long bestD = -1;
        for (int i = 0; i < kTransparent; ++i) {
            const long dr = qRed(colours[i]) - r, dg = qGreen(colours[i]) - g, db = qBlue(colours[i]) - b;
            const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (bestD < 0 || d < bestD) {
                bestD = d;
                best = i;
            }
        }
        return best;
    }
};

class BitWriter {
  public:
    // Packs codes lowest bit first, as GIF wants. Fewer than 8 bits stay behind between calls, so
    // a 12-bit code fits easily in the 32-bit accumulator. Writing 256 and then 257 at 9 bits
    // gives bytes 00 and 03 and leaves two bits, which flush() sends as 02.
    void write(int code, int bits) {
        acc_ |= static_cast<quint32>(code) << n_;
        n_ += bits;
        while (n_ >= 8) {
            out.append(static_cast<char>(acc_ & 0xff));
            acc_ >>= 8;
            n_ -= 8;
        }
    }
    void flush() {
        if (n_ > 0)
            out.append(static_cast<char>(acc_ & 0xff));
        acc_ = 0;
        n_ = 0;
    }
    QByteArray out;

  private:
    quint32 acc_ = 0;
    int n_ = 0;
};

QByteArray lzw(const QVector<uchar>& pixels) {
    const int clear = 256, eoi = 257;
    BitWriter bw;
    QHash<quint32, int> dict;
    int codeSize = 9, next = 258;
    bw.write(clear, codeSize);
    int cur = pixels.isEmpty() ? -1 : pixels[0];
    for (int i = 1; i < pixels.size(); ++i) {
        // `cur` is the code of the longest run matched so far; that code and the next pixel
        // together identify the run one pixel longer. Codes stay below 4096, so the key needs at
        // most 20 bits.
        const quint32 key = (static_cast<quint32>(cur) << 8) | pixels[i];
        const auto it = dict.constFind(key);
        if (it != dict.constEnd()) {
            cur = it.value();
            continue;
        }
        bw.write(cur, codeSize);
        // Codes end at 4094, which keeps the width within GIF's 12-bit limit. After that a clear
        // code makes the reader drop its table at the same point as this one.
        if (next < 4095) {
            dict.insert(key, next);
            // A reader adds each entry one code later than this loop does, so the width grows when
            // 512 is assigned, not 511. Growing a step early or late would garble all that
            // follows.
            if (next >= (1 << codeSize))
                ++codeSize;
            ++next;
        } else {
            bw.write(clear, codeSize);
            dict.clear();
            codeSize = 9;
            next = 258;
        }
        cur = pixels[i];
    }
    if (cur >= 0)
        bw.write(cur, codeSize);
    bw.write(eoi, codeSize);
    bw.flush();
    return bw.out;
}

// Low byte first, as GIF stores its numbers; a value must fit in 16 bits.
void le16(QByteArray& a, int v) {
    a.append(static_cast<char>(v & 0xff));
    a.append(static_cast<char>((v >> 8) & 0xff));
}

} // namespace

QImage toFixedPalette(const QImage& source) {
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    static const Palette pal;
    QImage indexed(w, h, QImage::Format_Indexed8);
    indexed.setColorTable(pal.colours);

    // Floyd-Steinberg diffusion over the opaque pixels.
    QVector<float> err((w + 2) * 2 * 3, 0.f);
    for (int y = 0; y < h; ++y) {
        // Two error rows swap roles on every line. Each has a spare cell at both ends, pixel x
        // using cell x + 1, so the shares sent left and right need no edge checks. The next row is
        // cleared first because it still holds errors already used.
        float* row = err.data() + (y % 2) * (w + 2) * 3;
        float* nextRow = err.data() + ((y + 1) % 2) * (w + 2) * 3;
        std::fill(nextRow, nextRow + (w + 2) * 3, 0.f);
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        uchar* out = indexed.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            // Error that neighbours sent to a transparent pixel ends here and isn't passed on.
            if (qAlpha(p) < 128) {
                out[x] = kTransparent;
                continue;
            }
            // Un-premultiplied colour over white where partly transparent.
            const float a = qAlpha(p) / 255.f;
            float c[3] = {qRed(p) * a + 255 * (1 - a), qGreen(p) * a + 255 * (1 - a),
                          qBlue(p) * a + 255 * (1 - a)};
            // Clamping keeps carried error from piling up beyond what a colour can show.
            for (int k = 0; k < 3; ++k)
                c[k] = std::clamp(c[k] + row[(x + 1) * 3 + k], 0.f, 255.f);
            const int idx = pal.nearest(int(c[0]), int(c[1]), int(c[2]));
            out[x] = static_cast<uchar>(idx);
            const float e[3] = {c[0] - qRed(pal.colours[idx]), c[1] - qGreen(pal.colours[idx]),
                                c[2] - qBlue(pal.colours[idx])};
            // The shares 7, 3, 5 and 1 sixteenths add up to the whole error and go only to pixels
            // not yet visited.
            for (int k = 0; k < 3; ++k) {
                row[(x + 2) * 3 + k] += e[k] * 7 / 16;
                nextRow[x * 3 + k] += e[k] * 3 / 16;
                nextRow[(x + 1) * 3 + k] += e[k] * 5 / 16;
                nextRow[(x + 2) * 3 + k] += e[k] / 16;
            }
        }
    }
    return indexed;
}

bool writeGif(const QImage& indexed, const QString& fileName) {
    if (indexed.format() != QImage::Format_Indexed8)
        return false;
    const int w = indexed.width(), h = indexed.height();
    QVector<QRgb> table = indexed.colorTable();
    const auto clear = std::find_if(table.cbegin(), table.cend(), [](QRgb c) { return qAlpha(c) < 128; });
    const int transparent = clear == table.cend() ? -1 : int(clear - table.cbegin());
    // Must follow the search above: the entries added here are zero, so their alpha is zero and
    // they would pass for a transparent colour.
    table.resize(256);

    QByteArray out("GIF89a");
    le16(out, w);
    le16(out, h);
    out.append(char(0xF7)); // a global table of 256 colours
    out.append(char(std::max(transparent, 0)));
    out.append(char(0));
    for (QRgb c : table) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    if (transparent >= 0) { // graphic control extension: the transparent index
        out.append(char(0x21));
        out.append(char(0xF9));
        out.append(char(4));
        out.append(char(1));
        le16(out, 0);
        out.append(char(transparent));
        out.append(char(0));
    }
    // Image descriptor and data.
    out.append(char(0x2C));
    le16(out, 0);
    le16(out, 0);
    le16(out, w);
    le16(out, h);
    out.append(char(0));
    // The LZW minimum code size; 8 makes the clear code 256 and the end code 257, as lzw() has
    // them.
    out.append(char(8));
    // Copied line by line because QImage pads its scan lines to a multiple of four bytes.
    QVector<uchar> pixels(w * h);
    for (int y = 0; y < h; ++y)
        std::copy_n(indexed.constScanLine(y), w, pixels.begin() + y * w);
    const QByteArray data = lzw(pixels);
    // Each block is led by its length in one byte, hence 255 at most: 600 bytes go out as 255, 255
    // and 90. The zero byte after the loop ends the series.
    for (int i = 0; i < data.size(); i += 255) {
        const int n = std::min<int>(255, data.size() - i);
        out.append(char(n));
        out.append(data.mid(i, n));
    }
    out.append(char(0));
    out.append(char(0x3B));

    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(out) == out.size();
}

} // namespace calendra::gen

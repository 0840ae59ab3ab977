#pragma once
#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>

// JPEG decoding at a reduced scale and encoding, straight through libjpeg.
namespace calendra::report::jpeg {

// What a JPEG's header says.
struct Header {
    QSize size;            // as stored
    int components = 0;    // 1 grey, 3 colour, 4 CMYK
    bool ycbcr = false;    // colour stored as YCbCr (the usual photo)
    bool readable = false; // a JPEG this decoder turns into RGB
    bool passable = false; // 8-bit, Huffman-coded YCbCr: every PDF reader shows its bytes as they are
};

// Whether the bytes start like a JPEG file.
bool looksLikeJpeg(const QByteArray& data);

// The header of a JPEG; `readable` is false when the bytes are no JPEG or one in CMYK.
Header readHeader(const QByteArray& data);

// The JPEG decoded to `target` pixels (as stored, before any orientation; each axis at most the
// stored size). The decode runs at the largest DCT scale (1/2, 1/4, 1/8) whose result still
// covers the target and averages the remaining step while the rows arrive, so the full picture
// is never held at once. RGB32; null when the bytes cannot be decoded, or when they end before the
// picture does (`endedEarly`, when given, then says so).
QImage decodeScaled(const QByteArray& data, QSize target, bool* endedEarly = nullptr);

// decodeScaled, encoded at `quality` in 4:2:0 with the standard Huffman tables while the rows
// arrive, so neither the scaled picture nor its coefficients are ever held whole. With a `part` (pixels of
// the picture scaled to `target`), only that part: what lies outside it is not scaled, and the rows below it
// are not decoded. Empty when the bytes cannot be decoded, or when they end before the rows it needs
// (`endedEarly`, when given, then says so).
QByteArray transcodeScaled(const QByteArray& data, QSize target, int quality = 90, QRect part = {},
                           bool* endedEarly = nullptr);

// Whether the bytes end with the JPEG end marker (trailing padding allowed): a copy cut short
// does not.
bool endsWithEndMarker(const QByteArray& data);

// The picture as a baseline JPEG of the given quality, colour in 4:2:0, Huffman tables fitted to
// it (empty on failure).
QByteArray encode(const QImage& image, int quality = 90);

} // namespace calendra::report::jpeg

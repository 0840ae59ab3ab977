#pragma once
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

namespace calendra {

// Why a picture file cannot be shown or printed.
enum class PictureFault {
    None,
    Missing,     // no file of that name
    NotAFile,    // a folder, a named pipe, a device: only regular files are opened
    NotAPicture, // a file no picture format recognises (empty, text)
    Damaged,     // a picture format whose data cannot be decoded
    TooLarge,    // the picture claims more pixels than the program decodes
    Truncated,   // the picture's data ends before its last pixels (a copy cut short)
};

// Pictures above this many pixels on a side, or in all, are refused as too large.
inline constexpr int kMaxPictureSide = 32767;
inline constexpr qint64 kMaxPicturePixels = qint64(16384) * 16384;

// The words for a fault, as messages name it: "missing", "not a picture file", "not a picture",
// "damaged", "too large", "data ends early"; empty for None.
QString pictureFaultText(PictureFault fault);

// The cheap check every picture read goes through first: the file exists, is a regular file
// (never opened otherwise, so a named pipe cannot block), and its header names a picture of a
// size within bounds. Pixel data is not decoded.
PictureFault pictureFileFault(const QString& path);

// pictureFileFault, then a full decode: Damaged when the pixels cannot be read.
PictureFault diagnosePicture(const QString& path);

// Reads the picture with its camera orientation applied, scaled to `size` (oriented pixels,
// width and height independently) when `size` is valid, at its own size otherwise. A null image
// when it cannot be read; `fault` (when given) says why.
QImage readPicture(const QString& path, QSize size = {}, PictureFault* fault = nullptr);

// The picture's pixel size as it shows (orientation applied), read from its header; invalid
// when pictureFileFault finds a fault (then `fault` says which).
QSize pictureSize(const QString& path, PictureFault* fault = nullptr);

// The part of a picture of size `picture` that shows when it is scaled to cover `frame`, its
// aspect kept and centred, what overhangs cut off: the crop of the printed pages' photos, which
// the designers' photo slots show too. In the picture's own pixels; empty for an empty size.
QRectF coverCrop(const QSizeF& picture, const QSizeF& frame);

} // namespace calendra

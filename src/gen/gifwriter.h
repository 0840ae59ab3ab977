#pragma once
#include <QImage>
#include <QString>

namespace calendra::gen {

// Writes an 8-bit indexed image as an LZW-compressed GIF file (Qt reads GIF but cannot write it).
// The first colour of the table with alpha under half is the file's transparent index.
bool writeGif(const QImage& indexed, const QString& fileName);

// Reduces an image to a fixed palette of 255 colours (a 6x6x6 cube and greys) with error
// diffusion, blending partly transparent pixels over white; pixels under half alpha take the
// transparent 256th entry.
QImage toFixedPalette(const QImage& image);

} // namespace calendra::gen

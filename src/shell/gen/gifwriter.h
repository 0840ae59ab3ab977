#pragma once
#include <QImage>
#include <QString>

// Writes an image as a GIF file: colours reduced to a fixed 255-colour palette with error
// diffusion, pixels under half alpha transparent, LZW-compressed. Qt reads GIF but cannot write it.
bool writeGif(const QImage& image, const QString& fileName);

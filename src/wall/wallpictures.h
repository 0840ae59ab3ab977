#pragma once
#include <QImage>
#include <QPixmap>
#include <QString>

namespace calendra::wall {

// The wall designer's own pictures, drawn: the binder rings, the back-cover option pictures and
// the button and help pictures. Null for any other name: the style thumbnails are drawn from the
// printing layouts at build time only (src/printing/gen/stylepictures.cpp).
QImage renderWallPicture(const QString& name, const QSize& size = {});
// The picture `name` from the images folder (images/wall first); one of the pictures above is
// drawn when its file is missing.
QPixmap wallPixmap(const QString& name);

} // namespace calendra::wall

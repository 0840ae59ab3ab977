#pragma once
#include <QImage>
#include <QPixmap>
#include <QString>

namespace calendra::wall {

// The wall designer's own pictures: style thumbnails drawn from the layout pages, the binder
// rings, the back-cover option pictures and the button and help pictures.
QImage renderWallPicture(const QString& name, const QSize& size = {});
QStringList wallPictureNames();
// The picture `name` from the images folder (images/wall first), drawn when the file is missing.
QPixmap wallPixmap(const QString& name);

} // namespace calendra::wall

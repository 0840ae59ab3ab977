#pragma once
#include "ordering/ordernames.h"
#include <QString>
#include <QStringList>

namespace calendra::db {
class DataSession;
}

// The photo check before an order is sent: the printing service takes JPEG and BMP files only.
namespace calendra::ordering {

// Whether a photo path ends, trailing blanks aside, in "jpg" or "bmp" in any letter case.
bool acceptedPhotoEnding(const QString& path);

// The project's photo paths of the kind, in row and field order, blank paths left out: the wall's
// wl_img1 .. wl_img12 of every page row (cover and back cover too), the CD case's it_img fields
// of every month row, the annual row's it_img1 .. it_img12. Rows whose trimmed name field equals
// the trimmed project name exactly. Reads the tables through a cursor of its own.
QStringList projectPhotoPaths(db::DataSession& session, OrderKind kind, const QString& calname);

// What the check found: every ending accepted, and the first photo whose file is missing or cannot
// be read as a picture (empty when all can be read). A relative path is taken from sources.
struct PhotoCheckResult {
    bool endingsOk = true;
    QString unreadable;
    bool ok() const { return endingsOk && unreadable.isEmpty(); }
};
PhotoCheckResult checkPhotos(const QStringList& paths);

// The messages of a failed check.
QString photoEndingMessage();
QString unreadablePhotoMessage(const QString& path);
inline constexpr char kPhotoCheckTitle[] = "Calendra Image Check";

} // namespace calendra::ordering

/*
 * Gathers a project's photo paths from its table and decides whether they can be sent to print.
 * projectPhotoPaths supplies the list, checkPhotos tests each path's ending and then the picture
 * behind it, and the two message functions word the two kinds of failure. The result lives only in
 * the returned PhotoCheckResult; nothing is kept between calls.
 */
#include "ordering/photocheck.h"
#include "platform/core/paths.h"
#include "platform/db/cursor.h"
#include "platform/db/datasession.h"
#include "platform/db/padding.h"
#include "platform/kind/kind.h"
#include "platform/report/picturecache.h"
#include <QDir>

namespace calendra::ordering {

bool acceptedPhotoEnding(const QString& path) {
    // The last three characters decide, so "scan.JPG" passes, while "scan.jpeg" yields "peg" and
    // is refused.
    const QString last = db::unpadded(path).right(3);
    return last.compare(u"jpg", Qt::CaseInsensitive) == 0 || last.compare(u"bmp", Qt::CaseInsensitive) == 0;
}

QStringList projectPhotoPaths(db::DataSession& session, OrderKind kind, const QString& calname) {
    const kinds::Kind& k = orderedKind(kind);
    const QString& table = k.tableName();
    const QString& nameField = k.nameField();
    const int fields = k.photos;
    const QString alias = QStringLiteral("photocheck_") + table;
    db::Cursor& rows = session.use(table, alias);
    const QString name = calname.trimmed();
    QStringList paths;
    for (rows.goTop(); !rows.eof(); rows.skip()) {
        if (rows.text(nameField).trimmed() != name)
            continue;
        for (int i = 1; i <= fields; ++i) {
            const QString field = k.photo(i);
            // A field that the table lacks is passed over, not treated as an error.
            if (!rows.hasField(field))
                continue;
            // The path is stored untrimmed; checkPhotos trims it before opening the file.
            const QString path = rows.text(field);
            if (!path.trimmed().isEmpty())
                paths << path;
        }
    }
    session.close(alias);
    return paths;
}

PhotoCheckResult checkPhotos(const QStringList& paths) {
    PhotoCheckResult result;
    report::PictureCache pictures;
    for (const QString& path : paths) {
        // A refused ending is never opened. After the first unreadable photo only endings are
        // still tested: for a.png, a missing b.jpg and c.jpg, endingsOk is false, unreadable is
        // "b.jpg" and c.jpg is not opened.
        if (!acceptedPhotoEnding(path))
            result.endingsOk = false;
        else if (result.unreadable.isEmpty() &&
                 !pictures.orientedSize(QDir(Paths::sources()).absoluteFilePath(path.trimmed())).isValid())
            result.unreadable = path.trimmed();
    }
    return result;
}

QString photoEndingMessage() {
    return QStringLiteral("Our print service requires all images in your project be .jpg or .bmp. Some are "
                          "not. Please correct and re-run.");
}

QString unreadablePhotoMessage(const QString& path) {
    return QStringLiteral("The photo %1 is missing or cannot be read as a picture. Our print service would "
                          "print an empty place for it. Please correct and re-run.")
        .arg(path);
}

} // namespace calendra::ordering

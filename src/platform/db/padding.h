#pragma once
#include <QString>

namespace calendra::db {

// A fixed-width text column holds its value padded with blanks to the column's width; these
// are the one rule both ways.
QString padded(QString s, int width); // cut at `width` (never half a character), else blanks added
QString unpadded(const QString& s);   // the trailing blanks (spaces only) removed

} // namespace calendra::db

/*
 * Cuts or pads text to a column's width, counted in UTF-16 units, and strips the blanks again.
 */
#include "platform/db/padding.h"

namespace calendra::db {

QString padded(QString s, int width) {
    if (width <= 0)
        return s;
    if (s.size() > width) {
        s.truncate(width);
        if (!s.isEmpty() && s.back().isHighSurrogate())
            s.chop(1); // never keep half a character
    }
    // Runs after the cut too: at width 4, "abc" plus an emoji is cut to "abc" and refilled to "abc
    // ".
    if (s.size() < width)
        s.append(QString(width - s.size(), QLatin1Char(' ')));
    return s;
}

QString unpadded(const QString& s) {
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == QLatin1Char(' '))
        --end;
    return s.left(end);
}

} // namespace calendra::db

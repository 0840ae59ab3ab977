#pragma once
#include "platform/core/propertybag.h"
#include <QStringList>
#include <QVariant>
#include <QVector>

class QMimeData;

namespace calendra::designer {

// One row of the drop-format table: the platform's identifier (a standard format number or a
// registered format name), its name, and the MIME types under which Qt offers such data.
struct ClipboardFormat {
    QVariant id;
    QString name;
    QStringList mimeTypes;
};

// The 46 formats that make a drag over a photo slot acceptable, in the order they are tried.
const QVector<ClipboardFormat>& clipboardFormats();

// Fills the form array `name` (46 rows by 2 columns: identifier, name).
void fillClipboardFormats(PropertyBag& props, const QString& name = QStringLiteral("ClipboardFormats"));

// The MIME types that stand for a format identifier (empty for one the table does not know).
QStringList mimeTypesForFormat(const QVariant& id);

// Walks the identifiers in column 1 of the form array from row 1; true at the first format
// that `data` offers.
bool offersListedFormat(const PropertyBag& props, const QMimeData* data,
                        const QString& name = QStringLiteral("ClipboardFormats"));

// The dropped file of a drop: the first local file of its file list; empty when it has none.
QString firstDroppedFile(const QMimeData* data);

} // namespace calendra::designer

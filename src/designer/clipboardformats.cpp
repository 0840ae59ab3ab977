/*
 * Lists the clipboard formats that a drag may carry and tests dropped data against them. The table
 * is built once; its identifiers and names are copied into a form array, and the drop test walks
 * that array, turning each identifier back into MIME types through the table. The array must
 * therefore be filled before a test can succeed. Finding the dropped file is separate and looks at
 * the URLs alone.
 */
#include "designer/clipboardformats.h"
#include <QMimeData>
#include <QUrl>

namespace calendra::designer {

namespace {

// A format registered under `name`: Qt offers it on Windows as an x-qt-windows-mime type.
QString windowsMime(const QString& name) {
    // For "Biff" this gives application/x-qt-windows-mime;value="Biff".
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(name);
}

// Identifiers come in two types, int for the standard formats and QString for the others, and the
// lookup depends on that difference. Row order is the order of the drop test.
QVector<ClipboardFormat> buildFormats() {
    const QString uriList = QStringLiteral("text/uri-list");
    const QString text = QStringLiteral("text/plain");
    const QString image = QStringLiteral("application/x-qt-image");
    QVector<ClipboardFormat> f;
    // The list may be empty: formats 9, 10, 16 and 17 keep their place in the table but can never
    // accept a drag.
    auto standard = [&](int id, const char* name, QStringList mimes) {
        f.append({id, QString::fromLatin1(name), mimes});
    };
    standard(1, "CF_TEXT", {text});
    standard(2, "CF_BITMAP", {image, QStringLiteral("image/bmp")});
    standard(3, "CF_METAFILEPICT", {QStringLiteral("image/x-wmf")});
    standard(4, "CF_SYLK", {QStringLiteral("application/x-sylk")});
    standard(5, "CF_DIF", {QStringLiteral("application/x-dif")});
    standard(6, "CF_TIFF", {QStringLiteral("image/tiff")});
    standard(7, "CF_OEMTEXT", {text});
    standard(8, "CF_DIB", {image, QStringLiteral("image/bmp")});
    standard(9, "CF_PALETTE", {});
    standard(10, "CF_PENDATA", {});
    standard(11, "CF_RIFF", {QStringLiteral("audio/x-riff")});
    standard(12, "CF_WAVE", {QStringLiteral("audio/wav"), QStringLiteral("audio/x-wav")});
    standard(13, "CF_UNICODETEXT", {text, QStringLiteral("text/plain;charset=utf-8")});
    standard(14, "CF_ENHMETAFILE", {QStringLiteral("image/x-emf")});
    standard(15, "CF_HDROP", {uriList});
    standard(16, "CF_LOCALE", {});
    standard(17, "CF_MAX", {});
    // The registered name becomes the identifier and the constant only the shown name. The Windows
    // type goes last, so "Csv" is tried as text/csv first.
    auto registered = [&](const char* constant, const char* regName, QStringList mimes) {
        const QString reg = QString::fromLatin1(regName);
        mimes.append(windowsMime(reg));
        f.append({reg, QString::fromLatin1(constant), mimes});
    };
    registered("CFSTR_HYPERLINK", "Hyperlink", {QStringLiteral("text/x-moz-url")});
    registered("CFSTR_BIFF", "Biff", {});
    registered("CFSTR_BIFF3", "Biff3", {});
    registered("CFSTR_BIFF4", "Biff4", {});
    registered("CFSTR_BIFF5", "Biff5", {});
    registered("CFSTR_BIFF7", "Biff7", {});
    registered("CFSTR_BIFF8", "Biff8", {QStringLiteral("application/vnd.ms-excel")});
    registered("CFSTR_XLTABLE", "XML Spreadsheet", {});
    registered("CFSTR_CSV", "Csv", {QStringLiteral("text/csv")});
    registered("CFSTR_WK1", "Wk1", {});
    registered("CFSTR_RTF", "Rich Text Format",
               {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")});
    registered("CFSTR_RTFNOOBJS", "Rich Text Format Without Objects", {});
    registered("CFSTR_RETEXTOBJ", "RichEdit Text and Objects", {});
    registered("CFSTR_OLEVARIANTARRAY", "OleVariantArray", {});
    registered("CFSTR_OLEVARIANT", "OleVariant", {});
    // The program's own format for dragging its controls (the designers start no drags).
    f.append({QStringLiteral("Calendra Object"),
              QStringLiteral("Calendra Object"),
              {QStringLiteral("application/x-calendra-object")}});
    // Here one string serves as both identifier and name.
    auto shell = [&](const char* name, QStringList mimes) {
        const QString n = QString::fromLatin1(name);
        mimes.append(windowsMime(n));
        f.append({n, n, mimes});
    };
    shell("Shell IDList Array", {});
    shell("Shell Object Offsets", {});
    shell("Net Resource", {});
    shell("FileGroupDescriptor", {});
    shell("FileGroupDescriptorW", {});
    shell("FileContents", {});
    shell("FileName", {uriList});
    shell("FileNameW", {uriList});
    shell("PrinterFriendlyName", {});
    shell("FileNameMap", {});
    shell("FileNameMapW", {});
    shell("Preferred DropEffect", {});
    f.append(
        {QStringLiteral("UniformResourceLocator"),
         QStringLiteral("CFSTR_URL"),
         {uriList, QStringLiteral("text/x-moz-url"), windowsMime(QStringLiteral("UniformResourceLocator"))}});
    return f;
}

} // namespace

const QVector<ClipboardFormat>& clipboardFormats() {
    static const QVector<ClipboardFormat> formats = buildFormats();
    return formats;
}

void fillClipboardFormats(PropertyBag& props, const QString& name) {
    const auto& f = clipboardFormats();
    // The form array counts from 1 and the vector from 0, so formats[0] lands in row 1 and
    // formats[45] in row 46.
    props.dimension(name, int(f.size()), 2, QVariant());
    for (int i = 0; i < f.size(); ++i) {
        props.setAt(name, i + 1, 1, f[i].id);
        props.setAt(name, i + 1, 2, f[i].name);
    }
}

QStringList mimeTypesForFormat(const QVariant& id) {
    for (const ClipboardFormat& f : clipboardFormats()) {
        // Identifiers of the same type are compared directly, others as text: a form array holding
        // "15" as a string still finds the row whose identifier is the int 15.
        if (f.id.typeId() == id.typeId() ? f.id == id : f.id.toString() == id.toString())
            return f.mimeTypes;
    }
    return {};
}

// The rows come from the form array, not from the table, so a form that changes its array changes
// what it accepts. Null data or a missing array refuses the drag.
bool offersListedFormat(const PropertyBag& props, const QMimeData* data, const QString& name) {
    if (!data || !props.isArray(name))
        return false;
    const QStringList offered = data->formats();
    for (int row = 1; row <= props.rows(name); ++row) {
        for (const QString& mime : mimeTypesForFormat(props.at(name, row, 1))) {
            // hasFormat is virtual in QMimeData, so a source may confirm a type that its formats()
            // list leaves out.
            if (offered.contains(mime) || data->hasFormat(mime))
                return true;
        }
    }
    return false;
}

QString firstDroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    // Web addresses are passed over: a list with a web link followed by a local file gives the
    // file.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

} // namespace calendra::designer

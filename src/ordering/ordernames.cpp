#include "ordering/ordernames.h"
#include "platform/core/paths.h"
#include "printing/printdialog.h"
#include <QDir>

namespace calendra::ordering {

QString safeProjectName(const QString& calname) {
    QString name = calname.trimmed();
    for (QChar& c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || (c.category() == QChar::Other_Control) ||
            QStringView(u"/\\<>:\"|?*").contains(c))
            c = u'_';
    }
    if (name.startsWith(u'.'))
        name[0] = u'_';
    return name;
}

QString coverPageFile() {
    return printing::wallCoverFile();
}

QString backCoverPageFile() {
    return QStringLiteral("nbackcover");
}

QString wallPhotoPageFile(int month) {
    return printing::letteredMonthFile(month, QStringLiteral("image"));
}

QString wallDatesPageFile(int month) {
    return printing::letteredMonthFile(month, QStringLiteral("zdates"));
}

QString cdPageFile(int month) {
    return printing::letteredMonthFile(month, QStringLiteral("cd"), true);
}

QStringList orderPageFiles(OrderKind kind) {
    QStringList files;
    switch (kind) {
    case OrderKind::Wall:
        files << coverPageFile();
        for (int m = 1; m <= 12; ++m)
            files << wallPhotoPageFile(m);
        for (int m = 1; m <= 12; ++m)
            files << wallDatesPageFile(m);
        files << backCoverPageFile();
        break;
    case OrderKind::Cd:
        for (int m = 1; m <= 12; ++m)
            files << cdPageFile(m);
        break;
    case OrderKind::Annual:
        files << backCoverPageFile();
        break;
    }
    return files;
}

QString orderFileName(const QString& pageFile, const QString& calname) {
    return pageFile + u'.' + safeProjectName(calname) + QStringLiteral(".pdf");
}

QString orderFilePath(const QString& pageFile, const QString& calname) {
    return QDir(Paths::pdf()).filePath(orderFileName(pageFile, calname));
}

} // namespace calendra::ordering

#pragma once
// Writes small dBase tables of day texts (cdata.dbf with its FoxPro memo file cdata.fpt), as the
// previous version kept them, for the import tests.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

namespace calendra::test {

struct OldRow {
    QString calname;
    int mo = 0;
    bool deleted = false;
    QHash<int, QString> texts; // day number -> text
};

struct OldTable {
    QByteArray dbf;
    QByteArray fpt;
};

// calname C(30), mo N(2), c_checked L, da1..da38 M(10); texts in the Windows code page 1252.
OldTable makeOldTable(const QVector<OldRow>& rows, unsigned char codePage = 0x03);
// Writes cdata.dbf (and cdata.fpt unless empty) into `folder`.
void writeOldTable(const QString& folder, const OldTable& table);

} // namespace calendra::test

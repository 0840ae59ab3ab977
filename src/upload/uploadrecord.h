#pragma once
// What the upload screens have sent and seen verified, kept per upload server and order number in
// data/uploads.json, so that a file whose content changed is sent again even at the same size.
#include <QByteArray>
#include <QHash>
#include <QString>

namespace calendra::upload {

// One file on the server as it was verified: its size and the SHA-256 of the bytes sent.
struct SentFile {
    qint64 size = -1;
    QByteArray sha256;
    bool operator==(const SentFile&) const = default;
};

class SentRecord {
  public:
    // The record of `orderNumber` on `host`; empty when there is none or the file cannot be read.
    static SentRecord load(const QString& host, const QString& orderNumber);
    // Writes the record back (atomically); the other orders' records stay. False when it fails.
    bool save() const;

    // By remote name.
    QHash<QString, SentFile> files;

  private:
    QString host_, order_;
};

QString sentRecordPath();

} // namespace calendra::upload

/*
 * Keeps the verified uploads of each host and order in one JSON file. load() takes out a single
 * order's entries, and save() reads the file again and replaces just that order's part, so an
 * instance holds no copy of the others.
 */
#include "upload/uploadrecord.h"
#include "platform/core/paths.h"
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace calendra::upload {

namespace {

// {"<host>": {"<order number>": {"<remote name>": {"size": n, "sha256": "<hex>"}}}}
QJsonObject readAll() {
    QFile f(sentRecordPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Malformed JSON gives a null document, whose object is empty, the same result as a missing
    // file.
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

QString sentRecordPath() {
    return QDir(Paths::data()).filePath(QStringLiteral("uploads.json"));
}

SentRecord SentRecord::load(const QString& host, const QString& orderNumber) {
    SentRecord r;
    r.host_ = host;
    r.order_ = orderNumber;
    const QJsonObject order = readAll().value(host).toObject().value(orderNumber).toObject();
    for (auto it = order.begin(); it != order.end(); ++it) {
        const QJsonObject o = it.value().toObject();
        SentFile f{qint64(o.value(QStringLiteral("size")).toDouble(-1)),
                   QByteArray::fromHex(o.value(QStringLiteral("sha256")).toString().toLatin1())};
        // A SHA-256 is 32 bytes long. An entry with a missing size (read as -1) or a damaged hash
        // is dropped, so its file counts as not yet verified.
        if (f.size >= 0 && f.sha256.size() == 32)
            r.files.insert(it.key(), f);
    }
    return r;
}

bool SentRecord::save() const {
    QJsonObject all = readAll();
    QJsonObject hostRecord = all.value(host_).toObject();
    QJsonObject order;
    for (auto it = files.begin(); it != files.end(); ++it)
        order.insert(it.key(),
                     QJsonObject{{QStringLiteral("size"), double(it.value().size)},
                                 {QStringLiteral("sha256"), QString::fromLatin1(it.value().sha256.toHex())}});
    // Empty orders and hosts are removed rather than written as empty objects.
    if (order.isEmpty())
        hostRecord.remove(order_);
    else
        hostRecord.insert(order_, order);
    if (hostRecord.isEmpty())
        all.remove(host_);
    else
        all.insert(host_, hostRecord);
    // QSaveFile does not create folders, so the data folder must exist before open().
    QDir().mkpath(Paths::data());
    QSaveFile f(sentRecordPath());
    return f.open(QIODevice::WriteOnly) && f.write(QJsonDocument(all).toJson()) >= 0 && f.commit();
}

} // namespace calendra::upload

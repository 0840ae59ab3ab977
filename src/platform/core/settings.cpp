/*
 * Looks a setting up in two INI files in turn and joins page addresses. The named getters pass a
 * fixed key through value(), so the same lookup order holds for them.
 */
#include "platform/core/settings.h"
#include "platform/core/paths.h"
#include <QDir>
#include <QSettings>

namespace calendra::settings {

namespace {
const QString kIni = QStringLiteral("calendra.ini");
}

QString value(const QString& key) {
    QSettings mine(QDir(Paths::data()).filePath(kIni), QSettings::IniFormat);
    // Presence decides, not content: a key stored with an empty value in the user's copy still
    // hides the shipped one.
    if (mine.contains(key))
        return mine.value(key).toString();
    const QString copy = Paths::shipped();
    if (copy.isEmpty())
        return {};
    QSettings shipped(QDir(QDir(copy).filePath(QStringLiteral("data"))).filePath(kIni), QSettings::IniFormat);
    return shipped.value(key).toString();
}

void setValue(const QString& key, const QString& value) {
    QSettings mine(QDir(Paths::data()).filePath(kIni), QSettings::IniFormat);
    mine.setValue(key, value);
}

QString makerSite() {
    return value(QStringLiteral("web/makersite"));
}

QString printSite() {
    return value(QStringLiteral("web/printsite"));
}

QString uploadHost() {
    return value(QStringLiteral("upload/host")).trimmed();
}

QString uploadUser() {
    return value(QStringLiteral("upload/user"));
}

QString uploadPassword() {
    return value(QStringLiteral("upload/password"));
}

QString joinPage(QString base, QString page, const QString& query) {
    // Slashes go from both sides first, so "a//" and "/b" give "a/b"; an empty page leaves "a/".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    while (page.startsWith(QLatin1Char('/')))
        page.remove(0, 1);
    QString url = base + QLatin1Char('/') + page;
    if (!query.isEmpty())
        url += QLatin1Char('?') + query;
    return url;
}

} // namespace calendra::settings

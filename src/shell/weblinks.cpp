#include "shell/weblinks.h"
#include "platform/core/paths.h"
#include "platform/ui/prompter.h"
#include <QDir>
#include <QSettings>

namespace calendra::shell {

namespace {

QString iniName() {
    return QStringLiteral("calendra.ini");
}

QString joinPage(QString base, const QString& page, const QString& query) {
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QString url = base + QLatin1Char('/') + page;
    if (!query.isEmpty())
        url += QLatin1Char('?') + query;
    return url;
}

} // namespace

QString setting(const QString& key) {
    QSettings mine(QDir(Paths::data()).filePath(iniName()), QSettings::IniFormat);
    if (mine.contains(key))
        return mine.value(key).toString();
    QSettings shipped(QDir(QDir(Paths::shipped()).filePath(QStringLiteral("data"))).filePath(iniName()),
                      QSettings::IniFormat);
    return shipped.value(key).toString();
}

QString makerSite() {
    return setting(QStringLiteral("web/makersite"));
}
QString printSite() {
    return setting(QStringLiteral("web/printsite"));
}

QString makerPage(const QString& page, const QString& query) {
    return joinPage(makerSite(), page, query);
}
QString printPage(const QString& page) {
    return joinPage(printSite(), page, {});
}

void openMakerPage(const QString& page, const QString& query) {
    ui::prompter().openUrl(makerPage(page, query));
}
void openPrintPage(const QString& page) {
    ui::prompter().openUrl(printPage(page));
}

} // namespace calendra::shell

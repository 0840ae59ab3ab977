/*
 * Turns page names into full addresses on either of two sites and opens them through the prompter;
 * the bases are asked from the settings on each call, so nothing is cached here.
 */
#include "shell/weblinks.h"
#include "platform/core/settings.h"
#include "platform/ui/prompter.h"

namespace calendra::shell {

QString makerSite() {
    return settings::makerSite();
}
QString printSite() {
    return settings::printSite();
}

QString makerPage(const QString& page, const QString& query) {
    return settings::joinPage(makerSite(), page, query);
}
QString printPage(const QString& page) {
    return settings::joinPage(printSite(), page, {});
}

void openMakerPage(const QString& page, const QString& query) {
    ui::prompter().openUrl(makerPage(page, query));
}
void openPrintPage(const QString& page) {
    ui::prompter().openUrl(printPage(page));
}

} // namespace calendra::shell

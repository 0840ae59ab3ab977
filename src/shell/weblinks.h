#pragma once
#include <QString>

namespace calendra::shell {

// Base addresses of the two web sites, from the settings web/makersite and web/printsite.
QString makerSite();
QString printSite();

// Full address of a page of either site: base address, "/", page, and "?query" when given.
QString makerPage(const QString& page, const QString& query = {});
QString printPage(const QString& page);

// Hands the address to the default browser (through the prompter, so tests see it).
void openMakerPage(const QString& page, const QString& query = {});
void openPrintPage(const QString& page);

} // namespace calendra::shell

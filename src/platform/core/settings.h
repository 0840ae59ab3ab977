#pragma once
#include <QString>

namespace calendra::settings {

// Program settings kept in calendra.ini: the user's copy in data/ first, then the shipped one.
QString value(const QString& key);

// Base addresses of the maker's web site and of the printing service's web site.
QString makerSite();
QString printSite();

// base + "/" + page (+ "?" + query), whatever slashes the base and page carry.
QString joinPage(QString base, QString page, const QString& query = {});

} // namespace calendra::settings

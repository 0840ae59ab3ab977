#pragma once
#include <QString>

namespace calendra::settings {

// Program settings kept in calendra.ini: the user's copy in data/ first, then the shipped one.
QString value(const QString& key);
// Writes `key` into the user's copy in data/ (the shipped copy is never written).
void setValue(const QString& key, const QString& value);

// Base addresses of the maker's web site and of the printing service's web site.
QString makerSite();
QString printSite();

// The printing service's upload account: server (host or host:port, no default), user name and
// password (also the order files' document password).
QString uploadHost();
QString uploadUser();
QString uploadPassword();

// base + "/" + page (+ "?" + query), whatever slashes the base and page carry.
QString joinPage(QString base, QString page, const QString& query = {});

} // namespace calendra::settings

#pragma once
#include <QString>
#include <QStringList>

namespace calendra::themes {

// Declares the theme table `csettings` (104 columns, `primec` last, tag `themename`)
// in the global schema.
void registerThemeTable();

// Name of the default theme, the theme of every new page; it can never be deleted.
inline const QString kDefaultTheme = QStringLiteral("Black Speckle");

// The eleven category values and the fifteen primary colour words, in the order offered.
QStringList themeCategories();
QStringList themeColorWords();

} // namespace calendra::themes

#pragma once
#include "themes/themelogic.h"
#include <optional>

class QWidget;

namespace calendra::themes {

// The font picker shared by the theme editor and the narrative dialog. It opens the font dialog
// on `in`: the dialog's own defaults when the name is blank, the name alone when the size is 0,
// name and size when the style letters are blank, else name, size and style ("N", "B", "I",
// "BI"). Confirmed, it returns the chosen font name, size and style letters (the dialog's
// "name,size,letters" split at its first two commas); cancelled, nullopt, and each caller decides
// what a cancel leaves.
std::optional<FontChoice> sgetfont(QWidget* parent, const FontChoice& in);

} // namespace calendra::themes

/*
 * Turns a stored font choice into a QFont, opens the font dialog on it and turns the answer back
 * into name, size and style letters.
 */
#include "themes/sgetfont.h"
#include "platform/ui/prompter.h"

namespace calendra::themes {

std::optional<FontChoice> sgetfont(QWidget* parent, const FontChoice& in) {
    QFont initial;
    if (!in.name.trimmed().isEmpty()) {
        initial = QFont(in.name.trimmed());
        if (in.size > 0) {
            initial.setPointSizeF(in.size);
            if (!in.style.trimmed().isEmpty()) {
                const int code = fontStyleCode(in.style.trimmed());
                // Code 3 passes both tests and gives bold italic; 1 is bold alone, 2 italic alone.
                initial.setBold(code == 1 || code == 3);
                initial.setItalic(code == 2 || code == 3);
            }
        }
    }
    const std::optional<QFont> chosen = ui::prompter().font(parent, initial);
    if (!chosen)
        return std::nullopt;
    return parseFontDialogText(fontDialogText(*chosen));
}

} // namespace calendra::themes

#pragma once
#include "platform/ui/basecontrols.h"
#include <QIcon>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

class QAbstractButton;
class QBoxLayout;

namespace calendra::ui {

// How a control's font differs from the one it gets by default.
struct FontLook {
    qreal points = 0;   // this point size, when above 0
    int morePoints = 0; // the default whole point size plus this many
    qreal scale = 1;    // the default point size times this
    bool bold = false;
    bool underline = false;
};

// What a built control has beyond its object name and caption; whatever is left unset keeps
// Qt's default.
struct Look {
    QString tip{};
    QIcon picture{};              // a button's icon
    QSize pictureSize{};          // the icon's size, when valid
    QRect geometry{};             // placed here, when valid
    QBoxLayout* layout = nullptr; // added to this layout, when given
    bool wordWrap = false;        // a label's text wraps
    bool hidden = false;          // hidden until shown
    std::optional<FontLook> font{};
};

// The dialogs' buttons and labels: a child of parent, with the object name tests drive it by.
scommand* makeButton(QWidget* parent, const QString& name, const QString& caption, const Look& look = {});
slabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, const Look& look = {});

// Runs `chosen` (guarded) when the option button becomes the chosen one, whichever way: a click,
// the arrow keys, an assistive tool's toggle or the program's setChecked (block the button's
// signals where the program only shows a stored choice); and when it is clicked while already
// chosen, which changes no state but is a choice all the same. A click that chooses runs it once.
void onChosen(QAbstractButton* option, std::function<void()> chosen);

} // namespace calendra::ui

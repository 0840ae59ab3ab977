#pragma once
#include "platform/ui/basecontrols.h"
#include <QIcon>
#include <QRect>
#include <QSize>
#include <optional>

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

} // namespace calendra::ui

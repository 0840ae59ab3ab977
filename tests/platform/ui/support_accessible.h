#pragma once
// What a screen reader does to a control: it runs one of the control's accessible actions
// (press, toggle) through Qt's accessibility interface, which the accessibility bus calls.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QWidget>

namespace calendra::testing {

// Runs `action` on `widget`; false when the widget does not offer it.
inline bool accessibleAction(QWidget* widget, const QString& action) {
    QAccessibleInterface* a = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    QAccessibleActionInterface* actions = a ? a->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

// A check box's or option button's toggle, as a screen reader gives it.
inline bool accessibleToggle(QWidget* widget) {
    return accessibleAction(widget, QAccessibleActionInterface::toggleAction());
}

// A button's press, as a screen reader gives it.
inline bool accessiblePress(QWidget* widget) {
    return accessibleAction(widget, QAccessibleActionInterface::pressAction());
}

} // namespace calendra::testing

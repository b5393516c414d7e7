#pragma once

#include <QKeySequence>
#include <QString>

class QAbstractButton;
class QWidget;

// Reaching every command without a mouse: focusable buttons, shortcuts, Escape, the first field.
namespace keyboard {

// Tab reaches the button and shows its focus frame; Space, Return and Enter press it.
void makeFocusable(QAbstractButton& button);

// The key presses the button anywhere in its window; its tooltip names the key.
void addShortcut(QAbstractButton& button, const QKeySequence& key);

// Escape in the window presses the button that leaves it.
void closeOnEscape(QWidget& window, QAbstractButton& leave);

// Text and number fields keep some Ctrl keys for themselves (on X11 Ctrl+E: end of
// the line). In this window's fields a key that one of the window's commands has
// runs that command instead; undo, redo, cut, copy, paste and select-all stay the field's.
void leaveCommandKeysToWindow(QWidget& window);

// Each time the window is shown, the keyboard focus starts on this field.
void focusOnShow(QWidget& window, QWidget& first);

// "Hint (Ctrl+P)": a tooltip that names its key, or the key alone.
QString hintWithKey(const QString& hint, const QKeySequence& key);

}  // namespace keyboard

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

// Text fields on X11 keep some Ctrl keys for themselves (Ctrl+E: end of the line);
// in this window's fields the key runs the window's command instead.
void leaveKeyToWindow(QWidget& window, const QKeySequence& key);

// Each time the window is shown, the keyboard focus starts on this field.
void focusOnShow(QWidget& window, QWidget& first);

// "Hint (Ctrl+P)": a tooltip that names its key, or the key alone.
QString hintWithKey(const QString& hint, const QKeySequence& key);

}  // namespace keyboard

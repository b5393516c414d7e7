#pragma once

#include <QAccessible>

class QWidget;

// Roles a screen reader needs where Qt's own guess is wrong.
namespace accessibleroles {

// Plain top-level widgets are shown as frames (dialogs for dialog windows), not as
// fillers; a widget given a role below keeps it. Once per program, after the application.
void install();

// The role the screen reader is told for this widget, set before anything asks for it.
void setRole(QWidget& widget, QAccessible::Role role);

// Drawn for the eye only, like the texts laid over a picture that describes them
// itself: a screen reader is told it is not there.
void hideFromScreenReader(QWidget& widget);

}  // namespace accessibleroles

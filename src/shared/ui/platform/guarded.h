#pragma once

#include <functional>

class Platform;
class QWidget;

// Runs a handler; an error it raises stops it there and goes to the error box.
// Returns false when the handler failed.
bool runGuarded(Platform& platform, QWidget* parent, const std::function<void()>& handler);

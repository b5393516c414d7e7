#pragma once

#include "shared/model/core/fontchoice.h"

#include <optional>

class QWidget;

// The font dialog: face, style, size, underline, strike-out and colour.
namespace FontDialog {
std::optional<FontChoice> choose(QWidget* parent, const FontChoice& current);
}

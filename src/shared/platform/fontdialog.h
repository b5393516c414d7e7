#pragma once

#include "core/fontspec.h"

#include <optional>

class QWidget;

// The font dialog: face, style, size, underline, strike-out and colour.
namespace FontDialog {
std::optional<FontSpec> choose(QWidget* parent, const FontSpec& current);
}

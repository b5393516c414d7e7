#pragma once

#include <QColor>

#include <cstdint>

// Font colours as the files store them: 0x00BBGGRR, or a system-colour code with
// the high byte FF and the system colour's index in the low byte.
namespace colorvalue {

inline constexpr std::uint32_t windowText = 0xFF000008u;

bool isSystemColor(std::uint32_t value);

// The colour to draw with; system colours come from the desktop palette.
QColor toColor(std::uint32_t value);

// The stored value of a picked colour (always the RGB form).
std::uint32_t fromColor(const QColor& color);

}  // namespace colorvalue

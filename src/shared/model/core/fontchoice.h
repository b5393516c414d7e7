#pragma once

#include <QString>

#include <cstdint>

// A font as the programs keep it: face, size in points, colour value and style set.
struct FontChoice {
    enum Style : std::uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

    QString name;
    std::int32_t size = 0;
    std::uint32_t color = 0;
    std::uint8_t style = 0;

    bool operator==(const FontChoice&) const = default;
};

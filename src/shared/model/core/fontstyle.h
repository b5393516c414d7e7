#pragma once

#include <QFont>
#include <QStringList>

#include <cstdint>

// The style set (bit 0 bold, 1 italic, 2 underline, 3 strike-out) on a QFont.
void applyStyle(QFont& font, std::uint8_t style);
std::uint8_t styleOf(const QFont& font);

// Faces of the original desktop that Linux lacks, mapped to their metric twins.
void installFontSubstitutes();

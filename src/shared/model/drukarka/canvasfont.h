#pragma once

#include <QFont>
#include <QString>

#include <cstdint>

class QPaintDevice;

// The printer canvas font. `height` is in device pixels: negative asks for that
// character height, positive for that cell height, 0 for the default height.
struct CanvasFont {
    QString name = QStringLiteral("Arial");
    int height = 0;
    std::uint8_t style = 0;
    std::uint32_t color = 0;
};

// Points at a vertical resolution as a character height, halves rounded up.
int characterHeightForPoints(int points, int dpiY);

// The QFont that draws `font` on `device`, with the size clamped to what the font
// engine handles so no stored value can hang or crash a printout.
QFont toQFont(const CanvasFont& font, const QPaintDevice& device);

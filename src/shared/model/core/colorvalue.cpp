/*
 * Translates stored 32-bit colour values to QColor and back. toColor first asks isSystemColor: a
 * system code is looked up in the desktop palette, anything else is split into its colour bytes.
 * fromColor goes the other way but writes plain colours only, so a system colour passed through
 * both becomes a fixed one.
 */
#include "shared/model/core/colorvalue.h"

#include <QGuiApplication>
#include <QPalette>

namespace colorvalue {
namespace {

// System colour indexes and the palette entry that stands for each on this desktop.
QColor systemColor(int index) {
    // Read afresh on each call, so a changed desktop theme shows at the next lookup.
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 1: return palette.color(QPalette::Window);     // desktop
    case 2: return palette.color(QPalette::Highlight);  // active caption
    case 3: return palette.color(QPalette::Inactive, QPalette::Highlight);
    case 4: return palette.color(QPalette::Window);           // menu
    case 5: return palette.color(QPalette::Base);             // window
    case 6: return palette.color(QPalette::Dark);             // window frame
    case 7: return palette.color(QPalette::WindowText);       // menu text
    case 8: return palette.color(QPalette::Text);             // window text
    case 9: return palette.color(QPalette::HighlightedText);  // caption text
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);
    case 16: return palette.color(QPalette::Mid);
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::ButtonText);
    case 19: return palette.color(QPalette::Inactive, QPalette::HighlightedText);
    case 20: return palette.color(QPalette::Light);
    case 21: return palette.color(QPalette::Shadow);
    case 22: return palette.color(QPalette::Midlight);
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    case 26: return palette.color(QPalette::Link);
    // Indexes without a case, such as 0, 10 to 12 and 25, draw as window text.
    default: return palette.color(QPalette::WindowText);
    }
}

}  // namespace

// The whole high byte must be FF; with any other value there the number is read as a plain colour
// and that byte is ignored.
bool isSystemColor(std::uint32_t value) { return (value & 0xFF000000u) == 0xFF000000u; }

QColor toColor(std::uint32_t value) {
    if (isSystemColor(value))
        return systemColor(static_cast<int>(value & 0xFFu));
    // Red sits in the lowest byte: 0x00FF8040 gives red 0x40, green 0x80, blue 0xFF.
    return QColor(value & 0xFFu, (value >> 8) & 0xFFu, (value >> 16) & 0xFFu);
}

std::uint32_t fromColor(const QColor& color) {
    // The high byte stays 0, so the result is never taken for a system code; alpha is dropped.
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}

}  // namespace colorvalue

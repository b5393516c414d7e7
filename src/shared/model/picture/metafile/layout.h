#pragma once

#include <QByteArray>
#include <QRect>
#include <QSet>

#include <cstdint>
#include <optional>
#include <vector>

// What the picture needs to know about a metafile beyond what libwmf hands its
// device layer: the frame, the fonts and texts as stored, and which pens had
// width 0. Found by one bounds-checked walk over the records.
namespace metafile {

struct FontRecord {
    int height = 0;  // signed: negative is the character height, positive the cell height
    int width = 0;
    int escapement = 0;  // tenths of a degree, counter-clockwise
    int weight = 0;
    bool italic = false, underline = false, strikeOut = false;
    int charset = 0;
    QByteArray face;
};

struct TextRecord {
    int x = 0, y = 0;
    QByteArray bytes;
    std::vector<int> dx;  // per-character advances, logical units; empty when absent
    int options = 0;
    std::optional<QRect> rect;  // left, top, right, bottom as stored (may be unordered)
};

struct Layout {
    std::optional<QRect> placeableBox;  // left, top, right, bottom in logical units
    bool setsWindowOrg = false;
    bool setsWindowExt = false;
    bool movesViewport = false;
    std::vector<FontRecord> fonts;
    std::vector<TextRecord> texts;                    // in the order libwmf draws them
    QSet<std::uint32_t> hairlinePens, unitWidthPens;  // keys of penKey()
    QByteArray playable;                              // the records as libwmf gets them
};

std::uint32_t penKey(int style, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Throws LoadRefused (BrokenMetafile, ImageTooLarge) for a file libwmf must not see.
Layout readLayout(const QByteArray& file);

}  // namespace metafile

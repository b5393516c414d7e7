#pragma once

#include <QString>

#include <cstdint>

// Style and position of one text block of the diploma.
struct BlockStyle {
    QString fontName;
    std::int32_t fontSize = 0;
    std::uint32_t fontColor = 0;
    std::uint8_t fontStyle = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;

    bool operator==(const BlockStyle&) const = default;
};

// The diploma being edited, apart from its texts (the edits hold them) and the
// template margins (their spin edits hold them).
struct DiplomaState {
    BlockStyle header;
    BlockStyle body;
    std::int32_t templateNumber = 1;
    BlockStyle recipient;

    bool operator==(const DiplomaState&) const = default;
};

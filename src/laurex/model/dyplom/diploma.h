#pragma once

#include "shared/model/core/fontchoice.h"

#include <QPageLayout>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>

// Font and position of one text block; the position is in layout units, the
// values of the block's margin fields.
struct BlockStyle {
    FontChoice font;
    std::int32_t left = 0;
    std::int32_t top = 0;

    bool operator==(const BlockStyle&) const = default;
};

// The eight texts of a diploma.
struct DiplomaTexts {
    QString header;
    QString recipient;
    std::array<QString, 6> bodyLines;

    bool operator==(const DiplomaTexts&) const = default;
};

// What the editor keeps apart from its fields: the block styles (their positions
// copied from the margin fields at every preview tick) and the selected template.
struct DiplomaState {
    BlockStyle header;
    BlockStyle body;
    std::int32_t templateNumber = 1;
    BlockStyle recipient;

    bool operator==(const DiplomaState&) const = default;
};

// One whole diploma, as it is saved, read and printed.
struct Diploma {
    DiplomaState state;
    DiplomaTexts texts;
    QPoint templateMargins;  // the template's place on paper, in steps of 12 printer pixels
    // Printed without the white box behind each text; a setting, not kept in the file.
    bool transparentTexts = false;
    // The page its template lies on; comes with the template, not kept in the file.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;

    bool operator==(const Diploma&) const = default;
};

// A new editor's diploma: Times New Roman in black, no texts, template 1.
Diploma startDiploma();

#pragma once

#include "laurex/model/dyplom/diploma.h"

#include <QString>

#include <cstdint>

// Arithmetic shared by the preview and the printout.
namespace previewlayout {

// The preview shows a block at a third of its point size.
std::int32_t previewSize(std::int32_t fontSize);

// Distance between two body lines: pixels in the preview, millimetres on paper.
std::int32_t lineStep(std::int32_t fontSize);

// Top of body line k (0 for the first): the rounded step multiplied, not re-rounded.
inline std::int64_t bodyLineTop(std::int32_t top, int k, std::int32_t step) {
    return static_cast<std::int64_t>(top) + static_cast<std::int64_t>(k) * step;
}

// What a screen reader says is on the page: the template and the three blocks' texts.
QString description(std::int32_t templateNumber, const DiplomaTexts& texts);

}  // namespace previewlayout

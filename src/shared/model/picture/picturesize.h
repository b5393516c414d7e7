#pragma once

#include <QtGlobal>

// The largest picture a template may hold, by what its file declares, checked
// before anything is decoded: a few bytes may declare gigabytes. An A4 page
// scanned at 600 dpi (4,961 × 7,016) is well inside.
namespace picturesize {

constexpr qint64 largestSide = 30'000;
constexpr qint64 mostPixels = 60'000'000;

constexpr bool fits(qint64 width, qint64 height) {
    return width <= largestSide && height <= largestSide && width * height <= mostPixels;
}

}  // namespace picturesize

#pragma once

#include "laurex/model/dyplom/diploma.h"

#include <QPageLayout>
#include <QRect>
#include <QSize>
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

// The preview panel in layout units, its frame and the picture inside it; the
// landscape panel is the portrait one turned.
struct PreviewBox {
    QSize panel;
    QRect frame;
    QRect picture;
};
PreviewBox previewBox(QPageLayout::Orientation orientation);

// Window pixels per layout unit: the landscape panel is shrunk to the portrait
// panel's width, so the window keeps its layout.
double previewScale(QPageLayout::Orientation orientation);

// A rectangle of layout units in window pixels.
QRect shown(const QRect& units, double scale);

// What a screen reader says is on the page: the template, how the page lies and the
// three blocks' texts.
QString description(std::int32_t templateNumber, QPageLayout::Orientation orientation, const DiplomaTexts& texts);

}  // namespace previewlayout

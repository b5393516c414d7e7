#pragma once

#include "shared/model/picture/metafile/layout.h"

#include "shared/model/picture/metafile/wmfapi.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPen>

// Pens and brushes of the metafile's DC as Qt draws them on the target.
namespace metafile {

QColor toColor(const wmfRGB& rgb);

// Whether the DC's pen was made with width 0 (one device pixel at any scale):
// libwmf widens it to one logical unit, so the pen records tell.
bool madeAsHairline(const wmfDC& dc, const Layout& layout);

// `targetPerDevice` turns a width in libwmf's device units into target units;
// `patternScale` sizes dashes and hatches so that the picture looks alike in the
// small preview and on the page.
QPen penFor(const wmfDC& dc, bool hairline, double targetPerDevice, double patternScale);

// `pattern` is the brush's bitmap when it is one the device layer still holds.
QBrush brushFor(const wmfDC& dc, const QImage* pattern, double patternScale);

// Hatched brushes fill their gaps with the background colour unless the
// background mode is transparent.
bool fillsHatchBackground(const wmfDC& dc);

Qt::FillRule fillRuleOf(const wmfDC& dc);

}  // namespace metafile

/*
 * Scales a font size for the preview: 30 gives size 10 and line step 18.
 */
#include "dyplom/previewlayout.h"

#include "core/rounding.h"

namespace previewlayout {

std::int32_t previewSize(std::int32_t fontSize) { return roundHalfEven(fontSize / 3.0); }

std::int32_t lineStep(std::int32_t fontSize) { return roundHalfEven(fontSize / 1.7); }

}  // namespace previewlayout

#pragma once

#include "shared/model/picture/metafile/fonttable.h"

#include <QFont>

namespace metafile {

// Fonts are built and measured at this pixel size and scaled to the size the text needs.
inline constexpr int referencePixels = 256;

// The metafile's font as Qt has it. A face that this machine can only match with
// a pictograph face falls back to the generic family its pitch and
// family byte names; text of the symbol set is drawn in a text face, its bytes
// having become Unicode.
QFont qtFontOf(const MappedFont& font);

}  // namespace metafile

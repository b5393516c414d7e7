#pragma once

// libwmf's lite interface. Its headers define U8 and U16 as macros, which
// break Qt's headers included after them: take them back.
#include <libwmf/api.h>
#include <libwmf/defs.h>
#include <libwmf/ipa.h>

#undef U8
#undef U16

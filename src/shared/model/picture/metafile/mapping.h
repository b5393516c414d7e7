#pragma once

#include "shared/model/picture/metafile/layout.h"

#include "shared/model/picture/metafile/wmfapi.h"

#include <QRectF>
#include <QTransform>

#include <optional>

// libwmf hands its device layer coordinates in a space of its own: logical
// units times its pixel size, less the window origin. These place that space on
// the target rectangle the way a player stretching the picture would.
namespace metafile {

// The rectangle of libwmf's device space that fills the target for drawing done
// under this DC: the window the file sets (libwmf re-maps every change of it),
// else the placeable header's box, else the scanned extent of the drawing.
std::optional<QRectF> deviceFrame(const Layout& layout, const wmfDC& dc, const QRectF& scanBox);

// Stretches the frame onto the target; a frame of negative height turns it upright.
QTransform frameToTarget(const QRectF& frame, const QRectF& target);

// A logical point in libwmf's device space under this DC.
QPointF deviceFromLogical(const wmfDC& dc, double x, double y);

}  // namespace metafile

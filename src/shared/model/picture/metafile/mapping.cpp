/*
 * Finds the rectangle of device space that stands for the whole picture and builds the transform
 * that stretches it onto the target. deviceFrame tries its sources in order, and frameToTarget
 * divides by the frame's sides, so it needs a frame that usable has accepted.
 */
#include "shared/model/picture/metafile/mapping.h"

#include <cmath>

namespace metafile {
namespace {

bool usable(const QRectF& frame) {
    return std::isfinite(frame.width()) && std::isfinite(frame.height()) && std::abs(frame.width()) > 1e-9 &&
           std::abs(frame.height()) > 1e-9;
}

}  // namespace

std::optional<QRectF> deviceFrame(const Layout& layout, const wmfDC& dc, const QRectF& scanBox) {
    QRectF frame;
    if (layout.setsWindowExt) {
        frame = QRectF(0, 0, dc.pixel_width * dc.Window.width, dc.pixel_height * dc.Window.height);
    } else if (layout.placeableBox) {
        const QRect& box = *layout.placeableBox;
        const QPointF origin = layout.setsWindowOrg ? QPointF(0, 0) : deviceFromLogical(dc, box.left(), box.top());
        // The sides are subtracted by hand because QRect::width() counts both edges and so adds 1.
        const double width = double(box.right()) - box.left();
        const double height = double(box.bottom()) - box.top();
        frame = QRectF(origin, QSizeF(width * dc.pixel_width, height * dc.pixel_height));
    }
    if (usable(frame))
        return frame;
    if (usable(scanBox))
        return scanBox;
    return std::nullopt;
}

QTransform frameToTarget(const QRectF& frame, const QRectF& target) {
    const double sx = target.width() / frame.width();
    const double sy = target.height() / frame.height();
    // The frame's origin lands on the target's: for frame (0, 0, 100, -50) and target (10, 20,
    // 200, 100), sx is 2 and sy is -2, and device y -50 maps to 120.
    return QTransform(sx, 0, 0, sy, target.left() - frame.left() * sx, target.top() - frame.top() * sy);
}

QPointF deviceFromLogical(const wmfDC& dc, double x, double y) {
    return QPointF((x - dc.Window.Ox) * dc.pixel_width, (y - dc.Window.Oy) * dc.pixel_height);
}

}  // namespace metafile

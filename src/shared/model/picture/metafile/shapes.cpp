/*
 * Turns libwmf's shape calls into Qt painter paths in libwmf's device coordinates. Arcs, lines,
 * polygons and rectangles go on to drawShape with a flag that is true for closed outlines and
 * false for open ones. Pixels and raster operations are mapped to the target here and filled
 * directly, with no pen; they draw nothing when there is no painter or toTarget gives no mapping.
 */
#include "shared/model/picture/metafile/devicelayer.h"

#include "shared/model/picture/metafile/mapping.h"
#include "shared/model/picture/metafile/strokes.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace metafile {
namespace {

QPointF pointOf(const wmfD_Coord& c) { return QPointF(c.x, c.y); }

// The corners may come in any order: (10,8) and (2,4) become the box at 2,4 sized 8 by 4.
// Unnormalized, its negative sizes would upset the radii in angleOf.
QRectF boxOf(const wmfD_Coord& topLeft, const wmfD_Coord& bottomRight) {
    return QRectF(pointOf(topLeft), pointOf(bottomRight)).normalized();
}

// The angle, counter-clockwise from three o'clock, of the radial through a point
// given relative to the centre, on the ellipse's own parameter.
double angleOf(const wmfD_Coord& fromCentre, const QRectF& box) {
    // The floor keeps a box without width or height from dividing by zero.
    const double rx = std::max(box.width() / 2, 1e-9), ry = std::max(box.height() / 2, 1e-9);
    // Dividing by the radii turns the ellipse into a circle, and y is negated because it grows
    // downwards. In a box of 200 by 100 the point (100,-50) gives atan2(1,1), 45 degrees, not the
    // 26.6 of the plain angle.
    return std::atan2(-fromCentre.y / ry, fromCentre.x / rx) * 180 / std::numbers::pi;
}

QPolygonF polygonOf(const wmfD_Coord* points, int count) {
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon << pointOf(points[i]);
    return polygon;
}

}  // namespace

void DeviceLayer::drawArc(ArcKind kind, const wmfDrawArc_t& arc) {
    const QRectF box = boxOf(arc.TL, arc.BR);
    // libwmf hands the record's end point as `start` and its start point as `end`;
    // the curve runs counter-clockwise from the record's start to its end.
    const double from = angleOf(arc.end, box);
    double sweep = angleOf(arc.start, box) - from;
    // The difference of two angles can be negative: from 90 to 0 gives -90, which becomes 270.
    // Equal angles give a full turn of 360, not an empty arc.
    while (sweep <= 1e-9)
        sweep += 360;
    QPainterPath path;
    // arcTo joins the current point to the start of the curve with a line. From the centre that
    // line is the pie's first radius, and closing the path adds the second; the other kinds must
    // start on the curve itself to get no stray line.
    if (kind == ArcKind::Pie)
        path.moveTo(box.center());
    else
        path.arcMoveTo(box, from);
    path.arcTo(box, from, sweep);
    if (kind != ArcKind::Arc)
        path.closeSubpath();
    drawShape(*arc.dc, path, kind != ArcKind::Arc);
}

void DeviceLayer::drawEllipse(const wmfDrawArc_t& arc) {
    QPainterPath path;
    path.addEllipse(boxOf(arc.TL, arc.BR));
    drawShape(*arc.dc, path, true);
}

void DeviceLayer::drawLine(const wmfDrawLine_t& line) {
    QPainterPath path(pointOf(line.from));
    path.lineTo(pointOf(line.to));
    drawShape(*line.dc, path, false);
}

void DeviceLayer::drawPolyline(const wmfPolyLine_t& line) { drawPoints(line, false); }

void DeviceLayer::drawPolygon(const wmfPolyLine_t& polygon) { drawPoints(polygon, true); }

void DeviceLayer::drawPoints(const wmfPolyLine_t& points, bool closed) {
    if (points.count < 2 || !points.pt)
        return;
    QPainterPath path;
    path.addPolygon(polygonOf(points.pt, points.count));
    if (closed)
        path.closeSubpath();
    drawShape(*points.dc, path, closed);
}

void DeviceLayer::drawPolyPolygon(const wmfPolyPoly_t& polygons) {
    QPainterPath path;
    for (int i = 0; i < polygons.npoly; ++i) {
        if (!polygons.pt[i] || polygons.count[i] < 2)
            continue;
        // One path holds all the rings, so that the fill rule sees them together and an inner ring
        // can be a hole. A ring without points or with fewer than two is skipped alone.
        path.addPolygon(polygonOf(polygons.pt[i], polygons.count[i]));
        path.closeSubpath();
    }
    drawShape(*polygons.dc, path, true);
}

void DeviceLayer::drawRectangle(const wmfDrawRectangle_t& rect) {
    QPainterPath path;
    const QRectF box = boxOf(rect.TL, rect.BR);
    // The record gives the full size of the corner ellipse, Qt wants radii: a width of 20 means a
    // radius of 10. If either size is zero the corners are square.
    if (rect.width > 0 && rect.height > 0)
        path.addRoundedRect(box, rect.width / 2, rect.height / 2);
    else
        path.addRect(box);
    drawShape(*rect.dc, path, true);
}

void DeviceLayer::drawPixel(const wmfDrawPixel_t& pixel) {
    const std::optional<QTransform> map = toTarget(*pixel.dc);
    if (!painter_ || !map)
        return;
    QPainterPath dot;
    // A pixel is an area, not a point, so it grows with the picture.
    dot.addRect(QRectF(pointOf(pixel.pt), QSizeF(pixel.pixel_width, pixel.pixel_height)));
    fillPath(map->map(dot), toColor(pixel.color));
}

void DeviceLayer::drawRop(const wmfROP_Draw_t& rop) {
    const std::optional<QTransform> map = toTarget(*rop.dc);
    if (!painter_ || !map)
        return;
    QPainterPath box;
    box.addRect(boxOf(rop.TL, rop.BR));
    const QPainterPath area = map->map(box);
    const bool rasterOps = painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    switch (rop.ROP) {
    case PATCOPY: fillPath(area, brushOf(*rop.dc)); break;
    case BLACKNESS: fillPath(area, Qt::black); break;
    case WHITENESS: fillPath(area, Qt::white); break;
    case DSTINVERT:
    case PATINVERT:
        // Inverting what lies beneath exists only where pixels can be read back.
        if (rasterOps) {
            painter_->save();
            // NotDestination ignores the source, so black merely marks the area, while the XOR
            // mixes in the DC's brush. The save and restore around it keep the mode from reaching
            // later drawing.
            painter_->setCompositionMode(rop.ROP == DSTINVERT ? QPainter::RasterOp_NotDestination
                                                              : QPainter::RasterOp_SourceXorDestination);
            fillPath(area, rop.ROP == DSTINVERT ? QBrush(Qt::black) : brushOf(*rop.dc));
            painter_->restore();
        }
        break;
    default: break;
    }
}

}  // namespace metafile

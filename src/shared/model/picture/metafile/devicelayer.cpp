/*
 * Turns libwmf's shape, region and clip calls into QPainter drawing. A pass begins with startPass,
 * and a play also needs beginPlay before it and endPlay after it; with no painter set, the shapes
 * and regions here draw nothing. A path goes from device space through toTarget onto the target
 * rectangle, gets its brush and pen from the DC, and is filled before it is outlined.
 */
#include "shared/model/picture/metafile/devicelayer.h"

#include "shared/model/picture/metafile/mapping.h"
#include "shared/model/picture/metafile/strokes.h"

#include <QPainter>

#include <cmath>

namespace metafile {
namespace {

// The box the templates are made to be seen in; patterns keep their look relative to it.
constexpr double previewWidth = 189, previewHeight = 281;

}  // namespace

// Both layout_ and the font table keep references into the given layout, so it must outlive this
// object and its fonts must not change.
DeviceLayer::DeviceLayer(const Layout& layout) : layout_(layout), fonts_(layout.fonts) {}

DeviceLayer::~DeviceLayer() = default;

void DeviceLayer::startPass() {
    fonts_.startPass();
    nextText_ = 0;
    characterCallsLeft_ = 0;
    textInStep_ = true;
}

void DeviceLayer::beginPlay(QPainter& painter, const QRectF& target) {
    painter_ = &painter;
    target_ = target;
    // The scale compares areas: a target of 378 by 562 has four times the preview's area, so the
    // root gives 2. abs keeps the root real for a flipped target.
    patternScale_ = std::sqrt(std::abs(target.width() * target.height()) / (previewWidth * previewHeight));
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.setRenderHint(QPainter::NonCosmeticBrushPatterns);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The inner state is what a clip region of the metafile replaces.
    painter.save();
}

void DeviceLayer::endPlay() {
    if (!painter_)
        return;
    // Undoes the two saves of beginPlay, the inner one first; clipRegion keeps the count balanced
    // by saving again after it restores.
    painter_->restore();
    painter_->restore();
    painter_ = nullptr;
    bitmaps_.clear();
}

std::optional<QTransform> DeviceLayer::toTarget(const wmfDC& dc) const {
    const std::optional<QRectF> frame = deviceFrame(layout_, dc, scanBox_);
    if (!frame)
        return std::nullopt;
    return frameToTarget(*frame, target_);
}

void DeviceLayer::noteDefaults(const wmfUserData_t& initial) {
    defaultPen_ = initial.dc->pen;
    defaultBrush_ = initial.dc->brush;
}

QPen DeviceLayer::penOf(const wmfDC& dc, const QTransform& toTarget) const {
    // A DC starts with the black pen of width 0, whatever libwmf makes of it.
    const bool hairline = dc.pen == defaultPen_ || madeAsHairline(dc, layout_);
    // One width factor has to serve both axes, so it is their mean: scales of 0.5 and -0.3 give
    // 0.4.
    const double targetPerDevice = (std::abs(toTarget.m11()) + std::abs(toTarget.m22())) / 2;
    return penFor(dc, hairline, targetPerDevice, patternScale_);
}

QBrush DeviceLayer::brushOf(const wmfDC& dc) const {
    // and with the white brush, where libwmf has none.
    return dc.brush == defaultBrush_ ? QBrush(Qt::white) : brushFor(dc, heldBitmap(dc.brush->bmp.data), patternScale_);
}

const QImage* DeviceLayer::heldBitmap(const void* data) const {
    // A brush left selected after its deletion points at anything at all.
    for (const std::unique_ptr<QImage>& bitmap : bitmaps_)
        if (bitmap.get() == data)
            return bitmap.get();
    return nullptr;
}

void DeviceLayer::fillPath(const QPainterPath& targetPath, const QBrush& brush) {
    // Abutting fills (gradients made of many polygons) would show seams if smoothed.
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->fillPath(targetPath, brush);
}

void DeviceLayer::drawShape(const wmfDC& dc, const QPainterPath& devicePath, bool closed) {
    const std::optional<QTransform> map = toTarget(dc);
    if (!painter_ || !map)
        return;
    QPainterPath path = map->map(devicePath);
    if (closed) {
        path.setFillRule(fillRuleOf(dc));
        // The background lies under the hatch, so it is filled first; the outline comes last to
        // stay on top.
        if (fillsHatchBackground(dc))
            fillPath(path, toColor(dc.bgcolor));
        const QBrush brush = brushOf(dc);
        if (brush.style() != Qt::NoBrush)
            fillPath(path, brush);
    }
    const QPen pen = penOf(dc, *map);
    if (pen.style() == Qt::NoPen)
        return;
    painter_->setRenderHint(QPainter::Antialiasing, true);
    painter_->strokePath(path, pen);
}

QPainterPath DeviceLayer::regionPath(const wmfPolyRectangle_t& region) const {
    QPainterPath path;
    for (unsigned i = 0; i < region.count; ++i)
        path.addRect(QRectF(QPointF(region.TL[i].x, region.TL[i].y), QPointF(region.BR[i].x, region.BR[i].y)));
    // Winding keeps overlaps filled; under Qt's default odd-even rule two overlapping rectangles
    // would leave a hole.
    path.setFillRule(Qt::WindingFill);
    return path;
}

void DeviceLayer::clipRegion(const wmfPolyRectangle_t& region) {
    if (!painter_)
        return;
    // Going back to the outer state drops the previous region's clip but keeps the target's, so an
    // empty region leaves just the target clip.
    painter_->restore();
    painter_->save();
    if (region.count == 0)
        return;
    if (const std::optional<QTransform> map = toTarget(*region.dc))
        painter_->setClipPath(map->map(regionPath(region)), Qt::IntersectClip);
}

void DeviceLayer::paintRegion(const wmfPolyRectangle_t& region) {
    const std::optional<QTransform> map = toTarget(*region.dc);
    if (!painter_ || !map)
        return;
    fillPath(map->map(regionPath(region)), brushOf(*region.dc));
}

void DeviceLayer::frameRegion(const wmfPolyRectangle_t& region) {
    const std::optional<QTransform> map = toTarget(*region.dc);
    if (!painter_ || !map)
        return;
    // Touching rectangles are merged first, or their shared edges would be framed too. A stroke
    // lies half on each side of an edge, so it is made twice as wide and cut to the inside: width
    // 3 and height 2 give a stroke of 6, of which 3 remain.
    const QPainterPath inside = regionPath(region).simplified();
    QPainterPathStroker stroker;
    stroker.setWidth(2 * std::max(region.width, region.height));
    const QPainterPath border = stroker.createStroke(inside).intersected(inside);
    fillPath(map->map(border), brushOf(*region.dc));
}

}  // namespace metafile

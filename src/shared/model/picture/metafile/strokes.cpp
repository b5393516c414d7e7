/*
 * Translates the pen, brush and fill mode selected in a libwmf DC into their Qt counterparts. The
 * helpers map Windows constants one to one, with a default for values they do not list; penFor and
 * brushFor combine them with the scales given by the caller. No state is kept between calls.
 */
#include "shared/model/picture/metafile/strokes.h"

#include <QImage>
#include <QList>

#include <cmath>

namespace metafile {
namespace {

// Dash lengths of a one-pixel pen on screen, in pixels.
QList<qreal> dashesOf(int style) {
    // Dashes and gaps alternate, so every list has an even length, as Qt requires. An empty list
    // means a solid line.
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    default: return {};
    }
}

// In target units; penFor draws no line at all for a wider pen.
constexpr double maxWidth = 100'000;

Qt::PenCapStyle capOf(int style) {
    // Round is zero in the Windows pen style bits, so a style that names no cap gets the default;
    // joins work the same way.
    switch (style & PS_ENDCAP_MASK) {
    case PS_ENDCAP_SQUARE: return Qt::SquareCap;
    case PS_ENDCAP_FLAT: return Qt::FlatCap;
    default: return Qt::RoundCap;
    }
}

Qt::PenJoinStyle joinOf(int style) {
    switch (style & PS_JOIN_MASK) {
    case PS_JOIN_BEVEL: return Qt::BevelJoin;
    case PS_JOIN_MITER: return Qt::MiterJoin;
    default: return Qt::RoundJoin;
    }
}

Qt::BrushStyle hatchOf(int hatch) {
    switch (hatch) {
    case HS_HORIZONTAL: return Qt::HorPattern;
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    default: return Qt::DiagCrossPattern;
    }
}

}  // namespace

QColor toColor(const wmfRGB& rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

// The DC holds the pen's width in device units, and pixel_width is the device size of one logical
// unit: 6 over 2 gives 3. The sign is dropped for mirrored axes, and the floor prevents division
// by zero.
double logicalWidthOf(const wmfDC& dc) { return dc.pen->width / std::max(std::abs(dc.pixel_width), 1e-12); }

bool madeAsHairline(const wmfDC& dc, const Layout& layout) {
    const wmfPen& pen = *dc.pen;
    const std::uint32_t key = penKey(pen.lopnStyle & PS_STYLE_MASK, pen.lopnColor.r, pen.lopnColor.g, pen.lopnColor.b);
    // Pens are known only by style and colour here. If the file also makes a true one-unit pen
    // with the same key, the two cannot be told apart and the answer is no.
    return std::abs(logicalWidthOf(dc) - 1) < 1e-6 && layout.hairlinePens.contains(key) &&
           !layout.unitWidthPens.contains(key);
}

QPen penFor(const wmfDC& dc, bool hairline, double targetPerDevice, double patternScale) {
    const wmfPen& pen = *dc.pen;
    const int style = pen.lopnStyle & PS_STYLE_MASK;
    if (style == PS_NULL)
        return Qt::NoPen;
    const double logicalWidth = logicalWidthOf(dc);
    // Width 0 is Qt's cosmetic pen, one pixel at any transform. Other pens get at least one target
    // unit: 3 device units at 0.2 would be 0.6 and become 1.
    const double width = hairline ? 0.0 : std::max(pen.width * targetPerDevice, 1.0);
    if (!std::isfinite(width) || width > maxWidth)
        return Qt::NoPen;  // not a pen a file means: a stale object libwmf left selected

    QPen result(toColor(pen.lopnColor), width);
    result.setCapStyle(capOf(pen.lopnStyle));
    result.setJoinStyle(joinOf(pen.lopnStyle));
    QList<qreal> dashes = dashesOf(style);
    // Dashed styles apply to thin pens only; wider ones draw solid.
    if (!dashes.isEmpty() && (hairline || logicalWidth <= 1.0 + 1e-6)) {
        // Qt counts dash lengths in pen widths. With a scale of 2 and a width of 4 the unit is
        // 0.5, so {18, 6} becomes {9, 3}, drawn as 36 and 12. A hairline's width of 0 counts as 1.
        const double unit = patternScale / std::max(width, 1.0);
        for (qreal& length : dashes)
            length *= unit;
        result.setDashPattern(dashes);
        // Round or square caps would lengthen each dash by half a width at both ends and close
        // short gaps, so this replaces the cap set above.
        result.setCapStyle(Qt::FlatCap);
    }
    return result;
}

QBrush brushFor(const wmfDC& dc, const QImage* pattern, double patternScale) {
    const wmfBrush& brush = *dc.brush;
    QBrush result;
    switch (brush.lbStyle) {
    case BS_NULL: return Qt::NoBrush;
    case BS_HATCHED: result = QBrush(toColor(brush.lbColor), hatchOf(brush.lbHatch)); break;
    case BS_PATTERN:
    case BS_DIBPATTERN:
    case BS_DIBPATTERNPT:
        if (pattern) {
            result = QBrush(*pattern);
            break;
        }
        return QBrush(toColor(brush.lbColor));
    default: return QBrush(toColor(brush.lbColor));
    }
    // Only hatches and bitmap patterns get here; plain colours have returned already, having
    // nothing to scale.
    result.setTransform(QTransform::fromScale(patternScale, patternScale));
    return result;
}

bool fillsHatchBackground(const wmfDC& dc) { return dc.brush->lbStyle == BS_HATCHED && dc.bgmode != TRANSPARENT; }

Qt::FillRule fillRuleOf(const wmfDC& dc) { return dc.polyfillmode == WINDING ? Qt::WindingFill : Qt::OddEvenFill; }

}  // namespace metafile

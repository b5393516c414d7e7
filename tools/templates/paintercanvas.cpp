/*
 * Carries out canvas calls at once on a borrowed QPainter, which has to outlive the canvas. Pen
 * and brush live in the painter, while font and text colour wait in members until text() applies
 * them, so lettering leaves the outline pen as it was. Arcs and pies arrive as rays and pass
 * through sweep() to become Qt angles.
 */
#include "paintercanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

QRectF rectOf(const Box& box) { return QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)); }

// Qt's angle (degrees, counter-clockwise from three o'clock, y up) of the ray
// from the box's centre through the point.
double angleTo(const Box& box, QPoint point) {
    const QPointF centre = rectOf(box).center();
    // Centre minus point for y, since page y grows downwards: a point straight above the centre
    // gives 90, not -90.
    return std::atan2(centre.y() - point.y(), point.x() - centre.x()) * 180.0 / M_PI;
}

// Start and span in Qt's 1/16 degree; equal rays make a full turn, as GDI does.
std::pair<int, int> sweep(const Box& box, QPoint start, QPoint end) {
    const double from = angleTo(box, start);
    double span = angleTo(box, end) - from;
    // Both angles lie within -180 to 180, so one added turn is enough. From twelve o'clock (90) to
    // three (0) gives -90, hence 270, returned as 4320 sixteenths.
    while (span <= 0)
        span += 360.0;
    return {int(std::lround(from * 16)), int(std::lround(span * 16))};
}

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter) : painter_(painter) {
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
    setPen(Qt::black, 1);
    setBrush(Qt::white);
}

void PainterCanvas::setPen(const QColor& color, int width) {
    painter_.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void PainterCanvas::setNoPen() { painter_.setPen(Qt::NoPen); }

void PainterCanvas::setBrush(const QColor& color) { painter_.setBrush(color); }

void PainterCanvas::setNoBrush() { painter_.setBrush(Qt::NoBrush); }

void PainterCanvas::setFont(const TextFont& font) {
    font_ = QFont(font.face);
    // Pixels count as logical units here, so the painter's transform scales lettering along with
    // the shapes.
    font_.setPixelSize(font.height);
    font_.setBold(font.bold);
    font_.setItalic(font.italic);
    font_.setHintingPreference(QFont::PreferNoHinting);
}

void PainterCanvas::polygon(const QPolygon& points) { painter_.drawPolygon(points, Qt::OddEvenFill); }

void PainterCanvas::polyline(const QPolygon& points) { painter_.drawPolyline(points); }

void PainterCanvas::polyPolygon(const QList<QPolygon>& polygons) {
    // A single path lets the odd-even rule see all polygons together; drawn one by one, an inner
    // polygon would be filled instead of cutting a hole.
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const QPolygon& polygon : polygons) {
        path.addPolygon(QPolygonF(polygon));
        path.closeSubpath();
    }
    painter_.drawPath(path);
}

void PainterCanvas::rectangle(const Box& box) { painter_.drawRect(rectOf(box)); }

void PainterCanvas::roundRect(const Box& box, int cornerWidth, int cornerHeight) {
    // The corner sizes are whole ellipse diameters but Qt takes radii: 40 becomes 20.
    painter_.drawRoundedRect(rectOf(box), cornerWidth / 2.0, cornerHeight / 2.0);
}

void PainterCanvas::ellipse(const Box& box) { painter_.drawEllipse(rectOf(box)); }

void PainterCanvas::arc(const Box& box, QPoint start, QPoint end) {
    const auto [from, span] = sweep(box, start, end);
    painter_.drawArc(rectOf(box), from, span);
}

void PainterCanvas::pie(const Box& box, QPoint start, QPoint end) {
    const auto [from, span] = sweep(box, start, end);
    painter_.drawPie(rectOf(box), from, span);
}

void PainterCanvas::text(QPoint point, const QString& text, TextAnchor anchor) {
    // drawText starts at the left end of the baseline, so the advance shifts it back: centred on
    // 1050, a text 300 wide starts at 900.
    const double width = QFontMetricsF(font_).horizontalAdvance(text);
    const double shift = anchor == TextAnchor::Left ? 0.0 : anchor == TextAnchor::Right ? width : width / 2;
    painter_.save();
    painter_.setFont(font_);
    painter_.setPen(textColor_);
    painter_.drawText(QPointF(point.x() - shift, point.y()), text);
    painter_.restore();
}

/*
 * Paints the administrator window's pictures with QPainter. The large picture is laid out in
 * fractions of its size, so it follows the size asked for, with the shield painted after the gear
 * to cover part of it. The button glyphs use fixed coordinates that fit only their 16 x 16 pixmap.
 */
#include "laurex/ui/narzedzia_admini/adminpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace adminpictures {
namespace {

QPainterPath gearOutline(QPointF centre, qreal outer, qreal inner, int teeth) {
    QPainterPath path;
    // Each tooth takes four points: two on the outer radius, then two on the inner. Ten teeth give
    // 40 points, 9 degrees apart, so tip, slope, gap and slope are equally wide in angle.
    const qreal step = 2 * M_PI / (teeth * 4);
    for (int i = 0; i < teeth * 4; ++i) {
        const qreal radius = (i % 4 < 2) ? outer : inner;
        const QPointF point = centre + QPointF(radius * qCos(i * step), radius * qSin(i * step));
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    // A second closed shape inside the first; it becomes a hole only when the caller fills the
    // path by the odd-even rule.
    path.addEllipse(centre, inner * 0.4, inner * 0.4);
    return path;
}

QPainterPath shieldOutline(QRectF box) {
    QPainterPath path;
    path.moveTo(box.center().x(), box.top());
    path.lineTo(box.right(), box.top() + box.height() * 0.15);
    // The right side runs down to the bottom tip; the next curve mirrors its control points about
    // the centre line and climbs the left side.
    path.cubicTo(box.right(), box.top() + box.height() * 0.65, box.center().x() + box.width() * 0.2,
                 box.bottom() - box.height() * 0.1, box.center().x(), box.bottom());
    path.cubicTo(box.center().x() - box.width() * 0.2, box.bottom() - box.height() * 0.1, box.left(),
                 box.top() + box.height() * 0.65, box.left(), box.top() + box.height() * 0.15);
    path.closeSubpath();
    return path;
}

void drawGlyph(QPainter& painter, Glyph glyph) {
    painter.setPen(QPen(QColor(128, 0, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (glyph) {
    case Glyph::Update:
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // from 30 over 300 degrees leaves a 60 degree gap on the right for the arrowhead.
        painter.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 300 * 16);
        painter.drawLine(QPointF(12.5, 2.5), QPointF(12.5, 6.5));
        painter.drawLine(QPointF(12.5, 6.5), QPointF(8.5, 6.5));
        break;
    case Glyph::Run:
        painter.setBrush(QColor(0, 128, 0));
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygonF({QPointF(4, 3), QPointF(13, 8), QPointF(4, 13)}));
        break;
    case Glyph::Back:
        painter.drawLine(QPointF(3, 8), QPointF(13, 8));
        painter.drawLine(QPointF(3, 8), QPointF(7, 4));
        painter.drawLine(QPointF(3, 8), QPointF(7, 12));
        break;
    }
}

}  // namespace

QPixmap gearAndShield(QSize size) {
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // One hundredth of the shorter side: 1.33 for 153 x 133, which makes the gear's outer radius
    // 38 * 1.33, about 50.5 pixels.
    const qreal unit = qMin(size.width(), size.height()) / 100.0;

    QPainterPath gear = gearOutline(QPointF(size.width() * 0.38, size.height() * 0.42), 38 * unit, 29 * unit, 10);
    gear.setFillRule(Qt::OddEvenFill);
    painter.setPen(QPen(QColor(90, 90, 100), unit));
    painter.setBrush(QColor(170, 175, 185));
    painter.drawPath(gear);

    const QRectF shieldBox(size.width() * 0.5, size.height() * 0.38, 40 * unit, 52 * unit);
    painter.setPen(QPen(QColor(0, 0, 96), 1.5 * unit));
    painter.setBrush(QColor(40, 70, 160));
    painter.drawPath(shieldOutline(shieldBox));
    painter.setPen(QPen(Qt::white, 3 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = shieldBox.center();
    painter.drawPolyline(
        QPolygonF({c + QPointF(-9 * unit, 0), c + QPointF(-2 * unit, 8 * unit), c + QPointF(10 * unit, -8 * unit)}));
    return picture;
}

QIcon buttonGlyph(Glyph glyph) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    drawGlyph(painter, glyph);
    // Painting must be finished before the icon takes the pixmap.
    painter.end();
    return QIcon(picture);
}

}  // namespace adminpictures

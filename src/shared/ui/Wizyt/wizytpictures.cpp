/*
 * Draws the card's emblem and three button icons with QPainter each time they are asked for;
 * nothing is cached. Each public function passes a drawing function to paint, directly or through
 * icon, and paint supplies a transparent, antialiased canvas measured in logical units. Later
 * shapes cover earlier ones, so the order of the calls in a drawing is part of the picture.
 */
#include "shared/ui/Wizyt/wizytpictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace wizytpictures {
namespace {

// Drawn at twice the size so the pictures stay sharp on high-density screens.
constexpr qreal detail = 2.0;

// `size` is in logical units: 16 x 16 gives a pixmap of 32 x 32 pixels with a ratio of 2, on which
// `draw` still works in 0 to 16. The ratio must be set before the painter opens, or the drawing
// would fill only a quarter of the pixmap. The fill is needed because a new pixmap's contents are
// undefined.
QPixmap paint(QSize size, const std::function<void(QPainter&)>& draw) {
    QPixmap pixmap(size * detail);
    pixmap.setDevicePixelRatio(detail);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

QIcon icon(const std::function<void(QPainter&)>& draw) { return QIcon(paint(QSize(16, 16), draw)); }

// One branch of the wreath: leaves along an arc from the bottom up one side
// (side -1 left, +1 right), angles in screen degrees (90 is straight down).
void drawBranch(QPainter& p, QPointF centre, qreal radius, qreal side) {
    // The branch starts 10 degrees off the bottom, leaving a gap between the two. For side +1,
    // sweep 0 gives 80 degrees and sweep 150 gives -70, near the top; side -1 gives the mirror
    // images, 100 and 250.
    const auto angleAt = [side](qreal sweep) { return qDegreesToRadians(90.0 - side * (10.0 + sweep)); };
    const auto pointAt = [&](qreal angle) {
        return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    };

    QPainterPath stem;
    stem.moveTo(pointAt(angleAt(0.0)));
    // Chords of 5 degrees pass for an arc: at radius 34 they stray from it by about 0.03 units.
    for (qreal sweep = 5.0; sweep <= 150.0; sweep += 5.0)
        stem.lineTo(pointAt(angleAt(sweep)));
    p.setPen(QPen(QColor(70, 110, 40), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stem);

    p.setPen(Qt::NoPen);
    // Sweeps 12, 27 and so on to 147 make ten pairs of leaves.
    for (qreal sweep = 12.0; sweep <= 150.0; sweep += 15.0) {
        const qreal angle = angleAt(sweep);
        // Leaves point the way the branch grows, upwards.
        const QPointF growth(side * std::sin(angle), -side * std::cos(angle));
        // The growth vector is the tangent in the direction of rising sweep. On the right branch
        // at sweep 12 the angle is 68, growth is about (0.93, -0.37) and the heading -22 degrees:
        // right and up, since y runs downwards.
        const qreal heading = qRadiansToDegrees(std::atan2(growth.y(), growth.x()));
        for (const qreal spread : {-35.0, 35.0}) {
            p.save();
            p.translate(pointAt(angle));
            p.rotate(heading + spread);
            // The sign of the product mirrors the choice, so on both branches the leaf on the
            // inner side of the wreath gets the lighter green.
            p.setBrush(spread * side < 0 ? QColor(90, 150, 60) : QColor(60, 115, 40));
            // The ellipse begins at x = 0, so the leaf grows out of its point on the stem instead
            // of being centred on it.
            p.drawEllipse(QRectF(0.0, -2.2, 9.0, 4.4));
            p.restore();
        }
    }
}

// Coordinates count from the middle of the sheet, which is turned 25 degrees anticlockwise, so its
// right end stands higher. The save and restore keep that turn from reaching later drawing.
void drawDiploma(QPainter& p) {
    const QColor paper(250, 240, 205);
    const QColor paperEdge(170, 140, 80);
    p.save();
    p.translate(42.5, 46.0);
    p.rotate(-25.0);
    // The rolled sheet: a cylinder with its two rolled ends.
    const QRectF roll(-24.0, -7.0, 48.0, 14.0);
    p.setPen(QPen(paperEdge, 1.0));
    p.setBrush(paper);
    p.drawRect(roll);
    p.setBrush(paper.darker(110));
    p.drawEllipse(QRectF(roll.left() - 3.0, roll.top(), 6.0, roll.height()));
    p.setBrush(paper.darker(125));
    p.drawEllipse(QRectF(roll.right() - 3.0, roll.top(), 6.0, roll.height()));
    p.setBrush(paperEdge.lighter(130));
    p.drawEllipse(QRectF(roll.right() - 1.5, -2.0, 3.0, 4.0));
    // Ribbon round the middle and its two tails.
    const QColor ribbon(190, 30, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(ribbon);
    // Half a unit taller than the roll at either edge, so the band seems to wrap it; the tails
    // begin at y = 6, inside the band, so no gap shows.
    p.drawRect(QRectF(-3.0, -7.5, 6.0, 15.0));
    p.drawPolygon(QPolygonF({{-1.0, 6.0}, {-7.0, 19.0}, {-4.0, 17.0}, {-2.0, 20.0}, {1.0, 7.0}}));
    p.drawPolygon(QPolygonF({{1.0, 6.0}, {7.0, 18.0}, {8.5, 15.0}, {11.0, 16.0}, {3.0, 6.0}}));
    // Wax seal.
    p.setBrush(QColor(200, 150, 30));
    p.setPen(QPen(QColor(150, 100, 20), 0.8));
    p.drawEllipse(QPointF(0.0, 2.0), 4.5, 4.5);
    p.restore();
}

}  // namespace

QPixmap emblem() {
    return paint(QSize(85, 93), [](QPainter& p) {
        // Covers the transparent canvas, so the emblem has a white ground of its own.
        p.fillRect(QRectF(0, 0, 85, 93), Qt::white);
        const QPointF centre(42.5, 44.0);
        drawBranch(p, centre, 34.0, -1.0);
        drawBranch(p, centre, 34.0, 1.0);
        drawDiploma(p);
    });
}

QIcon globe() {
    return icon([](QPainter& p) {
        const QRectF ball(1.5, 1.5, 13.0, 13.0);
        // The gradient's centre lies up and left of the ball's centre (8, 8), which makes the ball
        // look lit from there.
        QRadialGradient sea(QPointF(6.0, 5.5), 9.0);
        sea.setColorAt(0.0, QColor(120, 180, 240));
        sea.setColorAt(1.0, QColor(20, 80, 170));
        p.setPen(QPen(QColor(15, 55, 120), 1.0));
        p.setBrush(sea);
        p.drawEllipse(ball);
        p.setPen(QPen(QColor(220, 235, 255), 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(5.0, 1.5, 6.0, 13.0));
        p.drawLine(QPointF(8.0, 1.5), QPointF(8.0, 14.5));
        p.drawLine(QPointF(1.5, 8.0), QPointF(14.5, 8.0));
        // The parallels lie 3.2 above and below the middle, where the ball of radius 6.5 reaches
        // from about 2.3 to 13.7; ending at 3 and 13 keeps them inside its outline.
        p.drawLine(QPointF(3.0, 4.8), QPointF(13.0, 4.8));
        p.drawLine(QPointF(3.0, 11.2), QPointF(13.0, 11.2));
    });
}

QIcon envelope() {
    return icon([](QPainter& p) {
        const QRectF body(1.5, 3.5, 13.0, 9.0);
        p.setPen(QPen(QColor(110, 110, 110), 1.0));
        p.setBrush(QColor(255, 252, 235));
        p.drawRect(body);
        QPainterPath flap;
        flap.moveTo(body.topLeft());
        flap.lineTo(8.0, 8.8);
        flap.lineTo(body.topRight());
        // Qt fills an open path as if it were closed, so the brush is taken away first.
        p.setBrush(Qt::NoBrush);
        p.drawPath(flap);
        // The lower folds stop at y = 7.6, just under the flap, whose edge is at about 7.2 there.
        p.drawLine(QPointF(1.5, 12.5), QPointF(6.0, 7.6));
        p.drawLine(QPointF(14.5, 12.5), QPointF(10.0, 7.6));
    });
}

QIcon exitDoor() {
    return icon([](QPainter& p) {
        p.setPen(QPen(QColor(90, 55, 25), 1.0));
        p.setBrush(QColor(160, 100, 50));
        // Edges on half units let a pen one unit wide cover whole pixels, so they stay sharp.
        p.drawRect(QRectF(5.5, 1.5, 8.0, 13.0));
        p.setBrush(QColor(240, 200, 80));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(11.5, 8.5), 0.9, 0.9);
        // Arrow leaving through the door.
        p.setPen(QPen(QColor(30, 140, 50), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Drawn last, so the arrow passes over the door's left edge at 5.5.
        p.drawLine(QPointF(8.5, 8.0), QPointF(1.5, 8.0));
        p.drawLine(QPointF(1.5, 8.0), QPointF(4.2, 5.3));
        p.drawLine(QPointF(1.5, 8.0), QPointF(4.2, 10.7));
    });
}

}  // namespace wizytpictures

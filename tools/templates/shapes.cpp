/*
 * Computes outlines as lists of whole page units. Angles turn into points through polar() and
 * offset(), which negate the sine term because page y grows downwards; the other curves work in
 * doubles and round each finished point, so rounding errors don't build up along an outline.
 * Closed shapes such as star() and leaf() don't repeat their first point and rely on being drawn
 * as polygons.
 */
#include "shapes.h"

#include <cmath>
#include <numeric>

namespace shapes {

namespace {

constexpr double kDegree = M_PI / 180.0;

}  // namespace

QPointF offset(QPointF origin, double along, double across, double directionDegrees) {
    const double a = directionDegrees * kDegree;
    // With direction 90, along 10 and across 5 the result lies 10 above the origin and 5 to its
    // left.
    return origin + QPointF(along * std::cos(a) - across * std::sin(a), -along * std::sin(a) - across * std::cos(a));
}

QPoint polar(QPointF centre, double radius, double degrees) {
    return (centre + QPointF(radius * std::cos(degrees * kDegree), -radius * std::sin(degrees * kDegree))).toPoint();
}

Box circle(QPointF centre, double radius) {
    return Box::around(centre.toPoint(), int(std::lround(radius)), int(std::lround(radius)));
}

QPolygon arcPoints(QPointF centre, double radius, double fromDegrees, double toDegrees, int steps) {
    QPolygon points;
    // Gives steps + 1 points, so steps must be at least 1: 0 to 90 in 3 steps yields 0, 30, 60 and
    // 90. A lower end angle runs clockwise.
    for (int i = 0; i <= steps; ++i)
        points << polar(centre, radius, fromDegrees + (toDegrees - fromDegrees) * i / steps);
    return points;
}

QPolygon star(QPointF centre, double outer, double inner, int points, double rotation) {
    QPolygon outline;
    // Outer and inner corners alternate at half the point spacing: five points from 90 put a tip
    // at 90, a notch at 126 and the next tip at 162.
    for (int i = 0; i < 2 * points; ++i)
        outline << polar(centre, i % 2 ? inner : outer, rotation + 180.0 * i / points);
    return outline;
}

QPolygon leaf(QPointF base, double directionDegrees, double length, double width) {
    constexpr int kSteps = 8;
    QPolygon outline;
    for (int side : {1, -1}) {
        for (int i = 0; i < kSteps; ++i) {
            // One side runs from the base up to 7/8 of the length, the other from the tip back
            // down to 1/8, so base and tip each occur once. The half width is zero at both and
            // greatest near t = 0.4.
            const double t = side > 0 ? double(i) / kSteps : 1.0 - double(i) / kSteps;
            // Fullest a little below the middle, pointed at the tip.
            const double half = width / 2 * std::sin(M_PI * std::pow(t, 0.75));
            outline << offset(base, length * t, side * half, directionDegrees).toPoint();
        }
    }
    return outline;
}

QPolygon scalloped(QPointF centre, double radius, double depth, int bumps) {
    const int steps = bumps * 6;
    QPolygon outline;
    for (int i = 0; i < steps; ++i) {
        const double angle = 360.0 * i / steps;
        // With six steps to a bump the cosine's argument is i * 30 degrees: the rim reaches the
        // full radius at i = 0 and 6 and dips by the whole depth at i = 3.
        const double r = radius - depth + depth * std::abs(std::cos(M_PI * i * bumps / steps));
        outline << polar(centre, r, angle);
    }
    return outline;
}

QPolygon wave(QPointF from, QPointF to, double amplitude, int waves, double phaseDegrees) {
    const QPointF span = to - from;
    const double length = std::hypot(span.x(), span.y());
    // Dividing by the length requires two distinct ends. For a wave running left to right the
    // normal points down the page, so positive lift lowers the line.
    const QPointF normal(-span.y() / length, span.x() / length);
    const int steps = waves * 16;
    QPolygon points;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double lift = amplitude * std::sin(2 * M_PI * waves * t + phaseDegrees * kDegree);
        points << (from + span * t + normal * lift).toPoint();
    }
    return points;
}

QPolygon hypotrochoid(QPointF centre, int ringRadius, int wheelRadius, double penDistance, int steps) {
    // The curve closes after this many turns round the ring.
    const int turns = wheelRadius / std::gcd(ringRadius, wheelRadius);
    const double k = double(ringRadius - wheelRadius) / wheelRadius;
    QPolygon points;
    // The last step repeats the starting point, so a polyline closes too. Ring 10 and wheel 4 take
    // 2 turns with k = 1.5, and the pen's own angle then ends on 3 whole turns.
    for (int i = 0; i <= steps; ++i) {
        const double t = 2 * M_PI * turns * i / steps;
        const double x = (ringRadius - wheelRadius) * std::cos(t) + penDistance * std::cos(k * t);
        const double y = (ringRadius - wheelRadius) * std::sin(t) - penDistance * std::sin(k * t);
        points << (centre + QPointF(x, y)).toPoint();
    }
    return points;
}

QPolygon rectangle(const Box& box) {
    return QPolygon({QPoint(box.left, box.top), QPoint(box.right, box.top), QPoint(box.right, box.bottom),
                     QPoint(box.left, box.bottom)});
}

QPolygon mirrored(const QPolygon& polygon, int axis) {
    QPolygon result;
    for (const QPoint& p : polygon)
        result << QPoint(2 * axis - p.x(), p.y());
    return result;
}

}  // namespace shapes

#pragma once

#include "wmfwriter.h"

#include <QPointF>
#include <QPolygon>

// Outlines for the ornaments, in page units. Angles are degrees counter-clockwise
// from three o'clock as seen on the page (y grows downwards).
namespace shapes {

QPoint polar(QPointF centre, double radius, double degrees);
// From the origin `along` in the direction, then `across` to its left.
QPointF offset(QPointF origin, double along, double across, double directionDegrees);
Box circle(QPointF centre, double radius);

// Points of an arc from one angle to the other, both ends included.
QPolygon arcPoints(QPointF centre, double radius, double fromDegrees, double toDegrees, int steps);

// A star whose first point faces `rotation` degrees.
QPolygon star(QPointF centre, double outer, double inner, int points, double rotation = 90);

// A pointed leaf growing from its base in the given direction.
QPolygon leaf(QPointF base, double directionDegrees, double length, double width);

// A circle with a wavy rim: `bumps` lobes of the given depth.
QPolygon scalloped(QPointF centre, double radius, double depth, int bumps);

// A wave between two points: `waves` whole periods, shifted by phase degrees.
QPolygon wave(QPointF from, QPointF to, double amplitude, int waves, double phaseDegrees);

// The curve a pen on a wheel of radius r, d from its hub, draws rolling inside a
// ring of radius R: the lace of engraved certificates.
QPolygon hypotrochoid(QPointF centre, int ringRadius, int wheelRadius, double penDistance, int steps);

QPolygon rectangle(const Box& box);

// The same outline mirrored about the vertical line x = axis.
QPolygon mirrored(const QPolygon& polygon, int axis);

}  // namespace shapes

/*
 * Holds the ornaments that the page designs share, from plain frames to wreaths, seals and
 * ribbons. Each one takes its outline from the shapes helpers, sets pen and brush on the canvas
 * and draws from back to front, so later pieces cover the joints of earlier ones. Sizes are mostly
 * fractions of one radius, leaf length or height, with a lower limit on many pen widths so that
 * small ornaments keep a visible line. Pen, brush and font are not restored afterwards, so a
 * caller sets its own before drawing on.
 */
#include "ornaments.h"

#include "shapes.h"

#include <cmath>

namespace ornaments {

namespace {

constexpr int kMiddle = W / 2;

// Rounds to the nearest whole number; a bare int conversion would cut the fraction off.
int round(double value) { return int(std::lround(value)); }

// A ribbon strip hanging from its top in the given direction, its end cut in a V.
QPolygon ribbonTail(QPointF top, double directionDegrees, double length, double width) {
    using shapes::offset;
    // The five points go down one edge, in to the notch and back up the other edge. The notch lies
    // on the centre line, 0.45 of the width before the end: a strip 100 long and 40 wide is cut
    // back to 82.
    return QPolygon({offset(top, 0, width / 2, directionDegrees).toPoint(),
                     offset(top, length, width / 2, directionDegrees).toPoint(),
                     offset(top, length - width * 0.45, 0, directionDegrees).toPoint(),
                     offset(top, length, -width / 2, directionDegrees).toPoint(),
                     offset(top, 0, -width / 2, directionDegrees).toPoint()});
}

}  // namespace

void title(TemplateCanvas& canvas, int baseline, const QString& text, const TextFont& font, const QColor& colour) {
    canvas.setFont(font);
    canvas.setTextColor(colour);
    canvas.text(QPoint(kMiddle, baseline), text, TextAnchor::Centre);
}

Box insetBox(int inset) { return {inset, inset, W - inset, H - inset}; }

void frameLine(TemplateCanvas& canvas, int inset, int width, const QColor& colour) {
    canvas.setPen(colour, width);
    // Without this the rectangle would be filled with whatever brush the last ornament left.
    canvas.setNoBrush();
    canvas.rectangle(insetBox(inset));
}

void frameBand(TemplateCanvas& canvas, int outerInset, int innerInset, const QColor& fill, const QColor& edge,
               int edgeWidth) {
    canvas.setPen(edge, edgeWidth);
    canvas.setBrush(fill);
    // Both outlines go into one shape, so that under the even-odd rule the inner rectangle is a
    // hole and the page inside it stays unpainted.
    canvas.polyPolygon({shapes::rectangle(insetBox(outerInset)), shapes::rectangle(insetBox(innerInset))});
}

void starAt(TemplateCanvas& canvas, QPointF centre, double radius, const QColor& fill, const QColor& edge) {
    // The edge grows with the star: radius 80 gives 4.8, rounded to 5, while radius 14 would give
    // 1 and is raised to 2.
    canvas.setPen(edge, std::max(2, round(radius * 0.06)));
    canvas.setBrush(fill);
    canvas.polygon(shapes::star(centre, radius, radius * 0.42, 5));
}

void laurelBranch(TemplateCanvas& canvas, const Branch& branch, const QColor& leafFill, const QColor& leafEdge) {
    // 1 for a branch growing anticlockwise, -1 for clockwise. Every angle offset below is
    // multiplied by it, so two branches with mirrored angles come out as mirror images.
    const double turn = branch.toDegrees > branch.fromDegrees ? 1.0 : -1.0;
    const double sweep = branch.toDegrees - branch.fromDegrees;
    const int edgeWidth = std::max(2, round(branch.leafLength * 0.035));

    canvas.setPen(leafEdge, std::max(3, round(branch.leafLength * 0.07)));
    canvas.setNoBrush();
    // The stem comes first, so that the leaves cover it where they are attached.
    canvas.polyline(shapes::arcPoints(branch.centre, branch.radius, branch.fromDegrees, branch.toDegrees, 48));

    for (int i = 0; i < branch.pairs; ++i) {
        // Leaves shrink towards the tip. With 7 pairs the scale falls from 1 to 1 - 0.4 * 6 / 7,
        // about 0.66. With no pairs the loop is skipped, and so is this division.
        const double scale = 1.0 - 0.4 * i / branch.pairs;
        const double length = branch.leafLength * scale;
        // Outer and inner leaves are staggered along the stem. With 7 pairs they sit from 0.3 /
        // 7.5 = 0.04 to 6.75 / 7.5 = 0.9 of the sweep, which leaves room for the leaf at the tip.
        const double outerAt = branch.fromDegrees + sweep * (i + 0.3) / (branch.pairs + 0.5);
        const double innerAt = branch.fromDegrees + sweep * (i + 0.75) / (branch.pairs + 0.5);
        // A quarter turn from the radius gives the direction of growth along the stem. The outer
        // leaf then leans 42 degrees away from the centre and the inner one 50 degrees towards it.
        const double outerTangent = outerAt + 90 * turn;
        const double innerTangent = innerAt + 90 * turn;
        canvas.setPen(leafEdge, edgeWidth);
        // Set again for each pair, because a berry drawn in the pair before leaves the edge colour
        // as brush.
        canvas.setBrush(leafFill);
        canvas.polygon(shapes::leaf(shapes::polar(branch.centre, branch.radius, outerAt), outerTangent - 42 * turn,
                                    length, length * 0.4));
        canvas.polygon(shapes::leaf(shapes::polar(branch.centre, branch.radius, innerAt), innerTangent + 50 * turn,
                                    length * 0.95, length * 0.38));
        // Every second pair gets a berry on the inner side of the stem, starting with the second
        // pair.
        if (i % 2 == 1) {
            canvas.setBrush(leafEdge);
            canvas.ellipse(shapes::circle(
                shapes::polar(branch.centre, branch.radius - length * 0.55, innerAt - 3 * turn), length * 0.09));
        }
    }
    const double tipLength = branch.leafLength * 0.6;
    canvas.setPen(leafEdge, edgeWidth);
    canvas.setBrush(leafFill);
    // One last leaf points straight along the stem and closes its end.
    canvas.polygon(shapes::leaf(shapes::polar(branch.centre, branch.radius, branch.toDegrees),
                                branch.toDegrees + 90 * turn, tipLength, tipLength * 0.4));
}

void laurelWreath(TemplateCanvas& canvas, QPointF centre, double radius, double leafLength, const QColor& leafFill,
                  const QColor& leafEdge, const QColor& bow) {
    // A longer stem or shorter leaves give more pairs, but never fewer than 5.
    const int pairs = std::max(5, round(radius * 3.4 / leafLength));
    // The branches start 14 degrees either side of the bottom and end 10 degrees either side of
    // the top. 440 is 80 after a full turn, which keeps the right branch growing anticlockwise.
    laurelBranch(canvas, {centre, radius, 256, 100, pairs, leafLength}, leafFill, leafEdge);
    laurelBranch(canvas, {centre, radius, 284, 440, pairs, leafLength}, leafFill, leafEdge);

    // The canvas counts y downwards, so adding the radius lands on the lowest point of the circle,
    // between the two stems.
    const QPointF knot = centre + QPointF(0, radius);
    canvas.setPen(bow.darker(140), std::max(2, round(leafLength * 0.04)));
    canvas.setBrush(bow);
    // Tails first, then the two loops, then the round knot, which hides the point where all four
    // meet.
    for (double direction : {235.0, 305.0})
        canvas.polygon(ribbonTail(knot, direction, radius * 0.42, leafLength * 0.28));
    for (double direction : {160.0, 20.0})
        canvas.polygon(shapes::leaf(knot, direction, radius * 0.3, radius * 0.2));
    canvas.ellipse(shapes::circle(knot, leafLength * 0.16));
}

void rosette(TemplateCanvas& canvas, QPointF centre, double radius, const QColor& ribbon, const QColor& rim,
             const QColor& star) {
    const int edge = std::max(2, round(radius * 0.02));
    canvas.setPen(ribbon.darker(140), edge);
    canvas.setBrush(ribbon);
    // The tails hang 18 degrees either side of straight down. They start at the centre, so the
    // disc painted next covers their upper part, and 0.9 of the radius shows below the rim.
    for (double direction : {252.0, 288.0})
        canvas.polygon(ribbonTail(centre, direction, radius * 1.9, radius * 0.55));

    canvas.setPen(rim.darker(140), edge);
    canvas.setBrush(rim);
    canvas.polygon(shapes::scalloped(centre, radius, radius * 0.08, 28));
    canvas.setBrush(ribbon);
    canvas.ellipse(shapes::circle(centre, radius * 0.78));
    canvas.setPen(rim, std::max(2, round(radius * 0.03)));
    // The thin ring is an outline; with the ribbon brush still on it would be filled as well.
    canvas.setNoBrush();
    canvas.ellipse(shapes::circle(centre, radius * 0.68));
    starAt(canvas, centre, radius * 0.5, star, rim.darker(140));
}

void seal(TemplateCanvas& canvas, QPointF centre, double radius, const QColor& ink, const QColor& fill) {
    canvas.setPen(ink, std::max(2, round(radius * 0.025)));
    canvas.setBrush(fill);
    canvas.polygon(shapes::scalloped(centre, radius, radius * 0.05, 40));
    // Both rings lie on the filled disc, so they are drawn without a brush.
    canvas.setNoBrush();
    canvas.setPen(ink, std::max(2, round(radius * 0.035)));
    canvas.ellipse(shapes::circle(centre, radius * 0.84));
    canvas.setPen(ink, std::max(2, round(radius * 0.015)));
    canvas.ellipse(shapes::circle(centre, radius * 0.76));
    canvas.setNoPen();
    canvas.setBrush(ink);
    // The dots sit every 15 degrees midway between the rings. At radius 150 the rings are at 126
    // and 114, and dots of radius 2.7 run at 120.
    for (int i = 0; i < 24; ++i)
        canvas.ellipse(shapes::circle(shapes::polar(centre, radius * 0.8, i * 15.0), radius * 0.018));
    starAt(canvas, centre, radius * 0.5, ink, ink);
}

void ribbonBanner(TemplateCanvas& canvas, const Box& band, const QColor& face, const QColor& fold) {
    const int height = band.bottom - band.top;
    // All the folds scale with the band. A height of 200 gives a drop of 60, a reach of 180, a
    // tuck of 100 and a notch of 70.
    const int drop = round(height * 0.3);
    const int reach = round(height * 0.9);
    const int tuck = round(height * 0.5);
    const int notch = round(height * 0.35);
    // The end piece hangs lower than the band by drop, begins tuck inside the band's edge, where
    // the face will hide it, and is notched at half its height.
    const QPolygon leftEnd({QPoint(band.left + tuck, band.top + drop), QPoint(band.left - reach, band.top + drop),
                            QPoint(band.left - reach + notch, band.bottom - height / 2 + drop),
                            QPoint(band.left - reach, band.bottom + drop),
                            QPoint(band.left + tuck, band.bottom + drop)});
    // The triangle below the band's lower edge joins the band's corner to the end piece and looks
    // like the turned-over cloth.
    const QPolygon leftFold({QPoint(band.left, band.bottom), QPoint(band.left + tuck, band.bottom + drop),
                             QPoint(band.left + tuck, band.bottom)});
    // The right side is mirrored about the middle of the page, not of the band, so the band has to
    // be centred on the page for its right end to fit.
    const int axis = kMiddle;
    const int edge = std::max(2, height / 40);

    // Ends, folds, then the face: this order makes the ends appear to pass behind the band.
    canvas.setPen(fold, edge);
    canvas.setBrush(face.darker(125));
    canvas.polygon(leftEnd);
    canvas.polygon(shapes::mirrored(leftEnd, axis));
    canvas.setBrush(fold);
    canvas.polygon(leftFold);
    canvas.polygon(shapes::mirrored(leftFold, axis));
    canvas.setBrush(face);
    canvas.rectangle(band);
}

void signatureLine(TemplateCanvas& canvas, QPoint centre, int halfWidth, const QString& caption, const QColor& colour) {
    constexpr int kPitch = 16;
    constexpr int kDot = 4;
    QList<QPolygon> dots;
    // Dots start at the left end and keep a fixed pitch, so the last one meets the right end when
    // twice halfWidth divides by 16. 240 gives 31 dots from end to end; 220 gives 28 and stops 8
    // short.
    for (int x = centre.x() - halfWidth; x <= centre.x() + halfWidth; x += kPitch)
        dots << QPolygon({QPoint(x - kDot, centre.y()), QPoint(x, centre.y() - kDot), QPoint(x + kDot, centre.y()),
                          QPoint(x, centre.y() + kDot)});
    canvas.setNoPen();
    canvas.setBrush(colour);
    canvas.polyPolygon(dots);
    canvas.setFont({QStringLiteral("Times New Roman"), 40, false, true});
    canvas.setTextColor(colour);
    canvas.text(centre + QPoint(0, 60), caption, TextAnchor::Centre);
}

void dividerRule(TemplateCanvas& canvas, int y, int halfWidth, const QColor& line, const QColor& diamond) {
    constexpr int kGap = 40;
    canvas.setPen(line, 5);
    // The rule is broken by 40 either side of the middle. The diamond is 28 wide each way, which
    // leaves 12 clear, and halfWidth must be more than 40 for the two lines to run outwards.
    canvas.polyline(QPolygon({QPoint(kMiddle - halfWidth, y), QPoint(kMiddle - kGap, y)}));
    canvas.polyline(QPolygon({QPoint(kMiddle + kGap, y), QPoint(kMiddle + halfWidth, y)}));
    canvas.setPen(line, 3);
    canvas.setBrush(diamond);
    canvas.polygon(
        QPolygon({QPoint(kMiddle - 28, y), QPoint(kMiddle, y - 18), QPoint(kMiddle + 28, y), QPoint(kMiddle, y + 18)}));
}

}  // namespace ornaments

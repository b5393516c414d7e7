/*
 * Draws a diploma background with three nested frame lines, fan-shaped corner ornaments, a
 * wide-spaced title and a seal inside a laurel wreath. The corner ornaments are placed at inset
 * 122, on the corners of the innermost line, and are drawn after the lines so that the fans cover
 * them there. One corner routine serves all four corners by turning its start angle.
 */
#include "designs.h"
#include "ornaments.h"
#include "shapes.h"

using namespace ornaments;

namespace {

// A gold fan in the frame's corner, a navy quarter ring and a star on the diagonal.
void corner(TemplateCanvas& canvas, QPoint at, int sx, int sy) {
    // The signs point from the corner into the page, and facing is where the inward quarter
    // begins, counted anticlockwise from the right. At the top left (1, 1) it runs from 270, down,
    // to 360, right; at the bottom right (-1, -1) from 90 to 180.
    const double facing = sx > 0 ? (sy > 0 ? 270 : 0) : (sy > 0 ? 180 : 90);
    const Box fan = Box::around(at, 150, 150);
    canvas.setPen(colour::darkGold, 3);
    canvas.setBrush(colour::paleGold);
    canvas.pie(fan, shapes::polar(at, 150, facing), shapes::polar(at, 150, facing + 90));
    canvas.setPen(colour::navy, 6);
    canvas.setNoBrush();
    for (int radius : {110, 130})
        canvas.arc(Box::around(at, radius, radius), shapes::polar(at, radius, facing),
                   shapes::polar(at, radius, facing + 90));
    // The star's centre is 62 out with a radius of 34, so it reaches 96 at most and stays clear of
    // the arc at 110.
    starAt(canvas, shapes::polar(at, 62, facing + 45), 34, colour::gold, colour::darkGold);
}

}  // namespace

void drawClassic(TemplateCanvas& canvas) {
    frameLine(canvas, 70, 16, colour::navy);
    frameLine(canvas, 100, 6, colour::gold);
    frameLine(canvas, 122, 3, colour::navy);
    for (int sx : {1, -1})
        for (int sy : {1, -1})
            corner(canvas, QPoint(sx > 0 ? 122 : W - 122, sy > 0 ? 122 : H - 122), sx, sy);

    title(canvas, 380, QStringLiteral("D Y P L O M"), {QStringLiteral("Times New Roman"), 190, true, false},
          colour::navy);
    dividerRule(canvas, 440, 420, colour::gold, colour::navy);
    for (int side : {-1, 1})
        starAt(canvas, QPointF(W / 2 + side * 640, 318), 40, colour::gold, colour::darkGold);

    // With radius 250 and leaves of 105 each branch gets 8 pairs of leaves, as 250 * 3.4 / 105 is
    // about 8.1.
    laurelWreath(canvas, QPointF(W / 2, 2420), 250, 105, colour::gold, colour::darkGold, colour::navy);
    seal(canvas, QPointF(W / 2, 2420), 150, colour::navy, colour::paleGold);

    signatureLine(canvas, QPoint(430, 2620), 240, QStringLiteral("data"), colour::navy);
    signatureLine(canvas, QPoint(W - 430, 2620), 240, QStringLiteral("podpis"), colour::navy);
}

/*
 * Draws a diploma background with a narrow burgundy frame, a row of stars along the top, laurel
 * sprigs beside the title and a medal hanging on a crossed ribbon. The medal group shares one
 * centre and must be painted in order: the rays first, the ribbon over them, and the medal last,
 * since it hides the ribbon's lower ends.
 */
#include "designs.h"
#include "ornaments.h"
#include "shapes.h"

using namespace ornaments;

namespace {

// Alternate wedges of pale gold radiating from the medal.
void sunburst(TemplateCanvas& canvas, QPointF centre, double radius, int wedges) {
    const Box box = shapes::circle(centre, radius);
    const double step = 360.0 / wedges;
    canvas.setNoPen();
    canvas.setBrush(colour::paleGold);
    // Every second wedge is drawn: 24 wedges of 15 degrees give 12 rays. The count should be even,
    // because with 5 the wedges 0, 2 and 4 are drawn and the last one touches the first.
    for (int i = 0; i < wedges; i += 2)
        canvas.pie(box, shapes::polar(centre, radius, i * step), shapes::polar(centre, radius, (i + 1) * step));
}

// Two crossed ribbon strips running from above down to the medal's rim.
void neckRibbon(TemplateCanvas& canvas, QPoint medal, int top) {
    // The corner order matters below: points 0 and 1 are the top edge, 2 and 3 the bottom one. The
    // strip crosses the medal's axis, so its mirror image crosses over it.
    const QPolygon left({QPoint(medal.x() - 230, top), QPoint(medal.x() - 110, top),
                         QPoint(medal.x() + 40, medal.y() - 60), QPoint(medal.x() - 60, medal.y() - 60)});
    canvas.setPen(colour::darkBurgundy, 4);
    canvas.setBrush(colour::burgundy);
    canvas.polygon(left);
    canvas.setPen(colour::navy.darker(130), 4);
    canvas.setBrush(colour::navy);
    canvas.polygon(shapes::mirrored(left, medal.x()));
    canvas.setPen(colour::gold, 6);
    for (const QPolygon& strip : {left, shapes::mirrored(left, medal.x())}) {
        // The midpoints of the two short edges give the centre line, from 170 beside the axis at
        // the top to 10 beside it at the bottom.
        const QPoint a = (strip[0] + strip[1]) / 2;
        const QPoint b = (strip[2] + strip[3]) / 2;
        canvas.polyline(QPolygon({a, b}));
    }
}

void medal(TemplateCanvas& canvas, QPointF centre, double radius) {
    canvas.setPen(colour::darkGold, 6);
    canvas.setBrush(colour::gold);
    canvas.ellipse(shapes::circle(centre, radius));
    canvas.setPen(colour::darkGold, 4);
    canvas.setBrush(colour::paleGold);
    canvas.ellipse(shapes::circle(centre, radius * 0.8));
    // The branches leave 40 degrees open at the bottom, 250 to 290, and 80 at the top, as 410 is
    // 50 after a full turn.
    laurelBranch(canvas, {centre, radius * 0.64, 250, 130, 4, radius * 0.22}, colour::gold, colour::darkGold);
    laurelBranch(canvas, {centre, radius * 0.64, 290, 410, 4, radius * 0.22}, colour::gold, colour::darkGold);
    starAt(canvas, centre, radius * 0.42, colour::burgundy, colour::darkBurgundy);
}

}  // namespace

void drawMedal(TemplateCanvas& canvas) {
    frameBand(canvas, 60, 100, colour::burgundy, colour::darkBurgundy, 3);
    frameLine(canvas, 122, 5, colour::gold);
    for (int x : {175, W - 175})
        for (int y : {175, H - 175})
            starAt(canvas, QPointF(x, y), 36, colour::gold, colour::darkGold);
    // Nine stars, 110 apart, centred on the page. An odd i gives 1 or -1 as remainder, both true,
    // so small and large stars alternate on both sides of the middle.
    for (int i = -4; i <= 4; ++i)
        starAt(canvas, QPointF(W / 2 + i * 110, 185), i % 2 ? 14 : 20, colour::gold, colour::darkGold);

    title(canvas, 400, QStringLiteral("DYPLOM"), {QStringLiteral("Times New Roman"), 210, true, false},
          colour::burgundy);
    // The arc's centre lies far below the title and the branch covers just 27 degrees, so it bends
    // gently outwards and down. The right one mirrors it with 180 - 97 = 83 and 180 - 124 = 56.
    laurelBranch(canvas, {QPointF(600, 1000), 700, 97, 124, 6, 62}, colour::gold, colour::darkGold);
    laurelBranch(canvas, {QPointF(W - 600, 1000), 700, 83, 56, 6, 62}, colour::gold, colour::darkGold);

    const QPoint centre(W / 2, 2470);
    sunburst(canvas, centre, 330, 24);
    neckRibbon(canvas, centre, 2150);
    medal(canvas, centre, 165);

    signatureLine(canvas, QPoint(440, 2620), 220, QStringLiteral("data"), colour::darkBurgundy);
    signatureLine(canvas, QPoint(W - 440, 2620), 220, QStringLiteral("podpis"), colour::darkBurgundy);
}

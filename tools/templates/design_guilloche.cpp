/*
 * Draws a diploma background in the style of engraved paper: wave lattices along the top and
 * bottom, nested arcs in the corners and a rosette of rolled curves at the foot. The pieces are
 * placed by plain numbers that depend on each other, so the frame lines, corner arcs and lattice
 * ends have to be moved together. Pen and brush stay set on the canvas from one helper to the
 * next, so each helper sets its own before drawing.
 */
#include "designs.h"
#include "ornaments.h"
#include "shapes.h"

using namespace ornaments;

namespace {

// Six waves a sixth of a period apart: the lattice of engraved security paper.
void lattice(TemplateCanvas& canvas, int y, int halfHeight) {
    for (int strand = 0; strand < 6; ++strand) {
        // Navy takes the phases 0, 120 and 240 and gold 60, 180 and 300, so each colour forms an
        // even plait of its own.
        canvas.setPen(strand % 2 ? colour::gold : colour::navy, 3);
        canvas.polyline(shapes::wave(QPoint(230, y), QPoint(W - 230, y), halfHeight, 22, strand * 60.0));
    }
}

// Quarter circles nested in a frame corner, opening towards the page.
void cornerArcs(TemplateCanvas& canvas, QPoint corner, double facing) {
    canvas.setNoBrush();
    for (int radius : {70, 105, 140}) {
        canvas.setPen(radius == 105 ? colour::gold : colour::navy, radius == 105 ? 8 : 4);
        canvas.arc(Box::around(corner, radius, radius), shapes::polar(corner, radius, facing),
                   shapes::polar(corner, radius, facing + 90));
    }
    canvas.setNoPen();
    canvas.setBrush(colour::gold);
    // The dot covers 21 to 49 along the diagonal, well inside the smallest arc at 70.
    canvas.ellipse(shapes::circle(shapes::polar(corner, 35, facing + 45), 14));
}

// Rolled curves laid over each other: an engraved rosette.
void guillocheRosette(TemplateCanvas& canvas, QPointF centre) {
    // The curves and the two rings around them are outlines. A brush left on would let the rings
    // paint over the curves.
    canvas.setNoBrush();
    canvas.setPen(colour::navy, 2);
    canvas.polyline(shapes::hypotrochoid(centre, 210, 77, 110, 1320));
    canvas.setPen(colour::gold, 2);
    canvas.polyline(shapes::hypotrochoid(centre, 150, 44, 52, 1320));
    canvas.setPen(colour::navy, 6);
    canvas.ellipse(shapes::circle(centre, 258));
    canvas.setPen(colour::gold, 3);
    canvas.ellipse(shapes::circle(centre, 272));
    // The filled disc comes after the curves and hides their crossings in the middle, which gives
    // the star a plain ground.
    canvas.setPen(colour::darkGold, 4);
    canvas.setBrush(colour::paleGold);
    canvas.ellipse(shapes::circle(centre, 62));
    starAt(canvas, centre, 48, colour::navy, colour::navy);
}

}  // namespace

void drawGuilloche(TemplateCanvas& canvas) {
    frameLine(canvas, 75, 12, colour::navy);
    frameLine(canvas, 100, 3, colour::navy);
    frameLine(canvas, 230 - 20, 3, colour::gold);
    // Follows the loops below, where x changes fastest: top left, top right, bottom left, bottom
    // right. Reordering the loops would turn the arcs out of the page.
    const double facings[] = {270, 180, 0, 90};
    int i = 0;
    for (int y : {100, H - 100})
        for (int x : {100, W - 100})
            cornerArcs(canvas, QPoint(x, y), facings[i++]);

    // The waves lie between 130 and 190, inside the gold line at 210. At height 160 the outer
    // corner arc reaches x = 226, just short of the lattice's start at 230.
    lattice(canvas, 160, 30);
    lattice(canvas, H - 160, 30);

    title(canvas, 400, QStringLiteral("WYRÓŻNIENIE"), {QStringLiteral("Times New Roman"), 150, true, false},
          colour::navy);
    canvas.setPen(colour::gold, 4);
    canvas.polyline(QPolygon({QPoint(600, 450), QPoint(W - 600, 450)}));
    canvas.setPen(colour::navy, 2);
    canvas.polyline(QPolygon({QPoint(700, 468), QPoint(W - 700, 468)}));

    guillocheRosette(canvas, QPointF(W / 2, 2440));
    signatureLine(canvas, QPoint(470, 2560), 230, QStringLiteral("data"), colour::navy);
    signatureLine(canvas, QPoint(W - 470, 2560), 230, QStringLiteral("podpis"), colour::navy);
}

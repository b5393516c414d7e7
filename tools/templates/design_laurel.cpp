/*
 * Draws a diploma background in greens and gold: a double rounded frame, a sprig in each top
 * corner, a wavy rule under the title and a wreath holding three stars. Each left-hand piece has a
 * mirrored partner, made by subtracting its x from W and, for the sprigs, by mirroring the angles
 * as well.
 */
#include "designs.h"
#include "ornaments.h"
#include "shapes.h"

using namespace ornaments;

namespace {

constexpr int kFrame = 80;
constexpr int kInnerFrame = 118;

// A sprig bending round a top corner inside the frame, growing towards the title.
void cornerSprig(TemplateCanvas& canvas, QPoint corner, double fromDegrees, double toDegrees) {
    // The stem is an arc of radius 300 about the frame's corner. When toDegrees is the smaller
    // angle the branch grows clockwise, which the right-hand sprig uses.
    laurelBranch(canvas, {corner, 300, fromDegrees, toDegrees, 6, 64}, colour::leafGreen, colour::darkGreen);
}

}  // namespace

void drawLaurel(TemplateCanvas& canvas) {
    canvas.setPen(colour::green, 14);
    canvas.setNoBrush();
    canvas.roundRect(insetBox(kFrame), 260, 260);
    canvas.setPen(colour::gold, 5);
    // Runs 38 inside the green line, so its corners take a smaller size to follow the same bend.
    canvas.roundRect(insetBox(kInnerFrame), 190, 190);

    // Both sprigs keep 18 degrees clear of the frame's sides: 288 is 270 + 18 and 342 is 360 - 18.
    // An angle a mirrors to 540 - a, which gives 252 and 198.
    cornerSprig(canvas, QPoint(kFrame, kFrame), 288, 342);
    cornerSprig(canvas, QPoint(W - kFrame, kFrame), 252, 198);
    for (int x : {230, W - 230})
        starAt(canvas, QPointF(x, H - 230), 34, colour::gold, colour::darkGold);

    title(canvas, 380, QStringLiteral("PODZIĘKOWANIE"), {QStringLiteral("Times New Roman"), 140, true, true},
          colour::green);
    canvas.setPen(colour::gold, 6);
    canvas.setNoBrush();
    canvas.polyline(shapes::wave(QPoint(640, 450), QPoint(W - 640, 450), 14, 6, 0));

    const QPointF wreath(W / 2, 2400);
    laurelWreath(canvas, wreath, 230, 92, colour::leafGreen, colour::darkGreen, colour::gold);
    starAt(canvas, wreath + QPointF(0, -30), 80, colour::gold, colour::darkGold);
    for (int side : {-1, 1})
        starAt(canvas, wreath + QPointF(side * 105, 50), 46, colour::gold, colour::darkGold);

    signatureLine(canvas, QPoint(470, 2610), 230, QStringLiteral("data"), colour::darkGreen);
    signatureLine(canvas, QPoint(W - 470, 2610), 230, QStringLiteral("podpis"), colour::darkGreen);
}

/*
 * Draws a diploma background with a plaited border, a ribbon carrying the title and a rosette
 * between laurel branches. Painting goes from back to front: the filled band, the plaits on its
 * centre line, then the corner blocks that cover the places where the plaits end. The three
 * constants place band, plaits and blocks together, so the border moves as one when they change.
 */
#include "designs.h"
#include "ornaments.h"
#include "shapes.h"

using namespace ornaments;

namespace {

constexpr int kOuter = 60;
constexpr int kInner = 200;
constexpr int kMid = (kOuter + kInner) / 2;

// Three interlaced waves along one side of the border, like an engraved plait.
void plait(TemplateCanvas& canvas, QPoint from, QPoint to, int waves) {
    // Strands start 0, 120 and 240 degrees into the wave, a third of a period apart, so they cross
    // at regular steps.
    const QColor inks[] = {colour::burgundy, colour::gold, colour::darkBurgundy};
    for (int strand = 0; strand < 3; ++strand) {
        canvas.setPen(inks[strand], 5);
        canvas.polyline(shapes::wave(from, to, 42, waves, strand * 120.0));
    }
}

void cornerBlock(TemplateCanvas& canvas, QPoint centre) {
    // Half the band's width, (200 - 60) / 2 = 70, so the square around kMid = 130 spans 60 to 200
    // and fills the band's corner exactly.
    const int half = (kInner - kOuter) / 2;
    canvas.setPen(colour::darkBurgundy, 4);
    canvas.setBrush(colour::burgundy);
    canvas.rectangle(Box::around(centre, half, half));
    canvas.setPen(colour::darkGold, 3);
    canvas.setBrush(colour::gold);
    canvas.polygon(shapes::scalloped(centre, half * 0.8, half * 0.1, 12));
    starAt(canvas, centre, half * 0.5, colour::cream, colour::darkGold);
}

}  // namespace

void drawBanner(TemplateCanvas& canvas) {
    frameBand(canvas, kOuter, kInner, colour::cream, colour::burgundy, 8);
    // The length of one wave is the side's length divided by this count, so the counts need
    // another look when kInner changes.
    plait(canvas, QPoint(kInner, kMid), QPoint(W - kInner, kMid), 17);
    plait(canvas, QPoint(kInner, H - kMid), QPoint(W - kInner, H - kMid), 17);
    plait(canvas, QPoint(kMid, kInner), QPoint(kMid, H - kInner), 26);
    plait(canvas, QPoint(W - kMid, kInner), QPoint(W - kMid, H - kInner), 26);
    for (int x : {kMid, W - kMid})
        for (int y : {kMid, H - kMid})
            cornerBlock(canvas, QPoint(x, y));
    frameLine(canvas, kInner + 22, 3, colour::gold);

    ribbonBanner(canvas, {500, 265, W - 500, 410}, colour::burgundy, colour::darkBurgundy);
    // Comes after the ribbon, whose filled face would cover it. The line runs 20 inside the ends
    // of the face and 16 inside its top and bottom.
    canvas.setPen(colour::gold, 4);
    canvas.setNoBrush();
    canvas.rectangle({520, 281, W - 520, 394});
    title(canvas, 368, QStringLiteral("DYPLOM UZNANIA"), {QStringLiteral("Times New Roman"), 92, true, false},
          colour::cream);

    const QPointF medal(W / 2, 2360);
    // Angles grow anticlockwise with 270 pointing down. The two branches mirror each other about
    // 270, and 390 stands for 30 because a smaller end angle would turn the branch the other way
    // round.
    laurelBranch(canvas, {medal, 235, 262, 150, 7, 80}, colour::gold, colour::darkGold);
    laurelBranch(canvas, {medal, 235, 278, 390, 7, 80}, colour::gold, colour::darkGold);
    rosette(canvas, medal, 150, colour::burgundy, colour::gold, colour::cream);

    signatureLine(canvas, QPoint(500, 2600), 220, QStringLiteral("data"), colour::darkBurgundy);
    signatureLine(canvas, QPoint(W - 500, 2600), 220, QStringLiteral("podpis"), colour::darkBurgundy);
}

/*
 * Draws a diploma background framed by chains of lozenges, with compass stars in the corners and
 * beside the title and a seal at the lower right. The band is painted first, then the four chains
 * between the corners, then the corner squares with their stars. The constants at the top fix the
 * band, its centre line and the spacing of the lozenges, and the chains fit their number to the
 * side's length.
 */
#include "designs.h"
#include "ornaments.h"
#include "shapes.h"

using namespace ornaments;

namespace {

constexpr int kOuter = 70;
constexpr int kInner = 175;
// Whole-number division: 245 / 2 gives 122, half a unit outside the true middle.
constexpr int kMid = (kOuter + kInner) / 2;
constexpr int kPitch = 110;

// A chain of lozenges along one side, between two corner squares.
void chain(TemplateCanvas& canvas, int along0, int along1, int across, bool horizontal) {
    const int count = (along1 - along0) / kPitch;
    // The rest that does not fill a whole pitch is shared between both ends. A side of 1750 holds
    // 15 lozenges, 1650 long, and starts 50 in. A side shorter than one pitch gets none.
    const int start = along0 + (along1 - along0 - count * kPitch) / 2;
    QList<QPolygon> lozenges;
    QList<QPolygon> dots;
    for (int i = 0; i < count; ++i) {
        const int c = start + i * kPitch + kPitch / 2;
        const QPoint centre = horizontal ? QPoint(c, across) : QPoint(across, c);
        // Half the length, 55 - 8 = 47, which leaves 16 between the tips of neighbours.
        const int a = kPitch / 2 - 8;
        const int b = 34;
        // du runs along the side and dv across it, so the same four corners serve both directions.
        const QPoint du = horizontal ? QPoint(a, 0) : QPoint(0, a);
        const QPoint dv = horizontal ? QPoint(0, b) : QPoint(b, 0);
        lozenges << QPolygon({centre - du, centre - dv, centre + du, centre + dv});
        // The dot is a quarter-size lozenge. QPoint division rounds to whole units, so 47 / 4
        // becomes 12.
        dots << QPolygon({centre - du / 4, centre - dv / 4, centre + du / 4, centre + dv / 4});
    }
    canvas.setPen(colour::navy, 4);
    canvas.setBrush(Qt::white);
    // All lozenges go out as one shape and the dots as a second one, which has to follow so that
    // it lies on top.
    canvas.polyPolygon(lozenges);
    canvas.setNoPen();
    canvas.setBrush(colour::gold);
    canvas.polyPolygon(dots);
}

// Eight points: a gold cross of four long rays over a navy one turned by 45 degrees.
void compassStar(TemplateCanvas& canvas, QPointF centre, double radius) {
    canvas.setPen(colour::navy, 3);
    canvas.setBrush(colour::navy);
    canvas.polygon(shapes::star(centre, radius * 0.7, radius * 0.2, 4, 45));
    canvas.setPen(colour::darkGold, 3);
    canvas.setBrush(colour::gold);
    canvas.polygon(shapes::star(centre, radius, radius * 0.22, 4, 90));
    canvas.setBrush(Qt::white);
    // The dark gold pen is still set, so the white hub gets a dark gold rim.
    canvas.ellipse(shapes::circle(centre, radius * 0.12));
}

}  // namespace

void drawLozenge(TemplateCanvas& canvas) {
    frameBand(canvas, kOuter, kInner, colour::paleBlue, colour::navy, 6);
    chain(canvas, kInner, W - kInner, kMid, true);
    chain(canvas, kInner, W - kInner, H - kMid, true);
    chain(canvas, kInner, H - kInner, kMid, false);
    chain(canvas, kInner, H - kInner, W - kMid, false);
    for (int x : {kMid, W - kMid}) {
        for (int y : {kMid, H - kMid}) {
            // 105 / 2 gives 52, so the square spans 70 to 174 around 122.
            const int half = (kInner - kOuter) / 2;
            canvas.setPen(colour::navy, 6);
            canvas.setBrush(colour::navy);
            canvas.rectangle(Box::around(QPoint(x, y), half, half));
            compassStar(canvas, QPointF(x, y), half * 0.85);
        }
    }
    frameLine(canvas, kInner + 25, 4, colour::navy);

    title(canvas, 390, QStringLiteral("ŚWIADECTWO UDZIAŁU"), {QStringLiteral("Times New Roman"), 96, true, false},
          colour::navy);
    for (int side : {-1, 1})
        compassStar(canvas, QPointF(W / 2 + side * 770, 358), 62);
    dividerRule(canvas, 445, 520, colour::navy, colour::gold);

    seal(canvas, QPointF(W - 480, 2430), 190, colour::navy, colour::paleBlue);
    // Both signature lines sit left of the middle, at 250 to 650 and 810 to 1210, because the seal
    // takes the right-hand side.
    signatureLine(canvas, QPoint(450, 2580), 200, QStringLiteral("data"), colour::navy);
    signatureLine(canvas, QPoint(1010, 2580), 200, QStringLiteral("podpis"), colour::navy);
}

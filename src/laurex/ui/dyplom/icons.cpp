/*
 * Draws the editor's button and menu pictures in code, on a grid of 16 by 16 units with y running
 * downwards. editorIcon takes a picture from the pixmap cache or, on a miss, has paint draw it at
 * double scale on a transparent pixmap and stores the result. The painter's pen and brush carry
 * over from one shape to the next, so within a picture the order of the calls decides both the
 * colours and what covers what.
 */
#include "laurex/ui/dyplom/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>

namespace {

const QColor navy(0, 0, 128);
const QColor maroon(128, 0, 0);
const QColor gold(204, 160, 40);
const QColor paper(255, 253, 245);

// A page with its top right corner cut off, from (10.5, 1.5) to (13.5, 4.5). The navy pen and the
// fill stay set afterwards, so callers choose their own before drawing on.
void sheet(QPainter& p, QColor fill = paper) {
    p.setPen(QPen(navy, 1.2));
    p.setBrush(fill);
    QPainterPath path;
    path.moveTo(3, 1.5);
    path.lineTo(10.5, 1.5);
    path.lineTo(13.5, 4.5);
    path.lineTo(13.5, 14.5);
    path.lineTo(3, 14.5);
    path.closeSubpath();
    p.drawPath(path);
}

// Draws at every second unit from `from`, with `to` as the limit: 5 to 12 gives lines at 5, 7, 9
// and 11. They run from x 5 to 11.5, inside the sides of the sheet at 3 and 13.5.
void lines(QPainter& p, int from, int to) {
    p.setPen(QPen(QColor(120, 120, 150), 1));
    for (int y = from; y <= to; y += 2)
        p.drawLine(QPointF(5, y), QPointF(11.5, y));
}

void arrow(QPainter& p, bool left) {
    QPainterPath path;
    // The sign mirrors the arrow about x = 8. Pointing right, the tail is at 3, the base of the
    // head at 9 and the tip at 14; pointing left, they are at 13, 7 and 2.
    const qreal s = left ? -1 : 1;
    path.moveTo(8 - 5 * s, 6);
    path.lineTo(8 + 1 * s, 6);
    path.lineTo(8 + 1 * s, 2.5);
    path.lineTo(8 + 6 * s, 8);
    path.lineTo(8 + 1 * s, 13.5);
    path.lineTo(8 + 1 * s, 10);
    path.lineTo(8 - 5 * s, 10);
    path.closeSubpath();
    p.setPen(QPen(navy, 1));
    p.setBrush(QColor(70, 110, 190));
    p.drawPath(path);
}

// There is no default branch: a kind without a case draws nothing, and editorIcon would cache the
// empty picture.
void paint(QPainter& p, EditorIcon kind) {
    switch (kind) {
    case EditorIcon::Open:
        p.setPen(QPen(QColor(140, 100, 20), 1.2));
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        p.setBrush(QColor(250, 220, 120));
        // The front of the folder leans to the right and is drawn after the back, which shows
        // above it.
        p.drawPolygon(QPolygonF({{1.5, 13.5}, {4, 7.5}, {15, 7.5}, {12.5, 13.5}}));
        break;
    case EditorIcon::Save:
        p.setPen(QPen(navy, 1.2));
        p.setBrush(QColor(70, 110, 190));
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(QColor(200, 210, 230));
        p.drawRect(QRectF(4, 9, 8, 5.5));
        break;
    case EditorIcon::Notes:
        sheet(p, QColor(255, 250, 200));
        lines(p, 5, 12);
        // Comes after the sheet and its lines so that the stroke lies over them and past the right
        // edge.
        p.setPen(QPen(maroon, 1.6));
        p.drawLine(QPointF(9, 13), QPointF(14.5, 7.5));
        break;
    case EditorIcon::Calendar:
        p.setPen(QPen(navy, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 3, 13, 11.5));
        p.setBrush(QColor(190, 40, 40));
        p.drawRect(QRectF(1.5, 3, 13, 3.5));
        // Without an outline the squares keep their exact size. They start at x 3.5, 7.1 and 10.7
        // and at y 8 and 11, so the last one ends at (12.7, 12.8), inside the frame.
        p.setPen(Qt::NoPen);
        p.setBrush(navy);
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c)
                p.drawRect(QRectF(3.5 + c * 3.6, 8 + r * 3, 2, 1.8));
        break;
    case EditorIcon::Tools: {
        p.setPen(QPen(QColor(90, 90, 100), 1));
        p.setBrush(QColor(170, 170, 185));
        p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 2, 2);
        p.setPen(QPen(QColor(90, 90, 100), 2.2));
        for (int i = 0; i < 8; ++i) {
            // Eight teeth, 45 degrees apart, each from the wheel's rim at radius 5.5 out to 7.2;
            // the first runs from (13.5, 8) to (15.2, 8).
            const qreal a = i * 3.14159265 / 4;
            p.drawLine(QPointF(8 + 5.5 * std::cos(a), 8 + 5.5 * std::sin(a)),
                       QPointF(8 + 7.2 * std::cos(a), 8 + 7.2 * std::sin(a)));
        }
        break;
    }
    case EditorIcon::Archive:
        p.setPen(QPen(QColor(110, 80, 30), 1.2));
        p.setBrush(QColor(210, 170, 100));
        p.drawRect(QRectF(1.5, 5.5, 13, 9));
        p.setBrush(QColor(230, 195, 130));
        p.drawRect(QRectF(1, 2.5, 14, 3));
        p.drawRect(QRectF(6, 7.5, 4, 2));
        break;
    case EditorIcon::Exit:
        p.setPen(QPen(QColor(110, 70, 30), 1.2));
        p.setBrush(QColor(180, 120, 60));
        p.drawRect(QRectF(2.5, 1.5, 8, 13));
        p.setBrush(gold);
        p.drawEllipse(QPointF(8.5, 8.5), 0.9, 0.9);
        p.setPen(QPen(QColor(190, 40, 40), 1.8));
        // The shaft starts inside the door, whose right side is at 10.5, and both strokes of the
        // head meet it at (15, 8).
        p.drawLine(QPointF(10, 8), QPointF(15, 8));
        p.drawLine(QPointF(13, 6), QPointF(15, 8));
        p.drawLine(QPointF(13, 10), QPointF(15, 8));
        break;
    case EditorIcon::Card:
        p.setPen(QPen(navy, 1.2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(1, 3, 14, 10), 1.5, 1.5);
        p.setBrush(QColor(70, 110, 190));
        p.drawEllipse(QPointF(5, 7), 1.8, 1.8);
        p.drawLine(QPointF(8, 6), QPointF(13, 6));
        p.drawLine(QPointF(8, 8.5), QPointF(13, 8.5));
        p.drawLine(QPointF(3, 11), QPointF(13, 11));
        break;
    case EditorIcon::History:
        p.setPen(QPen(navy, 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        p.setPen(QPen(maroon, 1.5));
        p.drawLine(QPointF(8, 8), QPointF(8, 4));
        p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
        break;
    case EditorIcon::Previous: arrow(p, true); break;
    case EditorIcon::Next: arrow(p, false); break;
    case EditorIcon::NewDiploma:
        sheet(p);
        p.setPen(QPen(gold, 1.2));
        p.setBrush(QColor(250, 220, 90));
        p.drawEllipse(QPointF(10.5, 11), 3, 3);
        break;
    case EditorIcon::Print:
        p.setPen(QPen(QColor(60, 60, 70), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(QColor(150, 150, 165));
        // Drawn between the two sheets: it covers the lower edge of the upper one, and the lower
        // one then covers part of it.
        p.drawRoundedRect(QRectF(1.5, 6, 13, 6), 1, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 10, 8, 4.5));
        break;
    case EditorIcon::Help:
        p.setPen(QPen(navy, 1.2));
        p.setBrush(QColor(70, 110, 190));
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        // Text takes its colour from the pen, not the brush.
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
        p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case EditorIcon::Close:
        p.setPen(QPen(QColor(190, 40, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 4), QPointF(12, 12));
        p.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case EditorIcon::Font:
        p.setPen(navy);
        p.setFont(QFont(QStringLiteral("Times New Roman"), 11, QFont::Bold));
        // The two letters' boxes overlap between x 7 and 11, and the small one is centred 2.5
        // units lower.
        p.drawText(QRectF(0, -1, 11, 16), Qt::AlignCenter, QStringLiteral("A"));
        p.setPen(maroon);
        p.setFont(QFont(QStringLiteral("Times New Roman"), 8, QFont::Normal, true));
        p.drawText(QRectF(7, 3, 9, 13), Qt::AlignCenter, QStringLiteral("a"));
        break;
    }
}

}  // namespace

// Several buttons and menu items share a picture: it is drawn once, then taken
// from the pixmap cache.
QIcon editorIcon(EditorIcon kind) {
    // The cache is shared by the whole application, hence the prefix; the number keeps the kinds
    // apart.
    const QString key = QStringLiteral("laurex.editoricon.%1").arg(static_cast<int>(kind));
    // The cache may drop pictures when it is full; a dropped one is simply drawn again.
    if (QPixmap drawn; QPixmapCache::find(key, &drawn))
        return QIcon(drawn);
    QPixmap pixmap(32, 32);
    // A new pixmap's contents are undefined, so it has to be cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Maps the 16-unit grid onto the 32 pixels.
    p.scale(2, 2);
    paint(p, kind);
    // Painting must be finished before the pixmap is changed and copied below.
    p.end();
    // Makes the 32 pixels count as 16 units on screen. Set before painting, it would make the
    // painter scale by two as well, and the drawing would come out twice too large.
    pixmap.setDevicePixelRatio(2);
    QPixmapCache::insert(key, pixmap);
    return QIcon(pixmap);
}

/*
 * Draws the button icons with QPainter, so the program needs no image files. Every picture passes
 * a paint function to drawn(), which runs it once for each screen scale on a 24-unit grid,
 * whatever the final size. sheet(), badge() and markedSheet() hold the shapes that several
 * pictures share. Later shapes cover earlier ones, so the order of the drawing calls matters.
 */
#include "notes/ui/wyglad/notespictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace notespictures {
namespace {

const QColor navy(0, 0, 128);
const QColor ink(60, 60, 70);
const QColor paper(255, 255, 250);

// Drawn on a 24 x 24 grid, at two scales for ordinary and dense screens.
QIcon drawn(const std::function<void(QPainter&)>& paint, int size = 24) {
    QIcon icon;
    for (const qreal scale : {1.0, 2.0}) {
        // The pixmap holds size times scale real pixels: a 24 icon gets 24 and then 48 a side. The
        // device pixel ratio set next lets the painter go on working in logical units.
        QPixmap pixmap(QSize(size, size) * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Maps the grid to the wanted size: 32 gives a factor of 1.33, 16 gives 0.67. The paint
        // functions therefore never need to know the size.
        p.scale(size / 24.0, size / 24.0);
        paint(p);
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Leaves the painter with the pale line pen and the paper brush, so a caller must set its own
// before drawing more.
void sheet(QPainter& p, const QRectF& r) {
    p.setPen(QPen(ink, 1));
    p.setBrush(paper);
    p.drawRect(r);
    p.setPen(QPen(QColor(150, 160, 190), 1));
    // The lines start 4 below the top and stop short of the last 2 units. For the marked sheet,
    // with top 2.5 and bottom 19.5, they fall at 6.5, 9.5, 12.5 and 15.5; the printer's sheet, 8
    // high, gets just one at 6.5.
    for (qreal y = r.top() + 4; y < r.bottom() - 2; y += 3)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

// The sign is 12 units wide, so around (16.5, 16.5) it reaches from 10.5 to 22.5 and a mark must
// stay within that.
void badge(QPainter& p, const QPointF& centre, const QColor& colour) {
    p.setPen(QPen(colour.darker(140), 1));
    p.setBrush(colour);
    p.drawEllipse(centre, 6, 6);
}

// A sheet with a round sign in its corner, the white mark drawn on the sign.
QIcon markedSheet(const QColor& sign, const std::function<void(QPainter&)>& mark) {
    return drawn([&](QPainter& p) {
        sheet(p, QRectF(3.5, 2.5, 13, 17));
        badge(p, QPointF(16.5, 16.5), sign);
        // Set after the badge, which leaves its own darker pen; the mark functions rely on this
        // white one.
        p.setPen(QPen(Qt::white, 2));
        mark(p);
    });
}

}  // namespace

QIcon addTopic() {
    return markedSheet(QColor(40, 150, 60), [](QPainter& p) {
        p.drawLine(QPointF(13.5, 16.5), QPointF(19.5, 16.5));
        p.drawLine(QPointF(16.5, 13.5), QPointF(16.5, 19.5));
    });
}

QIcon deleteTopic() {
    return markedSheet(QColor(200, 40, 40), [](QPainter& p) {
        p.drawLine(QPointF(14, 14), QPointF(19, 19));
        p.drawLine(QPointF(19, 14), QPointF(14, 19));
    });
}

QIcon notebook() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(navy.darker(120), 1));
        p.setBrush(QColor(70, 110, 190));
        p.drawRoundedRect(QRectF(4.5, 2.5, 16, 19), 1.5, 1.5);
        // The page goes over the cover, leaving a blue edge around it and the left strip free for
        // the rings.
        sheet(p, QRectF(8.5, 4.5, 10, 15));
        p.setPen(QPen(QColor(200, 200, 200), 1.5));
        // Gives five rings, at 5, 8.5, 12, 15.5 and 19.
        for (qreal y = 5; y < 21; y += 3.5)
            p.drawLine(QPointF(3, y), QPointF(6.5, y));
        p.setPen(QPen(QColor(230, 160, 30), 2));
        p.drawLine(QPointF(19, 6), QPointF(12, 17));
    });
}

QIcon calendar() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(ink, 1));
        p.setBrush(paper);
        p.drawRect(QRectF(3.5, 4.5, 17, 16));
        p.setBrush(QColor(200, 45, 45));
        // Painted over the top of the page as its red heading, so it has to come after the white
        // rectangle.
        p.drawRect(QRectF(3.5, 4.5, 17, 4.5));
        p.setPen(QPen(ink, 1.5));
        p.drawLine(QPointF(7.5, 2.5), QPointF(7.5, 6.5));
        p.drawLine(QPointF(16.5, 2.5), QPointF(16.5, 6.5));
        p.setPen(Qt::NoPen);
        p.setBrush(navy);
        // Twelve day marks: columns start at 5.5, 9.1, 12.7 and 16.3, rows at 10.5, 13.7 and 16.9.
        // The last mark ends at (18.5, 18.9), inside the page's edge at 20.5.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 4; ++col)
                p.drawRect(QRectF(5.5 + col * 3.6, 10.5 + row * 3.2, 2.2, 2));
    });
}

QIcon printer() {
    return drawn([](QPainter& p) {
        // Drawn first, so that the printer's body hides the lower edge of the sheet and the paper
        // seems to go in.
        sheet(p, QRectF(7.5, 2.5, 9, 8));
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(180, 185, 195));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5);
        p.setBrush(paper);
        p.drawRect(QRectF(6.5, 14.5, 11, 7));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 170, 60));
        p.drawEllipse(QPointF(18.5, 12), 1, 1);
    });
}

QIcon letters() {
    return drawn(
        [](QPainter& p) {
            QFont font(QStringLiteral("Times New Roman"));
            // In grid units: at the icon size of 32 the letters come out about 17 pixels high.
            font.setPixelSize(13);
            font.setBold(true);
            p.setFont(font);
            const struct {
                QString letter;
                QColor colour;
                qreal x;
            } parts[] = {{QStringLiteral("A"), QColor(190, 30, 30), 1},
                         {QStringLiteral("B"), QColor(30, 120, 40), 8.5},
                         {QStringLiteral("C"), navy, 16}};
            // The cells are 8 wide and start at 1, 8.5 and 16, so neighbours overlap by half a
            // unit and the last ends at 24, the edge of the grid.
            for (const auto& part : parts) {
                p.setPen(part.colour);
                p.drawText(QRectF(part.x, 4, 8, 16), Qt::AlignCenter, part.letter);
            }
        },
        32);
}

QIcon info() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(navy, 1));
        p.setBrush(QColor(60, 110, 200));
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 7.5), 1.6, 1.6);
        p.drawRoundedRect(QRectF(10.6, 10, 2.8, 8), 1, 1);
    });
}

QIcon exitDoor() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(150, 95, 50));
        p.drawRect(QRectF(4.5, 2.5, 11, 19));
        p.setBrush(QColor(235, 200, 90));
        p.drawEllipse(QPointF(13, 12), 1, 1);
        p.setPen(QPen(QColor(200, 40, 40), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(12, 12), QPointF(21, 12));
        p.drawPolyline(QPolygonF({QPointF(18, 8.5), QPointF(21.5, 12), QPointF(18, 15.5)}));
    });
}

QIcon back() {
    return drawn([](QPainter& p) {
        // The outline mirrors itself about y = 12, the middle of the grid; moving a point above it
        // means moving its partner below.
        QPainterPath arrow;
        arrow.moveTo(3, 12);
        arrow.lineTo(11, 4);
        arrow.lineTo(11, 8.5);
        arrow.lineTo(20.5, 8.5);
        arrow.lineTo(20.5, 15.5);
        arrow.lineTo(11, 15.5);
        arrow.lineTo(11, 20);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(20, 90, 30), 1));
        p.setBrush(QColor(50, 160, 70));
        p.drawPath(arrow);
    });
}

QIcon close() {
    return drawn(
        [](QPainter& p) {
            // At the icon size of 16 this pen is 2 pixels wide.
            p.setPen(QPen(QColor(190, 35, 35), 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(6, 6), QPointF(18, 18));
            p.drawLine(QPointF(18, 6), QPointF(6, 18));
        },
        16);
}

}  // namespace notespictures

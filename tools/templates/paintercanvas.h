#pragma once

#include "templatecanvas.h"

#include <QFont>

class QPainter;

// Draws a design with a QPainter whose transform maps the page's logical units
// onto the device. Shapes follow the metafile rules: round pen ends and joins,
// alternate fill, arcs counter-clockwise, text on its baseline.
class PainterCanvas final : public TemplateCanvas {
public:
    explicit PainterCanvas(QPainter& painter);

    void setPen(const QColor& color, int width) override;
    void setNoPen() override;
    void setBrush(const QColor& color) override;
    void setNoBrush() override;
    void setFont(const TextFont& font) override;
    void setTextColor(const QColor& color) override { textColor_ = color; }

    void polygon(const QPolygon& points) override;
    void polyline(const QPolygon& points) override;
    void polyPolygon(const QList<QPolygon>& polygons) override;
    void rectangle(const Box& box) override;
    void roundRect(const Box& box, int cornerWidth, int cornerHeight) override;
    void ellipse(const Box& box) override;
    void arc(const Box& box, QPoint start, QPoint end) override;
    void pie(const Box& box, QPoint start, QPoint end) override;
    void text(QPoint point, const QString& text, TextAnchor anchor) override;

private:
    QPainter& painter_;
    QFont font_;
    QColor textColor_ = Qt::black;
};

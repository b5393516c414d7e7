#pragma once

#include "wmfwriter.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QString>

// The face, size and weight a template's lettering uses. Height is the character
// height in logical units.
struct TextFont {
    QString face = QStringLiteral("Times New Roman");
    int height = 60;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextFont&) const = default;
};

enum class TextAnchor { Left, Centre, Right };

// What a template design draws on: GDI-like state (pen, brush, font, text colour)
// and shapes in the logical units of the 2100 x 2970 page. One design drawn on
// the metafile canvas and on the painter canvas gives the same picture.
class TemplateCanvas {
public:
    static constexpr int Width = 2100;
    static constexpr int Height = 2970;

    virtual ~TemplateCanvas() = default;

    virtual void setPen(const QColor& color, int width) = 0;
    virtual void setNoPen() = 0;
    virtual void setBrush(const QColor& color) = 0;
    virtual void setNoBrush() = 0;
    virtual void setFont(const TextFont& font) = 0;
    virtual void setTextColor(const QColor& color) = 0;

    virtual void polygon(const QPolygon& points) = 0;
    virtual void polyline(const QPolygon& points) = 0;
    // Filled alternately: a polygon inside another cuts a hole.
    virtual void polyPolygon(const QList<QPolygon>& polygons) = 0;
    virtual void rectangle(const Box& box) = 0;
    virtual void roundRect(const Box& box, int cornerWidth, int cornerHeight) = 0;
    virtual void ellipse(const Box& box) = 0;
    // Counter-clockwise on the page from the ray through start to the ray through end.
    virtual void arc(const Box& box, QPoint start, QPoint end) = 0;
    virtual void pie(const Box& box, QPoint start, QPoint end) = 0;
    // The text's baseline passes through the point.
    virtual void text(QPoint point, const QString& text, TextAnchor anchor) = 0;
};

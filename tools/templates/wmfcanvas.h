#pragma once

#include "templatecanvas.h"
#include "wmfwriter.h"

#include <QByteArray>

#include <optional>

// Draws a design into a metafile of the page frame, 254 units per inch
// (a tenth of a millimetre). Pens, brushes and fonts are made only when they
// change, and the one they replace is deleted, so the object table stays small.
class WmfCanvas final : public TemplateCanvas {
public:
    WmfCanvas();

    QByteArray finish() const { return writer_.finish(); }

    void setPen(const QColor& color, int width) override { selectPen({true, color.rgb(), width}); }
    void setNoPen() override { selectPen({}); }
    void setBrush(const QColor& color) override { selectBrush({true, color.rgb(), 0}); }
    void setNoBrush() override { selectBrush({}); }
    void setFont(const TextFont& font) override;
    void setTextColor(const QColor& color) override;

    void polygon(const QPolygon& points) override { writer_.polygon(points); }
    void polyline(const QPolygon& points) override { writer_.polyline(points); }
    void polyPolygon(const QList<QPolygon>& polygons) override { writer_.polyPolygon(polygons); }
    void rectangle(const Box& box) override { writer_.rectangle(box); }
    void roundRect(const Box& box, int cornerWidth, int cornerHeight) override {
        writer_.roundRect(box, QSize(cornerWidth, cornerHeight));
    }
    void ellipse(const Box& box) override { writer_.ellipse(box); }
    void arc(const Box& box, QPoint start, QPoint end) override { writer_.arc(box, start, end); }
    void pie(const Box& box, QPoint start, QPoint end) override { writer_.pie(box, start, end); }
    void text(QPoint point, const QString& text, TextAnchor anchor) override;

private:
    // Selects the new object and deletes the one it replaces.
    void swapIn(std::optional<int>& slot, int created);

    // A fill or stroke as last selected; width 0 for a brush.
    struct Ink {
        bool visible = false;
        QRgb color = 0;
        int width = 0;
        bool operator==(const Ink&) const = default;
    };
    void selectPen(const Ink& ink);
    void selectBrush(const Ink& ink);

    WmfWriter writer_;
    std::optional<int> pen_;
    std::optional<int> brush_;
    std::optional<int> font_;
    Ink penInk_;
    Ink brushInk_;
    TextFont fontState_;
    std::optional<QRgb> textColor_;
    std::optional<TextAnchor> anchor_;
};

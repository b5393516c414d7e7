#pragma once

#include "shared/model/picture/metafile/fonttable.h"
#include "shared/model/picture/metafile/layout.h"

#include "shared/model/picture/metafile/wmfapi.h"

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

// The device layer libwmf plays into: every call arrives in libwmf's device
// space, is placed on the target rectangle and drawn on a QPainter as vectors,
// so one picture serves the preview, the page and a PDF alike.
namespace metafile {

enum class ArcKind { Arc, Pie, Chord };

class DeviceLayer {
public:
    explicit DeviceLayer(const Layout& layout);
    ~DeviceLayer();
    DeviceLayer(const DeviceLayer&) = delete;
    DeviceLayer& operator=(const DeviceLayer&) = delete;

    void setScanBox(const QRectF& box) { scanBox_ = box; }

    // Before each pass of libwmf over the records (the scan and every play).
    void startPass();
    // Draws the next play onto the painter; its state is given back by endPlay.
    void beginPlay(QPainter& painter, const QRectF& target);
    void endPlay();

    // The DC of each play starts with libwmf's stock pen and brush.
    void noteDefaults(const wmfUserData_t& initial);

    void mapFont(const wmfFont& font);
    float stringWidth(const wmfFont& font, const char* text) const;

    void drawArc(ArcKind kind, const wmfDrawArc_t& arc);
    void drawEllipse(const wmfDrawArc_t& arc);
    void drawLine(const wmfDrawLine_t& line);
    void drawPolyline(const wmfPolyLine_t& line);
    void drawPolygon(const wmfPolyLine_t& polygon);
    void drawPolyPolygon(const wmfPolyPoly_t& polygons);
    void drawRectangle(const wmfDrawRectangle_t& rect);
    void drawPixel(const wmfDrawPixel_t& pixel);
    void drawRop(const wmfROP_Draw_t& rop);
    void paintRegion(const wmfPolyRectangle_t& region);
    void frameRegion(const wmfPolyRectangle_t& region);
    void clipRegion(const wmfPolyRectangle_t& region);

    void readBitmap(wmfBMP_Read_t& read);
    void drawBitmap(const wmfBMP_Draw_t& draw);
    void freeBitmap(wmfBMP& bitmap);

    void drawText(const wmfDrawText_t& text);

private:
    std::optional<QTransform> toTarget(const wmfDC& dc) const;
    QPen penOf(const wmfDC& dc, const QTransform& toTarget) const;
    QBrush brushOf(const wmfDC& dc) const;
    const QImage* heldBitmap(const void* data) const;
    // Fills and outlines a closed shape, or only outlines an open one.
    void drawShape(const wmfDC& dc, const QPainterPath& devicePath, bool closed);
    void drawPoints(const wmfPolyLine_t& points, bool closed);
    void fillPath(const QPainterPath& targetPath, const QBrush& brush);
    QPainterPath regionPath(const wmfPolyRectangle_t& region) const;
    struct TextRun;
    void drawRun(const wmfDC& dc, const TextRun& run);

    const Layout& layout_;
    QRectF scanBox_;
    QPainter* painter_ = nullptr;
    QRectF target_;
    double patternScale_ = 1;
    const wmfPen* defaultPen_ = nullptr;
    const wmfBrush* defaultBrush_ = nullptr;
    FontTable fonts_;
    std::size_t nextText_ = 0;
    int characterCallsLeft_ = 0;
    bool textInStep_ = true;
    std::vector<std::unique_ptr<QImage>> bitmaps_;
};

}  // namespace metafile

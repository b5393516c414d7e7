#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QSize>

#include <cstdint>
#include <vector>

// A box by its four edges in logical units, as metafile records store them.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Box around(QPoint centre, int radiusX, int radiusY) {
        return {centre.x() - radiusX, centre.y() - radiusY, centre.x() + radiusX, centre.y() + radiusY};
    }
};

// The logical font of a CREATEFONTINDIRECT record. The face is stored as given,
// in the code page named by charSet.
struct LogFont {
    int height = 0;  // negative: character height; positive: cell height
    int weight = 400;
    bool italic = false;
    std::uint8_t charSet = 238;
    std::uint8_t pitchAndFamily = 0x12;  // variable pitch, roman
    QByteArray face;
};

// Emits a Windows Metafile record by record: the placeable header, the standard
// header and the records, with the sizes, the object count and the checksum the
// readers check. Coordinates must fit 16 bits; anything else throws std::range_error.
class WmfWriter {
public:
    enum MapMode : std::uint16_t { MM_ANISOTROPIC = 8 };
    enum BkMode : std::uint16_t { TRANSPARENT = 1, OPAQUE = 2 };
    enum PenStyle : std::uint16_t { PS_SOLID = 0, PS_NULL = 5 };
    enum BrushStyle : std::uint16_t { BS_SOLID = 0, BS_NULL = 1 };
    enum TextAlign : std::uint16_t { TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_BASELINE = 24 };

    // The frame the picture covers and the logical units per inch of the placeable header.
    WmfWriter(const Box& frame, int unitsPerInch);

    void setWindowOrg(QPoint origin);
    void setWindowExt(QSize extent);
    void setMapMode(MapMode mode);
    void setBkMode(BkMode mode);
    void setTextColor(const QColor& color);
    void setTextAlign(std::uint16_t align);

    // Each returns the object's index: the lowest free slot of the object table.
    int createPenIndirect(PenStyle style, int width, const QColor& color);
    int createBrushIndirect(BrushStyle style, const QColor& color);
    int createFontIndirect(const LogFont& font);
    void selectObject(int index);
    void deleteObject(int index);

    void polygon(const QPolygon& points);
    void polyline(const QPolygon& points);
    void polyPolygon(const QList<QPolygon>& polygons);
    void rectangle(const Box& box);
    void roundRect(const Box& box, QSize corner);
    void ellipse(const Box& box);
    // The arc runs counter-clockwise from the ray through start to the ray through end.
    void arc(const Box& box, QPoint start, QPoint end);
    void pie(const Box& box, QPoint start, QPoint end);
    // Raw bytes in the code page of the selected font.
    void textOut(QPoint reference, const QByteArray& text);

    // The whole file: headers, the records so far and the closing EOF record.
    QByteArray finish() const;

private:
    class Record;
    void append(const Record& record);
    int allocateObject();

    Box frame_;
    int unitsPerInch_;
    QByteArray records_;
    std::uint32_t maxRecordWords_ = 0;
    std::vector<bool> objectSlots_;
};

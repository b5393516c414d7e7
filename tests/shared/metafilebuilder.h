#pragma once

#include <QByteArray>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <QRect>

// Writes small Windows Metafiles record by record, for tests that need a file
// with exactly the records under test.
class MetafileBuilder {
public:
    enum Function : std::uint16_t {
        SetMapMode = 0x0103,
        SetBkMode = 0x0102,
        SetTextAlign = 0x012E,
        SelectObject = 0x012D,
        SetWindowOrg = 0x020B,
        SetWindowExt = 0x020C,
        CreatePen = 0x02FA,
        CreateFont = 0x02FB,
        CreateBrush = 0x02FC,
        IntersectClipRect = 0x0416,
        Rectangle = 0x041B,
        TextOut = 0x0521,
        Pie = 0x081A,
        StretchDib = 0x0F43,
    };

    MetafileBuilder& placeable(int left, int top, int right, int bottom, int unitsPerInch = 1440);
    // Parameters as the file stores them, 16-bit words in order.
    MetafileBuilder& record(std::uint16_t function, std::initializer_list<int> words);
    MetafileBuilder& record(std::uint16_t function, const QByteArray& parameters);

    // Common records, parameters given in reading order (left before top).
    MetafileBuilder& window(int x, int y, int width, int height);
    MetafileBuilder& solidBrush(std::uint32_t colorRef);
    MetafileBuilder& hatchBrush(std::uint32_t colorRef, int hatch);
    MetafileBuilder& pen(int style, int width, std::uint32_t colorRef);
    MetafileBuilder& select(int object);
    MetafileBuilder& rectangle(int left, int top, int right, int bottom);
    MetafileBuilder& font(int height, int escapement, int charset, const QByteArray& face);
    MetafileBuilder& textOut(int x, int y, const QByteArray& text);

    // The whole file, the end record last unless left out.
    QByteArray bytes(bool endRecord = true) const;

private:
    std::optional<QRect> placeable_;
    int unitsPerInch_ = 1440;
    QByteArray records_;
    int objects_ = 0;
};

QByteArray words(std::initializer_list<int> values);

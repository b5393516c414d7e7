/*
 * Pins down the bytes a metafile writer puts out, so that a change of field order, padding or
 * object numbering shows up as a hex difference. One test compares a whole file, headers included.
 * A table of short cases then compares just the records, which recordsOf cuts out of the finished
 * file, and the last test expects std::range_error for values the format has no room for. Expected
 * bytes are little-endian words in spaced hex, which hex turns into raw bytes.
 */
#include "shared/model/text/cp1250.h"
#include "wmfwriter.h"

#include <QByteArray>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Spaces group the digits for the reader and are dropped before decoding, so they may stand
// anywhere.
QByteArray hex(const char* spaced) { return QByteArray::fromHex(QByteArray(spaced).replace(' ', "")); }

// The records after the placeable (22 bytes) and standard (18 bytes) headers,
// without the closing EOF record.
QByteArray recordsOf(const QByteArray& file) { return file.mid(40, file.size() - 40 - 6); }

}  // namespace

// The sizes can be added up by hand. In words, 9 for the standard header, then 8, 7, 4, 4, 28, 10
// and 8 for the records and 3 for the closing one give the 81 in the header. The 22 bytes of the
// placeable header are not counted.
TEST(WmfWriter, WritesHeadersRecordsAndEofByteForByte) {
    WmfWriter writer(Box{0, 0, 100, 200}, 254);
    EXPECT_EQ(writer.createPenIndirect(WmfWriter::PS_SOLID, 3, QColor(1, 2, 3)), 0);
    EXPECT_EQ(writer.createBrushIndirect(WmfWriter::BS_SOLID, QColor(0x10, 0x20, 0x30)), 1);
    writer.selectObject(0);
    // Freeing slot 0 while the brush holds slot 1 leaves a hole for the font, which is why the
    // header below counts 2 objects although three are created.
    writer.deleteObject(0);
    LogFont font;
    font.height = -40;
    font.weight = 700;
    font.italic = true;
    font.face = "Arial";
    EXPECT_EQ(writer.createFontIndirect(font), 0) << "a freed slot is used again";
    writer.polygon(QPolygon({QPoint(1, 2), QPoint(300, -4), QPoint(5, 6)}));
    // Three letters become three bytes, an odd count, so this also covers the zero byte that pads
    // the text to a whole word.
    writer.textOut(QPoint(10, 20), cp1250::encode(QStringLiteral("Łąk")));

    const QByteArray expected =
        // placeable header: key, handle, box 0,0,100,200, 254 per inch, reserved, checksum
        hex("D7CDC69A 0000 0000 0000 6400 C800 FE00 00000000 4357")
        // standard header: memory file, 9 words, version 3.0, 81 words in all, 2 objects,
        // largest record 28 words, no members
        + hex("0100 0900 0003 51000000 0200 1C000000 0000")
        // pen: style, width as a point, colour
        + hex("08000000 FA02 0000 0300 0000 01020300") + hex("07000000 FC02 0000 10203000 0000") +
        hex("04000000 2D01 0000") +
        hex("04000000 F001 0000")
        // font: height -40, width, escapement, orientation, weight 700, italic, underline,
        // strike-out, charset 238, precisions, proof quality, roman variable pitch, face in 32 bytes
        + hex("1C000000 FB02 D8FF 0000 0000 0000 BC02 01 00 00 EE 00 00 02 12") + QByteArray("Arial") +
        QByteArray(27, '\0') +
        hex("0A000000 2403 0300 0100 0200 2C01 FCFF 0500 0600")
        // text: length, the bytes padded to a word, then y and x
        + hex("08000000 2105 0300 A3B96B00 1400 0A00") + hex("03000000 0000");
    EXPECT_EQ(writer.finish().toHex(' '), expected.toHex(' '));
}

TEST(WmfWriter, KeepsEachRecordsParametersInItsOwnOrder) {
    // The name is printed when a case fails, and the bytes are those of the record alone, its size
    // and function number included.
    struct Case {
        const char* record;
        std::function<void(WmfWriter&)> write;
        const char* bytes;
    };
    // Left 1, top 2, right 3, bottom 4: four different values, so two swapped sides cannot give
    // the same bytes.
    const Box box{1, 2, 3, 4};
    const Case cases[] = {
        {"window origin: y before x", [](WmfWriter& w) { w.setWindowOrg(QPoint(7, 9)); }, "05000000 0B02 0900 0700"},
        {"window extent: y before x", [](WmfWriter& w) { w.setWindowExt(QSize(2100, 2970)); },
         "05000000 0C02 9A0B 3408"},
        {"map mode", [](WmfWriter& w) { w.setMapMode(WmfWriter::MM_ANISOTROPIC); }, "04000000 0301 0800"},
        {"background mode", [](WmfWriter& w) { w.setBkMode(WmfWriter::TRANSPARENT); }, "04000000 0201 0100"},
        {"text colour, red lowest", [](WmfWriter& w) { w.setTextColor(QColor(0xAA, 0xBB, 0xCC)); },
         "05000000 0902 AABBCC00"},
        {"text alignment", [](WmfWriter& w) { w.setTextAlign(WmfWriter::TA_CENTER | WmfWriter::TA_BASELINE); },
         "04000000 2E01 1E00"},
        {"rectangle: bottom, right, top, left", [&](WmfWriter& w) { w.rectangle(box); },
         "07000000 1B04 0400 0300 0200 0100"},
        {"ellipse", [&](WmfWriter& w) { w.ellipse(box); }, "07000000 1804 0400 0300 0200 0100"},
        {"round rectangle: corner height, width first", [&](WmfWriter& w) { w.roundRect(box, QSize(5, 6)); },
         "09000000 1C06 0600 0500 0400 0300 0200 0100"},
        {"arc: end, start, then the box", [&](WmfWriter& w) { w.arc(box, QPoint(10, 11), QPoint(12, 13)); },
         "0B000000 1708 0D00 0C00 0B00 0A00 0400 0300 0200 0100"},
        {"pie", [&](WmfWriter& w) { w.pie(box, QPoint(10, 11), QPoint(12, 13)); },
         "0B000000 1A08 0D00 0C00 0B00 0A00 0400 0300 0200 0100"},
        {"polyline",
         [](WmfWriter& w) {
             w.polyline(QPolygon({QPoint(1, 2), QPoint(3, 4)}));
         },
         "08000000 2503 0200 0100 0200 0300 0400"},
        {"poly-polygon: counts, then all points",
         [](WmfWriter& w) {
             w.polyPolygon({QPolygon({QPoint(1, 1), QPoint(2, 2), QPoint(3, 1)}),
                            QPolygon({QPoint(5, 5), QPoint(6, 6), QPoint(7, 5)})});
         },
         "12000000 3805 0200 0300 0300 0100 0100 0200 0200 0300 0100 0500 0500 0600 0600 0700 0500"},
        {"null brush", [](WmfWriter& w) { w.createBrushIndirect(WmfWriter::BS_NULL, Qt::black); },
         "07000000 FC02 0100 00000000 0000"},
    };
    for (const Case& c : cases) {
        // A new writer for each case keeps the records and object slots of one case out of the
        // next.
        WmfWriter writer(Box{0, 0, 10, 10}, 254);
        c.write(writer);
        EXPECT_EQ(recordsOf(writer.finish()).toHex(' '), hex(c.bytes).toHex(' ')) << c.record;
    }
}

TEST(WmfWriter, RefusesWhatTheFormatCannotHold) {
    WmfWriter writer(Box{0, 0, 10, 10}, 254);
    // Coordinates are signed 16-bit words, -32768 to 32767, so neither 40000 nor the -40000 below
    // fits.
    EXPECT_THROW(writer.polyline(QPolygon({QPoint(0, 0), QPoint(40000, 0)})), std::range_error);
    EXPECT_THROW(writer.rectangle({-40000, 0, 1, 1}), std::range_error);
    LogFont font;
    font.face = QByteArray(32, 'x');
    EXPECT_THROW(writer.createFontIndirect(font), std::range_error) << "the face needs room for its terminator";
    // Slot 0 must still be empty here, so the font refused above may not have taken it.
    EXPECT_THROW(writer.deleteObject(0), std::range_error);
    EXPECT_THROW(WmfWriter(Box{0, 0, 10, 10}, 0), std::range_error);
    EXPECT_THROW(WmfWriter(Box{0, 0, 70000, 10}, 254), std::range_error);
}

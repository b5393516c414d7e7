/*
 * Builds a Windows metafile in memory. Each drawing call fills a Record with 16-bit little-endian
 * parameters, and append() puts the size and function in front and adds it to records_. Along the
 * way the writer tracks the largest record and the object slots in use, because finish() needs
 * both for the header it places before the records. Values that don't fit 16 bits throw while the
 * Record is being filled, so a refused record leaves records_ untouched.
 */
#include "wmfwriter.h"

#include "shared/model/picture/metafile/recordfunction.h"

#include <QtEndian>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr int kHeaderWords = 9;
constexpr int kFaceBytes = 32;

// Throws instead of wrapping: 40000 cast straight to 16 bits would turn into -25536 and draw
// somewhere else.
std::int16_t narrow(int value, const char* what) {
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw std::range_error(std::string(what) + " does not fit 16 bits: " + std::to_string(value));
    return static_cast<std::int16_t>(value);
}

void putWord(QByteArray& out, std::uint16_t value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void putDword(QByteArray& out, std::uint32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

std::uint32_t colorRef(const QColor& color) {
    // Red sits in the lowest byte, unlike QRgb: (31, 47, 92) gives 0x5C2F1F, stored as the bytes
    // 1F 2F 5C 00.
    return std::uint32_t(color.red()) | std::uint32_t(color.green()) << 8 | std::uint32_t(color.blue()) << 16;
}

}  // namespace

// One record's parameters; the size and function word are put in front on append.
class WmfWriter::Record {
public:
    explicit Record(std::uint16_t function) : function_(function) {}

    Record& word(std::uint16_t value) {
        putWord(params_, value);
        return *this;
    }
    Record& coord(int value) { return word(static_cast<std::uint16_t>(narrow(value, "coordinate"))); }
    Record& dword(std::uint32_t value) {
        putDword(params_, value);
        return *this;
    }
    // Adds no pad, so calls must come in even numbers to keep the record in whole words; the font
    // record makes eight.
    Record& byte(std::uint8_t value) {
        params_.append(char(value));
        return *this;
    }
    // Records are whole words: odd byte runs get a zero pad.
    Record& bytes(const QByteArray& data) {
        params_.append(data);
        // The pad isn't part of the text: textOut() writes the true length, so 5 characters take 6
        // bytes under a count of 5.
        if (data.size() % 2)
            params_.append('\0');
        return *this;
    }
    // Points in a list go x first, whereas single positions in other records go y first.
    Record& points(const QPolygon& polygon) {
        for (const QPoint& p : polygon)
            coord(p.x()).coord(p.y());
        return *this;
    }
    // Edges in the reversed order the drawing records keep them.
    Record& box(const Box& b) { return coord(b.bottom).coord(b.right).coord(b.top).coord(b.left); }

    std::uint16_t function() const { return function_; }
    const QByteArray& params() const { return params_; }

private:
    std::uint16_t function_;
    QByteArray params_;
};

WmfWriter::WmfWriter(const Box& frame, int unitsPerInch) : frame_(frame), unitsPerInch_(unitsPerInch) {
    // Called for the range check alone; finish() later casts the same edges without testing them.
    narrow(frame.left, "frame");
    narrow(frame.top, "frame");
    narrow(frame.right, "frame");
    narrow(frame.bottom, "frame");
    if (unitsPerInch <= 0 || unitsPerInch > std::numeric_limits<std::uint16_t>::max())
        throw std::range_error("units per inch out of range: " + std::to_string(unitsPerInch));
}

void WmfWriter::append(const Record& record) {
    // The 3 covers the size itself, two words, and the function word. A rectangle's four edges
    // make 3 + 4 = 7 words.
    const std::uint32_t words = 3 + std::uint32_t(record.params().size() / 2);
    putDword(records_, words);
    putWord(records_, record.function());
    records_.append(record.params());
    maxRecordWords_ = std::max(maxRecordWords_, words);
}

// Mirrors how a player numbers objects: a create record names no slot, and the object lands in the
// lowest free one. Each create record therefore needs exactly one call here, or later selects
// would hit the wrong object. With 0, 1 and 2 taken and 1 deleted, the next object gets 1. The
// list never shrinks, so its size is the peak number of objects alive together.
int WmfWriter::allocateObject() {
    auto free = std::find(objectSlots_.begin(), objectSlots_.end(), false);
    if (free == objectSlots_.end()) {
        objectSlots_.push_back(true);
        return int(objectSlots_.size()) - 1;
    }
    *free = true;
    return int(free - objectSlots_.begin());
}

void WmfWriter::setWindowOrg(QPoint origin) {
    // Parameters are stored in the reverse of the GDI call's order, hence y before x here and
    // height before width below.
    append(Record(metafile::SetWindowOrg).coord(origin.y()).coord(origin.x()));
}

void WmfWriter::setWindowExt(QSize extent) {
    append(Record(metafile::SetWindowExt).coord(extent.height()).coord(extent.width()));
}

void WmfWriter::setMapMode(MapMode mode) { append(Record(metafile::SetMapMode).word(mode)); }

void WmfWriter::setBkMode(BkMode mode) { append(Record(metafile::SetBkMode).word(mode)); }

void WmfWriter::setTextColor(const QColor& color) { append(Record(metafile::SetTextColor).dword(colorRef(color))); }

void WmfWriter::setTextAlign(std::uint16_t align) { append(Record(metafile::SetTextAlign).word(align)); }

int WmfWriter::createPenIndirect(PenStyle style, int width, const QColor& color) {
    // The width is a point whose y is unused.
    append(Record(metafile::CreatePenIndirect).word(style).coord(width).coord(0).dword(colorRef(color)));
    return allocateObject();
}

int WmfWriter::createBrushIndirect(BrushStyle style, const QColor& color) {
    // The closing word is the hatch, which solid and null brushes don't use.
    append(Record(metafile::CreateBrushIndirect).word(style).dword(colorRef(color)).word(0));
    return allocateObject();
}

int WmfWriter::createFontIndirect(const LogFont& font) {
    // Checked before the resize, which would cut a longer name and lose its terminating zero.
    if (font.face.size() >= kFaceBytes)
        throw std::range_error("font face longer than 31 bytes: " + font.face.toStdString());
    QByteArray face = font.face;
    face.resize(kFaceBytes, '\0');
    Record record(metafile::CreateFontIndirect);
    // The zeros leave width, escapement and orientation at their defaults. With 10 bytes here, 8
    // single bytes and 32 for the face, the record comes to 28 words.
    record.coord(font.height).coord(0).coord(0).coord(0).coord(font.weight);
    record.byte(font.italic).byte(0).byte(0).byte(font.charSet);
    record.byte(0).byte(0).byte(2 /* proof quality */).byte(font.pitchAndFamily);
    append(record.bytes(face));
    return allocateObject();
}

// The index has to come from a create call whose object hasn't been deleted yet.
void WmfWriter::selectObject(int index) { append(Record(metafile::SelectObject).word(std::uint16_t(index))); }

void WmfWriter::deleteObject(int index) {
    // A second delete of the same index throws too, since a slot freed twice would put the
    // numbering out of step with the player's.
    if (index < 0 || index >= int(objectSlots_.size()) || !objectSlots_[index])
        throw std::range_error("no object " + std::to_string(index) + " to delete");
    append(Record(metafile::DeleteObject).word(std::uint16_t(index)));
    objectSlots_[index] = false;
}

void WmfWriter::polygon(const QPolygon& points) {
    // The count goes through the same 16-bit check as a coordinate, so more than 32767 points
    // throw.
    append(Record(metafile::Polygon).coord(int(points.size())).points(points));
}

void WmfWriter::polyline(const QPolygon& points) {
    append(Record(metafile::Polyline).coord(int(points.size())).points(points));
}

void WmfWriter::polyPolygon(const QList<QPolygon>& polygons) {
    Record record(metafile::PolyPolygon);
    record.coord(int(polygons.size()));
    // All the counts come before the first point, hence two loops. Polygons of 4 and 3 points give
    // 2, 4, 3 and then 14 coordinates, 20 words with the record's size and function.
    for (const QPolygon& polygon : polygons)
        record.coord(int(polygon.size()));
    for (const QPolygon& polygon : polygons)
        record.points(polygon);
    append(record);
}

void WmfWriter::rectangle(const Box& box) { append(Record(metafile::Rectangle).box(box)); }

void WmfWriter::roundRect(const Box& box, QSize corner) {
    append(Record(metafile::RoundRect).coord(corner.height()).coord(corner.width()).box(box));
}

void WmfWriter::ellipse(const Box& box) { append(Record(metafile::Ellipse).box(box)); }

void WmfWriter::arc(const Box& box, QPoint start, QPoint end) {
    // The reversed order puts the end ray first, then the start ray, then the box.
    append(Record(metafile::Arc).coord(end.y()).coord(end.x()).coord(start.y()).coord(start.x()).box(box));
}

void WmfWriter::pie(const Box& box, QPoint start, QPoint end) {
    append(Record(metafile::Pie).coord(end.y()).coord(end.x()).coord(start.y()).coord(start.x()).box(box));
}

void WmfWriter::textOut(QPoint reference, const QByteArray& text) {
    // The reference point follows the padded text, so its offset in the record depends on the
    // text's length.
    append(Record(metafile::TextOut).coord(int(text.size())).bytes(text).coord(reference.y()).coord(reference.x()));
}

// Assembles the file without changing the writer, so drawing can go on and finish() can be called
// again.
QByteArray WmfWriter::finish() const {
    QByteArray eof;
    putDword(eof, 3);
    putWord(eof, metafile::EndOfFile);

    QByteArray placeable;
    putDword(placeable, kPlaceableKey);
    putWord(placeable, 0);  // handle, unused on disk
    for (int edge : {frame_.left, frame_.top, frame_.right, frame_.bottom})
        putWord(placeable, std::uint16_t(std::int16_t(edge)));
    putWord(placeable, std::uint16_t(unitsPerInch_));
    putDword(placeable, 0);
    std::uint16_t checksum = 0;
    // XOR of the ten words so far; a reader that XORs all eleven, this checksum included, gets 0.
    for (int i = 0; i < placeable.size(); i += 2)
        checksum ^= qFromLittleEndian<std::uint16_t>(placeable.constData() + i);
    putWord(placeable, checksum);

    QByteArray header;
    putWord(header, 1);  // memory metafile
    putWord(header, kHeaderWords);
    putWord(header, 0x0300);
    // Counted in words and without the placeable part in front: with no records at all it is 9 + 3
    // = 12.
    putDword(header, std::uint32_t(kHeaderWords + (records_.size() + eof.size()) / 2));
    // Peak slot use, which tells the player how large an object table to set up.
    putWord(header, std::uint16_t(objectSlots_.size()));
    // The end record bypasses append(), so its 3 words are brought in here as the minimum.
    putDword(header, std::max<std::uint32_t>(maxRecordWords_, 3));
    putWord(header, 0);

    return placeable + header + records_ + eof;
}

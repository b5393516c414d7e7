/*
 * Assembles a Windows Metafile in memory, little-endian throughout. Each drawing call encodes one
 * or two records and appends them to records_, and bytes() puts the file header in front, preceded
 * by the placeable header if one was set. Calls that make an object also raise objects_, the count
 * stored in the header, while records passed straight to record() leave it alone. bytes() changes
 * nothing in the builder, so it can be called again after more records are added.
 */
#include "metafilebuilder.h"

#include <QtEndian>

using namespace metafile;

#include <algorithm>

// Each value keeps its low 16 bits, so a negative one is stored in two's complement: -20 becomes
// 0xFFEC.
QByteArray words(std::initializer_list<int> values) {
    QByteArray out;
    for (const int value : values) {
        char word[2];
        qToLittleEndian<quint16>(quint16(value), word);
        out.append(word, 2);
    }
    return out;
}

namespace {

QByteArray dword(std::uint32_t value) {
    char bytes[4];
    qToLittleEndian<quint32>(value, bytes);
    return QByteArray(bytes, 4);
}

int low(std::uint32_t colorRef) { return int(colorRef & 0xFFFF); }

int high(std::uint32_t colorRef) { return int(colorRef >> 16); }

}  // namespace

MetafileBuilder& MetafileBuilder::placeable(int left, int top, int right, int bottom, int unitsPerInch) {
    placeable_ = QRect(QPoint(left, top), QPoint(right, bottom));
    unitsPerInch_ = unitsPerInch;
    return *this;
}

MetafileBuilder& MetafileBuilder::record(std::uint16_t function, std::initializer_list<int> values) {
    return record(function, words(values));
}

MetafileBuilder& MetafileBuilder::record(std::uint16_t function, const QByteArray& parameters) {
    QByteArray padded = parameters;
    if (padded.size() % 2)
        padded.append('\0');
    // The size counts 16-bit words: two for itself, one for the function and the rest for
    // parameters. A rectangle has four parameters, so its size is 7. An odd byte count was padded
    // above, as half a word cannot be counted.
    records_ += dword(std::uint32_t(3 + padded.size() / 2)) + words({function}) + padded;
    return *this;
}

MetafileBuilder& MetafileBuilder::window(int x, int y, int width, int height) {
    record(SetWindowOrg, {y, x});
    return record(SetWindowExt, {height, width});
}

MetafileBuilder& MetafileBuilder::solidBrush(std::uint32_t colorRef) {
    ++objects_;
    return record(CreateBrushIndirect, {0, low(colorRef), high(colorRef), 0});
}

MetafileBuilder& MetafileBuilder::hatchBrush(std::uint32_t colorRef, int hatch) {
    ++objects_;
    return record(CreateBrushIndirect, {2, low(colorRef), high(colorRef), hatch});
}

MetafileBuilder& MetafileBuilder::pen(int style, int width, std::uint32_t colorRef) {
    ++objects_;
    return record(CreatePenIndirect, {style, width, 0, low(colorRef), high(colorRef)});
}

MetafileBuilder& MetafileBuilder::select(int object) { return record(SelectObject, {object}); }

MetafileBuilder& MetafileBuilder::rectangle(int left, int top, int right, int bottom) {
    return record(Rectangle, {bottom, right, top, left});
}

// A face is cut to 31 bytes so that it fits a 32-byte name field with its NUL. The shift puts the
// character set in the high byte of its word.
MetafileBuilder& MetafileBuilder::font(int height, int escapement, int charset, const QByteArray& face) {
    ++objects_;
    QByteArray name = face.left(31);
    name.append('\0');
    return record(CreateFontIndirect, words({height, 0, escapement, 0, 400, 0, charset << 8, 0, 0}) + name);
}

MetafileBuilder& MetafileBuilder::textOut(int x, int y, const QByteArray& text) {
    QByteArray string = text;
    if (string.size() % 2)
        string.append('\0');
    // The count is the text's own length without the pad byte: "HHH" stores 3, then four bytes.
    return record(TextOut, words({int(text.size())}) + string + words({y, x}));
}

QByteArray MetafileBuilder::bytes(bool endRecord) const {
    QByteArray body = records_;
    if (endRecord)
        body += dword(3) + words({0});
    // Three words is the size of the end record, the smallest there is. record() never writes
    // less, so the walk below moves on at each step.
    std::uint32_t largest = 3;
    for (qsizetype at = 0; at + 6 <= body.size();) {
        const std::uint32_t size = qFromLittleEndian<quint32>(body.constData() + at);
        largest = std::max(largest, size);
        at += qsizetype(size) * 2;
    }
    QByteArray file;
    if (placeable_) {
        QByteArray head = dword(0x9AC6CDD7u) +
                          words({0, placeable_->left(), placeable_->top(), placeable_->right(), placeable_->bottom(),
                                 unitsPerInch_}) +
                          dword(0);
        quint16 checksum = 0;
        // The checksum is the XOR of the ten words before it.
        for (qsizetype i = 0; i < head.size(); i += 2)
            checksum ^= qFromLittleEndian<quint16>(head.constData() + i);
        file = head + words({checksum});
    }
    // The file size is in words and leaves out the placeable header: an end record alone gives (18
    // + 6) / 2 = 12.
    file += words({1, 9, 0x0300}) + dword(std::uint32_t((18 + body.size()) / 2)) + words({objects_}) + dword(largest) +
            words({0});
    return file + body;
}

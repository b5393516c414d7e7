/*
 * Builds a metafile byte by byte. The drawing records come first, because the standard header has
 * to state their length; the parts are then joined as placeable header, standard header, records.
 */
#include "tinywmf.h"

#include <QtEndian>

namespace {

void word(QByteArray& out, int value) {
    const quint16 w = qToLittleEndian(static_cast<quint16>(value));
    out.append(reinterpret_cast<const char*>(&w), 2);
}

void dword(QByteArray& out, quint32 value) {
    word(out, static_cast<int>(value & 0xFFFF));
    word(out, static_cast<int>(value >> 16));
}

}  // namespace

QByteArray tinyWmf(const QColor& fill, int left, int top, int right, int bottom) {
    QByteArray records;
    const auto record = [&](int function, std::initializer_list<int> params) {
        // The size counts 16-bit words: two for itself, one for the function, then the parameters.
        // RECTANGLE with its four makes 7, the largest record declared in the header.
        dword(records, static_cast<quint32>(3 + params.size()));
        word(records, function);
        for (int p : params)
            word(records, p);
    };
    record(0x020B, {0, 0});      // SETWINDOWORG y, x
    record(0x020C, {297, 210});  // SETWINDOWEXT y, x
    // Red goes in the lowest byte: Qt::red gives 0x0000FF, stored as the words 0x00FF and 0.
    const quint32 colorref = static_cast<quint32>(fill.red()) | (fill.green() << 8) | (fill.blue() << 16);
    record(0x02FC, {0, static_cast<int>(colorref & 0xFFFF), static_cast<int>(colorref >> 16), 0});  // brush
    record(0x012D, {0});                                                                            // SELECTOBJECT
    record(0x041B, {bottom, right, top, left});                                                     // RECTANGLE
    record(0x0000, {});                                                                             // EOF

    QByteArray header;
    word(header, 1);       // memory metafile
    word(header, 9);       // header size in words
    word(header, 0x0300);  // version
    // In words, without the placeable header: the records take 62 bytes, so (18 + 62) / 2 = 40.
    dword(header, static_cast<quint32>((18 + records.size()) / 2));
    word(header, 1);   // objects
    dword(header, 7);  // largest record
    word(header, 0);

    QByteArray placeable;
    dword(placeable, 0x9AC6CDD7u);
    word(placeable, 0);
    for (int v : {0, 0, 210, 297})
        word(placeable, v);
    word(placeable, 1440);
    dword(placeable, 0);
    // XOR of the ten words written so far, so it must be worked out before it is appended itself.
    quint16 checksum = 0;
    for (int i = 0; i < placeable.size(); i += 2)
        checksum ^= qFromLittleEndian<quint16>(placeable.constData() + i);
    word(placeable, checksum);
    return placeable + header + records;
}

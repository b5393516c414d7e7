/*
 * Judges a packed bitmap by its header and, when it passes, has Qt's BMP reader decode it.
 * readHeader turns both the 12-byte and the longer headers into one Header, whose palette and
 * stride sums let check compare the bytes claimed with the bytes given. decode runs check itself,
 * so it can be called directly, and relies on it for the offset it writes.
 */
#include "shared/model/picture/metafile/dib.h"

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <cstdlib>

namespace metafile::dib {
namespace {

constexpr std::int64_t maxPixels = 40'000'000;
constexpr std::int64_t maxSide = 30'000;

constexpr std::uint32_t biRgb = 0, biRle8 = 1, biRle4 = 2, biBitfields = 3;

struct Header {
    std::uint32_t headerSize = 0;
    std::int64_t width = 0, height = 0;
    std::uint32_t bitCount = 0, compression = biRgb, colorsUsed = 0, imageSize = 0;

    bool core() const { return headerSize == 12; }
    // A colour count of 0 means a full table for up to 8 bits per pixel and none above: an 8-bit
    // bitmap has 256 entries of 4 bytes, 1024 in all. A 12-byte header goes with 3-byte entries.
    // Under biBitfields three 4-byte masks follow a 40-byte header.
    std::int64_t paletteBytes() const {
        const std::int64_t entries = colorsUsed != 0 ? colorsUsed : bitCount <= 8 ? std::int64_t{1} << bitCount : 0;
        const std::int64_t masks = (compression == biBitfields && headerSize == 40) ? 12 : 0;
        return entries * (core() ? 3 : 4) + masks;
    }
    // Rows are padded to whole 32-bit words: 10 pixels of 24 bits are 240 bits, so 8 words or 32
    // bytes.
    std::int64_t stride() const { return ((width * bitCount + 31) / 32) * 4; }
};

std::optional<Header> readHeader(QByteArrayView bytes) {
    if (bytes.size() < 12)
        return std::nullopt;
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    Header h;
    h.headerSize = qFromLittleEndian<quint32>(data);
    if (h.headerSize == 12) {
        h.width = qFromLittleEndian<quint16>(data + 4);
        h.height = qFromLittleEndian<quint16>(data + 6);
        h.bitCount = qFromLittleEndian<quint16>(data + 10);
        return h;
    }
    if (h.headerSize < 40 || h.headerSize > 124 || bytes.size() < 40)
        return std::nullopt;
    h.width = qFromLittleEndian<qint32>(data + 4);
    // Read as signed, since a negative height marks rows stored top-down; check works with its
    // magnitude.
    h.height = qFromLittleEndian<qint32>(data + 8);
    h.bitCount = qFromLittleEndian<quint16>(data + 14);
    h.compression = qFromLittleEndian<quint32>(data + 16);
    h.imageSize = qFromLittleEndian<quint32>(data + 20);
    h.colorsUsed = qFromLittleEndian<quint32>(data + 32);
    return h;
}

bool knownBitCount(std::uint32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

Check check(QByteArrayView bytes) {
    const std::optional<Header> h = readHeader(bytes);
    if (!h || h->width <= 0 || h->height == 0 || !knownBitCount(h->bitCount))
        return Check::Broken;
    const std::int64_t height = std::llabs(h->height);
    if (h->width > maxSide || height > maxSide || h->width * height > maxPixels)
        return Check::TooLarge;
    if (h->colorsUsed > 256 && h->bitCount <= 8)
        return Check::Broken;
    std::int64_t pixelBytes = 0;
    switch (h->compression) {
    case biRgb:
    case biBitfields: pixelBytes = h->stride() * height; break;
    // The length of run-length data does not follow from the dimensions, so the header's own
    // figure is taken.
    case biRle8:
    case biRle4: pixelBytes = h->imageSize; break;
    default: return Check::Unsupported;
    }
    const std::int64_t needed = h->headerSize + h->paletteBytes() + pixelBytes;
    return needed <= bytes.size() ? Check::Ok : Check::Broken;
}

std::optional<QImage> decode(QByteArrayView bytes) {
    if (check(bytes) != Check::Ok)
        return std::nullopt;
    const Header h = *readHeader(bytes);
    // Qt reads .bmp files: put the 14-byte file header in front.
    const quint32 pixelOffset = 14 + h.headerSize + quint32(h.paletteBytes());
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + bytes.size()), file.data() + 2);
    // A 40-byte header and 256 colours put the pixels at 14 + 40 + 1024 = 1078.
    qToLittleEndian<quint32>(pixelOffset, file.data() + 10);
    file.append(bytes.data(), bytes.size());
    QImage image;
    if (!image.loadFromData(file, "BMP") || image.isNull())
        return std::nullopt;
    return image;
}

}  // namespace metafile::dib

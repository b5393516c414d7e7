/*
 * Reads a placeable metafile from front to back: the 22-byte placeable header, the 18-byte
 * standard header, then records until the file ends. Numbers are read through u16, which throws
 * when it would leave the buffer, so a truncated header ends in an exception. A wrong placeable
 * checksum does not throw; the result is left in placeableChecksumOk for the caller to test.
 */
#include "metafilerecords.h"

#include <QtEndian>

#include <stdexcept>
#include <string>

namespace {

std::uint16_t u16(const QByteArray& bytes, int offset) {
    if (offset < 0 || offset + 2 > bytes.size())
        throw std::runtime_error("read past the end at " + std::to_string(offset));
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + offset);
}

std::uint32_t u32(const QByteArray& bytes, int offset) {
    return u16(bytes, offset) | std::uint32_t(u16(bytes, offset + 2)) << 16;
}

}  // namespace

// The index counts 16-bit words, so word(4) reads bytes 8 and 9 of params. The result is signed so
// that a height such as -90 comes back as written.
std::int16_t MetafileRecord::word(int index) const { return std::int16_t(u16(params, index * 2)); }

ParsedMetafile parseMetafile(const QByteArray& file) {
    ParsedMetafile parsed;
    if (u32(file, 0) != 0x9AC6CDD7)
        throw std::runtime_error("no placeable header");
    std::uint16_t checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= u16(file, i);
    parsed.placeableChecksumOk = checksum == u16(file, 20);
    for (int i = 0; i < 4; ++i)
        parsed.frame[i] = std::int16_t(u16(file, 6 + 2 * i));
    parsed.unitsPerInch = u16(file, 14);

    constexpr int kHeader = 22;
    if (u16(file, kHeader) != 1 || u16(file, kHeader + 2) != 9 || u16(file, kHeader + 4) != 0x0300)
        throw std::runtime_error("bad standard header");
    parsed.sizeWords = u32(file, kHeader + 6);
    parsed.objectCount = u16(file, kHeader + 10);
    parsed.maxRecordWords = u32(file, kHeader + 12);
    if (qint64(parsed.sizeWords) * 2 != file.size() - kHeader)
        throw std::runtime_error("header size does not match the file");

    int offset = kHeader + 18;
    while (offset < file.size()) {
        const std::uint32_t words = u32(file, offset);
        // The smallest record is three words: two for the size and one for the function. Refusing
        // less also keeps the loop moving, since a size of 0 would never advance offset.
        if (words < 3 || offset + qint64(words) * 2 > file.size())
            throw std::runtime_error("bad record size at " + std::to_string(offset));
        MetafileRecord record;
        record.function = u16(file, offset + 4);
        // A record of 5 words is 10 bytes, 6 of them size and function, which leaves 4 bytes of
        // parameters.
        record.params = file.mid(offset + 6, int(words) * 2 - 6);
        parsed.records << record;
        offset += int(words) * 2;
        if (record.function == 0 && offset != file.size())
            throw std::runtime_error("bytes after the EOF record");
    }
    if (parsed.records.isEmpty() || parsed.records.last().function != 0)
        throw std::runtime_error("no EOF record");
    return parsed;
}

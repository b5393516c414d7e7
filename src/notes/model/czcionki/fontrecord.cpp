/*
 * Translates between the stored font record and a FontChoice, with little-endian numbers at fixed
 * offsets whatever the byte order of the machine.
 */
#include "notes/model/czcionki/fontrecord.h"

#include "shared/model/text/shortstring.h"

#include <QtEndian>

namespace {

constexpr int colorOffset = 0;
constexpr int nameOffset = 4;
// The name takes a length byte and 60 characters from 4, so it ends before 65; the size starts at
// the next multiple of four.
constexpr int sizeOffset = 68;
constexpr int styleOffset = 72;
// Bits outside these four are dropped both on reading and on writing.
constexpr std::uint8_t knownStyles =
    FontChoice::Bold | FontChoice::Italic | FontChoice::Underline | FontChoice::StrikeOut;

}  // namespace

FontRecord::FontRecord() : bytes_(recordSize, '\0') {}

// The fields are read at fixed offsets, so the caller must guarantee the size.
FontRecord::FontRecord(const QByteArray& bytes) : bytes_(bytes) { Q_ASSERT(bytes.size() == recordSize); }

FontChoice FontRecord::choice() const {
    const char* data = bytes_.constData();
    FontChoice font;
    font.color = qFromLittleEndian<std::uint32_t>(data + colorOffset);
    font.name = shortstring::read(bytes_, nameOffset, nameCapacity);
    font.size = qFromLittleEndian<std::int32_t>(data + sizeOffset);
    font.style = static_cast<std::uint8_t>(bytes_.at(styleOffset)) & knownStyles;
    return font;
}

void FontRecord::setChoice(const FontChoice& font) {
    char* data = bytes_.data();
    qToLittleEndian<std::uint32_t>(font.color, data + colorOffset);
    shortstring::write(bytes_, nameOffset, nameCapacity, font.name);
    qToLittleEndian<std::int32_t>(font.size, data + sizeOffset);
    bytes_[styleOffset] = static_cast<char>(font.style & knownStyles);
}

/*
 * Converts a diploma to and from a record of fixed size with fields at fixed offsets, and moves
 * that record to and from a file. store overwrites just the fields, so a record filled by read and
 * passed on to save keeps its gap bytes. lostLetters and lossQuestion serve the moment before
 * saving: they find the letters that Windows-1250 cannot hold and word the question to the user.
 */
#include "laurex/model/dyplom/diplomarecord.h"

#include "shared/model/files/recordfile.h"
#include "shared/model/text/cp1250.h"
#include "shared/model/text/shortstring.h"

#include <QStringList>

#include <QtEndian>

namespace diplomarecord {
namespace {

constexpr int nameCapacity = 100;

// Offsets within a block group; the bytes between the fields are alignment gaps.
constexpr int fontNameAt = 0;
// Integers stand on multiples of four, hence the gap after the name and the one between the style
// byte at 112 and left at 116.
constexpr int fontSizeAt = 104;
constexpr int fontColorAt = 108;
constexpr int fontStyleAt = 112;
constexpr int leftAt = 116;
constexpr int topAt = 120;

constexpr int headerAt = 0;
// A block group takes 124 bytes, top at 120 plus its four. The second therefore ends at 248, the
// template number at 252 and the third group at 376, where the texts begin.
constexpr int bodyAt = 124;
constexpr int templateNumberAt = 248;
constexpr int recipientAt = 252;
constexpr int headerTextAt = 376;
constexpr int recipientTextAt = 407;
constexpr int bodyLinesAt = 458;

constexpr int bodyLineAt(int k) { return bodyLinesAt + k * shortstring::fieldSize(bodyLineCapacity); }

static_assert(bodyLineAt(6) == size);

// The byte order is fixed whatever the machine, and the offset needs no alignment. Nothing checks
// the range: the caller's record must already have its full size.
void putInt(QByteArray& record, int offset, std::uint32_t value) { qToLittleEndian(value, record.data() + offset); }

std::uint32_t getInt(const QByteArray& record, int offset) {
    return qFromLittleEndian<std::uint32_t>(record.constData() + offset);
}

void storeBlock(QByteArray& record, int at, const BlockStyle& block) {
    shortstring::write(record, at + fontNameAt, nameCapacity, block.font.name);
    // Signed values go through unsigned with their bits unchanged: -1 is stored as four FF bytes
    // and loadBlock casts it back to -1.
    putInt(record, at + fontSizeAt, static_cast<std::uint32_t>(block.font.size));
    putInt(record, at + fontColorAt, block.font.color);
    record[at + fontStyleAt] = static_cast<char>(block.font.style);
    putInt(record, at + leftAt, static_cast<std::uint32_t>(block.left));
    putInt(record, at + topAt, static_cast<std::uint32_t>(block.top));
}

BlockStyle loadBlock(const QByteArray& record, int at) {
    BlockStyle block;
    block.font.name = shortstring::read(record, at + fontNameAt, nameCapacity);
    block.font.size = static_cast<std::int32_t>(getInt(record, at + fontSizeAt));
    block.font.color = getInt(record, at + fontColorAt);
    block.font.style = static_cast<std::uint8_t>(record.at(at + fontStyleAt));
    block.left = static_cast<std::int32_t>(getInt(record, at + leftAt));
    block.top = static_cast<std::int32_t>(getInt(record, at + topAt));
    return block;
}

// The first `capacity` characters, as the field keeps them; a character outside the
// BMP is one character there.
QString storedPart(const QString& text, int capacity) {
    // `end` counts UTF-16 units, `kept` characters. For a letter, a surrogate pair and a letter,
    // capacity 2 returns three units, so a pair is never split.
    qsizetype end = 0;
    for (int kept = 0; kept < capacity && end < text.size(); ++kept)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate() ? 2 : 1;
    return text.left(end);
}

// So many lost letters are named, then an ellipsis.
constexpr int namedLetters = 2;

}  // namespace

std::vector<LostLetters> lostLetters(const DiplomaTexts& texts) {
    std::vector<LostLetters> lost;
    const auto check = [&lost](const QString& line, const QString& text, int capacity) {
        // Only the part that fits the field is examined; letters past the capacity would be cut
        // off anyway and are not reported as lost.
        const QString letters = cp1250::unencodable(storedPart(text, capacity));
        if (!letters.isEmpty())
            lost.push_back({line, letters});
    };
    check(QStringLiteral("Nagłówek"), texts.header, headerTextCapacity);
    check(QStringLiteral("Dla"), texts.recipient, recipientTextCapacity);
    for (int k = 0; k < 6; ++k)
        check(QStringLiteral("Treść, linia %1").arg(k + 1), texts.bodyLines[k], bodyLineCapacity);
    return lost;
}

QString lossQuestion(const std::vector<LostLetters>& lost) {
    QStringList parts;
    for (const LostLetters& line : lost) {
        // Three lost letters show as the first two and an ellipsis; two or fewer are shown whole.
        QString letters = storedPart(line.letters, namedLetters);
        if (letters.size() < line.letters.size())
            letters += u'…';
        parts << QStringLiteral("%1 w linii „%2”").arg(letters, line.line);
    }
    return QStringLiteral(
               "Plik dyplomu nie zmieści liter: %1. Zapisać z ? zamiast nich? Każdą literę zachowa "
               "lista osób: „Dyplomy dla listy osób” w menu Wydruk drukuje imiona i nazwiska w całości.")
        .arg(parts.join(u"; "));
}

// The record is not resized, so it must come in at its full size; the assertion checks this in
// debug builds only.
void store(QByteArray& record, const Diploma& diploma) {
    Q_ASSERT(record.size() == size);
    const DiplomaState& state = diploma.state;
    const DiplomaTexts& texts = diploma.texts;
    storeBlock(record, headerAt, state.header);
    storeBlock(record, bodyAt, state.body);
    putInt(record, templateNumberAt, static_cast<std::uint32_t>(state.templateNumber));
    storeBlock(record, recipientAt, state.recipient);
    shortstring::write(record, headerTextAt, headerTextCapacity, texts.header);
    shortstring::write(record, recipientTextAt, recipientTextCapacity, texts.recipient);
    for (int k = 0; k < 6; ++k)
        shortstring::write(record, bodyLineAt(k), bodyLineCapacity, texts.bodyLines[k]);
}

// Margins, text transparency and orientation are not in the record and come back at their
// defaults, so the caller has to supply them.
Diploma load(const QByteArray& record) {
    Q_ASSERT(record.size() == size);
    Diploma diploma;
    DiplomaState& state = diploma.state;
    // Sizes and positions are returned as stored, even negative or huge ones; diplomaprint limits
    // them when drawing.
    state.header = loadBlock(record, headerAt);
    state.body = loadBlock(record, bodyAt);
    state.templateNumber = static_cast<std::int32_t>(getInt(record, templateNumberAt));
    state.recipient = loadBlock(record, recipientAt);
    DiplomaTexts& texts = diploma.texts;
    texts.header = shortstring::read(record, headerTextAt, headerTextCapacity);
    texts.recipient = shortstring::read(record, recipientTextAt, recipientTextCapacity);
    for (int k = 0; k < 6; ++k)
        texts.bodyLines[k] = shortstring::read(record, bodyLineAt(k), bodyLineCapacity);
    return diploma;
}

void save(const QString& path, QByteArray& record, const Diploma& diploma) {
    // The caller's record changes before the file is written, so it holds the new diploma even if
    // writing fails.
    store(record, diploma);
    recordfile::write(path, record);
}

Diploma read(const QString& path, QByteArray& record) {
    // Assigned only once reading has succeeded; an exception leaves the caller's previous record
    // as it was.
    record = recordfile::read(path, size);
    return load(record);
}

}  // namespace diplomarecord

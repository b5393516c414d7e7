/*
 * Walks the records of a metafile once, refuses one whose sizes do not add up, and collects the
 * frame, fonts, texts and pen widths on the way. readLayout checks each record's length, then
 * hands its parameters to Walker, which picks the reader by function number. Params checks each
 * indexed read, so a short record ends in refuse rather than a read past its end. The result also
 * carries an adjusted copy of the records for libwmf to play.
 */
#include "shared/model/picture/metafile/layout.h"

#include "shared/model/picture/loadfailure.h"
#include "shared/model/picture/metafile/dib.h"
#include "shared/model/picture/metafile/recordfunction.h"

#include <QtEndian>

#include <algorithm>

namespace metafile {
namespace {

constexpr std::uint32_t placeableKey = 0x9AC6CDD7u;
constexpr int placeableSize = 22;
constexpr int headerSize = 18;
constexpr int recordHeaderWords = 3;

[[noreturn]] void refuse(LoadFailure failure = LoadFailure::BrokenMetafile) { throw LoadRefused{failure}; }

// The parameters of one record: 16-bit words, every read checked.
class Params {
public:
    Params(const char* data, qsizetype words) : data_(data), words_(words) {}
    qsizetype words() const { return words_; }
    std::uint16_t u16(qsizetype index) const {
        if (index < 0 || index >= words_)
            refuse();
        return qFromLittleEndian<quint16>(data_ + 2 * index);
    }
    int s16(qsizetype index) const { return static_cast<std::int16_t>(u16(index)); }
    // A start right at the end gives an empty view, which checkBitmap takes as a record with no
    // bitmap.
    QByteArrayView bytesFrom(qsizetype word) const {
        if (word > words_)
            refuse();
        return QByteArrayView(data_ + 2 * word, 2 * (words_ - word));
    }

private:
    const char* data_;
    qsizetype words_;
};

void checkBitmap(const Params& params, qsizetype firstWord) {
    const QByteArrayView bitmap = params.bytesFrom(firstWord);
    if (bitmap.isEmpty())
        return;
    switch (dib::check(bitmap)) {
    case dib::Check::Ok:
    case dib::Check::Unsupported: return;
    case dib::Check::TooLarge: refuse(LoadFailure::ImageTooLarge);
    case dib::Check::Broken: refuse();
    }
}

FontRecord readFont(const Params& p) {
    FontRecord font;
    font.height = p.s16(0);
    font.width = p.s16(1);
    font.escapement = p.s16(2);
    font.weight = p.u16(4);
    // Two one-byte fields share a word, the first in the low byte: word 5 is italic then
    // underline, word 6 strike-out then character set.
    font.italic = (p.u16(5) & 0xFF) != 0;
    font.underline = (p.u16(5) >> 8) != 0;
    font.strikeOut = (p.u16(6) & 0xFF) != 0;
    font.charset = p.u16(6) >> 8;
    const QByteArrayView name = p.bytesFrom(9);
    font.face = name.first(std::min<qsizetype>(name.size(), 32)).toByteArray();
    // A name shorter than its field ends at the first zero byte; one that fills all 32 bytes has
    // none and stays whole.
    font.face.truncate(font.face.indexOf('\0') < 0 ? font.face.size() : font.face.indexOf('\0'));
    return font;
}

QByteArray stringAt(const Params& p, qsizetype firstWord, int length) {
    const QByteArrayView bytes = p.bytesFrom(firstWord);
    if (bytes.size() < length)
        refuse();
    return bytes.first(length).toByteArray();
}

std::optional<TextRecord> readTextOut(const Params& p) {
    const int length = p.u16(0);
    if (length == 0)
        return std::nullopt;
    TextRecord text;
    text.bytes = stringAt(p, 1, length);
    // The position is the record's last two words, y before x, which spares counting the string's
    // padding.
    text.y = p.s16(p.words() - 2);
    text.x = p.s16(p.words() - 1);
    return text;
}

std::optional<TextRecord> readExtTextOut(const Params& p) {
    const int length = p.u16(2);
    if (length == 0)
        return std::nullopt;
    TextRecord text;
    text.y = p.s16(0);
    text.x = p.s16(1);
    text.options = p.u16(3);
    qsizetype word = 4;
    // libwmf takes any option bit as the sign of a rectangle; the string must be read from where it does.
    if (text.options != 0) {
        text.rect = QRect(QPoint(p.s16(4), p.s16(5)), QPoint(p.s16(6), p.s16(7)));
        word = 8;
    }
    text.bytes = stringAt(p, word, length);
    // An odd string is padded to a whole word. With a rectangle and 5 characters the string starts
    // at word 8 and takes 3 words, so the advances begin at word 11 and need 16 words in all; with
    // fewer, dx stays empty.
    word += (length + 1) / 2;
    if (p.words() - word >= length) {
        for (int i = 0; i < length; ++i)
            text.dx.push_back(p.s16(word + i));
    }
    return text;
}

struct Walker {
    Layout layout;
    std::uint32_t largestRecord = 0;

    void record(std::uint16_t function, const Params& p) {
        switch (function) {
        case SetWindowOrg: layout.setsWindowOrg = true; break;
        case SetWindowExt: layout.setsWindowExt = true; break;
        case SetViewportOrg:
        case OffsetViewportOrg: layout.movesViewport = true; break;
        case CreatePenIndirect: {
            // The colour bytes are unpacked from words 3 and 4. The key leaves out the width, so a
            // pen of width 0 and a wider one of the same style and colour share a key, which may
            // then be in both sets.
            const std::uint32_t key = penKey(p.u16(0), p.u16(3) & 0xFF, p.u16(3) >> 8, p.u16(4) & 0xFF);
            (p.u16(1) == 0 ? layout.hairlinePens : layout.unitWidthPens).insert(key);
            break;
        }
        case CreateFontIndirect: layout.fonts.push_back(readFont(p)); break;
        case TextOut:
            if (auto text = readTextOut(p))
                layout.texts.push_back(*text);
            break;
        case ExtTextOut:
            if (auto text = readExtTextOut(p))
                layout.texts.push_back(*text);
            break;
        case DibCreatePatternBrush: checkBitmap(p, 2); break;
        case DibBitBlt:
            // Nine words are the fixed parameters alone, so such a record brings no bitmap to
            // check.
            if (p.words() != 9)
                checkBitmap(p, 8);
            break;
        case DibStretchBlt: checkBitmap(p, 10); break;
        case SetDibToDev: checkBitmap(p, 9); break;
        case StretchDib: checkBitmap(p, 11); break;
        default: break;
        }
    }
};

}  // namespace

std::uint32_t penKey(int style, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Style 5 with r 0x11, g 0x22 and b 0x33 gives 0x05332211; style bits above the low four are
    // dropped.
    return (std::uint32_t(style & 0x0F) << 24) | (std::uint32_t(b) << 16) | (std::uint32_t(g) << 8) | r;
}

Layout readLayout(const QByteArray& file) {
    Walker walker;
    Layout& layout = walker.layout;
    qsizetype pos = 0;
    if (file.size() >= 4 && qFromLittleEndian<quint32>(file.constData()) == placeableKey) {
        if (file.size() < placeableSize)
            refuse();
        const char* d = file.constData();
        const int inch = qFromLittleEndian<quint16>(d + 14);
        if (inch == 0)
            refuse();
        layout.placeableBox = QRect(QPoint(qFromLittleEndian<qint16>(d + 6), qFromLittleEndian<qint16>(d + 8)),
                                    QPoint(qFromLittleEndian<qint16>(d + 10), qFromLittleEndian<qint16>(d + 12)));
        pos = placeableSize;
    }
    const qsizetype headerAt = pos;
    if (file.size() - pos < headerSize || qFromLittleEndian<quint16>(file.constData() + pos + 2) != 9)
        refuse();
    pos += headerSize;

    bool ended = false;
    while (!ended && file.size() - pos >= 2 * recordHeaderWords) {
        const std::uint32_t words = qFromLittleEndian<quint32>(file.constData() + pos);
        const std::uint16_t function = qFromLittleEndian<quint16>(file.constData() + pos + 4);
        // A size below 3 would not cover the record's own header, and a size of 0 would never move
        // pos. The product is taken in 64 bits, as 0x80000000 words doubled would wrap to 0 in 32.
        if (words < recordHeaderWords || qint64(words) * 2 > file.size() - pos)
            refuse();
        // Only an end record of exactly three words stops the walk; bytes after it are left out of
        // playable.
        ended = words == recordHeaderWords && function == EndOfFile;
        walker.record(function, Params(file.constData() + pos + 6, qsizetype(words) - recordHeaderWords));
        walker.largestRecord = std::max(walker.largestRecord, words);
        pos += qsizetype(words) * 2;
    }

    layout.playable = file.left(pos);
    // A file cut right after a whole record still plays: give it the end record it lacks.
    if (!ended)
        layout.playable.append("\x03\0\0\0\0\0", 6);
    // libwmf sizes its record buffer from the header: make it the true largest record.
    qToLittleEndian<quint32>(std::max<std::uint32_t>(walker.largestRecord, recordHeaderWords),
                             layout.playable.data() + headerAt + 12);
    return layout;
}

}  // namespace metafile

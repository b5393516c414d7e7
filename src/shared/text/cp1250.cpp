/*
 * Converts between Qt strings and single-byte Windows-1250 text through one shared table, built on
 * first use. Encoding looks characters up in a hash, decoding indexes an array by byte value. What
 * has no byte becomes '?', so canEncode has to be asked beforehand when such a loss matters.
 */
#include "text/cp1250.h"

#include <QHash>
#include <QStringDecoder>

#include <array>

namespace cp1250 {
namespace {

// Built once from Qt's own converter, so both directions agree byte for byte.
struct CodeTable {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;

    CodeTable() {
        QStringDecoder decoder("windows-1250");
        for (int byte = 0; byte < 256; ++byte) {
            // Without a windows-1250 converter each byte stands for the code point of the same
            // number, as in Latin-1.
            const char raw = static_cast<char>(byte);
            const QString decoded = decoder.isValid() ? decoder.decode(QByteArrayView(&raw, 1))
                                                      : QString(QChar(byte));
            const char16_t unit = decoded.size() == 1 ? decoded.at(0).unicode() : u'\uFFFD';
            toUnicode[byte] = unit;
            // A byte with no single-unit decoding keeps U+FFFD and gets no way back; if two bytes
            // gave one character, the lower would win.
            if (unit != u'\uFFFD' && !fromUnicode.contains(unit))
                fromUnicode.insert(unit, raw);
        }
    }
};

const CodeTable& table() {
    static const CodeTable instance;
    return instance;
}

}  // namespace

QByteArray encode(const QString& text) {
    const auto& map = table().fromUnicode;
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;  // one character outside the BMP: one '?'
        const auto found = map.constFind(ch.unicode());
        out.append(found != map.cend() && !ch.isSurrogate() ? *found : '?');
    }
    return out;
}

QString decode(const QByteArray& bytes) {
    const auto& units = table().toUnicode;
    QString out;
    out.reserve(bytes.size());
    // The unsigned cast keeps bytes from 0x80 up from becoming negative indexes.
    for (const char byte : bytes)
        out.append(QChar(units[static_cast<unsigned char>(byte)]));
    return out;
}

bool canEncode(const QString& text) {
    const auto& map = table().fromUnicode;
    for (const QChar ch : text)
        if (ch.isSurrogate() || !map.contains(ch.unicode()))
            return false;
    return true;
}

}  // namespace cp1250

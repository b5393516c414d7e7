/*
 * Turns the bytes of a metafile string into Unicode, choosing the way by the font's charset
 * number. The symbol set goes through a fixed table, charsets with a code page listed here go to
 * Qt's decoder, and everything else is read as Windows-1250. The face name matters for the symbol
 * set only.
 */
#include "shared/model/picture/metafile/textcodec.h"

#include "shared/model/text/cp1250.h"

#include <QStringDecoder>
#include <QStringList>

namespace metafile {
namespace {

constexpr int symbolCharset = 2;

// The Symbol face's glyphs for bytes 0x20 to 0xFF.
constexpr char16_t symbolTable[] =
    u" !\u2200#\u2203%&\u220B()\u2217+,\u2212./0123456789:;<=>?"
    u"\u2245\u0391\u0392\u03A7\u0394\u0395\u03A6\u0393\u0397\u0399\u03D1\u039A\u039B\u039C\u039D\u039F"
    u"\u03A0\u0398\u03A1\u03A3\u03A4\u03A5\u03C2\u03A9\u039E\u03A8\u0396[\u2234]\u22A5_"
    u"\u203E\u03B1\u03B2\u03C7\u03B4\u03B5\u03C6\u03B3\u03B7\u03B9\u03D5\u03BA\u03BB\u03BC\u03BD\u03BF"
    u"\u03C0\u03B8\u03C1\u03C3\u03C4\u03C5\u03D6\u03C9\u03BE\u03C8\u03B6{|}\u223C "
    u"                "
    u"                "
    u"\u20AC\u03D2\u2032\u2264\u2044\u221E\u0192\u2663\u2666\u2665\u2660\u2194\u2190\u2191\u2192\u2193"
    u"\u00B0\u00B1\u2033\u2265\u00D7\u221D\u2202\u2022\u00F7\u2260\u2261\u2248\u2026\u23D0\u23AF\u21B5"
    u"\u2135\u2111\u211C\u2118\u2297\u2295\u2205\u2229\u222A\u2283\u2287\u2284\u2282\u2286\u2208\u2209"
    u"\u2220\u2207\u00AE\u00A9\u2122\u220F\u221A\u22C5\u00AC\u2227\u2228\u21D4\u21D0\u21D1\u21D2\u21D3"
    u"\u25CA\u2329\u00AE\u00A9\u2122\u2211\u239B\u239C\u239D\u23A1\u23A2\u23A3\u23A7\u23A8\u23A9\u23AA"
    u" \u232A\u222B\u2320\u23AE\u2321\u239E\u239F\u23A0\u23A4\u23A5\u23A6\u23AB\u23AC\u23AD ";
// One entry for each of the 0xE0 codes from 0x20 to 0xFF, plus the closing zero. An entry lost or
// added would shift all the glyphs after it.
static_assert(sizeof(symbolTable) / sizeof(char16_t) == 0xE0 + 1);

QString decodeSymbol(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // char may be signed: without the cast, bytes from 0x80 up could give negative codes and
        // be taken for control characters.
        const auto code = static_cast<unsigned char>(byte);
        // Each byte gives exactly one character, so per-character advances still line up with the
        // text. Byte 0x61 reads entry 0x41, the small alpha; control codes become spaces.
        text += code < 0x20 ? QChar(u' ') : QChar(symbolTable[code - 0x20]);
    }
    return text;
}

bool isDingbatFace(const QString& face) {
    static const QStringList faces = {QStringLiteral("wingdings"), QStringLiteral("webdings"),
                                      QStringLiteral("marlett"), QStringLiteral("zapf dingbats")};
    // Comparing only the beginning also catches numbered variants such as "Wingdings 2".
    for (const QString& known : faces)
        if (face.startsWith(known, Qt::CaseInsensitive))
            return true;
    return false;
}

// Null means that no code page is listed: decodeText then uses Windows-1250, as it does for
// charsets 0 and 238 and for unknown numbers.
const char* codecOf(int charset) {
    switch (charset) {
    case 77: return "macintosh";
    case 128: return "Shift_JIS";
    case 129: return "EUC-KR";
    case 134: return "GBK";
    case 136: return "Big5";
    case 161: return "windows-1253";
    case 162: return "windows-1254";
    case 163: return "windows-1258";
    case 177: return "windows-1255";
    case 178: return "windows-1256";
    case 186: return "windows-1257";
    case 204: return "windows-1251";
    case 222: return "windows-874";
    case 255: return "IBM852";
    default: return nullptr;
    }
}

}  // namespace

QString decodeText(const QByteArray& bytes, int charset, const QString& face) {
    if (charset == symbolCharset)
        return isDingbatFace(face) ? QString() : decodeSymbol(bytes);
    if (const char* name = codecOf(charset)) {
        QStringDecoder decoder(name);
        // Which names Qt can decode depends on how it was built; without a decoder the bytes fall
        // through to Windows-1250.
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return cp1250::decode(bytes);
}

}  // namespace metafile

/*
 * Checks cp1250 against hand-written bytes and then exhaustively against iconv, and shortstring
 * against records with a length byte before the characters. SystemConverter supplies the expected
 * values in both directions, for 256 bytes one way and for the non-surrogate UTF-16 units the
 * other. The bytes named by undefinedInTheCodePage bypass it and have a fixed expectation instead.
 */
#include "shared/model/text/cp1250.h"
#include "shared/model/text/shortstring.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstddef>
#include <optional>

TEST(Cp1250, PolishLettersRoundTripExactly) {
    const QString polish = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ „cytat” – €");
    const QByteArray bytes = cp1250::encode(polish);
    EXPECT_EQ(bytes, QByteArray("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"
                                " \x84"
                                "cytat\x94 \x96 \x80"));
    EXPECT_EQ(cp1250::decode(bytes), polish);
}

namespace {

// glibc's converter: a second, independent reading of the code page.
class SystemConverter {
public:
    SystemConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    // iconv_open reports failure as -1 cast to iconv_t, not as null, and that value must not be
    // closed. The tests assert valid() before their first convert().
    ~SystemConverter() {
        if (valid())
            iconv_close(cd_);
    }
    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The whole output, or nothing when the input has no conversion.
    std::optional<QByteArray> convert(QByteArray in) {
        // Null buffers put the descriptor back into its initial state, so a conversion that failed
        // before cannot colour this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // Ample for the single characters passed in. Output that did not fit would make iconv fail
        // and come back as nothing.
        char out[8];
        char* inPtr = in.data();
        char* outPtr = out;
        std::size_t inLeft = static_cast<std::size_t>(in.size());
        std::size_t outLeft = sizeof out;
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
            return std::nullopt;
        // iconv moves outPtr past what it wrote, so the distance is the length: 'A' to UTF-16LE
        // gives 2.
        return QByteArray(out, static_cast<qsizetype>(outPtr - out));
    }

private:
    iconv_t cd_;
};

// Bytes to which Windows-1250 assigns no character. Both exhaustive tests expect them to pass
// through as the code point of the same value, so 0x81 becomes U+0081 and turns back into 0x81.
bool undefinedInTheCodePage(int byte) {
    return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

}  // namespace

TEST(Cp1250, EveryByteDecodesAsTheSystemConverterReadsIt) {
    SystemConverter toUtf16("UTF-16LE", "CP1250");
    ASSERT_TRUE(toUtf16.valid());
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray one(1, static_cast<char>(byte));
        const QString text = cp1250::decode(one);
        if (undefinedInTheCodePage(byte)) {
            EXPECT_EQ(text, QString(QChar(byte))) << byte;
        } else {
            const std::optional<QByteArray> expected = toUtf16.convert(one);
            ASSERT_TRUE(expected.has_value()) << byte;
            // Reading the two UTF-16LE bytes as one char16_t relies on a little-endian host. One
            // unit is enough, as the code page has no character beyond U+FFFF.
            EXPECT_EQ(text, QString::fromUtf16(reinterpret_cast<const char16_t*>(expected->constData()), 1)) << byte;
        }
        EXPECT_EQ(cp1250::encode(text), one) << byte;
    }
}

TEST(Cp1250, EveryCharacterEncodesAsTheSystemConverterWritesIt) {
    SystemConverter fromUtf16("CP1250", "UTF-16LE");
    ASSERT_TRUE(fromUtf16.valid());
    // The counter is an int because a char16_t would wrap from 0xFFFF to 0 and the loop would not
    // end.
    for (int unit = 0; unit <= 0xFFFF; ++unit) {
        const char16_t utf16 = static_cast<char16_t>(unit);
        const QChar ch(utf16);
        // Half of a surrogate pair is not a character, so there is no conversion to compare with.
        if (ch.isSurrogate())
            continue;
        const QByteArray expected =
            undefinedInTheCodePage(unit)
                ? QByteArray(1, static_cast<char>(unit))
                : fromUtf16.convert(QByteArray(reinterpret_cast<const char*>(&utf16), 2)).value_or(QByteArray("?"));
        EXPECT_EQ(cp1250::encode(QString(ch)), expected) << std::hex << unit;
        // An expected '?' means a lost character, except for unit 0x3F, the question mark itself,
        // which must count as encodable.
        EXPECT_EQ(cp1250::canEncode(QString(ch)), expected != "?" || unit == '?') << std::hex << unit;
    }
}

TEST(Cp1250, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(cp1250::encode(QStringLiteral("a漢b")), QByteArray("a?b"));
    EXPECT_EQ(cp1250::encode(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));  // one emoji, one '?'
    EXPECT_FALSE(cp1250::canEncode(QStringLiteral("ñ漢")));
    EXPECT_TRUE(cp1250::canEncode(QStringLiteral("Zażółć gęślą jaźń")));
}

TEST(Cp1250, UnencodableNamesEachLostCharacterOnceInOrder) {
    // Case matters: the small о at the end of the second row is listed although the capital О came
    // first, while the repeated е, н and к are not. An emoji is two UTF-16 units but is kept whole
    // and listed once.
    const struct {
        QString text;
        QString lost;
    } cases[] = {
        {QStringLiteral("Zażółć gęślą jaźń ő"), QString()},
        {QStringLiteral("Олександр Шевченко"), QStringLiteral("ОлександрШвчо")},
        {QStringLiteral("Çağrı Şahin"), QStringLiteral("ğı")},  // Ç and Ş are in the code page
        {QStringLiteral("Søren Ærø"), QStringLiteral("øÆ")},
        {QString::fromUtf8("a\xF0\x9F\x98\x80"
                           "b\xF0\x9F\x98\x80"),
         QString::fromUtf8("\xF0\x9F\x98\x80")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp1250::unencodable(c.text), c.lost) << c.text.toStdString();
}

TEST(ShortString, WriteCutsToCapacityAndKeepsTheTail) {
    // The filler 0x55 shows which bytes were touched. A field at offset 1 with capacity 5 has its
    // length byte at 1 and characters at 2 to 6, so writing "ab" changes only offsets 1 to 3.
    QByteArray record(8, '\x55');
    shortstring::write(record, 1, 5, QStringLiteral("ab"));
    EXPECT_EQ(record, QByteArray("\x55\x02"
                                 "ab\x55\x55\x55\x55",
                                 8));
    // Eleven characters are cut to the first five, łódź-, which fill offsets 2 to 6. Offset 7,
    // beyond the field, keeps its 0x55.
    shortstring::write(record, 1, 5, QStringLiteral("łódź-kraków"));
    EXPECT_EQ(record, QByteArray("\x55\x05\xB3\xF3"
                                 "d\x9F-\x55",
                                 8));
}

TEST(ShortString, ReadNeverTakesBytesOfTheNextField) {
    // The explicit size 7 counts the length byte, three characters of the field and three of its
    // neighbour, without the terminating zero.
    QByteArray record(
        "\x09"
        "abc"
        "XYZ",
        7);  // capacity 3, length byte says 9
    EXPECT_EQ(shortstring::read(record, 0, 3), QStringLiteral("abc"));
    record[0] = '\x02';
    EXPECT_EQ(shortstring::read(record, 0, 3), QStringLiteral("ab"));
    // As a signed char this byte is -1. It has to be read as 255 and then capped at the capacity
    // of 3.
    record[0] = '\xFF';
    EXPECT_EQ(shortstring::read(record, 0, 3), QStringLiteral("abc"));
}

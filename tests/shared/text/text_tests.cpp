/*
 * Checks the cp1250 conversion by known bytes, by a round trip over the byte values and by
 * characters it cannot hold, then the length-prefixed fields of shortstring. The field tests work
 * on small records with recognisable neighbours, so running over a field's end would show.
 */
#include "text/cp1250.h"
#include "text/shortstring.h"

#include <gtest/gtest.h>

TEST(Cp1250, PolishLettersRoundTripExactly) {
    const QString polish = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ „cytat” – €");
    const QByteArray bytes = cp1250::encode(polish);
    EXPECT_EQ(bytes, QByteArray("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"
                                " \x84"
                                "cytat\x94 \x96 \x80"));
    EXPECT_EQ(cp1250::decode(bytes), polish);
}

TEST(Cp1250, EveryDefinedByteDecodesAndEncodesBack) {
    for (int byte = 0; byte < 256; ++byte) {
        const QByteArray one(1, static_cast<char>(byte));
        const QString text = cp1250::decode(one);
        // U+FFFD is the replacement character: a byte decoded to it has lost its value and could
        // not be encoded back, so it is left out of the round trip.
        if (text != QString(QChar(0xFFFD)))
            EXPECT_EQ(cp1250::encode(text), one) << byte;
    }
}

TEST(Cp1250, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(cp1250::encode(QStringLiteral("a漢b")), QByteArray("a?b"));
    EXPECT_EQ(cp1250::encode(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));  // one emoji, one '?'
    EXPECT_FALSE(cp1250::canEncode(QStringLiteral("ñ漢")));
    EXPECT_TRUE(cp1250::canEncode(QStringLiteral("Zażółć gęślą jaźń")));
}

TEST(ShortString, WriteCutsToCapacityAndKeepsTheTail) {
    // Capacity 5 at offset 1 takes six bytes with the length byte, which leaves offset 7 as the
    // neighbour that must stay 0x55.
    QByteArray record(8, '\x55');
    shortstring::write(record, 1, 5, QStringLiteral("ab"));
    EXPECT_EQ(record, QByteArray("\x55\x02" "ab\x55\x55\x55\x55", 8));
    shortstring::write(record, 1, 5, QStringLiteral("łódź-kraków"));
    EXPECT_EQ(record, QByteArray("\x55\x05\xB3\xF3" "d\x9F-\x55", 8));
}

TEST(ShortString, ReadNeverTakesBytesOfTheNextField) {
    QByteArray record("\x09" "abc" "XYZ", 7);  // capacity 3, length byte says 9
    EXPECT_EQ(shortstring::read(record, 0, 3), QStringLiteral("abc"));
    record[0] = '\x02';
    EXPECT_EQ(shortstring::read(record, 0, 3), QStringLiteral("ab"));
    // The largest length byte, 255, must still give no more than the capacity of 3.
    record[0] = '\xFF';
    EXPECT_EQ(shortstring::read(record, 0, 3), QStringLiteral("abc"));
}

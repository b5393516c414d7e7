/*
 * Converts between a stored style byte and a QFont's four style flags, and registers fallback
 * families for fonts the system may lack. The two conversions mirror each other bit for bit, so a
 * new style must be added to both.
 */
#include "core/fontstyle.h"

#include "core/fontspec.h"

void applyStyle(QFont& font, std::uint8_t style) {
    // Each flag is set or cleared, so styles the font had before do not linger.
    font.setBold(style & FontSpec::Bold);
    font.setItalic(style & FontSpec::Italic);
    font.setUnderline(style & FontSpec::Underline);
    font.setStrikeOut(style & FontSpec::StrikeOut);
}

std::uint8_t styleOf(const QFont& font) {
    std::uint8_t style = 0;
    if (font.bold()) style |= FontSpec::Bold;
    if (font.italic()) style |= FontSpec::Italic;
    if (font.underline()) style |= FontSpec::Underline;
    if (font.strikeOut()) style |= FontSpec::StrikeOut;
    return style;
}

void installFontSubstitutes() {
    // Qt tries the substitutes in list order, and only when the named family is missing.
    QFont::insertSubstitutions(QStringLiteral("Arial"), QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               QStringList{QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    for (const char* face : {"MS Sans Serif", "Tahoma", "Verdana"})
        QFont::insertSubstitutions(QString::fromLatin1(face),
                                   QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

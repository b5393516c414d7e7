/*
 * Packs a QFont's styles into one byte, unpacks them again, and names replacement families for
 * missing fonts. Both directions use the FontChoice bits and must stay in step.
 */
#include "shared/model/core/fontstyle.h"

#include "shared/model/core/fontchoice.h"

// Style 5 (1 + 4) gives bold and underline and switches italic and strike-out off; bits above 8
// are ignored.
void applyStyle(QFont& font, std::uint8_t style) {
    font.setBold(style & FontChoice::Bold);
    font.setItalic(style & FontChoice::Italic);
    font.setUnderline(style & FontChoice::Underline);
    font.setStrikeOut(style & FontChoice::StrikeOut);
}

std::uint8_t styleOf(const QFont& font) {
    std::uint8_t style = 0;
    // Qt counts every weight above medium as bold, so a demi-bold font is stored, and later
    // restored, as plain bold.
    if (font.bold())
        style |= FontChoice::Bold;
    if (font.italic())
        style |= FontChoice::Italic;
    if (font.underline())
        style |= FontChoice::Underline;
    if (font.strikeOut())
        style |= FontChoice::StrikeOut;
    return style;
}

void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               QStringList{QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    // These three screen faces share the sans-serif substitutes given to Arial.
    for (const char* face : {"MS Sans Serif", "Tahoma", "Verdana"})
        QFont::insertSubstitutions(QString::fromLatin1(face),
                                   QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
}

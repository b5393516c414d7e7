/*
 * Converts notes between file bytes and editor text. CR LF is folded before lone CR, because the
 * other order would turn one CR LF into two breaks.
 */
#include "logowania/notetext.h"

#include "text/cp1250.h"

namespace notetext {

QString fromFile(const QByteArray& bytes) {
    QString text = cp1250::decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString withPlainBreaks(const QString& text) {
    QString plain = text;
    plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return plain;
}

QByteArray toFile(const QString& text) {
    QString crlf = text;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return cp1250::encode(crlf);
}

}  // namespace notetext

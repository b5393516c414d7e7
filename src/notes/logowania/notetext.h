#pragma once

#include <QByteArray>
#include <QString>

// A note file: Windows-1250 text, lines joined by CR LF, nothing added after the
// last line.
namespace notetext {

// Lines may end in CR LF, a lone CR or a lone LF; the text has '\n' breaks.
QString fromFile(const QByteArray& bytes);

// The editor's text with its paragraph and line separators as '\n'.
QString withPlainBreaks(const QString& text);

// Every '\n' becomes CR LF.
QByteArray toFile(const QString& text);

}  // namespace notetext

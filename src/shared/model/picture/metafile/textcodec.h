#pragma once

#include <QByteArray>
#include <QString>

// Metafile strings are 8-bit; their code page follows the font's character set.
namespace metafile {

// ANSI (0) and East European (238) are Windows-1250 here; the symbol set (2) of
// the Symbol face becomes the Greek letters and signs it shows; dingbat faces,
// which have no such counterparts, give an empty text.
QString decodeText(const QByteArray& bytes, int charset, const QString& face);

}  // namespace metafile

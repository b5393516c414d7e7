#pragma once

#include <QByteArray>
#include <QString>

// Windows-1250, the code page of every text the programs store.
namespace cp1250 {

// A character the code page cannot hold becomes '?'.
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);

// True when every character of the text has a byte of its own in the code page.
bool canEncode(const QString& text);

// The characters of the text the code page cannot hold, each once, in the order
// they first appear.
QString unencodable(const QString& text);

}  // namespace cp1250

#pragma once

#include <QByteArray>
#include <QString>

// A text kept in a fixed field of a record: one length byte, then `capacity` bytes
// of Windows-1250 characters.
namespace shortstring {

constexpr int fieldSize(int capacity) { return capacity + 1; }

// Writes the text cut to `capacity` characters at `offset`. The bytes after the last
// character keep what the record held, as the stored files expect.
void write(QByteArray& record, int offset, int capacity, const QString& text);

// Reads at most `capacity` characters, even when the length byte claims more.
QString read(const QByteArray& record, int offset, int capacity);

}  // namespace shortstring

#pragma once

#include <QByteArray>
#include <QString>

// Record files: a file holds one fixed-size record, read and written whole.
namespace recordfile {

// The first `size` bytes; a shorter file is a read error. Throws IoError.
QByteArray read(const QString& path, int size);

// Replaces the file with exactly `record`: written beside it, flushed, then renamed,
// so a failure leaves the old file as it was. Throws IoError.
void write(const QString& path, const QByteArray& record);

}  // namespace recordfile

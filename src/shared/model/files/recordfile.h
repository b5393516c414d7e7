#pragma once

#include <QByteArray>
#include <QString>

// Record files: a file holds one fixed-size record, read and written whole.
namespace recordfile {

// The first `size` bytes; a shorter file is a read error. Throws IoError, also for
// anything but a plain file in its place.
QByteArray read(const QString& path, int size);

// Replaces the file with exactly `record`: written beside it, synced, then renamed,
// so a failure leaves the old file as it was. Every saver writes through here.
// A file marked read-only or anything but a plain file in its place is refused.
// Throws IoError.
void write(const QString& path, const QByteArray& record);

// The same for a file that must be new: false, and nothing written, when an entry
// of that name exists by the time it would be put in place.
bool writeNew(const QString& path, const QByteArray& bytes);

}  // namespace recordfile

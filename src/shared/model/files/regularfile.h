#pragma once

#include "shared/model/files/ioerror.h"

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

#include <utility>

// Data files are plain files in the program folder, which may sit on a shared drive:
// a link, FIFO, device or folder put in a data file's place is neither read nor
// written through (folders reached through links stay fine).
namespace files {

// An open descriptor, closed with the object.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The refusal for an entry of this type in a data file's place.
class NotRegular : public IoError {
public:
    NotRegular(const QString& path, mode_t type);
    // What is there instead: "kolejka FIFO", "folder" and so on.
    const QString& kind() const { return kind_; }

private:
    QString kind_;
};

NotRegular notRegular(const QString& path, mode_t type);

// Opens a regular file for reading without following a last-component link and
// without blocking on a FIFO. Throws IoError naming the cause.
Descriptor openForReading(const QString& path);

// Reads until `max` bytes or the end. Throws IoError (DiskRead).
QByteArray readUpTo(const Descriptor& file, qint64 max, const QString& path);

// Puts a new or renamed entry of the folder holding `path` on the disk.
void syncFolder(const QString& path);

}  // namespace files

/*
 * Opens plain files for reading, reads them up to a limit and syncs the folder that holds them.
 * The opened file travels as a Descriptor from openForReading to readUpTo, and the owner of that
 * object closes it. Failures to open or read become IoError, with a refusal of its own for entries
 * that are not plain files.
 */
#include "shared/model/files/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

namespace files {
namespace {

QString kindOf(mode_t type) {
    if (S_ISLNK(type))
        return QStringLiteral("dowiązanie symboliczne");
    if (S_ISFIFO(type))
        return QStringLiteral("kolejka FIFO");
    if (S_ISCHR(type) || S_ISBLK(type))
        return QStringLiteral("urządzenie");
    if (S_ISSOCK(type))
        return QStringLiteral("gniazdo");
    return QStringLiteral("plik specjalny");
}

// ENOENT alone does not tell a missing file from a missing folder, so the parent is checked: code
// 3 if it is gone, otherwise 2.
IoError missing(const QString& path, int error) {
    if (error == ENOENT && !QFileInfo(path).absoluteDir().exists())
        return IoError(IoError::PathNotFound, path);
    return IoError::fromErrno(error, path, IoError::DiskRead);
}

}  // namespace

// A moved-from or released descriptor holds -1, so nothing is closed twice.
Descriptor::~Descriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

NotRegular::NotRegular(const QString& path, mode_t type)
    : IoError(IoError::AccessDenied, path,
              S_ISDIR(type) ? QStringLiteral("W miejscu pliku jest folder.")
                            : QStringLiteral("To nie jest zwykły plik, lecz %1; program nie odczytuje ani nie "
                                             "zapisuje takich plików.")
                                  .arg(kindOf(type))),
      kind_(S_ISDIR(type) ? QStringLiteral("folder") : kindOf(type)) {}

NotRegular notRegular(const QString& path, mode_t type) { return NotRegular(path, type); }

Descriptor openForReading(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0)
        throw missing(path, errno);
    // Checked before the open, because merely opening a device can have effects of its own.
    if (!S_ISREG(entry.st_mode))
        throw notRegular(path, entry.st_mode);
    Descriptor file(::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        // O_NOFOLLOW makes open fail with ELOOP when the last component is a link, so it is
        // reported as one.
        if (errno == ELOOP)
            throw notRegular(path, S_IFLNK);
        throw missing(path, errno);
    }
    // The entry may have been swapped between the look and the open.
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        throw notRegular(path, opened.st_mode);
    return file;
}

// A short read is not taken for the end. With max 100 and a 10-byte file, the first read asks for
// 100 and gets 10, the second asks for 90 and gets 0, which ends the loop.
QByteArray readUpTo(const Descriptor& file, qint64 max, const QString& path) {
    QByteArray bytes;
    while (bytes.size() < max) {
        // Growing by at most 1 MiB at a time keeps a large `max` from reserving all that memory
        // for a small file.
        const qint64 chunk = std::min<qint64>(max - bytes.size(), 1 << 20);
        const qsizetype start = bytes.size();
        bytes.resize(start + chunk);
        const ssize_t got = ::read(file.get(), bytes.data() + start, static_cast<size_t>(chunk));
        if (got < 0 && errno == EINTR) {
            // Drops the room added for the interrupted read; otherwise it would count as data.
            bytes.resize(start);
            continue;
        }
        if (got < 0)
            throw IoError(IoError::DiskRead, path);
        bytes.resize(start + got);
        if (got == 0)
            break;
    }
    return bytes;
}

void syncFolder(const QString& path) {
    const Descriptor folder(
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Best effort: a folder that cannot be opened or synced raises no error, as the entry itself
    // is already in place.
    if (folder.get() >= 0)
        ::fsync(folder.get());
}

}  // namespace files

#include "shared/model/files/recordfile.h"

#include "shared/model/files/ioerror.h"
#include "shared/model/files/regularfile.h"
#include "shared/model/files/staletemporaries.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>
#include <cerrno>

namespace recordfile {
namespace {

IoError writeError(const QString& path, int error) {
    if (error == ENOENT)
        return IoError(IoError::PathNotFound, path);
    return IoError::fromErrno(error, path, IoError::DiskWrite);
}

// A file that is there must be a plain one the user left writable: a file marked
// read-only stays as it is even for a user the system would let through.
void checkReplaceable(const QByteArray& name, const QString& path, struct stat& existing, bool& exists) {
    exists = ::lstat(name.constData(), &existing) == 0;
    if (!exists) {
        if (errno != ENOENT)
            throw writeError(path, errno);
        return;
    }
    if (!S_ISREG(existing.st_mode))
        throw files::notRegular(path, existing.st_mode);
    if ((existing.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0)
        throw IoError(IoError::AccessDenied, path);
}

bool writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            if (put == 0)
                errno = ENOSPC;
            return false;
        }
        done += put;
    }
    return true;
}

// A new file beside the target, named so that it never meets an existing entry.
files::Descriptor createBeside(const QString& path, QByteArray& temporary) {
    const QFileInfo target(path);
    for (;;) {
        temporary = QFile::encodeName(
            target.absolutePath() + QStringLiteral("/.") + target.fileName() +
            QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0)
            return files::Descriptor(fd);
        if (errno != EEXIST)
            throw writeError(path, errno);
    }
}

// The whole record in a new file beside the target, synced and closed; `existing`
// gives the owner and mode of the file it is to replace. Returns its name.
QByteArray writeBeside(const QString& path, const QByteArray& record, const struct stat* existing) {
    QByteArray temporary;
    files::Descriptor file = createBeside(path, temporary);
    staletemporaries::hold(file.get());
    // Root saving a user's file gives it back to that user where the drive allows.
    if (existing && ::geteuid() == 0)
        static_cast<void>(::fchown(file.get(), existing->st_uid, existing->st_gid) == 0);
    // The data must be on the disk before the name points at it; close reports what
    // a network drive defers.
    bool written = (!existing || ::fchmod(file.get(), existing->st_mode & 07777) == 0) &&
                   writeAll(file.get(), record) && ::fsync(file.get()) == 0;
    int error = errno;
    if (::close(file.release()) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        ::unlink(temporary.constData());
        throw writeError(path, error);
    }
    return temporary;
}

}  // namespace

QByteArray read(const QString& path, int size) {
    const files::Descriptor file = files::openForReading(path);
    const QByteArray record = files::readUpTo(file, size, path);
    if (record.size() != size)
        throw IoError(IoError::DiskRead, path);
    return record;
}

void write(const QString& path, const QByteArray& record) {
    const QByteArray name = QFile::encodeName(path);
    struct stat existing {};
    bool exists = false;
    checkReplaceable(name, path, existing, exists);
    const QByteArray temporary = writeBeside(path, record, exists ? &existing : nullptr);
    if (::rename(temporary.constData(), name.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        throw writeError(path, error);
    }
    files::syncFolder(path);
}

bool writeNew(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    const QByteArray temporary = writeBeside(path, bytes, nullptr);
    // Put in place only where no entry is: a rename that never replaces, or where the
    // file system has none, a second link.
    int placed = ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE);
    if (placed != 0 && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
        placed = ::link(temporary.constData(), name.constData());
        const int error = errno;
        ::unlink(temporary.constData());
        errno = error;
    }
    if (placed != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        if (error == EEXIST)
            return false;
        throw writeError(path, error);
    }
    files::syncFolder(path);
    return true;
}

}  // namespace recordfile

#include "files/recordfile.h"

#include "files/ioerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace recordfile {
namespace {

IoError openError(const QString& path, IoError::Code fallback) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return IoError(IoError::PathNotFound, path);
    if (info.isDir())
        return IoError(IoError::AccessDenied, path);
    if (fallback == IoError::DiskRead && !info.exists())
        return IoError(IoError::FileNotFound, path);
    return IoError::fromErrno(errno, path, fallback);
}

}  // namespace

QByteArray read(const QString& path, int size) {
    QFile file(path);
    errno = 0;
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw openError(path, IoError::DiskRead);
    const QByteArray record = file.read(size);
    if (record.size() != size)
        throw IoError(IoError::DiskRead, path);
    return record;
}

void write(const QString& path, const QByteArray& record) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw openError(path, IoError::DiskWrite);
    // Qt's commit can report success after its own flush failed (a full disk, a
    // size limit), replacing the file with a cut one: flush and check first.
    if (file.write(record) != record.size() || !file.flush()) {
        file.cancelWriting();
        throw IoError(IoError::DiskWrite, path);
    }
    if (!file.commit())
        throw IoError(IoError::DiskWrite, path);
}

}  // namespace recordfile

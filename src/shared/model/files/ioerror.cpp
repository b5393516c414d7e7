/*
 * Turns error codes and errno values into IoError objects whose Polish text is put together once,
 * at construction: code, description, path and, on a line of its own, the reason if there is one.
 * Both factory functions end in that constructor.
 */
#include "shared/model/files/ioerror.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>

namespace {

QString describe(int code) {
    switch (code) {
    case IoError::FileNotFound: return QStringLiteral("Nie można odnaleźć pliku");
    case IoError::PathNotFound: return QStringLiteral("Nie można odnaleźć ścieżki");
    case IoError::AccessDenied: return QStringLiteral("Odmowa dostępu");
    case IoError::DiskRead: return QStringLiteral("Błąd odczytu z dysku");
    case IoError::DiskWrite: return QStringLiteral("Błąd zapisu na dysk");
    default: return QStringLiteral("Błąd wejścia/wyjścia");
    }
}

QString textOf(int code, const QString& path, const QString& reason) {
    const QString text = QStringLiteral("Błąd wejścia/wyjścia %1: %2.\n%3").arg(code).arg(describe(code), path);
    return reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
}

}  // namespace

IoError::IoError(int code, const QString& path, const QString& reason)
    : AppError(textOf(code, path, reason)), code_(code), path_(path) {}

// `fallback` is the code for an errno without a case here; it lets the caller say whether it was
// reading or writing.
IoError IoError::fromErrno(int error, const QString& path, Code fallback) {
    switch (error) {
    case ENOENT: return IoError(FileNotFound, path);
    case ENOTDIR: return IoError(PathNotFound, path);
    case ENOSPC:
    case EDQUOT: return IoError(DiskWrite, path, QStringLiteral("Brak miejsca na dysku."));
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return IoError(AccessDenied, path);
    default: return IoError(fallback, path);
    }
}

IoError IoError::failedWrite(const QString& path) {
    // Less room than one more page of a diploma takes.
    constexpr qint64 fullDiskRoom = 4 * 1024 * 1024;
    // `path` may be a folder or a file not yet there; for anything but a folder, the disk of its
    // parent is asked.
    const QFileInfo place(path);
    const qint64 room = QStorageInfo(place.isDir() ? path : place.absolutePath()).bytesAvailable();
    // With 3 MiB left the text adds that the disk is full; with 5 MiB it does not. A negative room
    // means the size is unknown, so no cause is named.
    return room >= 0 && room < fullDiskRoom ? fromErrno(ENOSPC, path, DiskWrite) : IoError(DiskWrite, path);
}

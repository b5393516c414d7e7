/*
 * Turns a failed file operation into an exception that carries a code, the path and a Polish
 * message. fromErrno picks the code from errno, and text() later builds the message from it
 * through describe().
 */
#include "files/ioerror.h"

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

}  // namespace

// what() gets only the short English line with the code; the path and reason appear in text()
// alone.
IoError::IoError(int code, const QString& path, const QString& reason)
    : std::runtime_error(QStringLiteral("I/O error %1").arg(code).toStdString()), code_(code), path_(path),
      reason_(reason) {}

QString IoError::text() const {
    // The description and path go in through one arg call, so a "%1" inside a path stays as it is.
    const QString text = QStringLiteral("Błąd wejścia/wyjścia %1: %2.\n%3").arg(code_).arg(describe(code_), path_);
    return reason_.isEmpty() ? text : text + QLatin1Char('\n') + reason_;
}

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
    // Any other errno, including 0, takes the caller's fallback, usually the read or write code.
    default: return IoError(fallback, path);
    }
}

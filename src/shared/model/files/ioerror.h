#pragma once

#include "shared/model/core/apperror.h"

#include <QString>

// A failed file operation: the handler stops at that step and the application's
// error box shows `text()`. Codes are those users know from the classic run-time
// errors (2 file not found, 3 path not found, 5 access denied, 100 read, 101 write).
class IoError : public AppError {
public:
    enum Code { FileNotFound = 2, PathNotFound = 3, AccessDenied = 5, DiskRead = 100, DiskWrite = 101 };

    // `reason`, when given, is a sentence added below the path.
    IoError(int code, const QString& path, const QString& reason = {});

    int code() const { return code_; }
    const QString& path() const { return path_; }

    // The error a failed open, create or write with this errno gives.
    static IoError fromErrno(int error, const QString& path, Code fallback);
    // A write that failed where no errno tells why (Qt's PDF writer): names a full
    // disk when the disk holding `path` is all but full.
    static IoError failedWrite(const QString& path);

private:
    int code_;
    QString path_;
};

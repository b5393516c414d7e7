#pragma once

#include <QString>

#include <stdexcept>

// A failed file operation: the handler stops at that step and the application's
// error box shows `text()`. Codes are those users know from the classic run-time
// errors (2 file not found, 3 path not found, 5 access denied, 100 read, 101 write).
class IoError : public std::runtime_error {
public:
    enum Code { FileNotFound = 2, PathNotFound = 3, AccessDenied = 5, DiskRead = 100, DiskWrite = 101 };

    // `reason`, when given, is a sentence added below the path.
    IoError(int code, const QString& path, const QString& reason = {});

    int code() const { return code_; }
    const QString& path() const { return path_; }
    QString text() const;

    // The error a failed open, create or write with this errno gives.
    static IoError fromErrno(int error, const QString& path, Code fallback);

private:
    int code_;
    QString path_;
    QString reason_;
};

// Any other failure that the error box reports with a text of its own.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

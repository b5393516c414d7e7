#pragma once

#include "shared/model/files/ioerror.h"

#include <QByteArray>
#include <QString>

namespace files {

// A file over the size its reader accepts; it is left as it is.
class FileTooLarge : public AppError {
public:
    FileTooLarge(const QString& path, qint64 size, qint64 cap);
    qint64 size() const { return size_; }

private:
    qint64 size_;
};

// The whole of a regular file of at most `cap` bytes, read without blocking on a
// FIFO or following a link in the file's place. Throws IoError, or FileTooLarge
// before reading anything when the file is larger.
QByteArray readWhole(const QString& path, qint64 cap);

}  // namespace files

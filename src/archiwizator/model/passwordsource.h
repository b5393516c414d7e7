#pragma once

#include <QByteArray>
#include <QString>

// The copy password from outside the keyring, for scheduled copies: never from an
// argument, which every user sees in the process list.
namespace passwordsource {

inline constexpr int minimumLength = 10;

// Why a password may not encrypt copies, or an empty text.
QString weakness(const QByteArray& password);

// The first line of a file that is the user's own and that nobody else may read.
// Throws AppError.
QByteArray fromFile(const QString& path);

// The first line of what an open descriptor gives up to its end (a pipe).
// Throws AppError.
QByteArray fromDescriptor(int fd);

}  // namespace passwordsource

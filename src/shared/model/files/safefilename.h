#pragma once

#include <QString>

// A person's name as a file name that every file system takes (a school's USB
// stick, a Windows share): reserved characters and device names replaced, no
// trailing dots or blanks, not too long, never empty: a name with nothing left
// becomes `fallback`.
QString safeFileName(const QString& name, const QString& fallback);

// What no file system takes in a name: control characters and <>:"/\|?*.
bool unsafeInFileName(QChar c);

// At most `length` UTF-16 units of `name`, one less rather than half a character.
QString cutWhole(const QString& name, int length);

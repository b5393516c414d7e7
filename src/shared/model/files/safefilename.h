#pragma once

#include <QString>

// A person's name as a file name that every file system takes (a school's USB
// stick, a Windows share): reserved characters and device names replaced, no
// trailing dots or blanks, not too long, never empty.
QString safeFileName(const QString& name);

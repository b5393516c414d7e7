#pragma once

#include <QString>

#include <functional>

// Data paths are the program folder plus a relative path written the Windows way
// ("\Admini\historia.dat", "ADMINI\data_ar.dat", "/Admini/historia.dat").
namespace programpath {

// Splits on both separators and matches each component without regard to case
// against what exists; an existing entry of any case wins, otherwise the name as
// given is kept (for creation).
QString resolve(const QString& folder, const QString& relative);

// Whether an entry of that name exists: files and folders alike.
bool exists(const QString& path);

// File dialogs may move the current directory, and the programs take the current
// directory as the program folder: it is set back on every way out. Throws
// IoError when it cannot be.
void keepCurrentFolder(const QString& programFolder, const std::function<void()>& operation);

}  // namespace programpath

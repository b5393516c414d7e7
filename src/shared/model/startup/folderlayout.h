#pragma once

#include <QString>
#include <QStringList>

// A program folder of the user's own, made on request: the sub-folders the programs
// expect and the shipped templates.
namespace folderlayout {

const QStringList& subfolders();

// "~" and "~/..." mean the home folder (desktop launchers pass them unexpanded);
// a relative name is taken from the current directory.
QString absoluteFolder(const QString& requested);

// Creates the folder and whichever sub-folders are missing; fills a Wzory folder it
// created with the templates from `templates`. Existing files are never touched.
// Returns whether the diploma folder was created now. Throws AppError or IoError.
bool layOut(const QString& folder, const QString& templates);

}  // namespace folderlayout

#pragma once

#include <QString>
#include <QStringList>

// A schedule is named on the command line; its file in Terminarz takes that name.
namespace schedulename {

// The name both the editor and the notes program start the scheduler with.
QString standard();

// The first argument, tidied for a window title; none or a blank one gives the standard name.
QString fromArguments(const QStringList& arguments);

// The calendar file's name for a schedule: characters no file system takes become "_",
// and dots and spaces at the ends go, so a name can never lead out of the folder; a long
// name is cut short, never through a character.
QString fileName(const QString& name);

}  // namespace schedulename

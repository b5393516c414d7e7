#pragma once

#include <QString>
#include <QStringList>

// A Windows-style command line: `terminy.exe "Moje zadania"` is the program
// terminy.exe and the one argument "Moje zadania".
struct CommandLine {
    QString program;
    QStringList arguments;

    static CommandLine parse(const QString& line);
};

// Where a program named on a command line is: the folder of the running executable,
// then the current directory (the program folder), then PATH; the name as given
// and, for "x.exe", also "x". Empty if nowhere.
QString locateProgram(const QString& program, const QString& ownFolder);

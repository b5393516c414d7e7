#pragma once

#include <QStringList>

// The program's arguments as the user gave them. `argc` is then cut to the program
// name alone, so the QApplication made from it takes none of them for a toolkit
// option of its own (-reverse, -style, -platform, -session ...).
QStringList takeProgramArguments(int& argc, char** argv);

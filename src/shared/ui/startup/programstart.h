#pragma once

#include "shared/model/startup/startoptions.h"
#include "shared/ui/platform/qtplatform.h"
#include "shared/ui/startup/folderstart.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The application of one program of the suite, standing in its program folder:
// what every program sets up before its first window and hands to it.
class ProgramStart {
public:
    struct Identity {
        QString name;          // the executable's name
        QString desktopId;     // its menu entry and icon
        QString errorCaption;  // of its error box
    };

    // `argc` and `argv` must already be cut to the program name (takeProgramArguments).
    ProgramStart(int& argc, char** argv, const Identity& identity);

    QtPlatform& platform() { return platform_; }

    // Enters the program folder the options name (empty: the current directory);
    // false, after the error box, when it cannot be had.
    bool enterFolder(const QString& requested);

    // Runs the event loop over the program's first window; its exit code.
    int run(QWidget* firstWindow);

private:
    QApplication app_;
    QtPlatform platform_;
    FolderStart folder_;
};

// Opens a program's windows from the arguments its options leave; returns
// `start.run(first window)`, or an exit code when they cannot open.
using OpenWindows = std::function<int(ProgramStart& start, const QStringList& arguments)>;
// A command run instead of the windows when the options ask for it; nothing when
// the windows should open.
using CommandInstead = std::function<std::optional<int>(const StartOptions& options)>;

// A program of the suite from its command line to its exit code: --help, --version
// and a faulty command line are answered on the terminal, then `instead` may run,
// else the application enters its program folder and `open` shows the windows.
int runProgram(int argc, char** argv, const ProgramUsage& usage, const ProgramStart::Identity& identity,
               const OpenWindows& open, const CommandInstead& instead = {});

#pragma once

#include "platform/qtplatform.h"
#include "startup/folderstart.h"

#include <QApplication>
#include <QString>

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

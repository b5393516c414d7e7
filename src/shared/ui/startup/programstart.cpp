/*
 * Carries a program from its command line to its exit code. Answers that need no window are given
 * before a QApplication exists; after that the folder is entered, and only then does `open` get to
 * create windows and call run().
 */
#include "shared/ui/startup/programstart.h"

#include "shared/model/platform/programarguments.h"
#include "shared/ui/platform/application.h"

// QApplication keeps the reference to `argc`, so the caller's variable must outlive this object.
ProgramStart::ProgramStart(int& argc, char** argv, const Identity& identity)
    : app_(argc, argv), platform_(identity.errorCaption) {
    initApplication(app_, identity.name, identity.desktopId);
}

bool ProgramStart::enterFolder(const QString& requested) {
    folder_ = FolderStart::enter(platform_, requested, shippedTemplates());
    return folder_.entered();
}

int ProgramStart::run(QWidget* firstWindow) {
    // Queued before exec(), so the notice appears once the loop is running.
    folder_.tellWhereDataIsLater(platform_, firstWindow);
    return QApplication::exec();
}

int runProgram(int argc, char** argv, const ProgramUsage& usage, const ProgramStart::Identity& identity,
               const OpenWindows& open, const CommandInstead& instead) {
    const StartOptions options = StartOptions::parse(takeProgramArguments(argc, argv));
    if (const auto code = answerOnTerminal(options, usage))
        return *code;
    if (instead)
        if (const auto code = instead(options))
            return *code;
    ProgramStart start(argc, argv, identity);
    // The user has already seen the error box; 1 tells the calling process.
    if (!start.enterFolder(options.programFolder))
        return 1;
    return open(start, options.arguments);
}

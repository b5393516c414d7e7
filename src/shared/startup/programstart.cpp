/*
 * Builds the application object before the platform and the set-up. Call enterFolder before run,
 * which uses the stored folder to tell where the data is, then starts the event loop.
 */
#include "startup/programstart.h"

#include "platform/application.h"

ProgramStart::ProgramStart(int& argc, char** argv, const Identity& identity)
    : app_(argc, argv), platform_(identity.errorCaption) {
    initApplication(app_, identity.name, identity.desktopId);
}

bool ProgramStart::enterFolder(const QString& requested) {
    folder_ = FolderStart::enter(platform_, requested, shippedTemplates());
    return folder_.entered();
}

int ProgramStart::run(QWidget* firstWindow) {
    folder_.tellWhereDataIsLater(platform_, firstWindow);
    return QApplication::exec();
}

#include "notesprogram.h"
#include "platform/application.h"
#include "platform/qtplatform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    initApplication(app, QStringLiteral("notes"), QStringLiteral("Notatnik"));
    QtPlatform platform;
    const std::unique_ptr<NotesProgram> program = NotesProgram::start(platform, QApplication::arguments().mid(1));
    if (!program)
        return 2;
    return QApplication::exec();
}

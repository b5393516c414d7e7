#include "notesprogram.h"
#include "platform/application.h"
#include "platform/programarguments.h"
#include "platform/qtplatform.h"
#include "product/product_settings.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    const QStringList arguments = takeProgramArguments(argc, argv);
    QApplication app(argc, argv);
    initApplication(app, QStringLiteral("notes"));
    QtPlatform platform(QString::fromUtf8(product::notesErrorCaption));
    const std::unique_ptr<NotesProgram> program = NotesProgram::start(platform, arguments);
    if (!program)
        return 2;
    return QApplication::exec();
}

#include "notesprogram.h"
#include "platform/application.h"
#include "platform/qtplatform.h"
#include "product/product_settings.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    initApplication(app, QStringLiteral("notes"));
    QtPlatform platform(QString::fromUtf8(product::notesErrorCaption));
    const std::unique_ptr<NotesProgram> program = NotesProgram::start(platform, QApplication::arguments().mid(1));
    if (!program)
        return 2;
    return QApplication::exec();
}

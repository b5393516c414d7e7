#include "model/schedulename.h"
#include "platform/application.h"
#include "platform/programarguments.h"
#include "platform/qtplatform.h"
#include "product/product_settings.h"
#include "startup/folderstart.h"
#include "startup/startoptions.h"
#include "window/tterminy_f.h"

#include <QApplication>
#include <QDir>

namespace {

const ProgramUsage usage{QStringLiteral("terminy"), QStringLiteral("Terminarz: zadania i terminy w kalendarzu miesięcznym."),
                         QStringLiteral("[NAZWA]"),
                         QStringLiteral("  NAZWA  nazwa terminarza (domyślnie „Moje zadania”), plik w folderze Terminarz")};

}  // namespace

int main(int argc, char* argv[]) {
    const StartOptions options = StartOptions::parse(takeProgramArguments(argc, argv));
    if (const auto code = answerOnTerminal(options, usage))
        return *code;
    QApplication app(argc, argv);
    initApplication(app, QStringLiteral("terminy"), QStringLiteral("example.laurex.terminy"));
    QtPlatform platform(QString::fromUtf8(product::schedulerErrorCaption));
    const FolderStart folder = FolderStart::enter(platform, options.programFolder, shippedTemplates());
    if (!folder.entered())
        return 1;
    Tterminy_f window(platform, QDir::currentPath(), schedulename::fromArguments(options.arguments));
    window.show();
    folder.tellWhereDataIsLater(platform, &window);
    return QApplication::exec();
}

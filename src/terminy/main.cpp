#include "model/schedulename.h"
#include "platform/programarguments.h"
#include "product/product_settings.h"
#include "startup/programstart.h"
#include "startup/startoptions.h"
#include "window/tterminy_f.h"

#include <QDir>

namespace {

const ProgramUsage usage{
    QStringLiteral("terminy"), QStringLiteral("Terminarz: zadania i terminy w kalendarzu miesięcznym."),
    QStringLiteral("[NAZWA]"),
    QStringLiteral("  NAZWA  nazwa terminarza (domyślnie „Moje zadania”), plik w folderze Terminarz")};

}  // namespace

int main(int argc, char* argv[]) {
    const StartOptions options = StartOptions::parse(takeProgramArguments(argc, argv));
    if (const auto code = answerOnTerminal(options, usage))
        return *code;
    ProgramStart start(argc, argv,
                       {QStringLiteral("terminy"), QStringLiteral("example.laurex.terminy"),
                        QString::fromUtf8(product::schedulerErrorCaption)});
    if (!start.enterFolder(options.programFolder))
        return 1;
    Tterminy_f window(start.platform(), QDir::currentPath(), schedulename::fromArguments(options.arguments));
    window.show();
    return start.run(&window);
}

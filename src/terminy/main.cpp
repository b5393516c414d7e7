/*
 * Starts the scheduler: runProgram gets the program's names, usage text and error caption, then
 * calls back with the arguments to build and run the window.
 */
#include "shared/model/product/product_settings.h"
#include "shared/ui/startup/programstart.h"
#include "terminy/model/schedulename.h"
#include "terminy/ui/tterminy_f.h"

#include <QDir>

namespace {

const ProgramUsage usage{
    QStringLiteral("terminy"), QStringLiteral("Terminarz: zadania i terminy w kalendarzu miesięcznym."),
    QStringLiteral("[NAZWA]"),
    QStringLiteral("  NAZWA  nazwa terminarza (domyślnie „Moje zadania”), plik w folderze Terminarz")};

}  // namespace

int main(int argc, char* argv[]) {
    return runProgram(argc, argv, usage,
                      {QStringLiteral("terminy"), QStringLiteral("example.laurex.terminy"),
                       QString::fromUtf8(product::schedulerErrorCaption)},
                      [](ProgramStart& start, const QStringList& arguments) {
                          // The window is local to the callback, so it lives until start.run
                          // returns and is destroyed before runProgram goes on.
                          Tterminy_f window(start.platform(), QDir::currentPath(),
                                            schedulename::fromArguments(arguments));
                          window.show();
                          return start.run(&window);
                      });
}

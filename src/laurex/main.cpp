#include "dyplom/tform1.h"
#include "laurexwindows.h"
#include "platform/programarguments.h"
#include "product/product_settings.h"
#include "startup/programstart.h"
#include "startup/startoptions.h"
#include "wydruk/batchcommand.h"

int main(int argc, char* argv[]) {
    const StartOptions options = StartOptions::parse(takeProgramArguments(argc, argv));
    const ProgramUsage usage{QStringLiteral("laurex"), QStringLiteral("Edytor dyplomów."), batchcommand::synopsis(),
                             batchcommand::help()};
    if (const auto code = answerOnTerminal(options, usage))
        return *code;
    if (batchcommand::requested(options.arguments))
        return batchcommand::main(options.arguments, options.programFolder);
    ProgramStart start(argc, argv,
                       {QStringLiteral("laurex"), QStringLiteral("example.laurex.edytor"),
                        QString::fromUtf8(product::editorErrorCaption)});
    if (!start.enterFolder(options.programFolder))
        return 1;
    const auto windows = createLaurexWindows(start.platform());
    windows->form1->show();
    return start.run(windows->form1.get());
}

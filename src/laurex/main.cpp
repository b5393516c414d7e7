#include "laurex/model/wydruk/batchcommand.h"
#include "laurex/ui/dyplom/tform1.h"
#include "laurex/ui/laurexwindows.h"
#include "laurex/ui/wydruk/namedprinter.h"
#include "shared/model/product/product_settings.h"
#include "shared/ui/startup/programstart.h"

int main(int argc, char* argv[]) {
    const ProgramUsage usage{QStringLiteral("laurex"), QStringLiteral("Edytor dyplomów."), batchcommand::synopsis(),
                             batchcommand::help()};
    return runProgram(
        argc, argv, usage,
        {QStringLiteral("laurex"), QStringLiteral("example.laurex.edytor"),
         QString::fromUtf8(product::editorErrorCaption)},
        [](ProgramStart& start, const QStringList&) {
            const auto windows = createLaurexWindows(start.platform());
            windows->form1->show();
            return start.run(windows->form1.get());
        },
        [](const StartOptions& options) -> std::optional<int> {
            if (!batchcommand::requested(options.arguments))
                return std::nullopt;
            return batchcommand::main(options.arguments, options.programFolder, namedPrinter);
        });
}

/*
 * Starts the diploma editor by handing runProgram() the usage text, the program's names and two
 * functions. One looks at the arguments and may give an exit code: a batch request is carried out
 * there, and more than one file is refused. The other creates the windows, shows the editor and
 * runs it, opening the diploma named on the command line if there is one.
 */
#include "laurex/model/wydruk/batchcommand.h"
#include "laurex/ui/dyplom/tform1.h"
#include "laurex/ui/laurexwindows.h"
#include "laurex/ui/wydruk/namedprinter.h"
#include "shared/model/product/product_settings.h"
#include "shared/ui/startup/programstart.h"

#include <QDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    // A diploma named on the command line is found from where the program was
    // started, not from the program folder it enters.
    const QDir startedIn = QDir::current();
    const ProgramUsage usage{
        QStringLiteral("laurex"), QStringLiteral("Edytor dyplomów."),
        QStringLiteral("[PLIK.dyp] ") + batchcommand::synopsis(),
        QStringLiteral("Z PLIKIEM.dyp okno edytora otwiera się z tym dyplomem.\n") + batchcommand::help()};
    return runProgram(
        argc, argv, usage,
        {QStringLiteral("laurex"), QStringLiteral("example.laurex.edytor"),
         QString::fromUtf8(product::editorErrorCaption)},
        [&startedIn](ProgramStart& start, const QStringList& arguments) {
            const auto windows = createLaurexWindows(start.platform());
            TForm1* form1 = windows->form1.get();
            form1->show();
            // The zero timer delays opening until the event loop runs, when the window has already
            // been shown. The path is made absolute now, against the starting folder, and the call
            // is dropped if the form is destroyed first.
            if (!arguments.isEmpty())
                QTimer::singleShot(0, form1, [form1, path = startedIn.absoluteFilePath(arguments.first())] {
                    form1->openDiplomaFile(path);
                });
            return start.run(form1);
        },
        [](const StartOptions& options) -> std::optional<int> {
            // Checked before the count below, which would otherwise refuse a batch command of two
            // or more arguments.
            if (batchcommand::requested(options.arguments))
                return batchcommand::main(options.arguments, options.programFolder, namedPrinter);
            if (options.arguments.size() > 1) {
                std::fputs(qPrintable(QStringLiteral("laurex: edytor otwiera jeden dyplom naraz, podano plików: %1.\n"
                                                     "Użycie: laurex [OPCJA]... [PLIK.dyp]\n")
                                          .arg(options.arguments.size())),
                           stderr);
                return 2;
            }
            return std::nullopt;
        });
}

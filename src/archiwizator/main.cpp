#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/createcommand.h"
#include "archiwizator/model/failuretext.h"
#include "archiwizator/model/restorejournal.h"
#include "archiwizator/ui/tarchiwizator_f.h"
#include "shared/model/platform/programarguments.h"
#include "shared/model/product/product_settings.h"
#include "shared/ui/startup/programstart.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTextStream>

#include <optional>

namespace {

// A scheduled copy runs without a desktop, so it needs no display.
int runWithoutWindow(int argc, char* argv[], const QStringList& arguments) {
    QCoreApplication app(argc, argv);
    QTextStream output(stdout);
    QTextStream errors(stderr);
    if (arguments.size() != 2) {
        errors << QStringLiteral("Użycie: archiwizator --create FOLDER_DOCELOWY") << Qt::endl;
        return 2;
    }
    return runCreateCommand(QDir::currentPath(), arguments[1], QDateTime::currentDateTime(), output, errors);
}

}  // namespace

int main(int argc, char* argv[]) {
    const QStringList arguments = takeProgramArguments(argc, argv);
    if (!arguments.isEmpty() && arguments.first() == QStringLiteral("--create"))
        return runWithoutWindow(argc, argv, arguments);

    // Started from the editor's menu, in its program folder, with the editor's icon.
    ProgramStart start(argc, argv,
                       {QStringLiteral("archiwizator"), QStringLiteral("example.laurex.edytor"),
                        QString::fromUtf8(product::archiverErrorCaption)});
    std::optional<ArchiveConfig> config;
    const QString failure =
        failureOf([&] { config = ArchiveConfig::read(QDir::current().filePath(archiverconfig::fileName)); });
    if (!config) {
        start.platform().showError(nullptr, failure);
        return 1;
    }
    QString finished;
    if (const QString unfinished =
            failureOf([&] { finished = restorejournal::finishUnfinished(config->programFolder); });
        !unfinished.isEmpty()) {
        start.platform().showError(nullptr, unfinished);
        return 1;
    }
    if (!finished.isEmpty())
        start.platform().inform(nullptr, finished);
    Tarchiwizator_f window(start.platform(), *config);
    window.show();
    return start.run(&window);
}

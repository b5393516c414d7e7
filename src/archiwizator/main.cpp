#include "archiveconfig.h"
#include "createcommand.h"
#include "failuretext.h"
#include "platform/application.h"
#include "platform/qtplatform.h"
#include "tarchiwizator_f.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTextStream>

#include <cstring>
#include <optional>

namespace {

const QString configName = QStringLiteral("archiwizator_config.dat");

// A scheduled copy runs without a desktop, so it needs no display.
int runWithoutWindow(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream output(stdout);
    QTextStream errors(stderr);
    if (arguments.size() != 3) {
        errors << QStringLiteral("Użycie: archiwizator --create FOLDER_DOCELOWY") << Qt::endl;
        return 2;
    }
    return runCreateCommand(QDir::currentPath(), arguments[2], QDateTime::currentDateTime(), output, errors);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && std::strcmp(argv[1], "--create") == 0)
        return runWithoutWindow(argc, argv);

    QApplication app(argc, argv);
    // Started from the editor's menu, it shows the editor's icon.
    initApplication(app, QStringLiteral("archiwizator"), QStringLiteral("Ochrona danych"),
                    QStringLiteral("example.laurex.edytor"));
    QtPlatform platform;
    std::optional<ArchiveConfig> config;
    const QString failure = failureOf([&] { config = ArchiveConfig::read(QDir::current().filePath(configName)); });
    if (!config) {
        platform.showError(nullptr, failure);
        return 1;
    }
    Tarchiwizator_f window(platform, *config);
    window.show();
    return QApplication::exec();
}

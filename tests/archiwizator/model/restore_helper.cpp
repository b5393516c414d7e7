// One restore in a process of its own, for the tests that kill it half way:
// archiwizator_restore_helper PROGRAM_FOLDER ARCHIVE
#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/restore.h"
#include "shared/model/core/apperror.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3)
        return 2;
    try {
        const ArchiveConfig config = ArchiveConfig::read(arguments[1] + QStringLiteral("/archiwizator_config.dat"));
        restoreArchive(config, arguments[2], QDateTime::currentDateTime(), {});
    } catch (const AppError& error) {
        QTextStream(stderr) << error.text() << Qt::endl;
        return 1;
    }
    return 0;
}

// One restore in a process of its own, for the tests that kill it half way:
// archiwizator_restore_helper PROGRAM_FOLDER ARCHIVE [progress N | rename N | rollback K J]
// "progress N" kills it at the N-th progress report, "rename N" before the N-th
// rename of a staged file; "rollback K J" makes a rename fail (see killpoints.h) and
// kills it at the J-th step of undoing (0: none). It tells on standard error how
// many reports and undoing steps it met. An encrypted copy is opened with the password
// in ARCHIWIZATOR_TEST_PASSWORD.
#include "killpoints.h"

#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/restore.h"
#include "shared/model/core/apperror.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

#include <csignal>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3)
        return 2;
    const QString mode = arguments.value(3);
    const int killAtReport = mode == QLatin1String("progress") ? arguments.value(4).toInt() : 0;
    if (mode == QLatin1String("rename"))
        killpoints::armRenames(arguments.value(4).toInt());
    if (mode == QLatin1String("rollback"))
        killpoints::armRollBack(arguments.value(4).toInt(), arguments.value(5).toInt());
    int reports = 0;
    const Progress progress = [&](qint64, qint64) {
        if (++reports == killAtReport)
            std::raise(SIGKILL);
        return true;
    };
    QTextStream errors(stderr);
    int exitCode = 0;
    try {
        const ArchiveConfig config = ArchiveConfig::read(arguments[1] + QStringLiteral("/archiwizator_config.dat"));
        restoreArchive(config, arguments[2], QDateTime::currentDateTime(), progress,
                       qgetenv("ARCHIWIZATOR_TEST_PASSWORD"));
    } catch (const AppError& error) {
        errors << error.text() << Qt::endl;
        exitCode = 1;
    }
    errors << "progress reports: " << reports
           << "\nsteps after the failed rename: " << killpoints::operationsAfterFailure() << Qt::endl;
    return exitCode;
}

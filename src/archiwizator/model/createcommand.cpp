#include "archiwizator/model/createcommand.h"

#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/backupcopy.h"
#include "archiwizator/model/failuretext.h"
#include "archiwizator/model/restorejournal.h"

#include <QDir>
#include <QTextStream>

int runCreateCommand(const QString& workingFolder, const QString& targetFolder, const QDateTime& now,
                     QTextStream& output, QTextStream& errors) {
    const QString failure = failureOf([&] {
        const ArchiveConfig config = ArchiveConfig::read(QDir(workingFolder).filePath(archiverconfig::fileName));
        // A copy of a folder a killed restore left half put back would save the mix.
        if (const QString finished = restorejournal::finishUnfinished(config.programFolder); !finished.isEmpty())
            errors << QStringLiteral("archiwizator: ") << finished << Qt::endl;
        const CreatedArchive created = makeCopy(config, QDir(workingFolder).absoluteFilePath(targetFolder), now, {});
        output << QDir::toNativeSeparators(created.path) << Qt::endl;
    });
    if (failure.isEmpty())
        return 0;
    errors << QStringLiteral("archiwizator: ") << failure << Qt::endl;
    return 1;
}

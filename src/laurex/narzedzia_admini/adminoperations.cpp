/*
 * Deletes the launch history file or the archive register files of a program folder.
 */
#include "narzedzia_admini/adminoperations.h"

#include "files/archiverfiles.h"
#include "files/programpath.h"
#include "modul_hist/launchhistory.h"

#include <QFile>

namespace adminoperations {

void clearHistory(launchhistory::State& history, const QString& folder, const QDateTime& now) {
    QFile::remove(launchhistory::filePath(folder));
    // Has to follow the removal: called earlier, it would still have the old file in the folder.
    launchhistory::PobierzDane(history, folder, now);
}

void clearArchiveRegister(const QString& folder) {
    for (const QString& name : archiverfiles::registerNames)
        QFile::remove(programpath::resolve(folder, QStringLiteral("ADMINI\\") + name));
}

}  // namespace adminoperations

/*
 * Deletes files of the program folder by name, ignoring whether each removal succeeded.
 */
#include "laurex/model/narzedzia_admini/adminoperations.h"

#include "archiwizator/model/archiveregister.h"
#include "laurex/model/modul_hist/launchhistory.h"
#include "shared/model/files/programpath.h"

#include <QFile>

namespace adminoperations {

void clearHistory(launchhistory::State& history, const QString& folder, const QDateTime& now) {
    QFile::remove(launchhistory::filePath(folder));
    // Only a missing file is replaced by a zeroed one, so the removal comes first; a file that
    // stayed is simply read again.
    launchhistory::PobierzDane(history, folder, now);
}

void clearArchiveRegister(const QString& folder) {
    for (const QString& name : ArchiveRegister::fileNames)
        QFile::remove(programpath::resolve(folder, QStringLiteral("ADMINI\\") + name));
}

}  // namespace adminoperations

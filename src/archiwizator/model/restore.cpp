/*
 * Restores an archive in two phases, staging and renaming, with one Journal object shared by both.
 * plan maps each entry's restored name to a destination, and stageAll reads the archive again and
 * looks its entries up in that map. StagedFiles adds a step to the journal for each file it
 * writes, and renameAll works through those steps. An error or a stop before the renames is rolled
 * back in restoreArchive, a failed rename in renameAll itself. The journal on disk is written once
 * before staging and again before the first rename, so that a killed run can be settled later.
 */
#include "archiwizator/model/restore.h"

#include "archiwizator/model/archiveinspection.h"
#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/archiveregister.h"
#include "archiwizator/model/backupcopy.h"
#include "archiwizator/model/backupnames.h"
#include "archiwizator/model/copyreader.h"
#include "archiwizator/model/failuretext.h"
#include "archiwizator/model/restorejournal.h"
#include "archiwizator/model/usualpermissions.h"
#include "archiwizator/model/zipfile.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/files/programpath.h"
#include "shared/model/files/staletemporaries.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>

namespace {

// Where one archive entry goes; a folder entry is made directly, a file entry is staged first.
struct Placement {
    QString destination;
    bool folder;
};

AppError notRestorable(const QString& path, const QString& reason) {
    return AppError(QStringLiteral("Nie można przywrócić %1: %2.\nŻaden plik nie został zmieniony.")
                        .arg(QDir::toNativeSeparators(path), reason));
}

// Whether the file system holding `folder` tells names apart by letter case.
bool tellsCaseApart(const QString& folder) {
    // The probe's name has lower-case letters, so finding it under its upper-case spelling shows
    // that the file system ignores case. The file goes away with the object.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".archiwizator-XXXXXX")));
    if (!probe.open())
        throw IoError::fromErrno(errno, folder, IoError::DiskWrite);
    const QFileInfo info(probe.fileName());
    return !QFileInfo::exists(info.absolutePath() + QLatin1Char('/') + info.fileName().toUpper());
}

// The nearest folder of `path` that exists.
QString existingFolderOf(QString path) {
    // Starts from the parent, so the result is a folder above `path` even when `path` itself
    // exists.
    do
        path = QFileInfo(path).absolutePath();
    while (!QFileInfo(path).isDir());
    return path;
}

// Where every entry goes; refuses, before anything is written, a way that passes
// through a link or meets a file where a folder must be (or the other way round).
// Names meet what is on disk without regard to case, except names the archive
// holds in two spellings: each of those keeps its own, and the file system must be
// able to hold both.
std::map<QString, Placement> plan(const ArchiveConfig& config, const ArchiveContents& contents) {
    const ArchiveRegister archiveRegister(config.programFolder);
    std::map<QString, std::set<QString>> spellings;  // case-folded path to the paths the archive has
    // Each prefix is entered, not just the full name: "Dane/a.txt" and "dane/b.txt" leave two
    // spellings under "dane" but one under "dane/a.txt". The search for the next slash gives -1
    // after the last one, which enters the whole name and ends the loop.
    for (const ArchiveContents::Item& item : contents.items)
        for (qsizetype cut = 0; cut >= 0;) {
            cut = item.name.indexOf(QLatin1Char('/'), cut + 1);
            const QString prefix = cut < 0 ? item.name : item.name.left(cut);
            spellings[prefix.toCaseFolded()].insert(prefix);
        }
    std::map<QString, bool> caseAware;  // by folder
    std::map<QString, Placement> placements;
    for (const ArchiveContents::Item& item : contents.items) {
        QString destination = config.programFolder;
        const QStringList parts = item.name.split(QLatin1Char('/'));
        for (int i = 0; i < parts.size(); ++i) {
            const QString prefix = QStringList(parts.mid(0, i + 1)).join(QLatin1Char('/'));
            // One spelling in the archive may take the spelling already on disk. With two, doing
            // so would send both to the same place, so the names are used as they stand below.
            if (spellings[prefix.toCaseFolded()].size() == 1) {
                destination = programpath::resolve(destination, parts[i]);
                continue;
            }
            const QString folder = existingFolderOf(destination + QLatin1Char('/') + parts[i]);
            // Remembered by folder, because each answer costs making and removing a file.
            if (!caseAware.count(folder))
                caseAware[folder] = tellsCaseApart(folder);
            if (!caseAware[folder])
                throw notRestorable(destination + QLatin1Char('/') + parts[i],
                                    QStringLiteral("kopia ma kilka nazw różniących się tylko wielkością liter, a "
                                                   "system plików tego folderu ich nie rozróżnia"));
            destination += QLatin1Char('/') + parts[i];
        }
        // The program folder keeps its own register: such an entry gets no placement, and stageAll
        // passes over entries without one.
        if (archiveRegister.isRegisterFile(destination))
            continue;
        // Walks the destination from the program folder down. For "dane/a.txt" it looks at "dane",
        // which must be a folder if it exists, then at "dane/a.txt", which must be a regular file
        // if it exists. Steps that do not exist yet pass.
        QString path = config.programFolder;
        const QStringList steps = destination.mid(config.programFolder.size() + 1).split(QLatin1Char('/'));
        for (int i = 0; i < steps.size(); ++i) {
            path += QLatin1Char('/') + steps[i];
            const QFileInfo info(path);
            const bool last = i == steps.size() - 1;
            // Comes before the exists() tests, which follow links and would report a dangling link
            // as missing.
            if (info.isSymLink())
                throw notRestorable(path, QStringLiteral("to dowiązanie"));
            if (info.exists() && !info.isDir() && (!last || item.folder))
                throw notRestorable(path, QStringLiteral("w tym miejscu jest plik, a nie folder"));
            if (info.exists() && last && !item.folder && !info.isFile())
                throw notRestorable(path, QStringLiteral("w tym miejscu nie ma zwykłego pliku"));
        }
        placements[item.name] = {destination, item.folder};
    }
    return placements;
}

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw IoError(IoError::PathNotFound, path);
}

// The folders a restore writes into, known before it writes anything: those that
// exist receive staged files, the others it makes, each after its parent.
void planFolders(const std::map<QString, Placement>& placements, restorejournal::Journal& journal) {
    // Only folders that exist now and get a file directly; one still to be made is found through
    // createdFolders.
    std::set<QString> staging;
    std::set<QString> created;  // a parent sorts before its children
    for (const auto& [name, placement] : placements) {
        const QString folder =
            placement.folder ? placement.destination : QFileInfo(placement.destination).absolutePath();
        if (!placement.folder && QFileInfo(folder).isDir())
            staging.insert(folder);
        // Climbs to the first existing folder: with "/p" present, "/p/a/b" adds "/p/a/b" and
        // "/p/a". The set drops the repeats that files of the same folder bring.
        for (QString missing = folder; !QFileInfo(missing).isDir(); missing = QFileInfo(missing).absolutePath())
            created.insert(missing);
    }
    journal.stagingFolders = QStringList(staging.begin(), staging.end());
    journal.createdFolders = QStringList(created.begin(), created.end());
}

// Files written beside their places, waiting to replace them. Each is closed once
// written, so a restore of thousands of files holds no more than one open.
class StagedFiles {
public:
    // Holds a reference to the caller's journal, so the steps added here are what restoreArchive's
    // rollback sees when staging stops halfway.
    StagedFiles(const QString& programFolder, restorejournal::Journal& journal)
        : programFolder_(programFolder), journal_(journal) {}

    // Copies the entry the reader stands on into a temporary file and records the step. Until the
    // last lines the temporary file removes itself when an exception leaves the method.
    void stage(CopyReader& reader, const ZipEntry& entry, const QString& destination, ProgressCounter& counter) {
        const QFileInfo place(destination);
        makeFolder(place.absolutePath());
        // In the destination's own folder, since a rename cannot cross file systems.
        QTemporaryFile file(place.absoluteDir().filePath(QStringLiteral(".archiwizator-XXXXXX")));
        if (!file.open())
            throw IoError::fromErrno(errno, place.absolutePath(), IoError::DiskWrite);
        std::vector<char> buffer(zipChunk);
        // Cleared so that a failed write which sets no errno is not explained by an error from
        // before the copying.
        errno = 0;
        while (const qint64 got = reader.read(buffer.data(), zipChunk)) {
            if (file.write(buffer.data(), got) != got)
                throw IoError::fromErrno(errno, destination, IoError::DiskWrite);
            counter.advance(got);
        }
        // The contents must be on disk before a rename gives them the real name; otherwise a power
        // cut could leave an empty or partial file in place of the old one.
        if (!file.flush() || ::fsync(file.handle()) != 0)
            throw IoError::fromErrno(errno, destination, IoError::DiskWrite);
        // A temporary file is created readable by its owner alone, so a replaced file's
        // permissions are copied to it and a new file gets the usual ones.
        if (place.exists() ? !file.setPermissions(place.permissions()) : !giveUsualPermissions(file))
            throw IoError(IoError::AccessDenied, destination);
        // Set after the flush, because a later write would change the time again.
        file.setFileTime(entry.modified, QFileDevice::FileModificationTime);
        const QString temporary = file.fileName();
        // From here the file outlives the object, and the step is what leads renameAll or a
        // rollback to it.
        file.setAutoRemove(false);
        journal_.steps.push_back({temporary, destination, place.exists()});
    }

    // Puts every file in its place, in order, after writing down that the restore
    // now goes forward; a failed rename undoes the ones before it.
    void renameAll(RestoreResult& result) {
        journal_.safetyCopy = result.safetyCopy;
        journal_.back = false;
        // The steps reach the disk here for the first time, together with the safety copy's path.
        // A run killed after this point is finished forward if its staged files are still there.
        restorejournal::write(programFolder_, journal_);
        for (const restorejournal::Step& step : journal_.steps) {
            // result.files is also the number of renames done. If the third of five fails it is 2,
            // so rollBack undoes steps 0 and 1 and deletes the staged files of steps 2 to 4.
            if (std::rename(QFile::encodeName(step.staged).constData(),
                            QFile::encodeName(step.destination).constData()) != 0) {
                // Taken before rollBack, whose own calls would overwrite errno.
                const QString reason = QString::fromLocal8Bit(std::strerror(errno));
                restorejournal::rollBack(programFolder_, journal_, size_t(result.files));
                throw AppError(QStringLiteral("Nie można umieścić pliku %1 na jego miejscu: %2.\nPrzywracanie "
                                              "cofnięto: żaden plik nie został zmieniony.")
                                   .arg(QDir::toNativeSeparators(step.destination), reason));
            }
            ++result.files;
        }
        // With the journal gone the restore counts as finished, so this waits for the last rename.
        restorejournal::remove(programFolder_);
    }

private:
    QString programFolder_;
    restorejournal::Journal& journal_;
};

// Staged files of a restore that was killed before its renames began.
void removeStaleStagedFiles(const ArchiveConfig& config, const QDateTime& start) {
    const QRegularExpression& staged = staletemporaries::stagedPattern();
    for (const ArchiveConfig::Folder& folder : config.folders) {
        QDirIterator folders(config.programFolder + QLatin1Char('/') + folder.relative,
                             QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        // The iterator gives what lies under the folder but not the folder itself, so that one is
        // cleared separately.
        staletemporaries::removeStale(config.programFolder + QLatin1Char('/') + folder.relative, staged, start);
        while (folders.hasNext())
            staletemporaries::removeStale(folders.next(), staged, start);
    }
}

void makeSafetyCopy(const ArchiveConfig& config, const QDateTime& when, const Progress& progress,
                    RestoreResult& result) {
    const QString beside = QFileInfo(config.programFolder).absolutePath();
    // failureOf turns an AppError into text to put in the message below, while OperationCancelled
    // goes through it, so a stop by the user is not reported as a failed copy.
    const QString failure = failureOf([&] {
        const CreatedArchive safety = writeVerifiedArchive(config, beside, backupnames::safetyCopyName(when), progress);
        result.safetyCopy = safety.path;
        ArchiveRegister(config.programFolder).addCopy({when, true, safety.path, safety.files, safety.bytes});
    });
    if (!failure.isEmpty())
        throw AppError(QStringLiteral("Nie udało się zapisać kopii zabezpieczającej obecnych danych w folderze %1, "
                                      "więc nic nie zostało przywrócone.\n%2")
                           .arg(QDir::toNativeSeparators(beside), failure));
}

void stageAll(const ArchiveConfig& config, const QString& archivePath, const ArchiveContents& contents,
              const std::map<QString, Placement>& placements, const QByteArray& password, const Progress& progress,
              StagedFiles& staged) {
    try {
        CopyReader reader(archivePath, password);
        ProgressCounter counter(progress, contents.bytes);
        ZipEntry entry;
        while (reader.next(entry)) {
            // Must give the same name that plan used as its key, or the entry is passed over
            // without a word.
            const auto placement = placements.find(restoredName(config, entry));
            if (placement == placements.end())
                continue;
            if (placement->second.folder)
                makeFolder(placement->second.destination);
            else
                staged.stage(reader, entry, placement->second.destination, counter);
        }
    } catch (const AppError& error) {
        // Keeps the text and adds that nothing was replaced; OperationCancelled is not caught and
        // reaches the caller unchanged.
        throw AppError(QStringLiteral("%1\nPrzywracanie przerwano przed zastąpieniem pierwszego pliku: żaden plik "
                                      "nie został zmieniony.")
                           .arg(error.text()));
    }
}

}  // namespace

RestoreResult restoreArchive(const ArchiveConfig& config, const QString& archivePath, const QDateTime& when,
                             const Progress& progress, const QByteArray& password) {
    // Held until the function returns. The cleaning below relies on it: staged files found now
    // cannot belong to another running restore.
    const restorejournal::Lock lock(config.programFolder);
    if (!lock.taken())
        throw AppError(
            QStringLiteral("Inny archiwizator przywraca właśnie dane w tym folderze programu. "
                           "Żaden plik nie został zmieniony."));
    removeStaleStagedFiles(config, QDateTime::currentDateTime());
    const ArchiveContents contents = inspectArchive(archivePath, config, progress, Inspection::ForRestore, password);
    const std::map<QString, Placement> placements = plan(config, contents);

    restorejournal::Journal journal;
    journal.archive = archivePath;
    planFolders(placements, journal);
    // Until every file is staged, a kill is undone at the next start.
    journal.back = true;
    // Comes before the first folder or staged file is made. The temporary names are not known yet,
    // so the journal lists the folders where they will appear.
    restorejournal::write(config.programFolder, journal);

    RestoreResult result;
    StagedFiles staged(config.programFolder, journal);
    try {
        makeSafetyCopy(config, when, progress, result);
        stageAll(config, archivePath, contents, placements, password, progress, staged);
    } catch (...) {
        // Nothing was replaced yet; what stays when this fails goes at the next start.
        static_cast<void>(failureOf([&] { restorejournal::rollBack(config.programFolder, journal, 0); }));
        throw;
    }
    // Outside the try block, because renameAll rolls back by itself with the number of renames it
    // did; the handler above would undo none of them.
    staged.renameAll(result);

    // The files are in place and the journal is gone by now, so a register that cannot be written
    // is reported without undoing the restore.
    try {
        ArchiveRegister(config.programFolder).addRestore({when, archivePath, result.files, result.safetyCopy});
    } catch (const AppError& error) {
        throw AppError(QStringLiteral("Dane zostały przywrócone, ale nie udało się dopisać tego do rejestru "
                                      "archiwizacji.\n%1")
                           .arg(error.text()));
    }
    return result;
}

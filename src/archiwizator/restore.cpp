/*
 * Restores a copy over the program folder in stages ordered so that a failure comes, if possible,
 * before any current file is replaced. The archive is inspected and its entries are given
 * destinations; then a safety copy is written beside the program folder and the files are staged
 * next to their places. Only after the whole archive has been read do the renames begin. A rename
 * that fails stops the restore where it is, with a message naming the safety copy. The register
 * entry comes last.
 */
#include "restore.h"

#include "archiveconfig.h"
#include "archiveinspection.h"
#include "archiveregister.h"
#include "backupcopy.h"
#include "backupnames.h"
#include "failuretext.h"
#include "files/ioerror.h"
#include "files/programpath.h"
#include "usualpermissions.h"
#include "zipfile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>
#include <cstdio>
#include <map>

namespace {

struct Placement {
    QString destination;
    bool folder;
};

// The text promises that no file was changed, so this may be used only before the first rename.
AppError notRestorable(const QString& path, const QString& reason) {
    return AppError(QStringLiteral("Nie można przywrócić %1: %2.\nŻaden plik nie został zmieniony.")
                        .arg(QDir::toNativeSeparators(path), reason));
}

// Where every entry goes; refuses, before anything is written, a way that passes
// through a link or meets a file where a folder must be (or the other way round).
std::map<QString, Placement> plan(const ArchiveConfig& config, const ArchiveContents& contents) {
    const ArchiveRegister archiveRegister(config.programFolder);
    std::map<QString, Placement> placements;
    for (const ArchiveContents::Item& item : contents.items) {
        const QString destination = programpath::resolve(config.programFolder, item.name);
        // The register of copies and restores is never taken from the archive, so the current
        // history survives a restore.
        if (archiveRegister.isRegisterFile(destination))
            continue;
        QString path = config.programFolder;
        // The +1 skips the slash after the program folder: with "/p" and "/p/Dyplomy/a.dyp" the
        // parts are "Dyplomy" and "a.dyp". Each is then checked in turn from the top.
        const QStringList parts = destination.mid(config.programFolder.size() + 1).split(QLatin1Char('/'));
        for (int i = 0; i < parts.size(); ++i) {
            path += QLatin1Char('/') + parts[i];
            const QFileInfo info(path);
            const bool last = i == parts.size() - 1;
            // Links are tested before the rest because exists() and isDir() look at the link's
            // target, and a dangling link would pass for a free place.
            if (info.isSymLink())
                throw notRestorable(path, QStringLiteral("to dowiązanie"));
            // A part that does not exist yet passes; its folder is made during staging.
            if (info.exists() && !info.isDir() && (!last || item.folder))
                throw notRestorable(path, QStringLiteral("w tym miejscu jest plik, a nie folder"));
            // Reached when the last part exists and is not a folder-for-file conflict already
            // refused: a folder, or something like a pipe, stands where a file must go.
            if (info.exists() && last && !item.folder && !info.isFile())
                throw notRestorable(path, QStringLiteral("w tym miejscu nie ma zwykłego pliku"));
        }
        placements[item.name] = {destination, item.folder};
    }
    return placements;
}

// mkpath also makes missing parents and succeeds when the folder is already there, so repeated
// calls for one folder do no harm.
void makeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw IoError(IoError::PathNotFound, path);
}

// Files written beside their places, waiting to replace them. Each is closed once
// written, so a restore of thousands of files holds no more than one open; those
// not yet renamed are removed with this object.
class StagedFiles {
public:
    StagedFiles() = default;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles() {
        // renamed_ is the index of the first file not yet in place. If the third of five renames
        // fails it is 2, and the temporaries 2, 3 and 4 are removed.
        for (size_t i = renamed_; i < files_.size(); ++i)
            QFile::remove(files_[i].temporary);
    }

    void stage(ZipReader& reader, const ZipEntry& entry, const QString& destination, ProgressCounter& counter) {
        const QFileInfo place(destination);
        makeFolder(place.absolutePath());
        // The temporary file lies in the destination's own folder because a rename works only
        // within one file system. Until the end of this method it removes itself if anything
        // throws.
        QTemporaryFile file(place.absoluteDir().filePath(QStringLiteral(".archiwizator-XXXXXX")));
        if (!file.open())
            throw IoError::fromErrno(errno, place.absolutePath(), IoError::DiskWrite);
        std::vector<char> buffer(zipChunk);
        while (const qint64 got = reader.read(buffer.data(), zipChunk)) {
            if (file.write(buffer.data(), got) != got)
                throw IoError(IoError::DiskWrite, destination);
            counter.advance(got);
        }
        // The data must leave Qt's buffer and then reach the disk before the rename, or a power
        // cut could leave the new name on a file without its contents.
        if (!file.flush() || ::fsync(file.handle()) != 0)
            throw IoError(IoError::DiskWrite, destination);
        // A file that replaces another takes over its permissions; a new one gets those of an
        // ordinary new file instead of the private ones of a temporary.
        if (place.exists() ? !file.setPermissions(place.permissions()) : !giveUsualPermissions(file))
            throw IoError(IoError::AccessDenied, destination);
        // Set after the last write, which would otherwise move the time to now.
        file.setFileTime(entry.modified, QFileDevice::FileModificationTime);
        const QString temporary = file.fileName();
        // From here the destructor of StagedFiles, not QTemporaryFile, is responsible for removing
        // the file.
        file.setAutoRemove(false);
        files_.push_back({temporary, destination});
    }

    // Puts every file in its place, in order, counting them in `result`. A rename
    // replaces a file whole or leaves it as it was.
    void renameAll(RestoreResult& result) {
        for (; renamed_ < files_.size(); ++renamed_, ++result.files) {
            const Staged& file = files_[renamed_];
            // std::rename replaces an existing destination in one step, whereas QFile::rename
            // refuses when the destination exists.
            if (std::rename(QFile::encodeName(file.temporary).constData(),
                            QFile::encodeName(file.destination).constData()) != 0)
                throw AppError(QStringLiteral("Przywracanie przerwane przy pliku %1 (przywrócono %2 z %3 plików). "
                                              "Poprzedni stan danych jest w kopii zabezpieczającej %4.")
                                   .arg(QDir::toNativeSeparators(file.destination))
                                   .arg(result.files)
                                   .arg(files_.size())
                                   .arg(QDir::toNativeSeparators(result.safetyCopy)));
        }
    }

private:
    struct Staged {
        QString temporary;
        QString destination;
    };
    std::vector<Staged> files_;
    size_t renamed_ = 0;
};

}  // namespace

RestoreResult restoreArchive(const ArchiveConfig& config, const QString& archivePath, const QDateTime& when,
                             const Progress& progress) {
    const ArchiveContents contents = inspectArchive(archivePath, config, progress);
    const std::map<QString, Placement> placements = plan(config, contents);

    RestoreResult result;
    const QString beside = QFileInfo(config.programFolder).absolutePath();
    // An empty text means that the safety copy was written, verified and entered in the register.
    // Nothing is staged before that, since the copy is the way back if a rename fails.
    const QString safetyFailure = failureOf([&] {
        const CreatedArchive safety = writeVerifiedArchive(config, beside, backupnames::safetyCopyName(when), progress);
        result.safetyCopy = safety.path;
        ArchiveRegister(config.programFolder).addCopy({when, true, safety.path, safety.files, safety.bytes});
    });
    if (!safetyFailure.isEmpty())
        throw AppError(QStringLiteral("Nie udało się zapisać kopii zabezpieczającej obecnych danych w folderze %1, "
                                      "więc nic nie zostało przywrócone.\n%2")
                           .arg(QDir::toNativeSeparators(beside), safetyFailure));

    // Declared outside the block so that the staged files outlive the reader, which is closed
    // before the renames start.
    StagedFiles staged;
    {
        ZipReader reader(archivePath);
        ProgressCounter counter(progress, contents.bytes);
        ZipEntry entry;
        while (reader.next(entry)) {
            // Entries that plan() left out have no placement; the next call of next() skips their
            // data.
            const auto placement = placements.find(entryPath(entry));
            if (placement == placements.end())
                continue;
            if (placement->second.folder)
                makeFolder(placement->second.destination);
            else
                staged.stage(reader, entry, placement->second.destination, counter);
        }
    }
    // No progress is reported from here on, so a cancel can no longer stop the work between two
    // renames.
    staged.renameAll(result);

    // The data is already in place, so an error of the register gets a text that says so instead
    // of looking like a failed restore.
    try {
        ArchiveRegister(config.programFolder).addRestore({when, archivePath, result.files, result.safetyCopy});
    } catch (const AppError& error) {
        throw AppError(QStringLiteral("Dane zostały przywrócone, ale nie udało się dopisać tego do rejestru "
                                      "archiwizacji.\n%1")
                           .arg(error.text()));
    }
    return result;
}

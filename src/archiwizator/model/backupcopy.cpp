/*
 * Turns the configured folders into one ZIP that gets its final name only after it has been read
 * back. The collected items are streamed one by one into a temporary file in the target folder,
 * and a list of what went in, with sizes and checksums, is kept in memory. That list is then
 * compared with what an inspection of the finished file finds, and a rename to a free name ends
 * the work. makeCopy wraps this with a check of the target before and a register entry after.
 * Writing and reading back each count as half of the progress.
 */
#include "archiwizator/model/backupcopy.h"

#include "archiwizator/model/archiveinspection.h"
#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/archiveregister.h"
#include "archiwizator/model/backupnames.h"
#include "archiwizator/model/backupsource.h"
#include "archiwizator/model/copyreader.h"
#include "archiwizator/model/usualpermissions.h"
#include "archiwizator/model/zipfile.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/files/regularfile.h"
#include "shared/model/files/staletemporaries.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// One entry as it was sent to the archive. The list keeps the order of writing, because verify
// compares by position and not by name.
struct Written {
    QString name;
    bool folder;
    qint64 size;
    quint32 crc;
};

AppError verifyFailure(const QString& path, const QString& what) {
    return AppError(QStringLiteral("Sprawdzenie kopii %1 nie powiodło się: %2. Kopia nie została zapisana.")
                        .arg(QDir::toNativeSeparators(path), what));
}

Written writeFile(ZipWriter& writer, const SourceItem& item, ProgressCounter& counter) {
    const files::Descriptor source = files::openForReading(item.path);
    // Asked of the open descriptor rather than the path, so the size belongs to the very file that
    // is read below even if the path is replaced meanwhile.
    struct stat opened {};
    if (::fstat(source.get(), &opened) != 0)
        throw IoError(IoError::DiskRead, item.path);
    // The size the entry declares is the size at opening; a file that changes
    // meanwhile would make the copy disagree with itself.
    const qint64 size = opened.st_size;
    writer.beginFile(item.name, size, item.modified);
    quint32 crc = crc32Update(0, nullptr, 0);
    qint64 left = size;
    // Takes exactly the declared number of bytes. Data appended after opening is not asked for,
    // while a file cut from 100 to 60 bytes runs dry with left = 40 and ends the copy with an
    // error.
    while (left > 0) {
        const QByteArray chunk = files::readUpTo(source, std::min<qint64>(left, zipChunk), item.path);
        if (chunk.isEmpty())
            throw AppError(QStringLiteral("Plik %1 zmienił się lub nie daje się odczytać podczas kopiowania.")
                               .arg(QDir::toNativeSeparators(item.path)));
        writer.write(chunk.constData(), chunk.size());
        crc = crc32Update(crc, chunk.constData(), chunk.size());
        left -= chunk.size();
        counter.advance(chunk.size());
    }
    // An empty file never enters the loop, so without this call it would pass without touching the
    // counter.
    counter.advance(0);
    return {item.name, false, size, crc};
}

// Reads the copy back with the rules a restore applies, so that a copy called
// verified is one our restore takes, and compares it entry by entry with what was
// written.
void verify(const ArchiveConfig& config, const QString& path, const std::vector<Written>& written,
            const QByteArray& password, const Progress& progress) {
    ArchiveContents back;
    try {
        // Handlers are tried in order, so the refusal, which can name the entry and the reason,
        // stands before the general one.
        back = inspectArchive(path, config, progress, Inspection::ForVerification, password);
    } catch (const ArchiveRefused& refusal) {
        throw verifyFailure(path, QStringLiteral("pozycja \"%1\" %2, więc kopii nie dałoby się przywrócić")
                                      .arg(refusal.entry(), refusal.reason()));
    } catch (const AppError& damaged) {
        throw AppError(damaged.text() + QStringLiteral("\nKopia nie została zapisana."));
    }
    // Runs to the longer of the two lists so that a missing and a surplus entry are both noticed:
    // with 3 written and 2 read back, i = 2 reports the third as missing.
    for (size_t i = 0; i < std::max(back.items.size(), written.size()); ++i) {
        if (i >= back.items.size())
            throw verifyFailure(path, QStringLiteral("brak pozycji %1").arg(written[i].name));
        const ArchiveContents::Item& got = back.items[i];
        if (i >= written.size())
            throw verifyFailure(path, QStringLiteral("nadmiarowa pozycja %1").arg(got.name));
        const Written& expected = written[i];
        // Name and kind are compared before the content, so a size or checksum message is about
        // the right file and not about a shifted list.
        if (got.name != expected.name || got.folder != expected.folder)
            throw verifyFailure(path, QStringLiteral("pozycja %1 zamiast %2").arg(got.name, expected.name));
        if (got.size != expected.size || got.crc != expected.crc)
            throw verifyFailure(path, QStringLiteral("treść pliku %1 różni się od oryginału").arg(expected.name));
    }
}

}  // namespace

CreatedArchive writeVerifiedArchive(const ArchiveConfig& config, const QString& folder, const QString& fileName,
                                    const Progress& progress, const QByteArray& password) {
    const QFileInfo target(folder);
    if (!target.isDir())
        throw AppError(QStringLiteral("Folder docelowy %1 nie istnieje.").arg(QDir::toNativeSeparators(folder)));

    const std::vector<SourceItem> items = collectSources(config, ArchiveRegister(config.programFolder));
    CreatedArchive created;
    for (const SourceItem& item : items) {
        created.bytes += item.size;
        created.files += item.folder ? 0 : 1;
    }
    // The total is twice the source size: for 10 MB of files, writing moves the count from 0 to 10
    // and the read-back from 10 to 20.
    ProgressCounter counter(progress, 2 * created.bytes);

    staletemporaries::removeStale(folder, staletemporaries::copyPattern(), QDateTime::currentDateTime());
    QTemporaryFile temporary(QDir(folder).filePath(QStringLiteral("kopia-laurex-XXXXXX.tmp")));
    if (!temporary.open())
        throw IoError::fromErrno(errno, folder, IoError::DiskWrite);
    staletemporaries::hold(temporary.handle());
    std::vector<Written> written;
    {
        const QString shownPath = QDir(folder).filePath(fileName);
        // Declared before writer because writer's callback refers to it; locals are destroyed in
        // reverse order, so the envelope outlives its user even when an exception leaves this
        // block.
        std::optional<ZipWriter> envelope;
        std::optional<ZipWriter> writer;
        if (password.isEmpty()) {
            writer.emplace(temporary.handle(), shownPath);
        } else {
            // The inner ZIP is never a file of its own: each piece the writer produces goes
            // straight into the single encrypted entry of the envelope.
            envelope.emplace(temporary.handle(), shownPath, password);
            envelope->beginStream(envelopeEntryName, QDateTime::currentDateTime());
            writer.emplace([&envelope](const char* data, qint64 size) { envelope->write(data, size); }, shownPath);
        }
        for (const SourceItem& item : items) {
            if (item.folder) {
                writer->addFolder(item.name, item.modified);
                // A folder has no content, so it is expected back with size 0 and the checksum of
                // no data.
                written.push_back({item.name, true, 0, crc32Update(0, nullptr, 0)});
            } else {
                written.push_back(writeFile(*writer, item, counter));
            }
        }
        // The inner archive must be closed first, since its closing part still has to pass through
        // the envelope's open entry.
        writer->close();
        if (envelope)
            envelope->close();
    }
    // flush empties Qt's buffer and fsync forces the data to the disk, so the final name is never
    // given to content that is still only in memory. QTemporaryFile creates its file for the owner
    // alone, hence the change of permissions.
    if (!temporary.flush() || ::fsync(temporary.handle()) != 0 || !giveUsualPermissions(temporary))
        throw IoError(IoError::DiskWrite, temporary.fileName());
    // The file gets its name only now (it may have been made unnamed); the user may
    // stop here too, before the read-back starts.
    const QString unverified = temporary.fileName();
    counter.advance(0);
    // The read-back is the second half of the work.
    const Progress readBack = [&](qint64 done, qint64) {
        // The inspection counts in its own terms, so its figure is capped at the second half: with
        // 100 source bytes, a done of 130 is shown as 200 of 200. Without a progress function the
        // answer is true.
        return !progress || progress(created.bytes + std::min(done, created.bytes), 2 * created.bytes);
    };
    verify(config, unverified, written, password, readBack);

    created.path = backupnames::claimFreePath(folder, fileName, [&temporary](const QString& candidate) {
        // Qt's rename never replaces an existing file.
        if (temporary.rename(candidate))
            return true;
        // A taken name returns false, which leads to the next number. Any other failure must
        // throw, because a new number would not cure it. The link test is needed since exists() is
        // false for a link whose target is gone.
        if (QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink())
            return false;
        throw AppError(QStringLiteral("Nie można nadać kopii nazwy %1: %2.")
                           .arg(QDir::toNativeSeparators(candidate), temporary.errorString()));
    });
    // Until here any exception lets the destructor delete the file; from now on it is the finished
    // copy and must stay.
    temporary.setAutoRemove(false);
    return created;
}

bool isInsideProgramFolder(const ArchiveConfig& config, const QString& folder) {
    const QString programFolder = QFileInfo(config.programFolder).canonicalFilePath();
    const QString candidate = QFileInfo(folder).canonicalFilePath();
    // A canonical path is empty when the folder does not exist, and then nothing can be said to
    // lie inside anything.
    if (programFolder.isEmpty() || candidate.isEmpty())
        return false;
    // The added slash keeps a neighbour out: "/dane/program2" starts with "/dane/program" but not
    // with "/dane/program/".
    return candidate.compare(programFolder, Qt::CaseInsensitive) == 0 ||
           candidate.startsWith(programFolder + QLatin1Char('/'), Qt::CaseInsensitive);
}

CreatedArchive makeCopy(const ArchiveConfig& config, const QString& targetFolder, const QDateTime& when,
                        const Progress& progress, const QByteArray& password) {
    if (isInsideProgramFolder(config, targetFolder))
        throw AppError(QStringLiteral("Folder %1 leży w folderze programu. Kopia musi trafić poza niego, "
                                      "najlepiej na inny nośnik (pendrive, dysk sieciowy).")
                           .arg(QDir::toNativeSeparators(targetFolder)));
    const CreatedArchive created =
        writeVerifiedArchive(config, targetFolder, backupnames::copyName(when), progress, password);
    // The archive already has its final name at this point, so a register failure is reported with
    // the archive's path and the archive is kept.
    try {
        ArchiveRegister(config.programFolder)
            .addCopy({when, false, created.path, created.files, created.bytes, !password.isEmpty()});
    } catch (const AppError& error) {
        throw AppError(QStringLiteral("Kopia %1 została zapisana i sprawdzona, ale nie udało się dopisać jej do "
                                      "rejestru archiwizacji.\n%2")
                           .arg(QDir::toNativeSeparators(created.path), error.text()));
    }
    return created;
}

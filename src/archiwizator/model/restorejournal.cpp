/*
 * Keeps the record of a restore in progress and uses it to complete or undo a run that was killed.
 * The journal has a direction: going forward, the staged files still waiting are renamed into
 * place; going back, the first `renamed` steps are undone and the rest of the staged files
 * deleted. finishUnfinished takes the lock, reads the journal and picks the way, falling back to
 * rollBack when going forward fails. The journal is removed as the last act of either way, so a
 * kill in between leaves it to be worked through again.
 */
#include "archiwizator/model/restorejournal.h"

#include "archiwizator/model/archiveinspection.h"
#include "archiwizator/model/fieldlines.h"
#include "archiwizator/model/zipfile.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/files/readwhole.h"
#include "shared/model/files/recordfile.h"
#include "shared/model/files/staletemporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <map>

namespace restorejournal {
namespace {

const QString journalName = QStringLiteral("archiwizator_przywracanie.dat");
// Far more than the lines of any restore a program folder holds.
constexpr qint64 largestJournal = 256 * 1024 * 1024;

QString journalPath(const QString& programFolder) { return programFolder + QLatin1Char('/') + journalName; }

QString lockPath(const QString& programFolder) { return programFolder + QStringLiteral("/archiwizator.lock"); }

bool renameOnto(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A rename already done leaves no staged file and a file in its place; renames go
// in order.
size_t renamedCount(const Journal& journal) {
    // The journal going forward holds no count, so it is read from the disk. With five steps and a
    // kill after two renames, staged files 0 and 1 are gone and file 2 is still there, which gives
    // 2. A step with both files missing also ends the count.
    size_t renamed = 0;
    while (renamed < journal.steps.size() && !QFileInfo::exists(journal.steps[renamed].staged) &&
           QFileInfo::exists(journal.steps[renamed].destination))
        ++renamed;
    return renamed;
}

// One lost staged file is enough to make going forward impossible; finishUnfinished then turns
// back.
bool remainingAreStaged(const Journal& journal, size_t renamed) {
    for (size_t i = renamed; i < journal.steps.size(); ++i)
        if (!QFileInfo(journal.steps[i].staged).isFile())
            return false;
    return true;
}

// The kinds of line; "K", "Z" and "N" are as old as the journal, so one written
// before it learnt its direction reads as going forward.
const QString copiesLine = QStringLiteral("K");
const QString replacingLine = QStringLiteral("Z");
const QString newFileLine = QStringLiteral("N");
const QString createdFolderLine = QStringLiteral("U");
const QString stagingFolderLine = QStringLiteral("T");
// Carries the number of renames to undo in its second field; its presence alone sets the
// direction.
const QString backLine = QStringLiteral("W");

// Each kind of line is written with three fields, some of them empty, because lines with another
// number of fields are passed over here. Steps keep the order of their lines, which is the order
// of the renames.
Journal parse(const QByteArray& text) {
    Journal journal;
    for (const QStringList& line : fieldlines::parse(text, 3)) {
        if (line[0] == copiesLine)
            journal.archive = line[1], journal.safetyCopy = line[2];
        else if (line[0] == replacingLine || line[0] == newFileLine)
            journal.steps.push_back({line[1], line[2], line[0] == replacingLine});
        else if (line[0] == createdFolderLine)
            journal.createdFolders << line[1];
        else if (line[0] == stagingFolderLine)
            journal.stagingFolders << line[1];
        else if (line[0] == backLine)
            journal.back = true, journal.renamed = line[1].toULongLong();
    }
    // Keeps the loops of rollBack within the steps: a count of 7 with 5 steps becomes 5. Text that
    // is no number has already become 0.
    journal.renamed = std::min(journal.renamed, journal.steps.size());
    return journal;
}

// Writes the safety copy's version of each file over its place.
void putBackFromSafetyCopy(const QString& safetyCopy, std::map<QString, QString> destinations) {
    // With nothing to put back the safety copy is not opened, which matters when a restore stopped
    // before it had one.
    if (destinations.empty())
        return;
    ZipReader reader(safetyCopy);
    ZipEntry entry;
    std::vector<char> buffer(zipChunk);
    // Goes through the copy once and strikes off each file put back, so it can stop early, and
    // whatever is left at the end was not in the copy.
    while (!destinations.empty() && reader.next(entry)) {
        const auto found = destinations.find(entryPath(entry));
        if (found == destinations.end() || entry.kind != ZipEntry::Kind::File)
            continue;
        const QString destination = found->second;
        // Written beside the file and renamed over it, so a kill leaves either the restored or the
        // earlier version whole. Doing it again at the next start gives the same result.
        QTemporaryFile file(QFileInfo(destination).absoluteDir().filePath(QStringLiteral(".archiwizator-XXXXXX")));
        if (!file.open())
            throw IoError::fromErrno(errno, destination, IoError::DiskWrite);
        while (const qint64 got = reader.read(buffer.data(), zipChunk))
            if (file.write(buffer.data(), got) != got)
                throw IoError(IoError::DiskWrite, destination);
        // The file in place came from the restore, with the old file's permissions.
        if (!file.flush() || ::fsync(file.handle()) != 0 || !file.setPermissions(QFile::permissions(destination)))
            throw IoError(IoError::DiskWrite, destination);
        file.setFileTime(entry.modified, QFileDevice::FileModificationTime);
        if (!renameOnto(file.fileName(), destination))
            throw IoError::fromErrno(errno, destination, IoError::DiskWrite);
        // Turned off after the rename, so that a failed rename still has the temporary file
        // removed.
        file.setAutoRemove(false);
        destinations.erase(found);
    }
    if (!destinations.empty())
        throw AppError(QStringLiteral("w kopii zabezpieczającej brak pliku %1")
                           .arg(QDir::toNativeSeparators(destinations.begin()->first)));
}

// Temporary files of the restore or of its undoing that a kill left: only the
// restore writes such names there, and it holds the lock meanwhile.
void removeStagedFiles(const Journal& journal) {
    // Looks in folders, not for listed names, because a journal written before staging has no
    // steps yet. The steps add their own folders, which covers a journal without any folder lines.
    QSet<QString> folders(journal.createdFolders.begin(), journal.createdFolders.end());
    folders.unite(QSet<QString>(journal.stagingFolders.begin(), journal.stagingFolders.end()));
    for (const Step& step : journal.steps)
        folders.insert(QFileInfo(step.destination).absolutePath());
    const QDateTime now = QDateTime::currentDateTime();
    for (const QString& folder : folders)
        staletemporaries::removeStale(folder, staletemporaries::stagedPattern(), now);
}

}  // namespace

// Writes the journal anew from the whole object. The safety copy's field is empty as long as the
// copy has not been made.
void write(const QString& programFolder, const Journal& journal) {
    std::vector<QStringList> lines{{copiesLine, journal.archive, journal.safetyCopy}};
    if (journal.back)
        lines.push_back({backLine, QString::number(journal.renamed), QString()});
    for (const QString& folder : journal.createdFolders)
        lines.push_back({createdFolderLine, folder, QString()});
    for (const QString& folder : journal.stagingFolders)
        lines.push_back({stagingFolderLine, folder, QString()});
    for (const Step& step : journal.steps)
        lines.push_back({step.replaces ? replacingLine : newFileLine, step.staged, step.destination});
    recordfile::write(journalPath(programFolder), fieldlines::join(lines));
}

void remove(const QString& programFolder) { QFile::remove(journalPath(programFolder)); }

void rollBack(const QString& programFolder, Journal journal, size_t renamed) {
    // The direction and count must be on disk before anything is undone. Deleting the staged file
    // of a step that was to replace a file would make that step look renamed to renamedCount, and
    // the next start would count wrongly. A journal that already says the same is not written
    // again.
    if (!journal.back || journal.renamed != renamed) {
        journal.back = true;
        journal.renamed = renamed;
        write(programFolder, journal);
    }
    std::map<QString, QString> fromSafetyCopy;  // entry name to destination
    // Replaced files alone have an earlier version to fetch. The key is the path inside the
    // program folder: "/p/dane/a.txt" with "/p" gives "dane/a.txt", the name looked for in the
    // copy.
    for (size_t i = 0; i < renamed; ++i)
        if (journal.steps[i].replaces)
            fromSafetyCopy[journal.steps[i].destination.mid(programFolder.size() + 1)] = journal.steps[i].destination;
    try {
        // Comes before the deletions. If it throws, the journal stays, and the next start repeats
        // the undoing with the same count.
        putBackFromSafetyCopy(journal.safetyCopy, fromSafetyCopy);
    } catch (const AppError& error) {
        throw AppError(QStringLiteral("Nie udało się przywrócić poprzedniego stanu danych z kopii zabezpieczającej "
                                      "%1: %2.\nFolder programu zawiera częściowo pliki z kopii %3. Archiwizator "
                                      "spróbuje ponownie przy następnym uruchomieniu.")
                           .arg(QDir::toNativeSeparators(journal.safetyCopy), error.text(),
                                QDir::toNativeSeparators(journal.archive)));
    }
    // These places were empty before the restore, so the earlier state is that the file is not
    // there.
    for (size_t i = 0; i < renamed; ++i)
        if (!journal.steps[i].replaces)
            QFile::remove(journal.steps[i].destination);
    for (size_t i = renamed; i < journal.steps.size(); ++i)
        QFile::remove(journal.steps[i].staged);
    removeStagedFiles(journal);
    // Backwards, since a parent is listed before its children and rmdir takes only empty folders.
    // A folder that has got other contents meanwhile stays.
    for (auto folder = journal.createdFolders.crbegin(); folder != journal.createdFolders.crend(); ++folder)
        QDir().rmdir(*folder);
    remove(programFolder);
}

Lock::Lock(const QString& programFolder) : lock_(lockPath(programFolder)) {
    lock_.setStaleLockTime(0);  // only a lock of a process that is gone is taken over
    // Does not wait: a restore that is still running makes this false at once.
    taken_ = lock_.tryLock(0);
}

// Returns a message for the user, or an empty text when there was nothing to finish or the lock is
// held. Errors of reading the journal or of rollBack are not caught here.
QString finishUnfinished(const QString& programFolder) {
    const QString path = journalPath(programFolder);
    const bool journalLeft = QFileInfo::exists(path);
    // A lock a killed run left behind goes with taking it over.
    if (!journalLeft && !QFileInfo::exists(lockPath(programFolder)))
        return {};
    const Lock lock(programFolder);
    if (!lock.taken())
        return {};  // the restore that wrote it is still running
    // A run killed while it wrote the journal.
    staletemporaries::removeStale(programFolder, staletemporaries::recordPatternOf(journalName),
                                  QDateTime::currentDateTime());
    if (!journalLeft)
        return {};
    const Journal journal = parse(files::readWhole(path, largestJournal));
    // A safety copy killed while it was being written.
    staletemporaries::removeStale(QFileInfo(programFolder).absolutePath(), staletemporaries::copyPattern(),
                                  QDateTime::currentDateTime());
    const QString archive = QDir::toNativeSeparators(journal.archive);
    const QString safetyCopy = QDir::toNativeSeparators(journal.safetyCopy);
    if (journal.back) {
        rollBack(programFolder, journal, journal.renamed);
        // A count of zero is also what a restore writes before staging, so this covers a run
        // killed while it was making the safety copy or its staged files.
        if (journal.renamed == 0)
            return QStringLiteral(
                       "Przywracanie danych z kopii %1 zostało przerwane, zanim zastąpiło jakikolwiek plik: dane są "
                       "takie jak przed nim, a jego pliki tymczasowe usunięto.")
                .arg(archive);
        return QStringLiteral(
                   "Cofanie przywracania danych z kopii %1 zostało przerwane przed końcem. Dokończono je teraz: "
                   "przywrócono stan danych sprzed przywracania z kopii zabezpieczającej %2.")
            .arg(archive, safetyCopy);
    }
    // With five steps and two already renamed, the loop goes on from step 2 and reaches 5. If step
    // 3 cannot be renamed, it stops at 3, and rollBack below undoes steps 0 to 2.
    size_t renamed = renamedCount(journal);
    if (remainingAreStaged(journal, renamed)) {
        for (; renamed < journal.steps.size(); ++renamed)
            if (!renameOnto(journal.steps[renamed].staged, journal.steps[renamed].destination))
                break;
        if (renamed == journal.steps.size()) {
            // Before the journal is removed, because its folder lists are what tells where
            // leftovers may lie.
            removeStagedFiles(journal);
            remove(programFolder);
            return QStringLiteral(
                       "Przywracanie danych z kopii %1 zostało przerwane przed końcem. Dokończono je "
                       "teraz: wszystkie pliki z kopii są na swoich miejscach.")
                .arg(archive);
        }
    }
    // Reached when a staged file is missing or a rename failed; `renamed` then includes the
    // renames this run has just done.
    rollBack(programFolder, journal, renamed);
    return QStringLiteral(
               "Przywracanie danych z kopii %1 zostało przerwane przed końcem i nie dało się go "
               "dokończyć. Przywrócono stan danych sprzed niego z kopii zabezpieczającej %2.")
        .arg(archive, safetyCopy);
}

}  // namespace restorejournal

#include "archiwizator/model/restorejournal.h"

#include "archiwizator/model/archiveinspection.h"
#include "archiwizator/model/fieldlines.h"
#include "archiwizator/model/zipfile.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/files/readwhole.h"
#include "shared/model/files/recordfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>
#include <cstdio>
#include <map>

namespace restorejournal {
namespace {

const QString journalName = QStringLiteral("archiwizator_przywracanie.dat");
// Far more than the lines of any restore a program folder holds.
constexpr qint64 largestJournal = 256 * 1024 * 1024;

QString journalPath(const QString& programFolder) { return programFolder + QLatin1Char('/') + journalName; }

bool renameOnto(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A rename already done leaves no staged file; renames go in order.
size_t renamedCount(const Journal& journal) {
    size_t renamed = 0;
    while (renamed < journal.steps.size() && !QFileInfo::exists(journal.steps[renamed].staged))
        ++renamed;
    return renamed;
}

bool remainingAreStaged(const Journal& journal, size_t renamed) {
    for (size_t i = renamed; i < journal.steps.size(); ++i)
        if (!QFileInfo(journal.steps[i].staged).isFile())
            return false;
    return true;
}

Journal parse(const QByteArray& text) {
    Journal journal;
    for (const QStringList& line : fieldlines::parse(text, 3)) {
        if (line[0] == QLatin1String("K"))
            journal.archive = line[1], journal.safetyCopy = line[2];
        else if (line[0] == QLatin1String("Z") || line[0] == QLatin1String("N"))
            journal.steps.push_back({line[1], line[2], line[0] == QLatin1String("Z")});
    }
    return journal;
}

// Writes the safety copy's version of each file over its place.
void putBackFromSafetyCopy(const QString& safetyCopy, std::map<QString, QString> destinations) {
    if (destinations.empty())
        return;
    ZipReader reader(safetyCopy);
    ZipEntry entry;
    std::vector<char> buffer(zipChunk);
    while (!destinations.empty() && reader.next(entry)) {
        const auto found = destinations.find(entryPath(entry));
        if (found == destinations.end() || entry.kind != ZipEntry::Kind::File)
            continue;
        const QString destination = found->second;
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
        file.setAutoRemove(false);
        destinations.erase(found);
    }
    if (!destinations.empty())
        throw AppError(QStringLiteral("w kopii zabezpieczającej brak pliku %1")
                           .arg(QDir::toNativeSeparators(destinations.begin()->first)));
}

}  // namespace

void write(const QString& programFolder, const Journal& journal) {
    std::vector<QStringList> lines{{QStringLiteral("K"), journal.archive, journal.safetyCopy}};
    for (const Step& step : journal.steps)
        lines.push_back({step.replaces ? QStringLiteral("Z") : QStringLiteral("N"), step.staged, step.destination});
    recordfile::write(journalPath(programFolder), fieldlines::join(lines));
}

void remove(const QString& programFolder) { QFile::remove(journalPath(programFolder)); }

void rollBack(const QString& programFolder, const Journal& journal) {
    const size_t renamed = renamedCount(journal);
    std::map<QString, QString> fromSafetyCopy;  // entry name to destination
    for (size_t i = 0; i < renamed; ++i)
        if (journal.steps[i].replaces)
            fromSafetyCopy[journal.steps[i].destination.mid(programFolder.size() + 1)] = journal.steps[i].destination;
    try {
        putBackFromSafetyCopy(journal.safetyCopy, fromSafetyCopy);
    } catch (const AppError& error) {
        throw AppError(QStringLiteral("Nie udało się przywrócić poprzedniego stanu danych z kopii zabezpieczającej "
                                      "%1: %2.\nFolder programu zawiera częściowo pliki z kopii %3. Archiwizator "
                                      "spróbuje ponownie przy następnym uruchomieniu.")
                           .arg(QDir::toNativeSeparators(journal.safetyCopy), error.text(),
                                QDir::toNativeSeparators(journal.archive)));
    }
    for (size_t i = 0; i < renamed; ++i)
        if (!journal.steps[i].replaces)
            QFile::remove(journal.steps[i].destination);
    for (size_t i = renamed; i < journal.steps.size(); ++i)
        QFile::remove(journal.steps[i].staged);
}

Lock::Lock(const QString& programFolder) : lock_(programFolder + QStringLiteral("/archiwizator.lock")) {
    lock_.setStaleLockTime(0);  // only a lock of a process that is gone is taken over
    taken_ = lock_.tryLock(0);
}

QString finishUnfinished(const QString& programFolder) {
    const QString path = journalPath(programFolder);
    if (!QFileInfo::exists(path))
        return {};
    const Lock lock(programFolder);
    if (!lock.taken())
        return {};  // the restore that wrote it is still running
    const Journal journal = parse(files::readWhole(path, largestJournal));
    const QString archive = QDir::toNativeSeparators(journal.archive);
    size_t renamed = renamedCount(journal);
    if (remainingAreStaged(journal, renamed)) {
        for (; renamed < journal.steps.size(); ++renamed)
            if (!renameOnto(journal.steps[renamed].staged, journal.steps[renamed].destination))
                break;
        if (renamed == journal.steps.size()) {
            remove(programFolder);
            return QStringLiteral(
                       "Przywracanie danych z kopii %1 zostało przerwane przed końcem. Dokończono je "
                       "teraz: wszystkie pliki z kopii są na swoich miejscach.")
                .arg(archive);
        }
    }
    rollBack(programFolder, journal);
    remove(programFolder);
    return QStringLiteral(
               "Przywracanie danych z kopii %1 zostało przerwane przed końcem i nie dało się go "
               "dokończyć. Przywrócono stan danych sprzed niego z kopii zabezpieczającej %2.")
        .arg(archive, QDir::toNativeSeparators(journal.safetyCopy));
}

}  // namespace restorejournal

/*
 * Reads an archive through to its end without writing any of it, and either returns a summary of
 * its contents or throws at the first entry that breaks a rule. Each entry passes the checks on
 * kind, name, configured folder and repetition before its data is unpacked, and its size is
 * checked again while unpacking. Clashes between files and folders wait until all entries are
 * known. Checks work on the path from entryPath, while messages inside the loop show the name as
 * stored.
 */
#include "archiveinspection.h"

#include "archiveconfig.h"
#include "backupnames.h"
#include "core/apperror.h"
#include "zipfile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>
#include <set>

namespace {

// Deflate never packs more than about 1:1032, so an archive that claims or gives
// more is a decompression bomb, not a copy.
constexpr qint64 packLimit = 1100;

AppError refused(const QString& archivePath, const QString& entry, const QString& reason) {
    return AppError(QStringLiteral("Archiwum %1 nie może zostać przywrócone: pozycja \"%2\" %3.\n"
                                   "Żaden plik nie został zmieniony.")
                        .arg(QDir::toNativeSeparators(archivePath), entry, reason));
}

// The reason a name may not be written, or an empty text.
QString nameProblem(const QString& name) {
    // A drive letter counts even with no slash after it, so "C:a.txt" is refused as well.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.startsWith(QLatin1Char('/')) || drive.match(name).hasMatch())
        return QStringLiteral("ma ścieżkę bezwzględną");
    for (const QString& part : name.split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            return QStringLiteral("wychodzi poza folder programu (\"..\")");
        // An empty part comes from an empty name, a doubled slash as in "Wzory//a", or a slash
        // left at the end.
        if (part.isEmpty() || part == QLatin1String("."))
            return QStringLiteral("ma nieprawidłową nazwę");
        for (const QChar c : part)
            if (c.unicode() < 0x20)
                return QStringLiteral("ma nieprawidłową nazwę");
    }
    return {};
}

// The folder itself or anything below it.
bool liesIn(const QString& name, const ArchiveConfig::Folder& configured) {
    return name.compare(configured.relative, Qt::CaseInsensitive) == 0 ||
           name.startsWith(configured.relative + QLatin1Char('/'), Qt::CaseInsensitive);
}

// A folder entry has no file name to hold against a mask, so lying in a configured folder is
// enough; a file must also satisfy folderOf.
bool coveredByConfig(const ArchiveConfig& config, const QString& name, bool folder) {
    if (!folder)
        return config.folderOf(name) != nullptr;
    return std::any_of(config.folders.begin(), config.folders.end(),
                       [&](const ArchiveConfig::Folder& configured) { return liesIn(name, configured); });
}

}  // namespace

ArchiveContents inspectArchive(const QString& archivePath, const ArchiveConfig& config, const Progress& progress) {
    ZipReader reader(archivePath);
    // The limit holds for the running total of all entries, not for each alone: an archive of
    // 1,000 bytes may unpack to 1,100,000 at most.
    const qint64 limit = packLimit * reader.archiveSize();
    // Every file is written beside its old version before any replaces it.
    const qint64 room = QStorageInfo(config.programFolder).bytesAvailable();
    const auto checkSize = [&](const QString& shown, qint64 size) {
        if (size > limit)
            throw refused(archivePath, shown, QStringLiteral("ma rozmiar daleko większy niż całe archiwum"));
        // A negative room means that the free space is unknown, and then only the limit above
        // applies.
        if (room >= 0 && size > room)
            throw refused(archivePath, shown, QStringLiteral("nie zmieści się w wolnym miejscu na dysku"));
    };
    // How much the archive unpacks to is known only at its end.
    ProgressCounter counter(progress, 0);
    ArchiveContents contents;
    std::set<QString> seen;
    std::set<QString> folders;  // every folder some entry lies in
    std::vector<char> buffer(zipChunk);
    ZipEntry entry;
    while (reader.next(entry)) {
        const QString shown = entry.name;
        if (entry.kind == ZipEntry::Kind::Other)
            throw refused(archivePath, shown, QStringLiteral("jest dowiązaniem lub plikiem specjalnym"));
        const QString name = entryPath(entry);
        if (const QString problem = nameProblem(name); !problem.isEmpty())
            throw refused(archivePath, shown, problem);
        const bool folder = entry.kind == ZipEntry::Kind::Folder;
        if (!coveredByConfig(config, name, folder))
            throw refused(archivePath, shown, QStringLiteral("leży poza archiwizowanymi folderami"));
        // Case is folded because "Wzory/A.wmf" and "wzory/a.wmf" are one file on a disk that
        // ignores case.
        if (!seen.insert(name.toCaseFolded()).second)
            throw refused(archivePath, shown, QStringLiteral("powtarza się"));
        // A declared size that is too big is refused before unpacking; the loop below checks the
        // real count after each chunk, since the declaration may be absent or false.
        if (entry.sizeKnown)
            checkSize(shown, contents.bytes + entry.size);

        qint64 size = 0;
        while (const qint64 got = reader.read(buffer.data(), zipChunk)) {
            size += got;
            checkSize(shown, contents.bytes + size);
            counter.advance(0);
        }
        if (entry.sizeKnown && size != entry.size)
            throw refused(archivePath, shown, QStringLiteral("ma inny rozmiar niż podany w archiwum"));

        const QString folded = name.toCaseFolded();
        // Collects each parent, longest first: "wzory/stare/a.wmf" adds "wzory/stare", then
        // "wzory". The loop ends when no slash is left.
        for (qsizetype cut = folded.lastIndexOf(QLatin1Char('/')); cut > 0;
             cut = folded.lastIndexOf(QLatin1Char('/'), cut - 1))
            folders.insert(folded.left(cut));
        contents.items.push_back({name, folder, size, entry.modified});
        contents.bytes += size;
        contents.files += folder ? 0 : 1;
        if (!contents.date.isValid() || entry.modified > contents.date)
            contents.date = entry.modified;
    }
    // Done after the loop because the file "Wzory/a" may come before "Wzory/a/b", which makes
    // "Wzory/a" a folder too.
    for (const ArchiveContents::Item& item : contents.items)
        if (!item.folder && folders.count(item.name.toCaseFolded()))
            throw refused(archivePath, item.name, QStringLiteral("jest jednocześnie plikiem i folderem"));
    for (const ArchiveConfig::Folder& configured : config.folders)
        if (std::any_of(contents.items.begin(), contents.items.end(),
                        [&](const ArchiveContents::Item& item) { return liesIn(item.name, configured); }))
            contents.folders << configured.relative;
    // A time in the archive's own file name overrides the newest entry time gathered above.
    if (const auto named = backupnames::timeFromName(QFileInfo(archivePath).fileName()))
        contents.date = *named;
    return contents;
}

// "Wzory\" and "Wzory/" as folders both give "Wzory", so they count as a repetition. A file name
// ending in a slash keeps it, and nameProblem then refuses the empty last part.
QString entryPath(const ZipEntry& entry) {
    QString name = entry.name;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (entry.kind == ZipEntry::Kind::Folder && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name;
}

#include "archiwizator/model/archiveinspection.h"

#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/backupnames.h"
#include "archiwizator/model/copyreader.h"
#include "archiwizator/model/zipfile.h"
#include "shared/model/core/apperror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

#include <unistd.h>
#include <algorithm>
#include <climits>
#include <map>
#include <set>

namespace {

// Deflate never packs more than about 1:1032, so an archive that claims or gives
// more is a decompression bomb, not a copy.
constexpr qint64 packLimit = 1100;

// Limits of the file system that holds the program folder.
struct NameLimits {
    explicit NameLimits(const QString& programFolder) : folderBytes(QFile::encodeName(programFolder).size()) {
        const QByteArray path = QFile::encodeName(programFolder);
        const long name = ::pathconf(path.constData(), _PC_NAME_MAX);
        const long whole = ::pathconf(path.constData(), _PC_PATH_MAX);
        nameMax = name > 0 ? name : NAME_MAX;
        pathMax = whole > 0 ? whole : PATH_MAX;
    }

    // Why the file system cannot take the entry, or an empty text.
    QString problem(const QString& name) const {
        for (const QString& part : name.split(QLatin1Char('/'))) {
            const qint64 bytes = QFile::encodeName(part).size();
            if (bytes > nameMax)
                return QStringLiteral(
                           "ma nazwę dłuższą (%1 bajtów), niż przyjmuje system plików folderu programu "
                           "(%2)")
                    .arg(bytes)
                    .arg(nameMax);
        }
        // Each file is first written beside its place under a name of this length.
        const qint64 staged = QFile::encodeName(name.section(QLatin1Char('/'), 0, -2)).size() + 1 + stagedNameBytes;
        const qint64 bytes = folderBytes + 1 + std::max<qint64>(QFile::encodeName(name).size(), staged);
        if (bytes >= pathMax)
            return QStringLiteral("ma ścieżkę dłuższą (%1 bajtów), niż przyjmuje system plików folderu programu (%2)")
                .arg(bytes)
                .arg(pathMax - 1);
        return {};
    }

    static constexpr qint64 stagedNameBytes = 20;  // ".archiwizator-XXXXXX"
    qint64 folderBytes;
    qint64 nameMax;
    qint64 pathMax;
};

// The reason a name may not be written, or an empty text.
QString nameProblem(const QString& name) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (name.startsWith(QLatin1Char('/')) || drive.match(name).hasMatch())
        return QStringLiteral("ma ścieżkę bezwzględną");
    for (const QString& part : name.split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            return QStringLiteral("wychodzi poza folder programu (\"..\")");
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

// The configured folder a name lies in, the innermost when they nest.
const ArchiveConfig::Folder* configuredFolderOf(const ArchiveConfig& config, const QString& name) {
    const ArchiveConfig::Folder* found = nullptr;
    for (const ArchiveConfig::Folder& configured : config.folders)
        if (liesIn(name, configured) && (!found || configured.relative.size() > found->relative.size()))
            found = &configured;
    return found;
}

bool coveredByConfig(const ArchiveConfig& config, const QString& name, bool folder) {
    return folder ? configuredFolderOf(config, name) != nullptr : config.folderOf(name) != nullptr;
}

}  // namespace

ArchiveRefused::ArchiveRefused(const QString& archivePath, const QString& entry, const QString& reason)
    : AppError(QStringLiteral("Archiwum %1 nie może zostać przywrócone: pozycja \"%2\" %3.\n"
                              "Żaden plik nie został zmieniony.")
                   .arg(QDir::toNativeSeparators(archivePath), entry, reason)),
      entry_(entry), reason_(reason) {}

ArchiveContents inspectArchive(const QString& archivePath, const ArchiveConfig& config, const Progress& progress,
                               Inspection purpose, const QByteArray& password) {
    CopyReader reader(archivePath, password);
    const qint64 limit = packLimit * reader.archiveSize();
    // Every file is written beside its old version before any replaces it.
    const qint64 room =
        purpose == Inspection::ForRestore ? QStorageInfo(config.programFolder).bytesAvailable() : qint64(-1);
    const NameLimits limits(config.programFolder);
    const auto checkSize = [&](const QString& shown, qint64 size) {
        if (size > limit)
            throw ArchiveRefused(archivePath, shown, QStringLiteral("ma rozmiar daleko większy niż całe archiwum"));
        if (room >= 0 && size > room)
            throw ArchiveRefused(archivePath, shown, QStringLiteral("nie zmieści się w wolnym miejscu na dysku"));
    };
    // How much the archive unpacks to is known only at its end.
    ProgressCounter counter(progress, 0);
    ArchiveContents contents;
    std::map<QString, bool> seen;  // names so far, and whether each is a folder
    std::set<QString> folders;     // every folder some entry lies in
    std::vector<char> buffer(zipChunk);
    ZipEntry entry;
    while (reader.next(entry)) {
        const QString shown = entry.name;
        if (entry.kind == ZipEntry::Kind::Other)
            throw ArchiveRefused(archivePath, shown, QStringLiteral("jest dowiązaniem lub plikiem specjalnym"));
        const QString name = restoredName(config, entry);
        if (const QString problem = nameProblem(name); !problem.isEmpty())
            throw ArchiveRefused(archivePath, shown, problem);
        const bool folder = entry.kind == ZipEntry::Kind::Folder;
        if (!coveredByConfig(config, name, folder))
            throw ArchiveRefused(archivePath, shown, QStringLiteral("leży poza archiwizowanymi folderami"));
        if (const QString problem = limits.problem(name); !problem.isEmpty())
            throw ArchiveRefused(archivePath, shown, problem);
        if (const auto [earlier, first] = seen.emplace(name, folder); !first) {
            if (folder && earlier->second)
                continue;  // one folder, written again or in another case of its configured folder
            throw ArchiveRefused(archivePath, shown,
                                 name == entryPath(entry)
                                     ? QStringLiteral("powtarza się")
                                     : QStringLiteral("trafiłaby w miejsce innej pozycji (nazwa folderu %1 różni się "
                                                      "od niej tylko wielkością liter)")
                                           .arg(configuredFolderOf(config, name)->relative));
        }
        if (entry.sizeKnown)
            checkSize(shown, contents.bytes + entry.size);

        qint64 size = 0;
        quint32 crc = crc32Update(0, nullptr, 0);
        while (const qint64 got = reader.read(buffer.data(), zipChunk)) {
            size += got;
            crc = crc32Update(crc, buffer.data(), got);
            checkSize(shown, contents.bytes + size);
            counter.advance(got);
        }
        if (entry.sizeKnown && size != entry.size)
            throw ArchiveRefused(archivePath, shown, QStringLiteral("ma inny rozmiar niż podany w archiwum"));

        for (qsizetype cut = name.lastIndexOf(QLatin1Char('/')); cut > 0;
             cut = name.lastIndexOf(QLatin1Char('/'), cut - 1))
            folders.insert(name.left(cut));
        contents.items.push_back({name, folder, size, entry.modified, crc});
        contents.bytes += size;
        contents.files += folder ? 0 : 1;
        if (!contents.date.isValid() || entry.modified > contents.date)
            contents.date = entry.modified;
    }
    for (const ArchiveContents::Item& item : contents.items)
        if (!item.folder && folders.count(item.name))
            throw ArchiveRefused(archivePath, item.name, QStringLiteral("jest jednocześnie plikiem i folderem"));
    for (const ArchiveConfig::Folder& configured : config.folders)
        if (std::any_of(contents.items.begin(), contents.items.end(),
                        [&](const ArchiveContents::Item& item) { return liesIn(item.name, configured); }))
            contents.folders << configured.relative;
    if (const auto named = backupnames::timeFromName(QFileInfo(archivePath).fileName()))
        contents.date = *named;
    return contents;
}

QString restoredName(const ArchiveConfig& config, const ZipEntry& entry) {
    const QString name = entryPath(entry);
    const ArchiveConfig::Folder* configured = configuredFolderOf(config, name);
    return configured ? configured->relative + name.mid(configured->relative.size()) : name;
}

QString entryPath(const ZipEntry& entry) {
    QString name = entry.name;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (entry.kind == ZipEntry::Kind::Folder && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name;
}

/*
 * Turns the fixed-size configuration record into a program folder and a list of folder and mask
 * pairs, and tells which pair an archive entry falls under. Reading checks that the file exists
 * and has the exact size, then hands the bytes to fromRecord, which throws at the first bad slot;
 * a configuration it returns has at least one folder. Folder names are kept relative to the
 * program folder with forward slashes, the form folderOf expects of entry names.
 */
#include "archiveconfig.h"

#include "files/archiverfiles.h"
#include "files/programpath.h"
#include "files/readwhole.h"
#include "text/shortstring.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

using archiverfiles::configSize;
using archiverfiles::programFolderSlot;
constexpr int firstMaskSlot = 2;
constexpr int lastMaskSlot = 51;

QString slot(const QByteArray& record, int number) {
    return shortstring::read(record, archiverfiles::slotOffset(number), archiverfiles::slotCapacity);
}

// "C:\Dom\" becomes "C:/Dom". The trailing slash has to go because isInside adds its own; a lone
// "/" is kept so that the root does not turn into an empty path.
QString withSlashes(QString path) {
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

AppError damaged(const QString& reason) {
    return AppError(QStringLiteral("Plik konfiguracji archiwizator_config.dat jest uszkodzony: %1.\n"
                                   "Uruchom Edytor dyplomów, który zapisuje go na nowo.")
                        .arg(reason));
}

// The added slash keeps "Wzory2/a.wmf" from counting as inside "Wzory". The folder itself is not
// inside itself.
bool isInside(const QString& path, const QString& folder) {
    return path.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive);
}

}  // namespace

QStringList ArchiveConfig::folderNames() const {
    QStringList names;
    for (const Folder& folder : folders)
        names << folder.relative;
    return names;
}

// The first configured folder that takes the entry wins, and null means none does. With folder
// "Wzory" and mask "*.wmf", "Wzory/a.wmf" and "Wzory/stare/b.txt" are taken, but "Wzory/b.txt" is
// not.
const ArchiveConfig::Folder* ArchiveConfig::folderOf(const QString& entryName) const {
    for (const Folder& folder : folders) {
        if (!isInside(entryName, folder.relative))
            continue;
        const QString inside = entryName.mid(folder.relative.size() + 1);
        // The mask picks the files directly in the folder; sub-folders go whole.
        if (inside.contains(QLatin1Char('/')) || matchesMask(inside, folder.mask))
            return &folder;
    }
    return nullptr;
}

bool matchesMask(const QString& fileName, const QString& mask) {
    // Handled apart because, as a wildcard, "*.*" would demand a dot and miss a file named
    // "README".
    if (mask == QLatin1String("*.*") || mask == QLatin1String("*"))
        return true;
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(mask),
                                     QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
}

ArchiveConfig ArchiveConfig::read(const QString& configPath) {
    if (!QFileInfo::exists(configPath))
        throw AppError(QStringLiteral("Brak pliku konfiguracji archiwizator_config.dat w folderze %1.\n"
                                      "Uruchom archiwizator z folderu programu po uruchomieniu Edytora dyplomów.")
                           .arg(QDir::toNativeSeparators(QFileInfo(configPath).absolutePath())));
    const auto wrongSize = [](qint64 size) {
        return damaged(QStringLiteral("ma %1 bajtów zamiast %2").arg(size).arg(configSize));
    };
    QByteArray record;
    try {
        // A file over the limit arrives as an exception and a short one as a short array; both end
        // in the same message about the size.
        record = files::readWhole(configPath, configSize);
    } catch (const files::FileTooLarge& tooLarge) {
        throw wrongSize(tooLarge.size());
    }
    if (record.size() != configSize)
        throw wrongSize(record.size());
    return fromRecord(record);
}

ArchiveConfig ArchiveConfig::fromRecord(const QByteArray& record) {
    ArchiveConfig config;
    config.programFolder = withSlashes(slot(record, programFolderSlot));
    if (config.programFolder.isEmpty())
        throw damaged(QStringLiteral("nie podaje folderu programu"));
    if (!QFileInfo(config.programFolder).isAbsolute() || !QFileInfo(config.programFolder).isDir())
        throw damaged(
            QStringLiteral("folder programu %1 nie istnieje").arg(QDir::toNativeSeparators(config.programFolder)));

    for (int number = firstMaskSlot; number <= lastMaskSlot; ++number) {
        const QString text = withSlashes(slot(record, number));
        if (text.isEmpty())
            continue;
        const int cut = text.lastIndexOf(QLatin1Char('/'));
        const QString folder = text.left(cut);
        const QString mask = text.mid(cut + 1);
        if (!isInside(folder, config.programFolder) || mask.isEmpty())
            throw damaged(QStringLiteral("maska %1 nie wskazuje folderu w folderze programu").arg(text));
        const QString relative = folder.mid(config.programFolder.size() + 1);
        // The check above compares text only, so "C:/Dom/../Inny" would pass it.
        if (relative.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            throw damaged(QStringLiteral("maska %1 wychodzi poza folder programu").arg(text));
        // The name as it is on disk, since names are matched without regard to case.
        const QString onDisk = programpath::resolve(config.programFolder, relative);
        config.folders.push_back({onDisk.mid(config.programFolder.size() + 1), mask});
    }
    if (config.folders.empty())
        throw damaged(QStringLiteral("nie podaje żadnego folderu do archiwizacji"));
    return config;
}

#include "archiwizator/model/archiverconfig.h"

#include "shared/model/core/apperror.h"
#include "shared/model/files/programpath.h"
#include "shared/model/files/readwhole.h"
#include "shared/model/files/recordfile.h"
#include "shared/model/text/cp1250.h"
#include "shared/model/text/shortstring.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int slotCapacity = 200;
constexpr int slotSize = shortstring::fieldSize(slotCapacity);
constexpr int slotCount = 52;
static_assert(slotCount * slotSize == archiverconfig::recordSize);
constexpr int programFolderSlot = 52;
// Slot 1 names the program folder itself; slots 2 on name these of its folders, as
// "<program folder>\<folder>\*.*".
constexpr int programFolderOwnSlot = 1;
constexpr int firstMaskSlot = 2;
constexpr int lastMaskSlot = 51;

// Where slot `number` (from 1) starts in the record.
constexpr int slotOffset(int number) { return (number - 1) * slotSize; }

void putSlot(QByteArray& record, int number, const QString& text) {
    shortstring::write(record, slotOffset(number), slotCapacity, text);
}

QString slot(const QByteArray& record, int number) {
    return shortstring::read(record, slotOffset(number), slotCapacity);
}

// The folder a program folder slot of 1 stands for, besides the mask folders.
const QString fontFolder = QStringLiteral("FONT");

// "/"-separated, without empty or "." steps and without a trailing separator:
// "C:\\Laurex\\\\Admini\\.\\*.*" and "/home/x//Admini/*.*" alike.
QString normalised(const QString& path) {
    static const QRegularExpression separators(QStringLiteral("[\\\\/]+"));
    QStringList parts = path.split(separators);
    const bool absolute = !parts.isEmpty() && parts.first().isEmpty() && path.size() > 0;
    parts.removeAll(QString());
    parts.removeAll(QStringLiteral("."));
    return (absolute ? QStringLiteral("/") : QString()) + parts.join(QLatin1Char('/'));
}

// A text as long as the slot may have been cut by the editor.
bool mayBeCut(const QString& text) { return text.size() == slotCapacity; }

AppError damaged(const QString& reason) {
    return AppError(QStringLiteral("Plik konfiguracji archiwizator_config.dat jest uszkodzony: %1.\n"
                                   "Uruchom Edytor dyplomów, który zapisuje go na nowo.")
                        .arg(reason));
}

AppError tooLong(int number) {
    return AppError(QStringLiteral("Ścieżka folderu programu jest za długa: pole %1 pliku archiwizator_config.dat "
                                   "mieści najwyżej %2 znaków, więc zapisana w nim nazwa jest ucięta i nie wiadomo, "
                                   "który folder wskazuje. Przenieś dane do folderu o krótszej ścieżce.")
                        .arg(number)
                        .arg(slotCapacity));
}

bool isInside(const QString& path, const QString& folder) {
    return path.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive);
}

bool sameFolder(const QString& a, const QString& b) {
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

// The folder a mask the editor wrote but cut names: the editor's folder for that
// slot, when what is left agrees with it.
QString cutMaskFolder(const QString& text, const QString& programFolder, int number) {
    const int index = number - firstMaskSlot;
    if (index >= archiverconfig::maskFolders.size())
        throw tooLong(number);
    const QString folder = archiverconfig::maskFolders[index];
    const QString written = programFolder + QLatin1Char('/') + folder + QStringLiteral("/*.*");
    if (!written.startsWith(normalised(text), Qt::CaseInsensitive))
        throw tooLong(number);
    return folder;
}

}  // namespace

namespace archiverconfig {

QByteArray buildRecord(const QString& programFolder) {
    QByteArray record(recordSize, '\0');
    putSlot(record, programFolderOwnSlot, programFolder + QStringLiteral("\\"));
    for (int i = 0; i < maskFolders.size(); ++i)
        putSlot(record, firstMaskSlot + i, programFolder + QStringLiteral("\\%1\\*.*").arg(maskFolders[i]));
    putSlot(record, programFolderSlot, programFolder);
    return record;
}

void write(const QString& programFolder) {
    recordfile::write(programpath::resolve(programFolder, fileName), buildRecord(programFolder));
}

QString unstorableFolder(const QString& programFolder) {
    if (cp1250::canEncode(programFolder))
        return {};
    return QStringLiteral(
               "Nazwy folderu programu %1 nie można zapisać dla archiwizatora w pliku %2: zawiera znaki "
               "spoza strony kodowej Windows-1250. Aby robić kopie danych archiwizatorem, przenieś dane "
               "do folderu, którego nazwa ma tylko litery łacińskie (także polskie), cyfry i zwykłe "
               "znaki.")
        .arg(QDir::toNativeSeparators(programFolder), fileName);
}

}  // namespace archiverconfig

QStringList ArchiveConfig::folderNames() const {
    QStringList names;
    for (const Folder& folder : folders)
        names << folder.relative;
    return names;
}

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
    if (mask == QLatin1String("*.*") || mask == QLatin1String("*"))
        return true;
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(mask),
                                     QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
}

ArchiveConfig ArchiveConfig::read(const QString& configPath) {
    const QString holder = QFileInfo(configPath).absolutePath();
    if (!QFileInfo::exists(configPath))
        throw AppError(QStringLiteral("Brak pliku konfiguracji archiwizator_config.dat w folderze %1.\n"
                                      "Uruchom archiwizator z folderu programu po uruchomieniu Edytora dyplomów.")
                           .arg(QDir::toNativeSeparators(holder)));
    const auto wrongSize = [](qint64 size) {
        return damaged(QStringLiteral("ma %1 bajtów zamiast %2").arg(size).arg(archiverconfig::recordSize));
    };
    QByteArray record;
    try {
        record = files::readWhole(configPath, archiverconfig::recordSize);
    } catch (const files::FileTooLarge& tooLarge) {
        throw wrongSize(tooLarge.size());
    }
    if (record.size() != archiverconfig::recordSize)
        throw wrongSize(record.size());
    // The editor stored such a folder with "?" for the letters the code page lacks.
    if (const QString problem = archiverconfig::unstorableFolder(holder);
        !problem.isEmpty() && slot(record, programFolderSlot) == cp1250::decode(cp1250::encode(holder)))
        throw AppError(problem);
    return fromRecord(record, holder);
}

ArchiveConfig ArchiveConfig::fromRecord(const QByteArray& record, const QString& holder) {
    ArchiveConfig config;
    const QString programText = slot(record, programFolderSlot);
    config.programFolder = normalised(programText);
    if (config.programFolder.isEmpty())
        throw damaged(QStringLiteral("nie podaje folderu programu"));
    if (mayBeCut(programText) && !holder.isEmpty() && !sameFolder(config.programFolder, holder))
        throw tooLong(programFolderSlot);
    if (!QFileInfo(config.programFolder).isAbsolute() || !QFileInfo(config.programFolder).isDir())
        throw damaged(
            QStringLiteral("folder programu %1 nie istnieje").arg(QDir::toNativeSeparators(config.programFolder)));

    const auto add = [&config](const QString& relative, const QString& mask) {
        // The name as it is on disk, since names are matched without regard to case.
        const QString onDisk = programpath::resolve(config.programFolder, relative);
        config.folders.push_back({onDisk.mid(config.programFolder.size() + 1), mask});
    };
    for (int number = firstMaskSlot; number <= lastMaskSlot; ++number) {
        const QString raw = slot(record, number);
        if (raw.isEmpty())
            continue;
        if (mayBeCut(raw)) {
            add(cutMaskFolder(raw, config.programFolder, number), QStringLiteral("*.*"));
            continue;
        }
        const QString text = normalised(raw);
        const int cut = text.lastIndexOf(QLatin1Char('/'));
        const QString folder = text.left(cut);
        const QString mask = text.mid(cut + 1);
        if (!isInside(folder, config.programFolder) || mask.isEmpty() || raw.endsWith(QLatin1Char('\\')) ||
            raw.endsWith(QLatin1Char('/')))
            throw damaged(QStringLiteral("maska %1 nie wskazuje folderu w folderze programu").arg(raw));
        const QString relative = folder.mid(config.programFolder.size() + 1);
        if (relative.split(QLatin1Char('/')).contains(QStringLiteral("..")))
            throw damaged(QStringLiteral("maska %1 wychodzi poza folder programu").arg(raw));
        add(relative, mask);
    }
    const QString own = normalised(slot(record, programFolderOwnSlot));
    if (!own.isEmpty() && own.compare(config.programFolder, Qt::CaseInsensitive) == 0)
        add(fontFolder, QStringLiteral("*.*"));
    if (config.folders.empty())
        throw damaged(QStringLiteral("nie podaje żadnego folderu do archiwizacji"));
    return config;
}

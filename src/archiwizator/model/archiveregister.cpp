/*
 * Keeps the copy and restore histories as text files under Admini, one record a line, along with a
 * one-line setting for encryption. Queries read their file afresh and turn the fields into
 * structs, so the object holds nothing but the program folder. Adding a record reads the whole
 * file, changes the list and writes it back, and then, except for a safety copy, updates the
 * matching folder list. Histories grow at the end and folder lists at the front, which decides the
 * end that trimming must cut.
 */
#include "archiwizator/model/archiveregister.h"

#include "archiwizator/model/fieldlines.h"
#include "shared/model/files/programpath.h"
#include "shared/model/files/recordfile.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The values index fileNames, so both must keep the same order; otherwise one list would be read
// from and written over another's file.
enum File { CopiesFile, TargetsFile, RestoresFile, SourcesFile };

// Long enough for years of weekly copies, short enough to read at every start.
constexpr int keptLines = 1000;

const QString timeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The kind of a copy: "K" a plain one, "Z" a safety copy, "S" an encrypted one.
const QString safetyMark = QStringLiteral("Z");
const QString encryptedMark = QStringLiteral("S");

const QByteArray encryptingSetting = "szyfrowanie\t1\n";

// Lines of tab-separated fields; lines with another field count, or whose first
// field is not a time, are passed over.
std::vector<QStringList> readLines(const QString& path, int fieldCount) {
    std::vector<QStringList> lines;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return lines;
    for (const QStringList& fields : fieldlines::parse(file.readAll(), fieldCount))
        if (QDateTime::fromString(fields[0], timeFormat).isValid())
            lines.push_back(fields);
    return lines;
}

void writeLines(const QString& path, const std::vector<QStringList>& lines) {
    const size_t first = lines.size() > keptLines ? lines.size() - keptLines : 0;
    recordfile::write(path, fieldlines::join(std::vector<QStringList>(lines.begin() + first, lines.end())));
}

// Expects a line that came through readLines, which has already checked that the first field
// parses as a time.
QDateTime timeOf(const QStringList& fields) { return QDateTime::fromString(fields[0], timeFormat); }

std::vector<ArchiveRegister::Folder> readFolders(const QString& path) {
    std::vector<ArchiveRegister::Folder> folders;
    for (const QStringList& f : readLines(path, 2))
        folders.push_back({timeOf(f), f[1]});
    return folders;
}

// Newest first, each folder once.
void putFolderFirst(const QString& path, const QDateTime& when, const QString& folder) {
    std::vector<QStringList> lines{{when.toString(timeFormat), folder}};
    // The old line of the same folder is left out because the new one above replaces it, time
    // included. The comparison is exact, so spellings that differ in case stay as separate lines.
    for (const QStringList& line : readLines(path, 2))
        if (line[1] != folder)
            lines.push_back(line);
    // Trimmed here from the back, where the oldest folders are; writeLines alone would cut from
    // the front and drop the folder just added.
    if (lines.size() > keptLines)
        lines.resize(keptLines);
    writeLines(path, lines);
}

}  // namespace

ArchiveRegister::ArchiveRegister(const QString& programFolder) : programFolder_(programFolder) {}

QString ArchiveRegister::path(int index) const {
    return programpath::resolve(programFolder_, QStringLiteral("Admini/") + fileNames[index]);
}

std::vector<ArchiveRegister::Copy> ArchiveRegister::copies() const {
    std::vector<Copy> copies;
    // The fields are time, kind, archive, files and bytes. A kind other than the two marks reads
    // as a plain copy, and a count that is no number becomes 0.
    for (const QStringList& f : readLines(path(CopiesFile), 5))
        copies.push_back(
            {timeOf(f), f[1] == safetyMark, f[2], f[3].toLongLong(), f[4].toLongLong(), f[1] == encryptedMark});
    return copies;
}

std::vector<ArchiveRegister::Restore> ArchiveRegister::restores() const {
    std::vector<Restore> restores;
    for (const QStringList& f : readLines(path(RestoresFile), 4))
        restores.push_back({timeOf(f), f[1], f[2].toLongLong(), f[3]});
    return restores;
}

std::vector<ArchiveRegister::Folder> ArchiveRegister::targets() const { return readFolders(path(TargetsFile)); }

std::vector<ArchiveRegister::Folder> ArchiveRegister::sources() const { return readFolders(path(SourcesFile)); }

void ArchiveRegister::addCopy(const Copy& copy) {
    // Lines that readLines passes over are not in this list, so the rewrite below drops them from
    // the file.
    std::vector<QStringList> lines = readLines(path(CopiesFile), 5);
    lines.push_back({copy.when.toString(timeFormat),
                     copy.safety      ? safetyMark
                     : copy.encrypted ? encryptedMark
                                      : QStringLiteral("K"),
                     copy.archive, QString::number(copy.files), QString::number(copy.bytes)});
    writeLines(path(CopiesFile), lines);
    // A safety copy goes beside the program folder, which is no target the user chose.
    if (!copy.safety)
        putFolderFirst(path(TargetsFile), copy.when, QFileInfo(copy.archive).absolutePath());
}

void ArchiveRegister::addRestore(const Restore& restore) {
    std::vector<QStringList> lines = readLines(path(RestoresFile), 4);
    lines.push_back(
        {restore.when.toString(timeFormat), restore.archive, QString::number(restore.files), restore.safetyCopy});
    writeLines(path(RestoresFile), lines);
    putFolderFirst(path(SourcesFile), restore.when, QFileInfo(restore.archive).absolutePath());
}

QString ArchiveRegister::settingsPath() const {
    return programpath::resolve(programFolder_, QStringLiteral("Admini/") + settingsFileName);
}

bool ArchiveRegister::encryptsCopies() const {
    QFile file(settingsPath());
    // The whole content must equal the 14 bytes of the setting. Asking for up to 64 makes a longer
    // file compare as different, and a missing or unreadable file counts as off.
    return QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly) && file.read(64) == encryptingSetting;
}

void ArchiveRegister::setEncryptsCopies(bool encrypts) {
    recordfile::write(settingsPath(), encrypts ? encryptingSetting : QByteArray("szyfrowanie\t0\n"));
}

bool ArchiveRegister::isRegisterFile(const QString& candidate) const {
    // Asked for every file a copy takes: the name alone rules out nearly all of
    // them without looking the register's paths up on disk.
    const QString name = QFileInfo(candidate).fileName();
    const bool settings = name.compare(settingsFileName, Qt::CaseInsensitive) == 0;
    if (!settings && !fileNames.contains(name, Qt::CaseInsensitive))
        return false;
    // Links are not resolved, here or in the register's own paths. The full path has to decide,
    // because a data_ar.dat in some other folder is ordinary data and must be copied.
    const QString canonical = QFileInfo(candidate).absoluteFilePath();
    if (settings)
        return QFileInfo(settingsPath()).absoluteFilePath().compare(canonical, Qt::CaseInsensitive) == 0;
    for (int i = 0; i < fileNames.size(); ++i)
        if (QFileInfo(path(i)).absoluteFilePath().compare(canonical, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

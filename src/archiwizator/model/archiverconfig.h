#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// archiwizator_config.dat in the program folder: the folders the archiver saves,
// written by the editor at every start and read by the archiver.
namespace archiverconfig {

inline const QString fileName = QStringLiteral("archiwizator_config.dat");
// 52 slots, each a ShortString field of 200 characters.
inline constexpr int recordSize = 52 * 201;
// The folders of the program folder the editor names, in their slots from 2 on.
inline const QStringList maskFolders = {QStringLiteral("Admini"), QStringLiteral("Dyplomy"), QStringLiteral("Notatki"),
                                        QStringLiteral("Terminarz"), QStringLiteral("Wzory")};

QByteArray buildRecord(const QString& programFolder);

// Throws IoError.
void write(const QString& programFolder);

// The record holds Windows-1250 texts: a program folder named with other letters
// cannot be handed to the archiver. The reason in Polish, or an empty text.
QString unstorableFolder(const QString& programFolder);

}  // namespace archiverconfig

// The record as the archiver takes it: the folders to save, as folder masks, and the
// program folder. Slot 1 naming the program folder itself stands for the data the
// suite keeps directly in it: the FONT folder (the record itself is the editor's to
// rewrite and is not saved).
struct ArchiveConfig {
    struct Folder {
        QString relative;  // below the program folder, "/"-separated, e.g. "Admini"
        QString mask;      // file-name pattern, "*.*" for every file
    };

    QString programFolder;  // absolute, "/"-separated, no trailing separator
    std::vector<Folder> folders;

    QStringList folderNames() const;
    // The configured folder an archive entry name ("Dyplomy/a.dyp") belongs to, or
    // null when none takes it.
    const Folder* folderOf(const QString& entryName) const;

    // Throws AppError with a Polish text when the file is missing or damaged.
    static ArchiveConfig read(const QString& configPath);
    // `holder` is the folder the record was read from, when known: a program folder
    // of exactly 200 characters is trusted only when it is that folder.
    static ArchiveConfig fromRecord(const QByteArray& record, const QString& holder = {});
};

// Whether a file name matches a mask; "*.*" takes names without a dot too.
bool matchesMask(const QString& fileName, const QString& mask);

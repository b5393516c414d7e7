#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// archiwizator_config.dat as the editor writes it: the folders to save, as folder
// masks, and the program folder. Slot 1 naming the program folder itself stands for
// the data the suite keeps directly in it: the FONT folder (the configuration itself
// is the editor's to rewrite and is not saved).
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

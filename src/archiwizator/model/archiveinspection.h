#pragma once

#include "archiwizator/model/progress.h"
#include "shared/model/core/apperror.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

struct ArchiveConfig;
struct ZipEntry;

// What a copy holds, learnt by reading all of it without writing anything.
struct ArchiveContents {
    struct Item {
        QString name;  // "/"-separated, below the program folder
        bool folder = false;
        qint64 size = 0;
        QDateTime modified;
        quint32 crc = 0;  // CRC-32 of the data as read
    };

    std::vector<Item> items;
    QStringList folders;  // the configured folders it has entries in
    qint64 files = 0;
    qint64 bytes = 0;
    QDateTime date;  // from the copy's name, else its newest entry
};

// The first entry that makes an archive unfit for a restore, and why.
class ArchiveRefused : public AppError {
public:
    ArchiveRefused(const QString& archivePath, const QString& entry, const QString& reason);
    const QString& entry() const { return entry_; }
    const QString& reason() const { return reason_; }

private:
    QString entry_;
    QString reason_;
};

// Whom an inspection serves: a restore also needs room for the unpacked files; a
// copy being verified is read back whatever room is left.
enum class Inspection { ForRestore, ForVerification };

// One rule set for every archive a restore reads and every copy we write: refuses,
// with ArchiveRefused naming the first bad entry, every archive that could write
// outside the configured folders or flood the disk: "..", absolute names, links,
// devices, names the configuration does not cover, repeated names, names or paths
// longer than the program folder's file system takes, and data far larger than the
// archive. Damaged data (a wrong CRC) is refused with an AppError. Names that differ
// only in letter case are two entries, except in the configured folder itself:
// "DYPLOMY/a.dyp" goes into "Dyplomy", the one folder the programs and later copies
// read, and two files that meet there are refused.
// An encrypted copy is read through its envelope with `password` (see CopyReader).
ArchiveContents inspectArchive(const QString& archivePath, const ArchiveConfig& config, const Progress& progress = {},
                               Inspection purpose = Inspection::ForRestore, const QByteArray& password = {});

// The item name an entry is restored under: its path, below the configured folder
// it lies in, that folder spelt as the configuration spells it.
QString restoredName(const ArchiveConfig& config, const ZipEntry& entry);

// An entry's name with "/" as the only separator and no trailing one; archives made
// on Windows may use "\\".
QString entryPath(const ZipEntry& entry);

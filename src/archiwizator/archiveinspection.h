#pragma once

#include "progress.h"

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
    };

    std::vector<Item> items;
    QStringList folders;  // the configured folders it has entries in
    qint64 files = 0;
    qint64 bytes = 0;
    QDateTime date;  // from the copy's name, else its newest entry
};

// Refuses, with an AppError naming the first bad entry, every archive that could
// write outside the configured folders or flood the disk: "..", absolute names,
// links, devices, names the configuration does not cover, repeated names, and data
// far larger than the archive. Damaged data (a wrong CRC) is refused too.
ArchiveContents inspectArchive(const QString& archivePath, const ArchiveConfig& config, const Progress& progress = {});

// An entry's name with "/" as the only separator and no trailing one; archives made
// on Windows may use "\\".
QString entryPath(const ZipEntry& entry);

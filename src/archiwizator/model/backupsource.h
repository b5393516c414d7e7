#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

struct ArchiveConfig;
class ArchiveRegister;

// A file or folder that goes into a copy.
struct SourceItem {
    QString name;  // entry name below the program folder, "Dyplomy/a.dyp"
    QString path;  // where it is on disk
    bool folder = false;
    qint64 size = 0;
    QDateTime modified;
};

// Every folder the configuration names that exists, its matching files and all its
// sub-folders, sorted by name. Links, devices and pipes are left out, and so are the
// register's own files, which describe copies rather than the user's data, and the
// temporary files of the suite's writers.
std::vector<SourceItem> collectSources(const ArchiveConfig& config, const ArchiveRegister& archiveRegister);

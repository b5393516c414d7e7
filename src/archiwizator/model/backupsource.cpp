/*
 * Walks the configured folders on disk and lists what a copy should hold, folders as entries of
 * their own so that empty ones survive. One Collector serves all configured folders, and its set
 * of taken names keeps an entry from being listed twice when they overlap. The final sort makes
 * the order independent of the configuration.
 */
#include "archiwizator/model/backupsource.h"

#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/archiveregister.h"
#include "shared/model/files/staletemporaries.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <set>

namespace {

class Collector {
public:
    Collector(const ArchiveRegister& archiveRegister, std::vector<SourceItem>& items)
        : register_(archiveRegister), items_(items) {}

    void addFolder(const QString& name, const QString& path, const QString& mask) {
        // A folder named twice, or reached again as a sub-folder, stops here; the mask of its
        // first visit is the one that counts.
        if (!taken_.insert(name).second)
            return;
        items_.push_back({name, path, true, 0, QFileInfo(path).lastModified()});
        const QFileInfoList entries =
            QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            // Skipping links also keeps the recursion from running in circles through a link to a
            // parent folder.
            if (entry.isSymLink() || staletemporaries::isTemporary(entry.fileName()))
                continue;
            const QString entryName = name + QLatin1Char('/') + entry.fileName();
            // The mask applies only to files directly in the configured folder; below it
            // everything is taken.
            if (entry.isDir())
                addFolder(entryName, entry.filePath(), QStringLiteral("*"));
            else if (entry.isFile() && matchesMask(entry.fileName(), mask) &&
                     !register_.isRegisterFile(entry.filePath()) && taken_.insert(entryName).second)
                items_.push_back({entryName, entry.filePath(), false, entry.size(), entry.lastModified()});
        }
    }

private:
    const ArchiveRegister& register_;
    std::vector<SourceItem>& items_;
    std::set<QString> taken_;
};

}  // namespace

std::vector<SourceItem> collectSources(const ArchiveConfig& config, const ArchiveRegister& archiveRegister) {
    std::vector<SourceItem> items;
    Collector collector(archiveRegister, items);
    for (const ArchiveConfig::Folder& folder : config.folders) {
        const QString path = config.programFolder + QLatin1Char('/') + folder.relative;
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink())
            collector.addFolder(folder.relative, path, folder.mask);
    }
    // A folder sorts before its own content, because "Dyplomy" is a prefix of "Dyplomy/a.dyp" and
    // the shorter string comes first.
    std::sort(items.begin(), items.end(), [](const SourceItem& a, const SourceItem& b) { return a.name < b.name; });
    return items;
}
